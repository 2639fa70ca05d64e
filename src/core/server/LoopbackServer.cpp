#include "server/LoopbackServer.h"

#include "server/MimeTypes.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/socket.h>

namespace fs = std::filesystem;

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

}  // namespace

CLoopbackServer::CLoopbackServer(std::string rootFolder) : m_strRoot(std::move(rootFolder)) {}

CLoopbackServer::~CLoopbackServer() { Stop(); }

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
    if (!fs::is_directory(m_strRoot, ec)) {
        m_strError = "Folder not found: " + m_strRoot;
        return false;
    }
    if (port < 0 || port > 65535) {
        m_strError = "Invalid port: " + std::to_string(port);
        return false;
    }

    auto server = std::make_unique<httplib::Server>();
    // httplib's default also sets SO_REUSEPORT, which would let a second
    // process listen on our port and take over part of the requests.
    server->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Stop() waits for idle keep-alive connections to time out; browsers keep
    // them open, so keep that wait short.
    server->set_keep_alive_timeout(1);
    const std::string root = m_strRoot;
    auto boundPort = std::make_shared<std::atomic<int>>(0);
    server->set_pre_routing_handler([boundPort](const httplib::Request& req, httplib::Response& res) {
        // Only pages addressed to this server by its loopback name may read it:
        // a foreign host name resolving to 127.0.0.1 (DNS rebinding) would
        // otherwise let any web site read the served folder.
        const std::string port = std::to_string(boundPort->load());
        const std::string host = req.get_header_value("Host");
        if (host != "127.0.0.1:" + port && host != "localhost:" + port) {
            res.status = 403;
            res.set_content("Forbidden\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Read-only: anything but GET and HEAD is refused before routing.
        if (req.method == "GET" || req.method == "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        res.set_content("Method not allowed\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // httplib answers HEAD through the GET handler and leaves the body out.
    server->Get(".*", [root](const httplib::Request& req, httplib::Response& res) {
        std::string file;
        std::string content;
        if (ResolveRequestPath(root, req.path, file)) {
            std::ifstream in(file, std::ios::binary);
            if (in) {
                content.assign(std::istreambuf_iterator<char>(in), {});
                res.status = 200;
                // The preview reloads the same names after every edit: never cache.
                res.set_header("Cache-Control", "no-store");
                res.set_header("X-Content-Type-Options", "nosniff");
                res.set_content(std::move(content), MimeTypeFor(file).c_str());
                return;
            }
        }
        res.status = 404;
        res.set_content("Not found\n", "text/plain");
    });

    int bound = 0;
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (server->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        m_strError = "Cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }

    boundPort->store(bound);
    httplib::Server* raw = server.get();
    m_thread = std::thread([raw] { raw->listen_after_bind(); });
    // Stop() before the listening loop runs would be lost; wait until it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!raw->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_pServer = std::move(server);
    m_nPort = bound;
    if (!m_pServer->is_running()) {
        m_strError = "The server thread did not start";
        m_pServer->stop();
        m_thread.join();
        m_pServer.reset();
        m_nPort = 0;
        return false;
    }
    return true;
}

void CLoopbackServer::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pServer) m_pServer->stop();
    if (m_thread.joinable()) m_thread.join();
    m_pServer.reset();
    m_nPort = 0;
}

bool CLoopbackServer::IsRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pServer && m_pServer->is_running();
}

int CLoopbackServer::Port() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPort;
}

std::string CLoopbackServer::Url() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pServer) return "";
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
