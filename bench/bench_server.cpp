// Loopback server figures:
//  - small-file requests per second over keep-alive connections, 8 clients;
//  - time to answer a fresh client while 200 idle connections are open;
//  - memory taken while a large file is streamed.
#include "server/LoopbackServer.h"
#include "TempDir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

int main() {
    TempDir tmp;
    tmp.Write("site/small.xml", std::string(2000, 'x'));
    {
        // A sparse 1 GB file: streaming it must not take its size in memory.
        std::ofstream big(tmp / "site/big.bin", std::ios::binary);
        big.seekp((1LL << 30) - 1);
        big.put('\0');
    }
    CLoopbackServer server(tmp / "site");
    if (!server.Start(0)) {
        std::fprintf(stderr, "%s\n", server.ErrorText().c_str());
        return 1;
    }
    const int port = server.Port();
    const std::string request =
        "GET /small.xml HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";

    // 1. Keep-alive throughput.
    std::atomic<long> done{0};
    std::atomic<bool> failed{false};
    const auto runFor = std::chrono::seconds(3);
    const auto t0 = Clock::now();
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
    const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("keep-alive, 8 clients, 2 KB file: %.0f requests/s%s   (goal >= 2000)\n", done / secs,
                failed ? " (some requests failed)" : "");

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
    const long before = MaxRssKb();
    int fd = Connect(port);
    const std::string bigRequest = "GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    send(fd, bigRequest.data(), bigRequest.size(), MSG_NOSIGNAL);
    std::string buf;
    const auto s = Clock::now();
    const long long got = ReadResponse(fd, buf);
    close(fd);
    std::printf("1 GiB file: %lld bytes in %.0f ms, peak memory grew by %ld KB\n", got,
                std::chrono::duration<double, std::milli>(Clock::now() - s).count(), MaxRssKb() - before);
    server.Stop();
    return 0;
}
