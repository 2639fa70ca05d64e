/*
 * Opens the project with its menu files brought into the session's working folder, checks that the
 * requested style exists for the menu's type, and writes the browser sample page set into the
 * chosen folder. It then either prints the path of Test.htm or serves that page until the process
 * is stopped.
 */
#include "platform/Prompt.h"
#include "cmd_output_menu.h"

#include "output/PreviewInBrowserManager.h"

static int RunPreviewPage(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string out;
    if (!args.TakeOption("--out", out)) throw CliUsageError{"--out DIR is required"};
    const bool serve = args.TakeFlag("--serve");
    // -1 marks --style as not given: TakeIntOption keeps the value when the option is absent, so
    // both a missing option and any negative number are refused.
    int style = -1;
    TakeIntOption(args, "--style", style);
    if (style < 0) throw CliUsageError{"--style N is required"};
    std::string project = TakeProjectArgument(args);

    OutputMenu source;
    if (!OpenOutputMenu(ctx, project, source, true)) return kCliFailed;
    const int type = source.menu->GetMenuType();
    // A template of 0 means the menu's type offers no page in this style.
    if (CPreviewInBrowserManager::PageTemplate(type, style) == 0) {
        std::fprintf(stderr, "larkspire-cli: style %d is not offered for menus of type %d\n", style, type);
        return kCliFailed;
    }
    std::string folder = WithTrailingSlash(NormalizeSeparators(out));
    if (!MakeFolder(folder)) {
        std::fprintf(stderr, "larkspire-cli: cannot create %s\n", folder.c_str());
        return kCliFailed;
    }
    CPreviewInBrowserManager manager(source.session->Settings(), nullptr);
    manager.m_strProgramFolder = ctx.programFolder;
    // The page writer reads the menu files from the working copy that OpenOutputMenu filled.
    manager.m_strWorkFolder = source.folder;
    // The chosen folder is the user's: files are added, nothing in it is deleted.
    const CStatus written =
        manager.WritePageSet(type, source.menu->m_nMovieWidth, source.menu->m_nMovieHeight, style, folder);
    if (!written) {
        ShowError(ctx.prompt, written.Error());
        return kCliFailed;
    }
    if (serve) return ServePageUntilStopped(folder + "Test.htm");
    std::printf("%sTest.htm\n", folder.c_str());
    return kCliOk;
}

LK_CLI_COMMAND_NAMED(preview_page, "preview-page", "PROJECT --style N --out DIR [--serve]",
               "writes the browser sample page of the menu in style N (0-6) into DIR; "
               "--serve then serves it on 127.0.0.1 until interrupted, printing its address first", RunPreviewPage);
