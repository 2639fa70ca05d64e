#pragma once
// Item of the horizontal classic, slide-down and Mac slider menus.
#include <cstdint>

#include "menu/FlashMenuItem.h"

class CFlashMenuItemType0 : public CFlashMenuItem {
public:
    // Defined out of line, so `new CFlashMenuItemType0()` runs the member
    // initializers only, without zeroing the whole object first (a load makes
    // one item per element).
    CFlashMenuItemType0();
    // Copies every stored field and the subtree; row ids and tree handle start fresh.
    CFlashMenuItemType0(const CFlashMenuItemType0& other);
    CFlashMenuItemType0(const CFlashMenuItemType0& other, WithoutChildren);
    ~CFlashMenuItemType0() override = default;

    std::string GetItemText() const override;
    void CollectMediaFiles(std::set<std::string>& files) const override;
    CFlashMenuItem* Clone() const override;
    CFlashMenuItem* CloneWithoutChildren() const override;

    std::string m_strText;
    std::string m_strIcon;
    bool m_bTakeLevelColorizeData = true;
    uint32_t m_clrColorizeNormal = 0xFFFFFF;
    uint32_t m_clrColorizeMouseover = 0xFFFFFF;
    uint32_t m_clrColorizeSelected = 0xFFFFFF;
    int32_t m_nSaturationNormal = 0;
    int32_t m_nSaturationMouseover = 0;
    int32_t m_nSaturationSelected = 0;
    std::string m_strIllustrationClipPath;
    int32_t m_nIllustrationClipPosX = 0;
    int32_t m_nIllustrationClipPosY = 0;
};
