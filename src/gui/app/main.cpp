// larkspire [--lang 0|1] [--program-folder DIR] [FILE.lkp]
#include "DesktopRun.h"
#include "QtLanguage.h"
#include "QtPrompt.h"

#include "lang/Lang.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

static void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: larkspire [--lang 0|1] [--program-folder DIR] [FILE.lkp]\n"
                 "Opens the menu editor; FILE.lkp opens that project instead of a random skin.\n"
                 "The command-line tool larkspire-cli works without a display.\n");
}

int main(int argc, char** argv) {
    // Constructed before anything else, so its default programStart marks when the run began, for
    // the splash minimum.
    SStartupOptions options;  // notes the program's start first
    std::string programFolder = ExecutableFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        // Checked before either value-taking option reads argv[++i], so a trailing --lang or
        // --program-folder exits with code 2 instead of reading past argv.
        if ((a == "--lang" || a == "--program-folder") && i + 1 >= argc) {
            std::fprintf(stderr, "larkspire: %s needs a value\n", a.c_str());
            return 2;
        }
        if (a == "--lang") {
            const std::string lang = argv[++i];
            if (lang != "0" && lang != "1") {
                std::fprintf(stderr, "larkspire: --lang takes 0 (English) or 1 (Russian)\n");
                return 2;
            }
            SetStartupLanguage(lang == "1" ? LANG_RUSSIAN : LANG_ENGLISH);
        } else if (a == "--program-folder") {
            // A second --program-folder replaces the first.
            programFolder = WithTrailingSlash(NormalizeSeparators(argv[++i]));
        } else if (a.rfind("-", 0) == 0 && a.size() > 1) {
            std::fprintf(stderr, "larkspire: unknown option %s\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        } else if (options.project) {
            std::fprintf(stderr, "larkspire: only one project file can be opened\n");
            return 2;
        } else {
            options.project = a;
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An empty QT_QPA_PLATFORM counts as unset. When a platform is named, the display variables
    // are not checked, so QT_QPA_PLATFORM=offscreen starts without DISPLAY.
    if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "larkspire: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "without one, use the command-line tool larkspire-cli (see larkspire-cli --help)\n");
        return 1;
    }
    // The web engine's sandbox cannot run as root; the preview then runs without it.
    if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);

    // QApplication has to exist before any widget is created, so it comes after the options are
    // read and before the settings, prompt and run.
    QApplication app(argc, argv);
    app.setApplicationName("Larkspire");
    app.setDesktopFileName("larkspire");
    CProgramSettings settings;
    settings.Init(programFolder);
    // Qt's own texts (standard buttons, editors' menus) in the interface language.
    InstallQtTranslations(app);

    CQtPrompt prompt;
    CDesktopRun run(options, settings, prompt);
    // Broken and Closed both return 0 without entering the event loop; only Running goes on to
    // app.exec().
    switch (run.Start()) {
        case CDesktopRun::EStarted::Broken:
            prompt.MessageBox(CorruptedInstallationText(), "Larkspire", PromptButtons::Ok, PromptIcon::Error);
            return 0;
        case CDesktopRun::EStarted::Closed:
            return 0;
        case CDesktopRun::EStarted::Running:
            break;
    }
    return app.exec();
}
