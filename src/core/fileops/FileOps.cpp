#include "fileops/FileOps.h"

#include "lang/Lang.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/OwnedTemp.h"
#include "platform/Text.h"
#include "platform/TreeRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A failed step deep in a copy or delete: unwinds to Run, which makes it the
// call's status. Never leaves this file.
struct FileOpFailure {
    std::string reason;
    int err = 0;  // the system's error number, 0 for a failure of our own
};

[[noreturn]] void Fail(const std::string& reason) { throw FileOpFailure{reason}; }
[[noreturn]] void FailWith(int err) { throw FileOpFailure{SystemErrorText(err), err}; }
[[noreturn]] void ThrowErrno() { FailWith(errno); }

std::string StripTrailing(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool IsReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Entries of a folder other than "." and "..", read completely before anything
// is changed in it, in name order.
std::vector<std::string> ListFolder(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) FailWith(errno);
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// realpath() of an existing path, "" otherwise.
std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// True when `inner` is `outer` or lies somewhere below it.
bool IsWithin(const std::string& inner, const std::string& outer) {
    std::string in = RealPath(inner), out = RealPath(outer);
    if (in.empty() || out.empty()) return false;
    if (out == "/") return true;
    return in == out || in.rfind(out + "/", 0) == 0;
}

}  // namespace

CFileOps::CFileOps() = default;

template <class F> CStatus CFileOps::Run(const std::string& path, F&& work, bool bCancelIsSuccess) {
    m_bCancelled = false;
    m_bSkipCopyRoot = false;
    m_sFailedFile.clear();
    try {
        work();
        return CStatus::Ok();
    } catch (const FileOpFailure& e) {
        if (m_bCancelled) return bCancelIsSuccess ? CStatus::Ok() : CStatus(CError());
        return CError(e.err, (m_sFailedFile.empty() ? path : m_sFailedFile) + ": " + e.reason);
    }
}

CStatus CFileOps::Copy(const std::string& source, const std::string& destination) {
    CStatus ok = Run(source, [&] { DoCopy(source, destination, false); }, true);
    m_iRecursionLimit = -1;
    return ok;
}

CStatus CFileOps::Replace(const std::string& source, const std::string& destination) {
    const bool bAsk = m_bAskIfReadOnly;
    m_bAskIfReadOnly = false;
    CStatus ok = Run(source,
        [&] {
            const std::string src = StripTrailing(NormalizeSeparators(source));
            // Only remove the source when it was really copied somewhere else:
            // a copy that found it already in place moved nothing.
            if (DoCopy(source, destination, true) && PathExists(src)) DoDelete(src);
        },
        true);
    m_bAskIfReadOnly = bAsk;
    m_iRecursionLimit = -1;
    return ok;
}

CStatus CFileOps::Rename(const std::string& oldPath, const std::string& newPath) {
    return Run(oldPath,
        [&] {
            const std::string from = NormalizeSeparators(oldPath), to = NormalizeSeparators(newPath);
            // Like a move, never replaces an existing entry.
            if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
            if (errno == EXDEV) {
                // A file moves to another file system by copy and delete; a folder does not move there.
                struct stat st;
                if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) FailWith(EXDEV);
                if (PathExists(to)) FailWith(EEXIST);
                struct Restore {
                    bool& flag;
                    bool value;
                    ~Restore() { flag = value; }
                } restore{m_bOverwrite, m_bOverwrite};
                m_bOverwrite = false;
                CopyOneFile(from, to, false);
                if (unlink(from.c_str()) != 0) ThrowErrno();
                return;
            }
            if (errno != EINVAL && errno != ENOSYS) ThrowErrno();
            if (PathExists(to)) FailWith(EEXIST);
            if (std::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
        },
        false);
}

CStatus CFileOps::Delete(const std::string& pathIn) {
    return Run(pathIn,
        [&] {
            const std::string path = NormalizeSeparators(pathIn);
            struct stat st;
            // Without questions to ask, a folder goes with a walk that does not
            // depend on path lengths: a tree deeper than PATH_MAX goes too.
            if (!m_bAskIfReadOnly && lstat(StripTrailing(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                int err = 0;
                if (!RemoveTree(path, &err)) FailWith(err);
                return;
            }
            DoDelete(path);
        },
        false);
}

int CFileOps::CheckPath(const std::string& path) const {
    struct stat st;
    if (stat(NormalizeSeparators(path).c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? PATH_NONE : PATH_ERROR;
    return S_ISDIR(st.st_mode) ? PATH_FOLDER : PATH_FILE;
}

bool CFileOps::DoCopy(const std::string& sourceIn, const std::string& destinationIn, bool bMove) {
    const std::string source = NormalizeSeparators(sourceIn);
    const std::string destination = NormalizeSeparators(destinationIn);
    const int srcKind = CheckPath(source);
    if (srcKind == PATH_ERROR) ThrowErrno();

    if (srcKind == PATH_FOLDER) {
        // A folder copied into the folder that already holds it: nothing to do.
        // Compared by identity, so spelling, trailing "/" and links don't matter.
        const std::string src = StripTrailing(source);
        const size_t cut = src.find_last_of('/');
        const std::string parent = cut == std::string::npos ? "." : cut == 0 ? "/" : src.substr(0, cut);
        struct stat ps, ds;
        if (stat(parent.c_str(), &ps) == 0 && stat(destination.c_str(), &ds) == 0 && SameEntry(ps, ds)) return false;
    }

    if (srcKind == PATH_NONE) Fail(source + " not found");
    const int dstKind = CheckPath(destination);
    if (dstKind == PATH_ERROR) ThrowErrno();
    if (dstKind == PATH_NONE) Fail(destination + " not found");

    if (srcKind == PATH_FOLDER && dstKind == PATH_FILE) Fail("Wrong operation");

    if (srcKind == PATH_FOLDER) {
        const bool intoItself = IsWithin(destination, source);
        // Moving a folder into its own tree would delete what was just copied.
        if (intoItself && bMove) Fail("Wrong operation");
        const std::string src = WithTrailingSlash(source);
        std::string dst = WithTrailingSlash(destination);
        DIR* probe = opendir(src.c_str());
        if (!probe) Fail(source + " not found");
        closedir(probe);
        const std::string name = FileNameOf(StripTrailing(src));
        if (!name.empty() && name != "/") {
            dst += name + "/";
            MakeDestinationFolder(dst);
        }
        m_copyRoot = RealPath(src);
        if (intoItself) {
            // The copy grows inside the tree being copied; remember it so the
            // walk never copies the copy.
            struct stat st;
            if (stat(dst.c_str(), &st) != 0) ThrowErrno();
            m_bSkipCopyRoot = true;
            m_skipDev = st.st_dev;
            m_skipIno = st.st_ino;
        }
        CopyFolderContents(src, dst, bMove);
    } else if (dstKind == PATH_FILE) {
        CopyOneFile(source, destination, bMove);
    } else {
        CopyOneFile(source, WithTrailingSlash(destination) + FileNameOf(source), bMove);
    }
    return true;
}

void CFileOps::CopyFolderContents(const std::string& source, const std::string& destination, bool bMove) {
    for (const std::string& name : ListFolder(source)) {
        const std::string path = source + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) ThrowErrno();
        if (S_ISLNK(st.st_mode)) {
            if (bMove) {
                CopyLink(path, destination + name, bMove);
            } else {
                CopyLinkedFile(path, destination + name);
            }
        } else if (S_ISDIR(st.st_mode)) {
            // A move takes everything, since the source is deleted afterwards.
            if (m_iRecursionLimit == 0 && !bMove) continue;
            if (m_bSkipCopyRoot && st.st_dev == m_skipDev && st.st_ino == m_skipIno) continue;
            const std::string sub = destination + name + "/";
            MakeDestinationFolder(sub);
            const int32_t saved = m_iRecursionLimit;
            if (m_iRecursionLimit > 0) --m_iRecursionLimit;
            CopyFolderContents(path + "/", sub, bMove);
            m_iRecursionLimit = saved;
        } else if (S_ISREG(st.st_mode)) {
            CopyOneFile(path, destination + name, bMove);
        }
        // Devices, pipes and sockets are not part of a menu folder: skipped.
    }
}

std::string CFileOps::CopyName(const std::string& pathIn) {
    const std::string path = NormalizeSeparators(pathIn);
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = path.substr(folder.size());
    const size_t dot = file.find_last_of('.');
    const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : file.substr(dot);

    const size_t open = name.find('(');
    const size_t close = open == std::string::npos ? std::string::npos : name.find(')', open);
    std::string newName;
    if (name.find("Copy") == std::string::npos) {
        newName = "Copy of " + name;
    } else if (open == std::string::npos) {
        newName = "Copy (1) of " + (name.size() > 8 ? name.substr(8) : std::string());
    } else if (close == std::string::npos) {
        newName = "Copy of " + name;
    } else {
        long n = std::strtol(name.substr(open + 1, close - open - 1).c_str(), nullptr, 10);
        if (n < 0 || n >= LONG_MAX) n = 0;
        const std::string rest = close + 5 < name.size() ? name.substr(close + 5) : std::string();
        newName = "Copy (" + std::to_string(n + 1) + ") of " + rest;
    }
    return folder + newName + ext;
}

void CFileOps::CopyOneFile(const std::string& source, std::string destination, bool bMove) {
    m_sFailedFile = source;  // named should this copy fail
    // Only a regular file is read: a FIFO or device in its place would block or never end.
    const int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) ThrowErrno();
    struct stat sst;
    if (fstat(in, &sst) != 0 || !S_ISREG(sst.st_mode)) {
        close(in);
        Fail(source + " is not a regular file");
    }
    struct stat dst;
    std::string temp;
    if (!m_bOverwrite) {
        for (int tries = 0; PathExists(destination); ++tries) {
            if (tries > 10000) {
                close(in);
                FailWith(EEXIST);
            }
            destination = CopyName(destination);
        }
    } else if (lstat(destination.c_str(), &dst) == 0) {
        // Copying a file onto itself would truncate the only copy.
        struct stat target;
        if (stat(destination.c_str(), &target) == 0 && SameEntry(target, sst)) {
            close(in);
            return;
        }
        if (S_ISDIR(dst.st_mode)) {
            close(in);
            Fail("Wrong operation");
        }
    }
    int out;
    if (m_bOverwrite) {
        // Written beside the target and renamed over it: a reader never sees a cut
        // file, and a link standing at the name is replaced, never written through.
        const size_t slash = destination.find_last_of('/');
        out = CreateOwnedTempFile(slash == std::string::npos ? std::string(".") : destination.substr(0, slash), ".lk-", temp);
    } else {
        out = open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (out < 0) {
        const int err = errno;
        close(in);
        FailWith(err);
    }
    int err = 0;
    char buf[65536];
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { err = errno; break; }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) { err = errno; break; }
            done += w;
        }
        if (err) break;
    }
    if (!err) {
        // Keep the permission bits (read-only stays read-only) and the modification time.
        const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
        futimens(out, times);
        if (fchmod(out, sst.st_mode & 0777) != 0) err = errno;
    }
    if (!err && !temp.empty() && fsync(out) != 0) err = errno;
    close(in);
    if (close(out) != 0 && !err) err = errno;
    if (!err && !temp.empty() && rename(temp.c_str(), destination.c_str()) != 0) err = errno;
    if (err) {
        unlink(temp.empty() ? destination.c_str() : temp.c_str());
        FailWith(err);
    }
    m_sFailedFile.clear();
    if (bMove) DoDelete(source);
}

void CFileOps::CopyLinkedFile(const std::string& source, const std::string& destination) {
    const std::string target = RealPath(source);
    struct stat st;
    const bool inside = !target.empty() && !m_copyRoot.empty() &&
                        target.rfind(m_copyRoot + "/", 0) == 0 && stat(target.c_str(), &st) == 0 &&
                        S_ISREG(st.st_mode);
    if (!inside) {
        m_warnings.push_back(source + ": a link leading outside the copied folder was skipped");
        return;
    }
    CopyOneFile(target, destination, false);
}

void CFileOps::MakeDestinationFolder(const std::string& folderIn) {
    const std::string folder = StripTrailing(folderIn);
    struct stat st;
    if (lstat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        if (!S_ISLNK(st.st_mode) || !m_bOverwrite) FailWith(ENOTDIR);
        // The link goes; what it points to stays as it was.
        if (unlink(folder.c_str()) != 0) ThrowErrno();
    }
    if (mkdir(folder.c_str(), 0777) != 0) ThrowErrno();
}

void CFileOps::CopyLink(const std::string& source, std::string destination, bool bMove) {
    // Links inside a tree are copied as links: the copy never reaches outside the tree.
    char buf[PATH_MAX];
    const ssize_t n = readlink(source.c_str(), buf, sizeof buf - 1);
    if (n < 0) ThrowErrno();
    const std::string target(buf, static_cast<size_t>(n));
    struct stat st;
    if (lstat(destination.c_str(), &st) == 0) {
        if (m_bOverwrite) {
            if (S_ISDIR(st.st_mode)) Fail("Wrong operation");
            if (unlink(destination.c_str()) != 0) ThrowErrno();
        } else {
            for (int tries = 0; PathExists(destination); ++tries) {
                if (tries > 10000) FailWith(EEXIST);
                destination = CopyName(destination);
            }
        }
    }
    if (symlink(target.c_str(), destination.c_str()) != 0) ThrowErrno();
    if (bMove && unlink(source.c_str()) != 0) ThrowErrno();
}

void CFileOps::DoDelete(const std::string& pathIn) {
    const std::string path = StripTrailing(pathIn);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) Fail(pathIn + " not found");
        ThrowErrno();
    }
    if (S_ISDIR(st.st_mode)) {
        const std::string folder = path == "/" ? path : path + "/";
        for (const std::string& name : ListFolder(folder)) DoDelete(folder + name);
        if (rmdir(path.c_str()) != 0 && !m_bAborted) ThrowErrno();
    } else if (S_ISLNK(st.st_mode)) {
        // A link is removed as an entry; what it points to is not touched.
        if (unlink(path.c_str()) != 0) ThrowErrno();
    } else if (MayDelete(path)) {
        if (unlink(path.c_str()) != 0) ThrowErrno();
    } else {
        m_bAborted = true;
    }
}

bool CFileOps::MayDelete(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!IsReadOnly(st)) return true;
    const auto clearReadOnly = [&] { return chmod(path.c_str(), st.st_mode | S_IWUSR) == 0; };
    if (!m_bAskIfReadOnly) return clearReadOnly();
    const PromptAnswer answer = m_askReadOnly ? m_askReadOnly(FileNameOf(path) + GetPhrase(6), "Warning") : PromptAnswer::No;
    switch (answer) {
        case PromptAnswer::Yes:
            return clearReadOnly();
        case PromptAnswer::No:
            return false;
        default:
            m_bAborted = true;
            m_bCancelled = true;
            Fail("Cancelled");
    }
}
