/*
 * Builds the undoable commands for the item tree. CItemPlacement holds one item's place as its
 * parent and previous sibling and moves the item in and out of the tree, owning it while it is
 * out. The add and delete commands each wrap one placement: add starts with the item out, delete
 * with it in. Moves exchange an item with its neighbour and change no ownership. The Make
 * functions check their input and return null when there is nothing to do.
 */
#include "document/commands/ItemCommands.h"

#include "document/commands/ValueCommands.h"
#include "lang/Lang.h"
#include "lang/OwnTexts.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menu/MenuItemCommands.h"
#include "menutypes/MenuProperties.h"

namespace {

// Counts previous siblings, so the first child is row 0; the walk is linear in the row.
int RowOf(const CFlashMenuItem* item) {
    int row = 0;
    for (const CFlashMenuItem* p = item->m_pPrev; p; p = p->m_pPrev) ++row;
    return row;
}

// Puts a detached item (with its subtree) into the tree and takes it out again.
// While out, the command owns it; while in, the tree does. The place is the
// parent and the previous sibling at the time it was taken out.
class CItemPlacement {
public:
    CItemPlacement(CFlashMenuItem* item, CFlashMenuItem* parent, CFlashMenuItem* prev)
        : m_pItem(item), m_pParent(parent), m_pPrev(prev) {}
    // An item still owned when the command is destroyed (an add that is undone, a delete that is
    // done) is deleted with it.
    ~CItemPlacement() {
        if (m_bOwned) delete m_pItem;
    }
    void Insert() {
        // Ownership doubles as the state: a second Insert while the item is in the tree does
        // nothing, as does a second Remove while it is out.
        if (!m_bOwned) return;
        if (m_pPrev)
            m_pPrev->InsertAfter(m_pItem);
        else if (m_pParent->m_pFirstChild)
            InsertFirst();
        else
            m_pParent->AddChild(m_pItem);
        m_bOwned = false;
    }
    void Remove() {
        if (m_bOwned) return;
        m_pParent->DetachChild(m_pItem);
        m_bOwned = true;
    }
    void SetOwned(bool owned) { m_bOwned = owned; }
    CFlashMenuItem* Item() const { return m_pItem; }
    CFlashMenuItem* Parent() const { return m_pParent; }
    // What Insert or Remove is about to do, for the views.
    SItemTreeStep Step() const {
        // Owned means Insert comes next: the row after the previous sibling, or 0 without one; a
        // previous sibling at row 2 gives row 3. Otherwise Remove comes next, at the item's
        // current row.
        if (m_bOwned) return {ItemTreeStepKind::Insert, m_pParent, m_pPrev ? RowOf(m_pPrev) + 1 : 0, 0};
        return {ItemTreeStepKind::Remove, m_pParent, RowOf(m_pItem), 0};
    }

private:
    // No InsertBefore in the tree API: append, then move up to the front.
    void InsertFirst() {
        // Appended as the last child, the item is moved up once per sibling before it; with three
        // siblings, three moves.
        m_pParent->AddChild(m_pItem);
        while (m_pItem->m_pPrev) m_pParent->MoveChildUp(m_pItem);
    }
    CFlashMenuItem* m_pItem;
    CFlashMenuItem* m_pParent;
    CFlashMenuItem* m_pPrev;
    bool m_bOwned = true;
};

class CAddItemCommand : public CUndoCommand {
public:
    CAddItemCommand(std::string text, CMenuProperties* menu, CFlashMenuItem* parent, CFlashMenuItem* item,
                    CFlashMenuItem* selectedBefore)
        : CUndoCommand(std::move(text)), m_pMenu(menu), m_place(item, parent, parent->m_pLastChild),
          m_pSelectedBefore(selectedBefore) {}
    void Redo() override {
        m_place.Insert();
        m_pMenu->SetStructureModified(true);
        m_bDone = true;
    }
    void Undo() override {
        m_place.Remove();
        m_bDone = false;
    }
    SDocumentChange Change() const override {
        return {DocumentChangeKind::Structure, m_bDone ? m_place.Item() : m_pSelectedBefore, ""};
    }
    SItemTreeStep TreeStep(bool) const override { return m_place.Step(); }

private:
    CMenuProperties* m_pMenu;
    CItemPlacement m_place;
    CFlashMenuItem* m_pSelectedBefore;
    bool m_bDone = false;
};

class CDeleteItemCommand : public CUndoCommand {
public:
    CDeleteItemCommand(CMenuProperties* menu, CFlashMenuItem* item)
        : CUndoCommand(GetPhrase(161)), m_pMenu(menu), m_place(item, item->m_pParent, item->m_pPrev) {
        m_place.SetOwned(false);  // in the tree until Redo
    }
    void Redo() override {
        m_place.Remove();
        m_pMenu->SetStructureModified(true);
        m_bDone = true;
    }
    void Undo() override {
        m_place.Insert();
        m_bDone = false;
    }
    SDocumentChange Change() const override {
        if (!m_bDone) return {DocumentChangeKind::Structure, m_place.Item(), ""};
        // After a delete the parent's last remaining child is selected, or the parent itself.
        CFlashMenuItem* parent = m_place.Parent();
        // Change is read after Redo, so the item is already out and the last child is one of the
        // siblings left.
        CFlashMenuItem* select = parent->m_pLastChild ? parent->m_pLastChild : parent;
        return {DocumentChangeKind::Structure, select, ""};
    }
    SItemTreeStep TreeStep(bool) const override { return m_place.Step(); }

private:
    CMenuProperties* m_pMenu;
    CItemPlacement m_place;
    bool m_bDone = false;
};

class CMoveItemCommand : public CUndoCommand {
public:
    CMoveItemCommand(CFlashMenuItem* item, bool up)
        : CUndoCommand(GetPhrase(up ? 162 : 163)), m_pItem(item), m_bUp(up) {}
    void Redo() override { Move(m_bUp); }
    void Undo() override { Move(!m_bUp); }
    SDocumentChange Change() const override { return {DocumentChangeKind::Structure, m_pItem, ""}; }
    SItemTreeStep TreeStep(bool undo) const override {
        // The row is read before the command runs: moving up from row 2 gives a move from 2 to 1;
        // its undo, with the item now at row 1 and m_bUp != undo false, gives a move from 1 to 2.
        const int row = RowOf(m_pItem);
        return {ItemTreeStepKind::Move, m_pItem->m_pParent, row, m_bUp != undo ? row - 1 : row + 1};
    }

private:
    void Move(bool up) { up ? MoveItemUp(m_pItem) : MoveItemDown(m_pItem); }
    CFlashMenuItem* m_pItem;
    bool m_bUp;
};

// Returns null for any other item type, which makes both add factories return null.
CFlashMenuItem* NewItemFor(CFlashMenuItem* model) {
    // A panel is copied with its subtree; other items start fresh with the default text.
    if (dynamic_cast<CFlashMenuItemAccordion*>(model)) return model->Clone();
    if (dynamic_cast<CFlashMenuItemType0*>(model)) {
        auto* item = new CFlashMenuItemType0;
        item->m_strText = kNewMenuItemText;
        return item;
    }
    return nullptr;
}

}  // namespace

std::string* ItemTextField(CFlashMenuItem* item) {
    if (auto* t = dynamic_cast<CFlashMenuItemType0*>(item)) return &t->m_strText;
    if (auto* a = dynamic_cast<CFlashMenuItemAccordion*>(item)) return &a->m_strTitleText;
    return nullptr;
}

std::unique_ptr<CUndoCommand> MakeAddItemCommand(CMenuProperties* menu, CFlashMenuItem* selected) {
    if (!menu) return nullptr;
    if (!selected) {
        // Nothing selected: a new last top-level item.
        CFlashMenuItem* root = menu->GetRootItem();
        if (!root) return nullptr;
        return MakeAddSubItemCommand(menu, root);
    }
    // The new item goes at the end of the selected item's level, not right after it, and the
    // selected item's type decides what is made.
    CFlashMenuItem* parent = selected->m_pParent;
    if (!parent) return nullptr;
    CFlashMenuItem* item = NewItemFor(selected);
    if (!item) return nullptr;
    return std::make_unique<CAddItemCommand>(GetPhrase(159), menu, parent, item, selected);
}

std::unique_ptr<CUndoCommand> MakeAddSubItemCommand(CMenuProperties* menu, CFlashMenuItem* item) {
    if (!menu || !item) return nullptr;
    CFlashMenuItem* child = NewItemFor(item);
    if (!child) return nullptr;
    return std::make_unique<CAddItemCommand>(GetPhrase(160), menu, item, child, item);
}

std::unique_ptr<CUndoCommand> MakeDeleteItemCommand(CMenuProperties* menu, CFlashMenuItem* item) {
    if (!menu || !item || !item->m_pParent) return nullptr;
    return std::make_unique<CDeleteItemCommand>(menu, item);
}

std::unique_ptr<CUndoCommand> MakeMoveItemCommand(CMenuProperties* menu, CFlashMenuItem* item, bool up) {
    if (!menu || !item || !item->m_pParent) return nullptr;
    if (up ? !item->m_pPrev : !item->m_pNext) return nullptr;
    return std::make_unique<CMoveItemCommand>(item, up);
}

std::unique_ptr<CUndoCommand> MakeRenameItemCommand(CMenuProperties* menu, CFlashMenuItem* item,
                                                    const std::string& text) {
    std::string* field = ItemTextField(item);
    if (!menu || !field) return nullptr;
    return MakeItemValueCommand<std::string>(Text(EText::RenameItem), menu, item, field, text,
                                             "text");
}
