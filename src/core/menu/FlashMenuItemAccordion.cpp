/*
 * Reads and writes an accordion panel and its nested panels as XML, using one setting table split
 * by element path so each nested element handles its own rows. ReadFields and WriteFields cover
 * one panel's elements. ReadAccordionItem and WriteAccordionItems walk the tree with an explicit
 * stack or a depth count instead of recursion. Copies go through the WithoutChildren constructor,
 * which copies the named members and every table setting, and CopyChildrenFrom then deep-copies
 * the subtree.
 */
#include "menu/FlashMenuItemAccordion.h"

#include <vector>

#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

// Item memory comes from ItemPool, which aligns for pointers and doubles.
static_assert(alignof(CFlashMenuItemAccordion) <= alignof(void*));

CFlashMenuItemAccordion::CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other) : CFlashMenuItemAccordion(other, WithoutChildren{}) {
    CopyChildrenFrom(other);
}

namespace {

using PanelRows = std::span<const SettingRow<CFlashMenuItemAccordion>>;

// The rows of each element of a panel, looked up once.
struct Sections {
    PanelRows item, titleText, image, rect, colour, blur, mainArea, htmlField, distances;
};

// Split once, on first use; "" selects the rows that sit on the item element itself.
const Sections& PanelSections() {
    static const Sections sections = [] {
        const PanelRows rows = CFlashMenuItemAccordion::Rows();
        return Sections{SettingSection(rows, ""),
                        SettingSection(rows, "title_area/text"),
                        SettingSection(rows, "title_area/image"),
                        SettingSection(rows, "title_area/rect"),
                        SettingSection(rows, "title_area/rect/color_and_alpha"),
                        SettingSection(rows, "title_area/rect/blur_and_alpha"),
                        SettingSection(rows, "main_area"),
                        SettingSection(rows, "main_area/html_field"),
                        SettingSection(rows, "main_area/html_field/distances")};
    }();
    return sections;
}

}  // namespace

LK_SETTING_TABLE(CFlashMenuItemAccordion, Rows)
#include "menu/AccordionItem.def"
LK_SETTING_TABLE_END

CFlashMenuItemAccordion::CFlashMenuItemAccordion(const CFlashMenuItemAccordion& other, WithoutChildren tag)
    : CFlashMenuItem(other, tag),
      m_strTitleText(other.m_strTitleText),
      m_bUseImage(other.m_bUseImage),
      m_bColorAndAlpha(other.m_bColorAndAlpha),
      m_strHtmlText(other.m_strHtmlText) {
    CopySettings(Rows(), *this, other);
}

std::string CFlashMenuItemAccordion::GetItemText() const { return m_strTitleText; }

CFlashMenuItem* CFlashMenuItemAccordion::Clone() const { return new CFlashMenuItemAccordion(*this); }

CFlashMenuItem* CFlashMenuItemAccordion::CloneWithoutChildren() const { return new CFlashMenuItemAccordion(*this, WithoutChildren{}); }

bool CFlashMenuItemAccordion::ReadFields(pugi::xml_node element) {
    const Sections& rows = PanelSections();
    // The item's own settings are read before the required elements are checked, so a rejected
    // element may already have changed them.
    ReadSettings(rows.item, element, *this);

    pugi::xml_node titleArea = XmlFindChild(element, "title_area");
    pugi::xml_node titleText = XmlFindChild(titleArea, "text");
    pugi::xml_node image = XmlFindChild(titleArea, "image");
    pugi::xml_node rect = XmlFindChild(titleArea, "rect");
    pugi::xml_node mainArea = XmlFindChild(element, "main_area");
    // A panel needs a title area with text, an image or a rect, and a main area; anything less is
    // rejected.
    if (!titleArea || !titleText || (!image && !rect) || !mainArea) return false;

    ReadSettings(rows.titleText, titleText, *this);
    m_strTitleText = XmlGetText(titleText);

    m_bUseImage = static_cast<bool>(image);
    // An image wins when both are present. Without color_and_alpha, the rect uses blur_and_alpha
    // if it is there, and m_bColorAndAlpha stays false either way.
    if (image) {
        ReadSettings(rows.image, image, *this);
    } else {
        ReadSettings(rows.rect, rect, *this);
        pugi::xml_node colorAndAlpha = XmlFindChild(rect, "color_and_alpha");
        m_bColorAndAlpha = static_cast<bool>(colorAndAlpha);
        if (colorAndAlpha)
            ReadSettings(rows.colour, colorAndAlpha, *this);
        else if (pugi::xml_node blur = XmlFindChild(rect, "blur_and_alpha"))
            ReadSettings(rows.blur, blur, *this);
    }

    ReadSettings(rows.mainArea, mainArea, *this);
    // html_field and its parts are optional when reading, but WriteFields always writes html_field
    // and distances.
    if (pugi::xml_node htmlField = XmlFindChild(mainArea, "html_field")) {
        ReadSettings(rows.htmlField, htmlField, *this);
        if (pugi::xml_node distances = XmlFindChild(htmlField, "distances")) ReadSettings(rows.distances, distances, *this);
        if (pugi::xml_node html = XmlFindChild(htmlField, "text")) m_strHtmlText = XmlGetText(html);
    }
    return true;
}

bool CFlashMenuItemAccordion::ReadAccordionItem(CFlashMenuItemAccordion* item, pugi::xml_node element,
                                                CFlashMenuItem* parent) {
    // A linked item is refused, so it cannot end up under a second parent.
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
        // The caller's item takes the first element read, and each later element gets a new item.
        // A rejected item is deleted, the caller's one included.
        CFlashMenuItemAccordion* read = fresh ? fresh : new CFlashMenuItemAccordion;
        fresh = nullptr;
        // A null parent or an element not named item is rejected just like a panel that fails
        // ReadFields.
        if (XmlGetNodeName(current) != "item" || !owner || !read->ReadFields(current)) {
            // A bad element ends its own level; the levels above go on.
            delete read;
            // Only a failure on the top level makes the result false. A bad third child of a panel
            // drops that child and its later siblings, and the call still returns true.
            if (levels.size() == 1) topLevelComplete = false;
            levels.pop_back();
            continue;
        }
        owner->AddChild(read);
        // This level moves on to its next item before the children are pushed, so the children are
        // read first and the level then resumes here.
        levels.back().element = XmlFindNextSibling(current, "item");
        if (pugi::xml_node firstChild = XmlFindChild(XmlFindChild(current, "children"), "item"))
            levels.push_back({firstChild, read});
    }
    return topLevelComplete;
}

void CFlashMenuItemAccordion::WriteFields(CXmlSink& sink) const {
    const Sections& rows = PanelSections();
    WriteSettings(rows.item, sink, *this);

    sink.Open("title_area");
    sink.Open("text");
    WriteSettings(rows.titleText, sink, *this);
    sink.Text(m_strTitleText);
    sink.Close();
    // The branch follows what reading found, so an image, colour or blur setting goes back to the
    // same element.
    if (m_bUseImage) {
        sink.Open("image");
        WriteSettings(rows.image, sink, *this);
        sink.Close();
    } else {
        sink.Open("rect");
        WriteSettings(rows.rect, sink, *this);
        sink.Open(m_bColorAndAlpha ? "color_and_alpha" : "blur_and_alpha");
        WriteSettings(m_bColorAndAlpha ? rows.colour : rows.blur, sink, *this);
        sink.Close();
        sink.Close();
    }
    sink.Close();  // title_area

    sink.Open("main_area");
    WriteSettings(rows.mainArea, sink, *this);
    sink.Open("html_field");
    WriteSettings(rows.htmlField, sink, *this);
    sink.Open("distances");
    WriteSettings(rows.distances, sink, *this);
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

// Fields and children go inside element; the siblings that follow item are written under
// parentElement.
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
        // Example: A with child B and no siblings gives item A, children, item B. B's item then
        // closes, the climb closes children and A's item, and depth 0 ends the walk.
        if (auto* child = dynamic_cast<const CFlashMenuItemAccordion*>(it->m_pFirstChild)) {
            sink.Open("children");
            it = child;
            ++depth;
            continue;
        }
        sink.Close();
        for (;;) {
            // Only a sibling of this class continues the level. Otherwise the climb closes the
            // parent's children and item and tries the parent's next sibling.
            if (auto* next = dynamic_cast<const CFlashMenuItemAccordion*>(it->m_pNext)) {
                it = next;
                break;
            }
            // At depth 0 the item is one this call started on its top level, so no parent element
            // of it is open here.
            if (depth == 0) return;
            it = static_cast<const CFlashMenuItemAccordion*>(it->m_pParent);
            --depth;
            sink.Close();  // children
            sink.Close();  // the parent's item
        }
    }
}
