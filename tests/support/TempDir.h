/*
 * Makes a unique folder under the system temp directory with mkdtemp when constructed and deletes
 * it recursively when destroyed. path() and operator/ join plain strings onto the root, which ends
 * in a slash, and Write creates any missing parent folders before it writes the bytes. Copying is
 * deleted, so exactly one object owns and removes each folder.
 */
#pragma once
// A fresh temporary folder per test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lktest-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the buffer in place, so after success tmpl names the
        // folder it created.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        m_path = tmpl + "/";
    }
    ~TempDir() {
        // Every error lands in ec and is ignored, so the destructor never throws.
        std::error_code ec;
        // Restore write bits so read-only fixtures can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + rel; }

    void Write(const std::string& rel, const std::string& content) const {
        auto p = std::filesystem::path(m_path + rel);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
};
