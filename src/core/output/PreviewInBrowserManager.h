#pragma once
// Writes the browser sample page of a menu: a scratch folder with the style
// sheet, the page, the menu files, pictures and scripts, then opens the page.
#include <string>

#include "platform/Error.h"

class CMenuProperties;
class CPageViewer;
class CProgramSettings;

class CPreviewInBrowserManager {
public:
    // `viewer` opens the written page (may be null: nothing is opened); the
    // folders come from `settings`.
    CPreviewInBrowserManager(const CProgramSettings& settings, CPageViewer* viewer);

    // Rebuilds the scratch folder (ScratchFolder()) and writes the sample
    // page of `pMenu` in style `nStyle` there. Fails silently when the menu type
    // and style have no page, with the reason when the page cannot be written.
    CStatus Build(const CMenuProperties* pMenu, int nStyle);

    // Writes the page set into `folder` (ends with "/"), which must exist; the
    // folder is not emptied first. Nothing is opened. Fails as Build does.
    CStatus WritePageSet(int nMenuType, int nWidth, int nHeight, int nStyle, const std::string& folder);

    // Page template of a menu type and style; 0 for a combination without one.
    static int PageTemplate(int nMenuType, int nStyle);
    // The filled page and style sheet texts.
    static std::string PageText(int nMenuType, int nWidth, int nHeight, int nStyle);
    static std::string StyleSheetText(int nMenuType, int nWidth, int nStyle);

    // Where the menu files and the data files come from; both end with "/".
    std::string m_strProgramFolder;   // default: the settings' program folder
    std::string m_strWorkFolder;      // default: the settings' working folder; the document's own folder where there is one

    // The scratch folder: Data/tmp_html_preview/ under the program folder, or
    // the run's own one when the installation is not the user's to write.
    std::string ScratchFolder() const;

private:
    CPageViewer* m_pViewer;
};
