#pragma once
// Editors for the accordion's HTML texts and its style sheet. Apply puts the
// text into the menu at once (one undo step, one preview refresh) while the
// dialog stays open; OK does the same for what is left and closes it.
#include <QDialog>

#include <functional>
#include <string>

#include "document/DocumentChange.h"

class CFlashMenuItemAccordion;
class CPrompt;
class IMenuEditor;
class QPlainTextEdit;
class QPushButton;
class QSyntaxHighlighter;

// Shared by both editors: the box, Apply/OK/Cancel and the undo step.
class CTextFieldDialog : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* m_editText;
    QPushButton* m_btnApply;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;

    // The box's text as it would be stored.
    std::string Text() const;

protected:
    // `field` finds the edited text in the model (null when it is not there).
    // `flag` is the modified flag an applied text sets.
    CTextFieldDialog(IMenuEditor* editor, std::function<std::string*()> field, SDocumentChange change,
                     std::string label, int flag, QWidget* parent);

    // Puts the box's text into the model as one undo step when it differs.
    // False when there is nothing to put it into.
    bool Apply();
    void accept() override;

    IMenuEditor* m_pEditor;
    std::function<std::string*()> m_field;
    SDocumentChange m_change;
    std::string m_strLabel;
    int m_nFlag;
    bool m_bCrLf = false;   // the stored text uses CR LF line ends
};

class CTextEditDlg : public CTextFieldDialog {
    Q_OBJECT
public:
    // `target` finds the HTML text being edited; `bShowCancel` false for texts
    // whose every change is kept (an item's title). The picture question goes
    // through `prompt`; `imagesFolder` (both must outlive the dialog) is where it
    // starts, and becomes the folder of the picture chosen.
    CTextEditDlg(IMenuEditor* editor, std::function<std::string*()> target, SDocumentChange change,
                 bool bShowCancel, CPrompt& prompt, std::string& imagesFolder, QWidget* parent = nullptr);

    // The three HTML texts of an accordion menu.
    static CTextEditDlg* ForItemTitle(IMenuEditor* editor, CFlashMenuItemAccordion* item, CPrompt& prompt, std::string& imagesFolder,
                                      QWidget* parent);
    static CTextEditDlg* ForItemContent(IMenuEditor* editor, CFlashMenuItemAccordion* item,
                                        CPrompt& prompt, std::string& imagesFolder, QWidget* parent);
    static CTextEditDlg* ForFooter(IMenuEditor* editor, CPrompt& prompt, std::string& imagesFolder, QWidget* parent);

    // Asks for a picture, brings it into the menu's media and puts its image
    // tag after the selection (at the caret), then applies the text.
    void AddImage();

    QPushButton* m_btnAddImage;
    QSyntaxHighlighter* m_pHighlighter;

private:
    CPrompt& m_prompt;
    std::string& m_strImagesFolder;
};

class CCssEditDialog : public CTextFieldDialog {
    Q_OBJECT
public:
    // Edits the current accordion menu's style sheet; other menus have none,
    // so Apply and OK change nothing for them.
    explicit CCssEditDialog(IMenuEditor* editor, QWidget* parent = nullptr);

    QSyntaxHighlighter* m_pHighlighter;
};
