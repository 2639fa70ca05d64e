// props: the rows a property panel shows for a menu or one of its items.
#include "CliCommand.h"
#include "CliPanels.h"

#include <cstdio>

#include "menutypes/MenuInfo.h"
#include "platform/Text.h"

// Prints each row of the panel that the session opens, in the grid's order: one tab-separated line
// per row, or one JSON object per row inside a single array.
static int RunProps(CliContext& ctx) {
    CliArgs args(ctx.args);
    // Flags and options are taken before Positionals, because Positionals throws on any "--"
    // argument that is still left.
    const bool json = args.TakeFlag("--json");
    std::string itemPath;
    args.TakeOption("--item", itemPath);
    std::vector<std::string> paths = args.Positionals();
    if (paths.size() != 1) throw CliUsageError{"expected one menu folder or project file"};

    CliPanelSession session(ctx);
    // A nonzero code from Open is returned as the command's exit status, and nothing is printed.
    if (int rc = session.Open(paths[0], itemPath)) return rc;
    const CRecordingGrid& grid = session.Grid();
    std::string out = json ? "[" : "";
    bool first = true;
    for (const CRecordingGrid::Row* row : grid.Rows()) {
        const std::string path = CRecordingGrid::PathOf(*row);
        const std::string value = grid.DisplayText(*row);
        const std::string editor = CliRowEditor(*row);
        if (json) {
            // The first flag puts commas only between objects, so three rows give
            // "[{..},{..},{..}]".
            out += first ? "" : ",";
            out += "{\"id\":" + std::to_string(row->id) + ",\"path\":" + MenuInfoJsonString(path) +
                   ",\"caption\":" + MenuInfoJsonString(row->caption) + ",\"editor\":" + MenuInfoJsonString(editor) +
                   ",\"value\":" + MenuInfoJsonString(value) + ",\"enabled\":" + (row->enabled ? "true" : "false") +
                   ",\"options\":[";
            // Options are written as a JSON array of strings, in the row's order, and an empty
            // list gives "[]".
            for (size_t i = 0; i < row->options.size(); ++i)
                out += (i ? "," : "") + MenuInfoJsonString(row->options[i]);
            out += "]}";
        } else {
            // Values come from the menu file: their control characters are shown, not obeyed.
            out += EscapeControls(path, false) + "\t" + editor + "\t" + EscapeControls(value, false) +
                   (row->enabled ? "" : "\t(disabled)") + "\n";
        }
        first = false;
    }
    if (json) out += "]\n";
    // The whole output is built in memory and written with one fwrite, so an empty grid in JSON
    // mode prints "[]" and a newline.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kCliOk;
}

LK_CLI_COMMAND(props, "MENU_FOLDER|FILE.lkp [--item PATH] [--json]",
               "lists the rows of the general properties panel (or, with --item 2.1, of an item's panel): "
               "path, editor, value",
               RunProps);
