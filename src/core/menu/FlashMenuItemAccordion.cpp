#include "menu/FlashMenuItemAccordion.h"

#include <vector>

#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

// Item memory comes from ItemPool, which aligns for pointers and doubles.
static_assert(alignof(CFlashMenuItemAccordion) <= alignof(void*));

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

void CFlashMenuItemAccordion::WriteFields(CXmlSink& sink) const {
    sink.Attribute("open_sound", m_strOpenSound);
    sink.Attribute("url", m_strUrl);
    sink.Attribute("open_window", m_strOpenWindow);
    sink.Attribute("call_function_name", m_strCallFunctionName);
    sink.Attribute("call_function_parameter", m_strCallFunctionParameter);

    sink.Open("title_area");
    sink.Open("text");
    sink.Attribute("pos_x", XmlIntToText(m_nTitlePosX));
    sink.Attribute("pos_y", XmlIntToText(m_nTitlePosY));
    sink.Text(m_strTitleText);
    sink.Close();
    if (m_bUseImage) {
        sink.Open("image");
        sink.Attribute("active", m_strImageActive);
        sink.Attribute("not_active", m_strImageNotActive);
        sink.Close();
    } else {
        sink.Open("rect");
        sink.Attribute("wh", XmlIntToText(m_nRectSize));
        sink.Attribute("round_rad_left_top", XmlIntToText(m_nRoundLeftTop));
        sink.Attribute("round_rad_right_bottom", XmlIntToText(m_nRoundRightBottom));
        if (m_bColorAndAlpha) {
            sink.Open("color_and_alpha");
            sink.Attribute("color_active", XmlColorToText(m_clrActive));
            sink.Attribute("color_not_active", XmlColorToText(m_clrNotActive));
            sink.Attribute("alpha_active", XmlRealToText(m_dAlphaActive));
            sink.Attribute("alpha_not_active", XmlRealToText(m_dAlphaNotActive));
        } else {
            sink.Open("blur_and_alpha");
            sink.Attribute("blur_xy_active", XmlIntToText(m_nBlurActive));
            sink.Attribute("blur_xy_not_active", XmlIntToText(m_nBlurNotActive));
            sink.Attribute("alpha_active", XmlRealToText(m_dBlurAlphaActive));
            sink.Attribute("alpha_not_active", XmlRealToText(m_dBlurAlphaNotActive));
        }
        sink.Close();
        sink.Close();
    }
    sink.Close();  // title_area

    sink.Open("main_area");
    sink.Attribute("bg_image", m_strBgImage);
    sink.Open("html_field");
    sink.Attribute("effect_type", m_strEffectType);
    sink.Open("distances");
    sink.Attribute("from_left", XmlIntToText(m_nFromLeft));
    sink.Attribute("from_top", XmlIntToText(m_nFromTop));
    sink.Attribute("from_right", XmlIntToText(m_nFromRight));
    sink.Attribute("from_bottom", XmlIntToText(m_nFromBottom));
    sink.Close();
    // A panel with sub-panels shows those instead of its own HTML.
    if (!m_pFirstChild) {
        sink.Open("text");
        sink.Text(m_strHtmlText);
        sink.Close();
    }
    sink.Close();  // html_field
    sink.Close();  // main_area
}

void CFlashMenuItemAccordion::WriteAccordionItem(const CFlashMenuItemAccordion* item, pugi::xml_node element,
                                                 pugi::xml_node parentElement) {
    if (!item) return;
    CXmlDomSink inside(element);
    item->WriteFields(inside);
    if (auto* first = dynamic_cast<const CFlashMenuItemAccordion*>(item->m_pFirstChild)) {
        inside.Open("children");
        WriteAccordionItems(first, inside);
        inside.Close();
    }
    CXmlDomSink after(parentElement);
    WriteAccordionItems(dynamic_cast<const CFlashMenuItemAccordion*>(item->m_pNext), after);
}

void CFlashMenuItemAccordion::WriteAccordionItems(const CFlashMenuItemAccordion* first, CXmlSink& sink) {
    // Depth first without recursion, as in reading. A sibling or child of
    // another class ends its level.
    int depth = 0;
    for (const CFlashMenuItemAccordion* it = first; it;) {
        sink.Open("item");
        it->WriteFields(sink);
        if (auto* child = dynamic_cast<const CFlashMenuItemAccordion*>(it->m_pFirstChild)) {
            sink.Open("children");
            it = child;
            ++depth;
            continue;
        }
        sink.Close();
        for (;;) {
            if (auto* next = dynamic_cast<const CFlashMenuItemAccordion*>(it->m_pNext)) {
                it = next;
                break;
            }
            if (depth == 0) return;
            it = static_cast<const CFlashMenuItemAccordion*>(it->m_pParent);
            --depth;
            sink.Close();  // children
            sink.Close();  // the parent's item
        }
    }
}
