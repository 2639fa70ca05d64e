/*
 * Lets the user pick a positioning method, page name, title and offsets, and shows the head and
 * body code that CPublishModel generates for the current menu. Field edits reach the model through
 * TakeFields, UpdateCode regenerates the code, and ShowCode writes it into the two boxes. Hand
 * edits in the boxes flow back into the model, so copying, previewing and publishing all use what
 * the user sees. Each showing resets the method to simple, rereads the hint setting and enables
 * Publish and Preview only when there is a menu.
 */
#include "dialogs/PublishDlg.h"

#include "DialogPolish.h"
#include "QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Prompt.h"
#include "document/MenuEditor.h"
#include "output/PublishParams.h"
#include "settings/ProgramSettings.h"

namespace {
QPlainTextEdit* MakeCodeBox(const QString& name) {
    // The code boxes keep long lines unwrapped in a fixed-width font, so the generated markup
    // reads as written.
    auto* box = new QPlainTextEdit;
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setAccessibleName(name);
    return box;
}

QSpinBox* MakeOffset(const QString& name) {
    auto* spin = new QSpinBox;
    // Pixel offsets and stacking orders; no page needs more.
    spin->setRange(-100000, 100000);
    spin->setAccessibleName(name);
    return spin;
}
}  // namespace

CPublishDlg::CPublishDlg(CProgramSettings& settings, CPrompt& prompt, std::function<const CMenuProperties*()> menu,
                         PageOpener openPage, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompt(prompt), m_getMenu(std::move(menu)),
      m_pViewer(std::make_unique<CCallbackPageViewer>(std::move(openPage))),
      m_pModel(std::make_unique<CPublishModel>(settings, m_getMenu, m_pViewer.get())) {
    setWindowTitle(QPhrase(215));
    setAccessibleName(QPhrase(215));

    auto* general = new QGroupBox(QPhrase(216));
    auto* generalForm = new QFormLayout(general);
    m_editPageName = new QLineEdit(Q(m_pModel->m_strPageName));
    m_editPageName->setAccessibleName(QPhrase(217));
    m_editPageTitle = new QLineEdit(Q(m_pModel->m_strPageTitle));
    m_editPageTitle->setAccessibleName(QPhrase(218));
    generalForm->addRow(QPhrase(217), m_editPageName);
    generalForm->addRow(QPhrase(218), m_editPageTitle);

    auto* method = new QGroupBox(QPhrase(214));
    auto* methodBox = new QVBoxLayout(method);
    m_radioSimple = new QRadioButton(QPhrase(210));
    m_radioLayered = new QRadioButton(QPhrase(211));
    m_radioFlying = new QRadioButton(QPhrase(213));
    for (QRadioButton* r : {m_radioSimple, m_radioLayered, m_radioFlying}) {
        r->setAccessibleName(r->text());
        methodBox->addWidget(r);
    }
    // showEvent sets this again each time the dialog appears.
    m_radioSimple->setChecked(true);

    auto* options = new QGroupBox(QPhrase(219));
    auto* optionsForm = new QFormLayout(options);
    m_spinTop = MakeOffset(QPhrase(220));
    m_spinLeft = MakeOffset(QPhrase(221));
    m_spinZIndex = MakeOffset(QPhrase(222));
    optionsForm->addRow(QPhrase(220), m_spinTop);
    optionsForm->addRow(QPhrase(221), m_spinLeft);
    optionsForm->addRow(QPhrase(222), m_spinZIndex);

    auto* top = new QHBoxLayout;
    top->addWidget(general, 2);
    top->addWidget(method, 1);
    top->addWidget(options, 1);

    m_editHead = MakeCodeBox(QPhrase(223));
    m_editBody = MakeCodeBox(QPhrase(224));
    m_btnCopyHead = new QPushButton(QPhrase(225));
    m_btnCopyHead->setAccessibleName(QPhrase(225) + " " + QPhrase(223));
    m_btnCopyBody = new QPushButton(QPhrase(225));
    m_btnCopyBody->setAccessibleName(QPhrase(225) + " " + QPhrase(224));
    // The captions name tags; shown as rich text they would vanish.
    auto plainLabel = [](const QString& text) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(plainLabel(QPhrase(223)));
    headRow->addStretch();
    headRow->addWidget(m_btnCopyHead);
    auto* bodyRow = new QHBoxLayout;
    bodyRow->addWidget(plainLabel(QPhrase(224)));
    bodyRow->addStretch();
    bodyRow->addWidget(m_btnCopyBody);

    m_chkShowHints = new QCheckBox(QPhrase(226));
    m_chkShowHints->setAccessibleName(QPhrase(226));
    m_btnPreview = new QPushButton(QPhrase(228));
    m_btnPreview->setAccessibleName(QPhrase(228));
    m_btnPublish = new QPushButton(QPhrase(229));
    m_btnPublish->setAccessibleName(QPhrase(229));
    auto* cancel = new QPushButton(QPhrase(230));
    cancel->setAccessibleName(QPhrase(230));
    // Enter in a field must not publish or close the dialog.
    for (QPushButton* b : {m_btnCopyHead, m_btnCopyBody, m_btnPreview, m_btnPublish, cancel}) b->setAutoDefault(false);
    auto* visit = new QPushButton(QPhrase(199));
    visit->setAccessibleName(QPhrase(199));
    visit->setAutoDefault(false);
    // Opens the address directly through the desktop, not through the page-opening callback.
    connect(visit, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(QPhrase(185))); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chkShowHints);
    buttons->addWidget(visit);
    buttons->addStretch();
    buttons->addWidget(m_btnPreview);
    buttons->addWidget(m_btnPublish);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(headRow);
    layout->addWidget(m_editHead, 1);
    layout->addLayout(bodyRow);
    layout->addWidget(m_editBody, 2);
    layout->addLayout(buttons);
    resize(760, 560);

    SetHint(m_radioSimple, QPhrase(165));
    SetHint(m_radioLayered, QPhrase(166));
    SetHint(m_radioFlying, QPhrase(167));
    SetHint(m_spinTop, QPhrase(168));
    SetHint(m_spinLeft, QPhrase(169));
    SetHint(m_spinZIndex, QPhrase(170));
    SetHint(m_editHead, QPhrase(173));
    SetHint(m_editBody, QPhrase(174));
    SetHint(m_btnPublish, QPhrase(175));
    SetHint(m_btnPreview, QPhrase(176));

    connect(m_radioSimple, &QRadioButton::clicked, this, [this] { SetMethod(kPositionSimple); });
    connect(m_radioLayered, &QRadioButton::clicked, this, [this] { SetMethod(kPositionLayered); });
    connect(m_radioFlying, &QRadioButton::clicked, this, [this] { SetMethod(kPositionFlying); });
    // The page name only matters to Publish; the title and offsets are in the code.
    connect(m_editPageName, &QLineEdit::textEdited, this, [this] { TakeFields(); });
    connect(m_editPageTitle, &QLineEdit::textChanged, this, [this] { UpdateCode(); });
    for (QSpinBox* s : {m_spinTop, m_spinLeft, m_spinZIndex})
        connect(s, &QSpinBox::valueChanged, this, [this] { UpdateCode(); });
    connect(m_editHead, &QPlainTextEdit::textChanged, this, [this] {
        // ShowCode sets m_bFilling while it fills the boxes, so freshly generated code is not
        // copied back into the model through the box conversion.
        if (!m_bFilling) m_pModel->m_strHeadCode = FromBoxText(m_editHead->toPlainText());
    });
    connect(m_editBody, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bFilling) m_pModel->m_strBodyCode = FromBoxText(m_editBody->toPlainText());
    });
    connect(m_btnCopyHead, &QPushButton::clicked, this, [this] { CopyCode(true); });
    connect(m_btnCopyBody, &QPushButton::clicked, this, [this] { CopyCode(false); });
    connect(m_btnPublish, &QPushButton::clicked, this, &CPublishDlg::OnPublish);
    connect(m_btnPreview, &QPushButton::clicked, this, &CPublishDlg::OnPreview);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkShowHints, &QCheckBox::toggled, this, [this](bool on) {
        // The setting changes at once, not only on closing, and showHintsChanged lets other
        // windows follow it.
        m_settings.m_bShowHints = on;
        emit showHintsChanged(on);
    });
    // The filter reads m_bShowHints live, so the check box turns this dialog's hints on and off
    // without touching their texts.
    SetHintSwitch(this, &m_settings.m_bShowHints);
    PolishDialog(this);
}

CPublishDlg::CPublishDlg(CProgramSettings& settings, CPrompt& prompt, const IMenuEditor* editor, PageOpener openPage,
                         QWidget* parent)
    : CPublishDlg(settings, prompt, [editor]() -> const CMenuProperties* { return editor ? editor->Menu() : nullptr; },
                  std::move(openPage), parent) {
    // Set after delegating, so that showEvent can take the editor's working folder.
    m_pEditor = editor;
}

CPublishDlg::~CPublishDlg() = default;

void CPublishDlg::showEvent(QShowEvent* event) {
    // The editor's folder can change between showings, so it is read again each time.
    if (m_pEditor) m_pModel->m_strWorkFolder = m_pEditor->WorkFolder();
    // Each showing starts with the simple method and code for the current menu.
    m_radioSimple->setChecked(true);
    {
        // Blocking keeps the toggled handler from writing the setting back and emitting
        // showHintsChanged when nothing changed.
        QSignalBlocker block(m_chkShowHints);
        m_chkShowHints->setChecked(m_settings.m_bShowHints);
    }
    // This also regenerates the code, which drops any hand edits from the previous showing.
    SetMethod(kPositionSimple);
    // Without a menu there is nothing to write beside a page.
    const bool haveMenu = m_getMenu && m_getMenu();
    m_btnPublish->setEnabled(haveMenu);
    m_btnPreview->setEnabled(haveMenu);
    QDialog::showEvent(event);
}

void CPublishDlg::SetMethod(int positioning) {
    m_pModel->m_nPositioning = positioning;
    // The model decides from the method; disabled spin boxes keep their values, which still reach
    // the model through TakeFields.
    const bool offsets = m_pModel->OffsetsEnabled();
    for (QSpinBox* s : {m_spinTop, m_spinLeft, m_spinZIndex}) s->setEnabled(offsets);
    UpdateCode();
}

void CPublishDlg::TakeFields() {
    m_pModel->m_strPageName = S(m_editPageName->text());
    m_pModel->m_strPageTitle = S(m_editPageTitle->text());
    m_pModel->m_nTop = m_spinTop->value();
    m_pModel->m_nLeft = m_spinLeft->value();
    m_pModel->m_nZIndex = m_spinZIndex->value();
}

void CPublishDlg::UpdateCode() {
    // Fields are taken first, so the regenerated code uses the current title and offsets.
    TakeFields();
    m_pModel->UpdateCode();
    ShowCode();
}

void CPublishDlg::ShowCode() {
    m_bFilling = true;
    // The model's code keeps CR LF; the boxes show plain "\n".
    m_editHead->setPlainText(ToBoxText(m_pModel->m_strHeadCode));
    m_editBody->setPlainText(ToBoxText(m_pModel->m_strBodyCode));
    m_bFilling = false;
}

void CPublishDlg::CopyCode(bool head) {
    TakeFields();
    // Nothing is regenerated here: the model's code already holds any hand edits made in the box.
    const std::string& code = head ? m_pModel->m_strHeadCode : m_pModel->m_strBodyCode;
    QApplication::clipboard()->setText(Q(code));
}

void CPublishDlg::OnPublish() {
    TakeFields();
    const std::optional<std::string> chosen = m_prompt.SaveFile(m_pModel->PublishRequest());
    // When no file was chosen, nothing is written.
    if (!chosen) return;
    // pagePublished carries the path the model reports for the written page, and is emitted only
    // on success.
    if (Report(m_pModel->PublishTo(*chosen))) emit pagePublished(Q(m_pModel->LastPagePath()));
}

void CPublishDlg::OnPreview() {
    TakeFields();
    // The preview uses the fields just taken and the code as it stands in the boxes.
    Report(m_pModel->Preview());
}

bool CPublishDlg::Report(const CResult<std::string>& written) {
    // Failures go to the error prompt; a success with a non-empty text shows that text as a
    // message, and an empty one shows nothing.
    if (!written) ShowError(m_prompt, written.Error());
    else if (!written->empty()) ShowMessage(m_prompt, *written);
    return written.ok();
}
