/*
 * Publishes a menu project as a web page. The options set the page title, the positioning method
 * and the offsets, and OpenOutputMenu opens the project. A CPublishModel filled from those values
 * writes the page, and the command then prints the page path or serves it.
 */
#include "platform/Prompt.h"
#include "cmd_output_menu.h"

#include "output/OutputText.h"
#include "output/PublishModel.h"

static int RunPublish(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string out;
    if (!args.TakeOption("--out", out)) throw CliUsageError{"--out PAGE is required"};
    // Zero is the value of the method and of each offset when its option is absent.
    int method = 0, top = 0, left = 0, z = 0;
    std::string title = "Untitled";
    const bool serve = args.TakeFlag("--serve");
    TakeMethodOption(args, method);
    args.TakeOption("--title", title);
    TakeIntOption(args, "--top", top);
    TakeIntOption(args, "--left", left);
    TakeIntOption(args, "--z", z);
    std::string project = TakeProjectArgument(args);

    OutputMenu source;
    if (!OpenOutputMenu(ctx, project, source, true)) return kCliFailed;

    // The lambda returns source.menu each time it is called, and it captures by reference, so
    // source must outlive model.
    CPublishModel model(source.session->Settings(), [&] { return source.menu; }, nullptr);
    model.m_strProgramFolder = ctx.programFolder;
    model.m_strWorkFolder = source.folder;
    model.m_strPageTitle = title;
    model.m_nPositioning = method;
    model.m_nTop = top;
    model.m_nLeft = left;
    model.m_nZIndex = z;
    // Called only after every field above is assigned, so it sees the final title, method and
    // offsets.
    model.UpdateCode();

    // PublishPagePath derives the page file from --out. Its folder is created first, and an empty
    // folder means the current one.
    std::string page = CPublishModel::PublishPagePath(out);
    std::string folder = FolderOfPath(page);
    if (!folder.empty()) MakeFolder(folder);
    const CResult<std::string> published = model.PublishTo(page);
    if (!published) {
        ShowError(ctx.prompt, published.Error());
        return kCliFailed;
    }
    // A non-empty success text is shown as a message, and an empty one shows nothing.
    if (!published->empty()) ShowMessage(ctx.prompt, *published);
    // With --serve the command blocks serving the written page and returns that call's status,
    // without printing the path here.
    if (serve) return ServePageUntilStopped(model.LastPagePath());
    std::printf("%s\n", model.LastPagePath().c_str());
    return kCliOk;
}

LK_CLI_COMMAND(publish,
               "PROJECT --out PAGE [--method simple|layered|flying] [--title T] [--top N] [--left N] [--z N] [--serve]",
               "writes the menu's web page (as PAGE with the extension .htm) with the menu files beside it; "
               "--serve then serves it on 127.0.0.1 until interrupted, printing its address first",
               RunPublish);
