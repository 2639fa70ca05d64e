#include "settings/RecentProjects.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"

CRecentProjects::CRecentProjects(std::string file) : m_strFile(std::move(file)) {}

std::string CRecentProjects::DefaultFile() { return SettingsFolder() + "recent_projects.txt"; }

bool CRecentProjects::Load() {
    m_paths.clear();
    if (!PathExists(m_strFile)) return true;
    std::string bytes;
    if (!ReadRegularFile(m_strFile, bytes)) return false;
    size_t start = 0;
    while (start < bytes.size() && m_paths.size() < kMax) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only absolute paths, each once: anything else is not ours.
        if (!line.empty() && line[0] == '/' && std::find(m_paths.begin(), m_paths.end(), line) == m_paths.end())
            m_paths.push_back(line);
        start = end + 1;
    }
    return true;
}

bool CRecentProjects::Save() const {
    std::string data;
    for (const std::string& p : m_paths) data += p + "\n";
    // A user's own settings folder is made on first use.
    if (m_strFile.rfind(SettingsFolder(), 0) == 0 && SettingsFolderCreated().empty()) return false;
    // A failed write leaves the previous list whole.
    return WriteFileAtomically(m_strFile, data);
}

void CRecentProjects::Add(const std::string& path) {
    // A line break inside a name would split it in the file.
    if (path.empty() || path[0] != '/' || path.find_first_of("\r\n") != std::string::npos) return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kMax) m_paths.resize(kMax);
}

bool CRecentProjects::Prune(const std::function<bool(const std::string&)>& exists) {
    const size_t before = m_paths.size();
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(), [&](const std::string& p) { return !exists(p); }),
                  m_paths.end());
    return m_paths.size() != before;
}
