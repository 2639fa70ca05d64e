#include "panels/MenuItemPropertiesCtrl.h"

#include "document/MenuEditor.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

namespace {
const std::vector<std::string> kOpenMethods{"_self", "_blank", "_parent", "_top"};
}

CMenuItemPropertiesCtrl::CMenuItemPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor)
    : CPropertiesPanelBase(grid, editor) {}

int CMenuItemPropertiesCtrl::MenuType() const {
    CMenuProperties* menu = m_editor.Menu();
    return menu ? menu->GetMenuType() : kMenuTypeNone;
}

bool CMenuItemPropertiesCtrl::ShowItem(CFlashMenuItem* item) {
    if (item == m_pItem) return item != nullptr;
    ResetRows(0);
    m_nImageRowId = -1;
    m_pItem = item;
    if (!item) return false;
    if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(item))
        BuildType0(*t0);
    else if (auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(item))
        BuildAccordion(*acc);
    else
        return false;
    SyncShadow();
    return true;
}

void CMenuItemPropertiesCtrl::BuildType0(CFlashMenuItemType0& item) {
    const int type = MenuType();
    const bool hor = type == kMenuTypeHorClassic, slide = type == kMenuTypeSlideDown, mac = type == kMenuTypeMacHorSlider;
    GridHandle general = AddCategory(19);
    AddText(general, 110, &item.m_strText);
    AddText(general, 112, &item.m_strUrl);
    // A Mac slider's top-level items carry no picture; its lower items an "Image".
    const bool belowTop = item.m_pParent && item.m_pParent->m_pParent;
    if (hor || slide || (mac && belowTop)) {
        GridHandle image = AddValue(general, mac ? 116 : 114, kEditorButton, GridValueKind::String, nullptr,
                                    mac ? 117 : kHintNext);
        m_grid.SetValueText(image, FileNameOf(item.m_strIcon));
        SetOwnField(image, &item.m_strIcon, GridValueKind::String);
        m_meta[IdOf(image)].fileRow = true;
        m_nImageRowId = IdOf(image);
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
        GridHandle code = AddButton(general, 120, kEditorEdit);
        m_strPageCode = item.GetPageCode();
        m_grid.SetValueText(code, m_strPageCode);
        m_grid.Enable(code, false);
    }
    if (hor || slide) {
        GridHandle colorize = AddGroup(general, 48, kNoHint);
        AddBool(colorize, 257, &item.m_bTakeLevelColorizeData);
        uint32_t* colours[3] = {&item.m_clrColorizeNormal, &item.m_clrColorizeMouseover, &item.m_clrColorizeSelected};
        int32_t* saturations[3] = {&item.m_nSaturationNormal, &item.m_nSaturationMouseover, &item.m_nSaturationSelected};
        for (int state = 0; state < 3; ++state) {
            GridHandle group = AddGroup(colorize, 249 + 2 * state);
            item.m_nColorizeRowIds[CFlashMenuItemType0::kRowColorNormal + state] =
                IdOf(AddColour(group, 50, colours[state], kNoHint));
            item.m_nColorizeRowIds[CFlashMenuItemType0::kRowSaturationNormal + state] =
                IdOf(AddValue(group, 52, kEditorSliderEdit, GridValueKind::Int, saturations[state]));
        }
    }
}

void CMenuItemPropertiesCtrl::BuildAccordion(CFlashMenuItemAccordion& item) {
    GridHandle general = AddCategory(19);
    AddText(general, 112, &item.m_strUrl);
    AddChoice(general, 118, &item.m_strOpenWindow, kOpenMethods, true);
    AddText(general, 479, &item.m_strCallFunctionName);
    AddText(general, 481, &item.m_strCallFunctionParameter);
    GridHandle code = AddButton(general, 120, kEditorEdit);
    m_strPageCode = item.GetPageCode();
    m_grid.SetValueText(code, m_strPageCode);
    m_grid.Enable(code, false);
    AddFile(general, 392, &item.m_strOpenSound, kFileSound);

    GridHandle title = AddCategory(390);
    GridHandle titleTextGroup = AddGroup(title, 110, kNoHint);
    GridHandle titleText = AddButton(titleTextGroup, 110, kEditorButton);
    item.m_nTitleTextRowId = IdOf(titleText);
    SetOwnField(titleText, &item.m_strTitleText, GridValueKind::String);
    AddInt(titleTextGroup, 369, &item.m_nTitlePosX, kNoHint);
    AddInt(titleTextGroup, 370, &item.m_nTitlePosY, kNoHint);
    AddBool(title, 395, &item.m_bUseImage);
    GridHandle image = AddGroup(title, 388, kNoHint);
    item.m_nImageGroupRowId = IdOf(image);
    AddFile(image, 397, &item.m_strImageActive, kFileImage);
    AddFile(image, 399, &item.m_strImageNotActive, kFileImage);
    GridHandle rect = AddGroup(title, 403, kNoHint);
    item.m_nRectGroupRowId = IdOf(rect);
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
    GridHandle htmlText = AddButton(mainTextGroup, 110, kEditorButton);
    item.m_nHtmlTextRowId = IdOf(htmlText);
    SetOwnField(htmlText, &item.m_strHtmlText, GridValueKind::String);
    AddInt(mainTextGroup, 379, &item.m_nFromLeft);
    AddInt(mainTextGroup, 381, &item.m_nFromTop);
    AddInt(mainTextGroup, 383, &item.m_nFromRight);
    AddInt(mainTextGroup, 385, &item.m_nFromBottom);
    AddChoice(mainTextGroup, 410, &item.m_strEffectType, {"opacity", "none"}, true);

    UpdateAccordionGroups();
}

void CMenuItemPropertiesCtrl::UpdateAccordionGroups() {
    auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(m_pItem);
    if (!acc) return;
    if (GridHandle g = Row(acc->m_nImageGroupRowId)) m_grid.Enable(g, acc->m_bUseImage);
    if (GridHandle g = Row(acc->m_nRectGroupRowId)) m_grid.Enable(g, !acc->m_bUseImage);
}

void CMenuItemPropertiesCtrl::OnPropertyChanged(GridHandle row) {
    if (!m_pItem) return;
    const int r = IdOf(row);
    CommitEdit(r, [&] {
        if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(m_pItem)) {
            for (int i = CFlashMenuItemType0::kRowSaturationNormal; i < CFlashMenuItemType0::kColorizeRowCount; ++i)
                if (r == t0->m_nColorizeRowIds[i] && t0->m_bTakeLevelColorizeData) {
                    t0->m_bTakeLevelColorizeData = false;
                    Refresh();
                }
        }
        UpdateAccordionGroups();
    });
    if (dynamic_cast<CFlashMenuItemType0*>(m_pItem) && m_hooks.selectMenuItem) m_hooks.selectMenuItem(m_pItem);
}

bool CMenuItemPropertiesCtrl::OnPropertyButtonClicked(GridHandle row) {
    m_bFromButton = true;
    const bool changed = PressButton(row);
    m_bFromButton = changed;  // the grid's OnPropertyChanged follows only when true
    return changed;
}

bool CMenuItemPropertiesCtrl::PressButton(GridHandle row) {
    const int r = IdOf(row);
    bool result = false;
    if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(m_pItem); t0 && r == m_nImageRowId && r >= 0) {
        if (t0->m_strIcon.empty()) {
            FileDialogRequest request;
            request.startFolder = g_strImagesFolder;
            request.filters = {{"Graphic files (*.gif *.png *.jpg)", "*.gif;*.png;*.jpg;*.jpeg"}};
            if (auto chosen = Prompt().OpenFile(request)) {
                t0->m_strIcon = ImportChosen(*chosen);
                const auto slash = chosen->find_last_of("/\\");
                if (slash != std::string::npos) g_strImagesFolder = chosen->substr(0, slash + 1);
                result = true;
            }
        } else {
            t0->m_strIcon.clear();
            result = true;
        }
        m_grid.SetValueText(row, FileNameOf(t0->m_strIcon));
        Reenable(r);
    }
    if (auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(m_pItem)) {
        const bool title = r == acc->m_nTitleTextRowId, html = r == acc->m_nHtmlTextRowId;
        if ((title || html) && m_hooks.editHtmlText) {
            std::string& target = title ? acc->m_strTitleText : acc->m_strHtmlText;
            if (auto text = m_hooks.editHtmlText(target, html)) {
                target = *text;
                CommitEdit(r);
            }
            return false;
        }
    }
    if (PressColourRow(r)) return true;
    if (PressFileRow(r)) return true;
    return result;
}

void CMenuItemPropertiesCtrl::OnInPlaceShow(GridHandle row, IGridInPlaceEditor& editor) {
    const int r = IdOf(row);
    if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(m_pItem); t0 && r == m_nImageRowId && r >= 0) {
        const bool empty = t0->m_strIcon.empty();
        if (MenuType() == kMenuTypeMacHorSlider)
            editor.SetButtonCaption(GetPhrase(empty ? 13 : 14));
        else
            editor.SetButtonCaption(GetPhrase(empty ? 17 : 18));
    }
    if (auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(m_pItem);
        acc && (r == acc->m_nTitleTextRowId || r == acc->m_nHtmlTextRowId))
        editor.SetButtonCaption(GetPhrase(394));
    if (m_fileRows.count(r)) editor.SetButtonCaption(FileRowCaption(r));
}

SDocumentChange CMenuItemPropertiesCtrl::ChangeFor(const std::string& path) const {
    SDocumentChange change;
    change.kind = DocumentChangeKind::Item;
    change.item = m_pItem;
    change.property = path;
    return change;
}

void CMenuItemPropertiesCtrl::MarkModified() {
    if (CMenuProperties* menu = m_editor.Menu()) menu->SetStructureModified(true);
}

void CMenuItemPropertiesCtrl::OnRefresh() {
    if (m_nImageRowId >= 0)
        if (auto* t0 = dynamic_cast<CFlashMenuItemType0*>(m_pItem))
            m_grid.SetValueText(Row(m_nImageRowId), FileNameOf(t0->m_strIcon));
    UpdateAccordionGroups();
}

void CMenuItemPropertiesCtrl::OnDocumentChanged(const SDocumentChange& change) {
    if (m_bPushing || !m_pItem) return;
    switch (change.kind) {
    case DocumentChangeKind::Item:
        if (change.item == m_pItem) Refresh();
        break;
    case DocumentChangeKind::General: break;
    case DocumentChangeKind::Structure:
    case DocumentChangeKind::MenuReplaced: ShowItem(nullptr); break;
    }
}
