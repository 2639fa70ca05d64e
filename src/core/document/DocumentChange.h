#pragma once
// What a change to the document touched, so that views update themselves
// instead of being told by whoever made the change.
#include <string>

class CFlashMenuItem;

enum class DocumentChangeKind {
    General,       // a general setting of the menu (`property` names it when known)
    Item,          // one item's own fields (`item`, `property`)
    Structure,     // items added, removed or moved (`item`: the one to select afterwards)
    MenuReplaced,  // a whole new menu object (skin, open, import, undo of those)
};

struct SDocumentChange {
    DocumentChangeKind kind = DocumentChangeKind::General;
    CFlashMenuItem* item = nullptr;
    std::string property;  // row path or field name; empty when not one value
};
