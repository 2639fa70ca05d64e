#pragma once
// The about box: product name and version, Help and the product's web site.
#include <QDialog>

#include "dialogs/DialogSupport.h"

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // `openHelp` opens a help topic ("" for the contents); `openUrl` an outside
    // address. The banner comes from `programFolder`'s data.
    CAboutDlg(const std::string& programFolder, HelpOpener openHelp, UrlOpener openUrl, QWidget* parent = nullptr);

    QLabel* m_labelVersion;
    QPushButton* m_btnHelp;
    QPushButton* m_btnVisit;
    QPushButton* m_btnOk;

private:
    HelpOpener m_openHelp;
    UrlOpener m_openUrl;
};
