// Loopback server figures:
//  - small-file requests per second over keep-alive connections, 8 clients, and
//    the server's CPU time per request (all its threads), beside nginx's on the
//    same file with the same clients when nginx is installed;
//  - time to answer a fresh client while 200 idle connections are open;
//  - memory taken while a large file is streamed.
#include "server/LoopbackServer.h"
#include "TempDir.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using Clock = std::chrono::steady_clock;

static int Connect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads one response with a Content-Length body; returns the body size, -1 on failure.
static long long ReadResponse(int fd, std::string& buf) {
    buf.clear();
    char chunk[65536];
    size_t need = std::string::npos;
    long long body = 0;
    while (need == std::string::npos || buf.size() < need) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return -1;
        if (need != std::string::npos && buf.size() > 65536) {  // large body: count, do not keep
            body += n;
            need -= static_cast<size_t>(n);
            continue;
        }
        buf.append(chunk, static_cast<size_t>(n));
        size_t end = buf.find("\r\n\r\n");
        if (need == std::string::npos && end != std::string::npos) {
            size_t at = buf.find("Content-Length: ");
            need = end + 4 + std::stoull(buf.substr(at + 16));
        }
    }
    return body + static_cast<long long>(buf.size());
}

static long MaxRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// The thread ids of a process.
static std::set<std::string> Threads(const std::string& pid) {
    std::set<std::string> ids;
    if (DIR* d = opendir(("/proc/" + pid + "/task").c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ids.insert(e->d_name);
        closedir(d);
    }
    return ids;
}

// CPU time the given threads of a process have used, in nanoseconds.
static long long CpuNs(const std::string& pid, const std::set<std::string>& threads) {
    long long total = 0;
    for (const auto& tid : threads) {
        std::ifstream in("/proc/" + pid + "/task/" + tid + "/schedstat");
        long long ns = 0;
        if (in >> ns) total += ns;
    }
    return total;
}

struct LoadResult {
    double requestsPerSecond = 0;
    double cpuUsPerRequest = 0;
    bool failed = false;
};

// 8 clients ask for `target` over kept-alive connections for `seconds`; the CPU
// time of the server's threads is read before and after.
static LoadResult Load(int port, const std::string& target, double seconds, const std::string& pid,
                       const std::set<std::string>& serverThreads) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    std::atomic<long> done{0};
    std::atomic<bool> failed{false};
    const long long cpu0 = CpuNs(pid, serverThreads);
    const auto t0 = Clock::now();
    const auto runFor = std::chrono::duration<double>(seconds);
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&] {
            int fd = Connect(port);
            std::string buf;
            while (Clock::now() - t0 < runFor) {
                if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) <= 0 || ReadResponse(fd, buf) < 0) {
                    failed = true;
                    break;
                }
                ++done;
            }
            close(fd);
        });
    }
    for (auto& t : clients) t.join();
    LoadResult r;
    const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    r.requestsPerSecond = done / secs;
    r.cpuUsPerRequest = done > 0 ? (CpuNs(pid, serverThreads) - cpu0) / 1000.0 / done : 0;
    r.failed = failed;
    return r;
}

static std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

static std::string FindNginx() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx", "/usr/local/nginx/sbin/nginx"})
        if (access(p, X_OK) == 0) return p;
    return "";
}

static int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// nginx serving `root` on a loopback port in one process, as it is shipped
// (sendfile on, no open file cache), without logs.
struct Nginx {
    pid_t pid = -1;
    int port = 0;
    Nginx(const std::string& binary, const TempDir& tmp, const std::string& root) {
        port = FreePort();
        const std::string prefix = tmp / "nginx";
        tmp.Write("nginx/conf", "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                                "error_log " + prefix + "/error.log;\npid " + prefix + "/pid;\n"
                                "events { worker_connections 1024; }\n"
                                "http {\n  access_log off;\n  sendfile on;\n  tcp_nodelay on;\n"
                                "  keepalive_requests 100000000;\n"
                                "  client_body_temp_path " + prefix + "/body;\n  proxy_temp_path " + prefix + "/proxy;\n"
                                "  fastcgi_temp_path " + prefix + "/fastcgi;\n  uwsgi_temp_path " + prefix + "/uwsgi;\n"
                                "  scgi_temp_path " + prefix + "/scgi;\n"
                                "  types { application/xml xml; }\n"
                                "  server { listen 127.0.0.1:" + std::to_string(port) + "; root " + root + "; }\n}\n");
        const std::string conf = prefix + "/conf";
        std::vector<std::string> args = {binary, "-p", prefix + "/", "-c", conf};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
        // Ready when it accepts a connection.
        for (int i = 0; pid > 0 && i < 100; ++i) {
            const int fd = Connect(port);
            if (fd >= 0) {
                close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }
    ~Nginx() { Stop(); }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

int main() {
    TempDir tmp;
    tmp.Write("site/small.xml", std::string(2000, 'x'));
    {
        // A sparse 1 GB file: streaming it must not take its size in memory.
        std::ofstream big(tmp / "site/big.bin", std::ios::binary);
        big.seekp((1LL << 30) - 1);
        big.put('\0');
    }
    const std::string self = std::to_string(getpid());
    const std::set<std::string> before = Threads(self);
    CLoopbackServer server(tmp / "site");
    if (!server.Start(0)) {
        std::fprintf(stderr, "%s\n", server.ErrorText().c_str());
        return 1;
    }
    std::set<std::string> serverThreads;
    for (const auto& t : Threads(self))
        if (!before.count(t)) serverThreads.insert(t);
    const int port = server.Port();
    const std::string request =
        "GET /small.xml HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";

    // 1. Keep-alive throughput and CPU per request, in turns with nginx so that
    //    both see the same load from the rest of the machine.
    std::printf("machine load before: %s\n", LoadAverage().c_str());
    const std::string nginxBinary = FindNginx();
    std::unique_ptr<Nginx> nginx;
    if (!nginxBinary.empty()) {
        nginx = std::make_unique<Nginx>(nginxBinary, tmp, tmp / "site");
        if (nginx->pid <= 0) {
            std::printf("nginx found at %s but did not start: no comparison\n", nginxBinary.c_str());
            nginx.reset();
        }
    } else {
        std::printf("nginx not installed: no comparison\n");
    }
    std::vector<double> ours, theirs;
    for (int round = 0; round < 3; ++round) {
        const LoadResult r = Load(port, "/small.xml", 2.0, self, serverThreads);
        ours.push_back(r.cpuUsPerRequest);
        std::printf("keep-alive, 8 clients, 2 KB file: %.0f requests/s, server CPU %.1f us/request%s   (goal >= 2000/s)\n",
                    r.requestsPerSecond, r.cpuUsPerRequest, r.failed ? " (some requests failed)" : "");
        if (nginx) {
            const std::string pid = std::to_string(nginx->pid);
            const LoadResult n = Load(nginx->port, "/small.xml", 2.0, pid, Threads(pid));
            theirs.push_back(n.cpuUsPerRequest);
            std::printf("  nginx, same clients and file:  %.0f requests/s, server CPU %.1f us/request%s\n",
                        n.requestsPerSecond, n.cpuUsPerRequest, n.failed ? " (some requests failed)" : "");
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    if (nginx && median(theirs) > 0)
        std::printf("CPU per request, median of 3: ours %.1f us, nginx %.1f us, ratio %.2f   (goal <= 1.3)\n",
                    median(ours), median(theirs), median(ours) / median(theirs));
    nginx.reset();
    std::printf("machine load after: %s\n", LoadAverage().c_str());

    // 2. A fresh client while 200 idle connections are open.
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(Connect(port));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double worst = 0;
    for (int i = 0; i < 5; ++i) {
        const auto s = Clock::now();
        int fd = Connect(port);
        std::string buf;
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        const bool ok = ReadResponse(fd, buf) > 0;
        close(fd);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - s).count();
        worst = std::max(worst, ok ? ms : 1e9);
    }
    for (int fd : idle) close(fd);
    std::printf("answer with 200 idle connections open: worst of 5 %.1f ms   (goal <= 100 ms)\n", worst);

    // 3. Streaming a large file.
    const long rssBefore = MaxRssKb();
    const std::set<std::string> threadsNow = serverThreads;
    const long long cpu0 = CpuNs(self, threadsNow);
    int fd = Connect(port);
    const std::string bigRequest = "GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    send(fd, bigRequest.data(), bigRequest.size(), MSG_NOSIGNAL);
    std::string buf;
    const auto s = Clock::now();
    const long long got = ReadResponse(fd, buf);
    close(fd);
    std::printf("1 GiB file: %lld bytes in %.0f ms, server CPU %.0f ms, peak memory grew by %ld KB\n", got,
                std::chrono::duration<double, std::milli>(Clock::now() - s).count(),
                (CpuNs(self, threadsNow) - cpu0) / 1e6, MaxRssKb() - rssBefore);
    server.Stop();
    return 0;
}
