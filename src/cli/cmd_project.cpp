// Project commands: skins, new, export, import, apply-behaviour.
#include "CliCommand.h"
#include "menutypes/MenuInfo.h"
#include "CliSession.h"

#include "document/MenuDocument.h"
#include "document/commands/MenuCommands.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/PresetLibrary.h"
#include "settings/ProgramSettings.h"

#include <cstdio>
#include <filesystem>

// Loads the skin presets, showing any load error without stopping, and prints each row as name,
// type label and folder, either tab-separated or as a JSON array of objects.
static int RunSkins(CliContext& ctx) {
    CliArgs args(ctx.args);
    const bool json = args.TakeFlag("--json");
    if (!args.Positionals().empty()) throw CliUsageError{"no arguments expected"};
    CliSession session(ctx);
    ShowError(ctx.prompt, session.Presets().LoadSkinPresets(nullptr));
    const auto& rows = session.Presets().SkinRows();
    if (json) {
        std::string out = "[";
        for (size_t i = 0; i < rows.size(); ++i) {
            // A comma goes before every object but the first, so an empty list prints [] and a
            // single skin prints one bare object.
            if (i) out += ",";
            out += "{\"name\":" + MenuInfoJsonString(rows[i].name) + ",\"type\":" + MenuInfoJsonString(rows[i].typeLabel) +
                   ",\"folder\":" + MenuInfoJsonString(rows[i].folder) + "}";
        }
        std::printf("%s]\n", out.c_str());
    } else {
        for (const auto& row : rows)
            std::printf("%s\t%s\t%s\n", row.name.c_str(), row.typeLabel.c_str(), row.folder.c_str());
    }
    return kCliOk;
}

// The printed path is the document's project path after SaveAs, which can differ from the --out
// text because SaveAs forces the .lkp ending.
static int RunNew(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string skin, out;
    if (!args.TakeOption("--skin", skin) || !args.TakeOption("--out", out)) throw CliUsageError{"--skin and --out are required"};
    if (!args.Positionals().empty()) throw CliUsageError{"unexpected argument"};
    CliSession session(ctx);
    ShowError(ctx.prompt, session.Presets().LoadSkinPresets(nullptr));
    // A negative row means no skin has exactly this name.
    const int row = session.Presets().FindSkinRowByName(skin);
    if (row < 0) {
        std::fprintf(stderr, "No skin named \"%s\" (see larkspire-cli skins)\n", skin.c_str());
        return kCliFailed;
    }
    session.Document().NewFromPreset(*session.Presets().SkinRows()[row].preset);
    if (!session.SaveAs(out)) return kCliFailed;
    std::printf("%s\n", session.Document().ProjectPath().c_str());
    return kCliOk;
}

static int RunExport(CliContext& ctx) {
    CliArgs args(ctx.args);
    auto pos = args.Positionals();
    if (pos.size() != 2) throw CliUsageError{"FILE.lkp and DIR expected"};
    CliSession session(ctx);
    if (!session.OpenMenu(pos[0])) return kCliFailed;
    // A folder that cannot be made is told with its own reason, not the one the
    // first write into it would meet.
    std::error_code ec;
    // create_directories returns false without an error when the folder already exists, so failure
    // is only a false result together with a set error code.
    if (!std::filesystem::create_directories(pos[1], ec) && ec) {
        ShowError(ctx.prompt, CError(pos[1] + ": " + ec.message()));
        std::fprintf(stderr, "Export to %s failed\n", pos[1].c_str());
        return kCliFailed;
    }
    // A failed working-copy write is shown but does not stop the export.
    ShowError(ctx.prompt, session.Document().WriteWorkingCopy().Error());
    const CStatus exported = session.Document().ExportTo(pos[1]);
    if (!exported) {
        ShowError(ctx.prompt, exported.Error());
        std::fprintf(stderr, "Export to %s failed\n", pos[1].c_str());
        return kCliFailed;
    }
    return kCliOk;
}

static int RunImport(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string out;
    if (!args.TakeOption("--out", out)) throw CliUsageError{"--out is required"};
    auto pos = args.Positionals();
    if (pos.size() != 1) throw CliUsageError{"DIR expected"};
    CliSession session(ctx);
    // The import's error is shown before its status is checked, and a failed import never reaches
    // SaveAs.
    CStatus imported = session.Document().ImportFrom(pos[0]);
    ShowError(ctx.prompt, imported.Error());
    if (!imported) return kCliFailed;
    if (!session.SaveAs(out)) return kCliFailed;
    std::printf("%s\n", session.Document().ProjectPath().c_str());
    return kCliOk;
}

static int RunApplyBehaviour(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string preset;
    if (!args.TakeOption("--preset", preset)) throw CliUsageError{"--preset is required"};
    auto pos = args.Positionals();
    if (pos.size() != 1) throw CliUsageError{"FILE.lkp expected"};
    CliSession session(ctx);
    CMenuDocument& doc = session.Document();
    ShowError(ctx.prompt, session.Presets().LoadBehaviourPresets(nullptr));
    const CStatus opened = doc.Open(pos[0]);
    // A file without a menu is explained through the prompt; for any other failure the error text
    // goes to stderr instead, the same split CliSession::OpenMenu makes.
    if (opened.Error().code == kOpenNoMenu) ShowError(ctx.prompt, opened.Error());
    if (!opened) {
        std::fprintf(stderr, "Fail to open menu project!\n");
        const std::string why = opened.Error().code == kOpenNoMenu ? std::string() : opened.Error().Text();
        if (!why.empty()) std::fprintf(stderr, "larkspire-cli: %s\n", why.c_str());
        return kCliFailed;
    }
    const auto& rows = session.Presets().BehaviourPresetsFor(*doc.Menu());
    int found = -1;
    // The scan goes on after a match, so when two presets share a name the last one is used.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->m_strPresetName == preset) found = static_cast<int>(i);
    if (found < 0) {
        std::fprintf(stderr, "No behaviour preset named \"%s\" for this menu type\n", preset.c_str());
        for (auto* p : rows) std::fprintf(stderr, "  available: %s\n", p->m_strPresetName.c_str());
        return kCliFailed;
    }
    // The behaviour is applied as a command pushed onto the document, then the project is saved
    // back over the path it was opened from.
    doc.Push(MakeApplyBehaviourCommand(doc, *rows[found]));
    return session.SaveAs(doc.ProjectPath()) ? kCliOk : kCliFailed;
}

// Each macro defines a static registrar whose constructor adds the command to CliCommands() during
// static initialisation.
LK_CLI_COMMAND(skins, "[--json]", "lists the skin presets sorted by name: name, type, folder", RunSkins);
// LK_CLI_COMMAND only pastes the keyword into lkCliReg_new and turns it into a string, so "new"
// needs no NAMED form.
LK_CLI_COMMAND(new, "--skin NAME --out FILE.lkp", "saves a new project made from the named skin", RunNew);
LK_CLI_COMMAND(export, "FILE.lkp DIR", "exports a project as a folder (menu.swf, the two XML files, menu_data/)",
               RunExport);
LK_CLI_COMMAND(import, "DIR --out FILE.lkp", "imports a project folder and saves it as a project file", RunImport);
// The dashed name cannot be pasted into a variable name, so the registrar is named after
// apply_behaviour instead.
LK_CLI_COMMAND_NAMED(apply_behaviour, "apply-behaviour", "FILE.lkp --preset NAME",
               "applies a behaviour preset of the project's menu type and saves the project", RunApplyBehaviour);
