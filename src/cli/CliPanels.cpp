/*
 * Holds one opened menu and one property panel drawn into a recording grid. Open loads the menu
 * through the owned CliSession, then builds either the general panel or, for a dotted item path
 * resolved by FindItem, the item panel. Save writes the document back either as its project file
 * or, when a menu folder was opened, into that folder, with the media imported meanwhile copied
 * beside it. The session exists before any panel, and the panel is released first when the object
 * goes.
 */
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
#include "document/MenuDocument.h"
#include "menutypes/MenuFolder.h"
#include "project/PresetLibrary.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

CliPanelSession::CliPanelSession(const CliContext& ctx) : m_session(std::make_unique<CliSession>(ctx)) {}

// The panel is dropped explicitly, ahead of the grid and the session whose document and settings
// it was built on.
CliPanelSession::~CliPanelSession() { m_panel.reset(); }

// Each dot-separated part is a 1-based position among the current item's children: for "2.1" the
// loop takes the second top-level child, then that child's first child.
static CFlashMenuItem* FindItem(CFlashMenuItem* root, const std::string& path) {
    CFlashMenuItem* item = root;
    size_t start = 0;
    while (item && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Empty parts (as in "1..2" or a trailing dot), non-digits and parts longer than six
        // digits are refused before stoi, which keeps stoi from overflowing.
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
    // Only a folder path sets m_menuFolder; Save tells a folder from a project file by whether it
    // is empty.
    if (IsDirectory(menuPath)) m_menuFolder = WithTrailingSlash(NormalizeSeparators(menuPath));
    if (!m_session->OpenMenu(menuPath)) {
        std::fprintf(stderr, "larkspire-cli: cannot load a menu from %s\n", menuPath.c_str());
        return kCliFailed;
    }
    CMenuDocument& doc = m_session->Document();
    CMenuProperties* menu = doc.Menu();
    if (itemPath.empty()) {
        auto panel = std::make_unique<CGenPropertiesCtrl>(m_grid, doc, m_session->Settings());
        // Only the horizontal classic type loads the add-image presets and hands them to the panel
        // as its effect presets; a failed load is shown but the panel is still built.
        if (menu->GetMenuType() == kMenuTypeHorClassic) {
            ShowError(m_session->UserPrompt(), m_session->Presets().LoadAddImagePresets(nullptr));
            panel->Hooks().effectPresets = &m_session->Presets().AddImagePresets();
        }
        panel->ShowProperties(menu);
        m_panel = std::move(panel);
        return kCliOk;
    }
    CFlashMenuItem* item = FindItem(menu->GetRootItem(), itemPath);
    // A missing item is thrown as a usage error rather than returned as kCliFailed.
    if (!item) throw CliUsageError{"no item " + itemPath + " in this menu"};
    auto panel = std::make_unique<CMenuItemPropertiesCtrl>(m_grid, doc, m_session->Settings());
    panel->ShowItem(item);
    m_panel = std::move(panel);
    return kCliOk;
}

bool CliPanelSession::Save() {
    CMenuDocument& doc = m_session->Document();
    if (m_menuFolder.empty()) return m_session->SaveAs(doc.ProjectPath());
    // A menu folder is written in place: its documents are the templates, and
    // the files imported meanwhile join its media.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Files imported during the session lie in the work folder's menu_data/; each regular file
    // replaces any same-named file in the menu folder's menu_data/, and the first failed copy ends
    // the save before any XML is written.
    const std::string imported = doc.WorkFolder() + "menu_data/";
    if (IsDirectory(imported)) {
        fs::create_directories(m_menuFolder + "menu_data", ec);
        for (const auto& entry : fs::directory_iterator(imported, ec)) {
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), m_menuFolder + "menu_data/" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
                std::fprintf(stderr, "larkspire-cli: cannot copy %s into %s\n", entry.path().c_str(),
                             m_menuFolder.c_str());
                return false;
            }
        }
    }
    CXMLManager manager;
    // The folder's current menu is read into the manager before SaveMenu writes doc.Menu() through
    // it; the result of this load is not checked.
    LoadMenuOrNull(manager, m_menuFolder, false);
    CStatus saved = SaveMenu(manager, m_menuFolder, doc.Menu());
    if (!saved.ok()) {
        ShowError(m_session->UserPrompt(), saved.Error());
        std::fprintf(stderr, "larkspire-cli: cannot save the menu into %s\n", m_menuFolder.c_str());
        return false;
    }
    return true;
}

// Category rows are listed as "category" and rows without a value kind as "group"; every other row
// shows its own editor name.
std::string CliRowEditor(const CRecordingGrid::Row& row) {
    if (row.category) return "category";
    if (row.kind == GridValueKind::None) return "group";
    return row.editor;
}
