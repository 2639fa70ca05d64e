/*
 * Opens a written page by serving its folder from a loopback server and handing that server's
 * address for the page to the callback.
 */
#include "output/PageViewer.h"

#include "output/OutputText.h"
#include "platform/Paths.h"
#include "server/LoopbackServer.h"

CPageViewer::CPageViewer(OpenUrlFn openUrl) : m_openUrl(std::move(openUrl)) {}

CPageViewer::~CPageViewer() = default;

bool CPageViewer::OpenPage(const std::string& pagePath) {
    std::string path = NormalizeSeparators(pagePath);
    std::string folder = FolderOfPath(path);
    if (folder.empty()) folder = "./";
    // The server is reused while it runs and serves the same folder; otherwise a new one replaces
    // it, freeing the old one.
    if (!m_pServer || m_pServer->RootFolder() != folder || !m_pServer->IsRunning()) {
        m_pServer = std::make_unique<CLoopbackServer>(folder);
        if (!m_pServer->Start(0)) return false;
    }
    m_strLastUrl = m_pServer->UrlOf(FileNameOf(path));
    if (m_openUrl) m_openUrl(m_strLastUrl);
    return true;
}
