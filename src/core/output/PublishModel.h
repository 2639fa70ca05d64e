#pragma once
// What the publish dialog shows and does, without the dialog: its fields, the
// two code boxes, and writing the sample page with the menu files beside it.
#include <functional>
#include <string>

#include "platform/Error.h"

class CMenuProperties;
class CPageViewer;
class CProgramSettings;
struct FileDialogRequest;

class CPublishModel {
public:
    // `menu` gives the current menu (may return null); `viewer` opens written pages (may be null);
    // `settings` (which must outlive the model) gives the folders and keeps the last one used.
    CPublishModel(CProgramSettings& settings, std::function<const CMenuProperties*()> menu, CPageViewer* viewer);

    // Each showing of the dialog starts with the simple method and fresh code;
    // the other fields keep their values from the last showing.
    void StartShowing();
    // Regenerates both code boxes from the fields; hand edits of the boxes are replaced.
    void UpdateCode();

    // Writes the page (HEAD and BODY boxes as they stand) to `strPath` and copies
    // the menu files and scripts beside it, then opens it. The value is what the
    // caller is to tell the user besides ("" for nothing, else one line per
    // warning); the error says why the page could not be published.
    CResult<std::string> WritePage(const std::string& strPath);

    // What the file question of Publish offers: the page name, starting in the
    // last used folder. The caller asks and hands the answer to PublishTo.
    FileDialogRequest PublishRequest() const;
    // Publish to the chosen path: applies the ".htm" rule, remembers the folder
    // and writes the page there.
    CResult<std::string> PublishTo(const std::string& chosenPath);
    // Preview: writes the page to the fixed scratch page and opens it.
    CResult<std::string> Preview();

    // Chosen path with its extension replaced by (or extended with) ".htm".
    static std::string PublishPagePath(const std::string& chosenPath);
    // The scratch page of Preview under `programFolder`.
    static std::string PreviewPagePath(const std::string& programFolder);

    std::string m_strPageName = "Untitled.html";
    std::string m_strPageTitle = "Untitled";
    std::string m_strHeadCode;
    std::string m_strBodyCode;
    int m_nPositioning = 0;   // 0 Simple, 1 Layered, 4 Flying
    int m_nTop = 0;
    int m_nLeft = 0;
    int m_nZIndex = 0;

    // Where the menu files and the scripts come from; both end with "/".
    std::string m_strProgramFolder;   // default: the settings' program folder
    std::string m_strWorkFolder;      // default: the settings' working folder; the document's own folder where there is one

    // The offset fields only mean something for the layered and flying methods.
    bool OffsetsEnabled() const;
    // The path WritePage last wrote ("" before the first page).
    const std::string& LastPagePath() const { return m_strLastPage; }

private:
    CProgramSettings& m_settings;
    std::function<const CMenuProperties*()> m_getMenu;
    CPageViewer* m_pViewer;
    std::string m_strLastPage;
};
