#include "output/PublishModel.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "fileops/FileOps.h"
#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "output/OutputText.h"
#include "output/PageViewer.h"
#include "output/WebNote.h"
#include "output/PublishParams.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

CPublishModel::CPublishModel(std::function<const CMenuProperties*()> menu, CPageViewer* viewer)
    : m_strProgramFolder(g_strProgramFolder), m_strWorkFolder(AppWorkFolder()),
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
    params.m_strScratchFolder = ResolveCaseInsensitive(m_strProgramFolder, "Data/tmp_html_preview/");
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

bool CPublishModel::WritePage(const std::string& strPath) {
    std::string path = NormalizeSeparators(strPath);
    // The page says its encoding itself: a server that sends no charset would
    // otherwise show a Russian title garbled.
    std::string page = "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n" + m_strHeadCode + "</HEAD>\r\n<BODY>\r\n" + m_strBodyCode +
                       "\r\n</BODY>\r\n</HTML>\r\n";
    if (!WriteWholeFile(path, page)) {
        ShowMessage(GetPhrase(3) + "\n" + path);
        return false;
    }
    m_strLastPage = path;

    std::string folder = FolderOfPath(path);
    if (folder.empty()) folder = "./";
    std::string work = WithTrailingSlash(NormalizeSeparators(m_strWorkFolder));
    std::string scripts = ResolveCaseInsensitive(WithTrailingSlash(m_strProgramFolder), "Data/Scripts/");
    CFileOps ops;
    ops.SetOverwriteMode(true);
    std::vector<std::string> sources = {work + "menu.swf", work + "menu_data.xml", work + "open_menu_data.xml",
                                        ResolveCaseInsensitive(scripts, "swfobject.js")};
    if (m_nPositioning == kPositionFlying) sources.push_back(ResolveCaseInsensitive(scripts, "flying.js"));
    // Optional pieces: a menu without media has no media folder, and the in-page
    // drawing of our own menus goes along where the installation and the menu have it.
    for (const std::string& optional : {work + "menu_data", ResolveCaseInsensitive(scripts, "larkspire-menu.js")}) {
        if (PathExists(optional)) sources.push_back(optional);
    }
    // The web player goes along, so the published folder plays wherever it is uploaded.
    sources.push_back(ResolveCaseInsensitive(scripts, "ruffle"));
    for (const std::string& source : sources) {
        // A page without its movie or menu files does not work: a failed copy fails the publish.
        if (!ops.Copy(source, folder)) {
            ShowMessage(GetPhrase(0) + "\n" + source + ": " + ops.GetErrorString());
            return false;
        }
    }
    // The note goes along with the sizes of the menu's pictures, so the page can lay the
    // menu out before they arrive.
    if (!CopyWebNote(work, folder)) {
        ShowMessage(GetPhrase(0) + "\n" + work + "menu_html5.json: " + std::strerror(errno));
        return false;
    }
    if (!ops.GetWarnings().empty()) {
        std::string text;
        for (const std::string& w : ops.GetWarnings()) text += w + "\n";
        ShowMessage(text);
    }

    if (m_pViewer) m_pViewer->OpenPage(path);
    return true;
}

std::string CPublishModel::PublishPagePath(const std::string& chosenPath) {
    return WithExtension(NormalizeSeparators(chosenPath), ".htm");
}

std::string CPublishModel::PreviewPagePath(const std::string& programFolder) {
    std::string folder = ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/tmp_html_preview/");
    return ResolveCaseInsensitive(folder, "test.htm");
}

bool CPublishModel::PublishTo(const std::string& chosenPath) {
    std::string path = PublishPagePath(chosenPath);
    g_strLastFolder = FolderOfPath(path);
    return WritePage(path);
}

bool CPublishModel::Publish() {
    FileDialogRequest request;
    request.startFolder = g_strLastFolder;
    request.defaultName = m_strPageName;
    request.filters = {{"HTML (*.html)", "*.html"}};
    std::optional<std::string> chosen = Prompt().SaveFile(request);
    if (!chosen) return false;
    return PublishTo(*chosen);
}

bool CPublishModel::Preview() {
    std::string path = PreviewPagePath(m_strProgramFolder);
    // The scratch folder belongs to the program; make it when the installation lacks it.
    ResolveAndCreateFolder(WithTrailingSlash(m_strProgramFolder), "Data/tmp_html_preview/");
    return WritePage(path);
}
