/*
 * Creates, copies and lists the media of the item used by the horizontal, slide-down and Mac
 * slider menus. The full copy constructor delegates to the childless one, which copies the base
 * part and every stored field, and then copies the subtree. Clone and CloneWithoutChildren
 * allocate a copy with one constructor or the other.
 */
#include "menu/FlashMenuItemType0.h"

#include "platform/Paths.h"

// Item memory comes from ItemPool, which aligns for pointers and doubles.
static_assert(alignof(CFlashMenuItemType0) <= alignof(void*));

CFlashMenuItemType0::CFlashMenuItemType0() = default;

CFlashMenuItemType0::CFlashMenuItemType0(const CFlashMenuItemType0& other) : CFlashMenuItemType0(other, WithoutChildren{}) {
    CopyChildrenFrom(other);
}

CFlashMenuItemType0::CFlashMenuItemType0(const CFlashMenuItemType0& other, WithoutChildren tag)
    : CFlashMenuItem(other, tag),
      m_strText(other.m_strText),
      m_strIcon(other.m_strIcon),
      m_bTakeLevelColorizeData(other.m_bTakeLevelColorizeData),
      m_clrColorizeNormal(other.m_clrColorizeNormal),
      m_clrColorizeMouseover(other.m_clrColorizeMouseover),
      m_clrColorizeSelected(other.m_clrColorizeSelected),
      m_nSaturationNormal(other.m_nSaturationNormal),
      m_nSaturationMouseover(other.m_nSaturationMouseover),
      m_nSaturationSelected(other.m_nSaturationSelected),
      m_strIllustrationClipPath(other.m_strIllustrationClipPath),
      m_nIllustrationClipPosX(other.m_nIllustrationClipPosX),
      m_nIllustrationClipPosY(other.m_nIllustrationClipPosY) {}

std::string CFlashMenuItemType0::GetItemText() const { return m_strText; }

void CFlashMenuItemType0::CollectMediaFiles(std::set<std::string>& files) const {
    // An item without an icon uses no file.
    if (!m_strIcon.empty()) files.insert(FileNameOf(m_strIcon));
    // Each child answers through its own override, so the set gains the icons of the whole
    // subtree, and a file used twice is listed once.
    for (const CFlashMenuItem* child = m_pFirstChild; child; child = child->m_pNext) child->CollectMediaFiles(files);
}

// The caller owns the returned copy.
CFlashMenuItem* CFlashMenuItemType0::Clone() const { return new CFlashMenuItemType0(*this); }

CFlashMenuItem* CFlashMenuItemType0::CloneWithoutChildren() const { return new CFlashMenuItemType0(*this, WithoutChildren{}); }
