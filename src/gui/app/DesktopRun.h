#pragma once
// One run of the desktop program after its settings are read: its own session
// folder, the sweep of the sessions earlier runs left, the splash and the
// window, then the question about unsaved menus they left and the news.
#include "Startup.h"

#include <memory>
#include <vector>

class CLeftSession;
class CMainWindow;
class CProgramSettings;
class CQtPrompt;
class CSession;
class CSessionKeeper;
class CSplashScreen;

class CDesktopRun {
public:
    // `settings` (read already) are the program's; `prompt` asks and tells on
    // the window's behalf (both outlive the run).
    CDesktopRun(SStartupOptions options, CProgramSettings& settings, CQtPrompt& prompt);
    // Leaves nothing behind: the window goes, then the session folder.
    ~CDesktopRun();

    enum class EStarted {
        Running,  // the window is open: run the event loop
        Closed,   // the user closed the window while the program started: it ends here
        Broken,   // the installation has no skin at all
    };
    // The start-up sequence.
    EStarted Start();

    CMainWindow& Window() { return *m_pWindow; }
    CSession* Session() const { return m_pSession.get(); }

private:
    SStartupOptions m_options;
    CProgramSettings& m_settings;
    CQtPrompt& m_prompt;
    std::unique_ptr<CSession> m_pSession;
    std::vector<std::unique_ptr<CLeftSession>> m_left;
    std::unique_ptr<CSplashScreen> m_pSplash;
    std::unique_ptr<CMainWindow> m_pWindow;
    std::unique_ptr<CSessionKeeper> m_pKeeper;
};
