#pragma once
// The item properties panel: the fields of the one selected menu item as rows
// of a property grid. Edits reach the item only as undo commands through the
// editor interface.
#include "panels/PanelBase.h"

class CFlashMenuItem;
class CFlashMenuItemType0;
class CFlashMenuItemAccordion;

class CMenuItemPropertiesCtrl : public CPropertiesPanelBase {
public:
    CMenuItemPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor, CProgramSettings& settings);

    // Shows `item` (null: an empty grid, false). The item already shown is
    // left alone, so an open in-place editor survives a repeated selection.
    bool ShowItem(CFlashMenuItem* item);
    CFlashMenuItem* Item() const { return m_pItem; }

    // The item's "Icon" or "Image" row (-1 when it has none).
    int m_nImageRowId = -1;

protected:
    SDocumentChange ChangeFor(const std::string& path) const override;
    const void* EditTarget() const override { return m_pItem; }
    ModifiedFlag Flag() const override { return ModifiedFlag::Structure; }
    void OnRefresh() override;
    void AfterCommit(int id) override;
    // A change of the item shown (or of the whole menu) shows the current
    // values again; a structural change or another menu clears the panel,
    // since the item may be gone.
    void OnDocumentChanged(const SDocumentChange& change) override;

private:
    void BuildType0(CFlashMenuItemType0& item);
    void BuildAccordion(CFlashMenuItemAccordion& item);
    void UpdateAccordionGroups();
    int MenuType() const;

    CFlashMenuItem* m_pItem = nullptr;
    int m_nImageGroupRowId = -1;
    int m_nRectGroupRowId = -1;
};
