#pragma once
// Shared by the web output commands: opens PROJECT (a .lkp project file or a
// menu folder) and tells where its menu files lie, plus option parsing.
#include "CliCommand.h"
#include "CliSession.h"

#include "fileops/FileOps.h"
#include "menutypes/MenuProperties.h"
#include "output/PageViewer.h"
#include "platform/Paths.h"
#include "document/MenuDocument.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

struct OutputMenu {
    std::unique_ptr<CliSession> session;
    const CMenuProperties* menu = nullptr;
    std::string folder;   // holds menu.swf, both XML files and menu_data/; ends with "/"
};

// False (after a message on stderr) when PROJECT cannot be opened. With
// `needFiles`, the menu files are brought into a working copy (out.folder).
inline bool OpenOutputMenu(const CliContext& ctx, const std::string& path, OutputMenu& out, bool needFiles) {
    out.session = std::make_unique<CliSession>(ctx);
    if (!out.session->OpenMenu(path) || !out.session->Document().Menu()) {
        std::fprintf(stderr, "larkspire-cli: cannot open %s\n", path.c_str());
        return false;
    }
    // The pages take the menu from the session's working folder. A project file
    // is unpacked there; a menu folder is copied there. Without a player movie of
    // its own (test menus, bare skins) the menu gets its type's movie.
    if (needFiles) {
        const std::string work = out.session->WorkFolder();
        CFileOps ops;
        ops.SetOverwriteMode(true);
        if (IsDirectory(path)) {
            const std::string source = WithTrailingSlash(NormalizeSeparators(path));
            // The folder's own note is not taken on trust: RestoreWebNote gives ours to our movie.
            for (const char* name : {"menu.swf", "menu_data.xml", "open_menu_data.xml", "menu_data"})
                if (PathExists(source + name)) ops.Copy(source + name, work);
        }
        if (!IsRegularFile(work + "menu.swf"))
            out.session->Document().CopyTypePlayer(out.session->Document().Menu()->GetMenuType());
        else
            out.session->Document().RestoreWebNote();
        if (!IsRegularFile(work + "menu.swf")) {
            std::fprintf(stderr, "larkspire-cli: no player movie for %s\n", path.c_str());
            return false;
        }
    }
    out.menu = out.session->Document().Menu();
    out.folder = out.session->WorkFolder();
    return true;
}

// "--name N" as a whole decimal number; keeps `value` when the option is absent.
inline void TakeIntOption(CliArgs& args, const std::string& name, int& value) {
    std::string text;
    if (!args.TakeOption(name, text)) return;
    try {
        size_t used = 0;
        int n = std::stoi(text, &used);
        if (used == text.size()) {
            value = n;
            return;
        }
    } catch (const std::exception&) {
    }
    throw CliUsageError{name + " takes a whole number, not \"" + text + "\""};
}

// --method simple|layered|flying as the positioning code 0, 1 or 4.
inline void TakeMethodOption(CliArgs& args, int& method) {
    std::string text;
    if (!args.TakeOption("--method", text)) return;
    if (text == "simple") method = 0;
    else if (text == "layered") method = 1;
    else if (text == "flying") method = 4;
    else throw CliUsageError{"--method takes simple, layered or flying"};
}

// The single PROJECT argument.
inline std::string TakeProjectArgument(CliArgs& args) {
    std::vector<std::string> rest = args.Positionals();
    if (rest.size() != 1) throw CliUsageError{"expected one project file or menu folder"};
    return rest[0];
}

// Makes `folder` (and its parents) when missing; false when it cannot be made.
inline bool MakeFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return IsDirectory(folder);
}

// --serve: shows the written page the way the app does, through the loopback
// server; prints its address as the first line and serves until SIGINT or SIGTERM.
inline int ServePageUntilStopped(const std::string& pagePath) {
    // Only sigwait below receives the stop signals, not the server thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CPageViewer viewer([](const std::string& url) {
        std::printf("%s\n", url.c_str());
        std::fflush(stdout);
    });
    if (!viewer.OpenPage(pagePath)) {
        std::fprintf(stderr, "larkspire-cli: cannot serve %s\n", pagePath.c_str());
        return kCliFailed;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    return kCliOk;
}
