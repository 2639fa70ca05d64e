#pragma once
// A throw-away program folder with skin presets made from the template documents
// of the four menu types, their media (dummy bytes), the players, and the
// program settings pointing at it.
#include "StatusAssert.h"
#include "TempDir.h"

#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

struct SkinSpec {
    std::string folder;   // under Data/templates-/
    std::string fixture;  // HorClassic, SlideDown, MacHorSlider, Accordion
    std::string name;     // display name
};

class ProgramFolderFixture {
public:
    explicit ProgramFolderFixture(const std::vector<SkinSpec>& skins) {
        namespace fs = std::filesystem;
        const char* players[] = {"HorClassic", "SlideDown", "MacHorSlider", "Accrodion"};
        for (const char* p : players)
            dir.Write(std::string("Data/templates-/0000_templates/") + p + "/menu.swf", std::string("PLAYER-") + p);
        fs::create_directories(dir / "Data/tmp/curr_template");
        for (const auto& s : skins) AddMenuFolder("Data/templates-/" + s.folder + "/", s.fixture, s.name);
        settings.Init(dir.path());
    }

    // Writes a complete menu folder (scrambled menu_data.xml, open_menu_data.xml,
    // description.xml, menu.swf, the media both name plus one unused file).
    void AddMenuFolder(const std::string& rel, const std::string& fixture, const std::string& name,
                       const std::string& menuSourceOverride = "") {
        const std::string src = std::string(LK_FIXTURES_DIR) + "/menus/" + fixture + "/";
        const std::string menuSource =
            menuSourceOverride.empty() ? TempDir::Read(src + "menu_data.source.xml") : menuSourceOverride;
        const std::string open = TempDir::Read(src + "open_menu_data.xml");
        pugi::xml_document doc;
        doc.load_string(menuSource.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
        dir.Write(rel + "open_menu_data.xml", open);
        CXMLManager manager;
        EXPECT_TRUE(IsOk(manager.SaveScrambledDocument(doc.document_element(), dir / (rel + "menu_data.xml"))));
        dir.Write(rel + "description.xml", "<description name=\"" + name + "\" comments=\"test\"/>");
        dir.Write(rel + "menu.swf", "SKIN-SWF-" + fixture);
        for (const auto& media : MediaNames(menuSource + open)) dir.Write(rel + media, "media:" + media);
        dir.Write(rel + "menu_data/unused_by_anyone.png", "unused");
    }

    static std::set<std::string> MediaNames(const std::string& text) {
        std::set<std::string> names;
        std::regex re("menu_data/[A-Za-z0-9_.\\-]+\\.[A-Za-z0-9]+");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
            names.insert(it->str());
        return names;
    }

    std::string Work() const { return settings.WorkFolder(); }

    TempDir dir;
    CProgramSettings settings;
};
