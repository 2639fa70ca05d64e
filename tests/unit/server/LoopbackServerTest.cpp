/*
 * Exercises CLoopbackServer and the MIME helpers end to end over real loopback sockets.
 * ServedFolder lays out a temporary site with a secret file beside it and links pointing in and
 * out. Each server test starts a server on it with Start(0), reads the chosen port back with
 * Port(), and sends raw request text so that paths, headers and framing arrive exactly as written.
 * The helpers cut the reply into status, one named header and body, and ReadResponse splits a
 * kept-alive stream by Content-Length. Limits and mounts are set with SetLimits and Mount before
 * Start is called.
 */
#include "server/LoopbackServer.h"
#include "server/MimeTypes.h"

#include "LoopbackSocket.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <chrono>
#include <thread>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A served folder "site/" with a secret file beside it and links both ways.
struct ServedFolder {
    // Owns the temporary tree, which is removed when the fixture goes out of scope.
    TempDir tmp;
    // Absolute path of the "site" folder that is handed to the server.
    std::string root;
    // "site-other" begins with the served folder's name. The refusals of "/out-dir/x.txt" and
    // "/../site-other/x.txt" therefore show that a path sharing that string prefix does not count
    // as inside.
    ServedFolder() {
        tmp.Write("site/index.html", "<p>home</p>");
        tmp.Write("site/menu.swf", "FWS");
        tmp.Write("site/menu_data/pic one.png", "png");
        tmp.Write("site/sub/index.htm", "<p>sub</p>");
        // empty/ holds only ".keep" and no index page, so a request for "/empty/" has nothing to
        // serve.
        tmp.Write("site/empty/.keep", "");
        tmp.Write("secret.txt", "secret");
        tmp.Write("site-other/x.txt", "neighbour");
        // Two links lead out of site/ (a file and a folder) and one stays inside. This separates
        // refusing links as such from refusing only the ones that escape.
        fs::create_symlink(tmp / "secret.txt", tmp / "site/out-link.txt");
        fs::create_symlink(tmp / "site-other", tmp / "site/out-dir");
        fs::create_symlink(tmp / "site/menu.swf", tmp / "site/in-link.swf");
        root = tmp / "site";
    }
};

// Reads give up after 5 s, so a server that does not answer fails the test instead of hanging it.
int Connect(int port, int timeoutMs = 5000, int receiveBuffer = 0) { return ConnectLoopback(port, timeoutMs, receiveBuffer); }

// Sends one raw request, so that paths reach the server exactly as written.
std::string RawRequest(int port, const std::string& request) {
    int fd = Connect(port);
    std::string response;
    // Reads until the server closes the connection or the read times out. An empty result means
    // nothing could be connected or nothing was answered.
    if (fd >= 0) {
        // MSG_NOSIGNAL stops a connection the server already closed from raising SIGPIPE in the
        // test process. The send result is ignored, so a failed send shows up as an empty or cut
        // response.
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buf[4096];
        ssize_t n;
        while ((n = recv(fd, buf, sizeof buf, 0)) > 0) response.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return response;
}

std::string Get(int port, const std::string& target, const std::string& method = "GET",
                std::string host = "") {
    // By default the Host header names the server's own address and port. Tests pass another value
    // to check which Host names the server refuses.
    if (host.empty()) host = "127.0.0.1:" + std::to_string(port);
    // "Connection: close" makes the server end the connection after its answer, and that end is
    // what stops RawRequest's read loop.
    return RawRequest(port, method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
}

int StatusOf(const std::string& response) {
    // The code sits at bytes 9 to 11 of the status line: "HTTP/1.1 404 Not Found" gives "404". A
    // reply of 12 bytes or fewer, including an empty one, gives 0.
    return response.size() > 12 ? std::stoi(response.substr(9, 3)) : 0;
}

std::string HeaderOf(const std::string& response, const std::string& name) {
    // The match needs a preceding CRLF, the exact case and ": " after the name, so the status line
    // is never matched and only the first such header is found.
    const auto at = response.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // Skips the CRLF, the name and ": ". For "\r\nAllow: GET, HEAD\r\n" this gives "GET, HEAD". A
    // missing header gives "", which the tests use to check that a header is absent.
    const auto start = at + name.size() + 4;
    return response.substr(start, response.find("\r\n", start) - start);
}

std::string BodyOf(const std::string& response) {
    // Everything after the first blank line. If two responses were read together, the second one
    // is included in the body.
    const auto at = response.find("\r\n\r\n");
    return at == std::string::npos ? "" : response.substr(at + 4);
}

}  // namespace

TEST(LoopbackServerPaths, ResolvesOnlyFilesInsideTheFolder) {
    ServedFolder site;
    struct Case {
        const char* path;
        const char* expected;  // file name relative to site/, or nullptr when refused
    } cases[] = {
        {"/menu.swf", "menu.swf"},
        {"/./menu.swf", "menu.swf"},
        {"//menu_data//pic one.png", "menu_data/pic one.png"},
        {"/", "index.html"},
        {"/sub/", "sub/index.htm"},
        {"/sub", "sub/index.htm"},
        {"/in-link.swf", "menu.swf"},
        {"/empty/", nullptr},
        {"/missing.xml", nullptr},
        {"/../secret.txt", nullptr},
        {"/menu_data/../../secret.txt", nullptr},
        {"/menu_data/../menu.swf", nullptr},  // ".." is refused even when it stays inside
        {"/..", nullptr},
        {"/..\\secret.txt", nullptr},
        {"/menu_data\\..\\..\\secret.txt", nullptr},
        {"/out-link.txt", nullptr},
        {"/out-dir/x.txt", nullptr},
        {"/../site-other/x.txt", nullptr},
    };
    for (const auto& c : cases) {
        std::string file;
        // Calls the resolver directly, without a server. It fills `file` and returns whether that
        // file may be served, and a refused case prints `file` to show where the path led.
        const bool ok = CLoopbackServer::ResolveRequestPath(site.root, c.path, file);
        if (c.expected) {
            EXPECT_TRUE(ok) << c.path;
            // Both sides are made canonical because the resolved path may still hold a link or
            // doubled slashes. For example, "/in-link.swf" must equal site/menu.swf.
            EXPECT_EQ(fs::canonical(file), fs::canonical(site.tmp / (std::string("site/") + c.expected)))
                << c.path;
        } else {
            EXPECT_FALSE(ok) << c.path << " -> " << file;
        }
    }
}

TEST(LoopbackServerPaths, NulInsideThePathIsRefused) {
    ServedFolder site;
    std::string file;
    // The explicit length of 14 keeps the NUL inside the string ("/menu.swf" is 9 bytes, then the
    // NUL, then ".png"). Building from a C string would stop at the NUL and ask for plain
    // "/menu.swf".
    EXPECT_FALSE(CLoopbackServer::ResolveRequestPath(site.root, std::string("/menu.swf\0.png", 14), file));
}

TEST(MimeTypes, ByExtensionIgnoringCase) {
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {
        {"core.ruffle.abc.wasm", "application/wasm"},
        {"menu.swf", "application/x-shockwave-flash"},
        {"ruffle.js", "text/javascript; charset=utf-8"},
        {"Test.htm", "text/html; charset=utf-8"},
        {"page.HTML", "text/html; charset=utf-8"},
        {"lkp_sample.css", "text/css; charset=utf-8"},
        {"open_menu_data.xml", "application/xml"},
        {"a/b/pic.PNG", "image/png"},
        {"photo.jpg", "image/jpeg"},
        {"photo.jpeg", "image/jpeg"},
        {"preview.gif", "image/gif"},
        {"click.mp3", "audio/mpeg"},
        {"data.json", "application/json"},
        {"noextension", "application/octet-stream"},
        {"folder.d/noextension", "application/octet-stream"},
        {"archive.lkp", "application/octet-stream"},
    };
    // The type follows the last extension of the last path part, in any case.
    // "folder.d/noextension" shows that a dot in a folder name does not count, and unknown or
    // missing extensions fall back to application/octet-stream.
    for (const auto& c : cases) EXPECT_EQ(MimeTypeFor(c.name), c.type) << c.name;
}

// Pages saved as UTF-16 (the site map) are read by their byte-order mark, whatever
// the extension's default says.
TEST(MimeTypes, TextTakesTheCharsetOfItsByteOrderMark) {
    struct Case {
        const char* mime;
        std::string first;
        const char* type;
    } cases[] = {
        {"text/html; charset=utf-8", std::string("\xFF\xFE<\0", 4), "text/html; charset=utf-16le"},
        {"text/html; charset=utf-8", std::string("\xFE\xFF\0<", 4), "text/html; charset=utf-16be"},
        {"text/css; charset=utf-8", "\xEF\xBB\xBF" "a{", "text/css; charset=utf-8"},
        {"text/plain", std::string("\xFF\xFE", 2), "text/plain; charset=utf-16le"},
        {"text/html; charset=utf-8", "<h1>", "text/html; charset=utf-8"},
        {"text/html; charset=utf-8", std::string("\xFF", 1), "text/html; charset=utf-8"},
        {"text/html; charset=utf-8", "", "text/html; charset=utf-8"},
        // A picture that happens to start with these bytes stays a picture.
        {"image/png", std::string("\xFF\xFE", 2), "image/png"},
    };
    // Only text types change, and only for a UTF-16 mark in either byte order. A UTF-8 mark, a
    // single 0xFF, ordinary text or no bytes at all keep the given type unchanged.
    for (const auto& c : cases) EXPECT_EQ(MimeTypeWithBomCharset(c.mime, c.first), c.type) << c.mime;
}

TEST(LoopbackServer, LabelsAPageByItsByteOrderMark) {
    ServedFolder site;
    // A UTF-16LE byte-order mark followed by UTF-16LE text, 10 bytes in all. The body size checked
    // below shows the file is sent as it is, mark included.
    site.tmp.Write("site/sitemap.htm", std::string("\xFF\xFE<\0h\0\x31\0>\0", 10));
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0)) << server.ErrorText();
    std::string r = Get(server.Port(), "/sitemap.htm");
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(HeaderOf(r, "Content-Type"), "text/html; charset=utf-16le");
    EXPECT_EQ(BodyOf(r).size(), 10u);
    // A page without a mark keeps the utf-8 default, so the label is decided per file and not per
    // server.
    EXPECT_EQ(HeaderOf(Get(server.Port(), "/index.html"), "Content-Type"), "text/html; charset=utf-8");
}

TEST(LoopbackServer, ServesOverLoopbackReadOnly) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    // Port 0 lets the system choose a free port, which Port() reports once Start has succeeded.
    ASSERT_TRUE(server.Start(0)) << server.ErrorText();
    const int port = server.Port();
    ASSERT_GT(port, 0);
    EXPECT_EQ(server.Url(), "http://127.0.0.1:" + std::to_string(port) + "/");
    // UrlOf percent-encodes the space, and the request at 745 shows the server decodes it back to
    // the file name.
    EXPECT_EQ(server.UrlOf("menu_data/pic one.png"),
              "http://127.0.0.1:" + std::to_string(port) + "/menu_data/pic%20one.png");

    std::string r = Get(port, "/menu.swf");
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(HeaderOf(r, "Content-Type"), "application/x-shockwave-flash");
    EXPECT_EQ(HeaderOf(r, "Cache-Control"), "no-store");
    EXPECT_EQ(BodyOf(r), "FWS");

    r = Get(port, "/menu_data/pic%20one.png");
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(BodyOf(r), "png");

    // HEAD reports the length a GET would send (3 bytes for "FWS") but carries no body.
    r = Get(port, "/menu.swf", "HEAD");
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(HeaderOf(r, "Content-Length"), "3");
    EXPECT_EQ(BodyOf(r), "");

    // Every method other than GET and HEAD gets 405, with an Allow header naming the two methods
    // that are served.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        r = Get(port, "/menu.swf", method);
        EXPECT_EQ(StatusOf(r), 405) << method;
        EXPECT_EQ(HeaderOf(r, "Allow"), "GET, HEAD") << method;
    }

    // Traversal as a browser or a hostile page could send it, encoded or not.
    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt",
                               "/menu_data/..%2f..%2fsecret.txt", "/..%5csecret.txt",
                               "/out-link.txt", "/menu.swf%00.png"}) {
        // Each encoded dot, encoded slash or backslash, outward link or encoded NUL must end in
        // 404, and the secret's text must never appear in the body.
        r = Get(port, target);
        EXPECT_EQ(StatusOf(r), 404) << target;
        EXPECT_EQ(BodyOf(r).find("secret"), std::string::npos) << target;
    }

    // Only the loopback names of this very server are answered.
    EXPECT_EQ(StatusOf(Get(port, "/menu.swf", "GET", "localhost:" + std::to_string(port))), 200);
    const std::vector<std::string> foreignHosts = {"evil.example:" + std::to_string(port), "127.0.0.1:1",
                                                  "127.0.0.1", "localhost"};
    for (const std::string& host : foreignHosts) {
        r = Get(port, "/menu.swf", "GET", host);
        EXPECT_EQ(StatusOf(r), 403) << host;
        EXPECT_EQ(BodyOf(r).find("FWS"), std::string::npos) << host;
    }

    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.Url(), "");
    // After Stop nothing accepts connections, so RawRequest gets no reply and returns an empty
    // string.
    EXPECT_EQ(Get(port, "/menu.swf"), "");  // nothing listens any more
    server.Stop();                          // a second stop is harmless
}

TEST(LoopbackServer, AMountedFolderAnswersForItsOwnAddressOnly) {
    ServedFolder site;
    site.tmp.Write("work/menu.swf", "WORK");
    site.tmp.Write("site/work/menu.swf", "hidden by the mount");
    CLoopbackServer server(site.root);
    server.Mount("/work/", site.tmp / "work");
    ASSERT_TRUE(server.Start(0)) << server.ErrorText();
    const int port = server.Port();
    // The mount takes precedence over the root's own site/work folder at the same path. The body
    // shows which folder answered.
    EXPECT_EQ(BodyOf(Get(port, "/work/menu.swf")), "WORK");
    EXPECT_EQ(BodyOf(Get(port, "/menu.swf")), "FWS");  // the rest is the root's
    // The mount is a root of its own: nothing beside or above it is reachable.
    for (const char* target : {"/work/../secret.txt", "/work/%2e%2e/secret.txt", "/work/../site/menu.swf",
                               "/work/..%2fsecret.txt"})
        EXPECT_EQ(StatusOf(Get(port, target)), 404) << target;
}

TEST(LoopbackServer, ReportsStartFailures) {
    ServedFolder site;
    CLoopbackServer missing(site.tmp / "no-such-folder");
    // A server whose folder does not exist fails to start, and its error text names the folder.
    EXPECT_FALSE(missing.Start(0));
    EXPECT_NE(missing.ErrorText().find("no-such-folder"), std::string::npos);

    CLoopbackServer first(site.root);
    ASSERT_TRUE(first.Start(0));
    CLoopbackServer second(site.root);
    // Asking for a port that is already bound fails. The error names that port, and the failed
    // server does not count as running.
    EXPECT_FALSE(second.Start(first.Port()));  // port already taken
    EXPECT_NE(second.ErrorText().find(std::to_string(first.Port())), std::string::npos);
    EXPECT_FALSE(second.IsRunning());

    // A restart picks a port again and keeps serving.
    ASSERT_TRUE(first.Start(0));
    // Start(0) on a running server takes a new port, so Port() is read again after that call.
    EXPECT_EQ(StatusOf(Get(first.Port(), "/")), 200);
}

TEST(LoopbackServer, StopDoesNotWaitLongForIdleBrowserConnections) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    // A browser keeps its connection open after a response.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string request = "GET /menu.swf HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                                "\r\nConnection: keep-alive\r\n\r\n";
    // A keep-alive request followed by a read of its first bytes leaves the connection open and
    // idle on the server side when Stop is called.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buf[512];
    ASSERT_GT(recv(fd, buf, sizeof buf, 0), 0);

    const auto start = std::chrono::steady_clock::now();
    server.Stop();
    const auto waited = std::chrono::steady_clock::now() - start;
    close(fd);
    // Stop must return within 3 s even though the client never closes its connection.
    EXPECT_LT(waited, std::chrono::seconds(3));
}

namespace {

// Reads one response (head and Content-Length body) from a kept-alive connection;
// bytes of a following response stay in `pending`.
std::string ReadResponse(int fd, std::string& pending) {
    char buf[4096];
    // Stays npos until the head is complete. It then holds the head's length plus Content-Length:
    // a head ending at index 60 with "Content-Length: 3" gives 60 + 4 + 3 = 67 bytes.
    size_t need = std::string::npos;
    for (;;) {
        const auto headEnd = pending.find("\r\n\r\n");
        if (need == std::string::npos && headEnd != std::string::npos) {
            // Only the head, with its last CRLF kept, is searched, so a Content-Length in a
            // following pipelined response cannot be matched.
            const std::string len = HeaderOf(pending.substr(0, headEnd + 2), "Content-Length");
            need = headEnd + 4 + (len.empty() ? 0 : std::stoul(len));
        }
        if (need != std::string::npos && pending.size() >= need) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // On close or timeout, whatever has arrived so far is returned and `pending` is left
        // empty.
        if (n <= 0) return std::exchange(pending, "");
        pending.append(buf, static_cast<size_t>(n));
    }
    std::string r = pending.substr(0, need);
    // Bytes beyond this response stay in `pending` for the next call. This is how two pipelined
    // answers read from one recv are kept apart.
    pending.erase(0, need);
    return r;
}

std::string Request(int port, const std::string& target, const std::string& extraHeaders) {
    // Without a Connection header, HTTP/1.1 keeps the connection open. Each extra header must end
    // in CRLF, and the last CRLF closes the head.
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + extraHeaders + "\r\n";
}

std::string Gunzip(const std::string& in) {
    z_stream z{};
    // A window of 15 plus 16 tells zlib to expect a gzip wrapper instead of a bare zlib stream.
    inflateInit2(&z, 15 + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buf[16384];
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&z);
    // Only a stream that reaches its end counts. A cut or invalid body becomes "<damaged>", which
    // then fails the comparison with the original.
    return rc == Z_STREAM_END ? out : "<damaged>";
}

}  // namespace

TEST(LoopbackServer, KeepsConnectionsAliveAndAnswersPipelinedRequests) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    const int port = server.Port();
    int fd = Connect(port);
    ASSERT_GE(fd, 0);
    std::string pending;
    // Three requests are sent one after another on one connection, and each is answered without
    // the server closing it.
    for (int i = 0; i < 3; ++i) {
        const std::string req = Request(port, "/menu.swf", "");
        send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        const std::string r = ReadResponse(fd, pending);
        EXPECT_EQ(StatusOf(r), 200) << i;
        EXPECT_EQ(BodyOf(r), "FWS") << i;
    }
    // Two requests in one write get two answers in order.
    const std::string two = Request(port, "/menu_data/pic%20one.png", "") + Request(port, "/menu.swf", "");
    // Both requests leave in one write, so the server must split them and answer in the order they
    // came.
    send(fd, two.data(), two.size(), MSG_NOSIGNAL);
    EXPECT_EQ(BodyOf(ReadResponse(fd, pending)), "png");
    EXPECT_EQ(BodyOf(ReadResponse(fd, pending)), "FWS");
    close(fd);
}

TEST(LoopbackServer, AnswersOneByteRangeAndTheWholeFileForRangeLists) {
    ServedFolder site;
    site.tmp.Write("site/digits.txt", "0123456789");
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    std::string many = "bytes=0-9";
    // 901 ranges in one header. The table shows such a list gets the whole file with 200 rather
    // than any of its ranges.
    for (int i = 0; i < 900; ++i) many += ",0-9";
    struct Case {
        std::string range;
        int status;
        const char* body;
        const char* contentRange;
    } cases[] = {
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-2", 206, "89", "bytes 8-9/10"},
        {"bytes=8-100", 206, "89", "bytes 8-9/10"},
        {"bytes=-90", 206, "0123456789", "bytes 0-9/10"},  // the last 90 bytes of 10: all of them
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=5-2", 200, "0123456789", ""},
        {"items=1-2", 200, "0123456789", ""},
        {many, 200, "0123456789", ""},
    };
    for (const auto& c : cases) {
        const std::string r = RawRequest(server.Port(), Request(server.Port(), "/digits.txt",
                                                                "Range: " + c.range + "\r\nConnection: close\r\n"));
        // Only the first 20 characters are printed, so the long range list does not flood a
        // failure message.
        const std::string shown = c.range.substr(0, 20);
        EXPECT_EQ(StatusOf(r), c.status) << shown;
        EXPECT_EQ(HeaderOf(r, "Content-Range"), c.contentRange) << shown;
        if (c.status != 416) {
            EXPECT_EQ(BodyOf(r), c.body) << shown;
        }
    }
}

TEST(LoopbackServer, RefusesOversizedRequestHeads) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    std::string manyFields;
    // 150 short fields here and one 20000-byte field below. Each head is refused with 431 on its
    // own, and the file is never sent.
    for (int i = 0; i < 150; ++i) manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
    const std::string longField = "X-Long: " + std::string(20000, 'a') + "\r\n";
    for (const std::string& extra : {manyFields, longField}) {
        const std::string r = RawRequest(server.Port(), Request(server.Port(), "/menu.swf", extra));
        EXPECT_EQ(StatusOf(r), 431);
        EXPECT_EQ(BodyOf(r).find("FWS"), std::string::npos);
    }
}

TEST(LoopbackServer, SlowAndIdleClientsDoNotStopOthersBeingServed) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    const int port = server.Port();
    std::vector<int> held;
    // Clients that started a request and never finish it...
    for (int i = 0; i < 20; ++i) {
        int fd = Connect(port);
        ASSERT_GE(fd, 0);
        const std::string part = "GET /menu.swf HTTP/1.1\r\nHo";
        send(fd, part.data(), part.size(), MSG_NOSIGNAL);
        held.push_back(fd);
    }
    // ...and idle connections a browser keeps open.
    for (int i = 0; i < 200; ++i) {
        int fd = Connect(port);
        ASSERT_GE(fd, 0);
        held.push_back(fd);
    }
    // A fresh client is still answered (Connect gives up reading after 5 s).
    const std::string r = Get(port, "/menu.swf");
    // The fresh client gets its answer within Connect's read timeout, even though 220 other
    // connections are open.
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(BodyOf(r), "FWS");
    for (int fd : held) close(fd);
}

TEST(LoopbackServer, ClosesARequestHeadThatTakesTooLong) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    CLoopbackServer::Limits limits;
    // The request is about 49 bytes, sent 50 ms apart, so it takes roughly 2.4 s against a 300 ms
    // deadline. The loop below also stops after 3 s in case the server never refuses.
    limits.headerDeadlineMs = 300;
    server.SetLimits(limits);
    ASSERT_TRUE(server.Start(0));
    int fd = Connect(server.Port());
    ASSERT_GE(fd, 0);
    // One byte at a time keeps every single read short, but the whole head is late.
    const std::string req = Request(server.Port(), "/menu.swf", "");
    std::string got;
    const auto start = std::chrono::steady_clock::now();
    for (char ch : req) {
        // The loop stops as soon as a send fails, which can happen once the server has closed the
        // connection.
        if (send(fd, &ch, 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(3)) break;
    }
    char buf[512];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<size_t>(n));
    close(fd);
    // The late head gets 408 and never the file.
    EXPECT_EQ(StatusOf(got), 408);
    EXPECT_EQ(BodyOf(got).find("FWS"), std::string::npos);
}

TEST(LoopbackServer, CompressesWebAssemblyAndScriptsForClientsThatAcceptGzip) {
    ServedFolder site;
    std::string wasm("\0asm", 4);
    // The repeated text compresses well, so a gzip body below a quarter of the original size shows
    // that compression took place.
    for (int i = 0; i < 5000; ++i) wasm += "function body " + std::to_string(i % 17) + ";";
    site.tmp.Write("site/core.wasm", wasm);
    site.tmp.Write("site/page.xml", wasm);
    site.tmp.Write("site/menu.js", wasm);
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    const int port = server.Port();
    struct Case {
        const char* target;
        const char* acceptEncoding;
        bool gzip;
    } cases[] = {
        {"/core.wasm", "gzip, deflate, br", true},
        {"/core.wasm", "br;q=1.0, GZIP;q=0.5", true},
        {"/core.wasm", "gzip;q=0", false},
        {"/core.wasm", "", false},
        {"/page.xml", "gzip", false},
        {"/menu.js", "gzip", true},
        {"/menu.js", "", false},
    };
    for (const auto& c : cases) {
        std::string extra = "Connection: close\r\n";
        // An empty value means no Accept-Encoding header at all, which is different from an
        // explicit refusal such as "gzip;q=0".
        if (*c.acceptEncoding) extra += std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n";
        const std::string r = RawRequest(port, Request(port, c.target, extra));
        EXPECT_EQ(StatusOf(r), 200) << c.acceptEncoding;
        // The cases show that the coding name is matched in any case, that q=0 refuses it, and
        // that only .wasm and .js are compressed: page.xml with the same bytes is sent as it is.
        EXPECT_EQ(HeaderOf(r, "Content-Encoding"), c.gzip ? "gzip" : "") << c.acceptEncoding;
        if (c.gzip) {
            EXPECT_LT(BodyOf(r).size(), wasm.size() / 4);
            EXPECT_EQ(Gunzip(BodyOf(r)), wasm);
        } else {
            EXPECT_EQ(BodyOf(r), wasm) << c.acceptEncoding;
        }
    }
    // A request sent right behind one whose file is compressed for the first time
    // is answered after it, not before.
    site.tmp.Write("site/fresh.js", wasm);
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    // fresh.js has never been requested before. Its compressed answer must still come first, ahead
    // of the menu.swf request sent in the same write.
    const std::string two = Request(port, "/fresh.js", "Accept-Encoding: gzip\r\n") + Request(port, "/menu.swf", "");
    send(fd, two.data(), two.size(), MSG_NOSIGNAL);
    std::string pending;
    EXPECT_EQ(Gunzip(BodyOf(ReadResponse(fd, pending))), wasm);
    EXPECT_EQ(BodyOf(ReadResponse(fd, pending)), "FWS");
    close(fd);
}

// Requests a proxy in front could read differently from us are refused, at once:
// the body of one must never be answered as a request of its own.
TEST(LoopbackServer, RefusesHeadsOfDoubtfulSyntax) {
    ServedFolder site;
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    const int port = server.Port();
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port);
    // A complete second request, used as the body of the first. If the server took the body for a
    // request of its own, it would answer it with "FWS".
    const std::string smuggled = "GET /menu.swf HTTP/1.1\r\n" + host + "\r\n\r\n";
    const std::string length = std::to_string(smuggled.size());
    struct Case {
        const char* name;
        std::string request;
    } cases[] = {
        {"a blank before the colon",
         "GET /index.html HTTP/1.1\r\n" + host + "\r\nContent-Length : " + length + "\r\n\r\n" + smuggled},
        {"two lengths", "GET /index.html HTTP/1.1\r\n" + host + "\r\nContent-Length: 0\r\nContent-Length: " + length +
                            "\r\n\r\n" + smuggled},
        {"a length and chunks", "GET /index.html HTTP/1.1\r\n" + host +
                                    "\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        {"a length that is no number", "GET /index.html HTTP/1.1\r\n" + host + "\r\nContent-Length: 1e3\r\n\r\n"},
        {"a request line ending in a bare LF", "GET /menu.swf HTTP/1.1\n" + host + "\r\n\r\n"},
        {"all lines ending in bare LFs", "GET /menu.swf HTTP/1.1\n" + host + "\n\n"},
        {"a bare CR", "GET /menu.swf HTTP/1.1\r" + host + "\r\n\r\n"},
        {"a control character in a value", "GET /menu.swf HTTP/1.1\r\n" + host + "\r\nX-A: a\x01" "b\r\n\r\n"},
        {"a name that is no token", "GET /menu.swf HTTP/1.1\r\n" + host + "\r\nX(A): b\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // The answer comes at once: Connect gives up reading after 5 s, far below the head deadline.
        const std::string r = RawRequest(port, c.request);
        EXPECT_EQ(StatusOf(r), 400) << c.name;
        EXPECT_EQ(HeaderOf(r, "Connection"), "close") << c.name;
        EXPECT_EQ(r.find("FWS"), std::string::npos) << c.name;
        // The search starts at offset 1 to skip the reply's own status line. Any second "HTTP/1.1"
        // means a second answer was sent.
        EXPECT_EQ(r.find("HTTP/1.1", 1), std::string::npos) << c.name << ": answered twice";
    }
}

namespace {

// A client that asks for a large file and then reads nothing: its receive
// buffer is made small, so the server's writes soon stop going anywhere.
int StalledDownload(int port, const std::string& target) {
    // The 4096-byte receive buffer fills quickly, so the server soon has data it cannot send to
    // this client.
    const int fd = Connect(port, 5000, 4096);
    const std::string req = Request(port, target, "");
    // The request is sent only when the connection succeeded. The caller checks the returned
    // descriptor.
    if (fd >= 0) send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    return fd;
}

// A running server of a folder with a large (sparse) file, nothing of which is
// ever read from disk; `writeStallMs` is its write deadline.
struct LargeFileServer {
    ServedFolder site;
    CLoopbackServer server{site.root};
    LargeFileServer(int workers, int writeStallMs) {
        site.tmp.Write("site/large.bin", "");
        // Truncating to 64 << 20 bytes (64 MiB) makes a file of that size without writing any of
        // its zero bytes.
        EXPECT_EQ(truncate((site.tmp / "site/large.bin").c_str(), 64 << 20), 0);
        CLoopbackServer::Limits limits;
        // Zero keeps the server's default worker count.
        if (workers > 0) limits.workers = workers;
        limits.writeStallMs = writeStallMs;
        server.SetLimits(limits);
        EXPECT_TRUE(server.Start(0));
    }
};

}  // namespace

// Clients that stop reading a download hold no worker: with one worker and
// several such clients, a normal client is still answered at once.
TEST(LoopbackServer, ClientsThatDoNotReadHoldNoWorker) {
    LargeFileServer large(1, 120000);  // none is dropped while the test runs
    const CLoopbackServer& server = large.server;
    ASSERT_GT(server.Port(), 0);
    std::vector<int> stalled;
    // Eight stalled downloads against one worker. If any of them held the worker, the normal
    // client below would get no answer.
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(StalledDownload(server.Port(), "/large.bin"));
        ASSERT_GE(stalled.back(), 0);
    }
    // Connect gives up reading after 5 s: a worker held by a stalled client fails this.
    const std::string r = Get(server.Port(), "/menu.swf");
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(BodyOf(r), "FWS");
    for (int fd : stalled) close(fd);
}

// A client whose download stops moving is dropped after the write deadline.
TEST(LoopbackServer, DropsAClientThatStopsReading) {
    LargeFileServer large(0, 300);
    const CLoopbackServer& server = large.server;
    ASSERT_GT(server.Port(), 0);
    const int fd = StalledDownload(server.Port(), "/large.bin");
    ASSERT_GE(fd, 0);
    // Waits for the connection to be torn down (reading nothing meanwhile); 30 s is the bound of a failure.
    pollfd p{fd, 0, 0};
    ASSERT_EQ(poll(&p, 1, 30000), 1) << "the stalled client was never dropped";
    EXPECT_TRUE(p.revents & (POLLERR | POLLHUP));
    char buf[4096];
    ssize_t n;
    size_t got = 0;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) got += static_cast<size_t>(n);
    // Less than the full 64 MiB arrived, so the server dropped the client before the file ended.
    EXPECT_LT(got, size_t(64) << 20);
    close(fd);
    // The server goes on serving others.
    EXPECT_EQ(BodyOf(Get(server.Port(), "/menu.swf")), "FWS");
}

// Folders mounted under prefixes: each is reached through its own prefix only,
// and nothing that is not mounted is reachable at all.
TEST(LoopbackServer, ServesMountedFoldersUnderTheirPrefixesOnly) {
    ServedFolder site;
    site.tmp.Write("runtime/host.html", "<p>host</p>");
    site.tmp.Write("runtime/index.html", "<p>runtime index</p>");
    // Built without a root folder, the server serves only what is mounted, so "/" and
    // "/index.html" give 404.
    CLoopbackServer server;
    server.Mount("/Preview/", site.tmp / "runtime");
    // A prefix given without slashes is served like "/work/": both "/work" and "/work/" reach the
    // folder's index, while "/workx/" is a different prefix and gives 404.
    server.Mount("work", site.root);
    ASSERT_TRUE(server.Start(0)) << server.ErrorText();
    const int port = server.Port();
    struct Case {
        const char* target;
        int status;
        const char* body;
    } cases[] = {
        {"/Preview/host.html", 200, "<p>host</p>"},
        {"/work/menu.swf", 200, "FWS"},
        {"/work/menu_data/pic%20one.png", 200, "png"},
        {"/work", 200, "<p>home</p>"},
        {"/work/", 200, "<p>home</p>"},
        {"/", 404, nullptr},
        {"/index.html", 404, nullptr},
        {"/menu.swf", 404, nullptr},
        {"/work/../runtime/host.html", 404, nullptr},
        {"/work/%2e%2e/secret.txt", 404, nullptr},
        {"/Preview/../secret.txt", 404, nullptr},
        {"/workx/menu.swf", 404, nullptr},
    };
    for (const auto& c : cases) {
        const std::string r = Get(port, c.target);
        EXPECT_EQ(StatusOf(r), c.status) << c.target;
        if (c.body) {
            EXPECT_EQ(BodyOf(r), c.body) << c.target;
        }
    }
    CLoopbackServer missing;
    // Start also fails when a mounted folder does not exist, and its error text names that folder.
    missing.Mount("/work/", site.tmp / "no-such-folder");
    EXPECT_FALSE(missing.Start(0));
    EXPECT_NE(missing.ErrorText().find("no-such-folder"), std::string::npos);
}

// What a request reaches through the server itself: links that stay inside a
// folder are followed, links out of it, FIFOs and folders without an index are not.
TEST(LoopbackServer, ServesOnlyRegularFilesInsideTheFolder) {
    ServedFolder site;
    site.tmp.Write("site/deep/er/page.html", "<p>deep</p>");
    site.tmp.Write("site/out-index/.keep", "");
    // A relative link to "sub" that stays inside site/, so it is followed both as a folder and for
    // its index page.
    fs::create_symlink("sub", site.tmp / "site/sub-link");
    // The folder's index page is a link two levels up to secret.txt, so the index is refused and
    // "/out-index/" gives 404.
    fs::create_symlink("../../secret.txt", site.tmp / "site/out-index/index.html");
    // A FIFO with an .html name. Opening it to read would wait for a writer, so the server must
    // refuse it instead of serving it.
    ASSERT_EQ(mkfifo((site.tmp / "site/pipe.html").c_str(), 0600), 0);
    fs::create_symlink(site.root, site.tmp / "site-link");
    CLoopbackServer server;
    server.Mount("/", site.root);
    // The mounted folder is itself reached through a link, and it is still served, including its
    // folders' index pages.
    server.Mount("/linked/", site.tmp / "site-link");  // a folder named by a link
    ASSERT_TRUE(server.Start(0)) << server.ErrorText();
    const int port = server.Port();
    struct Case {
        const char* target;
        const char* body;  // nullptr: 404
    } cases[] = {
        {"/", "<p>home</p>"},
        {"/deep/er/page.html", "<p>deep</p>"},
        {"/deep/./er//page.html", "<p>deep</p>"},
        {"/in-link.swf", "FWS"},
        {"/sub-link/", "<p>sub</p>"},
        {"/sub-link/index.htm", "<p>sub</p>"},
        {"/linked/menu.swf", "FWS"},
        {"/linked/sub", "<p>sub</p>"},
        {"/out-link.txt", nullptr},
        {"/out-dir/x.txt", nullptr},
        {"/out-index/", nullptr},
        {"/pipe.html", nullptr},  // must not block: Connect gives up reading after 5 s
        {"/empty/", nullptr},
        {"/deep/er/../../secret.txt", nullptr},
    };
    for (const auto& c : cases) {
        const std::string r = Get(port, c.target);
        EXPECT_EQ(StatusOf(r), c.body ? 200 : 404) << c.target;
        if (c.body) {
            EXPECT_EQ(BodyOf(r), c.body) << c.target;
        }
    }
}

// Large files leave by another path than small ones: whole, in ranges and as
// HEAD, one after another on one connection.
TEST(LoopbackServer, ServesLargeFilesWholeAndInRanges) {
    ServedFolder site;
    std::string data(300000, '\0');
    // The i / 251 term shifts the 26-letter cycle, so a range taken from the wrong offset produces
    // different bytes and the comparison fails.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    site.tmp.Write("site/large.dat", data);
    CLoopbackServer server(site.root);
    ASSERT_TRUE(server.Start(0));
    const int port = server.Port();
    struct Case {
        const char* method;
        const char* range;
        int status;
        std::string body;
    } cases[] = {
        {"GET", "", 200, data},
        {"GET", "bytes=100000-199999", 206, data.substr(100000, 100000)},
        {"GET", "bytes=5-", 206, data.substr(5)},
        {"GET", "bytes=-3", 206, data.substr(data.size() - 3)},
        {"HEAD", "", 200, ""},
        {"GET", "", 200, data},
    };
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    std::string pending;
    for (const auto& c : cases) {
        std::string req = std::string(c.method) + " /large.dat HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
        if (*c.range) req += std::string("Range: ") + c.range + "\r\n";
        req += "\r\n";
        send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        std::string r;
        // A HEAD reply announces 300000 bytes but sends none, so ReadResponse would wait for a
        // body that never comes. Only the head is read here.
        if (std::string(c.method) == "HEAD") {  // no body follows: read the head alone
            char buf[4096];
            while (pending.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                pending.append(buf, static_cast<size_t>(n));
            }
            // The whole of `pending` is taken, because nothing follows a HEAD reply until the next
            // request is sent.
            r = std::exchange(pending, "");
            EXPECT_EQ(HeaderOf(r, "Content-Length"), std::to_string(data.size()));
        } else {
            r = ReadResponse(fd, pending);
        }
        EXPECT_EQ(StatusOf(r), c.status) << c.method << " " << c.range;
        // Comparing with == avoids printing two 300000-byte strings on failure. Only the size of
        // the body received is shown.
        EXPECT_TRUE(BodyOf(r) == c.body) << c.method << " " << c.range << ": " << BodyOf(r).size() << " bytes";
    }
    close(fd);
}
