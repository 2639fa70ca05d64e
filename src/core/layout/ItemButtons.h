#pragma once
// Which item buttons above the tree may be used for the selected item.
class CFlashMenuItem;

// Mac slider and accordion menus have two levels only: an item that already is
// a submenu item (it has a grandparent) cannot get children. Without an item
// the button keeps its state, so `current` is returned.
bool CanAddSubmenu(int menuType, const CFlashMenuItem* item, bool current);
