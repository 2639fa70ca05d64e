// How the panels follow the document: an edit, its undo and its redo send the
// grid only the rows whose shown state changed (the edited row and the rows
// that depend on it), and the grid then looks as a freshly built one; another
// item, another menu or rows that come and go rebuild the rows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "PanelTestSupport.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "settings/ProgramSettings.h"

namespace {

// What a row shows, as a person sees it.
struct Look {
    std::string path, text;
    bool checked, enabled;
    std::vector<std::string> options;
    bool operator==(const Look&) const = default;
};

std::map<int, Look> LookOf(const CRecordingGrid& grid) {
    std::map<int, Look> out;
    for (const auto* r : grid.Rows())
        out[r->id] = {CRecordingGrid::PathOf(*r), grid.DisplayText(*r), r->checked, r->enabled, r->options};
    return out;
}

std::set<int> Differing(const std::map<int, Look>& a, const std::map<int, Look>& b) {
    std::set<int> out;
    for (const auto& [id, look] : a)
        if (!b.count(id) || !(b.at(id) == look)) out.insert(id);
    return out;
}

std::set<std::string> PathsOf(const CRecordingGrid& grid, const std::set<int>& ids) {
    std::set<std::string> out;
    for (int id : ids)
        if (const auto* r = grid.Find(id)) out.insert(CRecordingGrid::PathOf(*r));
    return out;
}

struct RefreshCase {
    const char* name;
    const char* fixture;
    const char* item;  // "" for the general panel
    std::function<void(CMenuProperties&, CFlashMenuItem*)> setup;  // the model before the rows are built
    const char* row;
    const char* value;  // typed, or "tick"/"untick" for a group's check box
    std::set<std::string> dependents;  // rows besides the edited one that must be sent
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class PanelRefresh : public ::testing::TestWithParam<RefreshCase> {};

// After the edit, its undo and its redo: exactly the rows whose look changed
// were sent, the edited row and its dependents among them, and the grid looks
// as one built from scratch on the model.
TEST_P(PanelRefresh, SendsOnlyWhatChanged) {
    CProgramSettings settings;
    const RefreshCase& c = GetParam();
    settings.Init(LK_STAGE_DIR "/");
    auto props = LoadFixture(c.fixture);
    ASSERT_TRUE(props);
    CFlashMenuItem* item = *c.item ? ItemAt(props->GetRootItem(), c.item) : nullptr;
    if (c.setup) c.setup(*props, item);
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl general(grid, editor, settings);
    CRecordingGrid itemGrid;
    CMenuItemPropertiesCtrl itemPanel(itemGrid, editor, settings);
    CRecordingGrid& g = *c.item ? itemGrid : grid;
    if (*c.item) ASSERT_TRUE(itemPanel.ShowItem(item));
    else ASSERT_TRUE(general.ShowProperties(props.get()));

    // A second panel builds its rows from nothing after each step.
    auto fresh = [&] {
        CTestEditor other(props.get());
        auto rebuilt = std::make_unique<CRecordingGrid>();
        if (*c.item) {
            CMenuItemPropertiesCtrl p(*rebuilt, other, settings);
            p.ShowItem(item);
        } else {
            CGenPropertiesCtrl p(*rebuilt, other, settings);
            p.ShowProperties(props.get());
        }
        return LookOf(*rebuilt);
    };
    const int builds = g.Builds();
    const auto* row = RowAt(g, c.row);
    ASSERT_TRUE(row) << c.row;
    const int editedId = row->id;

    auto step = [&](const char* what, const std::function<void()>& act) {
        SCOPED_TRACE(what);
        const auto before = LookOf(g);
        g.ForgetSent();
        act();
        const auto after = LookOf(g);
        const std::set<int> changed = Differing(before, after);
        const std::vector<int> sentList = g.SentIds();
        const std::set<int> sent(sentList.begin(), sentList.end());
        EXPECT_EQ(PathsOf(g, sent), PathsOf(g, changed));
        EXPECT_TRUE(changed.count(editedId)) << "the edited row did not change";
        const std::set<std::string> paths = PathsOf(g, sent);
        for (const auto& d : c.dependents) {
            bool found = false;
            for (const auto& p : paths) found = found || p == d || (p.size() > d.size() && p.ends_with("/" + d));
            EXPECT_TRUE(found) << d << " was not sent";
        }
        EXPECT_EQ(g.Builds(), builds) << "the rows were rebuilt";
        EXPECT_TRUE(after == fresh()) << "the grid differs from one built from scratch";
    };
    step("edit", [&] {
        std::string why;
        if (std::string(c.value) == "tick" || std::string(c.value) == "untick")
            ASSERT_TRUE(g.SetChecked(*row, std::string(c.value) == "tick"));
        else
            ASSERT_TRUE(g.Commit(*row, c.value, &why)) << why;
        ASSERT_EQ(editor.stack.Count(), 1);
    });
    step("undo", [&] { editor.Undo(); });
    step("redo", [&] { editor.Redo(); });
}

using Hor = CMenuProp_hor_classic_pro_v_2_0;

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelRefresh,
    ::testing::Values(
        RefreshCase{"GeneralNumber", "HorClassic", "", nullptr, "Stage width", "777", {}},
        RefreshCase{"GeneralColour", "HorClassic", "", nullptr, "Preloader/Outer color", "#102030", {}},
        RefreshCase{"GeneralCheckBox", "SlideDown", "",
                    [](CMenuProperties& p, CFlashMenuItem*) { static_cast<CMenuPropertiesHorAndSlide&>(p).m_bSearchButton = false; },
                    "General/Search button", "tick", {}},
        // A level's own saturation turns its "use global colorize" row off.
        RefreshCase{"GeneralRule", "HorClassic", "",
                    [](CMenuProperties& p, CFlashMenuItem*) { static_cast<Hor&>(p).m_levelTop.m_bTakeGlobalColorize = true; },
                    "Root menu/Colorize/Normal/Saturation", "10", {"Root menu/Colorize/Use global colorize data"}},
        // The transparent picture greys out the background row and shows its name.
        RefreshCase{"GeneralEnableRule", "SlideDown", "", nullptr, "Transparent background", "True", {"Background name"}},
        // Leaving the custom font: the option, the font list (enabled) and the button (greyed).
        RefreshCase{"GeneralFontRows", "HorClassic", "",
                    [](CMenuProperties& p, CFlashMenuItem*) {
                        static_cast<CMenuPropertiesHorAndSlide&>(p).m_strFontName = "External custom_font.swf";
                    },
                    "Font options", "Web safe font", {"Web Safe Font", "Font/Custom font"}},
        RefreshCase{"ItemText", "HorClassic", "1", nullptr, "General/Text", "Shop", {}},
        RefreshCase{"ItemRule", "HorClassic", "1",
                    [](CMenuProperties&, CFlashMenuItem* i) { static_cast<CFlashMenuItemType0*>(i)->m_bTakeLevelColorizeData = true; },
                    "Normal/Saturation", "30", {"Use level colorize data"}},
        // The accordion title's picture or rectangle: one group greyed, the other restored.
        RefreshCase{"ItemEnableRule", "Accordion", "1",
                    [](CMenuProperties&, CFlashMenuItem* i) { static_cast<CFlashMenuItemAccordion*>(i)->m_bUseImage = false; },
                    "Use Image", "True", {"Title Area/Image", "Title Area/Rectangle"}}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// Selecting: the same item again leaves the rows alone (an open editor
// survives); another item builds them again.
TEST(PanelRebuild, AnotherItemRebuildsTheSameDoesNot) {
    CProgramSettings settings;
    auto props = LoadFixture("HorClassic");
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CMenuItemPropertiesCtrl panel(grid, editor, settings);
    CFlashMenuItem* first = ItemAt(props->GetRootItem(), "1");
    CFlashMenuItem* second = ItemAt(props->GetRootItem(), "2");
    ASSERT_TRUE(first && second && first != second);
    ASSERT_TRUE(panel.ShowItem(first));
    const int builds = grid.Builds();
    grid.ForgetSent();
    ASSERT_TRUE(panel.ShowItem(first));
    EXPECT_EQ(grid.Builds(), builds);
    EXPECT_TRUE(grid.SentIds().empty());
    ASSERT_TRUE(panel.ShowItem(second));
    EXPECT_EQ(grid.Builds(), builds + 1);
    EXPECT_EQ(grid.DisplayText(*RowAt(grid, "General/Text")), second->GetItemText());

    // A change of another item sends nothing; a change of the tree clears the rows.
    grid.ForgetSent();
    editor.Announce({DocumentChangeKind::Item, first, "General/Text"});
    EXPECT_TRUE(grid.SentIds().empty());
    editor.Announce({DocumentChangeKind::Structure, first, ""});
    EXPECT_EQ(grid.Builds(), builds + 2);
    EXPECT_TRUE(grid.Rows().empty());
}

// Rows that come with a setting: the effect rows of a Mac slider appear when
// a change gives it an effect, and another menu builds all rows again.
TEST(PanelRebuild, RowsThatComeAndGoRebuild) {
    CProgramSettings settings;
    auto props = LoadFixture("MacHorSlider");
    auto& mac = static_cast<CMenuProp_MacHorSlider_pro_v_2_0&>(*props);
    mac.m_nEffectType = 0;
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    ASSERT_TRUE(panel.ShowProperties(props.get()));
    EXPECT_TRUE(grid.Match("Effects").empty());
    const int builds = grid.Builds();

    // A change that adds no rows is shown in place.
    mac.m_nMovieWidth += 10;
    editor.Announce({DocumentChangeKind::General, nullptr, "General/Stage width"});
    EXPECT_EQ(grid.Builds(), builds);
    EXPECT_EQ(grid.DisplayText(*RowAt(grid, "Stage width")), std::to_string(mac.m_nMovieWidth));

    mac.m_nEffectType = 2;
    editor.Announce({DocumentChangeKind::General, nullptr, ""});
    EXPECT_EQ(grid.Builds(), builds + 1);
    ASSERT_TRUE(RowAt(grid, "Effects/Glow Color"));
    mac.m_nEffectType = 3;
    editor.Announce({DocumentChangeKind::General, nullptr, ""});
    EXPECT_EQ(grid.Builds(), builds + 2);
    EXPECT_TRUE(RowAt(grid, "Effects/Saturation Value"));
    EXPECT_FALSE(RowAt(grid, "Effects/Glow Color"));

    auto other = LoadFixture("HorClassic");
    editor.m_pMenu = other.get();
    editor.Announce({DocumentChangeKind::MenuReplaced, nullptr, ""});
    EXPECT_EQ(grid.Builds(), builds + 3);
    EXPECT_EQ(panel.Properties(), other.get());
}

}  // namespace
