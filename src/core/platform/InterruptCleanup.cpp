/*
 * Keeps up to eight paths in fixed global slots for a SIGINT or SIGTERM handler to remove. A
 * slot's path is copied before its atomic flag is set, so the handler reads only finished paths.
 */
#include "platform/InterruptCleanup.h"

#include "platform/TreeRemoval.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 8;
constexpr size_t kPathMax = 4096;
char g_paths[kSlots][kPathMax];
std::atomic<bool> g_used[kSlots];

// After removing the paths, it restores the default action and re-raises, so the process still
// ends by the same signal.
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
    if (path[0]) RemoveTreeAt(AT_FDCWD, path);
}

int RegisterInterruptPath(const std::string& path) {
    // A path ending in "/" names a folder; unlinkat wants it without the slash.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Room must stay for the terminating NUL.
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
    // Both signals stay blocked while the handler runs, so a second one cannot interrupt the
    // removal.
    sigaddset(&sa.sa_mask, SIGINT);
    sigaddset(&sa.sa_mask, SIGTERM);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
