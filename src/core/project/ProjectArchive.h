#pragma once
// The project file: a ZIP archive of the working folder, one entry per file under
// its relative name and one folder entry ("name/") per subfolder.
#include <string>
#include <vector>

class CProjectArchive {
public:
    // Writes every file and subfolder of `folder` into a new archive at `zipPath`.
    // The archive is built in a temporary file beside the target and renamed over it
    // only when complete, so a failed save never destroys an existing project file.
    // Symbolic links are not followed (nothing outside the folder gets into the archive).
    static bool WriteFolder(const std::string& folder, const std::string& zipPath, std::string* error = nullptr);

    // The entry names of an archive in index order; false when it cannot be opened.
    static bool ListEntries(const std::string& zipPath, std::vector<std::string>& names, std::string* error = nullptr);

    // True when extracting `name` under a folder keeps it inside that folder:
    // not absolute, no drive letter, no ".." component, not empty.
    static bool IsSafeEntryName(const std::string& name);

    // Opens the archive and checks every entry name before anything is written;
    // false when it cannot be opened or holds an unsafe entry.
    static bool Validate(const std::string& zipPath, std::string* error = nullptr);

    // Validates, then extracts every entry in index order under `folder` (which must
    // exist). Never writes through a symbolic link. False on any failure.
    static bool ExtractTo(const std::string& zipPath, const std::string& folder, std::string* error = nullptr);

    // Already-compressed media are stored as they are; everything else is deflated.
    static bool IsStoredWithoutCompression(const std::string& fileName);
};
