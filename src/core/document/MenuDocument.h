#pragma once
// One open menu project without any window: the current menu, its project
// file, its own working folder, the undo history and the modified state.
// Everything here returns values; nothing asks the user. Views listen to the
// change events and update themselves.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentChange.h"
#include "document/MenuEditor.h"
#include "document/UndoStack.h"
#include "platform/Error.h"

class CMenuProperties;
class CMenuTemplates;
class CFlashMenuItem;

// The codes of Open's errors: how far it got.
enum EOpenFailure : int {
    kOpenNotAProject = 1,  // not a valid project archive; nothing was touched. The text is why.
    kOpenNotExtracted,     // the archive did not extract; no menu is left. The text is why ("" when unknown).
    kOpenNoMenu,           // the archive holds no menu that loads; no menu is left. The messages are the menu's.
};

class CMenuDocument : public IMenuEditor {
public:
    // Told before (done false) and after (done true) each change of the item
    // tree's shape; the ordinary change event follows as well.
    using TreeListener = std::function<void(const SItemTreeStep&, bool done)>;

    // `workFolder` is this document's own folder (ends with "/"; created when
    // missing); `programFolder` is where Data/ lives.
    CMenuDocument(std::string workFolder, std::string programFolder);
    ~CMenuDocument() override;
    CMenuDocument(const CMenuDocument&) = delete;
    CMenuDocument& operator=(const CMenuDocument&) = delete;

    // ---- IMenuEditor --------------------------------------------------------------
    CMenuProperties* Menu() const override { return m_pMenu.get(); }
    void Push(std::unique_ptr<CUndoCommand> command) override;
    std::string ImportMediaFile(const std::string& path) override;
    std::string WorkFolder() const override { return m_strWorkFolder; }

    const std::string& ProgramFolder() const { return m_strProgramFolder; }
    // The project file ("" while untitled).
    const std::string& ProjectPath() const { return m_strProjectPath; }
    void SetProjectPath(std::string path) { m_strProjectPath = std::move(path); }

    // ---- change events --------------------------------------------------------------
    int AddListener(Listener listener) override;
    void RemoveListener(int id) override;
    int AddTreeListener(TreeListener listener);
    void RemoveTreeListener(int id);

    // ---- undo history -----------------------------------------------------------------
    bool CanUndo() const { return m_undo.CanUndo(); }
    bool CanRedo() const { return m_undo.CanRedo(); }
    void Undo();
    void Redo();
    std::string UndoText() const { return m_undo.UndoText(); }
    std::string RedoText() const { return m_undo.RedoText(); }
    const CUndoStack& UndoStack() const { return m_undo; }

    // The project differs from its file: a modified flag of the menu is set
    // (an opened project starts so) or the history is away from the saved step.
    bool IsModified() const;
    // The current state is the saved one: flags cleared, history clean.
    void MarkSaved();

    // ---- replacing the menu (not undoable; the history starts again) --------------------
    // Takes ownership; null leaves the document without a menu.
    void SetMenu(std::unique_ptr<CMenuProperties> menu);
    // A copy of a skin preset as an untitled project.
    void NewFromPreset(const CMenuProperties& preset);

    // ---- the working folder -------------------------------------------------------------
    // Writes the menu's two XML files, its movie and its media into the working folder.
    CStatus WriteWorkingCopy();
    // Deletes the working folder's content and creates it again; false when the
    // folder is not a safe target (the root, a relative path).
    bool ClearWorkFolder();
    bool CopyTypePlayer(int menuType);
    // Puts the HTML5 note of the menu's type beside the working folder's movie when
    // that movie is the type's own player, byte for byte; any other movie is left as it is.
    void RestoreWebNote();
    // Folder of a type's player movie under the program folder.
    std::string TypePlayerFolder(int menuType) const;

    // ---- project files ------------------------------------------------------------------
    // Opens an .lkp file (any other extension is replaced by ".lkp"). A file
    // that is not a valid archive leaves everything as it was. The error's code
    // is an EOpenFailure.
    CStatus Open(const std::string& path);
    // Writes the working copy and then the archive at `path` (".lkp" forced),
    // which becomes the project path. Phrase 3 and the path when the archive
    // cannot be written; a working copy that could not be written is in `workingCopyError`.
    CStatus SaveAs(const std::string& path, CError* workingCopyError = nullptr, bool bWriteWorkingCopy = true);
    // Copies what the working folder holds (movie, both XML files, media) into
    // `folder`, replacing the project there as a whole; write the working copy
    // first. A failure names the file and the system's reason; the folder keeps
    // what it held.
    CStatus ExportTo(const std::string& folder);
    // Copies a project folder into the working folder and loads it; phrase 180
    // when one of the three files is missing (no menu is left then).
    CStatus ImportFrom(const std::string& folder);

    // Where media that the menu stops using are kept while undo may need them.
    const std::string& MediaStash() const { return m_strStash; }

    // Replaces the menu object for a command (the old one is handed back, so
    // pointers into it stay valid while the command holds it).
    std::unique_ptr<CMenuProperties> SwapMenu(std::unique_ptr<CMenuProperties> menu);

private:
    void Announce(const SDocumentChange& change);
    void ResetHistory();
    // After the history moved: the menu's flags as they were at that step.
    void RestoreFlagsAtIndex();
    void RecordFlagsAtIndex();
    void AfterPush(int indexBefore);
    // Moves unused media into the stash and brings used ones back.
    void SyncMedia();

    std::string m_strWorkFolder;
    std::string m_strProgramFolder;
    std::string m_strProjectPath;
    std::string m_strStash;
    std::unique_ptr<CMenuProperties> m_pMenu;
    std::unique_ptr<CMenuTemplates> m_pTemplates;  // documents the working copy is written into
    CUndoStack m_undo;
    // The menu's two modified flags at each step of the history.
    std::vector<std::pair<bool, bool>> m_flagsAt;
    std::vector<std::pair<int, Listener>> m_listeners;
    std::vector<std::pair<int, TreeListener>> m_treeListeners;
    int m_nNextListener = 1;
};
