#pragma once
// The live preview: a tool window with a web view that keeps one host page
// (served over 127.0.0.1, since the web player cannot start from file://) and
// asks it for a fresh player for every load. When the page cannot start the
// player, the window shows the installation's detect.html instead.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include "PreviewHost.h"

#include <atomic>
#include <memory>

class QCheckBox;
class QScrollArea;
class QWebEngineView;
class CLoopbackServer;

class CPreviewWindow : public CPreviewHost {
    Q_OBJECT
public:
    // dataFolder: the installation's Data/ folder (host page, web player,
    // detect.html); workFolder: the document's working folder, wherever it lies.
    CPreviewWindow(const QString& dataFolder, const QString& workFolder);
    ~CPreviewWindow() override;

    // Shows the working folder's menu.swf at the menu's size with a new player.
    // False when the fallback page is shown instead.
    bool LoadPreview(int width, int height) override;
    QSize SizeFor(int width, int height) const override;
    bool IsShowingFallback() const { return m_bFallback; }
    int LoadCount() const { return m_nSerial; }
    // Whether the last load's movie has reported ready.
    bool IsCurrent() const { return m_bCurrent; }
    QWebEngineView* View() const { return m_pView; }
    // Holds the view: it scrolls when the menu is larger than the screen allows.
    QScrollArea* ScrollArea() const { return m_pScroll; }
    // Off: the movie plays in Ruffle (the reference). On: the page draws the
    // same menu with larkspire-menu.js. Switching reloads the current menu.
    QCheckBox* Html5Box() const { return m_pHtml5Box; }
    bool IsHtml5Rendering() const;
    QString RuntimeNote() const override { return m_strRuntimeNote; }
    QString HostUrl() const;

signals:
    // The movie of the latest load reported an event ("ready" with type,
    // items and the top-level texts); msSinceLoad: time since LoadPreview.
    void menuEvent(const QJsonObject& event, qint64 msSinceLoad);
    void fallbackShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnConsole(const QString& message);
    void OnLoadFinished(bool ok);
    void StartPendingLoad();
    void ShowFallback();
    void FitToMenu(int width, int height);
    // Outer size minus inner size: the window manager's frame.
    QSize FrameAllowance() const;

    QString m_strDataFolder;
    QString m_strWorkFolder;
    std::unique_ptr<CLoopbackServer> m_pServer;
    std::atomic<int> m_nServerPort{0};  // read by the request filter on the web engine's thread
    QWebEngineView* m_pView = nullptr;
    QScrollArea* m_pScroll = nullptr;
    QCheckBox* m_pHtml5Box = nullptr;
    bool m_bHostReady = false;    // the host page is loaded and has the web player
    bool m_bHostLoading = false;
    bool m_bFallback = false;
    bool m_bPending = false;      // a load waits for the host page
    bool m_bCurrent = false;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nSerial = 0;
    QString m_strRuntimeNote;     // the page runtime's reason for the movie, this load
    QElapsedTimer m_loadClock;
};
