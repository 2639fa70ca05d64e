#include "output/PublishModel.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "fileops/StagedOutput.h"
#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "output/OutputText.h"
#include "output/PageViewer.h"
#include "output/WebNote.h"
#include "output/PublishParams.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"  // the file question it offers
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"

CPublishModel::CPublishModel(CProgramSettings& settings, std::function<const CMenuProperties*()> menu,
                             CPageViewer* viewer)
    : m_strProgramFolder(settings.m_strProgramFolder), m_strWorkFolder(settings.WorkFolder()), m_settings(settings),
      m_getMenu(std::move(menu)), m_pViewer(viewer) {}

bool CPublishModel::OffsetsEnabled() const {
    return m_nPositioning == kPositionLayered || m_nPositioning == kPositionFlying;
}

void CPublishModel::StartShowing() {
    m_nPositioning = kPositionSimple;
    UpdateCode();
}

void CPublishModel::UpdateCode() {
    CPublishParams params;
    params.m_nPositioning = m_nPositioning;
    params.m_strScratchFolder = UserScratchFolder(m_strProgramFolder, "tmp_html_preview/");
    params.m_strPageTitle = m_strPageTitle;
    params.m_strPageCode = "a_b_c";
    params.m_nTop = m_nTop;
    params.m_nLeft = m_nLeft;
    params.m_nZIndex = m_nZIndex;
    if (const CMenuProperties* menu = m_getMenu ? m_getMenu() : nullptr) params.SetMenu(*menu);
    params.m_bHead = true;
    m_strHeadCode = GenerateCode(params);
    params.m_bHead = false;
    m_strBodyCode = GenerateCode(params);
}

CResult<std::string> CPublishModel::WritePage(const std::string& strPath) {
    std::string path = NormalizeSeparators(strPath);
    // The page says its encoding itself: a server that sends no charset would
    // otherwise show a Russian title garbled.
    std::string page = "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n" + m_strHeadCode + "</HEAD>\r\n<BODY>\r\n" + m_strBodyCode +
                       "\r\n</BODY>\r\n</HTML>\r\n";
    std::string folder = FolderOfPath(path);
    if (folder.empty()) folder = "./";
    // Everything is written beside the page first and moved into place only when
    // complete: an interrupted or failed publish leaves the previous page and menu
    // as they were, never a movie beside another menu's files.
    CStagedOutput out;
    if (CStatus begun = out.Begin(folder); !begun) {
        return CError(GetPhrase(3) + "\n" + path + "\n" + begun.Error().Text());
    }
    std::string work = WithTrailingSlash(NormalizeSeparators(m_strWorkFolder));
    std::string scripts = ResolveCaseInsensitive(WithTrailingSlash(m_strProgramFolder), "Data/Scripts/");
    std::vector<std::string> sources;
    // Optional pieces: a menu without media has no media folder, and the in-page
    // drawing of our own menus goes along where the installation and the menu have it.
    // The media go first and the movie after its files, so each move leaves a menu that works.
    if (PathExists(work + "menu_data")) sources.push_back(work + "menu_data");
    for (const char* name : {"menu_data.xml", "open_menu_data.xml", "menu.swf"}) sources.push_back(work + name);
    sources.push_back(ResolveCaseInsensitive(scripts, "swfobject.js"));
    if (m_nPositioning == kPositionFlying) sources.push_back(ResolveCaseInsensitive(scripts, "flying.js"));
    const std::string menuScript = ResolveCaseInsensitive(scripts, "larkspire-menu.js");
    if (PathExists(menuScript)) sources.push_back(menuScript);
    // The web player goes along, so the published folder plays wherever it is uploaded.
    sources.push_back(ResolveCaseInsensitive(scripts, "ruffle"));
    for (const std::string& source : sources) {
        // A page without its movie or menu files does not work: a failed copy fails the publish.
        if (CStatus copied = out.Copy(source); !copied) {
            return CError(GetPhrase(0) + "\n" + copied.Error().Text());
        }
    }
    // The note goes along with the sizes of the menu's pictures, so the page can lay the
    // menu out before they arrive; an older menu's note must not stay beside this movie.
    if (!CopyWebNote(work, out.StageFolder(), m_strProgramFolder)) {
        return CError(GetPhrase(0) + "\n" + work + "menu_html5.json: " + std::strerror(errno));
    }
    if (PathExists(out.StageFolder() + "menu_html5.json")) out.Adopt("menu_html5.json");
    else out.RemoveOnCommit("menu_html5.json");
    CStatus written = out.Write(FileNameOf(path), page);
    if (written) written = out.Commit();
    if (!written) {
        return CError(GetPhrase(3) + "\n" + path + "\n" + written.Error().Text());
    }
    m_strLastPage = path;
    std::string warnings;
    for (const std::string& w : out.Warnings()) warnings += w + "\n";

    if (m_pViewer) m_pViewer->OpenPage(path);
    return warnings;
}

std::string CPublishModel::PublishPagePath(const std::string& chosenPath) {
    return WithExtension(NormalizeSeparators(chosenPath), ".htm");
}

std::string CPublishModel::PreviewPagePath(const std::string& programFolder) {
    std::string folder = UserScratchFolder(programFolder, "tmp_html_preview/");
    return ResolveCaseInsensitive(folder, "test.htm");
}

CResult<std::string> CPublishModel::PublishTo(const std::string& chosenPath) {
    std::string path = PublishPagePath(chosenPath);
    m_settings.m_strLastFolder = FolderOfPath(path);
    return WritePage(path);
}

FileDialogRequest CPublishModel::PublishRequest() const {
    FileDialogRequest request;
    request.startFolder = m_settings.m_strLastFolder;
    request.defaultName = m_strPageName;
    request.filters = {{"HTML (*.html)", "*.html"}};
    return request;
}

CResult<std::string> CPublishModel::Preview() {
    std::string path = PreviewPagePath(m_strProgramFolder);
    // The scratch folder belongs to the program; make it when the installation lacks it.
    MakeFolders(UserScratchFolder(m_strProgramFolder, "tmp_html_preview/"), 0700);
    return WritePage(path);
}
