/*
 * Small path helpers over POSIX calls, plus a resolver that walks a relative path one component at
 * a time. It takes each existing entry as spelled on disk and can create the missing folders.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

std::string NormalizeSeparators(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string WithTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
    return path + "/";
}

std::string FileNameOf(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.find_last_of("/\\");
    // Example: "a.b/c" with ".png" gives "a.b/c.png", since the dot lies before the last slash;
    // "x/y.txt" gives "x/y.png".
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot) + extension;
    return path + extension;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    std::string exe(buf, static_cast<size_t>(n));
    size_t pos = exe.find_last_of('/');
    return pos == std::string::npos ? "" : exe.substr(0, pos + 1);
}

// Empty components are dropped, so "a//b/" and "\a\b" both give "a", "b".
static std::vector<std::string> SplitComponents(const std::string& relative) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : relative) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// The name of an entry of `folder` equal to `name` without regard to case; the
// exact spelling wins when both exist.
static std::string MatchEntry(const std::string& folder, const std::string& name) {
    if (name == "." || name == "..") return name;
    struct stat st;
    // An exact match costs one lstat. The folder is scanned only when that fails, and the first
    // case-insensitive hit in readdir order is taken.
    if (lstat((folder + name).c_str(), &st) == 0) return name;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    // An unreadable folder keeps the name as given.
    if (!dir) return name;
    std::string found = name;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string ResolveCaseInsensitive(const std::string& base, const std::string& relative) {
    std::string path = base;
    const auto parts = SplitComponents(relative);
    for (size_t i = 0; i < parts.size(); ++i) {
        // `path` is empty or ends with "/" before each call, as MatchEntry joins folder and name
        // directly.
        path += MatchEntry(path, parts[i]);
        if (i + 1 < parts.size()) path += '/';
    }
    // Example: base "d/" and relative "Img/", with "img" on disk, give "d/img/".
    if (!relative.empty() && (relative.back() == '/' || relative.back() == '\\') && !parts.empty()) path += '/';
    return path;
}

std::string ResolveAndCreateFolder(const std::string& base, const std::string& relative) {
    std::string path = base;
    for (const auto& part : SplitComponents(relative)) {
        path += MatchEntry(path, part);
        // The second IsDirectory check lets a folder created meanwhile by someone else count as
        // success.
        if (!IsDirectory(path) && mkdir(path.c_str(), 0777) != 0 && !IsDirectory(path)) return "";
        path += '/';
    }
    // An empty `relative` returns `base` unchanged.
    return path;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
