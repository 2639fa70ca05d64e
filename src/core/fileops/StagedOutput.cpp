#include "fileops/StagedOutput.h"

#include "fileops/FileOps.h"
#include "platform/Files.h"
#include "platform/InterruptCleanup.h"
#include "platform/OwnedTemp.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TreeRemoval.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

CStagedOutput::~CStagedOutput() {
    if (!m_strStage.empty()) RemoveTree(m_strStage);
    UnregisterInterruptPath(m_nInterruptSlot);
}

bool CStagedOutput::Fail(const std::string& what, int err) {
    if (!m_bFailed) {
        m_error = CError(what + (err ? ": " + SystemErrorText(err) : std::string()));
        m_error.code = err;
        m_bFailed = true;
    }
    return false;
}

CStatus CStagedOutput::Begin(const std::string& folder) {
    m_strFolder = WithTrailingSlash(NormalizeSeparators(folder));
    // What runs killed here left behind goes first.
    SweepStaleTemporaries(m_strFolder);
    const std::string stage = CreateOwnedTempFolder(m_strFolder, ".lk-");
    if (stage.empty()) return Status(Fail(m_strFolder, errno));
    m_strStage = stage + "/";
    // Ctrl+C while the set is written takes the half-written set with it.
    m_nInterruptSlot = RegisterInterruptPath(m_strStage);
    return CStatus::Ok();
}

CStatus CStagedOutput::Copy(const std::string& source) {
    if (m_strStage.empty()) return Status(Fail(source, EINVAL));
    CFileOps ops;
    ops.SetOverwriteMode(true);
    if (CStatus copied = ops.Copy(source, m_strStage); !copied) {
        if (!m_bFailed) {
            m_error = copied.Error();
            m_bFailed = true;
        }
        return Status(false);
    }
    m_warnings.insert(m_warnings.end(), ops.GetWarnings().begin(), ops.GetWarnings().end());
    std::string name = NormalizeSeparators(source);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    m_entries.push_back(FileNameOf(name));
    return CStatus::Ok();
}

CStatus CStagedOutput::Write(const std::string& name, const std::string& bytes) {
    if (m_strStage.empty()) return Status(Fail(name, EINVAL));
    if (!WriteFileAtomically(m_strStage + name, bytes)) return Status(Fail(m_strFolder + name, errno));
    m_entries.push_back(name);
    return CStatus::Ok();
}

void CStagedOutput::RemoveOnCommit(const std::string& name) { m_removals.push_back(name); }

// Whether the staged `name` may take the place of what the target folder holds
// under that name: a folder never gives way to a file (nor a file to a folder),
// so nothing of the user's is thrown away; a link gives way to either.
bool CStagedOutput::MayReplace(const std::string& name) {
    struct stat src, dst;
    if (lstat((m_strStage + name).c_str(), &src) != 0) return Fail(m_strStage + name, errno);
    if (lstat((m_strFolder + name).c_str(), &dst) != 0) return errno == ENOENT || Fail(m_strFolder + name, errno);
    if (S_ISDIR(dst.st_mode) && !S_ISDIR(src.st_mode)) return Fail(m_strFolder + name, EISDIR);
    if (S_ISREG(dst.st_mode) && S_ISDIR(src.st_mode)) return Fail(m_strFolder + name, ENOTDIR);
    return true;
}

bool CStagedOutput::MoveIntoPlace(const std::string& name) {
    const std::string from = m_strStage + name, to = m_strFolder + name;
    struct stat src, dst;
    if (lstat(from.c_str(), &src) != 0) return Fail(from, errno);
    if (lstat(to.c_str(), &dst) != 0) {
        if (errno != ENOENT) return Fail(to, errno);
        return rename(from.c_str(), to.c_str()) == 0 || Fail(to, errno);
    }
    if (S_ISDIR(src.st_mode) && S_ISDIR(dst.st_mode)) {
        // Both folders: one atomic exchange; the old folder ends in the stage.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS) return Fail(to, errno);
    } else if (!S_ISDIR(src.st_mode)) {
        // A file replaces a file or a link (never written through it).
        return rename(from.c_str(), to.c_str()) == 0 || Fail(to, errno);
    }
    // A folder where a link stands, or a file system without exchange: the old
    // entry moves aside into the stage first.
    const std::string aside = m_strStage + ".old-" + name;
    if (rename(to.c_str(), aside.c_str()) != 0) return Fail(to, errno);
    return rename(from.c_str(), to.c_str()) == 0 || Fail(to, errno);
}

CStatus CStagedOutput::Commit() {
    if (m_strStage.empty()) return Status(Fail(m_strFolder, EINVAL));
    // The renames take no time; a stop signal meanwhile waits until they are done,
    // so it cannot leave half of the old set and half of the new.
    sigset_t stops, previous;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    // Every entry is checked before the first one moves: a conflict found halfway
    // would leave half of each set.
    bool ok = true;
    for (const std::string& name : m_entries) ok = ok && MayReplace(name);
    for (const std::string& name : m_entries) ok = ok && MoveIntoPlace(name);
    for (const std::string& name : m_removals) {
        if (!ok || std::find(m_entries.begin(), m_entries.end(), name) != m_entries.end()) continue;
        struct stat st;
        if (lstat((m_strFolder + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            ok = rename((m_strFolder + name).c_str(), (m_strStage + ".old-" + name).c_str()) == 0 ||
                 Fail(m_strFolder + name, errno);
    }
    // The renames on disk before anyone is told the set is there.
    const int dir = open(m_strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return Status(ok);
}
