#pragma once
// Shared by the dialog tests: test class registration, a counting editor
// double and small menus.
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/MenuEditor.h"
#include "menutypes/MenuProperties.h"

using DialogTestFactory = std::function<std::unique_ptr<QObject>()>;
inline std::vector<DialogTestFactory>& DialogTestRegistry() {
    static std::vector<DialogTestFactory> tests;
    return tests;
}
#define LK_DIALOG_TEST(Class)                                                                   \
    static const bool lk_registered_##Class = [] {                                             \
        DialogTestRegistry().push_back([] { return std::unique_ptr<QObject>(new Class); });    \
        return true;                                                                            \
    }()

// Runs and keeps every pushed command, as the document does, and counts them:
// each push is one undo step and one preview request.
class CCountingEditor : public IMenuEditor {
public:
    explicit CCountingEditor(CMenuProperties* menu) : m_pMenu(menu) {}
    CMenuProperties* Menu() const override { return m_pMenu; }
    void Push(std::unique_ptr<CUndoCommand> command) override {
        command->Redo();
        commands.push_back(std::move(command));
    }
    int AddListener(Listener) override { return 0; }
    void RemoveListener(int) override {}
    std::string ImportMediaFile(const std::string& path) override {
        imports.push_back(path);
        return importResult;
    }
    std::string WorkFolder() const override { return "/nonexistent/"; }

    CMenuProperties* m_pMenu;
    std::vector<std::unique_ptr<CUndoCommand>> commands;
    std::vector<std::string> imports;
    std::string importResult;
};

// Opens nothing; records what it was asked to show.
struct SOpenedPage {
    std::string folder, page;
};
