#pragma once
// The start-up sequence between the splash screen and the first showing.
#include <chrono>
#include <optional>
#include <string>

class CMainWindow;
class CSplashScreen;

struct SStartupOptions {
    std::optional<std::string> project;  // opened instead of a random skin
    int splashMinimumMs = 3000;          // the splash stays at least this long after `programStart`
    // When the program started (main() sets it first thing); the splash minimum counts from here.
    std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
};

// Loads the presets under the splash and gets the window ready with a project
// behind it, then closes the splash once the minimum has passed (the event loop
// keeps running meanwhile; a window the user closes meanwhile ends the wait).
// False when no skin could be loaded: the installation is broken and the
// window is not shown.
bool RunStartup(CMainWindow& window, CSplashScreen& splash, const SStartupOptions& options);

// Runs the event loop for `ms` milliseconds.
void WaitWithEvents(int ms);
