#include "CliCommand.h"
#include "CliSession.h"

#include <cstdio>

#include "menutypes/MenuInfo.h"
#include "menutypes/MenuProperties.h"
#include "document/MenuDocument.h"

static int RunInfo(CliContext& ctx) {
    CliArgs args(ctx.args);
    const bool json = args.TakeFlag("--json");
    std::vector<std::string> paths = args.Positionals();
    if (paths.size() != 1) throw CliUsageError{"expected one menu folder or project file"};

    // A menu folder is read as it is; a project file is opened into a private working folder.
    CliSession session(ctx.programFolder);
    if (!session.OpenMenu(paths[0])) {
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", paths[0].c_str());
        return kCliFailed;
    }
    const CMenuProperties& props = *session.Document().Menu();
    const std::string out = json ? FormatMenuInfoJson(props) + "\n" : FormatMenuInfoText(props);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kCliOk;
}

LK_CLI_COMMAND(info, "MENU_FOLDER|FILE.lkp [--json]", "prints a menu's type, program version, movie size and item tree",
               RunInfo);
