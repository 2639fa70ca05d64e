/*
 * Copies a menu folder by loading it and saving it again into a destination folder, so the output
 * is whatever the program's own save produces from the loaded properties. Each failure (load,
 * folder creation or save) is reported both through the prompt and as a line on stderr, and
 * returns the failure status.
 */
#include "CliCommand.h"

#include <cstdio>
#include <filesystem>

#include "menutypes/MenuProperties.h"
#include "menutypes/MenuFolder.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "xml/XMLManager.h"

// Loads a menu folder and writes its two XML files into another folder, with
// the source documents as templates: what every save of the program does.
static int RunResave(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::vector<std::string> paths = args.Positionals();
    if (paths.size() != 2) throw CliUsageError{"expected SRC and DST folders"};
    // Both paths are normalized and end in a separator before they go to the loader and the saver.
    const std::string src = WithTrailingSlash(NormalizeSeparators(paths[0]));
    const std::string dst = WithTrailingSlash(NormalizeSeparators(paths[1]));

    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenu(manager, src, false);
    if (!loaded) {
        ShowError(ctx.prompt, loaded.Error());
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", src.c_str());
        return kCliFailed;
    }
    std::error_code ec;
    // create_directories reports failure through ec instead of throwing. The check below decides
    // success, so a folder that already exists also passes.
    std::filesystem::create_directories(dst, ec);
    if (!IsDirectory(dst)) {
        std::fprintf(stderr, "larkspire-cli: cannot create the folder %s\n", dst.c_str());
        return kCliFailed;
    }
    // Take moves the loaded properties out of the result, and props owns them until the function
    // returns.
    std::unique_ptr<CMenuProperties> props = loaded.Take();
    if (CStatus saved = SaveMenu(manager, dst, props.get()); !saved) {
        ShowError(ctx.prompt, saved.Error());
        std::fprintf(stderr, "larkspire-cli: cannot save the menu into %s\n", dst.c_str());
        return kCliFailed;
    }
    return kCliOk;
}

LK_CLI_COMMAND(resave, "SRC DST", "loads the menu folder SRC and saves its two XML files into DST", RunResave);
