// The rows of the item panel per menu type and item kind.
#include <gtest/gtest.h>

#include <functional>

#include "PanelTestSupport.h"
#include "TestNames.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "settings/ProgramSettings.h"

namespace {

// Same meaning as in the general panel tests: kAuto expects GetPhrase(last path phrase + 1), and
// kNone expects no hint.
constexpr int kAuto = -1;
constexpr int kNone = 0;

// One expected item row. ExpectItemRows keeps a row when its types string equals "*" or contains
// any character of the case's variant string.
struct ExpectedItemRow {
    const char* types;  // H, S, M (M0: Mac top level, M1: below it), * all
    std::vector<int> path;
    std::string editor;
    int hint;
    // Applied to the shown item, it must give the same address the panel's FieldOf reports for the
    // row, or nullptr for both.
    std::function<const void*(CFlashMenuItem&)> field;
    std::vector<std::string> options;
};

// Each macro returns the member's address after an unchecked static_cast, so it must only be
// applied to items of that class.
#define T0(member) [](CFlashMenuItem& i) -> const void* { return &static_cast<CFlashMenuItemType0&>(i).member; }
#define AC(member) [](CFlashMenuItem& i) -> const void* { return &static_cast<CFlashMenuItemAccordion&>(i).member; }

// Compared exactly, so the editable list must offer these four in this order.
const std::vector<std::string> kMethods{"_self", "_blank", "_parent", "_top"};

// Type0 item rows, shared by the H, S and Mac cases. For variant "M" only the "*" rows match. For
// "M1" the "1" row also matches, because the '1' character is searched for as well.
std::vector<ExpectedItemRow> Type0Table() {
    std::vector<ExpectedItemRow> t = {
        {"*", {19}, "category", kNone, nullptr, {}},
        {"*", {19, 110}, "edit", kAuto, T0(m_strText), {}},
        {"*", {19, 112}, "edit", kAuto, T0(m_strUrl), {}},
        {"HS", {19, 114}, "button", kAuto, T0(m_strIcon), {}},
        {"1", {19, 116}, "button", 117, T0(m_strIcon), {}},
        {"*", {19, 118}, "editlist", kAuto, T0(m_strOpenWindow), kMethods},
        {"H", {19, 486}, "group", kAuto, nullptr, {}},
        {"H", {19, 486, 388}, "button", 489, T0(m_strIllustrationClipPath), {}},
        {"H", {19, 486, 490}, "edit", kAuto, T0(m_nIllustrationClipPosX), {}},
        {"H", {19, 486, 492}, "edit", kAuto, T0(m_nIllustrationClipPosY), {}},
        {"*", {19, 479}, "edit", kAuto, T0(m_strCallFunctionName), {}},
        {"*", {19, 481}, "edit", kAuto, T0(m_strCallFunctionParameter), {}},
        {"S", {19, 120}, "edit", kAuto, nullptr, {}},
        {"HS", {19, 48}, "group", kNone, nullptr, {}},
        {"HS", {19, 48, 257}, "list", kAuto, T0(m_bTakeLevelColorizeData), {"False", "True"}},
    };
    // Index s is the state: 0, 1 and 2 line up with the three colour groups built below.
    const std::function<const void*(CFlashMenuItem&)> colours[3] = {T0(m_clrColorizeNormal), T0(m_clrColorizeMouseover),
                                                                     T0(m_clrColorizeSelected)};
    const std::function<const void*(CFlashMenuItem&)> sats[3] = {T0(m_nSaturationNormal), T0(m_nSaturationMouseover),
                                                                  T0(m_nSaturationSelected)};
    // For s = 1 the loop adds group {19, 48, 251}, its colour row {19, 48, 251, 50} with no hint,
    // and its saturation row {19, 48, 251, 52} with hint GetPhrase(53).
    for (int s = 0; s < 3; ++s) {
        t.push_back({"HS", {19, 48, 249 + 2 * s}, "group", kAuto, nullptr, {}});
        t.push_back({"HS", {19, 48, 249 + 2 * s, 50}, "editbutton", kNone, colours[s], {}});
        t.push_back({"HS", {19, 48, 249 + 2 * s, 52}, "slideredit", kAuto, sats[s], {}});
    }
    return t;
}

// Rows of an accordion item, compared against variant "A". Only "*" rows exist, so all are
// expected.
std::vector<ExpectedItemRow> AccordionTable() {
    return {
        {"*", {19}, "category", kNone, nullptr, {}},
        {"*", {19, 112}, "edit", kAuto, AC(m_strUrl), {}},
        {"*", {19, 118}, "editlist", kAuto, AC(m_strOpenWindow), kMethods},
        {"*", {19, 479}, "edit", kAuto, AC(m_strCallFunctionName), {}},
        {"*", {19, 481}, "edit", kAuto, AC(m_strCallFunctionParameter), {}},
        {"*", {19, 120}, "edit", kAuto, nullptr, {}},
        {"*", {19, 392}, "button", kAuto, AC(m_strOpenSound), {}},
        {"*", {390}, "category", kNone, nullptr, {}},
        {"*", {390, 110}, "group", kNone, nullptr, {}},
        {"*", {390, 110, 110}, "button", kAuto, AC(m_strTitleText), {}},
        {"*", {390, 110, 369}, "edit", kNone, AC(m_nTitlePosX), {}},
        {"*", {390, 110, 370}, "edit", kNone, AC(m_nTitlePosY), {}},
        {"*", {390, 395}, "list", kAuto, AC(m_bUseImage), {"False", "True"}},
        {"*", {390, 388}, "group", kNone, nullptr, {}},
        {"*", {390, 388, 397}, "button", kAuto, AC(m_strImageActive), {}},
        {"*", {390, 388, 399}, "button", kAuto, AC(m_strImageNotActive), {}},
        {"*", {390, 403}, "group", kNone, nullptr, {}},
        {"*", {390, 403, 401}, "edit", kAuto, AC(m_nRectSize), {}},
        {"*", {390, 403, 404}, "edit", kAuto, AC(m_nRoundLeftTop), {}},
        {"*", {390, 403, 406}, "edit", kAuto, AC(m_nRoundRightBottom), {}},
        {"*", {390, 403, 411}, "group", kNone, nullptr, {}},
        {"*", {390, 403, 411, 412}, "editbutton", kAuto, AC(m_clrActive), {}},
        {"*", {390, 403, 411, 414}, "editbutton", kAuto, AC(m_clrNotActive), {}},
        {"*", {390, 403, 411, 416}, "edit", kAuto, AC(m_dAlphaActive), {}},
        {"*", {390, 403, 411, 418}, "edit", kAuto, AC(m_dAlphaNotActive), {}},
        {"*", {391}, "category", kNone, nullptr, {}},
        {"*", {391, 110}, "group", kNone, nullptr, {}},
        {"*", {391, 110, 110}, "button", kAuto, AC(m_strHtmlText), {}},
        {"*", {391, 110, 379}, "edit", kAuto, AC(m_nFromLeft), {}},
        {"*", {391, 110, 381}, "edit", kAuto, AC(m_nFromTop), {}},
        {"*", {391, 110, 383}, "edit", kAuto, AC(m_nFromRight), {}},
        {"*", {391, 110, 385}, "edit", kAuto, AC(m_nFromBottom), {}},
        {"*", {391, 110, 410}, "editlist", kAuto, AC(m_strEffectType), {"opacity", "none"}},
    };
}

// Same join as in the general panel tests: phrases separated by "/" with no leading separator.
std::string PathOfPhrases(const std::vector<int>& phrases) {
    std::string path;
    for (int p : phrases) path += (path.empty() ? "" : "/") + GetPhrase(p);
    return path;
}

// Same check as ExpectRows for the general panel, but options are compared exactly, every group
// must be collapsed, and the first id must be 0.
void ExpectItemRows(const CRecordingGrid& grid, const CMenuItemPropertiesCtrl& panel, CFlashMenuItem& item,
                    const std::vector<ExpectedItemRow>& table, const std::string& variant) {
    std::vector<const ExpectedItemRow*> wanted;
    for (const auto& e : table) {
        const std::string types = e.types;
        // Unlike the general panel's filter, "*" must be the whole types string here.
        bool has = types == "*";
        // Each character of variant is tried, so "M1" matches rows marked "M" or "1".
        for (char v : variant) has = has || types.find(v) != std::string::npos;
        if (has) wanted.push_back(&e);
    }
    const auto rows = grid.Rows();
    // Stops on a count mismatch so the indexed loop stays in range.
    ASSERT_EQ(rows.size(), wanted.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExpectedItemRow& e = *wanted[i];
        const CRecordingGrid::Row& row = *rows[i];
        SCOPED_TRACE(PathOfPhrases(e.path));
        EXPECT_EQ(CRecordingGrid::PathOf(row), PathOfPhrases(e.path));
        // Categories are named by their flag first, then None-kind rows are named "group".
        EXPECT_EQ(row.category ? "category" : row.kind == GridValueKind::None ? "group" : row.editor, e.editor);
        if (!row.category) {
            EXPECT_EQ(row.hintSet, e.hint != kNone);
            if (e.hint != kNone) {
                EXPECT_EQ(row.hint, GetPhrase(e.hint == kAuto ? e.path.back() + 1 : e.hint));
            }
        }
        // The field is resolved against the item the panel shows.
        EXPECT_EQ(panel.FieldOf(row.id), e.field ? e.field(item) : nullptr);
        if (!e.options.empty()) {
            EXPECT_EQ(row.options, e.options);
        }
        // Every group in the item panel is expected collapsed. Categories are not checked.
        if (row.kind == GridValueKind::None && !row.category) {
            EXPECT_FALSE(row.expanded);
        }
    }
    // Item panel ids start at 0, while the general panel's start at 1.
    EXPECT_EQ(rows.front()->id, 0);  // item rows count from 0
}

// One item case: the fixture to load, where the item sits in the tree, and which type letters
// apply.
struct ItemCase {
    const char* fixture;
    const char* itemPath;  // 1-based positions
    // A string, because a case can need several letters, as "M1" does.
    const char* variant;   // letters of the table's type column that apply
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.fixture << " item " << c.itemPath << " (" << c.variant << ")";
}

class ItemRows : public ::testing::TestWithParam<ItemCase> {};

// Loads the fixture, finds the item, shows it, and compares the rows with the table for the menu
// type. For accordion items it also checks which title-area group is enabled, and for any item
// with a page-code row it checks that row is read-only.
TEST_P(ItemRows, MatchTheTable) {
    CProgramSettings settings;
    const ItemCase& c = GetParam();
    auto props = LoadFixture(c.fixture);
    ASSERT_TRUE(props);
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CMenuItemPropertiesCtrl panel(grid, editor, settings);
    // ItemAt resolves c.itemPath from the root item. The test stops if no item is there.
    CFlashMenuItem* item = ItemAt(props->GetRootItem(), c.itemPath);
    ASSERT_TRUE(item);
    ASSERT_TRUE(panel.ShowItem(item));
    // Only the accordion fixture uses the accordion table; every other fixture uses the Type0
    // table, filtered by variant.
    const bool accordion = std::string(c.fixture) == "Accordion";
    ExpectItemRows(grid, panel, *item, accordion ? AccordionTable() : Type0Table(), c.variant);
    if (auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(item)) {
        // Only the group that matches "Use Image" is enabled.
        EXPECT_EQ(RowAt(grid, "Title Area/Image")->enabled, acc->m_bUseImage);
        EXPECT_EQ(RowAt(grid, "Title Area/Rectangle")->enabled, !acc->m_bUseImage);
    }
    // "Page code" shows the item's code and cannot be edited.
    if (const auto* code = RowAt(grid, "General/Page code")) {
        EXPECT_EQ(grid.DisplayText(*code), item->GetPageCode());
        EXPECT_FALSE(code->enabled);
        // Commit must refuse a typed value on this row.
        EXPECT_FALSE(grid.Commit(*code, "9_9"));
    }
}

// Five cases. The two Mac slider cases differ by item position, and so by variant "M" or "M1".
INSTANTIATE_TEST_SUITE_P(Kinds, ItemRows,
                         ::testing::Values(ItemCase{"HorClassic", "2", "H"}, ItemCase{"SlideDown", "2.1", "S"},
                                           ItemCase{"MacHorSlider", "1", "M"},
                                           ItemCase{"MacHorSlider", "2.1", "M1"},
                                           ItemCase{"Accordion", "1", "A"}),
                         [](const auto& info) { return TestNameOf(std::string(info.param.fixture) + "_" + info.param.itemPath); });

// Showing the same item again must keep the existing row objects. Showing null must return false
// and empty the grid.
TEST(ItemPanel, SameItemDoesNotRebuildNullEmpties) {
    CProgramSettings settings;
    auto props = LoadFixture("HorClassic");
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CMenuItemPropertiesCtrl panel(grid, editor, settings);
    // The root's first child is used without a null check.
    CFlashMenuItem* item = props->GetRootItem()->m_pFirstChild;
    ASSERT_TRUE(panel.ShowItem(item));
    // Keeps the address of the second row to compare after the repeated call.
    const CRecordingGrid::Row* first = grid.Rows()[1];
    // The return value is not checked; only the row identity afterwards matters.
    panel.ShowItem(item);
    // Pointer equality, so rebuilding identical rows would still fail this check.
    EXPECT_EQ(grid.Rows()[1], first);  // the same row objects: nothing was rebuilt
    EXPECT_FALSE(panel.ShowItem(nullptr));
    EXPECT_TRUE(grid.Rows().empty());
}

}  // namespace
