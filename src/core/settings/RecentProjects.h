#pragma once
// The projects opened or saved last, newest first, for the File menu. They
// are kept in a small file of their own beside options.dat (whose layout is
// fixed), one path a line in UTF-8.
#include <functional>
#include <string>
#include <vector>

class CRecentProjects {
public:
    static constexpr size_t kMax = 8;

    // `file`: where the list is kept.
    explicit CRecentProjects(std::string file);
    // The list's file in the settings folder.
    static std::string DefaultFile();

    // Reads the file (a missing file is an empty list). False when it exists but cannot be read.
    bool Load();
    // Writes the file beside itself and renames it over, so a failed write keeps the old list.
    bool Save() const;

    // Puts `path` first (once; the oldest beyond kMax falls off).
    void Add(const std::string& path);
    // Drops the paths `exists` denies; true when any was dropped.
    bool Prune(const std::function<bool(const std::string&)>& exists);
    void Clear() { m_paths.clear(); }
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    std::string m_strFile;
    std::vector<std::string> m_paths;
};
