#include "CliCommand.h"

#include <cstdio>

#include "menutypes/MenuInfo.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "xml/XMLManager.h"

static int RunInfo(CliContext& ctx) {
    CliArgs args(ctx.args);
    const bool json = args.TakeFlag("--json");
    std::vector<std::string> paths = args.Positionals();
    if (paths.size() != 1) throw CliUsageError{"expected one menu folder"};
    const std::string folder = WithTrailingSlash(NormalizeSeparators(paths[0]));

    CXMLManager manager;
    std::unique_ptr<CMenuProperties> props = manager.LoadMenu(folder, false);
    if (!props) {
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", folder.c_str());
        return kCliFailed;
    }
    const std::string out = json ? FormatMenuInfoJson(*props) + "\n" : FormatMenuInfoText(*props);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kCliOk;
}

LK_CLI_COMMAND(info, "MENU_FOLDER [--json]", "prints a menu's type, program version, movie size and item tree",
               RunInfo);
