#pragma once
// The help pages under Data/Help/: shown in the browser through the loopback
// server, or in a window of our own when no browser can be reached.
#include <QDialog>

#include <string>

#include "dialogs/DialogSupport.h"

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows `topic` (a file name under `helpFolder`, which ends with "/").
    CHelpWindow(const std::string& helpFolder, const std::string& topic, QWidget* parent = nullptr);

    QTextBrowser* m_browser;
};

// Data/Help/ under `programFolder` (ends with "/").
std::string HelpFolder(const std::string& programFolder);

// Opens help `topic` ("" or "index.htm" for the contents) of the program in
// `programFolder`: through `openPage` first; when that fails, in a help window
// owned by `parent` (returned then, null otherwise).
CHelpWindow* OpenHelpTopic(const std::string& programFolder, const std::string& topic, const PageOpener& openPage,
                           QWidget* parent);
