#include "DesktopRun.h"

#include "MainWindow.h"
#include "QtPrompt.h"
#include "RecoveryOffer.h"
#include "SessionKeeper.h"
#include "SplashScreen.h"
#include "session/ProgramSession.h"
#include "settings/ProgramSettings.h"
#include "session/SessionSweep.h"
#include "settings/UserPlaces.h"

#ifdef LK_HAVE_DIALOGS
#include "dialogs/NewsWindow.h"
#endif

#include <cstdio>

CDesktopRun::CDesktopRun(SStartupOptions options, CProgramSettings& settings, CQtPrompt& prompt)
    : m_options(std::move(options)), m_settings(settings), m_prompt(prompt) {
    CResult<std::unique_ptr<CSession>> session = StartProgramSession(kDesktopProgram);
    if (session)
        m_pSession = session.Take();
    else
        std::fprintf(stderr, "larkspire: no working folder of its own (%s); using the installation's\n",
                     session.Error().Text().c_str());
    // This run's own session is locked, so the sweep leaves it alone.
    m_left = SweepSessions(UserPlaces().sessions);
    m_pSplash = std::make_unique<CSplashScreen>(m_settings.m_strProgramFolder);
    m_pWindow = std::make_unique<CMainWindow>(m_settings, m_prompt);
    // Its boxes and dialogs belong to the window.
    m_prompt.SetParent(m_pWindow.get());
    if (m_pSession) m_pKeeper = std::make_unique<CSessionKeeper>(m_pWindow->Document(), *m_pSession, m_settings);
}

CDesktopRun::~CDesktopRun() {
    m_pKeeper.reset();
    m_prompt.SetParent(nullptr);
    m_pWindow.reset();
    m_pSplash.reset();
    m_left.clear();
    m_pSession.reset();
    SetSessionFolder("");
}

CDesktopRun::EStarted CDesktopRun::Start() {
    if (!RunStartup(*m_pWindow, *m_pSplash, m_options)) return EStarted::Broken;
    // Closed under the splash: no question and no news for a window that is gone,
    // and no event loop, which no window would ever end.
    if (!m_pWindow->isVisible()) return EStarted::Closed;
    OfferRecovery(*m_pWindow, std::move(m_left));
    m_left.clear();
#ifdef LK_HAVE_DIALOGS
    ShowNewsAfterUpdate(m_settings, m_pWindow.get());
#endif
    return EStarted::Running;
}
