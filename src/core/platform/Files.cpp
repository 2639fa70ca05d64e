#include "platform/Files.h"

#include "platform/OwnedTemp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

bool WriteAllBytes(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes nothing sets no errno; the disk is what is full.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Opens `path` for reading when it is a regular file; -1 with errno set otherwise.
// Only a regular file is opened for real: a FIFO or device would block or never end.
static int OpenRegularFile(const std::string& path, struct stat& st) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    // Read straight into the string; a file that grows meanwhile is read to its end.
    size_t size = 0;
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (size == bytes.size()) bytes.resize(bytes.size() + 65536);
        const ssize_t n = read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            close(fd);
            bytes.clear();
            errno = err;
            return false;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
    }
    bytes.resize(size);
    close(fd);
    return true;
}

bool ReadRegularFileBuffer(const std::string& path, void* (*allocate)(size_t), void (*release)(void*),
                           char*& data, size_t& size) {
    data = nullptr;
    size = 0;
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    const size_t want = static_cast<size_t>(st.st_size);
    char* buffer = static_cast<char*>(allocate(want + 1));
    if (!buffer) {
        close(fd);
        errno = ENOMEM;
        return false;
    }
    size_t got = 0;
    while (got < want) {
        const ssize_t n = read(fd, buffer + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            close(fd);
            release(buffer);
            errno = err;
            return false;
        }
        if (n == 0) break;  // cut meanwhile: what is there
        got += static_cast<size_t>(n);
    }
    close(fd);
    buffer[got] = '\0';
    data = buffer;
    size = got;
    return true;
}

namespace {

bool ReplaceFile(const std::string& path, const std::string& bytes, bool durable) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // A short name: the target's own name may already be as long as names can be.
    std::string temp;
    const int fd = CreateOwnedTempFile(folder, ".lk-", temp);
    if (fd < 0) return false;
    mode_t mode;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = WriteAllBytes(fd, bytes.data(), bytes.size()) && fchmod(fd, mode) == 0 && (!durable || fsync(fd) == 0);
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // The folder is flushed before the rename (the new file's entry is on disk)
    // and after it (the rename is).
    const int dir = durable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (ok && dir >= 0) fsync(dir);
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        if (dir >= 0) close(dir);
        errno = err;
        return false;
    }
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes) { return ReplaceFile(path, bytes, true); }

bool WriteFileReplacing(const std::string& path, const std::string& bytes) { return ReplaceFile(path, bytes, false); }
