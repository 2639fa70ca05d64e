/*
 * Implements the item tree as doubly linked sibling chains, with first and last child pointers on
 * each parent. Every whole-subtree walk, whether copying or destroying, runs from an explicit work
 * list rather than by recursion. Copies are made through each class's CloneWithoutChildren, so
 * they keep their dynamic class. Tree edits are called on the parent and check membership through
 * the item's parent pointer.
 */
#include "menu/FlashMenuItem.h"

#include <vector>

#include "menu/ItemPool.h"
#include "platform/Paths.h"

CFlashMenuItem::CFlashMenuItem() = default;

void* CFlashMenuItem::operator new(std::size_t size) { return AllocateItemMemory(size); }

void CFlashMenuItem::operator delete(void* p, std::size_t size) noexcept { FreeItemMemory(p, size); }

// The item's own fields are copied first, then the whole subtree is copied below it.
CFlashMenuItem::CFlashMenuItem(const CFlashMenuItem& other) : CFlashMenuItem(other, WithoutChildren{}) {
    CopyChildrenFrom(other);
}

// The four strings are copied, and the pointers keep their null defaults, so the copy starts
// detached and without children.
CFlashMenuItem::CFlashMenuItem(const CFlashMenuItem& other, WithoutChildren)
    : m_strUrl(other.m_strUrl),
      m_strOpenWindow(other.m_strOpenWindow),
      m_strCallFunctionName(other.m_strCallFunctionName),
      m_strCallFunctionParameter(other.m_strCallFunctionParameter) {}

void CFlashMenuItem::CopyChildrenFrom(const CFlashMenuItem& source) {
    // Each entry pairs an original with its copy. Children are appended per parent in chain order,
    // so sibling order is kept even though entries are taken from the back.
    std::vector<std::pair<const CFlashMenuItem*, CFlashMenuItem*>> work{{&source, this}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        for (const CFlashMenuItem* child = from->m_pFirstChild; child; child = child->m_pNext) {
            CFlashMenuItem* copy = child->CloneWithoutChildren();
            to->AddChild(copy);
            work.push_back({child, copy});
        }
    }
}

CFlashMenuItem::~CFlashMenuItem() {
    // The subtree is taken apart from a work list, so neither long sibling
    // chains nor deep nesting (a crafted file) nest destructor calls.
    std::vector<CFlashMenuItem*> pending;
    for (CFlashMenuItem* child = m_pFirstChild; child; child = child->m_pNext) pending.push_back(child);
    m_pFirstChild = m_pLastChild = nullptr;
    while (!pending.empty()) {
        CFlashMenuItem* item = pending.back();
        pending.pop_back();
        for (CFlashMenuItem* child = item->m_pFirstChild; child; child = child->m_pNext) pending.push_back(child);
        item->m_pFirstChild = item->m_pLastChild = nullptr;
        item->m_pParent = item->m_pPrev = item->m_pNext = nullptr;
        delete item;  // childless now: its own destructor does no work
    }
}

std::string CFlashMenuItem::GetItemText() const { return "Menu Item Text"; }

void CFlashMenuItem::CollectMediaFiles(std::set<std::string>&) const {}

CFlashMenuItem* CFlashMenuItem::Clone() const { return new CFlashMenuItem(*this); }

CFlashMenuItem* CFlashMenuItem::CloneWithoutChildren() const { return new CFlashMenuItem(*this, WithoutChildren{}); }

bool CFlashMenuItem::AddChild(CFlashMenuItem* item) {
    // Refusing linked items keeps an item in one chain only; null and the item itself are refused
    // too.
    if (!item || item == this || !item->IsDetached()) return false;
    item->m_pParent = this;
    item->m_pPrev = m_pLastChild;
    if (m_pLastChild) m_pLastChild->m_pNext = item;
    else m_pFirstChild = item;
    m_pLastChild = item;
    return true;
}

bool CFlashMenuItem::HasChild(const CFlashMenuItem* item) const { return item && item->m_pParent == this; }

// A missing neighbour means the item sat at an end of the chain, so the parent's first or last
// pointer moves instead.
void CFlashMenuItem::Unlink(CFlashMenuItem* item) {
    if (item->m_pPrev) item->m_pPrev->m_pNext = item->m_pNext;
    else m_pFirstChild = item->m_pNext;
    if (item->m_pNext) item->m_pNext->m_pPrev = item->m_pPrev;
    else m_pLastChild = item->m_pPrev;
    item->m_pParent = item->m_pPrev = item->m_pNext = nullptr;
}

CFlashMenuItem* CFlashMenuItem::DetachChild(CFlashMenuItem* item) {
    if (!HasChild(item)) return nullptr;
    Unlink(item);
    return item;
}

bool CFlashMenuItem::RemoveChild(CFlashMenuItem* item) {
    if (!HasChild(item)) return false;
    Unlink(item);
    delete item;
    return true;
}

// Example: with children A, B, C, moving C leaves A, B after Unlink with B last; C is then
// relinked between A and B, giving A, C, B, and B stays last.
bool CFlashMenuItem::MoveChildUp(CFlashMenuItem* item) {
    if (!HasChild(item) || !item->m_pPrev) return false;
    CFlashMenuItem* prev = item->m_pPrev;
    // Take `item` out and link it again in front of `prev`.
    Unlink(item);
    item->m_pParent = this;
    item->m_pPrev = prev->m_pPrev;
    item->m_pNext = prev;
    if (prev->m_pPrev) prev->m_pPrev->m_pNext = item;
    else m_pFirstChild = item;
    prev->m_pPrev = item;
    return true;
}

bool CFlashMenuItem::MoveChildDown(CFlashMenuItem* item) {
    if (!HasChild(item)) return false;
    // Moving the next sibling up is the same swap; for the last child m_pNext is null, and
    // HasChild rejects it.
    return MoveChildUp(item->m_pNext);
}

bool CFlashMenuItem::InsertAfter(CFlashMenuItem* item) {
    if (!m_pParent || !item || item == this || !item->IsDetached()) return false;
    CFlashMenuItem* parent = m_pParent;
    item->m_pParent = parent;
    item->m_pPrev = this;
    item->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = item;
    else parent->m_pLastChild = item;
    m_pNext = item;
    return true;
}

// The walk climbs past the item's own subtree to the next siblings of its ancestors, so it runs on
// through the whole tree and returns null only after the tree's last item.
CFlashMenuItem* CFlashMenuItem::GetNextInPreorder() const {
    if (m_pFirstChild) return m_pFirstChild;
    for (const CFlashMenuItem* item = this; item; item = item->m_pParent)
        if (item->m_pNext) return item->m_pNext;
    return nullptr;
}

int CFlashMenuItem::GetDepth() const {
    int depth = 0;
    for (const CFlashMenuItem* p = m_pParent; p; p = p->m_pParent) ++depth;
    return depth;
}

std::string CFlashMenuItem::GetPageCode() const {
    std::string code;
    // Example: the second child (index 1) of the third top-level item (index 2) gives "2_1".
    for (const CFlashMenuItem* item = this; item->m_pParent; item = item->m_pParent) {
        int index = 0;
        for (const CFlashMenuItem* p = item->m_pPrev; p; p = p->m_pPrev) ++index;
        code = code.empty() ? std::to_string(index) : std::to_string(index) + "_" + code;
    }
    return code;
}

int CFlashMenuItem::GetChildCount() const {
    int n = 0;
    for (const CFlashMenuItem* c = m_pFirstChild; c; c = c->m_pNext) ++n;
    return n;
}
