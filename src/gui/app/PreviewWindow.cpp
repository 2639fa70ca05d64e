#include "PreviewWindow.h"

#include "QtText.h"
#include "server/LoopbackServer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Passes the host page's console lines to the window.
class CHostPage : public QWebEnginePage {
public:
    using Handler = std::function<void(const QString&)>;
    CHostPage(Handler handler, QObject* parent) : QWebEnginePage(parent), m_handler(std::move(handler)) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message.startsWith("larkspire-")) m_handler(message);
    }

private:
    Handler m_handler;
};

const char kHostPage[] = "Preview/host.html";

QString T(const char* english, const char* russian) { return QText(english, russian); }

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
    m_pScroll->setAccessibleName(T("Menu preview", "Просмотр меню"));
    m_pView = new QWebEngineView;
    m_pView->setAccessibleName(T("Menu preview", "Просмотр меню"));
    m_pView->setPage(new CHostPage([this](const QString& m) { OnConsole(m); }, m_pView));
    m_pView->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScroll->setWidget(m_pView);
    layout->addWidget(m_pScroll);
    // The same host page serves both runtimes, so switching costs no page load.
    m_pHtml5Box = new QCheckBox(T("HTML5 rendering", "Отрисовка HTML5"), this);
    m_pHtml5Box->setAccessibleName(m_pHtml5Box->text());
    m_pHtml5Box->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_pHtml5Box);
    connect(m_pHtml5Box, &QCheckBox::toggled, this, [this] {
        if (m_nSerial > 0 && !m_bFallback) LoadPreview(m_nWidth, m_nHeight);
    });
    connect(m_pView, &QWebEngineView::loadFinished, this, &CPreviewWindow::OnLoadFinished);
    m_pServer = std::make_unique<CLoopbackServer>(S(m_strDataFolder));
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
    m_bCurrent = false;
    m_loadClock.start();
    FitToMenu(width, height);
    if (!m_pServer->IsRunning() && !m_pServer->Start(0)) {
        ShowFallback();
        return false;
    }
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
    const QString rel = QDir(m_strDataFolder).relativeFilePath(m_strWorkFolder + "menu.swf");
    const QString url = Q(m_pServer->UrlOf(S(rel)));
    const QString script = QString("window.larkspireLoad(%1, %2, %3, %4, %5);")
                               .arg(QString::fromUtf8(QJsonDocument(QJsonArray{url}).toJson(QJsonDocument::Compact)).mid(1).chopped(1))
                               .arg(m_nWidth)
                               .arg(m_nHeight)
                               .arg(m_nSerial)
                               .arg(IsHtml5Rendering() ? "true" : "false");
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
        m_bCurrent = true;
        emit menuReady(event, ms);
    }
}

void CPreviewWindow::ShowFallback() {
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
