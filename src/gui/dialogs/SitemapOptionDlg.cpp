/*
 * Shows the site map options and keeps a CSitemapOptions in step with the two check boxes and the
 * base address box, then drives the site map command. The constructor builds the widgets and wires
 * them so that each change reads the fields back through TakeFields. FillResultUrls also redraws
 * the address list and the warning from those options. RunSiteMapCommand runs the dialog modally,
 * then asks for a folder and calls GenerateSiteMap, so nothing is written until both questions are
 * answered.
 */
#include "dialogs/SitemapOptionDlg.h"

#include "platform/Prompt.h"
#include "lang/Lang.h"
#include "DialogPolish.h"
#include "QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"

CSitemapOptionDlg::CSitemapOptionDlg(const CMenuProperties* menu, HelpOpener openHelp, QWidget* parent)
    : QDialog(parent), m_pMenu(menu), m_openHelp(std::move(openHelp)) {
    setWindowTitle(QText(EText::SiteMap));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QPhrase(483));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_chkHtml = new QCheckBox(QText(EText::HTMLVersionSitemapHtm));
    m_chkXml = new QCheckBox(QText(EText::XMLVersionSitemapXml));
    // Both boxes start checked, so accepting at once asks for both sitemap.htm and sitemap.xml.
    for (QCheckBox* c : {m_chkHtml, m_chkXml}) {
        c->setChecked(true);
        c->setAccessibleName(c->text());
        layout->addWidget(c);
    }

    m_groupAddress = new QGroupBox;
    auto* address = new QVBoxLayout(m_groupAddress);
    // The phrase separates its lines with LF CR; one line end is enough here.
    auto* explain = new QLabel(QPhrase(484).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
    explain->setWordWrap(true);
    address->addWidget(explain);
    m_editBaseUrl = new QLineEdit;
    m_editBaseUrl->setAccessibleName(QText(EText::BaseAddress));
    m_editBaseUrl->setPlaceholderText(QStringLiteral("http://www.example.com/"));
    address->addWidget(m_editBaseUrl);
    m_labelWarning = new QLabel;
    m_labelWarning->setWordWrap(true);
    m_labelWarning->setStyleSheet(QStringLiteral("color: #a0522d"));
    address->addWidget(m_labelWarning);
    address->addWidget(new QLabel(QPhrase(485)));
    m_editResultUrls = new QPlainTextEdit;
    m_editResultUrls->setReadOnly(true);
    m_editResultUrls->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editResultUrls->setAccessibleName(QPhrase(485));
    address->addWidget(m_editResultUrls, 1);
    // The stretch factor 1 here and on the result box lets the address list take any extra height
    // when the dialog is resized.
    layout->addWidget(m_groupAddress, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QPhrase(230));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QPhrase(230));
    m_btnHelp = buttons->addButton(QText(EText::HelpButton), QDialogButtonBox::HelpRole);
    m_btnHelp->setAccessibleName(m_btnHelp->text());
    layout->addWidget(buttons);
    resize(420, 460);
    PolishDialog(this);

    // The fields are read once more before closing, so Options() holds exactly what the boxes show
    // when OK is pressed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TakeFields();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_btnHelp, &QPushButton::clicked, this, [this] {
        if (m_openHelp) m_openHelp("sitemap.htm");
    });
    // Only the address box redraws the list and warning; the two toggles below just refresh the
    // options.
    connect(m_editBaseUrl, &QLineEdit::textChanged, this, [this] { FillResultUrls(); });
    connect(m_chkHtml, &QCheckBox::toggled, this, [this] { TakeFields(); });
    // After each change of the XML box, the options' own rule decides whether the address group is
    // shown.
    connect(m_chkXml, &QCheckBox::toggled, this, [this](bool on) {
        TakeFields();
        m_groupAddress->setVisible(m_options.AddressControlsVisible());
    });
    // Fills the list and warning once for the empty address, so the warning label starts hidden
    // whenever BaseUrlWarning returns nothing for it.
    FillResultUrls();
}

void CSitemapOptionDlg::TakeFields() {
    m_options.m_bHtml = m_chkHtml->isChecked();
    m_options.m_bXml = m_chkXml->isChecked();
    m_options.m_strBaseUrl = S(m_editBaseUrl->text());
}

void CSitemapOptionDlg::FillResultUrls() {
    TakeFields();
    // With no menu or no root item the list is cleared rather than left showing old addresses.
    const CFlashMenuItem* root = m_pMenu ? m_pMenu->GetRootItem() : nullptr;
    m_editResultUrls->setPlainText(root ? ToBoxText(m_options.ResultUrls(root)) : QString());
    const QString warning = QString::fromStdString(m_options.BaseUrlWarning());
    m_labelWarning->setText(warning);
    m_labelWarning->setAccessibleName(warning);
    // An empty warning hides the label so it takes no room in the group.
    m_labelWarning->setVisible(!warning.isEmpty());
}

bool RunSiteMapCommand(const CMenuProperties* menu, CPrompt& prompt, std::string& lastFolder, QWidget* parent,
                       HelpOpener openHelp,
                       std::function<void(const std::string& folder, const std::vector<std::string>& files)> written) {
    CSitemapOptionDlg dlg(menu, std::move(openHelp), parent);
    // Cancel or closing the dialog returns false before the folder question is asked.
    if (dlg.exec() != QDialog::Accepted) return false;
    const CFlashMenuItem* root = menu ? menu->GetRootItem() : nullptr;
    // The options are taken here once; the dialog is not consulted again.
    const CSitemapOptions options = dlg.Options();
    // The names follow the check boxes, so with only XML checked `written` is told just
    // sitemap.xml.
    std::vector<std::string> files;
    if (options.m_bHtml) files.push_back("sitemap.htm");
    if (options.m_bXml) files.push_back("sitemap.xml");
    const std::optional<std::string> chosen = prompt.BrowseFolder(GetPhrase(181), lastFolder);
    // Declining the folder question also counts as nothing written.
    if (!chosen) return false;
    // The callback adds a trailing slash to the folder before handing it on, and does nothing when
    // no `written` was given.
    const CStatus generated = GenerateSiteMap(options, root, *chosen, lastFolder, [&](const std::string& folder) {
        if (written) written(WithTrailingSlash(folder), files);
    });
    ShowError(prompt, generated.Error());
    // The result is GenerateSiteMap's own status; any error text has already gone to `prompt`.
    return generated.ok();
}
