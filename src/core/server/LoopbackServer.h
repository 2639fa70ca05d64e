#pragma once
// Serves one folder read-only over HTTP on 127.0.0.1, on a thread of its own.
// Browsers refuse to run the web player from file:// pages, so the preview and
// the sample pages are shown through this server.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib { class Server; }

class CLoopbackServer {
public:
    // rootFolder: the folder whose files are served; nothing outside it is reachable.
    explicit CLoopbackServer(std::string rootFolder);
    ~CLoopbackServer();
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    // Binds 127.0.0.1:port (0 = any free port) and starts serving. False with
    // ErrorText() set when the folder is missing or the port cannot be bound.
    // Starting a running server restarts it.
    bool Start(int port = 0);
    // Stops serving and waits for the server thread; safe to call twice.
    void Stop();

    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:PORT/" while running, "" otherwise.
    std::string Url() const;
    // The address of a file given relative to the served folder, with each
    // path segment percent-encoded.
    std::string UrlOf(const std::string& relativePath) const;
    const std::string& RootFolder() const { return m_strRoot; }
    std::string ErrorText() const;

    // Maps a decoded request path ("/a/b.xml") to a regular file inside root.
    // Rejects ".." segments, backslashes, NUL bytes and symbolic links that lead
    // outside root. A folder maps to its index.html or index.htm. Returns false
    // when no servable file exists.
    static bool ResolveRequestPath(const std::string& root, const std::string& requestPath,
                                   std::string& filePath);

private:
    std::string m_strRoot;
    std::unique_ptr<httplib::Server> m_pServer;
    std::thread m_thread;
    int m_nPort = 0;
    std::string m_strError;
    mutable std::mutex m_mutex;
};
