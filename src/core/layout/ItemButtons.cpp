/*
 * Menu types 3 and 4 refuse a submenu under an item with a grandparent; for other types a given
 * item always allows it.
 */
#include "layout/ItemButtons.h"

#include "menu/FlashMenuItem.h"

bool CanAddSubmenu(int menuType, const CFlashMenuItem* item, bool current) {
    if (!item) return current;
    const bool twoLevels = menuType == 3 || menuType == 4;
    const bool hasGrandparent = item->m_pParent && item->m_pParent->m_pParent;
    return !(twoLevels && hasGrandparent);
}
