#include "menu/MenuItemCommands.h"

#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"

namespace {

CFlashMenuItem* NewDefaultItem() {
    auto* item = new CFlashMenuItemType0;
    item->m_strText = kNewMenuItemText;
    return item;
}

// Links a detached item at the end of `parent`'s children; deletes it when that fails.
CFlashMenuItem* AppendOrDrop(CFlashMenuItem* parent, CFlashMenuItem* item) {
    if (parent->AddChild(item)) return item;
    delete item;
    return nullptr;
}

}  // namespace

CFlashMenuItem* AddItemAfter(CFlashMenuItem* selected, bool& bStructureModified) {
    if (!selected) return nullptr;
    bStructureModified = true;
    CFlashMenuItem* parent = selected->m_pParent;
    if (!parent) return nullptr;
    // The new item goes to the end of the level, not right after the selection.
    if (dynamic_cast<CFlashMenuItemAccordion*>(selected)) return AppendOrDrop(parent, selected->Clone());
    if (dynamic_cast<CFlashMenuItemType0*>(selected)) return AppendOrDrop(parent, NewDefaultItem());
    return nullptr;
}

CFlashMenuItem* AddSubItem(CFlashMenuItem* item, bool& bStructureModified) {
    if (!item) return nullptr;
    bStructureModified = true;
    // The copy is taken before it is linked, so it holds the former children only.
    if (dynamic_cast<CFlashMenuItemAccordion*>(item)) return AppendOrDrop(item, item->Clone());
    if (dynamic_cast<CFlashMenuItemType0*>(item)) return AppendOrDrop(item, NewDefaultItem());
    return nullptr;
}

bool DeleteItem(CFlashMenuItem* item, bool& bStructureModified) {
    if (!item || !item->m_pParent) return false;
    bStructureModified = true;
    return item->m_pParent->RemoveChild(item);
}

bool MoveItemUp(CFlashMenuItem* item) { return item && item->m_pParent && item->m_pParent->MoveChildUp(item); }

bool MoveItemDown(CFlashMenuItem* item) { return item && item->m_pParent && item->m_pParent->MoveChildDown(item); }
