#pragma once
// Panel of the accordion menu; reads and writes its own `item` element.
#include <cstdint>

#include <span>

#include <pugixml.hpp>

#include "menu/FlashMenuItem.h"
#include "xml/SettingTable.h"

class CXmlSink;

class CFlashMenuItemAccordion : public CFlashMenuItem {
public:
    CFlashMenuItemAccordion() = default;
    // Copies every stored field and the subtree; row ids and tree handle start fresh.
    CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other);
    CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other, WithoutChildren);
    ~CFlashMenuItemAccordion() override = default;

    std::string GetItemText() const override;
    CFlashMenuItem* Clone() const override;
    CFlashMenuItem* CloneWithoutChildren() const override;

    // Fills the detached `item` from `element` and appends it to `parent`, then
    // reads its `children` and the following `item` siblings the same way.
    // Ownership of `item` passes in: it is linked into `parent` or destroyed.
    // False when `element` is not an `item`, a required element is missing
    // (the item and the following siblings are then not added) or a following
    // sibling failed.
    static bool ReadAccordionItem(CFlashMenuItemAccordion* item, pugi::xml_node element, CFlashMenuItem* parent);
    // Fills `element` from `item`, its children into `children`, and each
    // following sibling into a new `item` element appended to `parentElement`.
    static void WriteAccordionItem(const CFlashMenuItemAccordion* item, pugi::xml_node element,
                                   pugi::xml_node parentElement);
    // `first` and its following siblings as `item` elements, with their children.
    static void WriteAccordionItems(const CFlashMenuItemAccordion* first, CXmlSink& sink);

    // The attributes of a panel's elements, in writing order.
    static std::span<const SettingRow<CFlashMenuItemAccordion>> Rows();

    std::string m_strOpenSound;
    int32_t m_nTitlePosX = 0;
    int32_t m_nTitlePosY = 0;
    std::string m_strTitleText;
    bool m_bUseImage = false;
    std::string m_strImageActive;
    std::string m_strImageNotActive;
    int32_t m_nRectSize = 0;
    int32_t m_nRoundLeftTop = 0;
    int32_t m_nRoundRightBottom = 0;
    bool m_bColorAndAlpha = true;
    uint32_t m_clrActive = 0x888888;
    uint32_t m_clrNotActive = 0x888888;
    double m_dAlphaActive = 1.0;
    double m_dAlphaNotActive = 1.0;
    int32_t m_nBlurActive = 3;
    int32_t m_nBlurNotActive = 3;
    double m_dBlurAlphaActive = 1.0;
    double m_dBlurAlphaNotActive = 1.0;
    std::string m_strBgImage;
    std::string m_strEffectType;
    int32_t m_nFromLeft = 0;
    int32_t m_nFromTop = 0;
    int32_t m_nFromRight = 0;
    int32_t m_nFromBottom = 0;
    std::string m_strHtmlText;

private:
    bool ReadFields(pugi::xml_node element);
    // The item's attributes and its title_area and main_area elements.
    void WriteFields(CXmlSink& sink) const;
};
