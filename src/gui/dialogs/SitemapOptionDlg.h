#pragma once
// The site map options: which files to write and, for sitemap.xml, the web
// address the menu's links are relative to, with the resulting addresses.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogSupport.h"
#include "output/SiteMap.h"

class CMenuProperties;
class CPrompt;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CSitemapOptionDlg : public QDialog {
    Q_OBJECT
public:
    // `menu` is the current menu (may be null); `openHelp` opens a help topic.
    CSitemapOptionDlg(const CMenuProperties* menu, HelpOpener openHelp, QWidget* parent = nullptr);

    const CSitemapOptions& Options() const { return m_options; }

    QCheckBox* m_chkHtml;
    QCheckBox* m_chkXml;
    QLineEdit* m_editBaseUrl;
    QPlainTextEdit* m_editResultUrls;
    QGroupBox* m_groupAddress;
    QLabel* m_labelWarning;
    QPushButton* m_btnHelp;

private:
    void TakeFields();
    void FillResultUrls();

    const CMenuProperties* m_pMenu;
    HelpOpener m_openHelp;
    CSitemapOptions m_options;
};

// Command 32774 (Ctrl+M, tool button 1049): asks for the options and the
// target folder, writes the chosen files, then hands the folder and the
// names written to `written` (the status bar's report, which can open the
// folder). The folder question starts in `lastFolder`, which becomes the folder
// chosen. The folder question and a failure go through `prompt`. False when
// nothing was written.
bool RunSiteMapCommand(const CMenuProperties* menu, CPrompt& prompt, std::string& lastFolder, QWidget* parent,
                       HelpOpener openHelp,
                       std::function<void(const std::string& folder, const std::vector<std::string>& files)> written);
