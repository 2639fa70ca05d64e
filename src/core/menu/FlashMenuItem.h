#pragma once
// One node of a menu's item tree. Every item owns its whole child chain; the
// sibling and parent links are plain back pointers.
#include <cstddef>
#include <set>
#include <string>

class CFlashMenuItem {
public:
    CFlashMenuItem();
    // Copies the link fields and deep-copies the children (each by its own
    // class); the copy starts detached, without a tree handle.
    CFlashMenuItem(const CFlashMenuItem& other);
    CFlashMenuItem& operator=(const CFlashMenuItem&) = delete;
    virtual ~CFlashMenuItem();

    // Items of every class live in ItemPool's blocks (the virtual destructor
    // hands the size of the item's own class back).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    virtual std::string GetItemText() const;
    // Adds the media file names the item and its subtree use.
    virtual void CollectMediaFiles(std::set<std::string>& files) const;
    // A deep copy of the same dynamic class.
    virtual CFlashMenuItem* Clone() const;
    // A copy of the item's own fields without children, of the same dynamic class.
    virtual CFlashMenuItem* CloneWithoutChildren() const;

    // ---- tree operations (called on the parent unless said otherwise) ----
    // Appends a detached item as the last child and takes ownership; false
    // (caller keeps ownership) when the item is linked somewhere.
    bool AddChild(CFlashMenuItem* item);
    bool HasChild(const CFlashMenuItem* item) const;
    // Unlinks a direct child and destroys it with its subtree.
    bool RemoveChild(CFlashMenuItem* item);
    // Unlinks a direct child and hands it back to the caller, detached (null when not a child).
    CFlashMenuItem* DetachChild(CFlashMenuItem* item);
    // Swaps a direct child with its previous sibling; false for the first child.
    bool MoveChildUp(CFlashMenuItem* item);
    // Swaps a direct child with its next sibling; false for the last child.
    bool MoveChildDown(CFlashMenuItem* item);
    // Called on a linked sibling: links the detached `item` right after this one
    // under the same parent and transfers ownership to it.
    bool InsertAfter(CFlashMenuItem* item);

    CFlashMenuItem* GetNextInPreorder() const;
    int GetDepth() const;
    // Zero-based sibling positions from the top level down, joined by "_"; "" for the root.
    std::string GetPageCode() const;
    int GetChildCount() const;
    bool IsDetached() const { return !m_pParent && !m_pPrev && !m_pNext; }

    CFlashMenuItem* m_pParent = nullptr;
    CFlashMenuItem* m_pPrev = nullptr;
    CFlashMenuItem* m_pNext = nullptr;
    CFlashMenuItem* m_pFirstChild = nullptr;  // owns the child chain
    CFlashMenuItem* m_pLastChild = nullptr;
    std::string m_strUrl;
    std::string m_strOpenWindow = "_self";
    std::string m_strCallFunctionName;
    std::string m_strCallFunctionParameter;

protected:
    struct WithoutChildren {};
    // Copies the link fields only.
    CFlashMenuItem(const CFlashMenuItem& other, WithoutChildren);
    // Appends copies of `source`'s whole subtree under this item, level by level
    // from a work list, so deep nesting (a crafted file) does not nest calls.
    void CopyChildrenFrom(const CFlashMenuItem& source);

private:
    void Unlink(CFlashMenuItem* item);
};
