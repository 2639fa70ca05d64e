#include "PageOpener.h"

#include "QtText.h"
#include "platform/Paths.h"
#include "server/LoopbackServer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <map>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<CLoopbackServer>>& Servers() {
    static std::map<std::string, std::unique_ptr<CLoopbackServer>> servers;
    return servers;
}
}  // namespace

namespace {
// The page's address on the loopback server of its folder ("" when none can start).
QString ServedUrl(const std::string& pagePath) {
    const std::string path = NormalizeSeparators(pagePath);
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    const std::string folder = path.substr(0, slash + 1);
    auto& server = Servers()[folder];
    if (!server) server = std::make_unique<CLoopbackServer>(folder);
    if (!server->IsRunning() && !server->Start(0)) return {};
    return Q(server->UrlOf(path.substr(slash + 1)));
}
}  // namespace

bool OpenPageInBrowser(const std::string& pagePath) {
    const QString url = ServedUrl(pagePath);
    return !url.isEmpty() && QDesktopServices::openUrl(QUrl(url));
}

void OpenPageInBrowser(const std::string& pagePath, std::function<void()> failed) {
    const QString url = ServedUrl(pagePath);
    if (url.isEmpty()) {
        if (failed) failed();
        return;
    }
    // No parent: a browser that still runs when the program ends must not be
    // ended with it, so a process that has not finished by then is left alone.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && failed) failed();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        if (failed) failed();
        process->deleteLater();
    });
    process->start(QStringLiteral("xdg-open"), {url});
}

bool OpenWithDesktop(const std::string& pathOrUrl) {
    const QString text = Q(pathOrUrl);
    const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

void StopPageServers() { Servers().clear(); }
