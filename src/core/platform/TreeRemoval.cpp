#include "platform/TreeRemoval.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

bool IsDots(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Opens the folder `name` below `dir`. A folder its owner may not read or enter
// (a read-only copy) gets the owner's rights first; a link is never followed.
int OpenFolder(int dir, const char* name) {
    int fd = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && fchmodat(dir, name, 0700, AT_SYMLINK_NOFOLLOW) == 0)
        fd = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

enum class Step { Removed, Descend, Failed };

// Removes one entry of `dir`; a folder that is not empty asks to be entered.
Step RemoveEntry(int dir, const char* name, bool& madeWritable, int& err) {
    for (;;) {
        if (unlinkat(dir, name, 0) == 0 || errno == ENOENT) return Step::Removed;
        if (errno == EACCES && !madeWritable) {
            // Entries of a folder without write permission cannot go until it has it.
            madeWritable = true;
            if (fchmod(dir, 0700) == 0) continue;
        }
        if (errno != EISDIR && errno != EPERM) break;
        if (unlinkat(dir, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return Step::Removed;
        if (errno == ENOTEMPTY || errno == EEXIST) return Step::Descend;
        break;
    }
    err = errno;
    return Step::Failed;
}

}  // namespace

int RemoveTreeAt(int parentFd, const char* name) {
    if (unlinkat(parentFd, name, 0) == 0 || errno == ENOENT) return 0;
    if (errno != EISDIR && errno != EPERM) return errno;
    if (unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return 0;
    if (errno != ENOTEMPTY && errno != EEXIST) return errno;

    int cur = OpenFolder(parentFd, name);
    if (cur < 0) return errno;
    struct stat top;
    if (fstat(cur, &top) != 0) {
        const int err = errno;
        close(cur);
        return err;
    }
    long depth = 0;
    // Small: this may run on the stack of a signal handler.
    alignas(LinuxDirent64) char buf[2048];
    for (;;) {
        // Empty `cur`, or enter the first folder in it that is not empty.
        bool entered = false;
        bool madeWritable = false;
        lseek(cur, 0, SEEK_SET);
        for (;;) {
            const long n = syscall(SYS_getdents64, cur, buf, sizeof buf);
            if (n < 0) {
                const int err = errno;
                close(cur);
                return err;
            }
            if (n == 0) break;
            bool removed = false;
            for (long off = 0; off < n && !entered;) {
                auto* d = reinterpret_cast<LinuxDirent64*>(buf + off);
                off += d->d_reclen;
                if (IsDots(d->d_name)) continue;
                int err = 0;
                const Step step = RemoveEntry(cur, d->d_name, madeWritable, err);
                if (step == Step::Removed) {
                    removed = true;
                    continue;
                }
                int child = step == Step::Descend ? OpenFolder(cur, d->d_name) : -1;
                if (step == Step::Descend && child < 0) err = errno;
                struct stat st;
                if (child >= 0 && (fstat(child, &st) != 0 || st.st_dev != top.st_dev)) {
                    // Another file system mounted inside is not ours to empty.
                    err = EXDEV;
                    close(child);
                    child = -1;
                }
                if (child < 0) {
                    close(cur);
                    return err;
                }
                close(cur);
                cur = child;
                ++depth;
                entered = true;
            }
            if (entered) break;
            // Entries vanished under the reader: read again from the start.
            if (removed) lseek(cur, 0, SEEK_SET);
        }
        if (entered) continue;
        if (depth == 0) break;
        // `cur` is empty: climb, and the next pass over the parent removes it.
        const int up = openat(cur, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int err = errno;
        close(cur);
        if (up < 0) return err;
        cur = up;
        --depth;
        struct stat st;
        // Back at the top the folder must be the one the walk started in.
        if (fstat(cur, &st) != 0 || st.st_dev != top.st_dev || (depth == 0 && st.st_ino != top.st_ino)) {
            close(cur);
            return ESTALE;
        }
    }
    close(cur);
    if (unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return 0;
    return errno;
}

bool RemoveTree(const std::string& pathIn, int* err) {
    std::string path = pathIn;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const int e = path.empty() ? ENOENT : RemoveTreeAt(AT_FDCWD, path.c_str());
    if (err) *err = e;
    return e == 0;
}
