// Loopback server figures:
//  - CPU time and system calls per request (all its threads) over keep-alive
//    connections, 8 clients, for a small file and a large one, beside nginx's on
//    the same files with the same clients when nginx is installed;
//  - time to answer a fresh client while 200 idle connections are open;
//  - memory taken while a very large file is streamed.
#include "server/LoopbackServer.h"
#include "ServerLoad.h"
#include "TempDir.h"

#include <sys/resource.h>

using namespace bench;

static long MaxRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

int main() {
    TempDir tmp;
    tmp.Write("site/small.xml", std::string(2000, 'x'));
    // Above the size answered from memory: the kernel sends it from the file.
    tmp.Write("site/large.bin", std::string(1 << 20, 'y'));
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

    // 1. CPU time and system calls per request, in turns with nginx.
    std::printf("machine load before: %s\n", LoadAverage().c_str());
    std::vector<Served> servers = {{"ours", port, self, serverThreads}};
    std::unique_ptr<Nginx> nginx = StartNginx(tmp, tmp / "site");
    if (nginx) servers.push_back({"nginx", nginx->port, std::to_string(nginx->pid), Threads(std::to_string(nginx->pid))});
    Compare(tmp, servers, "/small.xml", "2 KB file (goal >= 2000 requests/s)", 2.0);
    Compare(tmp, servers, "/large.bin", "1 MB file", 2.0);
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
