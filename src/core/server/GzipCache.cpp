/*
 * Keeps gzip copies of files by path, each valid only while the file's size and nanosecond
 * modification time match the given stat. Get looks under the mutex, compresses outside it, then
 * stores the result.
 */
#include "server/GzipCache.h"

#include <zlib.h>

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace {

long long MtimeNs(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

std::shared_ptr<const std::string> GzipCache::Find(const std::string& path, const struct stat& st) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(path);
    if (it != m_entries.end() && it->second.size == st.st_size && it->second.mtimeNs == MtimeNs(st))
        return it->second.data;
    return nullptr;
}

std::shared_ptr<const std::string> GzipCache::Get(int fd, const std::string& path, const struct stat& st) {
    if (auto cached = Find(path, st)) return cached;
    // Compressed without the lock, so two threads missing the same path may both compress it; the
    // later store wins.
    auto data = Compress(fd, st.st_size);
    if (!data) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t total = data->size();
    for (const auto& e : m_entries) total += e.second.data->size();
    // The whole cache is dropped once the new copy would push the total past kMaxBytes.
    if (total > kMaxBytes) m_entries.clear();
    m_entries[path] = {st.st_size, MtimeNs(st), data};
    return data;
}

std::shared_ptr<const std::string> GzipCache::Compress(int fd, off_t size) {
    z_stream z{};
    // 15 + 16 window bits make zlib write a gzip header and trailer.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    auto out = std::make_shared<std::string>();
    std::vector<unsigned char> in(1 << 16), buf(1 << 16);
    off_t offset = 0;
    bool ok = true;
    for (;;) {
        ssize_t n = 0;
        if (offset < size) {
            n = pread(fd, in.data(), in.size(), offset);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = false; break; }
            offset += n;
        }
        // A read of 0 bytes also ends the stream, so a file that shrank still finishes.
        const bool last = n == 0 || offset >= size;
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(n);
        int rc;
        do {
            z.next_out = buf.data();
            z.avail_out = static_cast<uInt>(buf.size());
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out->append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (last || rc == Z_STREAM_END) {
            // Success only when deflate reported the stream's end.
            ok = rc == Z_STREAM_END;
            break;
        }
    }
    deflateEnd(&z);
    if (!ok) return nullptr;
    return out;
}
