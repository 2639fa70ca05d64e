/*
 * Builds the dialogs that edit one text field of the menu: a shared base with a text box and
 * Apply, OK and Cancel, an HTML editor for an accordion item's title, content or footer, and a CSS
 * editor for the style sheet. Each dialog holds a function that finds the field in the current
 * model. The dialog reads the field once to fill the box. On Apply it wraps the box's text in a
 * CTextFieldCommand and pushes it on the editor's undo stack. Line ends are kept as the field had
 * them.
 */
#include "dialogs/TextEditDlg.h"

#include "DialogPolish.h"
#include "QtText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "dialogs/DialogSupport.h"
#include "dialogs/SyntaxHighlighters.h"
#include "dialogs/TextFieldCommand.h"
#include "document/MenuEditor.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "output/OutputText.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

CTextFieldDialog::CTextFieldDialog(IMenuEditor* editor, std::function<std::string*()> field, SDocumentChange change,
                                   std::string label, int flag, QWidget* parent)
    : QDialog(parent), m_pEditor(editor), m_field(std::move(field)), m_change(std::move(change)),
      m_strLabel(std::move(label)), m_nFlag(flag) {
    m_editText = new QPlainTextEdit;
    m_editText->setAccessibleName(QText(EText::Text));
    m_editText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_btnApply = new QPushButton(QPhrase(365));
    m_btnApply->setAccessibleName(QPhrase(365));
    m_btnOk = new QPushButton(QStringLiteral("OK"));
    m_btnOk->setAccessibleName(QStringLiteral("OK"));
    m_btnCancel = new QPushButton(QPhrase(230));
    m_btnCancel->setAccessibleName(QPhrase(230));
    // None of the buttons becomes the dialog's default just by taking focus.
    for (QPushButton* b : {m_btnApply, m_btnOk, m_btnCancel}) b->setAutoDefault(false);

    // A missing field opens the box empty.
    const std::string* text = m_field ? m_field() : nullptr;
    const std::string initial = text ? *text : std::string();
    // Any CR LF in the stored text, as in "a\r\nb", makes Text() convert the box's line ends back
    // with FromBoxText; otherwise the box text is taken as it is.
    m_bCrLf = initial.find("\r\n") != std::string::npos;
    m_editText->setPlainText(ToBoxText(initial));
    // Loading the text is not an edit the user can undo in the box.
    m_editText->document()->clearUndoRedoStacks();

    connect(m_btnApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 400);
}

std::string CTextFieldDialog::Text() const {
    QString box = m_editText->toPlainText();
    return m_bCrLf ? FromBoxText(box) : S(box);
}

bool CTextFieldDialog::Apply() {
    // The field is looked up again instead of reusing the constructor's pointer, so an Apply after
    // the menu changed reaches the field where it now is, or stops when it is gone.
    std::string* field = m_field ? m_field() : nullptr;
    if (!m_pEditor || !m_pEditor->Menu() || !field) return false;
    auto command = std::make_unique<CTextFieldCommand>(m_strLabel, m_pEditor->Menu(), field, Text(), m_change,
                                                       static_cast<ModifiedFlag>(m_nFlag));
    // An unchanged text yields an obsolete command, which is dropped without pushing, so pressing
    // Apply twice in a row leaves one undo step.
    if (command->IsObsolete()) return true;
    m_pEditor->Push(std::move(command));
    return true;
}

// OK applies what is left; Cancel goes straight to reject, so steps already applied stay in the
// model and on the undo stack.
void CTextFieldDialog::accept() {
    Apply();
    QDialog::accept();
}

CTextEditDlg::CTextEditDlg(IMenuEditor* editor, std::function<std::string*()> target, SDocumentChange change,
                           bool bShowCancel, CPrompt& prompt, std::string& imagesFolder, QWidget* parent)
    // The texts live in the item elements, which are rewritten with the structure.
    : CTextFieldDialog(editor, std::move(target), std::move(change), ::Text(EText::EditHTMLText),
                       static_cast<int>(ModifiedFlag::Structure), parent),
      m_prompt(prompt),
      m_strImagesFolder(imagesFolder) {
    setWindowTitle(QText(EText::HTMLText));
    setAccessibleName(windowTitle());
    m_btnAddImage = new QPushButton(QPhrase(13));
    m_btnAddImage->setAccessibleName(QPhrase(13));
    m_btnAddImage->setAutoDefault(false);
    // With Cancel hidden, OK and Apply are the only ways to close from the buttons.
    m_btnCancel->setVisible(bShowCancel);
    // The highlighter is created on the box's document, which is its Qt parent, and colours the
    // text as it is typed.
    m_pHighlighter = new CHtmlHighlighter(m_editText->document());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAddImage);
    buttons->addStretch();
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editText, 1);
    layout->addLayout(buttons);
    connect(m_btnAddImage, &QPushButton::clicked, this, &CTextEditDlg::AddImage);
    PolishDialog(this);
}

CTextEditDlg* CTextEditDlg::ForItemTitle(IMenuEditor* editor, CFlashMenuItemAccordion* item,
                                         CPrompt& prompt, std::string& imagesFolder, QWidget* parent) {
    // The item is captured as a raw pointer and read on every Apply, so it must outlive the
    // dialog.
    return new CTextEditDlg(editor, [item] { return &item->m_strTitleText; },
                            {DocumentChangeKind::Item, item, "m_strTitleText"}, false, prompt, imagesFolder, parent);
}

CTextEditDlg* CTextEditDlg::ForItemContent(IMenuEditor* editor, CFlashMenuItemAccordion* item,
                                           CPrompt& prompt, std::string& imagesFolder, QWidget* parent) {
    return new CTextEditDlg(editor, [item] { return &item->m_strHtmlText; },
                            {DocumentChangeKind::Item, item, "m_strHtmlText"}, true, prompt, imagesFolder, parent);
}

CTextEditDlg* CTextEditDlg::ForFooter(IMenuEditor* editor, CPrompt& prompt, std::string& imagesFolder, QWidget* parent) {
    // Found through the editor each time: the field belongs to whichever menu is current.
    return new CTextEditDlg(editor,
                            [editor]() -> std::string* {
                                // For any other menu type the cast gives null, and Apply then
                                // returns false without changing anything.
                                auto* menu = dynamic_cast<CMenuProp_Accordion_pro_v_2_0*>(editor->Menu());
                                return menu ? &menu->m_strFooterHtml : nullptr;
                            },
                            {DocumentChangeKind::General, nullptr, "m_strFooterHtml"}, true, prompt, imagesFolder, parent);
}

void CTextEditDlg::AddImage() {
    // Without an editor there is no media to import into, so nothing is asked.
    if (!m_pEditor) return;
    FileDialogRequest request;
    request.title = GetPhrase(13);
    request.startFolder = m_strImagesFolder;
    request.filters = {{"Graphic files (*.jpg *.gif *.png *.swf)", "*.jpg;*.gif;*.png;*.swf"}, {"All files", "*"}};
    std::optional<std::string> chosen = m_prompt.OpenFile(request);
    if (!chosen) return;
    // m_strImagesFolder refers to the caller's string, so the next picture question there starts
    // in this folder.
    m_strImagesFolder = FolderOfPath(*chosen);
    const std::string imported = m_pEditor->ImportMediaFile(*chosen);
    // A tag naming a file that never reached the menu's media would show a broken picture.
    if (imported.empty()) return;
    QTextCursor cursor = m_editText->textCursor();
    // Moving to the selection's end drops the selection without deleting it: with characters 3 to
    // 7 selected, the tag goes in at 7.
    cursor.setPosition(cursor.selectionEnd());
    cursor.insertText(Q("<img src=\"" + imported + "\" />"));
    m_editText->setTextCursor(cursor);
    // Applying at once makes the inserted tag its own undo step.
    Apply();
}

CCssEditDialog::CCssEditDialog(IMenuEditor* editor, QWidget* parent)
    : CTextFieldDialog(editor,
                       [editor]() -> std::string* {
                           // Unlike the footer's finder, this one also copes with a null editor.
                           auto* menu = editor ? dynamic_cast<CMenuProp_Accordion_pro_v_2_0*>(editor->Menu()) : nullptr;
                           return menu ? &menu->m_strCss : nullptr;
                       },
                       {DocumentChangeKind::General, nullptr, "m_strCss"}, ::Text(EText::EditStyleSheet),
                       static_cast<int>(ModifiedFlag::General), parent) {
    setWindowTitle(QPhrase(362));
    setAccessibleName(QPhrase(362));
    // The style sheet is stored with CR LF line ends, even when it starts empty.
    m_bCrLf = true;
    // A fixed-width system font keeps the style sheet's columns aligned.
    m_editText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pHighlighter = new CCssHighlighter(m_editText->document());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editText, 1);
    layout->addLayout(buttons);
    PolishDialog(this);
}
