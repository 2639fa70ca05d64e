/*
 * Offers a choice of positioning style for each menu type and builds a sample page for the
 * browser. CQuickPreviewCommand creates one dialog per menu type once and keeps it, so each
 * dialog's CPreviewStyleChoice remembers the last accepted style. Run picks the dialog for the
 * menu's type and runs it modally; on OK, CPreviewInBrowserManager builds the page with the chosen
 * style and opens it through the callback viewer.
 */
#include "dialogs/PreviewInBrowserDlg.h"

#include "DialogPolish.h"
#include "QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/MenuEditor.h"
#include "menutypes/MenuProperties.h"
#include "output/PreviewInBrowserManager.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

CPreviewInBrowserDlg::CPreviewInBrowserDlg(int nMenuType, QWidget* parent) : QDialog(parent), m_choice(nMenuType) {
    setWindowTitle(QPhrase(214));
    setAccessibleName(QPhrase(214));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QPhrase(209)));
    // Buttons are added in option order, so a button's index in m_radios is its choice index.
    for (const CPreviewStyleOption& option : m_choice.Options()) {
        auto* radio = new QRadioButton(QPhrase(option.m_nTextPhrase));
        radio->setAccessibleName(radio->text());
        layout->addWidget(radio);
        SetHint(radio, QPhrase(option.m_nHintPhrase));
        m_radios.push_back(radio);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QPhrase(230));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QPhrase(230));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    PolishDialog(this);
}

void CPreviewInBrowserDlg::showEvent(QShowEvent* event) {
    // The kept choice; a cancelled change of buttons does not stick.
    if (m_choice.m_nChoice >= 0 && m_choice.m_nChoice < static_cast<int>(m_radios.size()))
        m_radios[m_choice.m_nChoice]->setChecked(true);
    QDialog::showEvent(event);
}

void CPreviewInBrowserDlg::accept() {
    // Only OK writes the checked index back into the choice; if no button is checked, the old
    // choice stays.
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked()) m_choice.m_nChoice = static_cast<int>(i);
    QDialog::accept();
}

int CPreviewInBrowserDlg::GetStyle() const { return m_choice.GetStyle(); }

CPreviewInBrowserDlgHor::CPreviewInBrowserDlgHor(QWidget* parent) : CPreviewInBrowserDlg(kMenuTypeHorClassic, parent) {}
CPreviewInBrowserDlgSlide::CPreviewInBrowserDlgSlide(QWidget* parent)
    : CPreviewInBrowserDlg(kMenuTypeSlideDown, parent) {}
CPreviewInBrowserDlgMacHorSlider::CPreviewInBrowserDlgMacHorSlider(QWidget* parent)
    : CPreviewInBrowserDlg(kMenuTypeMacHorSlider, parent) {}
CPreviewInBrowserDlgAccordion::CPreviewInBrowserDlgAccordion(QWidget* parent)
    : CPreviewInBrowserDlg(kMenuTypeAccordion, parent) {}

CQuickPreviewCommand::CQuickPreviewCommand(const CProgramSettings& settings, CPrompt& prompt, PageOpener openPage,
                                           QWidget* parent)
    : m_strProgramFolder(settings.m_strProgramFolder), m_strWorkFolder(settings.WorkFolder()), m_settings(settings),
      m_prompt(prompt), m_viewer(std::move(openPage)) {
    // Built once and parented to `parent`, so that widget deletes them along with itself.
    m_dialogs = {new CPreviewInBrowserDlgHor(parent), new CPreviewInBrowserDlgSlide(parent),
                 new CPreviewInBrowserDlgMacHorSlider(parent), new CPreviewInBrowserDlgAccordion(parent)};
}

// Dialogs that still have a parent belong to it; only parentless ones are freed here.
CQuickPreviewCommand::~CQuickPreviewCommand() {
    for (CPreviewInBrowserDlg* dlg : m_dialogs)
        if (!dlg->parent()) delete dlg;
}

CPreviewInBrowserDlg* CQuickPreviewCommand::DialogFor(int nMenuType) const {
    // Code n picks the n-th dialog built in the constructor; any code outside 1 to 4 gives null.
    if (nMenuType < 1 || nMenuType > 4) return nullptr;
    return m_dialogs[nMenuType - 1];
}

bool CQuickPreviewCommand::Run(const CMenuProperties* menu) {
    if (!menu) return false;
    CPreviewInBrowserDlg* dlg = DialogFor(menu->GetMenuType());
    if (!dlg || dlg->exec() != QDialog::Accepted) return false;
    CPreviewInBrowserManager manager(m_settings, &m_viewer);
    manager.m_strProgramFolder = m_strProgramFolder;
    manager.m_strWorkFolder = m_strWorkFolder;
    // The style comes from the dialog's kept choice, just updated by accept.
    const CStatus built = manager.Build(menu, dlg->GetStyle());
    ShowError(m_prompt, built.Error());
    return built.ok();
}

bool CQuickPreviewCommand::Run(const IMenuEditor& editor) {
    // The document's folder replaces the working folder and stays in place for later calls of the
    // other overload.
    m_strWorkFolder = editor.WorkFolder();
    return Run(editor.Menu());
}
