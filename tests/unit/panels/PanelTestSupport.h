#pragma once
// A document double for the panels: an undo stack, the changes it announced
// and media imports into a scratch menu folder; plus fixture menus.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "document/MenuEditor.h"
#include "document/UndoStack.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "panels/RecordingGrid.h"
#include "platform/Paths.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

class CTestEditor : public IMenuEditor {
public:
    explicit CTestEditor(CMenuProperties* menu = nullptr) : m_pMenu(menu) {}
    CMenuProperties* Menu() const override { return m_pMenu; }
    void Push(std::unique_ptr<CUndoCommand> command) override {
        changes.push_back(stack.Push(std::move(command)));
        Announce(changes.back());
    }
    int AddListener(Listener listener) override {
        listeners.emplace_back(++nextListener, std::move(listener));
        return nextListener;
    }
    void RemoveListener(int id) override {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
    }
    void Announce(const SDocumentChange& change) {
        auto copy = listeners;
        for (auto& l : copy) l.second(change);
    }
    std::string ImportMediaFile(const std::string& path) override {
        imports.push_back(path);
        if (!IsRegularFile(path)) return {};
        std::error_code ec;
        std::filesystem::create_directories(folder.path() + "menu_data", ec);
        std::filesystem::copy_file(path, folder.path() + "menu_data/" + FileNameOf(path),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec ? std::string() : "menu_data/" + FileNameOf(path);
    }
    std::string WorkFolder() const override { return folder.path(); }

    // As the document does: the change is announced to the panels.
    SDocumentChange Undo() {
        SDocumentChange change = stack.Undo();
        Announce(change);
        return change;
    }
    SDocumentChange Redo() {
        SDocumentChange change = stack.Redo();
        Announce(change);
        return change;
    }

    CMenuProperties* m_pMenu;
    CUndoStack stack;
    std::vector<SDocumentChange> changes;
    std::vector<std::string> imports;
    std::vector<std::pair<int, Listener>> listeners;
    int nextListener = 0;
    TempDir folder;
};

inline std::string FixtureFolder(const std::string& type) { return std::string(LK_FIXTURES_DIR) + "/menus/" + type + "/"; }

inline std::unique_ptr<CMenuProperties> LoadFixture(const std::string& type) {
    CXMLManager manager;
    return LoadMenuOrNull(manager, FixtureFolder(type), false);
}

// The item at 1-based positions from the root ("2.1": the first child of the second item).
inline CFlashMenuItem* ItemAt(CFlashMenuItem* root, const std::string& path) {
    CFlashMenuItem* item = root;
    for (size_t i = 0; i < path.size(); i += 2) {
        item = item->m_pFirstChild;
        for (int n = path[i] - '1'; item && n > 0; --n) item = item->m_pNext;
    }
    return item;
}

// The one row with this path (fails the test through a null result otherwise).
inline const CRecordingGrid::Row* RowAt(const CRecordingGrid& grid, const std::string& path) {
    auto rows = grid.Match(path);
    return rows.size() == 1 ? rows[0] : nullptr;
}
