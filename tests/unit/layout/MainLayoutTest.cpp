/*
 * Checks the main window's geometry functions. ComputeMainLayout turns a client size and
 * SLayoutRatios into rectangles for the panels, their inner controls and five item buttons.
 * HitTestSplitter, PreviewPosition and PlacePreview take that layout as input, while MoveSplitter
 * updates one ratio from a dragged point and the client size. Rectangles are {left, top, right,
 * bottom} in client coordinates, and the cases show fractional sizes truncated.
 */
#include "layout/MainLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using R = SLayoutRect;

// Expected areas for one client size, in client coordinates.
struct AreaCase {
    int width, height;
    R general, tree, item, skins, behaviours;
};

// Client sizes with and without fractions left over by the ratios.
TEST(MainLayout, AreasFollowTheClientSize) {
    // With the default ratios a 1000-wide client puts the tree column at 1000 * 0.3 = 300 and the
    // general properties at 1000 * 0.6 = 600. The panels start at y 92 and stay 3 pixels from the
    // right and bottom edges, with 3-pixel gaps between neighbouring areas.
    const AreaCase cases[] = {
        // 700 * 0.7 is 489.99999999999994 in binary floating point: truncated to 489.
        {1000, 700, {600, 92, 997, 489}, {300, 92, 597, 290}, {300, 293, 597, 489}, {3, 92, 297, 489}, {3, 492, 297, 697}},
        // 1001 * 0.6 = 600.6 and 699 * 0.7 = 489.3: every conversion truncates.
        {1001, 699, {600, 92, 998, 489}, {300, 92, 597, 290}, {300, 293, 597, 489}, {3, 92, 297, 489}, {3, 492, 297, 696}},
        {750, 550, {450, 92, 747, 385}, {225, 92, 447, 238}, {225, 241, 447, 385}, {3, 92, 222, 385}, {3, 388, 222, 547}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const SMainLayout l = ComputeMainLayout(c.width, c.height, SLayoutRatios{});
        EXPECT_EQ(l.generalProps, c.general);
        EXPECT_EQ(l.menuTree, c.tree);
        EXPECT_EQ(l.itemProps, c.item);
        EXPECT_EQ(l.skinPresets, c.skins);
        EXPECT_EQ(l.behaviourPresets, c.behaviours);
    }
}

TEST(MainLayout, ControlsSitInsideTheirGroupBoxes) {
    const SMainLayout l = ComputeMainLayout(1000, 700, SLayoutRatios{});
    // The inner rectangles are the group boxes inset by 10 on the sides and bottom and by 20 at
    // the top: 600 + 10 = 610, 92 + 20 = 112, 997 - 10 = 987 and 489 - 10 = 479.
    EXPECT_EQ(l.generalInner, (R{610, 112, 987, 479}));
    EXPECT_EQ(l.skinInner, (R{13, 112, 287, 479}));
    // The tree leaves a row for the item buttons: 46 pixels below the area's top.
    EXPECT_EQ(l.tree, (R{310, 138, 587, 280}));
    // The buttons start 13 pixels right of the tree area's left edge and are 27 wide with 3-pixel
    // gaps. The fifth therefore begins 4 × 30 = 120 pixels after the first, at 433.
    EXPECT_EQ(l.itemButtons[0], (R{313, 109, 340, 135}));
    EXPECT_EQ(l.itemButtons[4], (R{433, 109, 460, 135}));
}

TEST(MainLayout, ItemButtonsShrinkBelow160Pixels) {
    struct Case { int width; int treeAreaWidth; R first, last; };
    // At a tree-area width of 160 the buttons keep 27 pixels. One pixel narrower, each shrinks to
    // 23 and sits one pixel lower, with 26 between starts: 175 + 4 × 26 = 279.
    const Case cases[] = {
        {544, 160, {176, 109, 203, 135}, {296, 109, 323, 135}},  // fixed 27-pixel buttons
        {540, 159, {175, 110, 198, 135}, {279, 110, 302, 135}},  // (139 - 6) / 5 - 3 = 23 wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const SMainLayout l = ComputeMainLayout(c.width, 600, SLayoutRatios{});
        ASSERT_EQ(l.menuTree.Width(), c.treeAreaWidth);
        EXPECT_EQ(l.itemButtons[0], c.first);
        EXPECT_EQ(l.itemButtons[4], c.last);
    }
}

TEST(MainLayout, HitTestFindsTheGapWithinFivePixels) {
    const SMainLayout l = ComputeMainLayout(1000, 700, SLayoutRatios{});
    struct Case { int x, y, splitter; };
    // The left column answers from x 295 to 305 around its edge at 300, but only inside the
    // column: y 92 on its top edge misses, and nothing hits in the free area below the panels.
    const Case cases[] = {
        {305, 200, kSplitterLeftColumn},  {306, 200, kSplitterNone},   {295, 200, kSplitterLeftColumn},
        {305, 92, kSplitterNone},         // on the top edge, not inside the column
        {600, 300, kSplitterRightColumn}, {400, 291, kSplitterTree},   {400, 297, kSplitterNone},
        {800, 494, kSplitterPanelsBottom}, {800, 495, kSplitterNone}, {100, 484, kSplitterPresets},
        {100, 483, kSplitterNone},
        {450, 600, kSplitterNone},        // the free area below the panels
    };
    for (const auto& c : cases) EXPECT_EQ(HitTestSplitter(l, c.x, c.y), c.splitter) << c.x << "," << c.y;
}

TEST(MainLayout, DraggedSplittersStayInTheirRanges) {
    struct Case { int splitter, x, y; double SLayoutRatios::*ratio; double expected; };
    // The extreme drags show each ratio's range: left column 0.23 to 0.45, right column 0.6 to
    // 0.85, tree 0.3 to 0.7, panels bottom 0.5 to 1.0, skin presets 0.3 to 0.8. Inside its range a
    // ratio follows the point. x 350 of 1000 gives 0.35, and y 251 gives (251 - 92) / 397,
    // measured from y 92 over the 397 pixels down to the panels' bottom at 489.
    const Case cases[] = {
        {kSplitterLeftColumn, 0, 300, &SLayoutRatios::leftColumn, 0.23},
        {kSplitterLeftColumn, 1000, 300, &SLayoutRatios::leftColumn, 0.45},
        {kSplitterLeftColumn, 350, 300, &SLayoutRatios::leftColumn, 0.35},
        {kSplitterRightColumn, 0, 300, &SLayoutRatios::rightColumn, 0.6},
        {kSplitterRightColumn, 900, 300, &SLayoutRatios::rightColumn, 0.85},
        {kSplitterTree, 400, 92, &SLayoutRatios::treeHeight, 0.3},
        {kSplitterTree, 400, 251, &SLayoutRatios::treeHeight, (251 - 92) / 397.0},
        {kSplitterTree, 400, 700, &SLayoutRatios::treeHeight, 0.7},
        {kSplitterPanelsBottom, 800, 100, &SLayoutRatios::panelsBottom, 0.5},
        {kSplitterPanelsBottom, 800, 700, &SLayoutRatios::panelsBottom, 1.0},
        {kSplitterPresets, 100, 0, &SLayoutRatios::skinPresetsBottom, 0.3},
        {kSplitterPresets, 100, 700, &SLayoutRatios::skinPresetsBottom, 0.8},
    };
    for (const auto& c : cases) {
        SLayoutRatios r;
        MoveSplitter(r, c.splitter, c.x, c.y, 1000, 700);
        EXPECT_DOUBLE_EQ(r.*c.ratio, c.expected) << "splitter " << c.splitter << " to " << c.x << "," << c.y;
    }
    SLayoutRatios untouched;
    // kSplitterNone changes no ratio, so leftColumn keeps its default 0.3.
    MoveSplitter(untouched, kSplitterNone, 0, 0, 1000, 700);
    EXPECT_DOUBLE_EQ(untouched.leftColumn, 0.3);
}

TEST(MainLayout, PreviewOpensBelowTheItemProperties) {
    const SMainLayout l = ComputeMainLayout(1000, 700, SLayoutRatios{});
    int x = 0, y = 0;
    PreviewPosition(l, 10, 20, x, y);
    // The preview sits 5 pixels right of the item properties' left edge (300) and 45 below their
    // bottom (489), both offset by the origin passed in.
    EXPECT_EQ(x, 10 + 300 + 5);
    EXPECT_EQ(y, 20 + 489 + 45);
}

// The comparisons are strict, so rectangles that only share an edge, such as a.right == b.left, do
// not overlap.
bool Overlaps(const SLayoutRect& a, const SLayoutRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Moves a client rectangle to screen coordinates by adding the client origin.
SLayoutRect OnScreen(const SLayoutRect& r, int x, int y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// A new preview covers neither grid nor the tree, stays on the screen, and
// shrinks (it scrolls then) when the menu is larger than the room it has.
TEST(MainLayout, PreviewIsPlacedBesideTheGridsAndOnTheScreen) {
    const SMainLayout l = ComputeMainLayout(1000, 700, SLayoutRatios{});
    const int cx = 100, cy = 150;  // the client origin on the screen
    struct Case {
        const char* name;
        SLayoutRect screen;
        int width, height;   // the menu with the window's frame
        bool fullSize;       // shown at its own size
    } cases[] = {
        {"a small menu below the panels", {0, 0, 1600, 1200}, 600, 120, true},
        {"a tall accordion on a short screen", {0, 0, 1600, 1000}, 300, 700, false},
        {"wider than the screen", {0, 0, 800, 1200}, 1200, 120, false},
        {"no room below: it keeps a useful height and moves up", {0, 0, 1600, 700}, 400, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each placement must stay on the screen and be full size only when the menu fits. A
        // shrunken one keeps at least kPreviewMinHeight, unless the menu itself is shorter.
        const SLayoutRect r = PlacePreview(l, cx, cy, c.width, c.height, c.screen);
        EXPECT_GE(r.left, c.screen.left);
        EXPECT_GE(r.top, c.screen.top);
        EXPECT_LE(r.right, c.screen.right);
        EXPECT_LE(r.bottom, c.screen.bottom);
        EXPECT_EQ(r.Width() == c.width && r.Height() == c.height, c.fullSize);
        EXPECT_GE(r.Height(), std::min(c.height, kPreviewMinHeight));
        // Overlaps are checked only when the window went below the panels; a window that had to
        // move up may cover them.
        if (r.top >= cy + l.generalProps.bottom)  // there was room below the panels
            for (const SLayoutRect& area : {l.generalProps, l.itemProps, l.menuTree})
                EXPECT_FALSE(Overlaps(r, OnScreen(area, cx, cy)));
    }
    // With room below, the window really is there (and not somewhere harmless but useless).
    const SLayoutRect below = PlacePreview(l, cx, cy, 600, 120, {0, 0, 1600, 1200});
    // Below the panels means 6 pixels under the general properties' bottom and 5 right of the item
    // properties' left edge: 150 + 489 + 6 = 645 and 100 + 300 + 5 = 405.
    EXPECT_EQ(below.top, cy + l.generalProps.bottom + 6);
    EXPECT_EQ(below.left, cx + l.itemProps.left + 5);
}

}  // namespace
