/*
 * Builds the two text-editing hooks for the panels; each call runs a modal editor dialog and
 * returns its text on OK, or nothing on any other close.
 */
#include "dialogs/PanelEditorHooks.h"

#include "dialogs/TextEditDlg.h"

TextHook MakeHtmlTextHook(IMenuEditor* editor, CPrompt& prompt, std::string& imagesFolder, QWidget* parent) {
    return [editor, &prompt, &imagesFolder, parent](const STextTarget& target) -> std::optional<std::string> {
        std::string* field = target.field;
        // The dialog reaches the target string through this getter instead of being handed a copy
        // of its text.
        CTextEditDlg dialog(editor, [field] { return field; }, target.change, target.showCancel, prompt, imagesFolder,
                            parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Text();
    };
}

TextHook MakeCssHook(IMenuEditor* editor, QWidget* parent) {
    // The target is ignored.
    return [editor, parent](const STextTarget&) -> std::optional<std::string> {
        // The style sheet is always the current accordion's; the dialog finds it.
        CCssEditDialog dialog(editor, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Text();
    };
}
