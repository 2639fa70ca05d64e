#pragma once
// Model side of the item buttons (Add Menu, Add Submenu, Delete, Up, Down): the
// window only forwards the selected item, rebuilds its tree view and selects the
// returned item. `bStructureModified` is the menu's structure-modified flag.
#include "menu/FlashMenuItem.h"

inline constexpr const char kNewMenuItemText[] = "Add menu text here";

// A new item at the end of the selected item's level: a fresh item with the
// default text for the horizontal/slider items, a deep copy of the selected
// panel for accordion panels. Returns the new item, or null when nothing was added.
CFlashMenuItem* AddItemAfter(CFlashMenuItem* selected, bool& bStructureModified);
// A new last child of `item` (fresh item, or for a panel a copy of the panel
// taken before the insertion). Returns the new item or null.
CFlashMenuItem* AddSubItem(CFlashMenuItem* item, bool& bStructureModified);
// Destroys the item with its subtree; false for an item without a parent.
bool DeleteItem(CFlashMenuItem* item, bool& bStructureModified);
// Moves the item among its siblings; false at the end of the level or without a parent.
bool MoveItemUp(CFlashMenuItem* item);
bool MoveItemDown(CFlashMenuItem* item);
