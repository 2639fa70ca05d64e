/*
 * Loads one menu and prints its description, as text or, with --json, as one JSON line. A project
 * file is read straight from its archive into a menu object owned here, while a menu folder is
 * opened through the session's document; both paths end at the same formatter.
 */
#include "CliCommand.h"
#include "CliSession.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuInfo.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/ProjectArchive.h"
#include "xml/XMLManager.h"

static int RunInfo(CliContext& ctx) {
    CliArgs args(ctx.args);
    const bool json = args.TakeFlag("--json");
    std::vector<std::string> paths = args.Positionals();
    if (paths.size() != 1) throw CliUsageError{"expected one menu folder or project file"};

    // A menu folder is read as it is. Of a project file only the two XML files are
    // read, into memory: media are not needed to describe it.
    CliSession session(ctx);
    std::unique_ptr<CMenuProperties> fromProject;
    if (!IsDirectory(paths[0])) {
        CProjectArchiveReader archive;
        // Both results start as errors so that a failed Open leaves its own failure in read and
        // skips the entry reads; each later read runs only while every earlier one succeeded.
        CResult<std::string> menuXml = CError(), openXml = CError();
        CStatus read = archive.Open(WithExtension(paths[0], ".lkp"));
        if (read) read = (menuXml = archive.ReadEntry("menu_data.xml")).Status();
        if (read) read = (openXml = archive.ReadEntry("open_menu_data.xml")).Status();
        if (!read) {
            ShowMessage(ctx.prompt, GetPhrase(2));
            std::fprintf(stderr, "larkspire-cli: %s\n", read.Error().Text().c_str());
            return kCliFailed;
        }
        CXMLManager manager;
        auto loaded = LoadMenuFromBytes(manager, *menuXml, *openXml);
        if (!loaded) {
            ShowError(ctx.prompt, loaded.Error());
            std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", paths[0].c_str());
            return kCliFailed;
        }
        fromProject = loaded.Take();
    } else if (!session.OpenMenu(paths[0])) {
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", paths[0].c_str());
        return kCliFailed;
    }
    // fromProject is set only on the archive path; otherwise the menu just loaded into the
    // session's document by OpenMenu is described.
    const CMenuProperties& props = fromProject ? *fromProject : *session.Document().Menu();
    // The text form is written as the formatter returns it, while the JSON form gets its trailing
    // newline here.
    const std::string out = json ? FormatMenuInfoJson(props) + "\n" : FormatMenuInfoText(props);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kCliOk;
}

LK_CLI_COMMAND(info, "MENU_FOLDER|FILE.lkp [--json]", "prints a menu's type, program version, movie size and item tree",
               RunInfo);
