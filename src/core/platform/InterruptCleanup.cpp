#include "platform/InterruptCleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 8;
constexpr size_t kPathMax = 4096;
char g_paths[kSlots][kPathMax];
std::atomic<bool> g_used[kSlots];

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

void RemoveAt(int parent, const char* name) {
    if (unlinkat(parent, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
    int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // Small buffer: this runs on the stack of a signal handler, once per level.
    alignas(LinuxDirent64) char buf[1024];
    for (;;) {
        long n = syscall(SYS_getdents64, fd, buf, sizeof buf);
        if (n <= 0) break;
        bool removed = false;
        for (long off = 0; off < n;) {
            auto* d = reinterpret_cast<LinuxDirent64*>(buf + off);
            off += d->d_reclen;
            if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
            RemoveAt(fd, d->d_name);
            removed = true;
        }
        // Entries vanish while the folder is read: start again from its beginning.
        if (removed) lseek(fd, 0, SEEK_SET);
        else break;
    }
    close(fd);
    unlinkat(parent, name, AT_REMOVEDIR);
}

void OnStopSignal(int sig) {
    const int savedErrno = errno;
    for (int i = 0; i < kSlots; ++i)
        if (g_used[i].load()) RemovePathTree(g_paths[i]);
    errno = savedErrno;
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void RemovePathTree(const char* path) {
    if (path[0]) RemoveAt(AT_FDCWD, path);
}

int RegisterInterruptPath(const std::string& path) {
    // A path ending in "/" names a folder; unlinkat wants it without the slash.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty() || p.size() >= kPathMax) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (g_used[i].load()) continue;
        std::memcpy(g_paths[i], p.c_str(), p.size() + 1);
        g_used[i].store(true);
        return i;
    }
    return -1;
}

void UnregisterInterruptPath(int slot) {
    if (slot >= 0 && slot < kSlots) g_used[slot].store(false);
}

void InstallInterruptCleanup() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGINT);
    sigaddset(&sa.sa_mask, SIGTERM);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
