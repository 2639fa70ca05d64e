// Item tree: linking, unlinking, moving, walking, copying.
#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"

namespace {

// Returns a new Type0 item with its text set; every caller links it into a tree except the `z` in
// InsertAfter, which the test deletes itself.
CFlashMenuItemType0* Item(const std::string& text) {
    auto* item = new CFlashMenuItemType0;
    item->m_strText = text;
    return item;
}

// Texts of the children in order, also checking every link against its neighbours.
std::string Children(const CFlashMenuItem& parent) {
    // Besides the outline, checks each child's parent and previous links and that the last child
    // pointer equals the last child visited, so a broken link shows up in any test that calls
    // this.
    std::string out;
    const CFlashMenuItem* prev = nullptr;
    for (const CFlashMenuItem* c = parent.m_pFirstChild; c; prev = c, c = c->m_pNext) {
        EXPECT_EQ(c->m_pParent, &parent);
        EXPECT_EQ(c->m_pPrev, prev);
        out += (out.empty() ? "" : ",") + c->GetItemText();
    }
    EXPECT_EQ(parent.m_pLastChild, prev);
    return out;
}

// root: a(a0(a00), a1), b, c
class ItemTree : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before its body runs whenever the fixture tree could not
    // be built.
    void SetUp() override {
        a = Item("a"); b = Item("b"); c = Item("c");
        a0 = Item("a0"); a1 = Item("a1"); a00 = Item("a00");
        ASSERT_TRUE(root.AddChild(a) && root.AddChild(b) && root.AddChild(c));
        ASSERT_TRUE(a->AddChild(a0) && a->AddChild(a1) && a0->AddChild(a00));
    }
    CFlashMenuItemType0 root;
    CFlashMenuItemType0 *a, *b, *c, *a0, *a1, *a00;
};

TEST_F(ItemTree, AddChildRefusesLinkedItems) {
    // a0 already has a parent and `a` is already linked, so both are refused; an item cannot
    // become its own child.
    EXPECT_FALSE(root.AddChild(a0));
    EXPECT_FALSE(b->AddChild(a));
    EXPECT_FALSE(root.AddChild(&root));
    EXPECT_EQ(Children(root), "a,b,c");
    EXPECT_EQ(Children(*a), "a0,a1");
    EXPECT_TRUE(a->HasChild(a1));
    EXPECT_FALSE(root.HasChild(a1));
}

TEST_F(ItemTree, RemoveKeepsFirstAndLastLinksRight) {
    // RemoveChild only handles direct children, so a grandchild is refused.
    EXPECT_FALSE(root.RemoveChild(a0));  // a grandchild
    EXPECT_TRUE(root.RemoveChild(c));
    EXPECT_EQ(Children(root), "a,b");
    EXPECT_TRUE(root.RemoveChild(a));     // takes a0, a1 and a00 with it (checked by ASan builds)
    EXPECT_EQ(Children(root), "b");
    EXPECT_TRUE(root.RemoveChild(b));
    EXPECT_EQ(root.m_pFirstChild, nullptr);
    EXPECT_EQ(root.m_pLastChild, nullptr);
}

TEST_F(ItemTree, MoveUpAndDownStopAtTheEnds) {
    EXPECT_FALSE(root.MoveChildUp(a));
    EXPECT_FALSE(root.MoveChildDown(c));
    // a1 belongs to `a`, so the root refuses to move it.
    EXPECT_FALSE(root.MoveChildUp(a1));  // not a direct child
    EXPECT_EQ(Children(root), "a,b,c");
    EXPECT_TRUE(root.MoveChildUp(c));
    EXPECT_EQ(Children(root), "a,c,b");
    EXPECT_TRUE(root.MoveChildUp(c));
    EXPECT_EQ(Children(root), "c,a,b");
    EXPECT_TRUE(root.MoveChildDown(c));
    EXPECT_EQ(Children(root), "a,c,b");
    EXPECT_TRUE(a->MoveChildDown(a0));
    EXPECT_EQ(Children(*a), "a1,a0");
}

TEST_F(ItemTree, InsertAfterLinksIntoTheMiddleOrTheEnd) {
    // InsertAfter links the new item right after `a` under the same parent; after the last child
    // `c`, the new item becomes the parent's last child.
    EXPECT_TRUE(a->InsertAfter(Item("x")));
    EXPECT_EQ(Children(root), "a,x,b,c");
    EXPECT_TRUE(c->InsertAfter(Item("y")));
    EXPECT_EQ(Children(root), "a,x,b,c,y");
    EXPECT_FALSE(c->InsertAfter(a1));    // linked elsewhere
    CFlashMenuItemType0 detached;
    auto* z = Item("z");
    // `detached` has no parent, so the insert fails and `z` stays with the test, which deletes it.
    EXPECT_FALSE(detached.InsertAfter(z));  // no parent to insert under
    delete z;
}

TEST_F(ItemTree, PreorderDepthAndPageCodes) {
    std::vector<std::string> order;
    // The walk starts after the root and visits parents before children. A page code is the
    // zero-based sibling indices joined by '_': a00 is child 0 of a0, which is child 0 of a, which
    // is child 0 of the root, giving "0_0_0".
    for (CFlashMenuItem* it = root.GetNextInPreorder(); it; it = it->GetNextInPreorder())
        order.push_back(it->GetItemText() + "@" + std::to_string(it->GetDepth()) + "#" + it->GetPageCode());
    EXPECT_EQ(order, (std::vector<std::string>{"a@1#0", "a0@2#0_0", "a00@3#0_0_0", "a1@2#0_1", "b@1#1", "c@1#2"}));
    EXPECT_EQ(root.GetDepth(), 0);
    EXPECT_EQ(root.GetPageCode(), "");
}

TEST_F(ItemTree, DeepCopyIsDetachedAndIndependent) {
    a->m_strUrl = "http://a/";
    a->m_strIcon = "menu_data/a.png";
    a->m_nSaturationSelected = 40;
    // The copy constructor copies the whole subtree, but the copy itself has no parent.
    CFlashMenuItemType0 copy(*a);
    EXPECT_TRUE(copy.IsDetached());
    EXPECT_EQ(copy.m_strUrl, "http://a/");
    EXPECT_EQ(copy.m_strIcon, "menu_data/a.png");
    EXPECT_EQ(copy.m_nSaturationSelected, 40);
    EXPECT_EQ(Children(copy), "a0,a1");
    // A different pointer shows the children were newly created, not shared with the source.
    ASSERT_NE(copy.m_pFirstChild, a0);
    EXPECT_EQ(Children(*copy.m_pFirstChild), "a00");
    // The grandchild keeps its Type0 class in the copy.
    ASSERT_NE(dynamic_cast<CFlashMenuItemType0*>(copy.m_pFirstChild->m_pFirstChild), nullptr);

    // Changing or deleting in the source leaves the copy alone.
    a0->m_strText = "changed";
    // Removing a1 and renaming a0 in the source must leave the copy's outline as it was.
    a->RemoveChild(a1);
    EXPECT_EQ(Children(copy), "a0,a1");
    EXPECT_EQ(Children(*a), "changed");
}

TEST_F(ItemTree, MediaFilesOfTheSubtree) {
    a->m_strIcon = "menu_data/one.png";
    a00->m_strIcon = "C:\\pics\\two.gif";
    c->m_strIcon = "menu_data/one.png";
    std::set<std::string> files;
    // Only file names are collected, with the folder cut off after '/' or '\\'; the same name used
    // by `a` and `c` appears once.
    root.CollectMediaFiles(files);
    EXPECT_EQ(files, (std::set<std::string>{"one.png", "two.gif"}));
}

TEST(ItemText, EachClassShowsItsOwnTextField) {
    CFlashMenuItem base;
    // An item of the base class reports the fixed text "Menu Item Text".
    EXPECT_EQ(base.GetItemText(), "Menu Item Text");
    CFlashMenuItemType0 t;
    t.m_strText = "Home";
    EXPECT_EQ(t.GetItemText(), "Home");
    CFlashMenuItemAccordion acc;
    acc.m_strTitleText = "Panel";
    acc.m_strHtmlText = "<p>body</p>";
    // For an accordion panel the item text is its title, not its HTML body.
    EXPECT_EQ(acc.GetItemText(), "Panel");
}

}  // namespace

// A crafted file can nest items very deeply; tearing such a tree down must not
// run out of stack.
TEST(ItemTreeDepth, DeeplyNestedTreeIsDestroyedWithoutRecursion) {
    auto* root = new CFlashMenuItem;
    CFlashMenuItem* parent = root;
    // 300,000 nested levels; deleting the root must free them all without one call per level.
    for (int i = 0; i < 300000; ++i) {
        auto* child = new CFlashMenuItem;
        ASSERT_TRUE(parent->AddChild(child));
        parent = child;
    }
    EXPECT_EQ(parent->GetDepth(), 300000);
    delete root;
}

TEST(ItemTreeDepth, DeeplyNestedTreeIsCopiedWithoutRecursion) {
    CFlashMenuItemType0 root;
    CFlashMenuItem* parent = &root;
    for (int i = 0; i < 300000; ++i) {
        auto* child = new CFlashMenuItemType0;
        child->m_strText = std::to_string(i);
        parent->AddChild(child);
        parent = child;
    }
    // Clone returns a new tree owned by the caller, so unique_ptr frees it.
    std::unique_ptr<CFlashMenuItem> copy(root.Clone());
    const CFlashMenuItem* deepest = copy.get();
    while (deepest->m_pFirstChild) deepest = deepest->m_pFirstChild;
    EXPECT_EQ(deepest->GetDepth(), 300000);
    EXPECT_EQ(deepest->GetItemText(), "299999");
    // The deepest item of the copy is a new object, not the source's last item.
    EXPECT_NE(deepest, parent);
}
