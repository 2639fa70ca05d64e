#pragma once
// Where the main window's five areas lie, as a pure function of the client size
// and the splitter ratios, so the geometry is tested without any window.
#include <array>

struct SLayoutRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const SLayoutRect&) const = default;
};

// The splitters, numbered as the hit test reports them (0 = none).
enum LayoutSplitter {
    kSplitterNone = 0,
    kSplitterLeftColumn = 1,    // between the preset lists and the middle column
    kSplitterTree = 2,          // between the tree and the item properties
    kSplitterRightColumn = 3,   // between the middle and the right column
    kSplitterPanelsBottom = 4,  // below the two property areas
    kSplitterPresets = 5,       // between the two preset lists
};

struct SLayoutRatios {
    double leftColumn = 0.3;     // [0.23, 0.45] of the width
    double treeHeight = 0.5;     // [0.3, 0.7] of the general properties height
    double rightColumn = 0.6;    // [0.6, 0.85] of the width
    double panelsBottom = 0.7;   // >= 0.5 of the height
    double skinPresetsBottom = 0.7;  // [0.3, 0.8] of the height
    double top = 92.0;           // below the 85-pixel tool bar
    double buttonHeight = 20.0;  // the row of item buttons above the tree
    int margin = 10;             // inset of a control inside its group box

    // Each lower bound first, then the upper bound.
    void Clamp();
};

struct SMainLayout {
    SLayoutRect generalProps, menuTree, itemProps, skinPresets, behaviourPresets;
    // Where the controls go inside their group boxes.
    SLayoutRect generalInner, itemInner, skinInner, behaviourInner;
    SLayoutRect tree;
    std::array<SLayoutRect, 5> itemButtons;  // Add, Add Submenu, Delete, Up, Down
};

SMainLayout ComputeMainLayout(int width, int height, const SLayoutRatios& ratios);

// Which splitter a client point grabs (within 5 pixels of a gap).
int HitTestSplitter(const SMainLayout& layout, int x, int y);

// Moves a splitter to a client point, then clamps every ratio.
void MoveSplitter(SLayoutRatios& ratios, int splitter, int x, int y, int width, int height);

// Top-left of a newly opened preview window, in screen coordinates, from the
// main window's outer top-left.
void PreviewPosition(const SMainLayout& layout, int windowLeft, int windowTop, int& x, int& y);

// The outer rectangle of a newly opened preview window in screen coordinates:
// in the band below the two property areas, so it covers neither grid nor the
// tree, as large as `outerWidth` x `outerHeight` (the menu with the window's
// frame) but no larger than the screen's free area `screen`; with too little
// room below, it keeps a useful height and moves up. `clientLeft`, `clientTop`:
// the main window's client origin on the screen.
SLayoutRect PlacePreview(const SMainLayout& layout, int clientLeft, int clientTop, int outerWidth, int outerHeight,
                         const SLayoutRect& screen);
// The height a preview window keeps at least when it has to shrink.
inline constexpr int kPreviewMinHeight = 160;

// Smallest main window the layout is made for.
inline constexpr int kMainWindowMinWidth = 750;
inline constexpr int kMainWindowMinHeight = 550;
