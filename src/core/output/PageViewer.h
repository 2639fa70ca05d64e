#pragma once
// Shows pages the program wrote in the user's browser. Browsers refuse the web
// player on file:// pages, so the page's folder is served over the loopback
// server and the browser is handed the http://127.0.0.1:<port>/ address.
#include <functional>
#include <memory>
#include <string>

class CLoopbackServer;

class CPageViewer {
public:
    using OpenUrlFn = std::function<void(const std::string& url)>;

    // `openUrl` hands an address to the browser (the app's shell, a printout in the CLI).
    explicit CPageViewer(OpenUrlFn openUrl);
    virtual ~CPageViewer();
    CPageViewer(const CPageViewer&) = delete;
    CPageViewer& operator=(const CPageViewer&) = delete;

    // Serves the folder of `pagePath` (restarting the server when the folder
    // changes) and opens the page's address. False when the server cannot start.
    virtual bool OpenPage(const std::string& pagePath);

    // The address of the last page opened ("" before the first).
    const std::string& LastUrl() const { return m_strLastUrl; }

private:
    OpenUrlFn m_openUrl;
    std::unique_ptr<CLoopbackServer> m_pServer;
    std::string m_strLastUrl;
};
