#pragma once
// The skin presets, the behaviour presets by menu type and the effect presets of
// the additional images, loaded from the data folders. Presets are never edited,
// only copied.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"

class CMenuProperties;

// Told what is being loaded, for a splash screen.
using StatusCallback = std::function<void(const std::string&)>;

// One row of the skin list.
struct SkinRow {
    CMenuProperties* preset = nullptr;
    std::string name;       // the preset's display name
    std::string typeLabel;  // "HH", "Slide", ...
    std::string folder;     // the preset's folder (ends with "/")
};

class CPresetLibrary {
public:
    // Loads the installed presets under `programFolder` (ending with "/").
    explicit CPresetLibrary(std::string programFolder);
    ~CPresetLibrary();
    CPresetLibrary(const CPresetLibrary&) = delete;
    CPresetLibrary& operator=(const CPresetLibrary&) = delete;

    // Each returns the messages of the family's preset folders that hold a menu
    // but do not load, in folder order (silent when there are none).
    CError LoadSkinPresets(const StatusCallback& status);
    CError LoadBehaviourPresets(const StatusCallback& status);
    CError LoadAddImagePresets(const StatusCallback& status);
    void FreePresets();

    // Skin list rows sorted by name (ascending, stable), as the list shows them.
    const std::vector<SkinRow>& SkinRows() const { return m_skinRows; }
    int FindSkinRow(const CMenuProperties* preset) const;
    int FindSkinRowByName(const std::string& name) const;

    // The behaviour presets offered for a menu; empty for the accordion.
    const std::vector<CMenuProperties*>& BehaviourPresetsFor(const CMenuProperties& props) const;

    const std::vector<CMenuProperties*>& SkinPresets() const { return m_skinPresets; }
    const std::vector<CMenuProperties*>& AddImagePresets() const { return m_addImagePresets; }
    const std::vector<CMenuProperties*>& BehavHH() const { return m_behavHH; }
    const std::vector<CMenuProperties*>& BehavHV() const { return m_behavHV; }
    const std::vector<CMenuProperties*>& BehavSlide() const { return m_behavSlide; }
    const std::vector<CMenuProperties*>& BehavMac() const { return m_behavMac; }

private:
    CError LoadFamily(const std::string& relativeFolder, std::vector<CMenuProperties*>& into,
                      const StatusCallback& perFolderStatus);
    void BuildSkinRows();

    std::string m_strProgramFolder;

    std::vector<CMenuProperties*> m_skinPresets;
    std::vector<CMenuProperties*> m_behavHH;
    std::vector<CMenuProperties*> m_behavHV;
    std::vector<CMenuProperties*> m_behavSlide;
    std::vector<CMenuProperties*> m_behavMac;
    std::vector<CMenuProperties*> m_addImagePresets;
    std::vector<SkinRow> m_skinRows;
};
