#pragma once
// The main window's project logic without any window: the current menu, the
// preset library, the working folder and the project file commands. The window
// holds one of these, forwards its commands and shows what the view callbacks say.
// It talks to the user only through the prompt interface.
#include "project/ControlsManager.h"
#include "project/PresetLibrary.h"

#include <optional>
#include <string>

// Set while the program itself changes the skin list selection; selections are
// ignored meanwhile.
extern bool g_bApplyingSkin;

// What the window connects to. Every callback has a do-nothing default.
class CProjectView {
public:
    virtual ~CProjectView() = default;
    // Deferred (true): mark the preview out of date; immediate (false): refresh now.
    virtual void OnPreviewUpdateRequested(bool bDeferred) {}
    virtual void OnRefreshPreview() {}
    // The current menu was replaced (tree view, panels and behaviour list are rebuilt).
    virtual void OnMenuReplaced(CMenuProperties* props) {}
    virtual void OnMenuItemSelected(CFlashMenuItem* item) {}
    // The skin list selection changed (row index into SkinRows(), -1 for none).
    virtual void OnSkinSelectionChanged(int row) {}
    // The behaviour list must be refilled from BehaviourRows().
    virtual void OnBehaviourListChanged() {}
    // The general properties panel must show the current menu again.
    virtual void OnGeneralSettingsChanged() {}
};

class CProjectController : public CControlsManager {
public:
    CProjectController();
    ~CProjectController() override;

    void SetView(CProjectView* view) { m_pView = view ? view : &m_noView; }
    CPresetLibrary& Presets() { return m_presets; }

    // --- callbacks of the controls manager -------------------------------------
    const std::vector<CMenuProperties*>& GetPresetPropertiesList() const override;
    void SetMenuProperties(CMenuProperties* props) override;
    bool FillPresetList(CMenuProperties* props) override;
    void OnMenuItemSelected(CFlashMenuItem* item) override;
    void RequestPreviewUpdate(bool bDeferred) override;

    // --- working folder ----------------------------------------------------------
    bool WriteWorkingCopy();
    // Copies a user's file into the working folder's menu_data/; returns "menu_data/<name>".
    static std::string ImportMediaFile(const std::string& path);
    static bool CopyFileRaw(const std::string& source, const std::string& destination);
    // Deletes the working folder's content (read-only files too, links never
    // followed) and creates it again. False when the folder is not a safe target.
    static bool ClearWorkFolder();
    static bool CopyTypePlayer(int menuType);
    // Folder of a type's player movie under the program folder ("Data/templates-/0000_templates/HorClassic/").
    static std::string TypePlayerFolder(int menuType);

    // --- project commands --------------------------------------------------------
    void NewProject();
    void OpenProjectCommand();
    // `path` empty: ask for a file. True when the project file was opened (or the dialog cancelled).
    bool OpenProject(const std::optional<std::string>& path);
    // Why the last OpenProject failed ("" after a success): the command line prints it.
    const std::string& LastOpenError() const { return m_strLastOpenError; }
    bool SaveProject(bool bSaveAs);
    bool QuerySaveChanges();
    // False when cancelled or a copy failed.
    bool ExportProject();
    bool ImportProject();

    // --- presets -------------------------------------------------------------------
    bool LoadPresets(const StatusCallback& status);  // the three families, in order
    bool SelectSkin(int row);
    // Reacts to a click on (or Enter in) the skin list at the selected row.
    bool ApplySelectedSkin();
    // Reacts to a click on the behaviour list at the selected row.
    void ApplySelectedBehaviour();
    void FreePresets() { m_presets.FreePresets(); m_pCurrentSkin = nullptr; }

    // List selections as the window sets them.
    void SetSelectedSkinRow(int row) { m_nSelectedSkinRow = row; }
    int GetSelectedSkinRow() const { return m_nSelectedSkinRow; }
    const std::vector<CMenuProperties*>& BehaviourRows() const { return m_behaviourRows; }
    void SetSelectedBehaviourRow(int row) { m_nSelectedBehaviourRow = row; }
    CMenuProperties* GetCurrentSkin() const { return m_pCurrentSkin; }

private:
    void SelectOnlySkinRow(int row);
    void RestoreSkinSelection();
    // Phrase 1 with Yes/No/Cancel; Yes saves. True when the change may go on.
    bool AskSaveBeforeChange();

    CPresetLibrary m_presets;
    std::string m_strLastOpenError;
    CMenuProperties* m_pCurrentSkin = nullptr;
    int m_nSelectedSkinRow = -1;
    std::vector<CMenuProperties*> m_behaviourRows;
    int m_nSelectedBehaviourRow = -1;
    CProjectView m_noView;
    CProjectView* m_pView = &m_noView;
};
