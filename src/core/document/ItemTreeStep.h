#pragma once
// One change of the item tree's shape, told before it is made and again after,
// so that a view mirroring rows can patch exactly those rows.
class CFlashMenuItem;

enum class ItemTreeStepKind {
    None,    // the command does not change the shape of the tree
    Insert,  // an item (with its subtree) goes in under `parent` at `row`
    Remove,  // the item at `row` under `parent` goes out (with its subtree)
    Move,    // the item at `row` under `parent` changes places with the one at `toRow`
};

struct SItemTreeStep {
    ItemTreeStepKind kind = ItemTreeStepKind::None;
    CFlashMenuItem* parent = nullptr;
    int row = 0;
    int toRow = 0;
};
