#pragma once
// A small program folder (scripts, pictures, web player) and a working folder
// with a menu, for the page writers.
#include "TempDir.h"

#include "menutypes/MenuProperties.h"
#include "output/PageViewer.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Only what the page writers read: the type code and the movie size.
class CTestMenu : public CMenuProperties {
public:
    CTestMenu(int type, int width, int height) {
        m_nMenuType = type;
        m_nMovieWidth = width;
        m_nMovieHeight = height;
    }
    bool ReadGeneralSettings(pugi::xml_node) override { return true; }
    bool WriteGeneralSettings(pugi::xml_node) override { return true; }
    bool ReadMenuStructure(pugi::xml_node) override { return true; }
    bool WriteMenuStructure(pugi::xml_node) override { return true; }
    bool WriteMenuStructureShell(pugi::xml_node, pugi::xml_node&) override { return true; }
    void WriteStructureItems(CXmlSink&) const override {}
    void ReadItem(pugi::xml_node, CFlashMenuItem*) override {}
    void WriteItem(const CFlashMenuItem*, pugi::xml_node) override {}
    bool ReadBehaviourSettings(pugi::xml_node) override { return true; }
    bool WriteBehaviourSettings(pugi::xml_node) override { return true; }
    void CopyBehaviourFrom(const CMenuProperties&) override {}
    std::string GetMovieFileName() const override { return "menu.swf"; }
    std::string GetDataFileName() const override { return "menu_data.xml"; }
};

struct OutputFolders {
    TempDir dir;
    std::string program;   // ends with "/"
    std::string work;      // ends with "/"

    OutputFolders() {
        program = dir / "prog/";
        work = program + "Data/tmp/curr_template/";
        dir.Write("prog/Data/Scripts/swfobject.js", "// swfobject");
        dir.Write("prog/Data/Scripts/flying.js", "// flying");
        dir.Write("prog/Data/Scripts/ruffle/ruffle.js", "// player");
        dir.Write("prog/Data/Images/sample_page.gif", "GIF89a");
        dir.Write("prog/Data/Images/banner.jpg", "JPEG");
        dir.Write("prog/Data/tmp/curr_template/menu.swf", "FWS");
        dir.Write("prog/Data/tmp/curr_template/menu_data.xml", "<scrambled/>");
        dir.Write("prog/Data/tmp/curr_template/open_menu_data.xml", "<menu/>");
        dir.Write("prog/Data/tmp/curr_template/menu_data/icon.png", "PNG");
    }
};

// Every file under `folder`, as paths relative to it.
inline std::set<std::string> FilesUnder(const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.insert(std::filesystem::relative(it->path(), folder).generic_string());
    return out;
}

// Records the pages it is asked to show instead of serving them.
struct RecordingViewer : CPageViewer {
    RecordingViewer() : CPageViewer(nullptr) {}
    bool OpenPage(const std::string& pagePath) override {
        pages.push_back(pagePath);
        return true;
    }
    std::vector<std::string> pages;
};
