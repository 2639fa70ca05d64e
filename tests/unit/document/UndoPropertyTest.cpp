// From each starter skin: a long random sequence of every kind of edit, then
// undo all gives back both menu files byte for byte, and redo all gives the
// edited files again. Working copies are written along the way, so media that
// an edit stops using leave the working folder and must come back.
#include "RandomEditFixture.h"
#include "TestNames.h"

namespace {

class UndoProperty : public RandomEditFixture {};

TEST_P(UndoProperty, UndoAllGivesTheStartAndRedoAllTheEnd) {
    const int row = presets.FindSkinRowByName(GetParam());
    ASSERT_GE(row, 0) << GetParam();
    doc->NewFromPreset(*presets.SkinRows()[row].preset);
    const Files start = Write();
    ExpectMediaPresent(start);

    std::mt19937 rng(20261213u + static_cast<unsigned>(row));
    for (int step = 0; step < 200; ++step) RandomEdit(rng, step);
    ASSERT_GT(doc->UndoStack().Count(), 50);
    EXPECT_GT(panelEdits, 5);
    const Files end = Write();
    ExpectMediaPresent(end);

    while (doc->CanUndo()) doc->Undo();
    const Files undone = Write();
    EXPECT_TRUE(undone.menu == start.menu) << "menu_data.xml differs after undo";
    EXPECT_TRUE(undone.open == start.open) << "open_menu_data.xml differs after undo";
    ExpectMediaPresent(undone);
    EXPECT_FALSE(doc->IsModified());

    while (doc->CanRedo()) doc->Redo();
    const Files redone = Write();
    EXPECT_TRUE(redone.menu == end.menu) << "menu_data.xml differs after redo";
    EXPECT_TRUE(redone.open == end.open) << "open_menu_data.xml differs after redo";
    ExpectMediaPresent(redone);
}

INSTANTIATE_TEST_SUITE_P(StarterSkins, UndoProperty,
                         ::testing::Values("Classic Blue HH", "Classic Blue HV", "Slide Ocean", "Mac Glass",
                                           "Accordion Soft"),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
