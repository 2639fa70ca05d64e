/*
 * Builds two kinds of undoable command over the whole menu. A replace command holds the menu that
 * is not current and exchanges it with the document's through SwapMenu; when it got a folder in
 * the media stash, it also exchanges the menu's files between the working folder and that folder.
 * A settings command runs an edit on the current menu and undoes it by a restore from a copy taken
 * before its first run; applying a preset's behaviour is one such edit.
 */
#include "document/commands/MenuCommands.h"

#include <filesystem>

#include "document/MenuDocument.h"
#include "fileops/FileOps.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// Exchanges one entry (file or folder, either side may be missing) of two folders.
void SwapEntry(const std::string& a, const std::string& b) {
    // Three renames through a parked name, with errors ignored: if `a` exists and `b` does not,
    // `a` is parked, the move of `b` fails, and the parked entry becomes `b`, so `a` ends missing.
    // The parked name is cleared first so a leftover entry cannot block the first rename.
    std::error_code ec;
    const std::string parked = a + ".swap";
    fs::remove_all(parked, ec);
    fs::rename(a, parked, ec);
    fs::rename(b, a, ec);
    fs::rename(parked, b, ec);
}

// What a menu leaves in the working folder: the movie with its HTML5 note, its two
// documents (the templates its next write fills in) and its media.
const char* const kMenuEntries[] = {"menu.swf", "menu_html5.json", "menu_data.xml", "open_menu_data.xml", "menu_data"};

class CReplaceMenuCommand : public CUndoCommand {
public:
    CReplaceMenuCommand(CMenuDocument& document, std::unique_ptr<CMenuProperties> menu, std::string text)
        : CUndoCommand(std::move(text)), m_document(document), m_pOther(std::move(menu)) {
        if (!document.MediaStash().empty()) {
            // Each command parks the other menu's files in a folder of its own.
            std::string tmpl = document.MediaStash() + "swap-XXXXXX";
            // mkdtemp replaces the X's with a unique name and creates the folder; on failure the
            // path stays empty and only the menu objects are exchanged.
            if (mkdtemp(tmpl.data())) m_strParked = tmpl + "/";
        }
    }
    void Redo() override { Swap(); }
    void Undo() override { Swap(); }
    SDocumentChange Change() const override { return {DocumentChangeKind::MenuReplaced, nullptr, ""}; }

private:
    void Swap() {
        // One exchange is its own inverse, so Redo and Undo share it.
        m_pOther = m_document.SwapMenu(std::move(m_pOther));
        if (m_strParked.empty()) return;
        for (const char* name : kMenuEntries) SwapEntry(m_document.WorkFolder() + name, m_strParked + name);
    }
    CMenuDocument& m_document;
    std::unique_ptr<CMenuProperties> m_pOther;
    std::string m_strParked;
};

class CMenuSettingsCommand : public CUndoCommand {
public:
    CMenuSettingsCommand(CMenuDocument& document, std::string text, std::function<void(CMenuProperties&)> edit,
                         std::function<void(CMenuProperties&, const CMenuProperties&)> restore, bool setGeneralFlag)
        : CUndoCommand(std::move(text)), m_document(document), m_edit(std::move(edit)), m_restore(std::move(restore)),
          m_bSetGeneralFlag(setGeneralFlag) {}
    void Redo() override {
        CMenuProperties* menu = m_document.Menu();
        // The copy is made only on the first Redo, so later redos keep the state from before the
        // first edit for Undo.
        if (!m_pBefore) m_pBefore.reset(CMenuPropertiesFactory::CreateCopy(*menu));
        m_edit(*menu);
        if (m_bSetGeneralFlag) menu->SetGeneralModified(true);
    }
    void Undo() override { m_restore(*m_document.Menu(), *m_pBefore); }
    SDocumentChange Change() const override { return {DocumentChangeKind::General, nullptr, ""}; }

private:
    CMenuDocument& m_document;
    std::function<void(CMenuProperties&)> m_edit;
    std::function<void(CMenuProperties&, const CMenuProperties&)> m_restore;
    bool m_bSetGeneralFlag;
    std::unique_ptr<CMenuProperties> m_pBefore;
};

}  // namespace

std::unique_ptr<CUndoCommand> MakeReplaceMenuCommand(CMenuDocument& document, std::unique_ptr<CMenuProperties> menu,
                                                     std::string text) {
    if (!menu) return nullptr;
    return std::make_unique<CReplaceMenuCommand>(document, std::move(menu), std::move(text));
}

std::unique_ptr<CUndoCommand> MakeMenuSettingsCommand(
    CMenuDocument& document, std::string text, std::function<void(CMenuProperties&)> edit,
    std::function<void(CMenuProperties&, const CMenuProperties&)> restore, bool setGeneralFlag) {
    if (!document.Menu()) return nullptr;
    return std::make_unique<CMenuSettingsCommand>(document, std::move(text), std::move(edit), std::move(restore),
                                                  setGeneralFlag);
}

std::unique_ptr<CUndoCommand> MakeApplyBehaviourCommand(CMenuDocument& document, const CMenuProperties& preset) {
    // A shared pointer because std::function needs a copyable lambda; the copy also outlives
    // `preset`. Undo copies only the behaviour back, and the general flag is left alone.
    std::shared_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(preset));
    return MakeMenuSettingsCommand(
        document, preset.m_strPresetName, [copy](CMenuProperties& menu) { menu.CopyBehaviourFrom(*copy); },
        [](CMenuProperties& menu, const CMenuProperties& before) { menu.CopyBehaviourFrom(before); }, false);
}
