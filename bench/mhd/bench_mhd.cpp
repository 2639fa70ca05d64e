// The same files served by GNU libmicrohttpd, by our loopback server and by
// nginx, measured with the same clients: CPU time and system calls per request
// for a small file and a large one. The libmicrohttpd handler makes the checks
// ours makes on every request that reaches a file (Host names this server, GET
// or HEAD only, no ".." segment or backslash, no link followed, regular files
// only, a folder's index page), so its figure is what the library would cost us.
// The head's syntax is the library's to check: it takes heads ours refuses
// (bare line feeds, a second Host, a length beside chunked coding), and it
// answers no byte ranges by itself.
//
// Usage: bench_mhd [pool threads (default: one per core)]
#include "server/LoopbackServer.h"
#include "server/MimeTypes.h"
#include "ServerLoad.h"
#include "TempDir.h"

#include <microhttpd.h>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cstdlib>
#include <cstring>

using namespace bench;

namespace {

struct Site {
    int rootFd = -1;
    std::string hostByAddress, hostByName;
};

// Opens `path` (relative, already free of ".." and backslashes) beneath the
// root without following any link; a folder gives its index.html.
int OpenBeneath(int dirFd, const char* path) {
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(syscall(SYS_openat2, dirFd, path, &how, sizeof how));
}

MHD_Result Queue(MHD_Connection* connection, unsigned status, MHD_Response* response) {
    const MHD_Result r = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return r;
}

MHD_Result Refuse(MHD_Connection* connection, unsigned status, const char* text) {
    return Queue(connection, status,
                 MHD_create_response_from_buffer(std::strlen(text), const_cast<char*>(text), MHD_RESPMEM_PERSISTENT));
}

MHD_Result Handle(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char*, size_t* uploadSize, void** requestState) {
    // A reply queued on the first call, before the request is known to have no
    // body, makes the library close the connection after it.
    static int seen;
    if (*requestState != &seen) {
        *requestState = &seen;
        return MHD_YES;
    }
    if (*uploadSize != 0) {  // a body is never read: skipped
        *uploadSize = 0;
        return MHD_YES;
    }
    const Site& site = *static_cast<const Site*>(cls);
    const char* host = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
    if (!host || (site.hostByAddress != host && site.hostByName != host))
        return Refuse(connection, MHD_HTTP_FORBIDDEN, "Forbidden\n");
    const bool isHead = std::strcmp(method, "HEAD") == 0;
    if (!isHead && std::strcmp(method, "GET") != 0) return Refuse(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method not allowed\n");
    const std::string path = url;
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos || path.find("/../") != std::string::npos ||
        (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0))
        return Refuse(connection, MHD_HTTP_NOT_FOUND, "Not found\n");
    std::string rel = path.substr(1);
    if (rel.empty()) rel = ".";
    int fd = OpenBeneath(site.rootFd, rel.c_str());
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        const int dir = fd;
        fd = OpenBeneath(dir, "index.html");
        close(dir);
        rel += "/index.html";
        if (fd >= 0 && fstat(fd, &st) != 0) st = {};
    }
    if (fd < 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        return Refuse(connection, MHD_HTTP_NOT_FOUND, "Not found\n");
    }
    // As ours does: a small body is read at once and leaves with the head; a
    // large one is sent from the file by the kernel.
    MHD_Response* response;
    if (isHead || st.st_size > 64 * 1024) {
        response = MHD_create_response_from_fd(static_cast<uint64_t>(st.st_size), fd);
    } else {
        char* body = static_cast<char*>(std::malloc(static_cast<size_t>(st.st_size) + 1));
        const ssize_t n = pread(fd, body, static_cast<size_t>(st.st_size), 0);
        close(fd);
        if (n != st.st_size) {
            std::free(body);
            return Refuse(connection, MHD_HTTP_NOT_FOUND, "Not found\n");
        }
        response = MHD_create_response_from_buffer_with_free_callback(static_cast<size_t>(n), body, std::free);
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, MimeTypeFor(rel).c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    return Queue(connection, MHD_HTTP_OK, response);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned pool = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                   : std::max(1u, std::thread::hardware_concurrency());
    TempDir tmp;
    tmp.Write("site/small.xml", std::string(2000, 'x'));
    tmp.Write("site/large.bin", std::string(1 << 20, 'y'));
    const std::string self = std::to_string(getpid());

    auto newThreads = [&](const std::set<std::string>& before) {
        std::set<std::string> added;
        for (const auto& t : Threads(self))
            if (!before.count(t)) added.insert(t);
        return added;
    };

    std::set<std::string> before = Threads(self);
    CLoopbackServer ours(tmp / "site");
    if (!ours.Start(0)) {
        std::fprintf(stderr, "%s\n", ours.ErrorText().c_str());
        return 1;
    }
    const std::set<std::string> ourThreads = newThreads(before);

    Site site;
    site.rootFd = open((tmp / "site").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    before = Threads(self);
    MHD_Daemon* mhd = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, &Handle, &site,
        MHD_OPTION_SOCK_ADDR, &addr, MHD_OPTION_THREAD_POOL_SIZE, pool, MHD_OPTION_CONNECTION_TIMEOUT, 5u,
        MHD_OPTION_CONNECTION_LIMIT, 512u, MHD_OPTION_END);
    if (!mhd) {
        std::fprintf(stderr, "libmicrohttpd did not start\n");
        return 1;
    }
    const int mhdPort = MHD_get_daemon_info(mhd, MHD_DAEMON_INFO_BIND_PORT)->port;
    site.hostByAddress = "127.0.0.1:" + std::to_string(mhdPort);
    site.hostByName = "localhost:" + std::to_string(mhdPort);
    const std::set<std::string> mhdThreads = newThreads(before);

    std::printf("libmicrohttpd %s, %u pool threads (epoll, sendfile for large files)\n", MHD_get_version(), pool);
    std::printf("machine load before: %s\n", LoadAverage().c_str());
    std::vector<Served> servers = {{"ours", ours.Port(), self, ourThreads}, {"mhd", mhdPort, self, mhdThreads}};
    std::unique_ptr<Nginx> nginx = StartNginx(tmp, tmp / "site");
    if (nginx) servers.push_back({"nginx", nginx->port, std::to_string(nginx->pid), Threads(std::to_string(nginx->pid))});
    Compare(tmp, servers, "/small.xml", "2 KB file", 2.0);
    Compare(tmp, servers, "/large.bin", "1 MB file", 2.0);
    std::printf("machine load after: %s\n", LoadAverage().c_str());
    nginx.reset();
    MHD_stop_daemon(mhd);
    close(site.rootFd);
    ours.Stop();
    return 0;
}
