/*
 * Names temporaries after the creating process's id and start time, so a later sweep can tell
 * whether their owner still runs. Creation builds "<folder>/<prefix><pid>-<start>-XXXXXX" and lets
 * mkostemp or mkdtemp fill in the random part. IsStaleTemporary parses such names back and checks
 * the process table, and SweepStaleTemporaries removes each stale match directly in one folder.
 */
#include "platform/OwnedTemp.h"

#include "platform/Files.h"
#include "platform/TreeRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* kPrefixes[] = {".lkp-", ".lk-"};
constexpr time_t kLegacyAgeSeconds = 15 * 60;

// The start time of process `pid` in clock ticks since boot ("" when unknown):
// field 22 of /proc/<pid>/stat, counted after the command name's closing ")".
std::string StartTimeOf(const std::string& pid) {
    std::string stat;
    if (!ReadRegularFile("/proc/" + pid + "/stat", stat)) return "";
    // The last ")" is searched for because the command name inside the parentheses may itself hold
    // spaces or ")".
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    size_t at = close + 1;
    for (int field = 3; field <= 22; ++field) {
        while (at < stat.size() && stat[at] == ' ') ++at;
        const size_t end = stat.find(' ', at);
        if (field == 22) return stat.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) return "";
        at = end;
    }
    return "";
}

// "<pid>-<start>-" of this process, worked out once per process (a forked child
// is a process of its own).
std::string OwnerTag() {
    static pid_t cachedPid = 0;
    static std::string tag;
    // The cache is keyed by pid, so a forked child that calls this computes its own tag instead of
    // inheriting the parent's.
    if (cachedPid != getpid()) {
        cachedPid = getpid();
        const std::string pid = std::to_string(cachedPid);
        const std::string start = StartTimeOf(pid);
        // An unreadable start time becomes "0", which OwnerRuns treats as running for as long as
        // the pid exists.
        tag = pid + "-" + (start.empty() ? "0" : start) + "-";
    }
    return tag;
}

bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsRandomPart(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether process `pid` that started at `start` still runs.
bool OwnerRuns(const std::string& pid, const std::string& start) {
    const long long id = std::strtoll(pid.c_str(), nullptr, 10);
    // Ids outside 1..0x3FFFFFFF are taken as not running, so a bad or overflowing number never
    // reaches kill.
    if (id <= 0 || id > 0x3FFFFFFF) return false;
    // Signal 0 only probes: ESRCH means the process is gone, while EPERM still means it exists.
    if (kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH) return false;
    const std::string now = StartTimeOf(pid);
    // A process we cannot look at, or a temporary made without a start time, counts as running.
    return now.empty() || start == "0" || now == start;
}

}  // namespace

int CreateOwnedTempFile(const std::string& folder, const char* prefix, std::string& path) {
    path = (folder.empty() ? std::string(".") : folder) + (folder.empty() || folder.back() == '/' ? "" : "/") +
           prefix + OwnerTag() + "XXXXXX";
    // mkostemp rewrites the six X in place, so `path` ends up holding the real name.
    return mkostemp(path.data(), O_CLOEXEC);
}

std::string CreateOwnedTempFolder(const std::string& folder, const char* prefix) {
    std::string path = (folder.empty() ? std::string(".") : folder) +
                       (folder.empty() || folder.back() == '/' ? "" : "/") + prefix + OwnerTag() + "XXXXXX";
    return mkdtemp(path.data()) ? path : std::string();
}

bool IsStaleTemporary(const std::string& folder, const std::string& name) {
    for (const char* prefix : kPrefixes) {
        const std::string p = prefix;
        // The prefixes differ at their fourth character, so at most one can match.
        if (name.compare(0, p.size(), p) != 0) continue;
        const std::string rest = name.substr(p.size());
        if (IsRandomPart(rest)) {
            // Made before names said their owner: old enough means abandoned.
            struct stat st;
            const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
            // Example: ".lk-a1B2c3" left unchanged for 16 minutes is stale, and one changed 5
            // minutes ago is not. lstat keeps a link from being followed.
            return lstat(path.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime > kLegacyAgeSeconds;
        }
        const size_t dash1 = rest.find('-');
        const size_t dash2 = dash1 == std::string::npos ? dash1 : rest.find('-', dash1 + 1);
        if (dash2 == std::string::npos) return false;
        // For ".lk-1234-98765-aB3xYz", pid is "1234", start is "98765" and the random part is
        // "aB3xYz".
        const std::string pid = rest.substr(0, dash1), start = rest.substr(dash1 + 1, dash2 - dash1 - 1);
        if (!AllDigits(pid) || !AllDigits(start) || !IsRandomPart(rest.substr(dash2 + 1))) return false;
        return !OwnerRuns(pid, start);
    }
    return false;
}

int SweepStaleTemporaries(const std::string& folderIn) {
    const std::string folder = folderIn.empty() ? std::string(".") : folderIn;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    const int fd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // Entries shorter than four characters, or not starting with ".", cannot carry a prefix
        // and skip the parse and the lstat.
        if (name.size() < 4 || name[0] != '.' || !IsStaleTemporary(folder, name)) continue;
        // Removal works relative to the open folder's descriptor, and only a return of 0 counts
        // toward the result.
        if (RemoveTreeAt(fd, name.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}
