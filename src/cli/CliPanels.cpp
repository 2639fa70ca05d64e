#include "CliPanels.h"

#include <cstdio>
#include <filesystem>

#include "CliCommand.h"
#include "CliSession.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/ProjectController.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

CliMenuEditor::CliMenuEditor(CliSession& session, std::string workFolder)
    : m_session(session), m_workFolder(std::move(workFolder)) {}

CMenuProperties* CliMenuEditor::Menu() const { return m_session.Controller().GetMenuProperties(); }

std::string CliMenuEditor::ImportMediaFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = FileNameOf(path);
    const std::string target = m_workFolder + "menu_data/" + name;
    std::error_code ec;
    if (!IsRegularFile(path) || name.empty()) {
        ShowMessage(GetPhrase(4) + path);
        return {};
    }
    fs::create_directories(m_workFolder + "menu_data", ec);
    // A file that already lies in the menu's media folder is used as it is:
    // copying it onto itself would empty it.
    if (fs::exists(target, ec) && fs::equivalent(path, target, ec)) return "menu_data/" + name;
    if (!CProjectController::CopyFileRaw(path, target)) {
        ShowMessage(GetPhrase(0) + "\n" + path);
        return {};
    }
    return "menu_data/" + name;
}

CliPanelSession::CliPanelSession(const std::string& programFolder)
    : m_session(std::make_unique<CliSession>(programFolder)) {}

CliPanelSession::~CliPanelSession() {
    m_panel.reset();
    m_editor.reset();
}

static CFlashMenuItem* FindItem(CFlashMenuItem* root, const std::string& path) {
    CFlashMenuItem* item = root;
    size_t start = 0;
    while (item && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 6) return nullptr;
        int index = std::stoi(part);
        CFlashMenuItem* child = item->m_pFirstChild;
        while (child && --index > 0) child = child->m_pNext;
        if (index != 0) return nullptr;
        item = child;
        if (dot == std::string::npos) return item;
        start = dot + 1;
    }
    return nullptr;
}

int CliPanelSession::Open(const std::string& menuPath, const std::string& itemPath) {
    if (IsDirectory(menuPath)) m_menuFolder = WithTrailingSlash(NormalizeSeparators(menuPath));
    if (!m_session->OpenMenu(menuPath)) {
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", menuPath.c_str());
        return kCliFailed;
    }
    m_editor = std::make_unique<CliMenuEditor>(*m_session, m_menuFolder.empty() ? g_strWorkFolder : m_menuFolder);
    CMenuProperties* menu = m_editor->Menu();
    if (itemPath.empty()) {
        auto panel = std::make_unique<CGenPropertiesCtrl>(m_grid, *m_editor);
        if (menu->GetMenuType() == kMenuTypeHorClassic) {
            m_session->Controller().Presets().LoadAddImagePresets(nullptr);
            panel->Hooks().effectPresets = &m_session->Controller().GetPresetPropertiesList();
        }
        panel->ShowProperties(menu);
        m_panel = std::move(panel);
        return kCliOk;
    }
    CFlashMenuItem* item = FindItem(menu->GetRootItem(), itemPath);
    if (!item) throw CliUsageError{"no item " + itemPath + " in this menu"};
    auto panel = std::make_unique<CMenuItemPropertiesCtrl>(m_grid, *m_editor);
    panel->ShowItem(item);
    m_panel = std::move(panel);
    return kCliOk;
}

bool CliPanelSession::Save() {
    CMenuProperties* menu = m_editor->Menu();
    if (m_menuFolder.empty()) return m_session->Controller().SaveProject(false);
    CXMLManager manager;
    manager.LoadMenu(m_menuFolder, false);
    if (!manager.SaveMenu(m_menuFolder, menu)) {
        std::fprintf(stderr, "larkspire-cli: cannot save the menu into %s\n", m_menuFolder.c_str());
        return false;
    }
    return true;
}

std::string CliRowEditor(const CRecordingGrid::Row& row) {
    if (row.category) return "category";
    if (row.kind == GridValueKind::None) return "group";
    return row.editor;
}
