#include "session/Session.h"

#include "platform/InterruptCleanup.h"
#include "settings/UserPlaces.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock is never handed to the programs we start (the font converter, the
// browser): a child that outlives us would keep a dead session looking alive.
int OpenLockFile(const std::string& path, bool create) {
    return open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
}

}  // namespace

CSessionRootLock::CSessionRootLock(const std::string& root) {
    m_nFd = OpenLockFile(root + ".lock", true);
    if (m_nFd < 0) return;
    while (flock(m_nFd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        close(m_nFd);
        m_nFd = -1;
        return;
    }
}

CSessionRootLock::~CSessionRootLock() {
    if (m_nFd >= 0) close(m_nFd);
}

CResult<std::unique_ptr<CSession>> CSession::Start(const std::string& rootIn, const std::string& program) {
    const std::string root = rootIn.empty() || rootIn.back() == '/' ? rootIn : rootIn + "/";
    if (root.empty() || !MakeFolders(root, 0700)) {
        return CError("cannot create " + root + ": " + std::strerror(errno));
    }
    // Only a folder of this user's own, not a link to one: in a shared temporary
    // folder anyone could have made it first. Nobody else may look into it.
    struct stat st;
    const std::string rootPath = root.substr(0, root.size() - 1);
    if (lstat(rootPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        return CError(root + " is not a folder of this user's own");
    }
    if ((st.st_mode & 077) != 0) chmod(rootPath.c_str(), 0700);

    CSessionRootLock rootLock(root);
    if (!rootLock.Held()) {
        return CError("cannot lock " + root + ".lock: " + std::strerror(errno));
    }
    std::string tmpl = root + program + "-" + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        return CError("cannot create a session folder in " + root + ": " + std::strerror(errno));
    }
    const std::string folder = tmpl + "/";
    const int fd = OpenLockFile(folder + kSessionLockFile, true);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 || mkdir((folder + "work").c_str(), 0700) != 0) {
        const int saved = errno;
        if (fd >= 0) close(fd);
        RemovePathTree(tmpl.c_str());
        return CError("cannot prepare " + folder + ": " + std::strerror(saved));
    }
    SSessionState state;
    state.pid = getpid();
    state.program = program;
    if (!WriteSessionState(folder, state)) {
        const int saved = errno;
        close(fd);
        RemovePathTree(tmpl.c_str());
        return CError("cannot write " + folder + "state: " + std::strerror(saved));
    }
    return std::unique_ptr<CSession>(new CSession(folder, fd, state));
}

CSession::CSession(std::string folder, int lockFd, SSessionState state)
    : m_strFolder(std::move(folder)), m_nLockFd(lockFd), m_state(std::move(state)) {}

CSession::~CSession() {
    // The folder goes first, while the lock still tells every sweep to keep away.
    const std::string path = m_strFolder.substr(0, m_strFolder.size() - 1);
    RemovePathTree(path.c_str());
    if (m_nLockFd >= 0) close(m_nLockFd);
}

bool CSession::UpdateState(const std::string& project, bool modified) {
    if (m_state.project == project && m_state.modified == modified) return true;
    SSessionState next = m_state;
    next.project = project;
    next.modified = modified;
    if (!WriteSessionState(m_strFolder, next)) return false;
    m_state = next;
    return true;
}
