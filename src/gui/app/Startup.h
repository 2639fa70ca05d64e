#pragma once
// The start-up sequence between the splash screen and the first showing.
#include <optional>
#include <string>

class CMainWindow;
class CSplashScreen;

struct SStartupOptions {
    std::optional<std::string> project;  // opened instead of a random skin
    int splashMinimumMs = 3000;          // the splash stays at least this long
    int finalStatusMs = 1000;            // and this long after its last line
};

// Loads the presets under the splash, waits (the event loop keeps running),
// closes the splash and shows the window with a project. False when no skin
// could be loaded: the installation is broken and the window is not shown.
bool RunStartup(CMainWindow& window, CSplashScreen& splash, const SStartupOptions& options);

// Runs the event loop for `ms` milliseconds.
void WaitWithEvents(int ms);
