/*
 * Turns the client size and splitter ratios into group-box rectangles, then into the inner control
 * rectangles and the five item buttons. The splitter functions map a mouse point back onto those
 * rectangles and change the ratios, clamping them after every move. The preview functions place a
 * preview window relative to the property areas and the screen.
 */
#include "layout/MainLayout.h"

#include <algorithm>
#include <cstdlib>

void SLayoutRatios::Clamp() {
    leftColumn = std::min(std::max(leftColumn, 0.23), 0.45);
    treeHeight = std::min(std::max(treeHeight, 0.3), 0.7);
    rightColumn = std::min(std::max(rightColumn, 0.6), 0.85);
    panelsBottom = std::max(panelsBottom, 0.5);
    skinPresetsBottom = std::min(std::max(skinPresetsBottom, 0.3), 0.8);
}

static SLayoutRect Inner(const SLayoutRect& area, int margin) {
    return {area.left + margin, area.top + margin + 10, area.right - margin, area.bottom - margin};
}

// With 1000 x 700 and the default ratios, the general properties are {600, 92, 997, 490} with
// height 398, so the tree ends at 92 + 199 = 291. The item properties are {300, 294, 597, 490},
// the skin presets {3, 92, 297, 490} and the behaviour presets {3, 493, 297, 697}.
SMainLayout ComputeMainLayout(int width, int height, const SLayoutRatios& r) {
    // Every fraction-to-pixel conversion truncates toward zero.
    auto px = [](double v) { return static_cast<int>(v); };
    SMainLayout l;
    const int top = px(r.top);
    l.generalProps = {px(width * r.rightColumn), top, width - 3, px(height * r.panelsBottom)};
    const int generalHeight = l.generalProps.Height();
    l.menuTree = {px(width * r.leftColumn), top, px(width * r.rightColumn) - 3,
                  px(r.top + generalHeight * r.treeHeight)};
    l.itemProps = {l.menuTree.left, l.menuTree.bottom + 3, l.menuTree.right, l.generalProps.bottom};
    l.skinPresets = {3, top, l.menuTree.left - 3, px(height * r.skinPresetsBottom)};
    l.behaviourPresets = {3, l.skinPresets.bottom + 3, l.menuTree.left - 3, height - 3};

    l.generalInner = Inner(l.generalProps, r.margin);
    l.itemInner = Inner(l.itemProps, r.margin);
    l.skinInner = Inner(l.skinPresets, r.margin);
    l.behaviourInner = Inner(l.behaviourPresets, r.margin);
    l.tree = Inner(l.menuTree, r.margin);
    // The tree starts below the inset and the button row, with 3 pixels above and below that row;
    // with the defaults this is 92 + 10 + 10 + 20 + 6 = 138.
    l.tree.top = px(l.menuTree.top + r.margin + 10 + r.buttonHeight + 3 + 3);

    // A tree box at least 160 wide gets fixed 27-pixel buttons at a 30-pixel pitch, 26 high and
    // ending 3 above the tree. A narrower one shares its width among the five: a 120-wide tree
    // gives (120 - 6) / 5 - 3 = 19-pixel buttons.
    if (l.menuTree.Width() >= 160) {
        for (int i = 0; i < 5; ++i) {
            const int left = l.tree.left + 3 + i * 30;
            l.itemButtons[i] = {left, l.tree.top - 3 - 26, left + 27, l.tree.top - 3};
        }
    } else {
        const int w = (l.tree.Width() - 6) / 5 - 3;
        for (int i = 0; i < 5; ++i) {
            const int left = l.tree.left + 3 + i * (w + 3);
            l.itemButtons[i] = {left, l.menuTree.top + 18, left + w, l.tree.top - 3};
        }
    }
    return l;
}

// The tests run in this order and the first match wins, so a point near both a column gap and a
// row gap reports the column splitter.
int HitTestSplitter(const SMainLayout& l, int x, int y) {
    if (std::abs(l.menuTree.left - x) <= 5 && l.menuTree.top < y && y < l.itemProps.bottom)
        return kSplitterLeftColumn;
    if (std::abs(l.generalProps.left - x) <= 5 && l.generalProps.top < y && y < l.generalProps.bottom)
        return kSplitterRightColumn;
    if (std::abs(l.menuTree.bottom - y) <= 5 && l.menuTree.left < x && x < l.menuTree.right)
        return kSplitterTree;
    if (std::abs(l.generalProps.bottom - y) <= 5 && x > l.skinPresets.right) return kSplitterPanelsBottom;
    if (std::abs(l.skinPresets.bottom - y) <= 5 && x < l.skinPresets.right) return kSplitterPresets;
    return kSplitterNone;
}

void MoveSplitter(SLayoutRatios& r, int splitter, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    switch (splitter) {
    case kSplitterLeftColumn: r.leftColumn = static_cast<double>(x) / width; break;
    case kSplitterTree: {
        const int generalHeight = ComputeMainLayout(width, height, r).generalProps.Height();
        // The ratio is taken of the general properties height, as ComputeMainLayout uses it: y =
        // 300 with top 92 and height 398 gives 208 / 398 ≈ 0.52.
        if (generalHeight > 0) r.treeHeight = (y - r.top) / generalHeight;
        break;
    }
    case kSplitterRightColumn: r.rightColumn = static_cast<double>(x) / width; break;
    case kSplitterPanelsBottom: r.panelsBottom = static_cast<double>(y) / height; break;
    case kSplitterPresets: r.skinPresetsBottom = static_cast<double>(y) / height; break;
    // An unknown splitter leaves the ratios untouched and unclamped.
    default: return;
    }
    r.Clamp();
}

void PreviewPosition(const SMainLayout& l, int windowLeft, int windowTop, int& x, int& y) {
    x = windowLeft + l.itemProps.left + 5;
    y = windowTop + l.itemProps.bottom + 45;
}

SLayoutRect PlacePreview(const SMainLayout& l, int clientLeft, int clientTop, int outerWidth, int outerHeight,
                         const SLayoutRect& screen) {
    const int width = std::max(1, std::min(outerWidth, screen.Width()));
    int height = std::max(1, outerHeight);
    int left = clientLeft + l.itemProps.left + 5;
    int top = clientTop + std::max(l.generalProps.bottom, l.itemProps.bottom) + 6;
    left = std::max(screen.left, std::min(left, screen.right - width));
    top = std::max(top, screen.top);
    // For example, with a free-area bottom of 1040, top 900 and outerHeight 400, the room of 140
    // is below 160, so the height becomes 160 and top moves up to 880.
    if (top + height > screen.bottom) {
        // Shrunk to the room below (the window then scrolls), but never below a useful height.
        height = std::max(screen.bottom - top, std::min(outerHeight, kPreviewMinHeight));
        height = std::min(height, screen.Height());
        top = std::max(screen.top, std::min(top, screen.bottom - height));
    }
    return {left, top, left + width, top + height};
}
