#pragma once
// What `props` and `set` share: a menu (project file or menu folder) opened
// in a document, and one of the two property panels drawn into a recording grid.
#include <memory>
#include <string>

#include "panels/RecordingGrid.h"

class CliSession;
struct CliContext;
class CFlashMenuItem;
class CPropertiesPanelBase;

class CliPanelSession {
public:
    explicit CliPanelSession(const CliContext& ctx);
    ~CliPanelSession();

    // Opens the menu and shows the general panel, or with `itemPath` ("2.1":
    // 1-based positions from the top level down) the item panel. Returns an
    // exit code: 0, 1 (cannot load) or 2 (no such item).
    int Open(const std::string& menuPath, const std::string& itemPath);
    // Writes the menu back where it came from.
    bool Save();

    CRecordingGrid& Grid() { return m_grid; }
    CPropertiesPanelBase& Panel() { return *m_panel; }
    CliSession& Session() { return *m_session; }

private:
    std::unique_ptr<CliSession> m_session;
    CRecordingGrid m_grid;
    std::unique_ptr<CPropertiesPanelBase> m_panel;
    std::string m_menuFolder;  // empty for a project file
};

// The row's value kind and editor as the listings show them.
std::string CliRowEditor(const CRecordingGrid::Row& row);
