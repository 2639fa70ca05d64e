#pragma once
// The project file: a ZIP archive of the working folder, one entry per file under
// its relative name and one folder entry ("name/") per subfolder.
#include "platform/Error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What an archive may ask of the disk when it is opened. Menus are a few
// files and some media; these bounds are far above any real project.
struct ArchiveLimits {
    uint64_t maxEntries = 100000;
    uint64_t maxTotalBytes = 1ull << 30;  // uncompressed, all entries together
    uint64_t maxRatio = 200;              // uncompressed size per archive byte...
    uint64_t ratioFloor = 64ull << 20;    // ...checked once the total passes this
    // Names every file system takes, in a working folder whose paths stay far
    // below PATH_MAX wherever it lies.
    size_t maxNameBytes = 1024;      // the whole entry name
    size_t maxComponentBytes = 255;  // one folder or file name
    size_t maxDepth = 64;            // folder levels
    // The two menu files are read whole into memory by every load.
    uint64_t maxMenuFileBytes = 64ull << 20;
};

// An archive opened once: every check and every extraction reads the same open
// file (or the same bytes in memory), so a file swapped on disk after the check
// cannot slip through.
class CProjectArchiveReader {
public:
    explicit CProjectArchiveReader(const ArchiveLimits& limits = ArchiveLimits());
    ~CProjectArchiveReader();
    CProjectArchiveReader(const CProjectArchiveReader&) = delete;
    CProjectArchiveReader& operator=(const CProjectArchiveReader&) = delete;

    // Opens the archive and checks all entries before anything is written: safe
    // UTF-8 names within the length and depth limits, no name twice, no entries
    // sharing bytes, entry count, menu file sizes and expanded size within the
    // limits. A failure's message names the archive or the entry and the reason.
    CStatus Open(const std::string& zipPath);
    // The same for an archive already in memory; `bytes` must outlive the reader
    // (or the next Open). `label` names the archive in messages.
    CStatus OpenBytes(std::string_view bytes, const std::string& label = "archive in memory");

    // Extracts the entries in index order under `folder` (which must exist), or only
    // those named in `only`. Names are checked again as each is written; folders and
    // files are made relative to the opened folder without following links, and the
    // bytes written are counted against each entry's declared size.
    CStatus ExtractTo(const std::string& folder, const std::vector<std::string>* only = nullptr);

    // The content of the file entry `name`, with the checks of ExtractTo: the
    // bytes produced are counted against the entry's declared size and the
    // archive's limits, and the checksum must match.
    CResult<std::string> ReadEntry(const std::string& name);

    struct Impl;

private:
    std::unique_ptr<Impl> m_p;
};

class CProjectArchive {
public:
    // Writes every file and subfolder of `folder` into a new archive at `zipPath`.
    // The archive is built in a temporary file beside the target and renamed over it
    // only when complete, so a failed save never destroys an existing project file.
    // Symbolic links are not followed (nothing outside the folder gets into the archive).
    static CStatus WriteFolder(const std::string& folder, const std::string& zipPath);

    // The entry names of an archive in index order.
    static CResult<std::vector<std::string>> ListEntries(const std::string& zipPath);

    // True when extracting `name` under a folder keeps it inside that folder:
    // not absolute, no drive letter, no ".." component, not empty.
    static bool IsSafeEntryName(const std::string& name);

    // Opens the archive and checks it as CProjectArchiveReader::Open does.
    static CStatus Validate(const std::string& zipPath);

    // Opens, checks and extracts every entry under `folder` (which must exist)
    // with one CProjectArchiveReader.
    static CStatus ExtractTo(const std::string& zipPath, const std::string& folder,
                             const ArchiveLimits& limits = ArchiveLimits());

    // Already-compressed media are stored as they are; everything else is deflated.
    static bool IsStoredWithoutCompression(const std::string& fileName);
};
