#pragma once
// A tree far deeper than PATH_MAX, as a hostile archive once made in a working
// folder: made through descriptors, since no path can name its bottom.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// `depth` nested folders "a" under `root` and a read-only "deep.txt" at the
// bottom; false when the file system refused.
inline bool MakeDeepTree(const std::string& root, int depth) {
    int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < depth && dir >= 0; ++i) {
        const int next = mkdirat(dir, "a", 0777) == 0 ? openat(dir, "a", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        close(dir);
        dir = next;
    }
    if (dir < 0) return false;
    const int file = openat(dir, "deep.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0444);
    close(dir);
    if (file < 0) return false;
    close(file);
    return true;
}
