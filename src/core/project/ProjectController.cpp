/*
 * Drives the project commands of the editor: creating, opening, saving, exporting and importing a
 * menu project, and applying skin and behaviour presets to the current menu. Every command works
 * through the working folder in g_strWorkFolder. Saving first writes the current menu and its
 * media there, then packs the folder into the .lkp archive; opening checks and unpacks an archive
 * into that folder and loads the menu from it. The current menu is swapped through
 * SetMenuProperties, which also refreshes the behaviour preset list and tells the view. Shared
 * globals hold the project path, the last folder used in dialogs and the remembered skin-change
 * answer.
 */
#include "project/ProjectController.h"

#include "fileops/FileOps.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/ProjectArchive.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// While true, ApplySelectedSkin returns false at once, so changing the selection back in
// RestoreSkinSelection applies no skin.
bool g_bApplyingSkin = false;

namespace {

// The project file name: the chosen path without its extension, plus ".lkp".
std::string WithLkpExtension(const std::string& path) { return WithExtension(path, ".lkp"); }

// Builds the open/save dialog request for project files, starting in the folder used last.
FileDialogRequest ProjectFileRequest() {
    FileDialogRequest r;
    r.startFolder = g_strLastFolder;
    r.defaultExtension = "lkp";
    r.filters = {{"Larkspire (*.lkp)", "*.lkp"}};
    return r;
}

}  // namespace

CProjectController::CProjectController() = default;

CProjectController::~CProjectController() = default;

// Returns the add-image presets held by m_presets.
const std::vector<CMenuProperties*>& CProjectController::GetPresetPropertiesList() const {
    return m_presets.AddImagePresets();
}

void CProjectController::SetMenuProperties(CMenuProperties* props) {
    // Setting the menu already current is a no-op, so the preset list is not refilled and the view
    // is not told again.
    if (props == GetMenuProperties()) return;
    CControlsManager::SetMenuProperties(props);
    FillPresetList(props);
    m_pView->OnMenuReplaced(props);
}

// Resets the behaviour rows for the new menu, with no row selected. The result is true only for a
// menu whose type lies numerically between kMenuTypeHorClassic and kMenuTypeMacHorSlider; a null
// menu yields an empty list and false.
bool CProjectController::FillPresetList(CMenuProperties* props) {
    m_behaviourRows = props ? m_presets.BehaviourPresetsFor(*props) : std::vector<CMenuProperties*>{};
    m_nSelectedBehaviourRow = -1;
    m_pView->OnBehaviourListChanged();
    return props && props->GetMenuType() >= kMenuTypeHorClassic && props->GetMenuType() <= kMenuTypeMacHorSlider;
}

void CProjectController::OnMenuItemSelected(CFlashMenuItem* item) { m_pView->OnMenuItemSelected(item); }

void CProjectController::RequestPreviewUpdate(bool bDeferred) { m_pView->OnPreviewUpdateRequested(bDeferred); }

// ---------------------------------------------------------------------------
// Working folder

bool CProjectController::WriteWorkingCopy() {
    // With no current menu nothing is written and the result is false.
    CMenuProperties* props = GetMenuProperties();
    if (!props) return false;
    {
        // The documents of the folder the menu came from are the templates the settings are written into.
        CXMLManager manager;
        // The template documents are read into the manager first, so SaveMenu writes the current
        // settings into them and then into the working folder.
        LoadMenu(manager, props->m_strTemplateFolder, false);
        if (CStatus saved = SaveMenu(manager, g_strWorkFolder, props); !saved) {
            ShowError(saved.Error());
            ShowMessage(GetPhrase(3) + "\n" + g_strWorkFolder);
            return false;
        }
    }
    // A menu still based on a preset folder is moved into the working folder: the movie and the
    // menu_data media are copied over. The template folder is then pointed at the working folder,
    // so later calls skip this copy.
    if (props->m_strTemplateFolder != g_strWorkFolder) {
        const std::string movie = props->GetMovieFileName();
        if (!CopyFileRaw(props->m_strTemplateFolder + movie, g_strWorkFolder + movie)) {
            ShowMessage(GetPhrase(0));
            return false;
        }
        CFileOps ops;
        ops.SetOverwriteMode(true);
        const std::string media = ResolveCaseInsensitive(props->m_strTemplateFolder, "menu_data/");
        if (IsDirectory(media)) ops.Copy(media, g_strWorkFolder);
        props->RemoveUnusedMediaFiles();
        props->m_strTemplateFolder = g_strWorkFolder;
        CopyTypePlayer(props->GetMenuType());
    }
    props->RemoveUnusedMediaFiles();
    return true;
}

// Copies a file into the working folder's menu_data folder, creating that folder if needed.
// Returns the relative name used in the menu, e.g. "/x/logo.png" gives "menu_data/logo.png",
// whether or not the copy succeeded.
std::string CProjectController::ImportMediaFile(const std::string& path) {
    const std::string name = FileNameOf(path);
    std::error_code ec;
    std::filesystem::create_directories(g_strWorkFolder + "menu_data", ec);
    CopyFileRaw(path, g_strWorkFolder + "menu_data/" + name);
    return "menu_data/" + name;
}

// Copies byte for byte in 16000-byte blocks. Returns false when either file cannot be opened, a
// read fails, a write is short or closing the output fails.
bool CProjectController::CopyFileRaw(const std::string& source, const std::string& destination) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char block[16000];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(block, 1, sizeof(block), in);
        // A zero-length read ends the loop; ferror separates a read error from the normal end of
        // the file.
        if (n == 0) {
            ok = !std::ferror(in);
            break;
        }
        if (std::fwrite(block, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    std::fclose(in);
    // Buffered bytes are written out on close, so a failed close means the copy may be incomplete.
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

bool CProjectController::ClearWorkFolder() {
    // Never empty the root or a relative nowhere: the working folder must be a real, named folder.
    const std::string work = WithTrailingSlash(NormalizeSeparators(g_strWorkFolder));
    // Rejects an empty path, the root, or any path containing "/../".
    if (work.empty() || work == "/" || work.find("/../") != std::string::npos) return false;
    CFileOps ops;
    ops.SetAskIfReadOnly(false);
    // The trailing slash is dropped for the existence test; the folder is deleted only if it
    // exists, then recreated. The result is whether it exists as a directory afterwards.
    if (PathExists(work.substr(0, work.size() - 1))) ops.Delete(work);
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    return IsDirectory(work);
}

std::string CProjectController::TypePlayerFolder(int menuType) {
    static const char* const kFolders[] = {"", "HorClassic/", "SlideDown/", "MacHorSlider/", "Accrodion/"};
    // Types 1 to 4 pick their subfolder; e.g. 2 gives "SlideDown/". Any other type gives the
    // shared template folder itself.
    const char* sub = menuType >= 1 && menuType <= 4 ? kFolders[menuType] : "";
    return ResolveCaseInsensitive(g_strProgramFolder, std::string("Data/templates-/0000_templates/") + sub);
}

bool CProjectController::CopyTypePlayer(int menuType) {
    CFileOps ops;
    ops.SetOverwriteMode(true);
    const std::string folder = WithTrailingSlash(TypePlayerFolder(menuType));
    // The note beside the movie lets published pages draw the menu without the Flash emulator.
    ops.Copy(folder + "menu_html5.json", g_strWorkFolder);
    // Only the movie copy decides the result; the JSON copy's outcome is not returned.
    return ops.Copy(folder + "menu.swf", g_strWorkFolder);
}

// ---------------------------------------------------------------------------
// Project commands

bool CProjectController::QuerySaveChanges() {
    CMenuProperties* props = GetMenuProperties();
    // With no menu, or nothing modified, the caller may go on at once.
    if (!props || (!props->m_bGeneralModified && !props->m_bStructureModified)) return true;
    // Yes goes on only if the save succeeds, No goes on without saving, and Cancel (or any other
    // answer) stops the caller.
    switch (Prompt().MessageBox(GetPhrase(1), "Larkspire", PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes: return SaveProject(false);
        case PromptAnswer::No: return true;
        default: return false;
    }
}

void CProjectController::NewProject() {
    if (QuerySaveChanges()) SelectSkin(0);
}

void CProjectController::OpenProjectCommand() {
    if (QuerySaveChanges() && !OpenProject(std::nullopt)) ShowMessage(GetPhrase(2));
}

bool CProjectController::OpenProject(const std::optional<std::string>& pathIn) {
    std::string path;
    if (!pathIn) {
        FileDialogRequest request = ProjectFileRequest();
        std::optional<std::string> chosen = Prompt().OpenFile(request);
        // A cancelled dialog counts as success, so OpenProjectCommand shows no error.
        if (!chosen) return true;
        path = *chosen;
        g_strLastFolder = GetFolderOfPath(path);
    } else {
        path = *pathIn;
    }
    // A path given by the caller also gets the .lkp extension.
    const std::string projectPath = WithLkpExtension(path);

    // The archive is checked before the working folder is touched: a file that is
    // not a project (or holds entries that would land outside the folder) leaves
    // the current project as it was.
    // The archive is opened once: what was checked is what gets extracted.
    m_strLastOpenError.clear();
    CProjectArchiveReader archive;
    if (!archive.Open(projectPath, &m_strLastOpenError)) return false;

    // The project path is set before extraction. If extraction then fails, it keeps the new path
    // while the menu is cleared.
    g_strProjectPath = projectPath;
    bool opened = ClearWorkFolder() && archive.ExtractTo(g_strWorkFolder, &m_strLastOpenError);

    // Any skin row selection is dropped, because the menu now comes from a file.
    m_nSelectedSkinRow = -1;
    m_pView->OnSkinSelectionChanged(-1);

    if (opened) {
        CXMLManager manager;
        CResult<std::unique_ptr<CMenuProperties>> result = LoadMenu(manager, g_strWorkFolder, false);
        ShowError(result.Error());
        std::unique_ptr<CMenuProperties> loaded = result ? result.Take() : nullptr;
        if (loaded) {
            CMenuProperties* props = loaded.release();
            SetMenuProperties(props);
            // Marked as structure-modified, so a later skin change treats the loaded menu as the
            // user's work.
            props->SetStructureModified(true);
        } else {
            // A folder that unpacked but holds no loadable menu falls back to the first skin,
            // which also clears the project path.
            SelectSkin(0);
        }
    } else {
        SetMenuProperties(nullptr);
    }
    m_pView->OnRefreshPreview();
    return opened;
}

bool CProjectController::SaveProject(bool bSaveAs) {
    WriteWorkingCopy();
    // A save dialog is shown only for Save As or for a project that has never been saved;
    // cancelling it returns false without writing anything.
    if (g_strProjectPath.empty() || bSaveAs) {
        FileDialogRequest request = ProjectFileRequest();
        request.defaultName = "Untitled.lkp";
        std::optional<std::string> chosen = Prompt().SaveFile(request);
        if (!chosen) return false;
        g_strProjectPath = WithLkpExtension(*chosen);
        g_strLastFolder = GetFolderOfPath(g_strProjectPath);
    }
    if (!CProjectArchive::WriteFolder(g_strWorkFolder, g_strProjectPath)) {
        ShowMessage(GetPhrase(3) + "\n" + g_strProjectPath);
        // Reported as a failure, so nobody discards the project believing it saved.
        return false;
    }
    return true;
}

bool CProjectController::ExportProject() {
    WriteWorkingCopy();
    std::optional<std::string> folder = Prompt().BrowseFolder(GetPhrase(181), g_strLastFolder);
    if (!folder) return false;
    const std::string target = WithTrailingSlash(NormalizeSeparators(*folder));
    g_strLastFolder = target;
    CFileOps ops;
    ops.SetOverwriteMode(true);
    bool ok = true;
    // Each copy is attempted even after an earlier one fails, because the copy is evaluated before
    // ok; the result is false if any copy failed.
    for (const char* name : {"menu.swf", "menu_data.xml", "open_menu_data.xml"})
        ok = ops.Copy(g_strWorkFolder + name, target) && ok;
    const std::string media = g_strWorkFolder + "menu_data/";
    if (IsDirectory(media)) ok = ops.Copy(media, target) && ok;
    return ok;
}

bool CProjectController::ImportProject() {
    std::optional<std::string> folder = Prompt().BrowseFolder(GetPhrase(179), g_strLastFolder);
    if (!folder) return false;
    const std::string source = WithTrailingSlash(NormalizeSeparators(*folder));
    CFileOps ops;
    ops.SetOverwriteMode(true);
    bool ok = true;
    for (const char* name : {"menu.swf", "menu_data.xml", "open_menu_data.xml"})
        ok = ok && ops.Copy(source + name, g_strWorkFolder);
    if (ok && IsDirectory(source + "menu_data")) ops.Copy(source + "menu_data/", g_strWorkFolder);

    bool loadedMenu = false;
    if (ok) {
        CXMLManager manager;
        CResult<std::unique_ptr<CMenuProperties>> result = LoadMenu(manager, g_strWorkFolder, false);
        ShowError(result.Error());
        std::unique_ptr<CMenuProperties> loaded = result ? result.Take() : nullptr;
        // The loaded menu (possibly null) is handed to SetMenuProperties as a raw pointer. The
        // result is true only when a menu was actually loaded.
        CMenuProperties* props = loaded.release();
        SetMenuProperties(props);
        if (props) {
            props->SetStructureModified(true);
            loadedMenu = true;
        }
    } else {
        ShowMessage(GetPhrase(180));
        SetMenuProperties(nullptr);
    }
    m_pView->OnRefreshPreview();
    return loadedMenu;
}

// ---------------------------------------------------------------------------
// Presets

bool CProjectController::LoadPresets(const StatusCallback& status) {
    // Load errors are shown as they occur. The result is true only when skin presets loaded;
    // behaviour and add-image preset results are ignored.
    m_presets.SetErrorCallback([](const CError& e) { ShowError(e); });
    bool any = m_presets.LoadSkinPresets(status);
    m_presets.LoadBehaviourPresets(status);
    m_presets.LoadAddImagePresets(status);
    return any;
}

void CProjectController::SelectOnlySkinRow(int row) {
    m_nSelectedSkinRow = row;
    m_pView->OnSkinSelectionChanged(row);
}

void CProjectController::RestoreSkinSelection() {
    g_bApplyingSkin = true;
    const auto& rows = m_presets.SkinRows();
    // Reselects the row of the skin applied last, or the first row if none has been applied yet;
    // no rows means no selection.
    const CMenuProperties* preset = m_pCurrentSkin ? m_pCurrentSkin : (rows.empty() ? nullptr : rows[0].preset);
    SelectOnlySkinRow(preset ? m_presets.FindSkinRow(preset) : -1);
    g_bApplyingSkin = false;
}

bool CProjectController::SelectSkin(int row) {
    // The project path is cleared even when the row is out of range, so the next save asks for a
    // file.
    g_strProjectPath.clear();
    const auto& rows = m_presets.SkinRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    SetMenuProperties(CMenuPropertiesFactory::CreateCopy(*rows[row].preset));
    RequestPreviewUpdate(true);
    m_pCurrentSkin = rows[row].preset;
    SelectOnlySkinRow(row);
    return true;
}

bool CProjectController::AskSaveBeforeChange() {
    switch (Prompt().MessageBox(GetPhrase(1), "Larkspire", PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes: return SaveProject(false);
        case PromptAnswer::No: return true;
        default: return false;
    }
}

bool CProjectController::ApplySelectedSkin() {
    const auto& rows = m_presets.SkinRows();
    if (g_bApplyingSkin || m_nSelectedSkinRow < 0 || m_nSelectedSkinRow >= static_cast<int>(rows.size()))
        return false;
    CMenuProperties* preset = rows[m_nSelectedSkinRow].preset;
    if (preset == m_pCurrentSkin) return false;

    // The skin applied last decides, not the current menu (which may come from a file).
    const int oldType = m_pCurrentSkin ? m_pCurrentSkin->GetMenuType() : kMenuTypeNone;
    const int newType = preset->GetMenuType();
    // Some skin changes cannot keep the menu structure: switching to or from MacHorSlider with a
    // different type, or any change involving the Accordion type. E.g. HorClassic to MacHorSlider
    // is forced; with no skin applied yet (kMenuTypeNone), any switch to MacHorSlider is forced.
    const bool forced = ((oldType == kMenuTypeMacHorSlider || newType == kMenuTypeMacHorSlider) && oldType != newType) ||
                        oldType == kMenuTypeAccordion || newType == kMenuTypeAccordion;

    CMenuProperties* current = GetMenuProperties();
    if (current && current->m_bStructureModified) {
        int choice;
        // With a remembered answer, that answer is used without asking. A forced change always
        // asks to save first and then uses choice 0, which never keeps the old structure.
        if (g_bRememberSkinChoice || forced) {
            if (forced) {
                g_nSkinChangeChoice = 0;
                if (!AskSaveBeforeChange()) {
                    RestoreSkinSelection();
                    return false;
                }
            }
            choice = g_nSkinChangeChoice;
        } else {
            // Cancelling the skin-change dialog puts back the remembered choice and flag, so they
            // do not persist.
            const int32_t savedChoice = g_nSkinChangeChoice;
            const bool savedRemember = g_bRememberSkinChoice;
            SkinChangeAnswer answer = Prompt().AskSkinChange(g_nSkinChangeChoice, g_bRememberSkinChoice);
            if (!answer.accepted) {
                g_nSkinChangeChoice = savedChoice;
                g_bRememberSkinChoice = savedRemember;
                RestoreSkinSelection();
                return false;
            }
            g_nSkinChangeChoice = answer.choice;
            g_bRememberSkinChoice = answer.remember;
            choice = answer.choice;
        }
        // Choice 1 saves the project first; if the save fails or is cancelled, the old skin
        // selection is restored and nothing changes.
        if (choice == 1 && !SaveProject(false)) {
            RestoreSkinSelection();
            return false;
        }
        CMenuProperties* fresh = CMenuPropertiesFactory::CreateCopy(*preset);
        // Choice 2 keeps the user's items by cloning the old root into the new skin, unless the
        // change is forced.
        if (choice == 2 && !forced && current->GetRootItem()) {
            fresh->SetRootItem(current->GetRootItem()->Clone());
            fresh->SetStructureModified(true);
        }
        SetMenuProperties(fresh);
        CFlashMenuItem* root = fresh->GetRootItem();
        OnMenuItemSelected(root ? root->m_pFirstChild : nullptr);
    } else {
        // With only general settings changed there is nothing structural to keep, so the user is
        // just offered a save before the skin replaces the menu.
        if (current && current->m_bGeneralModified) {
            g_nSkinChangeChoice = 0;
            if (!AskSaveBeforeChange()) {
                RestoreSkinSelection();
                return false;
            }
        }
        SetMenuProperties(CMenuPropertiesFactory::CreateCopy(*preset));
    }
    RequestPreviewUpdate(true);
    m_pCurrentSkin = preset;
    // After a skin is applied, the project is treated as new and the next save asks for a file.
    g_strProjectPath.clear();
    return true;
}

void CProjectController::ApplySelectedBehaviour() {
    CMenuProperties* props = GetMenuProperties();
    // With no menu or no valid behaviour row selected, nothing changes.
    if (!props || m_nSelectedBehaviourRow < 0 || m_nSelectedBehaviourRow >= static_cast<int>(m_behaviourRows.size()))
        return;
    props->CopyBehaviourFrom(*m_behaviourRows[m_nSelectedBehaviourRow]);
    RequestPreviewUpdate(true);
    m_pView->OnGeneralSettingsChanged();
}
