#pragma once
// The one layer that asks the user: the project commands with their "save
// changes?" questions, the skin change with its three choices and the remember
// flag, and the preset lists. It talks only through the prompt interface and
// drives a CMenuDocument, which returns values and announces the changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/PresetLibrary.h"

class CMenuDocument;
class CMenuProperties;
class CProgramSettings;
class CPrompt;

// What the window connects to besides the document's change events. Every
// callback has a do-nothing default.
class CDocumentView {
public:
    virtual ~CDocumentView() = default;
    // The skin list selection must show this row (-1: none).
    virtual void OnSkinSelectionChanged(int row) {}
    // The behaviour list must be refilled from BehaviourRows().
    virtual void OnBehaviourListChanged() {}
    // The preview must be reloaded now (after Open and Import).
    virtual void OnRefreshPreview() {}
    // A project file was opened or saved (`path`).
    virtual void OnProjectFileUsed(const std::string& path) {}
    // The project was exported to, or imported from, `folder`.
    virtual void OnExported(const std::string& folder) {}
    virtual void OnImported(const std::string& folder) {}
};

class CDocumentController {
public:
    // All four must outlive the controller; `settings` keeps the last folder and
    // the skin change answers; `prompt` is how the front end asks and tells.
    CDocumentController(CMenuDocument& document, CPresetLibrary& presets, CProgramSettings& settings,
                        CPrompt& prompt);
    ~CDocumentController();
    CDocumentController(const CDocumentController&) = delete;
    CDocumentController& operator=(const CDocumentController&) = delete;

    void SetView(CDocumentView* view) { m_pView = view ? view : &m_noView; }
    CMenuDocument& Document() { return m_document; }
    CPresetLibrary& Presets() { return m_presets; }

    // ---- presets ----------------------------------------------------------------------
    // The three families in order; load failures are shown. False without any skin.
    bool LoadPresets(const StatusCallback& status);
    // Applies the skin at a list row unconditionally (start-up, New): untitled, fresh history.
    bool SelectSkin(int row);
    // A click on (or Enter in) the skin list at `row`: asks what the Parts ask,
    // then applies the skin as one undoable step. False when nothing changed
    // (the view was told to show the current skin's row again).
    bool ApplySkin(int row);
    // A click on the behaviour list: one undoable step.
    bool ApplyBehaviour(int row);
    const std::vector<CMenuProperties*>& BehaviourRows() const { return m_behaviourRows; }
    CMenuProperties* CurrentSkin() const { return m_pCurrentSkin; }
    // Refills BehaviourRows() for the current menu (after a menu replacement or a
    // change of the HH/HV style); false for a type without behaviour presets.
    bool FillPresetList();

    // ---- project commands ----------------------------------------------------------------
    // True when the caller may discard the current project (asked when modified).
    bool QuerySaveChanges();
    void NewProject();
    // Asks for a file (after the save question); shows phrase 2 when it does not open.
    void OpenProjectCommand();
    // `path` empty: ask for a file. True when the project opened (or the dialog was cancelled).
    bool OpenProject(const std::optional<std::string>& path);
    // Phrase 2 with the reason the last OpenProject failed (a damaged or refused
    // archive names what was wrong), for the callers that report it.
    std::string OpenFailureText() const;
    // Save (or Save As, or any save of an untitled project: asks for a name).
    bool SaveProject(bool bSaveAs);
    bool ExportProject();
    bool ImportProject();
    // Brings back the menu a run left in its working folder `folder` as the
    // project `projectPath` ("" untitled), marked modified. On failure (shown)
    // the first skin is loaded instead.
    bool RecoverProject(const std::string& folder, const std::string& projectPath);

private:
    bool AskSaveBeforeChange();
    void RestoreSkinSelection();
    void ShowSkinRow(int row);

    CMenuDocument& m_document;
    CPresetLibrary& m_presets;
    CProgramSettings& m_settings;
    CPrompt& m_prompt;
    std::string m_strOpenError;
    CMenuProperties* m_pCurrentSkin = nullptr;
    std::vector<CMenuProperties*> m_behaviourRows;
    // Set while the controller itself sets the skin list selection; clicks are ignored meanwhile.
    bool m_bApplyingSkin = false;
    int m_nListener = 0;
    CDocumentView m_noView;
    CDocumentView* m_pView = &m_noView;
};
