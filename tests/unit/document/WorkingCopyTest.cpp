// The working copy is written into documents kept from the write before. It
// must equal, byte for byte, the copy written from scratch (the template folder
// read again and the menu saved into it), after every step of a random run of
// edits, undos and redos on each starter skin, and on templates whose shape
// keeps their items in the document.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <regex>

#include "RandomEditFixture.h"
#include "document/commands/ItemCommands.h"
#include "document/commands/ValueCommands.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"
#include "xml/Scramble.h"

namespace fs = std::filesystem;

namespace {

void ExpectSameText(const std::string& written, const std::string& expected, const std::string& what) {
    if (written == expected) return;
    size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    const size_t from = at < 60 ? 0 : at - 60;
    ADD_FAILURE() << what << " differs at byte " << at << "\n written: " << written.substr(from, 120)
                  << "\nexpected: " << expected.substr(from, 120);
}

// Writes the document's working copy and, from the same state, a copy from
// scratch into `scratch`; both files must be the same.
CStatus WriteAndCompare(CMenuDocument& doc, const std::string& scratch) {
    CMenuProperties* menu = doc.Menu();
    CXMLManager fresh;
    fresh.m_bDurable = false;
    LoadMenu(fresh, menu->m_strTemplateFolder, false);
    fs::create_directories(scratch);
    const CStatus expected = SaveMenu(fresh, scratch, menu);
    const CStatus written = doc.WriteWorkingCopy();
    EXPECT_EQ(written.ok(), expected.ok()) << written.Error().Text();
    for (const char* name : {"menu_data.xml", "open_menu_data.xml"})
        ExpectSameText(TempDir::Read(doc.WorkFolder() + name), TempDir::Read(scratch + name), name);
    return written;
}

// Texts that every escape and layout rule of the saved files meets.
const std::string kOddTexts[] = {
    "A & B <c> \"q\" 'a'", "tab\there\nline\r\nend", std::string("nul\0after", 9), std::string("\0", 1),
    "x><y", "Ünïcødé ∑ 漢字", " ", "", "\x01\x1f ctrl", "]]> --> ?>",
};

// Renames an item and sets its link to odd texts; a leaf accordion panel gets
// one as its HTML too.
void OddTextEdit(CMenuDocument& doc, CFlashMenuItem* item, std::mt19937& rng) {
    if (!item) return;
    const std::string& text = kOddTexts[rng() % std::size(kOddTexts)];
    doc.Push(MakeRenameItemCommand(doc.Menu(), item, text));
    doc.Push(MakeItemValueCommand<std::string>("url", doc.Menu(), item, &item->m_strUrl,
                                               kOddTexts[rng() % std::size(kOddTexts)], "url"));
    if (auto* panel = dynamic_cast<CFlashMenuItemAccordion*>(item); panel && !panel->m_pFirstChild)
        doc.Push(MakeItemValueCommand<std::string>("html", doc.Menu(), panel, &panel->m_strHtmlText, text, "html"));
}

class WorkingCopyFromScratch : public RandomEditFixture {
protected:
    CStatus WriteWorkingCopy() override {
        ++writes;
        return WriteAndCompare(*doc, work / "scratch/");
    }
    int writes = 0;
};

TEST_P(WorkingCopyFromScratch, EveryWriteEqualsOneFromTheTemplateFolder) {
    const int row = presets.FindSkinRowByName(GetParam());
    ASSERT_GE(row, 0) << GetParam();
    doc->NewFromPreset(*presets.SkinRows()[row].preset);
    std::mt19937 rng(777u + static_cast<unsigned>(row));
    for (int step = 0; step < 100 && !HasFailure(); ++step) {
        switch (rng() % 8) {
        case 0: doc->Undo(); break;
        case 1: doc->Redo(); break;
        case 2: {
            const auto items = Items();
            OddTextEdit(*doc, items.empty() ? nullptr : items[rng() % items.size()], rng);
            break;
        }
        default: RandomEdit(rng, step);
        }
        Write();
    }
    EXPECT_GT(writes, 100);
}

std::vector<std::string> StarterSkins() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(LK_SOURCE_DIR) + "/data/templates-/"))
        if (entry.is_directory() && entry.path().filename() != "0000_templates")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(StarterSkins, WorkingCopyFromScratch, ::testing::ValuesIn(StarterSkins()),
                         [](const auto& info) { return std::regex_replace(info.param, std::regex("[^A-Za-z0-9]"), "_"); });

// Templates of unusual shape: the kept documents must still give what reading
// the files back gives.
TEST(WorkingCopyTemplates, UnusualTemplatesWriteAsFromScratch) {
    struct Case {
        const char* name;
        const char* fixture;
        bool menuFile;          // menu_data.xml (its clear text), else open_menu_data.xml
        std::string from, to;   // the change to the fixture's file
    };
    const Case cases[] = {
        // The first wrapper is replaced on every write, so the second one stays.
        {"second root wrapper", "HorClassic", false, "</menu_structure>", "<item><item text=\"stale\"/></item></menu_structure>"},
        {"Latin-1 declaration", "SlideDown", false, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""},
        {"comment holding tags", "MacHorSlider", false, "<menu_structure>", "<menu_structure><!--a><b-->"},
        {"accordion with a comment", "Accordion", false, "<menu_structure>", "<menu_structure><!-- x --><![CDATA[a><b]]>"},
        {"no menu structure", "HorClassic", false, "menu_structure", "menu_structure_gone"},
        // A carriage return kept from an escape is saved bare and reads back as a
        // line feed: the second write must see the line feed.
        {"carriage return in open_menu_data.xml", "HorClassic", false, "<menu_structure>", "<note>a&#13;b</note><menu_structure>"},
        {"carriage return in menu_data.xml", "SlideDown", true, "<spec_menu_params", "<note>a&#13;b</note><spec_menu_params"},
    };
    CProgramSettings settings;
    settings.Init(std::string(LK_STAGE_DIR) + "/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir t;
        const std::string src = std::string(LK_FIXTURES_DIR) + "/menus/" + c.fixture + "/";
        std::string text = TempDir::Read(src + (c.menuFile ? "menu_data.source.xml" : "open_menu_data.xml"));
        ASSERT_NE(text.find(c.from), std::string::npos);
        text = std::regex_replace(text, std::regex(c.from), c.to);
        CXMLManager manager;
        if (c.menuFile) {
            // Scrambled as it stands: a save would print the escape as the character.
            const std::string scrambled = ScrambleText(text, manager.m_strKey);
            ASSERT_EQ(scrambled.find("]]>"), std::string::npos);
            t.Write("tpl/menu_data.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><main><![CDATA[" + scrambled + "]]></main>");
            t.Write("tpl/open_menu_data.xml", TempDir::Read(src + "open_menu_data.xml"));
        } else {
            t.Write("tpl/menu_data.xml", TempDir::Read(src + "menu_data.xml"));
            t.Write("tpl/open_menu_data.xml", text);
        }
        t.Write("tpl/menu.swf", "movie");
        CMenuDocument doc(t / "work/", settings.m_strProgramFolder);
        doc.SetMenu(LoadMenuOrNull(manager, t / "tpl/", false));
        ASSERT_NE(doc.Menu(), nullptr);
        std::mt19937 rng(5);
        for (int step = 0; step < 12 && !::testing::Test::HasFailure(); ++step) {
            CFlashMenuItem* root = doc.Menu()->GetRootItem();
            CFlashMenuItem* item = root ? root->m_pFirstChild : nullptr;
            if (step % 3 == 2 && item) doc.Push(MakeAddItemCommand(doc.Menu(), item));
            OddTextEdit(doc, item, rng);
            EXPECT_TRUE(WriteAndCompare(doc, t / "scratch/").ok());
        }
    }
}

}  // namespace
