#include "project/ProjectArchive.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr size_t kBlock = 1 << 20;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

struct Entry {
    std::string relative;  // "menu_data/" for folders, "menu_data/a.png" for files
    std::string full;
    bool folder;
    time_t mtime;
};

// Depth-first listing, names sorted so archives of equal folders are equal.
bool Collect(const std::string& base, const std::string& rel, std::vector<Entry>& out) {
    DIR* dir = opendir((base + rel).c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        std::string full = base + rel + name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) return false;
        if (S_ISDIR(st.st_mode)) {
            out.push_back({rel + name + "/", full, true, st.st_mtime});
            if (!Collect(base, rel + name + "/", out)) return false;
        } else if (S_ISREG(st.st_mode)) {
            out.push_back({rel + name, full, false, st.st_mtime});
        }
        // Links, sockets and devices are left out.
    }
    return true;
}

zip_fileinfo InfoFor(time_t t) {
    zip_fileinfo info{};
    struct tm tmv;
    localtime_r(&t, &tmv);
    info.tmz_date.tm_sec = static_cast<uInt>(tmv.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(tmv.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(tmv.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(tmv.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(tmv.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(tmv.tm_year + 1900);
    return info;
}

bool AddFile(zipFile zf, const Entry& e, std::vector<char>& buf) {
    const bool store = CProjectArchive::IsStoredWithoutCompression(e.relative);
    zip_fileinfo info = InfoFor(e.mtime);
    int fd = open(e.full.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    fstat(fd, &st);
    const int zip64 = st.st_size >= 0xFFFFFFFFLL ? 1 : 0;
    if (zipOpenNewFileInZip3_64(zf, e.relative.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                store ? 0 : Z_DEFLATED, store ? 0 : 6, 0, -MAX_WBITS, 8,
                                Z_DEFAULT_STRATEGY, nullptr, 0, zip64) != ZIP_OK) {
        close(fd);
        return false;
    }
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buf.data(), buf.size());
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        if (zipWriteInFileInZip(zf, buf.data(), static_cast<unsigned>(n)) != ZIP_OK) { ok = false; break; }
    }
    close(fd);
    if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
    return ok;
}

bool AddFolder(zipFile zf, const Entry& e) {
    zip_fileinfo info = InfoFor(e.mtime);
    info.external_fa = 0x10;  // directory attribute
    if (zipOpenNewFileInZip3_64(zf, e.relative.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0) != ZIP_OK)
        return false;
    return zipCloseFileInZip(zf) == ZIP_OK;
}

std::string NormalizedEntryName(const std::string& raw) { return NormalizeSeparators(raw); }

// True when no existing component between `base` and the entry is a symbolic link.
bool NoLinkOnTheWay(const std::string& base, const std::string& rel) {
    std::string path = base;
    size_t start = 0;
    while (start < rel.size()) {
        size_t slash = rel.find('/', start);
        std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            path += part;
            struct stat st;
            if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return false;
            path += '/';
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool MakeFolders(const std::string& base, const std::string& relFolder) {
    std::string path = base;
    size_t start = 0;
    while (start < relFolder.size()) {
        size_t slash = relFolder.find('/', start);
        std::string part = relFolder.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            path += part;
            if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
            struct stat st;
            if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
            path += '/';
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

struct UnzCloser {
    void operator()(void* f) const { if (f) unzClose(f); }
};

}  // namespace

bool CProjectArchive::IsStoredWithoutCompression(const std::string& fileName) {
    std::string lower = ToLowerAscii(FileNameOf(fileName));
    static const char* const kStored[] = {".png", ".jpg", ".jpeg", ".gif", ".mp3", ".swf", ".zip", ".lkp"};
    for (const char* ext : kStored) {
        size_t n = std::strlen(ext);
        if (lower.size() >= n && lower.compare(lower.size() - n, n, ext) == 0) return true;
    }
    return false;
}

bool CProjectArchive::WriteFolder(const std::string& folderIn, const std::string& zipPath, std::string* error) {
    const std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));
    std::vector<Entry> entries;
    if (!Collect(folder, "", entries)) {
        SetError(error, "cannot read " + folder + ": " + SystemErrorText(errno));
        return false;
    }
    // The temporary file lives beside the target so the final rename stays on one file system.
    std::string tmpl = zipPath + ".tmp-XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        SetError(error, "cannot create " + zipPath + ": " + SystemErrorText(errno));
        return false;
    }
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);

    zipFile zf = zipOpen64(tmpl.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        unlink(tmpl.c_str());
        SetError(error, "cannot create " + zipPath);
        return false;
    }
    std::vector<char> buf(kBlock);
    bool ok = true;
    for (const auto& e : entries) {
        ok = e.folder ? AddFolder(zf, e) : AddFile(zf, e, buf);
        if (!ok) {
            SetError(error, "cannot add " + e.relative);
            break;
        }
    }
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        SetError(error, "cannot write " + zipPath);
    }
    if (ok && rename(tmpl.c_str(), zipPath.c_str()) != 0) {
        ok = false;
        SetError(error, "cannot replace " + zipPath + ": " + SystemErrorText(errno));
    }
    if (!ok) unlink(tmpl.c_str());
    return ok;
}

bool CProjectArchive::ListEntries(const std::string& zipPath, std::vector<std::string>& names, std::string* error) {
    names.clear();
    std::unique_ptr<void, UnzCloser> uf(unzOpen64(zipPath.c_str()));
    if (!uf) {
        SetError(error, "cannot open " + zipPath);
        return false;
    }
    unz_global_info64 gi;
    if (unzGetGlobalInfo64(uf.get(), &gi) != UNZ_OK) {
        SetError(error, "damaged archive " + zipPath);
        return false;
    }
    if (gi.number_entry == 0) return true;
    int rc = unzGoToFirstFile(uf.get());
    while (rc == UNZ_OK) {
        char name[4096];
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(uf.get(), &fi, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            fi.size_filename >= sizeof(name)) {
            SetError(error, "damaged archive " + zipPath);
            return false;
        }
        names.emplace_back(name, fi.size_filename);
        rc = unzGoToNextFile(uf.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        SetError(error, "damaged archive " + zipPath);
        return false;
    }
    return true;
}

bool CProjectArchive::IsSafeEntryName(const std::string& raw) {
    if (raw.empty() || raw.find('\0') != std::string::npos) return false;
    const std::string name = NormalizeSeparators(raw);
    if (name[0] == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return name != "/" && name != "." && name != "./";
}

bool CProjectArchive::Validate(const std::string& zipPath, std::string* error) {
    std::vector<std::string> names;
    if (!ListEntries(zipPath, names, error)) return false;
    for (const auto& n : names) {
        if (!IsSafeEntryName(n)) {
            SetError(error, "unsafe entry name in " + zipPath + ": " + n);
            return false;
        }
    }
    return true;
}

bool CProjectArchive::ExtractTo(const std::string& zipPath, const std::string& folderIn, std::string* error) {
    if (!Validate(zipPath, error)) return false;
    const std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));
    std::unique_ptr<void, UnzCloser> uf(unzOpen64(zipPath.c_str()));
    if (!uf) {
        SetError(error, "cannot open " + zipPath);
        return false;
    }
    std::vector<char> buf(kBlock);
    int rc = unzGoToFirstFile(uf.get());
    if (rc == UNZ_END_OF_LIST_OF_FILE) return true;
    while (rc == UNZ_OK) {
        char rawName[4096];
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(uf.get(), &fi, rawName, sizeof(rawName), nullptr, 0, nullptr, 0) != UNZ_OK) {
            SetError(error, "damaged archive " + zipPath);
            return false;
        }
        const std::string name = NormalizedEntryName(std::string(rawName, fi.size_filename));
        if (!NoLinkOnTheWay(folder, name)) {
            SetError(error, "entry would leave the folder through a link: " + name);
            return false;
        }
        if (name.back() == '/') {
            if (!MakeFolders(folder, name)) {
                SetError(error, "cannot create " + folder + name + ": " + SystemErrorText(errno));
                return false;
            }
        } else {
            size_t slash = name.find_last_of('/');
            if (slash != std::string::npos && !MakeFolders(folder, name.substr(0, slash + 1))) {
                SetError(error, "cannot create " + folder + name + ": " + SystemErrorText(errno));
                return false;
            }
            if (unzOpenCurrentFile(uf.get()) != UNZ_OK) {
                SetError(error, "damaged archive entry " + name);
                return false;
            }
            const std::string target = folder + name;
            int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
            if (fd < 0) {
                SetError(error, "cannot write " + target + ": " + SystemErrorText(errno));
                unzCloseCurrentFile(uf.get());
                return false;
            }
            bool ok = true;
            for (;;) {
                int n = unzReadCurrentFile(uf.get(), buf.data(), static_cast<unsigned>(buf.size()));
                if (n < 0) { ok = false; break; }
                if (n == 0) break;
                if (write(fd, buf.data(), static_cast<size_t>(n)) != n) { ok = false; break; }
            }
            if (close(fd) != 0) ok = false;
            // A CRC mismatch is reported when the entry is closed.
            if (unzCloseCurrentFile(uf.get()) != UNZ_OK) ok = false;
            if (!ok) {
                SetError(error, "damaged archive entry " + name);
                return false;
            }
        }
        rc = unzGoToNextFile(uf.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        SetError(error, "damaged archive " + zipPath);
        return false;
    }
    return true;
}
