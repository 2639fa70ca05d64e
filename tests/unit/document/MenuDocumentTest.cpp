// The document's history: which edits merge, the saved step and the modified
// state, the change event of every command both ways, items kept alive across
// undo, and media that come back when an edit that dropped them is undone.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "document/MenuDocument.h"
#include "document/commands/ItemCommands.h"
#include "document/commands/MenuCommands.h"
#include "document/commands/ValueCommands.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menu/MenuItemCommands.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "xml/XMLManager.h"

namespace fs = std::filesystem;

namespace {

CFlashMenuItemType0* NewItem(const std::string& text) {
    auto* item = new CFlashMenuItemType0;
    item->m_strText = text;
    return item;
}

// A horizontal classic menu with items A (children A1, A2), B, C.
std::unique_ptr<CMenuProperties> SmallMenu() {
    auto menu = std::make_unique<CMenuProp_hor_classic_pro_v_2_0>();
    auto* root = new CFlashMenuItemType0;
    menu->SetRootItem(root);
    CFlashMenuItem* a = NewItem("A");
    root->AddChild(a);
    a->AddChild(NewItem("A1"));
    a->AddChild(NewItem("A2"));
    root->AddChild(NewItem("B"));
    root->AddChild(NewItem("C"));
    return menu;
}

std::string Texts(const CFlashMenuItem* first) {
    std::string out;
    for (const CFlashMenuItem* it = first; it; it = it->m_pNext) {
        out += static_cast<const CFlashMenuItemType0*>(it)->m_strText;
        if (it->m_pFirstChild) out += "(" + Texts(it->m_pFirstChild) + ")";
        if (it->m_pNext) out += ",";
    }
    return out;
}

class MenuDocumentTest : public ::testing::Test {
protected:
    MenuDocumentTest() : doc(dir / "work/", dir.path()) {
        doc.SetMenu(SmallMenu());
        doc.AddListener([this](const SDocumentChange& c) { events.push_back(c); });
    }
    CMenuProperties* Menu() { return doc.Menu(); }
    CFlashMenuItem* Top(int i) {
        CFlashMenuItem* it = Menu()->GetRootItem()->m_pFirstChild;
        while (i-- > 0) it = it->m_pNext;
        return it;
    }
    std::string Tree() { return Texts(Menu()->GetRootItem()->m_pFirstChild); }
    void Type(CFlashMenuItem* item, const std::string& text) {
        auto* t = static_cast<CFlashMenuItemType0*>(item);
        doc.Push(MakeItemValueCommand<std::string>("url", Menu(), item, &t->m_strUrl, text, "url"));
    }

    TempDir dir;
    CMenuDocument doc;
    std::vector<SDocumentChange> events;
};

TEST_F(MenuDocumentTest, TypingInOneFieldIsOneStepOtherFieldsAndSavesSplitIt) {
    CFlashMenuItem* a = Top(0);
    CFlashMenuItem* b = Top(1);
    for (const char* t : {"h", "ht", "htt"}) Type(a, t);
    EXPECT_EQ(doc.UndoStack().Count(), 1);
    Type(b, "x");  // another value: a step of its own
    Type(a, "http");
    EXPECT_EQ(doc.UndoStack().Count(), 3);

    doc.MarkSaved();
    Type(a, "http:");  // the saved step never absorbs a later edit
    EXPECT_EQ(doc.UndoStack().Count(), 4);
    doc.Undo();
    EXPECT_EQ(a->m_strUrl, "http");
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_EQ(a->m_strUrl, "htt");
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());

    // Typing back to the value before the step leaves no step at all.
    doc.Redo();
    Type(b, "xy");
    Type(b, "x");
    EXPECT_EQ(doc.UndoStack().Count(), 4);
    const int before = doc.UndoStack().Count();
    Type(Top(2), "c");
    Type(Top(2), "");
    EXPECT_EQ(doc.UndoStack().Count(), before);

    // A picked value is a step of its own even right after a typed one.
    {
        const int n = doc.UndoStack().Index();
        auto* t = static_cast<CFlashMenuItemType0*>(b);
        doc.Push(MakeItemValueCommand<std::string>("icon", Menu(), b, &t->m_strIcon, std::string("menu_data/a.png"),
                                                   "icon", ModifiedFlag::Structure, false));
        doc.Push(MakeItemValueCommand<std::string>("icon", Menu(), b, &t->m_strIcon, std::string("menu_data/b.png"),
                                                   "icon", ModifiedFlag::Structure, false));
        EXPECT_EQ(doc.UndoStack().Index(), n + 2);
        doc.Undo();
        EXPECT_EQ(t->m_strIcon, "menu_data/a.png");
    }
}

// Typing into one field: the values typed one after the other (from ""), and
// whether the project then differs from its file. A typed value merges into the
// step; the step goes only when the value is typed back to where it started.
TEST_F(MenuDocumentTest, TypedValuesMergeAndOnlyTheStartingValueUndoesTheStep) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        int steps;
        bool modified;
    } cases[] = {
        {"one value", {"a"}, 1, true},
        {"typing on", {"h", "ht", "htt"}, 1, true},
        {"typed back to the start", {"x", "xy", "x", ""}, 0, false},
        {"typed back half way", {"x", "xy", "x"}, 1, true},
        {"changed, then changed again", {"a", "b"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetMenu(SmallMenu());
        for (const std::string& value : c.typed) Type(Top(0), value);
        EXPECT_EQ(doc.UndoStack().Count(), c.steps);
        EXPECT_EQ(doc.IsModified(), c.modified);
        EXPECT_EQ(Menu()->m_bStructureModified, c.modified);
        EXPECT_EQ(Top(0)->m_strUrl, c.typed.back());
        while (doc.CanUndo()) doc.Undo();
        EXPECT_EQ(Top(0)->m_strUrl, "");
        EXPECT_FALSE(doc.IsModified());
    }
}

// Saving while steps wait to be redone: the saved state is where the history
// stands, the steps after it stay reachable, and a new edit that drops them
// keeps the saved state reachable by undo.
TEST_F(MenuDocumentTest, ASaveWithStepsToRedoKeepsBothWaysRight) {
    Type(Top(0), "a");
    Type(Top(1), "b");
    doc.Undo();
    ASSERT_TRUE(doc.CanRedo());
    doc.MarkSaved();
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Top(1)->m_strUrl, "b");
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    // A new edit drops the step to redo; the saved state stays one undo away.
    Type(Top(2), "c");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Top(1)->m_strUrl, "");
}

// The names of the steps Undo and Redo would take (the Edit menu shows them).
TEST_F(MenuDocumentTest, UndoAndRedoNameTheirOwnSteps) {
    EXPECT_EQ(doc.UndoText(), "");
    EXPECT_EQ(doc.RedoText(), "");
    doc.Push(MakeRenameItemCommand(Menu(), Top(0), "Renamed"));
    const std::string rename = doc.UndoText();
    Type(Top(1), "x");
    EXPECT_EQ(doc.UndoText(), "url");
    EXPECT_NE(rename, "url");
    doc.Undo();
    EXPECT_EQ(doc.UndoText(), rename);
    EXPECT_EQ(doc.RedoText(), "url");
    doc.Undo();
    EXPECT_EQ(doc.UndoText(), "");
    EXPECT_EQ(doc.RedoText(), rename);
}

TEST_F(MenuDocumentTest, ModifiedFollowsFlagsAndHistory) {
    EXPECT_FALSE(doc.IsModified());
    // Typing a value and typing it back leaves no step and no flag.
    Type(Top(0), "x");
    Type(Top(0), "");
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(Menu()->m_bStructureModified);
    EXPECT_FALSE(doc.IsModified());
    // A move sets no flag, yet the project is changed until undone.
    doc.Push(MakeMoveItemCommand(Menu(), Top(1), true));
    EXPECT_FALSE(Menu()->m_bStructureModified);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());

    doc.Push(MakeRenameItemCommand(Menu(), Top(0), "Renamed"));
    EXPECT_TRUE(Menu()->m_bStructureModified);
    doc.Undo();
    EXPECT_FALSE(Menu()->m_bStructureModified);  // the flag goes back with the step
    doc.Redo();
    EXPECT_TRUE(Menu()->m_bStructureModified);
    doc.MarkSaved();
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());  // before the saved step is a change too
    EXPECT_FALSE(Menu()->m_bStructureModified);

    // A project that starts changed (opened) stays changed at the start of its history.
    std::unique_ptr<CMenuProperties> opened = SmallMenu();
    opened->SetStructureModified(true);
    doc.SetMenu(std::move(opened));
    doc.Push(MakeMoveItemCommand(Menu(), Top(1), true));
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MenuDocumentTest, EachCommandAnnouncesWhatItChangedBothWays) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CUndoCommand>()> make;
        DocumentChangeKind kind;
        std::function<CFlashMenuItem*()> itemAfterRedo, itemAfterUndo;
        std::string treeAfter;
    };
    CFlashMenuItem* a = Top(0);
    CFlashMenuItem* b = Top(1);
    CFlashMenuItem* c = Top(2);
    CFlashMenuItem* a2 = a->m_pLastChild;
    auto none = [] { return static_cast<CFlashMenuItem*>(nullptr); };
    const Case cases[] = {
        {"add after B: end of the level", [&] { return MakeAddItemCommand(Menu(), b); }, DocumentChangeKind::Structure,
         [&] { return Top(3); }, [&] { return b; }, "A(A1,A2),B,C,Add menu text here"},
        {"add with nothing selected", [&] { return MakeAddItemCommand(Menu(), nullptr); }, DocumentChangeKind::Structure,
         [&] { return Top(3); }, [&] { return Menu()->GetRootItem(); }, "A(A1,A2),B,C,Add menu text here"},
        {"add sub to A", [&] { return MakeAddSubItemCommand(Menu(), a); }, DocumentChangeKind::Structure,
         [&] { return a->m_pLastChild; }, [&] { return a; }, "A(A1,A2,Add menu text here),B,C"},
        {"delete A2: the last remaining child is next", [&] { return MakeDeleteItemCommand(Menu(), a2); },
         DocumentChangeKind::Structure, [&] { return a->m_pFirstChild; }, [&] { return a2; }, "A(A1),B,C"},
        {"delete C", [&] { return MakeDeleteItemCommand(Menu(), c); }, DocumentChangeKind::Structure,
         [&] { return b; }, [&] { return c; }, "A(A1,A2),B"},
        {"up B", [&] { return MakeMoveItemCommand(Menu(), b, true); }, DocumentChangeKind::Structure,
         [&] { return b; }, [&] { return b; }, "B,A(A1,A2),C"},
        {"down B", [&] { return MakeMoveItemCommand(Menu(), b, false); }, DocumentChangeKind::Structure,
         [&] { return b; }, [&] { return b; }, "A(A1,A2),C,B"},
        {"rename C", [&] { return MakeRenameItemCommand(Menu(), c, "Z"); }, DocumentChangeKind::Item,
         [&] { return c; }, [&] { return c; }, "A(A1,A2),B,Z"},
        {"a general value", [&] { return MakeGeneralValueCommand<std::string>("w", Menu(), &Menu()->m_strWebmasterUrl, "u", "webmaster"); },
         DocumentChangeKind::General, none, none, "A(A1,A2),B,C"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        doc.Push(k.make());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, k.kind);
        EXPECT_EQ(events[0].item, k.itemAfterRedo());
        EXPECT_EQ(Tree(), k.treeAfter);
        doc.Undo();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].kind, k.kind);
        EXPECT_EQ(events[1].item, k.itemAfterUndo());
        EXPECT_EQ(Tree(), "A(A1,A2),B,C");
        doc.Redo();
        // Redo is announced like the first time, so views catch up with it.
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[2].kind, k.kind);
        EXPECT_EQ(events[2].item, k.itemAfterRedo());
        EXPECT_EQ(Tree(), k.treeAfter);
        doc.Undo();
    }
    // Nothing to do gives no command at all.
    EXPECT_EQ(MakeMoveItemCommand(Menu(), a, true), nullptr);
    EXPECT_EQ(MakeMoveItemCommand(Menu(), c, false), nullptr);
    EXPECT_EQ(MakeDeleteItemCommand(Menu(), Menu()->GetRootItem()), nullptr);

    // A whole new menu is announced as such, both ways.
    events.clear();
    doc.Push(MakeReplaceMenuCommand(doc, SmallMenu(), "skin"));
    doc.Undo();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, DocumentChangeKind::MenuReplaced);
    EXPECT_EQ(events[1].kind, DocumentChangeKind::MenuReplaced);
}

TEST_F(MenuDocumentTest, ItemsSurviveDeleteAndReplaceSoOlderStepsStillApply) {
    CFlashMenuItem* a = Top(0);
    CFlashMenuItem* a1 = a->m_pFirstChild;
    Type(a1, "deep");
    doc.Push(MakeDeleteItemCommand(Menu(), a));  // A1 now lives only in the command
    CMenuProperties* first = Menu();
    doc.Push(MakeReplaceMenuCommand(doc, SmallMenu(), "skin"));
    EXPECT_NE(Menu(), first);
    doc.Undo();
    EXPECT_EQ(Menu(), first);  // the same object, not a copy
    doc.Undo();
    EXPECT_EQ(Top(0), a);  // the same item back at the same place
    EXPECT_EQ(a->m_pFirstChild, a1);
    doc.Undo();
    EXPECT_EQ(a1->m_strUrl, "");
    EXPECT_EQ(Tree(), "A(A1,A2),B,C");
    // A new edit after undo drops the redo steps (and the objects only they held).
    doc.Push(MakeAddItemCommand(Menu(), Top(2)));
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(Tree(), "A(A1,A2),B,C,Add menu text here");
}

TEST_F(MenuDocumentTest, AccordionPanelsAreCopiedWithTheirChildren) {
    auto menu = std::make_unique<CMenuProp_Accordion_pro_v_2_0>();
    auto* root = new CFlashMenuItemAccordion;
    menu->SetRootItem(root);
    auto* panel = new CFlashMenuItemAccordion;
    panel->m_strTitleText = "P";
    root->AddChild(panel);
    for (const char* t : {"x", "y"}) {
        auto* child = new CFlashMenuItemAccordion;
        child->m_strTitleText = t;
        panel->AddChild(child);
    }
    doc.SetMenu(std::move(menu));
    doc.Push(MakeAddSubItemCommand(doc.Menu(), panel));
    ASSERT_EQ(panel->GetChildCount(), 3);
    auto* copy = static_cast<CFlashMenuItemAccordion*>(panel->m_pLastChild);
    EXPECT_EQ(copy->m_strTitleText, "P");
    EXPECT_EQ(copy->GetChildCount(), 2);
    doc.Undo();
    EXPECT_EQ(panel->GetChildCount(), 2);
}

TEST_F(MenuDocumentTest, UndoingAnIconChangeBringsItsPictureBack) {
    // A menu folder the document can write: the classic fixture.
    const std::string fixture = std::string(LK_FIXTURES_DIR) + "/menus/HorClassic/";
    for (const char* f : {"menu_data.xml", "open_menu_data.xml"}) {
        fs::create_directories(dir / "tpl");
        fs::copy_file(fixture + f, dir / ("tpl/" + std::string(f)));
    }
    dir.Write("tpl/menu.swf", "movie");
    dir.Write("pics/first.png", "FIRST");
    dir.Write("pics/second.png", "SECOND");
    CXMLManager manager;
    auto loaded = LoadMenu(manager, dir / "tpl/", false);
    ASSERT_TRUE(loaded.ok());
    doc.SetMenu(loaded.Take());
    auto* item = static_cast<CFlashMenuItemType0*>(Top(0));
    const std::string work = doc.WorkFolder();

    doc.Push(MakeItemValueCommand<std::string>("icon", Menu(), item, &item->m_strIcon,
                                               doc.ImportMediaFile(dir / "pics/first.png"), "icon",
                                               ModifiedFlag::Structure, false));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    doc.Push(MakeItemValueCommand<std::string>("icon", Menu(), item, &item->m_strIcon,
                                               doc.ImportMediaFile(dir / "pics/second.png"), "icon",
                                               ModifiedFlag::Structure, false));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    EXPECT_FALSE(fs::exists(work + "menu_data/first.png"));  // unused media leave the project
    doc.Undo();
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    EXPECT_EQ(TempDir::Read(work + "menu_data/first.png"), "FIRST");
    EXPECT_FALSE(fs::exists(work + "menu_data/second.png"));
    doc.Redo();
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    EXPECT_EQ(TempDir::Read(work + "menu_data/second.png"), "SECOND");
    // The stash lies outside the working folder, so no project file carries it.
    EXPECT_NE(doc.MediaStash().rfind(work, 0), 0u);
}

TEST_F(MenuDocumentTest, ImportedMediaLandInTheMenuFolder) {
    dir.Write("pics/logo.png", "NEW");
    const std::string work = doc.WorkFolder();
    struct Case { std::string source; std::string result; std::string content; };
    const Case cases[] = {
        {dir / "pics/logo.png", "menu_data/logo.png", "NEW"},
        // Chosen again from the menu's own folder: kept, not emptied.
        {work + "menu_data/logo.png", "menu_data/logo.png", "NEW"},
        {dir / "pics/missing.png", "", "NEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(doc.ImportMediaFile(c.source), c.result);
        EXPECT_EQ(TempDir::Read(work + "menu_data/logo.png"), c.content);
    }
    dir.Write("pics/logo.png", "NEWER");  // a second import of the same name replaces the first
    EXPECT_EQ(doc.ImportMediaFile(dir / "pics/logo.png"), "menu_data/logo.png");
    EXPECT_EQ(TempDir::Read(work + "menu_data/logo.png"), "NEWER");
}

TEST_F(MenuDocumentTest, ListenersCanBeRemoved) {
    int calls = 0;
    const int id = doc.AddListener([&](const SDocumentChange&) { ++calls; });
    Type(Top(0), "a");
    doc.RemoveListener(id);
    Type(Top(1), "b");
    EXPECT_EQ(calls, 1);
}

}  // namespace
