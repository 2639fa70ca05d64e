/*
 * Turns the window's commands into CMenuDocument calls, asks the user through CPrompt where a
 * change could lose work, and shows failures with ShowError. New, open, save, export, import and
 * recovery go through the save question and the file dialogs, while skin and behaviour clicks
 * become undoable document commands. The controller remembers the skin it applied last and the
 * behaviour rows for the current menu, and a listener set up in the constructor refills those rows
 * whenever the document reports a replaced menu. Views are told through m_pView, which stays a
 * do-nothing view until SetView.
 */
#include "document/DocumentController.h"

#include "document/MenuDocument.h"
#include "document/commands/MenuCommands.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

namespace {

// Shared by OpenProject and SaveProject: both dialogs start in the last used folder and show only
// project files.
FileDialogRequest ProjectFileRequest(const std::string& lastFolder) {
    FileDialogRequest r;
    r.startFolder = lastFolder;
    r.defaultExtension = "lkp";
    r.filters = {{"Larkspire (*.lkp)", "*.lkp"}};
    return r;
}

}  // namespace

// The listener id is kept so the destructor can remove the listener, whose lambda captures this.
CDocumentController::CDocumentController(CMenuDocument& document, CPresetLibrary& presets, CProgramSettings& settings,
                                         CPrompt& prompt)
    : m_document(document), m_presets(presets), m_settings(settings), m_prompt(prompt) {
    // A new menu object brings its own behaviour list.
    m_nListener = m_document.AddListener([this](const SDocumentChange& change) {
        // Only a replaced menu refills the rows; item and structure changes keep the current
        // behaviour list.
        if (change.kind == DocumentChangeKind::MenuReplaced) FillPresetList();
    });
}

CDocumentController::~CDocumentController() { m_document.RemoveListener(m_nListener); }

// ---------------------------------------------------------------------------
// Presets

bool CDocumentController::LoadPresets(const StatusCallback& status) {
    // Each family loads and reports on its own, so a failure in one does not stop the others; the
    // result depends only on the skins.
    ShowError(m_prompt, m_presets.LoadSkinPresets(status));
    ShowError(m_prompt, m_presets.LoadBehaviourPresets(status));
    ShowError(m_prompt, m_presets.LoadAddImagePresets(status));
    return !m_presets.SkinPresets().empty();
}

bool CDocumentController::FillPresetList() {
    CMenuProperties* props = m_document.Menu();
    // With no menu the rows become empty, and the view is told in either case.
    m_behaviourRows = props ? m_presets.BehaviourPresetsFor(*props) : std::vector<CMenuProperties*>{};
    m_pView->OnBehaviourListChanged();
    // True only when a menu exists and its type lies between kMenuTypeHorClassic and
    // kMenuTypeMacHorSlider inclusive.
    return props && props->GetMenuType() >= kMenuTypeHorClassic && props->GetMenuType() <= kMenuTypeMacHorSlider;
}

void CDocumentController::ShowSkinRow(int row) {
    // If the view's selection change comes back as a click, ApplySkin sees the flag and ignores
    // it, so showing a row never applies a skin.
    m_bApplyingSkin = true;
    m_pView->OnSkinSelectionChanged(row);
    m_bApplyingSkin = false;
}

void CDocumentController::RestoreSkinSelection() {
    const auto& rows = m_presets.SkinRows();
    // Before any skin has been applied, the first row stands in; with an empty list the selection
    // is cleared (-1).
    const CMenuProperties* preset = m_pCurrentSkin ? m_pCurrentSkin : (rows.empty() ? nullptr : rows[0].preset);
    ShowSkinRow(preset ? m_presets.FindSkinRow(preset) : -1);
}

bool CDocumentController::SelectSkin(int row) {
    m_document.SetProjectPath("");
    const auto& rows = m_presets.SkinRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    // NewFromPreset replaces the menu and clears the history, and its MenuReplaced event refills
    // the behaviour rows through the constructor's listener.
    m_document.NewFromPreset(*rows[row].preset);
    m_pCurrentSkin = rows[row].preset;
    ShowSkinRow(row);
    return true;
}

bool CDocumentController::AskSaveBeforeChange() {
    // Yes means the answer is whatever the save returns, so a cancelled or failed save keeps the
    // project; No discards it; Cancel keeps it.
    switch (m_prompt.MessageBox(GetPhrase(1), "Larkspire", PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes: return SaveProject(false);
        case PromptAnswer::No: return true;
        default: return false;
    }
}

bool CDocumentController::ApplySkin(int row) {
    const auto& rows = m_presets.SkinRows();
    // Rejects clicks made while the controller sets the selection itself, rows out of range, and
    // (below) the skin already applied.
    if (m_bApplyingSkin || row < 0 || row >= static_cast<int>(rows.size())) return false;
    CMenuProperties* preset = rows[row].preset;
    if (preset == m_pCurrentSkin) return false;

    // The skin applied last decides, not the current menu (which may come from a file).
    const int oldType = m_pCurrentSkin ? m_pCurrentSkin->GetMenuType() : kMenuTypeNone;
    const int newType = preset->GetMenuType();
    // Forced when moving between MacHorSlider and any other type, or whenever Accordion is the old
    // or new type. For example, HorClassic to MacHorSlider is forced, and so is the first choice
    // of MacHorSlider, because oldType is then kMenuTypeNone.
    const bool forced = ((oldType == kMenuTypeMacHorSlider || newType == kMenuTypeMacHorSlider) && oldType != newType) ||
                        oldType == kMenuTypeAccordion || newType == kMenuTypeAccordion;

    CMenuProperties* current = m_document.Menu();
    // Made before any question; on an early return the unique_ptr frees it.
    std::unique_ptr<CMenuProperties> fresh(CMenuPropertiesFactory::CreateCopy(*preset));
    // With the structure changed, choice 1 saves first, 2 carries the item tree into the new skin
    // and any other value discards it. A forced change resets the choice to 0 and asks only the
    // yes/no save question.
    if (current && current->m_bStructureModified) {
        int choice;
        if (m_settings.m_bRememberSkinChoice || forced) {
            if (forced) {
                m_settings.m_nSkinChangeChoice = 0;
                if (!AskSaveBeforeChange()) {
                    RestoreSkinSelection();
                    return false;
                }
            }
            choice = m_settings.m_nSkinChangeChoice;
        } else {
            // The dialog opens with the stored answer and remember flag; only an accepted answer
            // overwrites them.
            SkinChangeAnswer answer = m_prompt.AskSkinChange(m_settings.m_nSkinChangeChoice, m_settings.m_bRememberSkinChoice);
            if (!answer.accepted) {
                // Cancel leaves both settings as they were before the question.
                RestoreSkinSelection();
                return false;
            }
            m_settings.m_nSkinChangeChoice = answer.choice;
            m_settings.m_bRememberSkinChoice = answer.remember;
            choice = answer.choice;
        }
        if (choice == 1 && !SaveProject(false)) {
            RestoreSkinSelection();
            return false;
        }
        current = m_document.Menu();
        if (choice == 2 && !forced && current && current->GetRootItem()) {
            // The kept tree is a clone and is marked structure-modified, so it still counts as
            // unsaved work.
            fresh->SetRootItem(current->GetRootItem()->Clone());
            fresh->SetStructureModified(true);
        }
    } else if (current && current->m_bGeneralModified) {
        m_settings.m_nSkinChangeChoice = 0;
        if (!AskSaveBeforeChange()) {
            RestoreSkinSelection();
            return false;
        }
    }
    if (m_document.Menu())
        m_document.Push(MakeReplaceMenuCommand(m_document, std::move(fresh), preset->m_strPresetName));
    else
        m_document.SetMenu(std::move(fresh));  // nothing to go back to
    m_pCurrentSkin = preset;
    // Cleared even after a Yes-save set a path, so the next save asks for a name.
    m_document.SetProjectPath("");  // the new project has no file yet
    return true;
}

bool CDocumentController::ApplyBehaviour(int row) {
    if (!m_document.Menu() || row < 0 || row >= static_cast<int>(m_behaviourRows.size())) return false;
    m_document.Push(MakeApplyBehaviourCommand(m_document, *m_behaviourRows[row]));
    return true;
}

// ---------------------------------------------------------------------------
// Project commands

bool CDocumentController::QuerySaveChanges() {
    // An unmodified project may be discarded without asking.
    if (!m_document.IsModified()) return true;
    return AskSaveBeforeChange();
}

void CDocumentController::NewProject() {
    if (QuerySaveChanges()) SelectSkin(0);
}

void CDocumentController::OpenProjectCommand() {
    // OpenProject returns true on a cancelled dialog, so cancelling shows no message.
    if (QuerySaveChanges() && !OpenProject(std::nullopt)) ShowMessage(m_prompt, OpenFailureText());
}

std::string CDocumentController::OpenFailureText() const {
    return m_strOpenError.empty() ? GetPhrase(2) : GetPhrase(2) + "\n" + m_strOpenError;
}

bool CDocumentController::OpenProject(const std::optional<std::string>& pathIn) {
    m_strOpenError.clear();
    std::string path;
    if (!pathIn) {
        // With no path, the dialog is shown; cancelling returns true and leaves everything as it
        // was.
        std::optional<std::string> chosen = m_prompt.OpenFile(ProjectFileRequest(m_settings.m_strLastFolder));
        if (!chosen) return true;
        path = *chosen;
        m_settings.m_strLastFolder = GetFolderOfPath(path);
    } else {
        path = *pathIn;
    }
    const CStatus opened = m_document.Open(path);
    const int failure = opened.Error().code;
    // Only these two failures keep their text for OpenFailureText. A file that is not a project
    // returns before the selection is touched, because Open left the current project as it was.
    if (failure == kOpenNotAProject || failure == kOpenNotExtracted) m_strOpenError = opened.Error().Text();
    if (failure == kOpenNotAProject) return false;
    ShowSkinRow(-1);
    // Open has set the menu to null, so the preview is reloaded to show that before false reports
    // the failure.
    if (failure == kOpenNotExtracted) {
        m_pView->OnRefreshPreview();
        return false;
    }
    // Other errors, such as a missing menu, are shown here and the call still returns true, so
    // callers do not report them again.
    ShowError(m_prompt, opened.Error());
    if (!opened) {
        // An archive without a loadable menu: the first skin, untitled.
        SelectSkin(0);
    } else {
        m_pView->OnProjectFileUsed(m_document.ProjectPath());
    }
    m_pView->OnRefreshPreview();
    return true;
}

bool CDocumentController::SaveProject(bool bSaveAs) {
    // The working copy is written first, before the name question.
    ShowError(m_prompt, m_document.WriteWorkingCopy().Error());
    std::string target = m_document.ProjectPath();
    if (target.empty() || bSaveAs) {
        FileDialogRequest request = ProjectFileRequest(m_settings.m_strLastFolder);
        request.defaultName = "Untitled.lkp";
        std::optional<std::string> chosen = m_prompt.SaveFile(request);
        if (!chosen) return false;
        target = WithExtension(*chosen, ".lkp");
        m_settings.m_strLastFolder = GetFolderOfPath(target);
    }
    CStatus saved = m_document.SaveAs(target, nullptr, false);
    // A failed save is reported as one, so nobody discards the project believing it saved.
    ShowError(m_prompt, saved.Error());
    if (saved.ok()) m_pView->OnProjectFileUsed(m_document.ProjectPath());
    // AskSaveBeforeChange depends on this false, so a failed save never lets the project be
    // discarded.
    return saved.ok();
}

bool CDocumentController::ExportProject() {
    // The export copies the working folder, so that folder is brought up to date first.
    ShowError(m_prompt, m_document.WriteWorkingCopy().Error());
    std::optional<std::string> folder = m_prompt.BrowseFolder(GetPhrase(181), m_settings.m_strLastFolder);
    if (!folder) return false;
    const std::string target = WithTrailingSlash(NormalizeSeparators(*folder));
    m_settings.m_strLastFolder = target;
    const CStatus exported = m_document.ExportTo(target);
    ShowError(m_prompt, exported.Error());
    if (exported.ok()) m_pView->OnExported(target);
    return exported.ok();
}

bool CDocumentController::ImportProject() {
    std::optional<std::string> folder = m_prompt.BrowseFolder(GetPhrase(179), m_settings.m_strLastFolder);
    if (!folder) return false;
    const std::string source = WithTrailingSlash(NormalizeSeparators(*folder));
    CStatus imported = m_document.ImportFrom(source);
    if (!imported.ok()) {
        // The message names the folder and what it lacks.
        CError error = imported.Error();
        std::string detail = source;
        // A folder holding only menu.swf, for example, adds two lines of phrase 4, one naming
        // menu_data.xml and one naming open_menu_data.xml.
        for (const char* name : {"menu.swf", "menu_data.xml", "open_menu_data.xml"})
            if (!IsRegularFile(source + name)) detail += "\n" + GetPhrase(4) + name;
        if (!error.messages.empty()) error.messages.front().text += "\n" + detail;
        ShowError(m_prompt, error);
    }
    // Reloaded even on failure, because ImportFrom has then set the menu to null.
    m_pView->OnRefreshPreview();
    if (imported.ok()) m_pView->OnImported(source);
    return imported.ok();
}

bool CDocumentController::RecoverProject(const std::string& folder, const std::string& projectPath) {
    // The path first, so the menu arrives already named after its project.
    m_document.SetProjectPath(projectPath);
    // The import runs only if the working folder could be emptied; otherwise the error is phrase 3
    // followed by the folder.
    CStatus recovered = m_document.ClearWorkFolder() ? m_document.ImportFrom(folder)
                                                     : CStatus(CError(GetPhrase(3) + "\n" + m_document.WorkFolder()));
    ShowSkinRow(-1);
    if (!recovered) {
        ShowError(m_prompt, recovered.Error());
        // SelectSkin also clears the project path set above, so the fallback menu is untitled.
        SelectSkin(0);
    }
    m_pView->OnRefreshPreview();
    return recovered.ok();
}
