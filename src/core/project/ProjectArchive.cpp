#include "project/ProjectArchive.h"

#include "platform/Files.h"
#include "platform/InterruptCleanup.h"
#include "platform/OwnedTemp.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr size_t kBlock = 1 << 20;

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

// The archive seen through one open descriptor, so every read of minizip
// comes from the same file however the path changes meanwhile; or bytes
// already in memory.
struct FdStream {
    int fd = -1;
    const char* bytes = nullptr;  // when set, read instead of `fd`
    uint64_t pos = 0;
    uint64_t size = 0;
    bool failed = false;
};

voidpf ZCALLBACK FdOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK FdRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<FdStream*>(stream);
    if (s->bytes) {
        // A seek may have gone past the end: nothing is left to read there.
        const uint64_t left = s->pos < s->size ? s->size - s->pos : 0;
        const uLong n = static_cast<uLong>(std::min<uint64_t>(left, size));
        if (n > 0) std::memcpy(buf, s->bytes + s->pos, n);
        s->pos += n;
        return n;
    }
    uLong done = 0;
    while (done < size) {
        const ssize_t n = pread(s->fd, static_cast<char*>(buf) + done, size - done, static_cast<off_t>(s->pos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            s->failed = true;
            break;
        }
        if (n == 0) break;
        done += static_cast<uLong>(n);
        s->pos += static_cast<uint64_t>(n);
    }
    return done;
}

uLong ZCALLBACK FdWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK FdTell(voidpf, voidpf stream) { return static_cast<FdStream*>(stream)->pos; }

long ZCALLBACK FdSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<FdStream*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = s->pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = s->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
    s->pos = base + offset;
    return 0;
}

int ZCALLBACK FdClose(voidpf, voidpf) { return 0; }  // the reader owns the descriptor
int ZCALLBACK FdError(voidpf, voidpf stream) { return static_cast<FdStream*>(stream)->failed ? 1 : 0; }

bool SyncPath(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// The path a write to `path` should replace: the end of a chain of symbolic
// links (which may not exist yet), or `path` itself.
std::string FinalTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[4096];
        const ssize_t n = readlink(current.c_str(), buf, sizeof buf - 1);
        if (n < 0) return current;
        std::string next(buf, static_cast<size_t>(n));
        if (next.empty()) return current;
        if (next[0] != '/') {
            const size_t slash = current.find_last_of('/');
            if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
        }
        current = next;
    }
    return current;
}

// An entry name as messages show it: names come from other people's files, so
// their control characters and stray bytes are made visible.
std::string Quoted(const std::string& name) { return "'" + EscapeControls(name, false) + "'"; }

std::string SizeText(uint64_t bytes) {
    if (bytes % (1ull << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
    if (bytes % (1ull << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// The parts of a relative entry name, without empty and "." parts.
std::vector<std::string> PartsOf(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

// The two menu files at the top of the project, spelled in any case.
bool IsMenuFileKey(const std::string& key) {
    const std::string lower = ToLowerAscii(key);
    return lower == "/menu_data.xml" || lower == "/open_menu_data.xml";
}

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

// Opens (creating when missing) the folder `parts` below `root`, one level at a
// time and never through a link. Returns a descriptor or -1 with errno set.
int OpenFolderBelow(int root, const std::vector<std::string>& parts, size_t count) {
    int dir = dup(root);
    for (size_t i = 0; i < count && dir >= 0; ++i) {
        if (mkdirat(dir, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            const int saved = errno;
            close(dir);
            errno = saved;
            return -1;
        }
        const int next = openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int saved = errno;
        close(dir);
        errno = saved;
        dir = next;
    }
    return dir;
}

struct UnzCloser {
    void operator()(void* f) const {
        if (f) unzClose(f);
    }
};

struct EntryInfo {
    std::string name;  // as stored
    uint64_t declared = 0;
    uint64_t compressed = 0;
    uint64_t dataStart = 0;
    int method = 0;
    uint32_t crc = 0;
    uint64_t headerStart = 0;  // no later than the entry's local header
    uint64_t dataEnd = 0;
};

uint64_t Little(const char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Entries of 4 GiB and more (and some tools' small ones) give 0xFFFFFFFF as
// their sizes and the real ones, 64 bits each, in a zip64 extra field: the
// uncompressed size first, then the compressed one, each only when its 32-bit
// field is full. The minizip of some systems misses the field on 64-bit
// builds, so it is read here. False when the field is too short.
bool Zip64Sizes(std::string_view extra, uint64_t& uncompressed, uint64_t& compressed) {
    constexpr uint64_t kFull = 0xFFFFFFFFu;
    size_t at = 0;
    while (at + 4 <= extra.size()) {
        const uint64_t id = Little(extra.data() + at, 2);
        const size_t size = static_cast<size_t>(Little(extra.data() + at + 2, 2));
        const std::string_view data = extra.substr(at + 4, size);
        at += 4 + size;
        if (id != 0x0001) continue;
        size_t p = 0;
        for (uint64_t* field : {&uncompressed, &compressed}) {
            if (*field != kFull) continue;
            if (p + 8 > data.size()) return false;
            *field = Little(data.data() + p, 8);
            p += 8;
        }
        return true;
    }
    return true;
}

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

CStatus CProjectArchive::WriteFolder(const std::string& folderIn, const std::string& zipPath) {
    const std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));
    std::vector<Entry> entries;
    if (!Collect(folder, "", entries)) return CError("cannot read " + folder + ": " + SystemErrorText(errno));
    // A link at the project path is kept: the file it leads to is replaced, as
    // editors do, instead of a regular file taking the link's place.
    const std::string target = FinalTarget(zipPath);
    // The temporary file lives beside the target so the final rename stays on one
    // file system; its name is short, whatever the length of the project's name.
    const size_t slash = target.find_last_of('/');
    const std::string targetFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    // Files left there by saves that were killed go first; the name of ours
    // says which process writes it, so the next save can tell it is abandoned.
    SweepStaleTemporaries(targetFolder);
    std::string tmpl;
    int fd = CreateOwnedTempFile(targetFolder, ".lkp-", tmpl);
    if (fd < 0) return CError("cannot create " + zipPath + ": " + SystemErrorText(errno));
    // An interrupted save leaves no half-written archive beside the project.
    struct InterruptGuard {
        int slot;
        ~InterruptGuard() { UnregisterInterruptPath(slot); }
    } interruptGuard{RegisterInterruptPath(tmpl)};
    // A project saved again keeps the permissions the user gave it.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    close(fd);

    zipFile zf = zipOpen64(tmpl.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        unlink(tmpl.c_str());
        return CError("cannot create " + zipPath);
    }
    std::vector<char> buf(kBlock);
    bool ok = true;
    std::string why;
    for (const auto& e : entries) {
        // errno is cleared first: only a failure that set it has a reason to give.
        errno = 0;
        ok = e.folder ? AddFolder(zf, e) : AddFile(zf, e, buf);
        if (!ok) {
            why = "cannot add " + e.relative + (errno ? ": " + SystemErrorText(errno) : std::string());
            break;
        }
    }
    errno = 0;
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        why = "cannot write " + zipPath + (errno ? ": " + SystemErrorText(errno) : std::string());
    }
    // On disk before it replaces the old project, and the rename on disk after.
    if (ok && !SyncPath(tmpl.c_str(), O_RDONLY)) {
        ok = false;
        why = "cannot write " + zipPath + ": " + SystemErrorText(errno);
    }
    if (ok && rename(tmpl.c_str(), target.c_str()) != 0) {
        ok = false;
        why = "cannot replace " + zipPath + ": " + SystemErrorText(errno);
    }
    if (!ok) {
        unlink(tmpl.c_str());
        return CError(why);
    }
    SyncPath(targetFolder.c_str(), O_RDONLY | O_DIRECTORY);
    return CStatus::Ok();
}

struct CProjectArchiveReader::Impl {
    ArchiveLimits limits;
    std::string path;
    FdStream stream;
    unzFile uf = nullptr;
    std::vector<EntryInfo> entries;

    ~Impl() {
        if (uf) unzClose(uf);
        if (stream.fd >= 0) close(stream.fd);
    }

    CStatus Scan() {
        unz_global_info64 gi;
        if (unzGetGlobalInfo64(uf, &gi) != UNZ_OK) return CError("damaged archive " + path);
        if (gi.number_entry > limits.maxEntries)
            return CError("archive holds more than " + std::to_string(limits.maxEntries) + " entries");
        std::set<std::string> seen;
        std::vector<char> extra(1 << 16);  // the extra field's length is 16 bits
        uint64_t total = 0;
        int rc = gi.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(uf);
        while (rc == UNZ_OK) {
            if (entries.size() >= limits.maxEntries)
                return CError("archive holds more than " + std::to_string(limits.maxEntries) + " entries");
            char raw[4096];
            unz_file_info64 fi;
            if (unzGetCurrentFileInfo64(uf, &fi, raw, sizeof raw, extra.data(), extra.size(), nullptr, 0) != UNZ_OK ||
                fi.size_filename >= sizeof raw || fi.size_file_extra > extra.size())
                return CError("damaged archive " + path);
            EntryInfo e;
            e.name.assign(raw, fi.size_filename);
            if (!CProjectArchive::IsSafeEntryName(e.name)) return CError("entry " + Quoted(e.name) + " leaves the project");
            // Names become file names here and text in pages, notes and messages.
            if (!IsValidUtf8(e.name)) return CError("entry name " + Quoted(e.name) + " is not valid UTF-8");
            if (e.name.size() > limits.maxNameBytes)
                return CError("entry name " + Quoted(e.name.substr(0, 64)) + "... is longer than " +
                                       std::to_string(limits.maxNameBytes) + " bytes");
            const std::vector<std::string> parts = PartsOf(NormalizeSeparators(e.name));
            if (parts.size() > limits.maxDepth)
                return CError("entry " + Quoted(e.name.substr(0, 64)) + "... has more than " +
                                       std::to_string(limits.maxDepth) + " levels");
            for (const auto& part : parts) {
                if (part.size() > limits.maxComponentBytes)
                    return CError("entry " + Quoted(e.name.substr(0, 64)) + "... has a name part longer than " +
                                           std::to_string(limits.maxComponentBytes) + " bytes");
            }
            // "a", "a/" and "./a" all land on one name.
            std::string key;
            for (const auto& part : parts) key += "/" + part;
            if (key.empty()) return CError("entry " + Quoted(e.name) + " has no name");
            if (!seen.insert(key).second) return CError("entry " + Quoted(e.name) + " appears twice");
            e.declared = fi.uncompressed_size;
            e.compressed = fi.compressed_size;
            if (!Zip64Sizes(std::string_view(extra.data(), fi.size_file_extra), e.declared, e.compressed))
                return CError("damaged archive entry " + Quoted(e.name));
            // Stored or deflated, unencrypted: what the project writer makes.
            if ((fi.compression_method != 0 && fi.compression_method != Z_DEFLATED) || (fi.flag & 1))
                return CError("damaged archive entry " + Quoted(e.name));
            e.method = static_cast<int>(fi.compression_method);
            e.crc = static_cast<uint32_t>(fi.crc);
            if (IsMenuFileKey(key) && e.declared > limits.maxMenuFileBytes)
                return CError("menu file " + Quoted(e.name) + " is larger than " + SizeText(limits.maxMenuFileBytes));
            total += e.declared;
            if (e.declared > limits.maxTotalBytes || total > limits.maxTotalBytes)
                return CError("archive expands beyond " + SizeText(limits.maxTotalBytes));
            // Where the entry's bytes lie: the raw open reads only the local header.
            int method = 0, level = 0;
            if (unzOpenCurrentFile2(uf, &method, &level, 1) != UNZ_OK) return CError("damaged archive entry " + Quoted(e.name));
            const uint64_t dataStart = unzGetCurrentFileZStreamPos64(uf);
            unzCloseCurrentFile(uf);
            const uint64_t localHead = 30 + fi.size_filename;
            if (dataStart < localHead || dataStart + e.compressed > stream.size || dataStart + e.compressed < dataStart)
                return CError("damaged archive entry " + Quoted(e.name));
            e.headerStart = dataStart - localHead;
            e.dataStart = dataStart;
            e.dataEnd = dataStart + e.compressed;
            entries.push_back(std::move(e));
            rc = unzGoToNextFile(uf);
        }
        if (rc != UNZ_END_OF_LIST_OF_FILE) return CError("damaged archive " + path);
        if (total > limits.ratioFloor && total / std::max<uint64_t>(stream.size, 1) > limits.maxRatio)
            return CError("archive expands more than " + std::to_string(limits.maxRatio) + " times its size");

        // Entries that share bytes let a small archive write the same data many times.
        std::vector<const EntryInfo*> byPlace;
        for (const auto& e : entries) byPlace.push_back(&e);
        std::sort(byPlace.begin(), byPlace.end(),
                  [](const EntryInfo* a, const EntryInfo* b) { return a->headerStart < b->headerStart; });
        for (size_t i = 1; i < byPlace.size(); ++i) {
            if (byPlace[i]->headerStart < byPlace[i - 1]->dataEnd)
                return CError("entries " + Quoted(byPlace[i - 1]->name) + " and " + Quoted(byPlace[i]->name) + " overlap");
        }
        return CStatus::Ok();
    }

    // Opens minizip on `stream` and checks every entry.
    CStatus Start() {
        zlib_filefunc64_def io{};
        io.zopen64_file = FdOpen;
        io.zread_file = FdRead;
        io.zwrite_file = FdWrite;
        io.ztell64_file = FdTell;
        io.zseek64_file = FdSeek;
        io.zclose_file = FdClose;
        io.zerror_file = FdError;
        io.opaque = &stream;
        uf = unzOpen2_64(path.c_str(), &io);
        if (!uf) return CError("not a project file: " + path);
        CStatus scanned = Scan();
        if (!scanned) {
            unzClose(uf);
            uf = nullptr;
        }
        return scanned;
    }

    // The compressed bytes of an entry, read straight from the stream within
    // the bounds Scan checked.
    size_t ReadRaw(uint64_t at, char* buf, size_t n) {
        stream.pos = at;
        const uLong got = FdRead(nullptr, &stream, buf, static_cast<uLong>(n));
        return stream.failed ? 0 : static_cast<size_t>(got);
    }

    // Reads entries[index] through `sink` (false stops with the text it set).
    // The bytes are read and inflated here rather than by minizip, within the
    // compressed size Scan checked, so sizes minizip got wrong cannot widen the
    // read. Declared sizes are not trusted: the bytes really produced are
    // counted against the entry's size and, with `produced` (bytes of earlier
    // entries), against the archive's limit; the checksum must match.
    template <class Sink>
    CStatus ReadEntryData(size_t index, uint64_t& produced, std::vector<char>& buf, Sink&& sink) {
        const EntryInfo& e = entries[index];
        const std::string damaged = "damaged archive entry " + Quoted(e.name);
        uint64_t entryBytes = 0;
        uLong crc = crc32(0, nullptr, 0);
        std::string failure;
        // Counts, checks and hands on `n` bytes produced in `out`.
        const auto emit = [&](const char* out, size_t n) {
            entryBytes += n;
            produced += n;
            if (entryBytes > e.declared) failure = "entry " + Quoted(e.name) + " is larger than it says";
            else if (produced > limits.maxTotalBytes) failure = "archive expands beyond " + SizeText(limits.maxTotalBytes);
            else {
                crc = crc32(crc, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(n));
                if (!sink(out, n, failure) && failure.empty()) failure = "cannot read " + Quoted(e.name);
            }
            return failure.empty();
        };
        uint64_t at = e.dataStart;
        const uint64_t end = e.dataStart + e.compressed;
        if (e.method == 0) {
            while (at < end) {
                const size_t n = ReadRaw(at, buf.data(), static_cast<size_t>(std::min<uint64_t>(buf.size(), end - at)));
                if (n == 0) return CError(damaged);
                at += n;
                if (!emit(buf.data(), n)) return CError(failure);
            }
        } else {
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return CError(damaged);
            struct Ender {
                z_stream& z;
                ~Ender() { inflateEnd(&z); }
            } ender{z};
            std::vector<char> in(64 << 10);
            int zrc = Z_OK;
            bool outputFull = false;  // inflate may hold more output without new input
            while (zrc != Z_STREAM_END) {
                if (z.avail_in == 0 && !outputFull) {
                    if (at >= end) return CError(damaged);  // the stream stops short
                    const size_t n = ReadRaw(at, in.data(), static_cast<size_t>(std::min<uint64_t>(in.size(), end - at)));
                    if (n == 0) return CError(damaged);
                    at += n;
                    z.next_in = reinterpret_cast<Bytef*>(in.data());
                    z.avail_in = static_cast<uInt>(n);
                }
                z.next_out = reinterpret_cast<Bytef*>(buf.data());
                z.avail_out = static_cast<uInt>(buf.size());
                zrc = inflate(&z, Z_NO_FLUSH);
                if (zrc != Z_OK && zrc != Z_STREAM_END && zrc != Z_BUF_ERROR) return CError(damaged);
                const size_t n = buf.size() - z.avail_out;
                outputFull = z.avail_out == 0;
                if (n > 0 && !emit(buf.data(), n)) return CError(failure);
            }
        }
        if (entryBytes != e.declared) return CError("entry " + Quoted(e.name) + " is shorter than it says");
        if (static_cast<uint32_t>(crc) != e.crc) return CError(damaged);
        return CStatus::Ok();
    }

    // True when the current entry is entries[index] (minizip's position agrees
    // with what Scan saw).
    bool AtEntry(size_t index) {
        char raw[4096];
        unz_file_info64 fi;
        return index < entries.size() && unzGetCurrentFileInfo64(uf, &fi, raw, sizeof raw, nullptr, 0, nullptr, 0) == UNZ_OK &&
               std::string(raw, std::min<size_t>(fi.size_filename, sizeof raw)) == entries[index].name;
    }
};

CProjectArchiveReader::CProjectArchiveReader(const ArchiveLimits& limits) : m_p(std::make_unique<Impl>()) {
    m_p->limits = limits;
}

CProjectArchiveReader::~CProjectArchiveReader() = default;

CStatus CProjectArchiveReader::Open(const std::string& zipPath) {
    const ArchiveLimits limits = m_p->limits;
    m_p = std::make_unique<Impl>();
    m_p->limits = limits;
    m_p->path = zipPath;
    // O_NONBLOCK: a FIFO in place of the project must not hang the open.
    const int fd = open(zipPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return CError("cannot open " + zipPath + ": " + SystemErrorText(errno));
    m_p->stream.fd = fd;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return CError("not a project file: " + zipPath);
    m_p->stream.size = static_cast<uint64_t>(st.st_size);
    return m_p->Start();
}

CStatus CProjectArchiveReader::OpenBytes(std::string_view bytes, const std::string& label) {
    const ArchiveLimits limits = m_p->limits;
    m_p = std::make_unique<Impl>();
    m_p->limits = limits;
    m_p->path = label;
    // Never null, so an empty archive is read from memory too (and refused there).
    m_p->stream.bytes = bytes.data() ? bytes.data() : "";
    m_p->stream.size = bytes.size();
    return m_p->Start();
}

CStatus CProjectArchiveReader::ExtractTo(const std::string& folder, const std::vector<std::string>* only) {
    Impl& a = *m_p;
    if (!a.uf) return CError("no archive is open");
    const int root = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return CError("cannot open " + folder + ": " + SystemErrorText(errno));
    FdCloser rootCloser{root};
    std::vector<char> buf(kBlock);
    uint64_t written = 0;
    int rc = a.entries.empty() ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(a.uf);
    for (size_t index = 0; rc == UNZ_OK; ++index, rc = unzGoToNextFile(a.uf)) {
        if (!a.AtEntry(index)) return CError("damaged archive " + a.path);
        const EntryInfo& e = a.entries[index];
        // Checked again here, where it is written, not only when the archive was opened.
        if (!CProjectArchive::IsSafeEntryName(e.name)) return CError("entry " + Quoted(e.name) + " leaves the project");
        const std::string name = NormalizeSeparators(e.name);
        if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
        const std::vector<std::string> parts = PartsOf(name);
        const bool isFolder = name.back() == '/';
        const int dir = OpenFolderBelow(root, parts, isFolder ? parts.size() : parts.size() - 1);
        if (dir < 0) {
            if (errno == ELOOP || errno == ENOTDIR)
                return CError("entry " + Quoted(e.name) + " leaves the project through a link");
            return CError("cannot create " + folder + EscapeControls(name, false) + ": " + SystemErrorText(errno));
        }
        FdCloser dirCloser{dir};
        if (isFolder) continue;

        const int fd = openat(dir, parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const bool link = fd < 0 && errno == ELOOP;
            const std::string why = SystemErrorText(fd < 0 ? errno : EINVAL);
            if (fd >= 0) close(fd);
            if (link) return CError("entry " + Quoted(e.name) + " leaves the project through a link");
            return CError("cannot write " + folder + EscapeControls(name, false) + ": " + why);
        }
        FdCloser fileCloser{fd};
        const auto toFile = [&](const char* data, size_t n, std::string& failure) {
            if (WriteAllBytes(fd, data, n)) return true;
            failure = "cannot write " + folder + EscapeControls(name, false) + ": " + SystemErrorText(errno);
            return false;
        };
        if (CStatus read = a.ReadEntryData(index, written, buf, toFile); !read) return read;
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return CError("damaged archive " + a.path);
    return CStatus::Ok();
}

CResult<std::string> CProjectArchiveReader::ReadEntry(const std::string& nameIn) {
    Impl& a = *m_p;
    std::string out;
    if (!a.uf) return CError("no archive is open");
    const std::string name = NormalizeSeparators(nameIn);
    size_t index = 0;
    while (index < a.entries.size() && NormalizeSeparators(a.entries[index].name) != name) ++index;
    if (index == a.entries.size()) return CError("archive holds no entry " + Quoted(nameIn));
    const EntryInfo& e = a.entries[index];
    if (name.back() == '/') return CError("entry " + Quoted(e.name) + " is a folder");
    std::vector<char> buf(static_cast<size_t>(std::min<uint64_t>(kBlock, e.declared + 1)));
    uint64_t produced = 0;
    const auto toString = [&](const char* data, size_t n, std::string&) {
        out.append(data, n);
        return true;
    };
    if (CStatus read = a.ReadEntryData(index, produced, buf, toString); !read) return read.Error();
    return out;
}

CResult<std::vector<std::string>> CProjectArchive::ListEntries(const std::string& zipPath) {
    std::vector<std::string> names;
    std::unique_ptr<void, UnzCloser> uf(unzOpen64(zipPath.c_str()));
    if (!uf) return CError("cannot open " + zipPath);
    unz_global_info64 gi;
    if (unzGetGlobalInfo64(uf.get(), &gi) != UNZ_OK) return CError("damaged archive " + zipPath);
    int rc = gi.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(uf.get());
    while (rc == UNZ_OK) {
        char name[4096];
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(uf.get(), &fi, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            fi.size_filename >= sizeof(name))
            return CError("damaged archive " + zipPath);
        names.emplace_back(name, fi.size_filename);
        rc = unzGoToNextFile(uf.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return CError("damaged archive " + zipPath);
    return names;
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

CStatus CProjectArchive::Validate(const std::string& zipPath) {
    CProjectArchiveReader reader;
    return reader.Open(zipPath);
}

CStatus CProjectArchive::ExtractTo(const std::string& zipPath, const std::string& folder, const ArchiveLimits& limits) {
    CProjectArchiveReader reader(limits);
    CStatus opened = reader.Open(zipPath);
    return opened ? reader.ExtractTo(folder) : opened;
}
