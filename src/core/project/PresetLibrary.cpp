/*
 * Loads every preset menu found in the program's data folders and then in the user's data folder,
 * one family per call, into vectors of raw pointers that this object owns and frees through
 * FreePresets. Each family folder holds one subfolder per preset, and a failure to load one is
 * collected into a single CError instead of stopping the load. After the skins load, a name-sorted
 * row list is rebuilt over them; the rows point into the skin vector, so they must be cleared
 * whenever it is freed. Behaviour lists are then picked by menu type.
 */
#include "project/PresetLibrary.h"

#include "lang/Lang.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuTypeLabel.h"
#include "platform/Paths.h"
#include "settings/UserPlaces.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

void DeleteAll(std::vector<CMenuProperties*>& presets) {
    for (CMenuProperties* p : presets) delete p;
    presets.clear();
}

// Subfolders of `folder`, sorted by name so every run lists them the same way.
std::vector<std::string> SubfoldersOf(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (IsDirectory(folder + e->d_name)) names.emplace_back(e->d_name);
    }
    closedir(dir);
    // Byte order from std::string, so "Zeta" sorts before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

CPresetLibrary::CPresetLibrary(std::string programFolder) : m_strProgramFolder(std::move(programFolder)) {}

CPresetLibrary::~CPresetLibrary() { FreePresets(); }

void CPresetLibrary::FreePresets() {
    // Rows go first: they point at skin presets about to be deleted.
    m_skinRows.clear();
    DeleteAll(m_skinPresets);
    DeleteAll(m_behavHH);
    DeleteAll(m_behavHV);
    DeleteAll(m_behavSlide);
    DeleteAll(m_behavMac);
    DeleteAll(m_addImagePresets);
}

// Every caller passes a path that starts with "Data/".
CError CPresetLibrary::LoadFamily(const std::string& relativeFolder, std::vector<CMenuProperties*>& into,
                                  const StatusCallback& perFolderStatus) {
    CError failures;
    // The installed presets, then the user's own ones in the same layout without "Data/".
    std::vector<std::string> folders = {WithTrailingSlash(ResolveCaseInsensitive(m_strProgramFolder, relativeFolder))};
    // substr(5) drops that "Data/", so "Data/templates-/" is looked up as "templates-/" under the
    // user's folder.
    if (!UserPlaces().userData.empty())
        folders.push_back(WithTrailingSlash(ResolveCaseInsensitive(UserPlaces().userData, relativeFolder.substr(5))));
    for (const std::string& folder : folders) {
        for (const std::string& name : SubfoldersOf(folder)) {
            if (perFolderStatus) perFolderStatus(name);
            // A folder without a readable menu_data.xml (such as the player folder) is skipped silently.
            CXMLManager manager;
            // A fresh XML manager per preset; on success ownership moves into the raw vector,
            // freed later by DeleteAll.
            CResult<std::unique_ptr<CMenuProperties>> props = LoadMenu(manager, folder + name + "/", true);
            if (props)
                into.push_back(props.Take().release());
            else
                failures.Append(props.Error());
        }
    }
    return failures;
}

CError CPresetLibrary::LoadSkinPresets(const StatusCallback& status) {
    // Earlier skins are freed first, so a reload replaces them rather than adding to them.
    DeleteAll(m_skinPresets);
    // The splash text is phrase 195 followed by each preset's folder name.
    CError failures = LoadFamily("Data/templates-/", m_skinPresets, [&](const std::string& name) {
        if (status) status(GetPhrase(195) + name);
    });
    BuildSkinRows();
    return failures;
}

CError CPresetLibrary::LoadBehaviourPresets(const StatusCallback& status) {
    struct Pass { int phrase; const char* folder; std::vector<CMenuProperties*>* array; };
    // The four families load in this order, and their failures are appended in the same order.
    const Pass passes[] = {
        {190, "Data/BehavPresets/MenuHorClassic/hor_hor/", &m_behavHH},
        {191, "Data/BehavPresets/MenuHorClassic/hor_vert/", &m_behavHV},
        {192, "Data/BehavPresets/MenuSlideDown/", &m_behavSlide},
        {193, "Data/BehavPresets/MacHorSlider/", &m_behavMac},
    };
    CError failures;
    for (const Pass& pass : passes) {
        if (status) status(GetPhrase(pass.phrase));
        failures.Append(LoadFamily(pass.folder, *pass.array, nullptr));
    }
    return failures;
}

CError CPresetLibrary::LoadAddImagePresets(const StatusCallback& status) {
    if (status) status(GetPhrase(194));
    return LoadFamily("Data/BehavPresetsAddImage/MenuHorClassic/", m_addImagePresets, nullptr);
}

void CPresetLibrary::BuildSkinRows() {
    m_skinRows.clear();
    for (CMenuProperties* p : m_skinPresets)
        m_skinRows.push_back({p, p->m_strPresetName, GetMenuTypeLabel(*p), p->m_strTemplateFolder});
    // Stable, so presets with equal names keep load order: an installed one stays before a user
    // one, and FindSkinRowByName finds the installed one.
    std::stable_sort(m_skinRows.begin(), m_skinRows.end(),
                     [](const SkinRow& a, const SkinRow& b) { return a.name < b.name; });
}

// Linear search by pointer; -1 when the preset has no row.
int CPresetLibrary::FindSkinRow(const CMenuProperties* preset) const {
    for (size_t i = 0; i < m_skinRows.size(); ++i)
        if (m_skinRows[i].preset == preset) return static_cast<int>(i);
    return -1;
}

int CPresetLibrary::FindSkinRowByName(const std::string& name) const {
    for (size_t i = 0; i < m_skinRows.size(); ++i)
        if (m_skinRows[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<CMenuProperties*>& CPresetLibrary::BehaviourPresetsFor(const CMenuProperties& props) const {
    // A static empty list lets other menu types still get a reference that stays valid.
    static const std::vector<CMenuProperties*> none;
    switch (props.GetMenuType()) {
        case kMenuTypeHorClassic: {
            auto* hor = dynamic_cast<const CMenuProp_hor_classic_pro_v_2_0*>(&props);
            // If the cast fails, the horizontal-horizontal list is used.
            return hor && hor->m_bHorVertStyle ? m_behavHV : m_behavHH;
        }
        case kMenuTypeSlideDown: return m_behavSlide;
        case kMenuTypeMacHorSlider: return m_behavMac;
        default: return none;
    }
}
