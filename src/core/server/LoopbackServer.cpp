#include "server/LoopbackServer.h"

#include "platform/Text.h"

#include "server/GzipCache.h"
#include "server/HttpSyntax.h"
#include "server/MimeTypes.h"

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
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace http;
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

// Up to `count` bytes from the start of an open file (fewer for a short one).
std::string FirstBytes(int fd, size_t count) {
    std::string bytes(count, '\0');
    ssize_t n;
    do n = pread(fd, bytes.data(), count, 0); while (n < 0 && errno == EINTR);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

// What the loop sends: the head, then a body from memory or a range of a file.
// Workers never write to a client, so a client that reads slowly (or not at
// all) holds no worker.
struct Reply {
    std::string head;                           // status line, headers, blank line and a short body
    std::shared_ptr<const std::string> shared;  // a cached compressed body
    int fileFd = -1;                            // a file range, sent from the file by the kernel
    off_t fileOffset = 0;
    off_t fileLeft = 0;
    bool keepAlive = false;
    bool needsWorker = false;  // compressing the file is work for a worker, not for the loop
};

// A short plain-text reply; the body is left out for HEAD.
Reply Simple(int status, const std::string& text, bool keepAlive, bool head = false, const std::string& extra = "") {
    Reply r;
    r.head = StatusLine(status) + "Content-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) + "\r\n" +
             extra + (keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n");
    if (!head) r.head += text;
    r.keepAlive = keepAlive;
    return r;
}

// The header fields a reply depends on; the others are checked and skipped.
struct RequestFields {
    enum Name { Host, Connection, ContentLength, TransferEncoding, Range, AcceptEncoding, Count };
    static constexpr const char* kNames[Count] = {"host",  "connection", "content-length", "transfer-encoding",
                                                  "range", "accept-encoding"};
    std::string value[Count];
    bool present[Count] = {};
};

// Bodies up to this size are read at once and leave with the head in one send.
constexpr off_t kSmallBody = 64 * 1024;

// A file opened without following links, or -1 (errno set); -1 with ENOSYS where
// the kernel cannot refuse links while opening.
int OpenNoLinks(int dirFd, const char* path) {
    static std::atomic<bool> unsupported{false};
    if (unsupported.load(std::memory_order_relaxed)) {
        errno = ENOSYS;
        return -1;
    }
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd;
    do fd = static_cast<int>(syscall(SYS_openat2, dirFd, path, &how, sizeof how)); while (fd < 0 && errno == EINTR);
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) {  // old kernel, or a sandbox that filters the call
        unsupported = true;
        errno = ENOSYS;
    }
    return fd;
}

// Keeps `fd` when it is a regular file (its status in `st`); closes it otherwise.
int KeepRegular(int fd, struct stat& st) {
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

struct Conn {
    int fd = -1;
    std::string buf;            // received bytes not yet answered
    Clock::time_point deadline;  // reading: a request head must complete by then; sending: the reply must move on
    Clock::time_point lastUsed;
    bool inRequest = false;      // the first byte of a request head has arrived
    bool sending = false;        // a reply is going out
    Reply reply;
    size_t headPos = 0;
    size_t sharedPos = 0;
    uint64_t movedSinceDeadline = 0;
};

void EndReply(Conn& c) {
    if (c.reply.fileFd >= 0) close(c.reply.fileFd);
    c.reply = Reply();
    c.headPos = 0;
    c.sharedPos = 0;
    c.sending = false;
}

// How far a reply must move before its deadline starts again.
constexpr uint64_t kProgressBytes = 64 * 1024;

enum class Pumped { Done, Waiting, Failed };

}  // namespace

struct CLoopbackServer::Engine {
    struct Mount {
        std::string prefix;     // "/" or "/name/"
        std::string folder;     // as given
        std::string canonical;  // the folder's real path, without links, taken at start
    };
    std::vector<Mount> mounts;  // longest prefix first
    Limits lim;
    int port = 0;
    std::string hostByAddress, hostByName;  // the Host values a request must carry
    int listenFd = -1;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread loop;
    std::vector<std::thread> workers;
    std::mutex mu;
    std::condition_variable cv;
    std::deque<Conn> ready;      // requests for a file to compress, waiting for a worker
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
        const Reply r = Simple(status, text, false);
        [[maybe_unused]] ssize_t n = send(c.fd, r.head.data(), r.head.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        CloseConn(c);
    }

    // Answers every complete request head in c.buf, as far as the socket takes the
    // replies; refuses an oversized head or one with stray line breaks. False when
    // the connection left the waiting list (closed, or handed to a worker).
    bool Advance(Conn& c) {
        while (!c.sending) {
            if (!c.inRequest && !c.buf.empty()) {
                c.inRequest = true;
                c.deadline = Clock::now() + std::chrono::milliseconds(lim.headerDeadlineMs);
            }
            const size_t end = c.buf.find("\r\n\r\n");
            if (HasBareLineBreak(c.buf, end == std::string::npos ? c.buf.size() : end + 4)) {
                RefuseAndClose(c, 400, "Bad request\n");
                return false;
            }
            if (end == std::string::npos || end + 4 > lim.maxHeaderBytes) {
                if (c.buf.size() > lim.maxHeaderBytes) {
                    RefuseAndClose(c, 431, "Request header too large\n");
                    return false;
                }
                return true;
            }
            // A local file is found and opened in a few system calls: the loop answers
            // it itself rather than pay for a hand-off to a worker and back.
            Reply r = Answer(std::string_view(c.buf).substr(0, end), false);
            if (r.needsWorker) {
                {
                    std::lock_guard<std::mutex> lock(mu);
                    ready.push_back(std::move(c));
                }
                cv.notify_one();
                return false;
            }
            c.buf.erase(0, end + 4);
            if (!StartSending(c, std::move(r))) return false;
        }
        return true;
    }

    // Sends what the socket takes of a reply at once; the rest goes out when it is
    // writable. False when the connection was closed.
    bool StartSending(Conn& c, Reply&& r) {
        c.reply = std::move(r);
        c.sending = true;
        c.movedSinceDeadline = 0;
        c.lastUsed = Clock::now();
        c.deadline = c.lastUsed + std::chrono::milliseconds(lim.writeStallMs);
        return Continue(c, Pump(c));
    }

    // After a reply moved on: closes the connection when it failed or was the last,
    // makes it wait for the next request when it is complete. False when closed.
    bool Continue(Conn& c, Pumped p) {
        if (p == Pumped::Failed || (p == Pumped::Done && !c.reply.keepAlive)) {
            CloseConn(c);
            return false;
        }
        if (p == Pumped::Done) {
            EndReply(c);
            c.inRequest = false;
            c.lastUsed = Clock::now();
            c.deadline = c.lastUsed + std::chrono::milliseconds(lim.keepAliveMs);
        }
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
        Reply& r = c.reply;
        for (;;) {
            ssize_t n;
            const bool sharedLeft = r.shared && c.sharedPos < r.shared->size();
            if (c.headPos < r.head.size()) {
                // A body that follows joins the head in the same packets.
                const int more = r.fileLeft > 0 || sharedLeft ? MSG_MORE : 0;
                n = send(c.fd, r.head.data() + c.headPos, r.head.size() - c.headPos, MSG_NOSIGNAL | MSG_DONTWAIT | more);
                if (n > 0) c.headPos += static_cast<size_t>(n);
            } else if (sharedLeft) {
                n = send(c.fd, r.shared->data() + c.sharedPos, r.shared->size() - c.sharedPos, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) c.sharedPos += static_cast<size_t>(n);
            } else if (r.fileLeft > 0) {
                // The kernel copies the file to the socket: a large one is never held in memory.
                off_t offset = r.fileOffset;
                n = sendfile(c.fd, r.fileFd, &offset, static_cast<size_t>(std::min<off_t>(r.fileLeft, 1 << 20)));
                if (n == 0) return Pumped::Failed;  // the file shrank
                if (n > 0) {
                    r.fileOffset += n;
                    r.fileLeft -= n;
                }
            } else {
                return Pumped::Done;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Pumped::Waiting : Pumped::Failed;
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

            size_t kept = 0;
            for (size_t i = 0; i < conns.size(); ++i) {
                if (!Serve(conns[i], fds[i + 2].revents)) continue;
                if (kept != i) conns[kept] = std::move(conns[i]);
                ++kept;
            }
            conns.resize(kept);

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

    // Acts on what poll reported for one connection. False when it left the list.
    bool Serve(Conn& c, short rev) {
        if (c.sending) {
            if (rev & (POLLOUT | POLLHUP | POLLERR)) {
                if (!Continue(c, Pump(c))) return false;
                if (!c.sending && !Advance(c)) return false;  // requests sent ahead of this reply's end
            }
            // A client that stopped reading is dropped: it holds a socket, never a
            // worker. A reset frees what the kernel still holds for it at once.
            if (c.sending && c.deadline <= Clock::now()) {
                linger reset{1, 0};
                setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                CloseConn(c);
                return false;
            }
            return true;
        }
        const auto now = Clock::now();
        if (rev & (POLLIN | POLLHUP | POLLERR)) {
            char buf[8192];
            const ssize_t n = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                CloseConn(c);
                return false;
            }
            if (n > 0) {
                c.buf.append(buf, static_cast<size_t>(n));
                c.lastUsed = now;
                if (!Advance(c)) return false;
                if (c.sending) return true;
            }
        }
        if (c.deadline <= now) {
            // A head that never completes, or a connection idle for too long.
            if (c.inRequest) RefuseAndClose(c, 408, "Request timeout\n");
            CloseConn(c);
            return false;
        }
        return true;
    }

    // Only requests whose reply is a file still to compress come here.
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
            const size_t end = c.buf.find("\r\n\r\n");
            c.reply = Answer(std::string_view(c.buf).substr(0, end), true);
            c.buf.erase(0, end + 4);
            c.sending = true;
            {
                std::lock_guard<std::mutex> lock(mu);
                returned.push_back(std::move(c));
            }
            Wake();
        }
    }

    // Opens the file a decoded request path names under the mount with the longest
    // prefix that matches; -1 when there is none to serve. `file` gets its path.
    int OpenServed(const std::string& decoded, std::string& file, struct stat& st) const {
        for (const Mount& m : mounts) {
            std::string_view rest;
            if (decoded.compare(0, m.prefix.size(), m.prefix) == 0) {
                rest = std::string_view(decoded).substr(m.prefix.size() - 1);
            } else if (m.prefix.size() > 1 && decoded.size() == m.prefix.size() - 1 &&
                       m.prefix.compare(0, decoded.size(), decoded) == 0) {
                rest = "/";  // "/name" for the mount "/name/"
            } else {
                continue;
            }
            return OpenInside(m, rest, file, st);
        }
        return -1;
    }

    // The folder's real path was taken at start, and the request path has no ".."
    // segment: opened without following any link, the file is inside the folder.
    // A path through a link takes the full check.
    int OpenInside(const Mount& m, std::string_view rest, std::string& file, struct stat& st) const {
        if (rest.find('\0') != std::string_view::npos || rest.find('\\') != std::string_view::npos) return -1;
        file = m.canonical;
        for (size_t start = 0; start <= rest.size();) {
            size_t end = rest.find('/', start);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view segment = rest.substr(start, end - start);
            if (segment == "..") return -1;
            if (!segment.empty() && segment != ".") {
                file += '/';
                file += segment;
            }
            start = end + 1;
        }
        int fd = OpenNoLinks(AT_FDCWD, file.c_str());
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        if (fd >= 0 && !S_ISDIR(st.st_mode)) {  // a FIFO, a device: never served
            close(fd);
            return -1;
        }
        if (fd >= 0) {
            const int dir = fd;
            fd = -1;
            for (const char* name : {"index.html", "index.htm"}) {
                fd = OpenNoLinks(dir, name);
                if (fd < 0 && errno != ENOENT) break;
                if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                    file += '/';
                    file += name;
                    break;
                }
                if (fd >= 0) close(fd);
                fd = -1;
                errno = ENOENT;
            }
            const int error = errno;
            close(dir);
            if (fd >= 0) return fd;
            errno = error;
        }
        if (fd < 0) {
            if (errno != ELOOP && errno != ENOSYS) return -1;
            if (!ResolveRequestPath(m.folder, std::string(rest), file)) return -1;
            // O_NONBLOCK: a FIFO swapped in after the check must not block the loop.
            fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        }
        return KeepRegular(fd, st);
    }

    // The reply to the request whose head (without its blank line) is `head`.
    // Outside a worker (`mayCompress` false) a file that has no compressed copy yet
    // gives a reply that only says it needs a worker.
    Reply Answer(std::string_view head, bool mayCompress) {
        const size_t lineEnd = head.find("\r\n");
        const std::string_view requestLine = head.substr(0, lineEnd);
        const size_t sp1 = requestLine.find(' ');
        const size_t sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos)
            return Simple(400, "Bad request\n", false);
        const std::string_view method = requestLine.substr(0, sp1);
        const std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        const std::string_view version = requestLine.substr(sp2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return Simple(400, "Bad request\n", false);

        RequestFields fields;
        int count = 0;
        for (size_t start = lineEnd; start != std::string_view::npos;) {
            start += 2;
            const size_t eol = head.find("\r\n", start);
            const std::string_view line = head.substr(start, eol == std::string_view::npos ? eol : eol - start);
            start = eol;
            if (++count > lim.maxHeaderCount) return Simple(431, "Too many header fields\n", false);
            const size_t colon = line.find(':');
            // A field read one way here and another way by a proxy in front is how
            // requests are smuggled: anything but the plain form is refused.
            if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
                return Simple(400, "Bad request\n", false);
            const std::string_view value = TrimView(line.substr(colon + 1));
            if (!IsFieldValue(value)) return Simple(400, "Bad request\n", false);
            for (int f = 0; f < RequestFields::Count; ++f) {
                if (!EqualsNoCase(line.substr(0, colon), RequestFields::kNames[f])) continue;
                if (fields.present[f]) {
                    // A second Host could say something else to someone else; a second
                    // length makes the end of the request a guess.
                    if (f == RequestFields::Host || f == RequestFields::ContentLength)
                        return Simple(400, "Bad request\n", false);
                    fields.value[f] += ", ";
                }
                fields.present[f] = true;
                fields.value[f] += value;
                break;
            }
        }
        const std::string& hostField = fields.value[RequestFields::Host];
        const std::string connection = Lower(fields.value[RequestFields::Connection]);
        bool keepAlive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                               : connection.find("keep-alive") != std::string::npos;
        const std::string& contentLength = fields.value[RequestFields::ContentLength];
        const bool chunked = fields.present[RequestFields::TransferEncoding];
        if (!contentLength.empty() && (chunked || contentLength.find_first_not_of("0123456789") != std::string::npos))
            return Simple(400, "Bad request\n", false);
        // Bodies are never read: after one the connection is not reused.
        if (chunked || (!contentLength.empty() && contentLength.find_first_not_of('0') != std::string::npos))
            keepAlive = false;
        const bool isHead = method == "HEAD";

        // Only pages addressed to this server by its loopback name may read it:
        // a foreign host name resolving to 127.0.0.1 (DNS rebinding) would
        // otherwise let any web site read the served folders.
        if (hostField != hostByAddress && hostField != hostByName) return Simple(403, "Forbidden\n", keepAlive, isHead);
        // Read-only: anything but GET and HEAD is refused.
        if (method != "GET" && !isHead) return Simple(405, "Method not allowed\n", keepAlive, false, "Allow: GET, HEAD\r\n");
        const std::string path(target.substr(0, target.find_first_of("?#")));
        std::string decoded;
        if (path.empty() || path[0] != '/' || !PercentDecode(path, decoded)) return Simple(400, "Bad request\n", false);
        std::string file;
        struct stat st {};
        const int fileFd = OpenServed(decoded, file, st);
        if (fileFd < 0) return Simple(404, "Not found\n", keepAlive, isHead);
        return FileReply(fileFd, file, st, fields, keepAlive, isHead, mayCompress);
    }

    // The reply with an open regular file (which it closes or takes over).
    Reply FileReply(int fileFd, const std::string& file, const struct stat& st, const RequestFields& fields,
                    bool keepAlive, bool isHead, bool mayCompress) {
        Reply r;
        r.keepAlive = keepAlive;
        std::string mime = MimeTypeFor(file);
        // The web player and the page scripts (the menu script is a visitor's largest download).
        const bool compressible = mime == "application/wasm" || mime.rfind("text/javascript", 0) == 0;
        if (compressible && st.st_size > 0 && AcceptsGzip(fields.value[RequestFields::AcceptEncoding])) {
            r.shared = mayCompress ? gzip.Get(fileFd, file, st) : gzip.Find(file, st);
            if (!r.shared && !mayCompress) {
                close(fileFd);
                r.needsWorker = true;
                return r;
            }
        }

        off_t first = 0, last = st.st_size - 1;
        RangeKind range = RangeKind::None;
        const std::string& rangeHeader = fields.value[RequestFields::Range];
        if (!r.shared && !rangeHeader.empty()) range = ParseRange(rangeHeader, st.st_size, first, last);
        const off_t length = st.st_size == 0 ? 0 : last - first + 1;
        // A small body is read now, so its byte order mark costs no read of its own.
        std::string body;
        const bool readNow = !r.shared && !isHead && range != RangeKind::Unsatisfiable && length > 0 &&
                             length <= kSmallBody;
        if (readNow) {
            body.resize(static_cast<size_t>(length));
            size_t got = 0;
            while (got < body.size()) {
                const ssize_t n = pread(fileFd, body.data() + got, body.size() - got, first + static_cast<off_t>(got));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            if (got < body.size()) {  // the file shrank: the short reply ends the connection
                body.resize(got);
                r.keepAlive = keepAlive = false;
            }
        }
        if (mime.rfind("text/", 0) == 0)
            mime = MimeTypeWithBomCharset(mime, readNow && first == 0 ? body.substr(0, 3) : FirstBytes(fileFd, 3));

        std::string common = "Content-Type: " + mime + "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
        common += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        if (r.shared) {
            r.head = StatusLine(200) + common + "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\nContent-Length: " +
                     std::to_string(r.shared->size()) + "\r\n\r\n";
            if (isHead) r.shared.reset();
            close(fileFd);
            return r;
        }
        if (range == RangeKind::Unsatisfiable) {
            close(fileFd);
            return Simple(416, "Range not satisfiable\n", keepAlive, isHead,
                          "Content-Range: bytes */" + std::to_string(st.st_size) + "\r\n");
        }
        if (range == RangeKind::One) {
            r.head = StatusLine(206) + common + "Content-Range: bytes " + std::to_string(first) + "-" +
                     std::to_string(last) + "/" + std::to_string(st.st_size) + "\r\n";
        } else {
            r.head = StatusLine(200) + common;
        }
        r.head += "Accept-Ranges: bytes\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
        if (isHead || length == 0 || readNow) {
            r.head += body;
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
    for (const auto& [prefix, folder] : m_mounts) {
        std::string canonical = fs::canonical(folder, ec).string();
        if (ec) {
            m_strError = "Folder not found: " + folder;
            return false;
        }
        engine->mounts.push_back({prefix, folder, std::move(canonical)});
    }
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
    engine->hostByAddress = "127.0.0.1:" + std::to_string(engine->port);
    engine->hostByName = "localhost:" + std::to_string(engine->port);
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
