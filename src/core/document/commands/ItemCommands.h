#pragma once
// The item buttons (add, add sub, delete, up, down) and the rename in the
// tree, as undoable commands. Items are never destroyed while a command may
// need them: a delete keeps the detached subtree and puts it back at the same
// place; an add keeps its new item while undone.
#include <memory>
#include <string>

#include "document/UndoCommand.h"

class CMenuProperties;
class CFlashMenuItem;

// Add Menu: a new item at the end of the selected item's level (a copy of the
// panel for accordion panels); with no selection, a new last top-level item.
// Null when nothing can be added.
std::unique_ptr<CUndoCommand> MakeAddItemCommand(CMenuProperties* menu, CFlashMenuItem* selected);
// Add Submenu: a new last child of `item` (a copy of the panel, taken before
// the insertion, for accordion panels). Null when nothing can be added.
std::unique_ptr<CUndoCommand> MakeAddSubItemCommand(CMenuProperties* menu, CFlashMenuItem* item);
// Delete: null for an item without a parent.
std::unique_ptr<CUndoCommand> MakeDeleteItemCommand(CMenuProperties* menu, CFlashMenuItem* item);
// Up / Down: null at the end of the level or without a parent. A move sets no
// modified flag, but it is a step of the history, so the project counts as changed.
std::unique_ptr<CUndoCommand> MakeMoveItemCommand(CMenuProperties* menu, CFlashMenuItem* item, bool up);
// Rename in the tree: the item's text (title text of a panel); sets the structure flag.
std::unique_ptr<CUndoCommand> MakeRenameItemCommand(CMenuProperties* menu, CFlashMenuItem* item,
                                                    const std::string& text);

// The text field the tree shows for an item (null for a plain base item).
std::string* ItemTextField(CFlashMenuItem* item);
