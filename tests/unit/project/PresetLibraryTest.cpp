// The user's own skins beside the installed ones.
#include "project/PresetLibrary.h"

#include "ProgramFolderFixture.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace {
// A fresh library is built from the settings' program folder on each call, so every call reflects
// the settings' latest Init. The loaded rows' names are returned in the library's own order.
std::vector<std::string> SkinNames(const CProgramSettings& settings) {
    CPresetLibrary presets(settings.m_strProgramFolder);
    presets.LoadSkinPresets(nullptr);
    std::vector<std::string> names;
    for (const SkinRow& row : presets.SkinRows()) names.push_back(row.name);
    return names;
}
}  // namespace

TEST(PresetLibraryTest, AnInstalledProgramListsTheUsersOwnSkinsToo) {
    ProgramFolderFixture program({{"a", "HorClassic", "Installed"}});
    // The user's skin lies under the fake home given to HOME below, with XDG_DATA_HOME passed as
    // null, so the home folder is the only route to it.
    program.AddMenuFolder("home/.local/share/larkspire/templates-/mine/", "SlideDown", "Mine");
    const std::string home = program.dir / "home";
    ScopedEnv env{{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}};

    program.settings.Init(program.dir.path());  // beside the program: the installation's skins only
    EXPECT_EQ(SkinNames(program.settings), std::vector<std::string>{"Installed"});

    // The empty "Data/per-user" file is the only change between the two checks, so it alone makes
    // Init add the user's skin "Mine" after "Installed".
    program.dir.Write("Data/per-user", "");
    program.settings.Init(program.dir.path());
    EXPECT_EQ(SkinNames(program.settings), (std::vector<std::string>{"Installed", "Mine"}));
}
