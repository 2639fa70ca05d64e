/*
 * Prints the HEAD or BODY code that embeds a menu in a web page. GenerateCode builds it from
 * CPublishParams, which are filled from the options and then from the opened menu.
 */
#include "cmd_output_menu.h"

#include "output/PublishParams.h"

static int RunSnippet(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string part;
    if (!args.TakeOption("--part", part)) throw CliUsageError{"--part head|body is required"};
    if (part != "head" && part != "body") throw CliUsageError{"--part takes head or body"};
    CPublishParams params;
    params.m_bHead = part == "head";
    // Default page code. --page-code, taken below, replaces it.
    params.m_strPageCode = "a_b_c";
    TakeMethodOption(args, params.m_nPositioning);
    args.TakeOption("--title", params.m_strPageTitle);
    TakeIntOption(args, "--top", params.m_nTop);
    TakeIntOption(args, "--left", params.m_nLeft);
    TakeIntOption(args, "--z", params.m_nZIndex);
    args.TakeOption("--page-code", params.m_strPageCode);
    std::string project = TakeProjectArgument(args);

    OutputMenu source;
    if (!OpenOutputMenu(ctx, project, source, false)) return kCliFailed;
    // The menu is attached after every option is read, so GenerateCode sees both.
    params.SetMenu(*source.menu);
    // The bytes exactly as they go into a page.
    std::string code = GenerateCode(params);
    // Written with fwrite so the bytes are exact; no newline is added.
    std::fwrite(code.data(), 1, code.size(), stdout);
    return kCliOk;
}

LK_CLI_COMMAND(snippet,
               "PROJECT --part head|body [--method simple|layered|flying] [--title T] [--top N] [--left N] [--z N] "
               "[--page-code CODE]",
               "prints the HEAD or BODY code that embeds the menu in a page", RunSnippet);
