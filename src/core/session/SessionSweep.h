#pragma once
// What a start does with the session folders that earlier runs left behind:
// a session whose program is gone and that holds nothing unsaved is removed;
// one that holds unsaved work is kept for the desktop program to offer back.
#include "session/SessionState.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

// A session whose program is gone, claimed by this process: its lock is held,
// so every other start treats it as in use until the claim ends.
class CLeftSession {
public:
    CLeftSession(std::string folder, int lockFd, SSessionState state);
    ~CLeftSession();  // ends the claim; the folder stays for a later start
    CLeftSession(const CLeftSession&) = delete;
    CLeftSession& operator=(const CLeftSession&) = delete;

    const std::string& Folder() const { return m_strFolder; }
    std::string WorkFolder() const { return m_strFolder + "work/"; }
    const SSessionState& State() const { return m_state; }
    // When its menu was last written.
    std::time_t LastChange() const;
    // Removes the folder with everything in it.
    void Remove();

private:
    std::string m_strFolder;
    int m_nLockFd;
    SSessionState m_state;
};

// Sessions under `root` whose program is gone: those without unsaved work are
// removed, the others are returned claimed, the most recently changed first.
// Living sessions (this program's own included) are never touched.
std::vector<std::unique_ptr<CLeftSession>> SweepSessions(const std::string& root);

// True when a session of the desktop program recorded unsaved changes and its
// working folder holds a menu whose files differ from its project's (or that
// has no project file to compare with).
bool HoldsUnsavedWork(const std::string& sessionFolder, const SSessionState& state);
