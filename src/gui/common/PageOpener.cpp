#include "PageOpener.h"

#include "QtText.h"
#include "platform/Paths.h"
#include "server/LoopbackServer.h"

#include <QDesktopServices>
#include <QUrl>

#include <map>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<CLoopbackServer>>& Servers() {
    static std::map<std::string, std::unique_ptr<CLoopbackServer>> servers;
    return servers;
}
}  // namespace

bool OpenPageInBrowser(const std::string& pagePath) {
    const std::string path = NormalizeSeparators(pagePath);
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return false;
    const std::string folder = path.substr(0, slash + 1);
    auto& server = Servers()[folder];
    if (!server) server = std::make_unique<CLoopbackServer>(folder);
    if (!server->IsRunning() && !server->Start(0)) return false;
    return QDesktopServices::openUrl(QUrl(Q(server->UrlOf(path.substr(slash + 1)))));
}

bool OpenWithDesktop(const std::string& pathOrUrl) {
    const QString text = Q(pathOrUrl);
    const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

void StopPageServers() { Servers().clear(); }
