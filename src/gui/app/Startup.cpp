#include "Startup.h"

#include "MainWindow.h"
#include "QtText.h"
#include "SplashScreen.h"
#include "menutypes/MenuProperties.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

void WaitWithEvents(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {
// The splash's minimum, cut short when the user closes the window behind it:
// the window is live under the splash, and a close there must end the wait
// rather than leave the start-up running for a window that is gone.
void WaitUnlessClosed(CMainWindow& window, int ms) {
    if (ms <= 0 || !window.isVisible()) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QObject::connect(&window, &CMainWindow::closed, &loop, &QEventLoop::quit);
    loop.exec();
}
}  // namespace

bool RunStartup(CMainWindow& window, CSplashScreen& splash, const SStartupOptions& options) {
    splash.show();
    splash.SetStatus(QPhrase(196));
    const bool any = window.LoadPresets([&splash](const std::string& text) { splash.SetStatus(Q(text)); });

    CPresetLibrary& presets = window.Controller().Presets();
    const size_t behaviours =
        std::max({presets.BehavHH().size(), presets.BehavHV().size(), presets.BehavSlide().size()});
    char counts[256];
    std::snprintf(counts, sizeof counts, GetPhrase(197).c_str(), static_cast<int>(presets.SkinPresets().size()),
                  static_cast<int>(behaviours));
    splash.SetStatus(Q(counts) + QPhrase(196));
    // The window gets ready behind the splash (which stays on top); the
    // minimum only covers whatever time the work did not take.
    bool ready = false;
    if (any) {
        window.showMaximized();
        ready = window.FirstShow(options.project);
    }
    const auto since = std::chrono::steady_clock::now() - options.programStart;
    WaitUnlessClosed(window, options.splashMinimumMs -
                                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count()));
    splash.close();
    return any && ready;
}
