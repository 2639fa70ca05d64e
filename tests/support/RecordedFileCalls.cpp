#include "RecordedFileCalls.h"

#include <unistd.h>

#include <climits>
#include <mutex>

namespace {
std::mutex g_mutex;
bool g_recording = false;
std::vector<SFileCall> g_calls;

std::string PathOfDescriptor(int fd) {
    char buf[PATH_MAX];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void Record(SFileCall call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_recording) g_calls.push_back(std::move(call));
}
}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd) {
    Record({"fsync", PathOfDescriptor(fd), ""});
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    Record({"rename", from ? from : "", to ? to : ""});
    return __real_rename(from, to);
}
}

CFileCallRecorder::CFileCallRecorder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
    g_recording = true;
}

CFileCallRecorder::~CFileCallRecorder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recording = false;
}

const std::vector<SFileCall>& CFileCallRecorder::Calls() const { return g_calls; }

int CFileCallRecorder::Find(const std::string& call, const std::string& pathPart) const {
    for (size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i].call == call && g_calls[i].path.find(pathPart) != std::string::npos) return static_cast<int>(i);
    return -1;
}

bool CFileCallRecorder::FolderSyncedAfter(int index, const std::string& folder) const {
    for (size_t i = static_cast<size_t>(index) + 1; i < g_calls.size(); ++i)
        if (g_calls[i].call == "fsync" && g_calls[i].path + "/" == folder) return true;
    return false;
}
