#include "layout/ItemButtons.h"

#include "menu/FlashMenuItemType0.h"

#include <gtest/gtest.h>

// root -> top -> sub -> subsub
TEST(ItemButtons, AddSubmenuFollowsTheMenuTypesDepth) {
    CFlashMenuItemType0 root;
    auto* top = new CFlashMenuItemType0;
    auto* sub = new CFlashMenuItemType0;
    auto* subsub = new CFlashMenuItemType0;
    ASSERT_TRUE(root.AddChild(top));
    ASSERT_TRUE(top->AddChild(sub));
    ASSERT_TRUE(sub->AddChild(subsub));
    struct Case { int type; const CFlashMenuItem* item; bool expected; };
    const Case cases[] = {
        {1, top, true}, {1, sub, true}, {1, subsub, true},  // horizontal classic: any depth
        {2, sub, true},
        {3, top, true}, {3, sub, false}, {3, subsub, false},  // Mac slider: two levels
        {4, top, true}, {4, sub, false},                      // accordion: two levels
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanAddSubmenu(c.type, c.item, !c.expected), c.expected) << "type " << c.type << " depth "
                                                                          << c.item->GetDepth();
    // No selection: the button keeps whatever state it had.
    EXPECT_TRUE(CanAddSubmenu(3, nullptr, true));
    EXPECT_FALSE(CanAddSubmenu(3, nullptr, false));
}
