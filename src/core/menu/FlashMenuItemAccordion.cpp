#include "menu/FlashMenuItemAccordion.h"

#include <vector>

#include "xml/XmlHelpers.h"

CFlashMenuItemAccordion::CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other) : CFlashMenuItemAccordion(other, WithoutChildren{}) {
    CopyChildrenFrom(other);
}

CFlashMenuItemAccordion::CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other, WithoutChildren tag)
    : CFlashMenuItem(other, tag),
      m_strOpenSound(other.m_strOpenSound),
      m_nTitlePosX(other.m_nTitlePosX),
      m_nTitlePosY(other.m_nTitlePosY),
      m_strTitleText(other.m_strTitleText),
      m_bUseImage(other.m_bUseImage),
      m_strImageActive(other.m_strImageActive),
      m_strImageNotActive(other.m_strImageNotActive),
      m_nRectSize(other.m_nRectSize),
      m_nRoundLeftTop(other.m_nRoundLeftTop),
      m_nRoundRightBottom(other.m_nRoundRightBottom),
      m_bColorAndAlpha(other.m_bColorAndAlpha),
      m_clrActive(other.m_clrActive),
      m_clrNotActive(other.m_clrNotActive),
      m_dAlphaActive(other.m_dAlphaActive),
      m_dAlphaNotActive(other.m_dAlphaNotActive),
      m_nBlurActive(other.m_nBlurActive),
      m_nBlurNotActive(other.m_nBlurNotActive),
      m_dBlurAlphaActive(other.m_dBlurAlphaActive),
      m_dBlurAlphaNotActive(other.m_dBlurAlphaNotActive),
      m_strBgImage(other.m_strBgImage),
      m_strEffectType(other.m_strEffectType),
      m_nFromLeft(other.m_nFromLeft),
      m_nFromTop(other.m_nFromTop),
      m_nFromRight(other.m_nFromRight),
      m_nFromBottom(other.m_nFromBottom),
      m_strHtmlText(other.m_strHtmlText) {}

std::string CFlashMenuItemAccordion::GetItemText() const { return m_strTitleText; }

CFlashMenuItem* CFlashMenuItemAccordion::Clone() const { return new CFlashMenuItemAccordion(*this); }

CFlashMenuItem* CFlashMenuItemAccordion::CloneWithoutChildren() const { return new CFlashMenuItemAccordion(*this, WithoutChildren{}); }

bool CFlashMenuItemAccordion::ReadFields(pugi::xml_node element) {
    XmlReadString(element, "open_sound", m_strOpenSound);
    XmlReadString(element, "url", m_strUrl);
    XmlReadString(element, "open_window", m_strOpenWindow);
    XmlReadString(element, "call_function_name", m_strCallFunctionName);
    XmlReadString(element, "call_function_parameter", m_strCallFunctionParameter);

    pugi::xml_node titleArea = XmlFindChild(element, "title_area");
    pugi::xml_node titleText = XmlFindChild(titleArea, "text");
    pugi::xml_node image = XmlFindChild(titleArea, "image");
    pugi::xml_node rect = XmlFindChild(titleArea, "rect");
    pugi::xml_node mainArea = XmlFindChild(element, "main_area");
    if (!titleArea || !titleText || (!image && !rect) || !mainArea) return false;

    XmlReadInt(titleText, "pos_x", m_nTitlePosX);
    XmlReadInt(titleText, "pos_y", m_nTitlePosY);
    m_strTitleText = XmlGetText(titleText);

    m_bUseImage = static_cast<bool>(image);
    if (image) {
        XmlReadString(image, "active", m_strImageActive);
        XmlReadString(image, "not_active", m_strImageNotActive);
    } else {
        XmlReadInt(rect, "wh", m_nRectSize);
        XmlReadInt(rect, "round_rad_left_top", m_nRoundLeftTop);
        XmlReadInt(rect, "round_rad_right_bottom", m_nRoundRightBottom);
        pugi::xml_node colorAndAlpha = XmlFindChild(rect, "color_and_alpha");
        m_bColorAndAlpha = static_cast<bool>(colorAndAlpha);
        if (colorAndAlpha) {
            XmlReadColor(colorAndAlpha, "color_active", m_clrActive);
            XmlReadColor(colorAndAlpha, "color_not_active", m_clrNotActive);
            XmlReadReal(colorAndAlpha, "alpha_active", m_dAlphaActive);
            XmlReadReal(colorAndAlpha, "alpha_not_active", m_dAlphaNotActive);
        } else if (pugi::xml_node blur = XmlFindChild(rect, "blur_and_alpha")) {
            XmlReadInt(blur, "blur_xy_active", m_nBlurActive);
            XmlReadInt(blur, "blur_xy_not_active", m_nBlurNotActive);
            XmlReadReal(blur, "alpha_active", m_dBlurAlphaActive);
            XmlReadReal(blur, "alpha_not_active", m_dBlurAlphaNotActive);
        }
    }

    XmlReadString(mainArea, "bg_image", m_strBgImage);
    if (pugi::xml_node htmlField = XmlFindChild(mainArea, "html_field")) {
        XmlReadString(htmlField, "effect_type", m_strEffectType);
        if (pugi::xml_node distances = XmlFindChild(htmlField, "distances")) {
            XmlReadInt(distances, "from_left", m_nFromLeft);
            XmlReadInt(distances, "from_top", m_nFromTop);
            XmlReadInt(distances, "from_right", m_nFromRight);
            XmlReadInt(distances, "from_bottom", m_nFromBottom);
        }
        if (pugi::xml_node html = XmlFindChild(htmlField, "text")) m_strHtmlText = XmlGetText(html);
    }
    return true;
}

bool CFlashMenuItemAccordion::ReadAccordionItem(CFlashMenuItemAccordion* item, pugi::xml_node element,
                                                CFlashMenuItem* parent) {
    if (!item || !item->IsDetached()) return false;
    // Depth first with a work list instead of recursion, so neither a long level
    // nor deep nesting (a crafted file) nests calls. Each entry is the next
    // element to read on one level and the item it belongs under.
    struct Level {
        pugi::xml_node element;
        CFlashMenuItem* parent;
    };
    std::vector<Level> levels{{element, parent}};
    CFlashMenuItemAccordion* fresh = item;
    bool topLevelComplete = true;
    while (!levels.empty()) {
        const pugi::xml_node current = levels.back().element;
        CFlashMenuItem* const owner = levels.back().parent;
        if (!current) {
            levels.pop_back();
            continue;
        }
        CFlashMenuItemAccordion* read = fresh ? fresh : new CFlashMenuItemAccordion;
        fresh = nullptr;
        if (XmlGetNodeName(current) != "item" || !owner || !read->ReadFields(current)) {
            // A bad element ends its own level; the levels above go on.
            delete read;
            if (levels.size() == 1) topLevelComplete = false;
            levels.pop_back();
            continue;
        }
        owner->AddChild(read);
        levels.back().element = XmlFindNextSibling(current, "item");
        if (pugi::xml_node firstChild = XmlFindChild(XmlFindChild(current, "children"), "item"))
            levels.push_back({firstChild, read});
    }
    return topLevelComplete;
}

void CFlashMenuItemAccordion::WriteFields(pugi::xml_node element) const {
    XmlWriteString(element, "open_sound", m_strOpenSound);
    XmlWriteString(element, "url", m_strUrl);
    XmlWriteString(element, "open_window", m_strOpenWindow);
    XmlWriteString(element, "call_function_name", m_strCallFunctionName);
    XmlWriteString(element, "call_function_parameter", m_strCallFunctionParameter);

    pugi::xml_node titleArea = XmlCreateChild(element, "title_area");
    pugi::xml_node titleText = XmlCreateChild(titleArea, "text");
    XmlWriteInt(titleText, "pos_x", m_nTitlePosX);
    XmlWriteInt(titleText, "pos_y", m_nTitlePosY);
    XmlSetText(titleText, m_strTitleText);
    if (m_bUseImage) {
        pugi::xml_node image = XmlCreateChild(titleArea, "image");
        XmlWriteString(image, "active", m_strImageActive);
        XmlWriteString(image, "not_active", m_strImageNotActive);
    } else {
        pugi::xml_node rect = XmlCreateChild(titleArea, "rect");
        XmlWriteInt(rect, "wh", m_nRectSize);
        XmlWriteInt(rect, "round_rad_left_top", m_nRoundLeftTop);
        XmlWriteInt(rect, "round_rad_right_bottom", m_nRoundRightBottom);
        if (m_bColorAndAlpha) {
            pugi::xml_node c = XmlCreateChild(rect, "color_and_alpha");
            XmlWriteColor(c, "color_active", m_clrActive);
            XmlWriteColor(c, "color_not_active", m_clrNotActive);
            XmlWriteReal(c, "alpha_active", m_dAlphaActive);
            XmlWriteReal(c, "alpha_not_active", m_dAlphaNotActive);
        } else {
            pugi::xml_node b = XmlCreateChild(rect, "blur_and_alpha");
            XmlWriteInt(b, "blur_xy_active", m_nBlurActive);
            XmlWriteInt(b, "blur_xy_not_active", m_nBlurNotActive);
            XmlWriteReal(b, "alpha_active", m_dBlurAlphaActive);
            XmlWriteReal(b, "alpha_not_active", m_dBlurAlphaNotActive);
        }
    }

    pugi::xml_node mainArea = XmlCreateChild(element, "main_area");
    XmlWriteString(mainArea, "bg_image", m_strBgImage);
    pugi::xml_node htmlField = XmlCreateChild(mainArea, "html_field");
    XmlWriteString(htmlField, "effect_type", m_strEffectType);
    pugi::xml_node distances = XmlCreateChild(htmlField, "distances");
    XmlWriteInt(distances, "from_left", m_nFromLeft);
    XmlWriteInt(distances, "from_top", m_nFromTop);
    XmlWriteInt(distances, "from_right", m_nFromRight);
    XmlWriteInt(distances, "from_bottom", m_nFromBottom);
    // A panel with sub-panels shows those instead of its own HTML.
    if (!m_pFirstChild) XmlSetText(XmlCreateChild(htmlField, "text"), m_strHtmlText);
}

void CFlashMenuItemAccordion::WriteAccordionItem(const CFlashMenuItemAccordion* item, pugi::xml_node element,
                                                 pugi::xml_node parentElement) {
    // Depth first with a work list, as in reading. A pending sibling gets its
    // element only when its turn comes, so every level keeps its order.
    struct Pending {
        const CFlashMenuItemAccordion* item;
        pugi::xml_node element;  // empty: create it under parentElement
        pugi::xml_node parentElement;
    };
    std::vector<Pending> pending{{item, element, parentElement}};
    while (!pending.empty()) {
        Pending p = pending.back();
        pending.pop_back();
        if (!p.item) continue;
        if (!p.element) p.element = XmlCreateChild(p.parentElement, "item");
        p.item->WriteFields(p.element);
        if (auto* next = dynamic_cast<const CFlashMenuItemAccordion*>(p.item->m_pNext))
            pending.push_back({next, pugi::xml_node(), p.parentElement});
        if (auto* first = dynamic_cast<const CFlashMenuItemAccordion*>(p.item->m_pFirstChild)) {
            pugi::xml_node children = XmlCreateChild(p.element, "children");
            pending.push_back({first, XmlCreateChild(children, "item"), children});
        }
    }
}
