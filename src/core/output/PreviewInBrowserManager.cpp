/*
 * Builds the browser sample page of a menu. PageTemplate picks a page template id from the menu
 * type and style. PageText and StyleSheetText fill the templates that GetOutputResource returns.
 * WritePageSet stages the page, the style sheet, the menu files, the pictures and the scripts in a
 * folder and commits them together. Build empties and recreates the scratch folder, writes the set
 * there and hands Test.htm to the viewer; both it and WritePageSet check PageTemplate first, so an
 * unsupported type and style returns CError() before any file is touched.
 */
#include "output/PreviewInBrowserManager.h"

#include <cerrno>
#include <vector>

#include "fileops/FileOps.h"
#include "fileops/StagedOutput.h"
#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "output/OutputResources.h"
#include "output/OutputText.h"
#include "output/PageViewer.h"
#include "output/PreviewStyleChoice.h"
#include "output/WebNote.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"

CPreviewInBrowserManager::CPreviewInBrowserManager(const CProgramSettings& settings, CPageViewer* viewer)
    : m_strProgramFolder(settings.m_strProgramFolder), m_strWorkFolder(settings.WorkFolder()), m_pViewer(viewer) {}

// Each case returns a sample page template id. The slider reuses the classic pages, and the
// accordion borrows the simple page 174 for horizontal and the side page 181 for vertical. A style
// not listed under its type breaks out to 0, e.g. slide-down with kStyleLayeredOverText.
int CPreviewInBrowserManager::PageTemplate(int nMenuType, int nStyle) {
    switch (nMenuType) {
    case kMenuTypeHorClassic:
        switch (nStyle) {
        case kStyleSimple: return 174;
        case kStyleLayeredOverText: return 177;
        case kStyleLayeredOverImage: return 178;
        case kStyleFlying: return 180;
        }
        break;
    case kMenuTypeSlideDown:
        switch (nStyle) {
        case kStyleSimple: return 181;
        case kStyleLayered: return 182;
        case kStyleFlying: return 185;
        }
        break;
    case kMenuTypeMacHorSlider:
        switch (nStyle) {
        case kStyleSimple: return 174;
        case kStyleFlying: return 180;
        }
        break;
    case kMenuTypeAccordion:
        switch (nStyle) {
        case kStyleHorizontal: return 174;
        case kStyleVertical: return 181;
        }
        break;
    }
    return 0;
}

std::string CPreviewInBrowserManager::StyleSheetText(int nMenuType, int nWidth, int nStyle) {
    // Side menus sit in a table beside the text, so their column has a fixed width.
    bool bFixed = nMenuType == kMenuTypeSlideDown || (nMenuType == kMenuTypeAccordion && nStyle == kStyleVertical);
    std::string text = GetOutputResource(176);
    // Example: a classic menu 640 wide gets a 640px content column, while a slide-down or vertical
    // accordion menu gets 800px whatever its width.
    ReplaceFirst(text, "MAIN_TABLE_WIDTH", bFixed ? "800" : std::to_string(nWidth));
    return text;
}

std::string CPreviewInBrowserManager::PageText(int nMenuType, int nWidth, int nHeight, int nStyle) {
    int nId = PageTemplate(nMenuType, nStyle);
    if (nId == 0) return std::string();
    std::string text = GetOutputResource(nId);
    std::string w = std::to_string(nWidth);
    if (nMenuType == kMenuTypeHorClassic) {
        // Of the classic pages only 177 holds CONTENT_TOP and only 178 holds BANNER_WIDTH; a
        // height of 75 gives 37 by integer division.
        ReplaceFirst(text, "CONTENT_TOP", std::to_string(nHeight / 2));
        ReplaceFirst(text, "BANNER_WIDTH", w);
    }
    // ReplaceFirst takes the first remaining "xxxx", so these three calls must stay in the order
    // of the SWFObject arguments: movie file, width, height. They run before the sample text goes
    // in, so nothing inserted later can be taken for a placeholder.
    ReplaceFirst(text, "xxxx", "menu.swf");
    ReplaceFirst(text, "xxxx", w);
    ReplaceFirst(text, "xxxx", std::to_string(nHeight));
    ReplaceFirst(text, "PLACE_TEXT_HERE", GetOutputResource(175));
    // Only pages 182 and 185 carry these two placeholders; the simple slide-down page 181 has
    // neither.
    if (nMenuType == kMenuTypeSlideDown) {
        ReplaceFirst(text, "PLACE_UNDER_MENU_TEXT_HERE", GetOutputResource(183));
        ReplaceFirst(text, "MENU_TABLE_CELL_WIDTH", w);
    }
    return text;
}

std::string CPreviewInBrowserManager::ScratchFolder() const {
    return UserScratchFolder(m_strProgramFolder, "tmp_html_preview/");
}

CStatus CPreviewInBrowserManager::WritePageSet(int nMenuType, int nWidth, int nHeight, int nStyle,
                                            const std::string& folderIn) {
    // Checked before Begin, so an unsupported combination leaves the folder untouched.
    if (PageTemplate(nMenuType, nStyle) == 0) return CError();
    std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));

    // Written beside the targets and moved into place when complete, as a publish is.
    CStagedOutput out;
    const std::string page = folder + "Test.htm";
    if (CStatus begun = out.Begin(folder); !begun) {
        return CError(GetPhrase(3) + "\n" + page + "\n" + begun.Error().Text());
    }
    std::string work = WithTrailingSlash(NormalizeSeparators(m_strWorkFolder));
    std::string data = ResolveCaseInsensitive(WithTrailingSlash(m_strProgramFolder), "Data/");
    std::string images = ResolveCaseInsensitive(data, "Images/");
    std::string scripts = ResolveCaseInsensitive(data, "Scripts/");
    std::vector<std::string> sources = {work + "menu_data", work + "menu_data.xml", work + "open_menu_data.xml",
                                        work + "menu.swf", ResolveCaseInsensitive(images, "sample_page.gif")};
    // banner.jpg goes only with the banner page 178, which shows it, and flying.js only with the
    // flying pages, which load it.
    if (nStyle == kStyleLayeredOverImage) sources.push_back(ResolveCaseInsensitive(images, "banner.jpg"));
    sources.push_back(ResolveCaseInsensitive(scripts, "swfobject.js"));
    // Draws our own menus in the page; the web player stays for any other movie.
    sources.push_back(ResolveCaseInsensitive(scripts, "larkspire-menu.js"));
    if (nStyle == kStyleFlying) sources.push_back(ResolveCaseInsensitive(scripts, "flying.js"));
    // The web player the pages load through swfobject.js.
    sources.push_back(ResolveCaseInsensitive(scripts, "ruffle"));
    // A piece the installation or the menu lacks is left out; one that cannot be
    // written (a full disk) stops the page set with the reason.
    for (const std::string& source : sources) {
        if (!PathExists(source)) continue;
        if (CStatus copied = out.Copy(source); !copied) {
            return CError(GetPhrase(0) + "\n" + copied.Error().Text());
        }
    }
    if (!CopyWebNote(work, out.StageFolder(), m_strProgramFolder)) {
        return CError(GetPhrase(0) + "\n" + work + "menu_html5.json: " + SystemErrorText(errno));
    }
    // A note the copy left in the stage goes into the commit; otherwise the name is handed to
    // RemoveOnCommit instead.
    if (PathExists(out.StageFolder() + "menu_html5.json")) out.Adopt("menu_html5.json");
    else out.RemoveOnCommit("menu_html5.json");
    // Each step runs only after the previous one succeeded, and Commit comes last, so nothing
    // moves into place unless both texts were written; any failure names the page path.
    CStatus written = out.Write("lkp_sample.css", StyleSheetText(nMenuType, nWidth, nStyle));
    if (written) written = out.Write("Test.htm", PageText(nMenuType, nWidth, nHeight, nStyle));
    if (written) written = out.Commit();
    if (!written) {
        return CError(GetPhrase(3) + "\n" + page + "\n" + written.Error().Text());
    }
    return CStatus::Ok();
}

CStatus CPreviewInBrowserManager::Build(const CMenuProperties* pMenu, int nStyle) {
    // A null menu or a type and style without a page returns CError() with no arguments.
    if (!pMenu || PageTemplate(pMenu->GetMenuType(), nStyle) == 0) return CError();

    std::string scratch = ScratchFolder();
    CFileOps ops;
    ops.SetAskIfReadOnly(false);
    // Emptied first because WritePageSet does not clear the folder; the read-only question is
    // turned off so the delete cannot stop to ask.
    ops.Delete(scratch);
    if (!MakeFolders(scratch, 0700)) {
        return CError(GetPhrase(3) + "\n" + scratch);
    }
    CStatus written = WritePageSet(pMenu->GetMenuType(), pMenu->m_nMovieWidth, pMenu->m_nMovieHeight, nStyle, scratch);
    if (!written) return written;
    if (m_pViewer) m_pViewer->OpenPage(scratch + "Test.htm");
    return CStatus::Ok();
}
