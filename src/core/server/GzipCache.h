#pragma once
// Compressed copies of large files that compress well, kept while the file is unchanged:
// the preview loads the same player code again after every edit.
#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

class GzipCache {
public:
    // The compressed copy of the file as it is now, if there is one.
    std::shared_ptr<const std::string> Find(const std::string& path, const struct stat& st);
    // The compressed copy, made now from the open file `fd` when there is none.
    std::shared_ptr<const std::string> Get(int fd, const std::string& path, const struct stat& st);

private:
    static constexpr size_t kMaxBytes = 64u << 20;
    struct Entry {
        off_t size;
        long long mtimeNs;
        std::shared_ptr<const std::string> data;
    };
    static std::shared_ptr<const std::string> Compress(int fd, off_t size);
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};
