/*
 * Records every fsync and rename the code under test makes by taking the linker-wrapped entry
 * points, which log the call into one global list and then forward it to the real function. The
 * list and the flag that gates logging are shared by all recorders and guarded by one mutex.
 * Constructing a recorder empties the list and starts logging, and destroying it stops logging.
 * ReplacementOrderFault then scans the list in call order.
 */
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
    // readlink does not add a terminating null, so only the n bytes it returns are used; a failed
    // lookup gives an empty path.
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void Record(SFileCall call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Calls made while no recorder is alive are dropped.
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

std::string CFileCallRecorder::ReplacementOrderFault(const std::string& tempPrefix, const std::string& target,
                                                     const std::string& folder) const {
    int rename = -1, dataSync = -1, folderSync = -1;
    for (size_t i = 0; i < g_calls.size(); ++i) {
        const SFileCall& c = g_calls[i];
        // Only the first match of each kind counts. For fsync(tmp), rename(tmp→target),
        // fsync(folder) the indices are 0, 1 and 2, and the result is "".
        const bool temp = c.path.rfind(tempPrefix, 0) == 0;
        if (c.call == "rename" && temp && c.to == target && rename < 0) rename = static_cast<int>(i);
        if (c.call == "fsync" && temp && dataSync < 0) dataSync = static_cast<int>(i);
        // A folder sync counts only after the rename is found, and "/" is appended because
        // `folder` ends with one.
        if (c.call == "fsync" && c.path + "/" == folder && rename >= 0 && folderSync < 0) folderSync = static_cast<int>(i);
    }
    if (rename < 0) return "no rename of a temporary file onto the target";
    if (dataSync < 0 || dataSync > rename) return "the temporary file was not synced before the rename";
    if (folderSync < 0) return "the folder was not synced after the rename";
    return "";
}
