/*
 * Shows one menu item's properties as grid rows bound by pointer to the item's fields, with one
 * layout for type-0 items and another for accordion items. ShowItem drops the old rows and builds
 * new ones, and the base class turns each edit into a document change through ChangeFor.
 * OnDocumentChanged refreshes the rows when this item changes and clears the panel when the tree
 * or the whole menu changes. On every refresh, the accordion's image and rectangle groups are
 * enabled or disabled by the item's m_bUseImage.
 */
#include "panels/MenuItemPropertiesCtrl.h"

#include "document/MenuEditor.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

namespace {
const std::vector<std::string> kOpenMethods{"_self", "_blank", "_parent", "_top"};
}

CMenuItemPropertiesCtrl::CMenuItemPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor,
                                                 CProgramSettings& settings)
    : CPropertiesPanelBase(grid, editor, settings) {}

int CMenuItemPropertiesCtrl::MenuType() const {
    CMenuProperties* menu = m_editor.Menu();
    return menu ? menu->GetMenuType() : kMenuTypeNone;
}

bool CMenuItemPropertiesCtrl::ShowItem(CFlashMenuItem* item) {
    // Showing the same item again keeps the existing rows. The result is true only when there is
    // an item.
    if (item == m_pItem) return item != nullptr;
    ResetRows(0);
    // The old rows are gone, so the remembered ids are cleared before UpdateAccordionGroups can
    // use them.
    m_nImageRowId = m_nImageGroupRowId = m_nRectGroupRowId = -1;
    m_pItem = item;
    if (!item) return false;
    if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(item))
        BuildType0(*t0);
    else if (auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(item))
        BuildAccordion(*acc);
    else
        return false;
    OnRefresh();
    return true;
}

void CMenuItemPropertiesCtrl::BuildType0(CFlashMenuItemType0& item) {
    const int type = MenuType();
    // The layout depends on the menu's type from the editor, not on the item itself.
    const bool hor = type == kMenuTypeHorClassic, slide = type == kMenuTypeSlideDown, mac = type == kMenuTypeMacHorSlider;
    GridHandle general = AddCategory(19);
    AddText(general, 110, &item.m_strText);
    AddText(general, 112, &item.m_strUrl);
    // A Mac slider's top-level items carry no picture; its lower items an "Image".
    const bool belowTop = item.m_pParent && item.m_pParent->m_pParent;
    // Horizontal classic and slide-down items always get the picture row, and Mac slider items
    // only below the top level.
    if (hor || slide || (mac && belowTop)) {
        GridHandle image = AddFile(general, mac ? 116 : 114, &item.m_strIcon, kFileImage, mac ? 117 : kHintNext);
        m_nImageRowId = IdOf(image);
        const int id = m_nImageRowId;
        RowMeta& meta = Meta(image);
        std::string* icon = &item.m_strIcon;
        // The caption is worked out each time it is shown. For example, a Mac item with an empty
        // icon shows phrase 13, and with an icon phrase 14.
        meta.caption = [mac, icon] { return GetPhrase(mac ? (icon->empty() ? 13 : 14) : (icon->empty() ? 17 : 18)); };
        // The lambda captures the row id rather than the handle. The file dialog offers only GIF,
        // PNG and JPEG files.
        meta.ask = [this, id] {
            static const std::vector<std::pair<std::string, std::string>> kPictures = {
                {"Graphic files (*.gif *.png *.jpg)", "*.gif;*.png;*.jpg;*.jpeg"}};
            return AskFileRow(id, &kPictures);
        };
    }
    AddChoice(general, 118, &item.m_strOpenWindow, kOpenMethods, true);
    if (hor) {
        GridHandle extra = AddGroup(general, 486);
        AddFile(extra, 388, &item.m_strIllustrationClipPath, kFileImage, 489);
        AddInt(extra, 490, &item.m_nIllustrationClipPosX);
        AddInt(extra, 492, &item.m_nIllustrationClipPosY);
    }
    AddText(general, 479, &item.m_strCallFunctionName);
    AddText(general, 481, &item.m_strCallFunctionParameter);
    if (slide) {
        // Read only: the code follows from the item's place in the tree.
        GridHandle code = AddButton(general, 120, kEditorEdit);
        // The page code is read from the item each time the row is shown.
        Meta(code).show = [&item] { return item.GetPageCode(); };
        ShowRow(IdOf(code));
        SetRowEnabled(IdOf(code), false);
    }
    if (hor || slide) {
        GridHandle colorize = AddGroup(general, 48, kNoHint);
        AddBool(colorize, 257, &item.m_bTakeLevelColorizeData);
        uint32_t* colours[3] = {&item.m_clrColorizeNormal, &item.m_clrColorizeMouseover, &item.m_clrColorizeSelected};
        int32_t* saturations[3] = {&item.m_nSaturationNormal, &item.m_nSaturationMouseover, &item.m_nSaturationSelected};
        // States 0, 1 and 2 are normal, mouseover and selected. Their group captions are phrases
        // 249, 251 and 253.
        for (int state = 0; state < 3; ++state) {
            GridHandle group = AddGroup(colorize, 249 + 2 * state);
            AddColour(group, 50, colours[state], kNoHint);
            GridHandle saturation = AddValue(group, 52, kEditorSliderEdit, saturations[state]);
            // The item's own saturation means it stops taking the level's colorize data.
            Meta(saturation).rule = [&item](CFieldEdit& edit) { edit.Set(&item.m_bTakeLevelColorizeData, false); };
            ShowRow(IdOf(saturation));
        }
    }
}

void CMenuItemPropertiesCtrl::BuildAccordion(CFlashMenuItemAccordion& item) {
    GridHandle general = AddCategory(19);
    AddText(general, 112, &item.m_strUrl);
    AddChoice(general, 118, &item.m_strOpenWindow, kOpenMethods, true);
    AddText(general, 479, &item.m_strCallFunctionName);
    AddText(general, 481, &item.m_strCallFunctionParameter);
    // As for slide-down items, the page code is shown but cannot be edited.
    GridHandle code = AddButton(general, 120, kEditorEdit);
    Meta(code).show = [&item] { return item.GetPageCode(); };
    ShowRow(IdOf(code));
    SetRowEnabled(IdOf(code), false);
    AddFile(general, 392, &item.m_strOpenSound, kFileSound);

    // The title text row and the main text row share this caption.
    auto editCaption = [] { return GetPhrase(394); };
    GridHandle title = AddCategory(390);
    GridHandle titleTextGroup = AddGroup(title, 110, kNoHint);
    // The title's every change is kept: its editor has no Cancel.
    Meta(AddDialogText(titleTextGroup, 110, kEditorButton, &item.m_strTitleText, false, false)).caption = editCaption;
    AddInt(titleTextGroup, 369, &item.m_nTitlePosX, kNoHint);
    AddInt(titleTextGroup, 370, &item.m_nTitlePosY, kNoHint);
    AddBool(title, 395, &item.m_bUseImage);
    GridHandle image = AddGroup(title, 388, kNoHint);
    m_nImageGroupRowId = IdOf(image);
    AddFile(image, 397, &item.m_strImageActive, kFileImage);
    AddFile(image, 399, &item.m_strImageNotActive, kFileImage);
    GridHandle rect = AddGroup(title, 403, kNoHint);
    m_nRectGroupRowId = IdOf(rect);
    AddInt(rect, 401, &item.m_nRectSize);
    AddInt(rect, 404, &item.m_nRoundLeftTop);
    AddInt(rect, 406, &item.m_nRoundRightBottom);
    GridHandle effect = AddGroup(rect, 411, kNoHint);
    AddColour(effect, 412, &item.m_clrActive);
    AddColour(effect, 414, &item.m_clrNotActive);
    AddDouble(effect, 416, &item.m_dAlphaActive);
    AddDouble(effect, 418, &item.m_dAlphaNotActive);

    GridHandle main = AddCategory(391);
    GridHandle mainTextGroup = AddGroup(main, 110, kNoHint);
    Meta(AddDialogText(mainTextGroup, 110, kEditorButton, &item.m_strHtmlText, false, true)).caption = editCaption;
    AddInt(mainTextGroup, 379, &item.m_nFromLeft);
    AddInt(mainTextGroup, 381, &item.m_nFromTop);
    AddInt(mainTextGroup, 383, &item.m_nFromRight);
    AddInt(mainTextGroup, 385, &item.m_nFromBottom);
    AddChoice(mainTextGroup, 410, &item.m_strEffectType, {"opacity", "none"}, true);
}

void CMenuItemPropertiesCtrl::UpdateAccordionGroups() {
    auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(m_pItem);
    if (!acc) return;
    // The two groups are always enabled opposite to each other, so only the image files or only
    // the rectangle settings can be edited.
    SetRowEnabled(m_nImageGroupRowId, acc->m_bUseImage);
    SetRowEnabled(m_nRectGroupRowId, !acc->m_bUseImage);
}

void CMenuItemPropertiesCtrl::AfterCommit(int) {
    // The tree shows the edited item with its current text.
    if (dynamic_cast<CFlashMenuItemType0*>(m_pItem) && m_hooks.selectMenuItem) m_hooks.selectMenuItem(m_pItem);
}

// The change names this item and the edited property's path.
SDocumentChange CMenuItemPropertiesCtrl::ChangeFor(const std::string& path) const {
    SDocumentChange change;
    change.kind = DocumentChangeKind::Item;
    change.item = m_pItem;
    change.property = path;
    return change;
}

void CMenuItemPropertiesCtrl::OnRefresh() { UpdateAccordionGroups(); }

void CMenuItemPropertiesCtrl::OnDocumentChanged(const SDocumentChange& change) {
    // With no item shown there are no rows to update.
    if (!m_pItem) return;
    switch (change.kind) {
    case DocumentChangeKind::Item:
        // Changes to other items leave these rows alone.
        if (change.item == m_pItem) Refresh();
        break;
    case DocumentChangeKind::General: break;
    case DocumentChangeKind::Structure:
    // After a structure change or a menu replacement the item may be gone. ShowItem(nullptr)
    // empties the grid and forgets the item.
    case DocumentChangeKind::MenuReplaced: ShowItem(nullptr); break;
    }
}
