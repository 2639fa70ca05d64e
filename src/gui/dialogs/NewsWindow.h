#pragma once
// What's new: the local news pages of each version under Data/News/, shown in
// a window of the program (never fetched from anywhere).
#include <QDialog>

#include <string>

class CProgramSettings;
class QCheckBox;
class QListWidget;
class QTextBrowser;

class CNewsWindow : public QDialog {
    Q_OBJECT
public:
    // Lists the pages of the settings' program folder and shows `page` (one of
    // them; the newest when empty). The check box edits the stored news mode.
    CNewsWindow(CProgramSettings& settings, const std::string& page, QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return m_pBrowser; }
    QListWidget* Versions() const { return m_pVersions; }
    QCheckBox* AfterUpdateBox() const { return m_pAfterUpdate; }

private:
    QTextBrowser* m_pBrowser;
    QListWidget* m_pVersions;
    QCheckBox* m_pAfterUpdate;
};

// The Help menu's command: opens the news window over `parent` (deleted when closed).
CNewsWindow* ShowNewsWindow(CProgramSettings& settings, QWidget* parent, const std::string& page = "");
// At start: the news of this version once after an update, as the settings say.
void ShowNewsAfterUpdate(CProgramSettings& settings, QWidget* parent);
