#pragma once
// A running program's own session folder: its working folder ("work/"), the
// scratch folders of the run and the state file. Two programs never share one,
// so each edits its project without touching the other's files.
//
// The folder holds a lock for as long as its program runs. The kernel drops the
// lock when the process ends however it ends, so a later start can tell a
// session whose program is gone (crashed, killed) from a living one without
// trusting process ids, which the system hands out again.
#include "platform/Error.h"
#include "session/SessionState.h"

#include <memory>
#include <string>

class CSession {
public:
    // Creates a new private session folder under `root` (created when missing)
    // for `program`, or the reason (naming the folder) when it cannot be made.
    static CResult<std::unique_ptr<CSession>> Start(const std::string& root, const std::string& program);
    // Removes the folder with everything in it: a run that ends normally leaves nothing behind.
    ~CSession();
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    const std::string& Folder() const { return m_strFolder; }  // ends with "/"
    std::string WorkFolder() const { return m_strFolder + "work/"; }

    // Records the project and whether it has unsaved changes; the file is
    // written only when either changed. False when the write failed.
    bool UpdateState(const std::string& project, bool modified);
    const SSessionState& State() const { return m_state; }

private:
    CSession(std::string folder, int lockFd, SSessionState state);
    std::string m_strFolder;
    int m_nLockFd = -1;
    SSessionState m_state;
};

// Holds the lock of the root folder of the sessions while sessions are made or
// swept, so a sweep never meets a folder whose lock is not yet taken.
class CSessionRootLock {
public:
    explicit CSessionRootLock(const std::string& root);
    ~CSessionRootLock();
    CSessionRootLock(const CSessionRootLock&) = delete;
    CSessionRootLock& operator=(const CSessionRootLock&) = delete;
    bool Held() const { return m_nFd >= 0; }

private:
    int m_nFd = -1;
};

// Name of the lock file inside each session folder.
constexpr const char* kSessionLockFile = "lock";
// The programs that run sessions; only the desktop program's can hold unsaved work.
constexpr const char* kDesktopProgram = "larkspire";
constexpr const char* kCliProgram = "larkspire-cli";
