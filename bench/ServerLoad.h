#pragma once
// The load tool of the server benchmarks: clients on kept-alive connections,
// the serving threads' CPU time and system calls per request, and nginx started
// on the same files as the peer to compare with. Every server is measured with
// the same clients, in turns, so all see the same load from the rest of the machine.
#include "LoopbackSocket.h"
#include "TempDir.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline int Connect(int port) { return ConnectLoopback(port); }

// Reads one response with a Content-Length body; returns its size, -1 on failure.
inline long long ReadResponse(int fd, std::string& buf) {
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
            if (at == std::string::npos) at = buf.find("content-length: ");
            if (at == std::string::npos) return -1;
            need = end + 4 + std::stoull(buf.substr(at + 16));
        }
    }
    return body + static_cast<long long>(buf.size());
}

// The thread ids of a process.
inline std::set<std::string> Threads(const std::string& pid) {
    std::set<std::string> ids;
    if (DIR* d = opendir(("/proc/" + pid + "/task").c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ids.insert(e->d_name);
        closedir(d);
    }
    return ids;
}

// CPU time the given threads of a process have used, in nanoseconds.
inline long long CpuNs(const std::string& pid, const std::set<std::string>& threads) {
    long long total = 0;
    for (const auto& tid : threads) {
        std::ifstream in("/proc/" + pid + "/task/" + tid + "/schedstat");
        long long ns = 0;
        if (in >> ns) total += ns;
    }
    return total;
}

inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

inline std::string FindProgram(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (access(p, X_OK) == 0) return p;
    return "";
}

inline pid_t Spawn(std::vector<std::string> args, bool quiet) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// perf counting the system calls the given threads make while it runs; counts
// nothing where perf is missing or the kernel does not let us trace.
class SyscallCounter {
public:
    SyscallCounter(const TempDir& tmp, const std::set<std::string>& threads) {
        static const std::string perf = FindProgram({"/usr/bin/perf", "/usr/local/bin/perf"});
        if (perf.empty() || threads.empty()) return;
        m_out = tmp / ("perf-" + std::to_string(++s_runs) + ".csv");
        std::string tids;
        for (const auto& t : threads) tids += (tids.empty() ? "" : ",") + t;
        m_pid = Spawn({perf, "stat", "-x", ",", "-e", "raw_syscalls:sys_enter", "-t", tids, "-o", m_out}, true);
        // perf gives no sign once its counters are attached; it takes well under this.
        if (m_pid > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~SyscallCounter() { Stop(); }
    // The count, or -1 when none was taken.
    long long Stop() {
        if (m_pid <= 0) return m_count;
        kill(m_pid, SIGINT);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        std::ifstream in(m_out);
        for (std::string line; std::getline(in, line);) {
            if (line.find("raw_syscalls:sys_enter") == std::string::npos) continue;
            try {
                m_count = std::stoll(line);
            } catch (...) {
            }
        }
        return m_count;
    }

private:
    static inline int s_runs = 0;
    pid_t m_pid = -1;
    std::string m_out;
    long long m_count = -1;
};

// A server under test: its port, and the process and threads that serve.
struct Served {
    std::string name;
    int port = 0;
    std::string pid;
    std::set<std::string> threads;
};

struct LoadResult {
    double requestsPerSecond = 0;
    double cpuUsPerRequest = 0;
    double syscallsPerRequest = -1;  // -1: not counted
    bool failed = false;
};

// 8 clients ask for `target` over kept-alive connections for `seconds`.
inline LoadResult Load(const TempDir& tmp, const Served& s, const std::string& target, double seconds) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(s.port) + "\r\n\r\n";
    std::atomic<long> done{0};
    std::atomic<bool> failed{false};
    SyscallCounter syscalls(tmp, s.threads);
    const long long cpu0 = CpuNs(s.pid, s.threads);
    const auto t0 = Clock::now();
    const auto runFor = std::chrono::duration<double>(seconds);
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&] {
            int fd = Connect(s.port);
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
    r.cpuUsPerRequest = done > 0 ? (CpuNs(s.pid, s.threads) - cpu0) / 1000.0 / done : 0;
    const long long calls = syscalls.Stop();
    if (calls >= 0 && done > 0) r.syscallsPerRequest = static_cast<double>(calls) / done;
    r.failed = failed;
    return r;
}

inline int FreePort() {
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
        pid = Spawn({binary, "-p", prefix + "/", "-c", prefix + "/conf"}, false);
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

// nginx on `root` when it is installed and starts; null (with a line saying
// why) otherwise.
inline std::unique_ptr<Nginx> StartNginx(const TempDir& tmp, const std::string& root) {
    const std::string binary =
        FindProgram({"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx", "/usr/local/nginx/sbin/nginx"});
    if (binary.empty()) {
        std::printf("nginx not installed: no comparison\n");
        return nullptr;
    }
    auto nginx = std::make_unique<Nginx>(binary, tmp, root);
    if (nginx->pid > 0) return nginx;
    std::printf("nginx found at %s but did not start: no comparison\n", binary.c_str());
    return nullptr;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Three rounds of `seconds` on `target` for each server in turn; prints each
// round and the medians of CPU time and system calls per request, and the CPU
// ratio of each server to the last one (the peer).
inline void Compare(const TempDir& tmp, const std::vector<Served>& servers, const std::string& target,
                    const std::string& what, double seconds) {
    std::vector<std::vector<double>> cpu(servers.size()), calls(servers.size());
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < servers.size(); ++i) {
            const LoadResult r = Load(tmp, servers[i], target, seconds);
            cpu[i].push_back(r.cpuUsPerRequest);
            calls[i].push_back(r.syscallsPerRequest);
            std::printf("%s, 8 clients, keep-alive, %-6s %8.0f requests/s, CPU %6.1f us/request, %5.1f system calls/request%s\n",
                        what.c_str(), (servers[i].name + ":").c_str(), r.requestsPerSecond, r.cpuUsPerRequest,
                        r.syscallsPerRequest, r.failed ? " (some requests failed)" : "");
        }
    }
    const double peer = Median(cpu.back());
    for (size_t i = 0; i < servers.size(); ++i) {
        std::printf("%s, median of 3, %-6s CPU %6.1f us/request, %5.1f system calls/request", what.c_str(),
                    (servers[i].name + ":").c_str(), Median(cpu[i]), Median(calls[i]));
        if (i + 1 < servers.size() && peer > 0)
            std::printf(", %.2f x %s's CPU   (goal <= 1.3)", Median(cpu[i]) / peer, servers.back().name.c_str());
        std::printf("\n");
    }
}

}  // namespace bench
