#include "server/LoopbackServer.h"

#include "platform/Text.h"

#include "server/MimeTypes.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// True when canonical path p lies inside (or is) canonical folder root.
bool IsInside(const fs::path& root, const fs::path& p) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;  // trailing separator of the root
        if (q == p.end() || *r != *q) return false;
    }
    return true;
}

bool CanonicalInside(const fs::path& root, const fs::path& candidate, fs::path& out) {
    std::error_code ec;
    out = fs::canonical(candidate, ec);
    return !ec && IsInside(root, out);
}

std::string PercentEncodeSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "Partial Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 416: return "Range Not Satisfiable";
        case 431: return "Request Header Fields Too Large";
        default: return "Error";
    }
}

std::string StatusLine(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\n";
}

// Compressed copies of large files that compress well, kept while the file is unchanged:
// the preview loads the same player code again after every edit.
class GzipCache {
public:
    std::shared_ptr<const std::string> Get(int fd, const std::string& path, const struct stat& st) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_entries.find(path);
            if (it != m_entries.end() && it->second.size == st.st_size &&
                it->second.mtimeNs == MtimeNs(st))
                return it->second.data;
        }
        auto data = Compress(fd, st.st_size);
        if (!data) return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t total = data->size();
        for (const auto& e : m_entries) total += e.second.data->size();
        if (total > kMaxBytes) m_entries.clear();
        m_entries[path] = {st.st_size, MtimeNs(st), data};
        return data;
    }

private:
    static constexpr size_t kMaxBytes = 64u << 20;
    struct Entry {
        off_t size;
        long long mtimeNs;
        std::shared_ptr<const std::string> data;
    };
    static long long MtimeNs(const struct stat& st) {
        return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    static std::shared_ptr<const std::string> Compress(int fd, off_t size) {
        z_stream z{};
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
                ok = rc == Z_STREAM_END;
                break;
            }
        }
        deflateEnd(&z);
        if (!ok) return nullptr;
        return out;
    }
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

// Up to `count` bytes from the start of an open file (fewer for a short one).
std::string FirstBytes(int fd, size_t count) {
    std::string bytes(count, '\0');
    ssize_t n;
    do n = pread(fd, bytes.data(), count, 0); while (n < 0 && errno == EINTR);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

bool AcceptsGzip(const std::string& acceptEncoding) {
    size_t start = 0;
    while (start <= acceptEncoding.size()) {
        size_t comma = acceptEncoding.find(',', start);
        if (comma == std::string::npos) comma = acceptEncoding.size();
        std::string item = Lower(acceptEncoding.substr(start, comma - start));
        const size_t semi = item.find(';');
        const std::string coding = Trim(item.substr(0, semi));
        if (coding == "gzip") {
            if (semi == std::string::npos) return true;
            std::string param = Trim(item.substr(semi + 1));
            param.erase(std::remove(param.begin(), param.end(), ' '), param.end());
            return !(param.rfind("q=0", 0) == 0 && param.find_first_of("123456789") == std::string::npos);
        }
        start = comma + 1;
    }
    return false;
}

enum class RangeKind { None, One, Unsatisfiable };

// One "bytes=first-last" range. Lists of ranges are answered with the whole
// file: overlapping lists would make a small request send the file many times.
RangeKind ParseRange(const std::string& value, off_t size, off_t& first, off_t& last) {
    const std::string v = Trim(value);
    if (v.rfind("bytes=", 0) != 0 || v.find(',') != std::string::npos) return RangeKind::None;
    const std::string spec = Trim(v.substr(6));
    const size_t dash = spec.find('-');
    if (dash == std::string::npos) return RangeKind::None;
    const std::string a = Trim(spec.substr(0, dash)), b = Trim(spec.substr(dash + 1));
    auto number = [](const std::string& s, off_t& n) {
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        n = static_cast<off_t>(std::stoll(s));
        return true;
    };
    off_t x = 0, y = 0;
    if (a.empty()) {  // the last y bytes
        if (!number(b, y)) return RangeKind::None;
        if (y == 0 || size == 0) return RangeKind::Unsatisfiable;
        first = y >= size ? 0 : size - y;
        last = size - 1;
        return RangeKind::One;
    }
    if (!number(a, x)) return RangeKind::None;
    if (b.empty()) {
        y = size - 1;
    } else if (!number(b, y) || y < x) {
        return RangeKind::None;
    }
    if (x >= size) return RangeKind::Unsatisfiable;
    first = x;
    last = std::min<off_t>(y, size - 1);
    return RangeKind::One;
}

// What a worker prepared for the loop to send: the head, then a body from
// memory or a range of a file. Workers never write to a client, so a client
// that reads slowly (or not at all) holds no worker.
struct Reply {
    std::string head;                           // status line and headers with the blank line
    std::string text;                           // a short body
    std::shared_ptr<const std::string> shared;  // a cached compressed body
    int fileFd = -1;                            // a file range
    off_t fileOffset = 0;
    off_t fileLeft = 0;
    bool keepAlive = false;
};

// A short plain-text reply; the body is left out for HEAD.
Reply Simple(int status, const std::string& text, bool keepAlive, bool head = false, const std::string& extra = "") {
    Reply r;
    r.head = StatusLine(status) + "Content-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) + "\r\n" +
             extra + (keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n");
    if (!head) r.text = text;
    r.keepAlive = keepAlive;
    return r;
}

// A field name is a token: no blanks (so "Content-Length :" is no Content-Length
// read differently by someone else), no separators, no control characters.
bool IsToken(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (std::isalnum(c)) continue;
        if (!std::strchr("!#$%&'*+-.^_`|~", c) || c == 0) return false;
    }
    return true;
}

// A field value holds no control characters but tabs.
bool IsFieldValue(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    return true;
}

// True when the head so far has a line break other than CR LF: a bare LF or a
// bare CR ends lines differently for different readers.
bool HasBareLineBreak(const std::string& buf, size_t upTo) {
    for (size_t i = 0; i < upTo && i < buf.size(); ++i) {
        if (buf[i] == '\n' && (i == 0 || buf[i - 1] != '\r')) return true;
        if (buf[i] == '\r' && i + 1 < buf.size() && buf[i + 1] != '\n') return true;
    }
    return false;
}

struct Conn {
    int fd = -1;
    std::string buf;            // received bytes not yet answered
    Clock::time_point deadline;  // reading: a request head must complete by then; sending: the reply must move on
    Clock::time_point lastUsed;
    bool inRequest = false;      // the first byte of a request head has arrived
    bool sending = false;        // a reply is going out
    Reply reply;
    std::string out;             // the piece of the reply being sent
    size_t outPos = 0;
    size_t sharedPos = 0;
    uint64_t movedSinceDeadline = 0;
};

void EndReply(Conn& c) {
    if (c.reply.fileFd >= 0) close(c.reply.fileFd);
    c.reply = Reply();
    c.out.clear();
    c.outPos = 0;
    c.sharedPos = 0;
    c.sending = false;
}

// How far a reply must move before its deadline starts again.
constexpr uint64_t kProgressBytes = 64 * 1024;

enum class Pumped { Done, Waiting, Failed };

}  // namespace

struct CLoopbackServer::Engine {
    struct Mount {
        std::string prefix;  // "/" or "/name/"
        std::string folder;
    };
    std::vector<Mount> mounts;  // longest prefix first
    Limits lim;
    int port = 0;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread loop;
    std::vector<std::thread> workers;
    std::mutex mu;
    std::condition_variable cv;
    std::deque<Conn> ready;      // complete request heads waiting for a worker
    std::vector<Conn> returned;  // connections with a reply to send, handed back by workers
    GzipCache gzip;

    ~Engine() {
        if (listenFd >= 0) close(listenFd);
        for (int fd : wake)
            if (fd >= 0) close(fd);
    }

    void Wake() {
        const char c = 1;
        [[maybe_unused]] ssize_t n = write(wake[1], &c, 1);
    }

    void CloseConn(Conn& c) {
        EndReply(c);
        if (c.fd >= 0) close(c.fd);
        c.fd = -1;
    }

    // A reply written straight from the loop: only for a connection that has
    // sent nothing else yet, whose socket buffer is empty and takes it whole.
    void RefuseAndClose(Conn& c, int status, const std::string& text) {
        Reply r = Simple(status, text, false);
        const std::string bytes = r.head + r.text;
        [[maybe_unused]] ssize_t n = send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        CloseConn(c);
    }

    // Moves a connection whose head is complete to the workers; refuses an oversized
    // head or one with stray line breaks. True when the connection left the waiting list.
    bool TakeIfComplete(Conn& c) {
        if (!c.inRequest && !c.buf.empty()) {
            c.inRequest = true;
            c.deadline = Clock::now() + std::chrono::milliseconds(lim.headerDeadlineMs);
        }
        const size_t end = c.buf.find("\r\n\r\n");
        if (HasBareLineBreak(c.buf, end == std::string::npos ? c.buf.size() : end + 4)) {
            RefuseAndClose(c, 400, "Bad request\n");
            return true;
        }
        if (end == std::string::npos || end + 4 > lim.maxHeaderBytes) {
            if (c.buf.size() > lim.maxHeaderBytes) {
                RefuseAndClose(c, 431, "Request header too large\n");
                return true;
            }
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(mu);
            ready.push_back(std::move(c));
        }
        cv.notify_one();
        return true;
    }

    void Moved(Conn& c, size_t n) {
        c.movedSinceDeadline += n;
        c.lastUsed = Clock::now();
        if (c.movedSinceDeadline >= kProgressBytes) {
            c.movedSinceDeadline = 0;
            c.deadline = c.lastUsed + std::chrono::milliseconds(lim.writeStallMs);
        }
    }

    // Sends as much of the reply as the socket takes now.
    Pumped Pump(Conn& c) {
        for (;;) {
            Reply& r = c.reply;
            if (c.outPos == c.out.size()) {
                c.out.clear();
                c.outPos = 0;
                if (!r.head.empty()) {
                    c.out.swap(r.head);
                } else if (!r.text.empty()) {
                    c.out.swap(r.text);
                } else if (r.shared && c.sharedPos < r.shared->size()) {
                    const ssize_t n = send(c.fd, r.shared->data() + c.sharedPos, r.shared->size() - c.sharedPos,
                                           MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n < 0 && errno == EINTR) continue;
                    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Pumped::Waiting : Pumped::Failed;
                    c.sharedPos += static_cast<size_t>(n);
                    Moved(c, static_cast<size_t>(n));
                    continue;
                } else if (r.fileLeft > 0) {
                    // The file goes out in pieces: a large one is never held in memory.
                    c.out.resize(static_cast<size_t>(std::min<off_t>(r.fileLeft, 256 * 1024)));
                    const ssize_t n = pread(r.fileFd, c.out.data(), c.out.size(), r.fileOffset);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) return Pumped::Failed;  // the file shrank
                    c.out.resize(static_cast<size_t>(n));
                    r.fileOffset += n;
                    r.fileLeft -= n;
                } else {
                    return Pumped::Done;
                }
            }
            const ssize_t n = send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Pumped::Waiting : Pumped::Failed;
            c.outPos += static_cast<size_t>(n);
            Moved(c, static_cast<size_t>(n));
        }
    }

    void Loop() {
        std::vector<Conn> conns;
        std::vector<pollfd> fds;
        while (!stopping) {
            {
                std::lock_guard<std::mutex> lock(mu);
                for (auto& c : returned) {
                    c.lastUsed = Clock::now();
                    c.movedSinceDeadline = 0;
                    c.deadline = c.lastUsed + std::chrono::milliseconds(lim.writeStallMs);
                    conns.push_back(std::move(c));
                }
                returned.clear();
            }
            // Pipelined requests may already be complete.
            for (size_t i = 0; i < conns.size();) {
                if (!conns[i].sending && !conns[i].buf.empty() && !conns[i].inRequest && TakeIfComplete(conns[i])) {
                    conns.erase(conns.begin() + static_cast<long>(i));
                } else {
                    ++i;
                }
            }

            fds.clear();
            fds.push_back({wake[0], POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            auto next = Clock::time_point::max();
            for (const auto& c : conns) {
                // While a reply goes out, further requests wait in the socket.
                fds.push_back({c.fd, static_cast<short>(c.sending ? POLLOUT : POLLIN), 0});
                next = std::min(next, c.deadline);
            }
            int timeout = -1;
            if (next != Clock::time_point::max()) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
                timeout = static_cast<int>(std::clamp<long long>(ms + 1, 0, 60000));
            }
            if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
            if (stopping) break;
            if (fds[0].revents & POLLIN) {
                char drain[64];
                while (read(wake[0], drain, sizeof drain) > 0) {
                }
            }

            std::vector<Conn> kept;
            kept.reserve(conns.size());
            for (size_t i = 0; i < conns.size(); ++i) {
                Conn& c = conns[i];
                const short rev = fds[i + 2].revents;
                if (c.sending) {
                    if (rev & (POLLOUT | POLLHUP | POLLERR)) {
                        const Pumped p = Pump(c);
                        if (p == Pumped::Failed || (p == Pumped::Done && !c.reply.keepAlive)) {
                            CloseConn(c);
                            continue;
                        }
                        if (p == Pumped::Done) {
                            EndReply(c);
                            c.inRequest = false;
                            c.lastUsed = Clock::now();
                            c.deadline = c.lastUsed + std::chrono::milliseconds(lim.keepAliveMs);
                        }
                    }
                    // A client that stopped reading is dropped: it holds a socket, never a
                    // worker. A reset frees what the kernel still holds for it at once.
                    if (c.sending && c.deadline <= Clock::now()) {
                        linger reset{1, 0};
                        setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                        CloseConn(c);
                        continue;
                    }
                    kept.push_back(std::move(c));
                    continue;
                }
                const auto now = Clock::now();
                if (rev & (POLLIN | POLLHUP | POLLERR)) {
                    char buf[8192];
                    const ssize_t n = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                        CloseConn(c);
                        continue;
                    }
                    if (n > 0) {
                        c.buf.append(buf, static_cast<size_t>(n));
                        c.lastUsed = now;
                        if (TakeIfComplete(c)) continue;
                    }
                }
                if (c.deadline <= now) {
                    // A head that never completes, or a connection idle for too long.
                    if (c.inRequest) RefuseAndClose(c, 408, "Request timeout\n");
                    CloseConn(c);
                    continue;
                }
                kept.push_back(std::move(c));
            }
            conns.swap(kept);

            if (fds[1].revents & POLLIN) {
                const auto now = Clock::now();
                for (;;) {
                    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                    if (fd < 0) break;
                    // Small answers on a kept-alive connection must not wait for the
                    // client's delayed acknowledgement.
                    int one = 1;
                    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    Conn c;
                    c.fd = fd;
                    c.lastUsed = now;
                    c.deadline = now + std::chrono::milliseconds(lim.headerDeadlineMs);
                    conns.push_back(std::move(c));
                }
            }
            // Too many open connections: the one unused longest goes first.
            while (static_cast<int>(conns.size()) > lim.maxConnections) {
                auto oldest = std::min_element(conns.begin(), conns.end(), [](const Conn& a, const Conn& b) {
                    return a.lastUsed < b.lastUsed;
                });
                CloseConn(*oldest);
                conns.erase(oldest);
            }
        }
        for (auto& c : conns) CloseConn(c);
    }

    void Work() {
        for (;;) {
            Conn c;
            {
                std::unique_lock<std::mutex> lock(mu);
                cv.wait(lock, [&] { return stopping || !ready.empty(); });
                if (stopping) return;
                c = std::move(ready.front());
                ready.pop_front();
            }
            c.reply = Answer(c);
            c.sending = true;
            {
                std::lock_guard<std::mutex> lock(mu);
                returned.push_back(std::move(c));
            }
            Wake();
        }
    }

    // The file a decoded request path names, looked up under the mount with the
    // longest prefix that matches.
    bool Resolve(const std::string& decoded, std::string& file) const {
        for (const Mount& m : mounts) {
            const std::string bare = m.prefix.substr(0, m.prefix.size() - 1);  // "/name" for "/name/"
            if (decoded.rfind(m.prefix, 0) == 0)
                return ResolveRequestPath(m.folder, decoded.substr(m.prefix.size() - 1), file);
            if (!bare.empty() && decoded == bare) return ResolveRequestPath(m.folder, "/", file);
        }
        return false;
    }

    // The reply to the request whose head starts c.buf (which loses that head).
    Reply Answer(Conn& c) {
        const size_t end = c.buf.find("\r\n\r\n");
        const std::string head = c.buf.substr(0, end);
        c.buf.erase(0, end + 4);

        std::vector<std::string> lines;
        for (size_t start = 0; start <= head.size();) {
            size_t eol = head.find("\r\n", start);
            if (eol == std::string::npos) eol = head.size();
            lines.push_back(head.substr(start, eol - start));
            start = eol + 2;
        }
        const std::string& requestLine = lines[0];
        const size_t sp1 = requestLine.find(' ');
        const size_t sp2 = sp1 == std::string::npos ? sp1 : requestLine.find(' ', sp1 + 1);
        if (sp2 == std::string::npos || requestLine.find(' ', sp2 + 1) != std::string::npos)
            return Simple(400, "Bad request\n", false);
        const std::string method = requestLine.substr(0, sp1);
        const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        const std::string version = requestLine.substr(sp2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return Simple(400, "Bad request\n", false);
        if (static_cast<int>(lines.size()) - 1 > lim.maxHeaderCount)
            return Simple(431, "Too many header fields\n", false);
        std::map<std::string, std::string> headers;
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const size_t colon = line.find(':');
            // A field read one way here and another way by a proxy in front is how
            // requests are smuggled: anything but the plain form is refused.
            if (colon == std::string::npos || !IsToken(line.substr(0, colon)))
                return Simple(400, "Bad request\n", false);
            const std::string name = Lower(line.substr(0, colon));
            const std::string value = Trim(line.substr(colon + 1));
            if (!IsFieldValue(value)) return Simple(400, "Bad request\n", false);
            auto [it, fresh] = headers.emplace(name, value);
            if (!fresh) {
                // A second Host could say something else to someone else; a second
                // length makes the end of the request a guess.
                if (name == "host" || name == "content-length") return Simple(400, "Bad request\n", false);
                it->second += ", " + value;
            }
        }
        auto header = [&](const char* name) {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        };

        const std::string connection = Lower(header("connection"));
        bool keepAlive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                               : connection.find("keep-alive") != std::string::npos;
        const std::string contentLength = header("content-length");
        const bool chunked = headers.count("transfer-encoding") > 0;
        if (!contentLength.empty() && (chunked || contentLength.find_first_not_of("0123456789") != std::string::npos))
            return Simple(400, "Bad request\n", false);
        // Bodies are never read: after one the connection is not reused.
        if (chunked || (!contentLength.empty() && contentLength.find_first_not_of('0') != std::string::npos))
            keepAlive = false;
        const bool isHead = method == "HEAD";

        // Only pages addressed to this server by its loopback name may read it:
        // a foreign host name resolving to 127.0.0.1 (DNS rebinding) would
        // otherwise let any web site read the served folders.
        const std::string host = header("host");
        const std::string portText = std::to_string(port);
        if (host != "127.0.0.1:" + portText && host != "localhost:" + portText)
            return Simple(403, "Forbidden\n", keepAlive, isHead);
        // Read-only: anything but GET and HEAD is refused.
        if (method != "GET" && !isHead) return Simple(405, "Method not allowed\n", keepAlive, false, "Allow: GET, HEAD\r\n");
        std::string path = target.substr(0, target.find_first_of("?#"));
        std::string decoded;
        if (path.empty() || path[0] != '/' || !PercentDecode(path, decoded)) return Simple(400, "Bad request\n", false);
        std::string file;
        int fileFd = -1;
        struct stat st {};
        if (Resolve(decoded, file)) {
            // O_NONBLOCK: a FIFO swapped in after the check must not block the worker.
            fileFd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fileFd >= 0 && (fstat(fileFd, &st) != 0 || !S_ISREG(st.st_mode))) {
                close(fileFd);
                fileFd = -1;
            }
        }
        if (fileFd < 0) return Simple(404, "Not found\n", keepAlive, isHead);

        const std::string mime = MimeTypeWithBomCharset(MimeTypeFor(file), FirstBytes(fileFd, 3));
        std::string common = "Content-Type: " + mime +
                             "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
        common += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";

        Reply r;
        r.keepAlive = keepAlive;
        // The web player and the page scripts (the menu script is a visitor's largest download).
        const bool compressible = mime == "application/wasm" || mime.rfind("text/javascript", 0) == 0;
        if (compressible && st.st_size > 0 && AcceptsGzip(header("accept-encoding"))) r.shared = gzip.Get(fileFd, file, st);
        if (r.shared) {
            r.head = StatusLine(200) + common + "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\nContent-Length: " +
                     std::to_string(r.shared->size()) + "\r\n\r\n";
            if (isHead) r.shared.reset();
            close(fileFd);
            return r;
        }

        off_t first = 0, last = st.st_size - 1;
        RangeKind range = RangeKind::None;
        const std::string rangeHeader = header("range");
        if (!rangeHeader.empty()) range = ParseRange(rangeHeader, st.st_size, first, last);
        if (range == RangeKind::Unsatisfiable) {
            close(fileFd);
            return Simple(416, "Range not satisfiable\n", keepAlive, isHead,
                          "Content-Range: bytes */" + std::to_string(st.st_size) + "\r\n");
        }
        const off_t length = st.st_size == 0 ? 0 : last - first + 1;
        if (range == RangeKind::One) {
            r.head = StatusLine(206) + common + "Content-Range: bytes " + std::to_string(first) + "-" +
                     std::to_string(last) + "/" + std::to_string(st.st_size) + "\r\n";
        } else {
            r.head = StatusLine(200) + common;
        }
        r.head += "Accept-Ranges: bytes\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
        if (isHead || length == 0) {
            close(fileFd);
            return r;
        }
        r.fileFd = fileFd;
        r.fileOffset = first;
        r.fileLeft = length;
        return r;
    }
};

CLoopbackServer::CLoopbackServer(std::string rootFolder) : m_strRoot(std::move(rootFolder)) {
    m_mounts.emplace_back("/", m_strRoot);
}

CLoopbackServer::CLoopbackServer() = default;

void CLoopbackServer::Mount(const std::string& urlPrefix, const std::string& folder) {
    std::string prefix = urlPrefix;
    if (prefix.empty() || prefix.front() != '/') prefix.insert(prefix.begin(), '/');
    if (prefix.back() != '/') prefix += '/';
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& m : m_mounts) {
        if (m.first == prefix) {
            m.second = folder;
            return;
        }
    }
    m_mounts.emplace_back(prefix, folder);
}

CLoopbackServer::~CLoopbackServer() { Stop(); }

void CLoopbackServer::SetLimits(const Limits& limits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limits = limits;
}

bool CLoopbackServer::ResolveRequestPath(const std::string& root, const std::string& requestPath,
                                         std::string& filePath) {
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos)
        return false;
    std::error_code ec;
    const fs::path canonicalRoot = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonicalRoot, ec)) return false;

    fs::path candidate = canonicalRoot;
    size_t start = 0;
    while (start <= requestPath.size()) {
        size_t end = requestPath.find('/', start);
        if (end == std::string::npos) end = requestPath.size();
        const std::string segment = requestPath.substr(start, end - start);
        if (segment == "..") return false;
        if (!segment.empty() && segment != ".") candidate /= segment;
        start = end + 1;
    }

    fs::path resolved;
    if (!CanonicalInside(canonicalRoot, candidate, resolved)) return false;
    if (fs::is_directory(resolved, ec)) {
        bool found = false;
        for (const char* index : {"index.html", "index.htm"}) {
            fs::path indexPath;
            if (CanonicalInside(canonicalRoot, resolved / index, indexPath) &&
                fs::is_regular_file(indexPath, ec)) {
                resolved = indexPath;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    if (!fs::is_regular_file(resolved, ec)) return false;
    filePath = resolved.string();
    return true;
}

bool CLoopbackServer::Start(int port) {
    Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strError.clear();
    std::error_code ec;
    for (const auto& [prefix, folder] : m_mounts) {
        if (!fs::is_directory(folder, ec)) {
            m_strError = "Folder not found: " + folder;
            return false;
        }
    }
    if (port < 0 || port > 65535) {
        m_strError = "Invalid port: " + std::to_string(port);
        return false;
    }
    auto engine = std::make_unique<Engine>();
    for (const auto& [prefix, folder] : m_mounts) engine->mounts.push_back({prefix, folder});
    // The longest prefix decides: "/work/x" is the working folder's, not the root's.
    std::stable_sort(engine->mounts.begin(), engine->mounts.end(),
                     [](const Engine::Mount& a, const Engine::Mount& b) { return a.prefix.size() > b.prefix.size(); });
    engine->lim = m_limits;
    engine->lim.workers = std::max(1, engine->lim.workers);
    engine->listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // No SO_REUSEPORT: it would let a second process listen on our port and
    // take over part of the requests.
    int yes = 1;
    if (engine->listenFd >= 0) setsockopt(engine->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (engine->listenFd < 0 || bind(engine->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(engine->listenFd, SOMAXCONN) != 0 ||
        getsockname(engine->listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(engine->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_strError = "Cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    engine->port = ntohs(addr.sin_port);
    Engine* raw = engine.get();
    raw->loop = std::thread([raw] { raw->Loop(); });
    for (int i = 0; i < raw->lim.workers; ++i) raw->workers.emplace_back([raw] { raw->Work(); });
    m_nPort = raw->port;
    m_pEngine = std::move(engine);
    return true;
}

void CLoopbackServer::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pEngine) return;
    Engine& e = *m_pEngine;
    {
        std::lock_guard<std::mutex> engineLock(e.mu);
        e.stopping = true;
    }
    e.Wake();
    e.cv.notify_all();
    if (e.loop.joinable()) e.loop.join();
    for (auto& t : e.workers) t.join();
    for (auto& c : e.ready) e.CloseConn(c);
    for (auto& c : e.returned) e.CloseConn(c);
    m_pEngine.reset();
    m_nPort = 0;
}

bool CLoopbackServer::IsRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pEngine != nullptr;
}

int CLoopbackServer::Port() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPort;
}

std::string CLoopbackServer::Url() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pEngine) return "";
    return "http://127.0.0.1:" + std::to_string(m_nPort) + "/";
}

std::string CLoopbackServer::UrlOf(const std::string& relativePath) const {
    std::string url = Url();
    if (url.empty()) return url;
    std::string segment;
    bool first = true;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("/\\", start);
        if (end == std::string::npos) end = relativePath.size();
        segment = relativePath.substr(start, end - start);
        if (!segment.empty()) {
            if (!first) url += '/';
            url += PercentEncodeSegment(segment);
            first = false;
        }
        start = end + 1;
    }
    if (!relativePath.empty() && (relativePath.back() == '/' || relativePath.back() == '\\') && !first)
        url += '/';
    return url;
}

std::string CLoopbackServer::ErrorText() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strError;
}
