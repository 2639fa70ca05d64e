// The item buttons' model side: where new items go, what copies hold, the flag.
#include <gtest/gtest.h>

#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menu/MenuItemCommands.h"

namespace {

template <class T>
T* Make(const std::string& text) {
    auto* item = new T;
    // `if constexpr` picks the field that GetItemText shows: `m_strText` for Type0 items and
    // `m_strTitleText` for accordion panels.
    if constexpr (std::is_same_v<T, CFlashMenuItemType0>) item->m_strText = text;
    else item->m_strTitleText = text;
    return item;
}

// Same outline format as in the XML test: commas between siblings, children in parentheses.
std::string Titles(const CFlashMenuItem& parent) {
    std::string out;
    for (const CFlashMenuItem* c = parent.m_pFirstChild; c; c = c->m_pNext) {
        out += (out.empty() ? "" : ",") + c->GetItemText();
        if (c->m_pFirstChild) out += "(" + Titles(*c) + ")";
    }
    return out;
}

TEST(ItemCommands, AddMenuGoesToTheEndOfTheLevel) {
    CFlashMenuItemType0 root;
    for (const char* t : {"1", "2", "3", "4", "5"}) root.AddChild(Make<CFlashMenuItemType0>(t));
    CFlashMenuItem* third = root.m_pFirstChild->m_pNext->m_pNext;
    third->AddChild(Make<CFlashMenuItemType0>("3a"));
    bool modified = false;
    // Even though the third item is selected, the new item lands at the end of its level, after
    // "5", and the flag is set.
    CFlashMenuItem* added = AddItemAfter(third, modified);
    EXPECT_TRUE(modified);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(root.m_pLastChild, added);
    EXPECT_EQ(Titles(root), "1,2,3(3a),4,5,Add menu text here");

    // No selection means a new item under the root; Add Submenu appends to the selection.
    CFlashMenuItem* sub = AddSubItem(third, modified);
    EXPECT_EQ(Titles(root), "1,2,3(3a,Add menu text here),4,5,Add menu text here");
    EXPECT_EQ(sub->m_pParent, third);
    EXPECT_EQ(AddSubItem(&root, modified)->m_pParent, &root);
    EXPECT_EQ(root.GetChildCount(), 7);

    bool untouched = false;
    // The root has no parent level, so nothing is added and null comes back.
    EXPECT_EQ(AddItemAfter(&root, untouched), nullptr);  // the root has no level to add to
}

TEST(ItemCommands, AccordionPanelsAreCopiedWithTheirChildren) {
    CFlashMenuItemAccordion root;
    auto* a = Make<CFlashMenuItemAccordion>("A");
    auto* b = Make<CFlashMenuItemAccordion>("B");
    root.AddChild(a);
    root.AddChild(b);
    a->AddChild(Make<CFlashMenuItemAccordion>("x"));
    a->AddChild(Make<CFlashMenuItemAccordion>("y"));
    a->m_strOpenSound = "menu_data/s.mp3";

    bool modified = false;
    // For accordion panels the new sub-item is a deep copy of the selected panel, with its fields
    // (such as the open sound) and its children x and y.
    auto* copy = dynamic_cast<CFlashMenuItemAccordion*>(AddSubItem(a, modified));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(modified);
    EXPECT_EQ(Titles(root), "A(x,y,A(x,y)),B");
    EXPECT_EQ(copy->m_strOpenSound, "menu_data/s.mp3");

    // AddItemAfter also copies: the copy of `a`, which now includes the nested copy, is appended
    // at the end of the root level.
    CFlashMenuItem* after = AddItemAfter(a, modified);
    EXPECT_EQ(Titles(root), "A(x,y,A(x,y)),B,A(x,y,A(x,y))");
    EXPECT_EQ(root.m_pLastChild, after);
}

TEST(ItemCommands, DeleteAndMove) {
    CFlashMenuItemType0 root;
    for (const char* t : {"1", "2", "3"}) root.AddChild(Make<CFlashMenuItemType0>(t));
    bool modified = false;
    // Moving the first item up or the last item down fails and leaves the order as it is.
    EXPECT_FALSE(MoveItemUp(root.m_pFirstChild));
    EXPECT_FALSE(MoveItemDown(root.m_pLastChild));
    EXPECT_TRUE(MoveItemDown(root.m_pFirstChild));
    EXPECT_EQ(Titles(root), "2,1,3");
    EXPECT_TRUE(MoveItemUp(root.m_pLastChild));
    EXPECT_EQ(Titles(root), "2,3,1");
    EXPECT_FALSE(MoveItemUp(&root));
    // The move functions take no flag, so `modified` can only change through adding or deleting.
    EXPECT_FALSE(modified);  // moving does not count as a structure change

    // The root cannot be deleted, and a refused delete leaves the flag false.
    EXPECT_FALSE(DeleteItem(&root, modified));
    EXPECT_FALSE(modified);
    EXPECT_TRUE(DeleteItem(root.m_pFirstChild->m_pNext, modified));
    EXPECT_TRUE(modified);
    EXPECT_EQ(Titles(root), "2,1");
}

}  // namespace
