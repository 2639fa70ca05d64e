#include "dialogs/PanelEditorHooks.h"

#include <memory>

#include "dialogs/TextEditDlg.h"
#include "document/MenuEditor.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"

namespace {
// The accordion item whose title or content is the string at `field`.
CFlashMenuItemAccordion* ItemHolding(const CMenuProperties* menu, const std::string* field) {
    const CFlashMenuItem* root = menu ? menu->GetRootItem() : nullptr;
    for (CFlashMenuItem* item = root ? root->m_pFirstChild : nullptr; item; item = item->GetNextInPreorder()) {
        auto* acc = dynamic_cast<CFlashMenuItemAccordion*>(item);
        if (acc && (&acc->m_strTitleText == field || &acc->m_strHtmlText == field)) return acc;
    }
    return nullptr;
}
}  // namespace

HtmlTextHook MakeHtmlTextHook(IMenuEditor* editor, QWidget* parent) {
    return [editor, parent](const std::string& text, bool showCancel) -> std::optional<std::string> {
        CMenuProperties* menu = editor ? editor->Menu() : nullptr;
        std::unique_ptr<CTextEditDlg> dlg;
        if (CFlashMenuItemAccordion* item = ItemHolding(menu, &text)) {
            dlg.reset(&item->m_strTitleText == &text ? CTextEditDlg::ForItemTitle(editor, item, parent)
                                                     : CTextEditDlg::ForItemContent(editor, item, parent));
        } else if (auto* acc = dynamic_cast<CMenuProp_Accordion_pro_v_2_0*>(menu);
                   acc && &acc->m_strFooterHtml == &text) {
            dlg.reset(CTextEditDlg::ForFooter(editor, parent));
        } else {
            std::string copy = text;
            CTextEditDlg local(nullptr, [&copy] { return &copy; }, {}, showCancel, parent);
            if (local.exec() != QDialog::Accepted) return std::nullopt;
            return local.Text();
        }
        dlg->exec();
        return std::nullopt;
    };
}

CssHook MakeCssHook(IMenuEditor* editor, QWidget* parent) {
    return [editor, parent](const std::string& css) -> std::optional<std::string> {
        CCssEditDialog dlg(editor, parent);
        dlg.exec();
        return std::nullopt;
    };
}
