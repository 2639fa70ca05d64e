#include "PreviewWindow.h"

#include "QtText.h"
#include "output/MovieTrust.h"
#include "server/LoopbackServer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Diagnostics on standard error: QT_LOGGING_RULES="larkspire.preview.info=true"
// tells when each menu is ready; the player failing to start is always told.
Q_LOGGING_CATEGORY(lcPreview, "larkspire.preview", QtWarningMsg)

namespace {

// The page runtime's reason codes for playing a menu in the movie, in the user's
// language; anything else (an unexpected failure) is shown as the page said it.
QString RuffleReasonText(const QString& code) {
    if (code == "movie-clips") return QText(EText::PlaysInRuffleForMovieClips);
    if (code.startsWith("no-web-font:")) return QText(EText::PlaysInRuffleForFont).arg(code.mid(12));
    return code;
}

// What the preview may load: the loopback server's own pages and files, the
// fallback page's folder, and what pages make in memory. Nothing the movie asks
// for reaches another address (another local port included).
bool IsPreviewAddress(const QUrl& url, int serverPort, const QString& fallbackFolder) {
    const QString scheme = url.scheme();
    if (scheme == "data" || scheme == "blob" || scheme == "about") return true;
    if (scheme == "http") return url.host() == "127.0.0.1" && serverPort > 0 && url.port() == serverPort;
    if (scheme == "file") return url.toLocalFile().startsWith(fallbackFolder);
    return false;
}

class CPreviewRequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    CPreviewRequestFilter(const std::atomic<int>& port, QString fallbackFolder, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_port(port), m_fallbackFolder(std::move(fallbackFolder)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!IsPreviewAddress(info.requestUrl(), m_port.load(), m_fallbackFolder)) info.block(true);
    }

private:
    const std::atomic<int>& m_port;
    const QString m_fallbackFolder;
};

// Passes the host page's console lines to the window; the page never navigates
// away (an item's link is not followed inside the preview).
class CHostPage : public QWebEnginePage {
public:
    using Handler = std::function<void(const QString&)>;
    CHostPage(QWebEngineProfile* profile, Handler handler, std::function<bool(const QUrl&)> mayShow, QObject* parent)
        : QWebEnginePage(profile, parent), m_handler(std::move(handler)), m_mayShow(std::move(mayShow)) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message.startsWith("larkspire-")) m_handler(message);
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return !isMainFrame || m_mayShow(url);
    }

private:
    Handler m_handler;
    std::function<bool(const QUrl&)> m_mayShow;
};

const char kHostPage[] = "Preview/host.html";
const char kWorkMount[] = "work/";

}  // namespace

CPreviewWindow::CPreviewWindow(const QString& dataFolder, const QString& workFolder)
    : CPreviewHost(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_strDataFolder(QDir(dataFolder).absolutePath() + "/"),
      m_strWorkFolder(QDir(workFolder).absolutePath() + "/") {
    setWindowTitle(QPhrase(207));
    setAccessibleName(QPhrase(207));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setWidgetResizable(false);
    m_pScroll->setAccessibleName(QText(EText::MenuPreview));
    m_pView = new QWebEngineView;
    m_pView->setAccessibleName(QText(EText::MenuPreview));
    // A profile of its own: the filter of what the preview may load applies to it alone.
    const QString fallbackFolder = m_strDataFolder + "FlashPlayerDetect/";
    auto* profile = new QWebEngineProfile(this);
    profile->setUrlRequestInterceptor(new CPreviewRequestFilter(m_nServerPort, fallbackFolder, profile));
    m_pView->setPage(new CHostPage(
        profile, [this](const QString& m) { OnConsole(m); },
        [this, fallbackFolder](const QUrl& url) {
            return url == QUrl(HostUrl()) || (url.isLocalFile() && url.toLocalFile().startsWith(fallbackFolder));
        },
        m_pView));
    m_pView->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScroll->setWidget(m_pView);
    layout->addWidget(m_pScroll);
    // The same host page serves both runtimes, so switching costs no page load.
    m_pHtml5Box = new QCheckBox(QText(EText::HTML5Rendering), this);
    m_pHtml5Box->setAccessibleName(m_pHtml5Box->text());
    m_pHtml5Box->setContentsMargins(4, 0, 4, 0);
    // Visitors see the menu drawn by the page runtime, so the preview does too;
    // the box off plays the movie in Ruffle.
    m_pHtml5Box->setChecked(true);
    layout->addWidget(m_pHtml5Box);
    connect(m_pHtml5Box, &QCheckBox::toggled, this, [this] {
        if (m_nSerial > 0 && !m_bFallback) LoadPreview(m_nWidth, m_nHeight);
    });
    connect(m_pView, &QWebEngineView::loadFinished, this, &CPreviewWindow::OnLoadFinished);
    // The server shows the host page, the web player and the menu's working folder,
    // wherever that lies, and nothing else of the installation or the disk.
    m_pServer = std::make_unique<CLoopbackServer>();
    m_pServer->Mount("/Preview/", S(m_strDataFolder + "Preview/"));
    m_pServer->Mount("/Scripts/", S(m_strDataFolder + "Scripts/"));
    m_pServer->Mount(std::string("/") + kWorkMount, S(m_strWorkFolder));
    resize(100, 100);
}

CPreviewWindow::~CPreviewWindow() {
    // The view goes before the server it reads from.
    delete m_pView;
    m_pView = nullptr;
    if (m_pServer) m_pServer->Stop();
}

QString CPreviewWindow::HostUrl() const { return m_pServer->IsRunning() ? Q(m_pServer->UrlOf(kHostPage)) : QString(); }

bool CPreviewWindow::LoadPreview(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    ++m_nSerial;
    m_strRuntimeNote.clear();
    m_bCurrent = false;
    m_loadClock.start();
    FitToMenu(width, height);
    if (!m_pServer->IsRunning() && !m_pServer->Start(0)) {
        ShowFallback();
        return false;
    }
    m_nServerPort = m_pServer->Port();
    m_bPending = true;
    if (m_bHostReady) {
        StartPendingLoad();
    } else if (!m_bHostLoading) {
        m_bHostLoading = true;
        m_bFallback = false;
        m_pView->load(QUrl(HostUrl()));
    }
    return !m_bFallback;
}

bool CPreviewWindow::IsHtml5Rendering() const { return m_pHtml5Box->isChecked(); }

QSize CPreviewWindow::SizeFor(int width, int height) const {
    const int w = std::max(width, 1), h = std::max(height, 1);
    return QSize(std::max(w, m_pHtml5Box->sizeHint().width()), h + m_pHtml5Box->sizeHint().height());
}

void CPreviewWindow::FitToMenu(int width, int height) {
    // The movie is shown at its own size: the view is exactly the menu, the
    // runtime switch sits below it. A menu larger than the room left on the
    // screen from where the window stands is scrolled instead.
    m_pView->setFixedSize(std::max(width, 1), std::max(height, 1));
    QSize size = SizeFor(width, height);
    if (QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        const QPoint at = isVisible() ? geometry().topLeft() : pos() + QPoint(0, FrameAllowance().height());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int maxW = std::max(120, room.right() - at.x() - FrameAllowance().width());
        const int maxH = std::max(120, room.bottom() - at.y() - FrameAllowance().width());
        const bool tooWide = size.width() > maxW, tooHigh = size.height() > maxH;
        // A scroll bar in one direction takes room from the other.
        if (tooWide || tooHigh)
            size = QSize(std::min(size.width() + (tooHigh ? bar : 0), maxW), std::min(size.height() + (tooWide ? bar : 0), maxH));
    }
    setFixedSize(size);
}

QSize CPreviewWindow::FrameAllowance() const {
    // The window manager's frame is known once the window is shown; before
    // that, a title bar and thin borders are assumed.
    if (isVisible() && frameGeometry().size() != size())
        return frameGeometry().size() - size();
    return QSize(8, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
}

void CPreviewWindow::StartPendingLoad() {
    if (!m_bPending || !m_bHostReady) return;
    m_bPending = false;
    const QString url = Q(m_pServer->UrlOf(std::string(kWorkMount) + "menu.swf"));
    // Only one of our players whose media run no code may reach the page's script;
    // the page checks that the bytes it is served are that movie.
    const QString trusted = Q(ScriptableMovieHash(S(QDir::cleanPath(m_strDataFolder + "..") + "/"), S(m_strWorkFolder)));
    const auto quoted = [](const QString& text) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    const QString script = QString("window.larkspireLoad(%1, %2, %3, %4, %5, %6);")
                               .arg(quoted(url))
                               .arg(m_nWidth)
                               .arg(m_nHeight)
                               .arg(m_nSerial)
                               .arg(IsHtml5Rendering() ? "true" : "false")
                               .arg(quoted(trusted));
    m_pView->page()->runJavaScript(script);
}

void CPreviewWindow::OnLoadFinished(bool ok) {
    if (m_bFallback) return;
    m_bHostLoading = false;
    // The page reports itself ready on the console; a page that did not load
    // at all never will.
    if (!ok) ShowFallback();
}

void CPreviewWindow::OnConsole(const QString& message) {
    // "larkspire-<kind>:<serial>:<text>"
    const int first = message.indexOf(':');
    const int second = message.indexOf(':', first + 1);
    if (first < 0 || second < 0) return;
    const QString kind = message.mid(10, first - 10);
    const int serial = message.mid(first + 1, second - first - 1).toInt();
    const QString text = message.mid(second + 1);
    if (kind == "host") {
        if (text == "ready") {
            m_bHostReady = true;
            StartPendingLoad();
        } else if (text.startsWith("movie ") && serial == m_nSerial) {
            m_strRuntimeNote = RuffleReasonText(text.mid(6));
            emit playsInRuffle(m_strRuntimeNote);
        } else if (text.startsWith("failed") && (serial == m_nSerial || serial == 0)) {
            ShowFallback();
        }
        return;
    }
    if (kind != "menu" || serial != m_nSerial) return;  // a late word from a replaced player
    const QJsonObject event = QJsonDocument::fromJson(text.toUtf8()).object();
    const qint64 ms = m_loadClock.elapsed();
    emit menuEvent(event, ms);
    if (event.value("event").toString() == "ready") {
        qCInfo(lcPreview, "menu ready (load %d, %lld ms)", m_nSerial, static_cast<long long>(ms));
        m_bCurrent = true;
        emit menuReady(event, ms);
    }
}

void CPreviewWindow::ShowFallback() {
    qCWarning(lcPreview, "the web player cannot start here: showing %s", qPrintable(m_strDataFolder + "FlashPlayerDetect/detect.html"));
    m_bFallback = true;
    m_bHostReady = false;
    m_bHostLoading = false;
    m_bPending = false;
    m_pView->load(QUrl::fromLocalFile(m_strDataFolder + "FlashPlayerDetect/detect.html"));
    if (m_nWidth > 0) FitToMenu(m_nWidth, m_nHeight);
    emit fallbackShown();
}

void CPreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
