#pragma once
// Serves folders read-only over HTTP on 127.0.0.1, on threads of its own.
// Browsers refuse to run the web player from file:// pages, so the preview and
// the sample pages are shown through this server. Each folder is mounted under
// an address prefix, so a page sees only the folders it needs.
//
// One thread waits on every open connection: it collects request heads, opens
// the files (a few system calls on a local folder) and sends the replies, as fast
// as each client takes them; the kernel copies large files to the socket. A small
// pool of workers only compresses scripts on their first request. An idle
// keep-alive connection, a client dripping its head or one reading slowly
// therefore never holds a thread; a client that stops reading is dropped.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CLoopbackServer {
public:
    // What a client may ask of the server before it is cut off.
    struct Limits {
        int headerDeadlineMs = 10000;  // whole request head, from its first byte
        int keepAliveMs = 5000;        // idle time between requests on one connection
        size_t maxHeaderBytes = 16384;
        int maxHeaderCount = 100;
        int maxConnections = 512;      // beyond this the longest idle connections are closed
        int workers = 8;               // threads that compress files for the first time
        // A reply must move on by 64 KiB (or to its end) within this time, or
        // the client is taken for one that does not read and is dropped.
        int writeStallMs = 10000;
    };

    // rootFolder: the folder served at "/"; nothing outside it is reachable.
    explicit CLoopbackServer(std::string rootFolder);
    // Nothing mounted yet: see Mount().
    CLoopbackServer();
    ~CLoopbackServer();
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    // Takes effect at the next Start().
    void SetLimits(const Limits& limits);
    // Serves `folder` under the address prefix `urlPrefix` ("/work/"); the
    // longest matching prefix wins. Takes effect at the next Start().
    void Mount(const std::string& urlPrefix, const std::string& folder);

    // Binds 127.0.0.1:port (0 = any free port) and starts serving. False with
    // ErrorText() set when the folder is missing or the port cannot be bound.
    // Each folder's real path is taken here, once.
    // Starting a running server restarts it.
    bool Start(int port = 0);
    // Stops serving, closes every connection and waits for the threads; safe to call twice.
    void Stop();

    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:PORT/" while running, "" otherwise.
    std::string Url() const;
    // The address of a path (relative to "/"), with each segment percent-encoded.
    std::string UrlOf(const std::string& relativePath) const;
    const std::string& RootFolder() const { return m_strRoot; }
    std::string ErrorText() const;

    // Maps a decoded request path ("/a/b.xml") to a regular file inside root.
    // Rejects ".." segments, backslashes, NUL bytes and symbolic links that lead
    // outside root. A folder maps to its index.html or index.htm. Returns false
    // when no servable file exists.
    static bool ResolveRequestPath(const std::string& root, const std::string& requestPath,
                                   std::string& filePath);

    struct Engine;

private:
    std::string m_strRoot;
    std::vector<std::pair<std::string, std::string>> m_mounts;  // (prefix, folder)
    Limits m_limits;
    std::unique_ptr<Engine> m_pEngine;
    int m_nPort = 0;
    std::string m_strError;
    mutable std::mutex m_mutex;
};
