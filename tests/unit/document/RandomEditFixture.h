#pragma once
// A menu document on the staged program folder, and a long random run of every
// kind of edit a user can make (items, values, presets, skins, media, both
// property panels). Shared by the tests that check what edits leave behind.
#include <nlohmann/json.hpp>
#include "platform/Sha256.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "document/MenuDocument.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "project/PresetLibrary.h"
#include "settings/ProgramSettings.h"

struct Files {
    std::string menu, open;
    std::set<std::string> media;  // names in menu_data/
    std::string clear;            // both documents as clear text
    bool operator==(const Files& o) const { return menu == o.menu && open == o.open; }
};

class RandomEditFixture : public ::testing::TestWithParam<std::string> {
protected:
    ~RandomEditFixture() override = default;
    void SetUp() override {
        settings.Init(std::string(LK_STAGE_DIR) + "/");
        presets.LoadSkinPresets(nullptr);
        presets.LoadBehaviourPresets(nullptr);
        ASSERT_GE(presets.SkinRows().size(), 5u);
        doc = std::make_unique<CMenuDocument>(work / "work/", settings.m_strProgramFolder);
    }

    Files Write() {
        CStatus written = WriteWorkingCopy();
        EXPECT_TRUE(written.ok()) << written.Error().Text();
        Files f{TempDir::Read(doc->WorkFolder() + "menu_data.xml"), TempDir::Read(doc->WorkFolder() + "open_menu_data.xml"),
                {}, {}};
        // The menu keeps the clear text of its settings; the structure is in the file.
        f.clear = doc->Menu()->m_strMenuDataXml + f.open;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(doc->WorkFolder() + "menu_data/", ec), end; !ec && it != end; it.increment(ec))
            f.media.insert(it->path().filename().string());
        // The HTML5 note beside the movie is the one written for that very movie.
        const std::string note = TempDir::Read(doc->WorkFolder() + "menu_html5.json");
        const auto movieBytes = std::filesystem::file_size(doc->WorkFolder() + "menu.swf", ec);
        if (!note.empty()) {
            const auto parsed = nlohmann::json::parse(note);
            EXPECT_EQ(parsed.value("bytes", 0u), movieBytes) << note;
            EXPECT_EQ(parsed.value("sha256", ""), Sha256OfFile(doc->WorkFolder() + "menu.swf")) << note;
        }
        return f;
    }

    // Every media name the written files mention is in the working folder.
    void ExpectMediaPresent(const Files& f) {
        std::set<std::string> missing;
        for (const auto& s : presets.SkinRows()) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(s.folder + "menu_data/", ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (f.clear.find("menu_data/" + name) != std::string::npos && !f.media.count(name)) missing.insert(name);
            }
        }
        for (const std::string& name : imported)
            if (f.clear.find("menu_data/" + name) != std::string::npos && !f.media.count(name)) missing.insert(name);
        EXPECT_TRUE(missing.empty()) << "missing media, e.g. " << (missing.empty() ? "" : *missing.begin());
    }

    std::vector<CFlashMenuItem*> Items() {
        std::vector<CFlashMenuItem*> items;
        CFlashMenuItem* root = doc->Menu()->GetRootItem();
        for (CFlashMenuItem* it = root ? root->m_pFirstChild : nullptr; it; it = it->GetNextInPreorder()) items.push_back(it);
        return items;
    }

    // Writes the working copy; tests may check each write on its way.
    virtual CStatus WriteWorkingCopy() { return doc->WriteWorkingCopy(); }

    void RandomEdit(std::mt19937& rng, int step);
    // One value typed or chosen in a property panel, as a user would.
    void PanelEdit(std::mt19937& rng, int step, CFlashMenuItem* item);

    TempDir work;
    CProgramSettings settings;
    CPresetLibrary presets{std::string(LK_STAGE_DIR) + "/"};
    std::unique_ptr<CMenuDocument> doc;
    std::set<std::string> imported;
    int panelEdits = 0;
};

