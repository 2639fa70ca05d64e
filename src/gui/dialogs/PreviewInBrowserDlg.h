#pragma once
// "Quick Page Preview in Browser": the positioning style dialog of each menu
// type, and the command that shows the menu in a sample page.
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/DialogSupport.h"
#include "output/PreviewStyleChoice.h"

class CMenuProperties;
class CPrompt;
class IMenuEditor;
class CProgramSettings;
class QRadioButton;

// One radio button per style the menu type offers; the choice is kept between showings.
class CPreviewInBrowserDlg : public QDialog {
    Q_OBJECT
public:
    CPreviewInBrowserDlg(int nMenuType, QWidget* parent = nullptr);

    // The style code of the chosen button.
    int GetStyle() const;
    int MenuType() const { return m_choice.m_nMenuType; }

    std::vector<QRadioButton*> m_radios;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    CPreviewStyleChoice m_choice;
};

class CPreviewInBrowserDlgHor : public CPreviewInBrowserDlg {
public:
    explicit CPreviewInBrowserDlgHor(QWidget* parent = nullptr);
};
class CPreviewInBrowserDlgSlide : public CPreviewInBrowserDlg {
public:
    explicit CPreviewInBrowserDlgSlide(QWidget* parent = nullptr);
};
class CPreviewInBrowserDlgMacHorSlider : public CPreviewInBrowserDlg {
public:
    explicit CPreviewInBrowserDlgMacHorSlider(QWidget* parent = nullptr);
};
class CPreviewInBrowserDlgAccordion : public CPreviewInBrowserDlg {
public:
    explicit CPreviewInBrowserDlgAccordion(QWidget* parent = nullptr);
};

// Command 32803 (Ctrl+Q, tool button 1054). The main window keeps one, so
// each type's last choice is offered again.
class CQuickPreviewCommand {
public:
    // `settings` gives the folders; a page that cannot be written is told through
    // `prompt` (both must outlive the command).
    CQuickPreviewCommand(const CProgramSettings& settings, CPrompt& prompt, PageOpener openPage, QWidget* parent);
    ~CQuickPreviewCommand();

    // Asks for the style of `menu`'s type and writes and opens the sample page.
    // False when there is no menu, the user cancels or the page is not written.
    bool Run(const CMenuProperties* menu);
    // The same for the document's menu, with the menu files from its folder.
    bool Run(const IMenuEditor& editor);

    // The option dialog of a menu type code (null for an unknown type).
    CPreviewInBrowserDlg* DialogFor(int nMenuType) const;

    // Where the sample page takes its files from; both end with "/".
    std::string m_strProgramFolder;   // default: the settings' program folder
    std::string m_strWorkFolder;      // default: the settings' working folder; the document's own folder where there is one

private:
    const CProgramSettings& m_settings;
    CPrompt& m_prompt;
    CCallbackPageViewer m_viewer;
    std::array<CPreviewInBrowserDlg*, 4> m_dialogs{};
};
