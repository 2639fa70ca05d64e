// set: commits values to property panel rows as a user would, then saves.
#include "CliCommand.h"
#include "CliPanels.h"
#include "CliSession.h"

#include <cstdio>

#include "panels/GenPropertiesCtrl.h"
#include "panels/GridValues.h"
#include "panels/PanelBase.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// One ROW=VALUE argument, split at its first '='. row stays null until Resolve runs once the panel
// is open.
struct Assignment {
    std::string name;
    std::string value;
    const CRecordingGrid::Row* row = nullptr;
};

// Formats rows for an error message, one per line as the path followed by "(#id)".
std::string Candidates(const std::vector<const CRecordingGrid::Row*>& rows) {
    std::string out;
    for (const auto* r : rows) out += "\n  " + CRecordingGrid::PathOf(*r) + "  (#" + std::to_string(r->id) + ")";
    return out;
}

// The row named by a path, a trailing part of one, or "#ID".
const CRecordingGrid::Row* Resolve(const CRecordingGrid& grid, const std::string& name) {
    // "#" followed only by digits selects by id, so "#12" looks up row 12. "#" alone or "#1a"
    // falls through to name matching.
    if (name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        if (const auto* row = grid.Find(std::stoi(name.substr(1)))) return row;
        throw CliUsageError{"no row " + name};
    }
    // Exactly one match is used. No match or several matches throw a usage error.
    std::vector<const CRecordingGrid::Row*> matches = grid.Match(name);
    if (matches.size() == 1) return matches[0];
    if (matches.empty()) {
        // Suggest rows whose caption contains the last part of the name.
        const std::string last = ToLowerAscii(name.substr(name.find_last_of('/') == std::string::npos
                                                              ? 0 : name.find_last_of('/') + 1));
        std::vector<const CRecordingGrid::Row*> near;
        for (const auto* r : grid.Rows())
            if (!last.empty() && ToLowerAscii(r->caption).find(last) != std::string::npos) near.push_back(r);
        throw CliUsageError{"unknown row \"" + name + "\"" + (near.empty() ? "" : "; candidates:" + Candidates(near))};
    }
    // Every match is listed so that the user can pick a longer path or an id.
    throw CliUsageError{"ambiguous row \"" + name + "\"; candidates:" + Candidates(matches)};
}

}  // namespace

static int RunSet(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string itemPath;
    args.TakeOption("--item", itemPath);
    std::vector<std::string> pos = args.Positionals();
    if (pos.size() < 2) throw CliUsageError{"expected a menu folder or project file and ROW=VALUE assignments"};

    std::vector<Assignment> assignments;
    for (size_t i = 1; i < pos.size(); ++i) {
        const size_t eq = pos[i].find('=');
        // An empty row name is refused, but an empty value is allowed. For a file row, an empty
        // value only clears the file.
        if (eq == std::string::npos || eq == 0) throw CliUsageError{"expected ROW=VALUE, got \"" + pos[i] + "\""};
        // Splitting at the first '=' keeps later ones in the value, so "Title=a=b" sets Title to
        // "a=b".
        assignments.push_back({pos[i].substr(0, eq), pos[i].substr(eq + 1), nullptr});
    }

    CliPanelSession session(ctx);
    if (int rc = session.Open(pos[0], itemPath)) return rc;
    CRecordingGrid& grid = session.Grid();
    CPropertiesPanelBase& panel = session.Panel();
    // Every name is checked before anything changes.
    for (auto& a : assignments) a.row = Resolve(grid, a.name);

    for (const auto& a : assignments) {
        const CRecordingGrid::Row& row = *a.row;
        const std::string path = CRecordingGrid::PathOf(row);
        // Prints the row path and the reason, then returns the failure status. Any early return
        // skips session.Save below, even after earlier assignments were applied.
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "larkspire-cli: %s: %s\n", path.c_str(), why.c_str());
            return kCliFailed;
        };
        if (!row.enabled) return fail("the row is disabled");
        std::string why;
        // The panel's role for the row decides how the value is entered: through a file button, a
        // text dialog, a typed value or not at all.
        switch (panel.RoleOf(row.id)) {
        case CPropertiesPanelBase::RowRole::File: {
            // The button deletes a file that is set and asks for one that is not;
            // the command line's value is the answer.
            if (!grid.DisplayText(row).empty()) grid.PressButton(row);
            if (!a.value.empty()) {
                if (!IsRegularFile(a.value)) return fail("no file " + a.value);
                // The path is given only if the press asks a question. If the row is still empty
                // afterwards, the import counts as failed.
                if (panel.PressButton(row.id).question) panel.AnswerButton(row.id, a.value);
                if (grid.DisplayText(row).empty()) return fail("cannot import " + a.value);
            }
            break;
        }
        case CPropertiesPanelBase::RowRole::DialogText: {
            // The editor dialog behind the button answers with the value.
            auto answer = [&](const STextTarget&) { return std::optional<std::string>(a.value); };
            // Both editor hooks are set because the row may open either one. They are reset to
            // null after the press so that a later press does not get this value.
            panel.Hooks().editHtmlText = answer;
            panel.Hooks().editCss = answer;
            grid.PressButton(row);
            panel.Hooks().editHtmlText = nullptr;
            panel.Hooks().editCss = nullptr;
            break;
        }
        case CPropertiesPanelBase::RowRole::Typed:
            // The custom font needs a font file: set-font takes one.
            if (auto* general = dynamic_cast<CGenPropertiesCtrl*>(&panel);
                general && row.id == general->m_nFontOptionsRowId && row.options.size() > 1 && a.value == row.options[1])
                return fail("a custom font is converted from a TrueType file with set-font");
            // Check-box rows take a parsed boolean. Other rows go through Commit, which can refuse
            // the value and explain why.
            if (row.hasCheck) {
                const auto b = ParseGridBool(a.value, {});
                if (!b) return fail("expected True/False/1/0");
                grid.SetChecked(row, *b);
            } else if (!grid.Commit(row, a.value, &why)) {
                return fail("\"" + a.value + "\" refused: " + why);
            }
            break;
        // Action and None rows take no value, so an assignment to them fails.
        case CPropertiesPanelBase::RowRole::Action:
        case CPropertiesPanelBase::RowRole::None: return fail("the row takes no value");
        }
    }
    // Saves only after every assignment has succeeded; the save result decides the exit status.
    return session.Save() ? kCliOk : kCliFailed;
}

LK_CLI_COMMAND(set, "MENU_FOLDER|FILE.lkp [--item PATH] ROW=VALUE...",
               "sets panel rows (ROW: a row path or its trailing part, or #ID) as a user would and saves the menu",
               RunSet);
