// Project commands: skins, new, export, import, apply-behaviour.
#include "CliCommand.h"
#include "menutypes/MenuInfo.h"
#include "CliSession.h"

#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "project/ProjectController.h"
#include "settings/ProgramSettings.h"

#include <cstdio>
#include <filesystem>

static int RunSkins(CliContext& ctx) {
    CliArgs args(ctx.args);
    const bool json = args.TakeFlag("--json");
    if (!args.Positionals().empty()) throw CliUsageError{"no arguments expected"};
    CliSession session(ctx.programFolder);
    session.Controller().Presets().LoadSkinPresets(nullptr);
    const auto& rows = session.Controller().Presets().SkinRows();
    if (json) {
        std::string out = "[";
        for (size_t i = 0; i < rows.size(); ++i) {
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

static int RunNew(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string skin, out;
    if (!args.TakeOption("--skin", skin) || !args.TakeOption("--out", out)) throw CliUsageError{"--skin and --out are required"};
    if (!args.Positionals().empty()) throw CliUsageError{"unexpected argument"};
    CliSession session(ctx.programFolder);
    CProjectController& ctl = session.Controller();
    ctl.Presets().LoadSkinPresets(nullptr);
    const int row = ctl.Presets().FindSkinRowByName(skin);
    if (row < 0) {
        std::fprintf(stderr, "No skin named \"%s\" (see larkspire-cli skins)\n", skin.c_str());
        return kCliFailed;
    }
    ctl.SelectSkin(row);
    session.AnswerFileDialogsWith(out);
    if (!ctl.SaveProject(true)) return kCliFailed;
    std::printf("%s\n", g_strProjectPath.c_str());
    return kCliOk;
}

static int RunExport(CliContext& ctx) {
    CliArgs args(ctx.args);
    auto pos = args.Positionals();
    if (pos.size() != 2) throw CliUsageError{"FILE.lkp and DIR expected"};
    CliSession session(ctx.programFolder);
    if (!session.OpenMenu(pos[0])) return kCliFailed;
    std::error_code ec;
    std::filesystem::create_directories(pos[1], ec);
    session.AnswerFileDialogsWith(pos[1]);
    if (!session.Controller().ExportProject()) {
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
    CliSession session(ctx.programFolder);
    CProjectController& ctl = session.Controller();
    session.AnswerFileDialogsWith(pos[0]);
    if (!ctl.ImportProject()) return kCliFailed;
    session.AnswerFileDialogsWith(out);
    if (!ctl.SaveProject(true)) return kCliFailed;
    std::printf("%s\n", g_strProjectPath.c_str());
    return kCliOk;
}

static int RunApplyBehaviour(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string preset;
    if (!args.TakeOption("--preset", preset)) throw CliUsageError{"--preset is required"};
    auto pos = args.Positionals();
    if (pos.size() != 1) throw CliUsageError{"FILE.lkp expected"};
    CliSession session(ctx.programFolder);
    CProjectController& ctl = session.Controller();
    ctl.Presets().LoadBehaviourPresets(nullptr);
    if (!ctl.OpenProject(pos[0]) || !ctl.GetMenuProperties()) {
        std::fprintf(stderr, "Fail to open menu project!\n");
        if (!ctl.LastOpenError().empty()) std::fprintf(stderr, "larkspire-cli: %s\n", ctl.LastOpenError().c_str());
        return kCliFailed;
    }
    const auto& rows = ctl.BehaviourRows();
    int found = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->m_strPresetName == preset) found = static_cast<int>(i);
    if (found < 0) {
        std::fprintf(stderr, "No behaviour preset named \"%s\" for this menu type\n", preset.c_str());
        for (auto* p : rows) std::fprintf(stderr, "  available: %s\n", p->m_strPresetName.c_str());
        return kCliFailed;
    }
    ctl.SetSelectedBehaviourRow(found);
    ctl.ApplySelectedBehaviour();
    return ctl.SaveProject(false) ? kCliOk : kCliFailed;
}

LK_CLI_COMMAND(skins, "[--json]", "lists the skin presets sorted by name: name, type, folder", RunSkins);
LK_CLI_COMMAND(new, "--skin NAME --out FILE.lkp", "saves a new project made from the named skin", RunNew);
LK_CLI_COMMAND(export, "FILE.lkp DIR", "exports a project as a folder (menu.swf, the two XML files, menu_data/)",
               RunExport);
LK_CLI_COMMAND(import, "DIR --out FILE.lkp", "imports a project folder and saves it as a project file", RunImport);
LK_CLI_COMMAND_NAMED(apply_behaviour, "apply-behaviour", "FILE.lkp --preset NAME",
               "applies a behaviour preset of the project's menu type and saves the project", RunApplyBehaviour);
