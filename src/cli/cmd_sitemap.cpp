/*
 * Writes a site map of a menu project's links into a folder, as an HTML page, an XML file or both.
 * It opens the project with OpenOutputMenu and refuses a menu without items. It then creates the
 * folder, lets CSitemapOptions write the files, and prints the path of each file it was asked for.
 */
#include "platform/Prompt.h"
#include "cmd_output_menu.h"

#include "menu/FlashMenuItem.h"
#include "output/SiteMap.h"

static int RunSitemap(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string out;
    if (!args.TakeOption("--out", out)) throw CliUsageError{"--out DIR is required"};
    CSitemapOptions options;
    args.TakeOption("--base-url", options.m_strBaseUrl);
    // Each format is on unless its --no- flag is given. With both flags, WriteFiles still runs but
    // no path is printed.
    options.m_bHtml = !args.TakeFlag("--no-html");
    options.m_bXml = !args.TakeFlag("--no-xml");
    std::string project = TakeProjectArgument(args);

    OutputMenu source;
    if (!OpenOutputMenu(ctx, project, source, false)) return kCliFailed;
    const CFlashMenuItem* root = source.menu->GetRootItem();
    // A missing root, or a root without a first child, counts as an empty menu, and no folder is
    // created.
    if (!root || !root->m_pFirstChild) {
        std::fprintf(stderr, "larkspire-cli: the menu has no items; nothing written\n");
        return kCliFailed;
    }
    // The separator is added so that the file names printed below append directly to the folder.
    std::string folder = WithTrailingSlash(NormalizeSeparators(out));
    if (!MakeFolder(folder)) {
        std::fprintf(stderr, "larkspire-cli: cannot create %s\n", folder.c_str());
        return kCliFailed;
    }
    if (const CStatus written = options.WriteFiles(root, folder); !written) {
        ShowError(ctx.prompt, written.Error());
        return kCliFailed;
    }
    // The printed paths are the folder plus the fixed names sitemap.htm and sitemap.xml.
    if (options.m_bHtml) std::printf("%ssitemap.htm\n", folder.c_str());
    if (options.m_bXml) std::printf("%ssitemap.xml\n", folder.c_str());
    return kCliOk;
}

LK_CLI_COMMAND(sitemap, "PROJECT --out DIR [--base-url URL] [--no-html] [--no-xml]",
               "writes sitemap.htm and sitemap.xml of the menu's links into DIR", RunSitemap);
