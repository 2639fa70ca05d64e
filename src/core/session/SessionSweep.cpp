/*
 * Sweeps the session folders under a root at start-up. Under the root lock it lists the folders,
 * removes those that have no lock file and claims each one whose lock it can take, because no
 * program holds it. After the root lock is released, it reads each claimed session's state.
 * Sessions holding unsaved work are returned with their lock still held, newest menu first, and
 * all the others are removed.
 */
#include "session/SessionSweep.h"

#include "platform/Files.h"
#include "platform/InterruptCleanup.h"
#include "platform/Paths.h"
#include "project/ProjectArchive.h"
#include "session/Session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps only real folders, since lstat does not follow links. A root that cannot be opened gives
// an empty list.
std::vector<std::string> SessionNames(const std::string& root) {
    std::vector<std::string> names;
    DIR* dir = opendir(root.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        // Hidden names are the root's own files (its lock).
        if (e->d_name[0] == '.') continue;
        struct stat st;
        if (lstat((root + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.emplace_back(e->d_name);
    }
    closedir(dir);
    return names;
}

void RemoveFolder(const std::string& folder) {
    // Expects `folder` to end with "/" and removes the path without it.
    const std::string path = folder.substr(0, folder.size() - 1);
    RemovePathTree(path.c_str());
}

}  // namespace

CLeftSession::CLeftSession(std::string folder, int lockFd, SSessionState state)
    : m_strFolder(std::move(folder)), m_nLockFd(lockFd), m_state(std::move(state)) {}

CLeftSession::~CLeftSession() {
    if (m_nLockFd >= 0) close(m_nLockFd);
}

std::time_t CLeftSession::LastChange() const {
    struct stat st;
    // Returns 0 when the menu file is missing, so such a session sorts last.
    return stat((WorkFolder() + "open_menu_data.xml").c_str(), &st) == 0 ? st.st_mtime : 0;
}

void CLeftSession::Remove() { RemoveFolder(m_strFolder); }

bool HoldsUnsavedWork(const std::string& sessionFolder, const SSessionState& state) {
    if (state.program != kDesktopProgram || !state.modified) return false;
    const std::string work = sessionFolder + "work/";
    // Without a menu in the working folder, there is nothing to offer back.
    if (!IsRegularFile(work + "open_menu_data.xml")) return false;
    if (state.project.empty()) return true;
    CProjectArchiveReader project;
    // A project that cannot be opened cannot be compared, so the work is kept.
    if (!project.Open(state.project)) return true;
    for (const char* name : {"menu_data.xml", "open_menu_data.xml"}) {
        const CResult<std::string> saved = project.ReadEntry(name);
        std::string current;
        // A missing entry, an unreadable working file or any difference in bytes counts as
        // unsaved.
        if (!saved || !ReadRegularFile(work + name, current) || *saved != current) return true;
    }
    return false;
}

std::vector<std::unique_ptr<CLeftSession>> SweepSessions(const std::string& rootIn) {
    const std::string root = WithTrailingSlash(rootIn);
    std::vector<std::unique_ptr<CLeftSession>> left;
    if (!IsDirectory(root)) return left;
    std::vector<std::pair<std::string, int>> gone;
    {
        // Under the root's lock no session is half made: a folder without its
        // lock file was left by a start that died before taking it.
        CSessionRootLock rootLock(root);
        if (!rootLock.Held()) return left;
        for (const std::string& name : SessionNames(root)) {
            const std::string folder = root + name + "/";
            // O_NOFOLLOW makes a lock that is a link fail to open. Only a missing lock file gets
            // the folder removed; any other error skips it.
            const int fd = open((folder + kSessionLockFile).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) {
                if (errno == ENOENT) RemoveFolder(folder);
                continue;
            }
            // LOCK_NB makes a held lock mean "skip" instead of waiting for its program to end.
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                close(fd);  // its program runs, or another start has claimed it
                continue;
            }
            // The descriptor stays open, so the claim lasts past the root lock; CLeftSession
            // closes it when destroyed.
            gone.emplace_back(folder, fd);
        }
    }
    // Comparing with the project may read a large file: done with only the
    // claimed sessions locked, so other starts need not wait.
    for (auto& [folder, fd] : gone) {
        SSessionState state;
        // A state that is missing or cannot be parsed means the session is not kept.
        const bool keep = ReadSessionState(folder, state) && HoldsUnsavedWork(folder, state);
        auto session = std::make_unique<CLeftSession>(folder, fd, state);
        if (keep)
            left.push_back(std::move(session));
        else
            session->Remove();
    }
    // Stable, so sessions with equal times keep their directory order.
    std::stable_sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a->LastChange() > b->LastChange(); });
    return left;
}
