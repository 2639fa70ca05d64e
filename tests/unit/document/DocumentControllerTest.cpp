// The question flows of the controller (save changes?, the skin change with its
// three choices and the remember flag) through the scripted prompt, and the
// project commands on a document in the program folder's working folder.
#include "document/DocumentController.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "StatusAssert.h"
#include "TempDir.h"

#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "project/ProjectArchive.h"
#include "settings/ProgramSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The first field is the folder name, whose letter prefix orders the folders differently from the
// skin names; the second is the menu type, which also names the player; the third is the name
// Row() looks up.
const std::vector<SkinSpec> kSkins = {
    {"b_classic", "HorClassic", "Classic"},
    {"a_slide", "SlideDown", "Slide"},
    {"c_mac", "MacHorSlider", "Mac"},
    {"d_acc", "Accordion", "Accordion"},
};

// The skin list as the window keeps it: the row the user clicked, or the one the controller shows.
struct SkinListView : CDocumentView {
    // Stays -1 when nothing is selected; an opened or recovered project is expected to leave it at
    // -1.
    int row = -1;
    // Counted so the recovery test can check that a preview refresh happened.
    int refreshes = 0;
    void OnSkinSelectionChanged(int r) override { row = r; }
    void OnRefreshPreview() override { ++refreshes; }
};

class DocumentControllerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so program comes first because presets and doc read
    // its settings, and ctl comes after the doc, library, settings and prompt it is handed.
    // Reordering the declarations would give ctl objects that are not built yet.
    DocumentControllerTest()
        : program(kSkins), presets(program.settings.m_strProgramFolder),
          doc(program.settings.WorkFolder(), program.settings.m_strProgramFolder), ctl(doc, presets, program.settings, prompt) {
        ctl.SetView(&view);
        statuses.clear();
        // Collects each status line LoadPresets reports; the first test reads them back in order.
        ctl.LoadPresets([this](const std::string& s) { statuses.push_back(s); });
    }

    int Row(const std::string& name) { return ctl.Presets().FindSkinRowByName(name); }
    CMenuProperties* Menu() { return doc.Menu(); }
    // Assumes a loaded menu with at least one top-level item.
    CFlashMenuItem* FirstItem() { return Menu()->GetRootItem()->m_pFirstChild; }
    // Simulates an edit of the item tree.
    void EditFirstItem(const std::string& url) {
        FirstItem()->m_strUrl = url;
        Menu()->SetStructureModified(true);
    }
    // Sets the row first, as the list does when clicked, so a refused change can be seen putting
    // the row back.
    bool ClickSkin(const std::string& name) {
        view.row = Row(name);
        return ctl.ApplySkin(Row(name));
    }

    ProgramFolderFixture program;
    CScriptedPrompt prompt;
    CPresetLibrary presets;
    CMenuDocument doc;
    CDocumentController ctl;
    SkinListView view;
    std::vector<std::string> statuses;
};

}  // namespace

TEST_F(DocumentControllerTest, LoadsSkinsSortedByNameWithTypeLabels) {
    const auto& rows = ctl.Presets().SkinRows();
    // The players' folder 0000_templates sits beside the skin folders but gets no row.
    ASSERT_EQ(rows.size(), 4u);  // the players' folder is passed over
    std::vector<std::string> names, labels;
    for (const auto& r : rows) {
        names.push_back(r.name);
        labels.push_back(r.typeLabel);
    }
    // Sorted by skin name, not by folder: Accordion (d_acc) comes before Classic (b_classic).
    EXPECT_EQ(names, (std::vector<std::string>{"Accordion", "Classic", "Mac", "Slide"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Accordion", "HH", "Mac Slider", "Slide"}));
    // One status line per skin folder (and the players' folder), then one per behaviour family.
    EXPECT_EQ(statuses.front(), GetPhrase(195) + "0000_templates");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), GetPhrase(195) + "c_mac"), statuses.end());
    EXPECT_EQ(statuses.back(), GetPhrase(194));
    EXPECT_TRUE(prompt.messages.empty());
}

// A second library and controller are needed because the fixture's controller loaded before these
// folders existed.
TEST_F(DocumentControllerTest, BrokenPresetFolderIsLeftOut) {
    program.dir.Write("Data/templates-/zz_broken/menu_data.xml", "<main> <![CDATA[ not closed");
    program.dir.Write("Data/templates-/zz_clear/menu_data.xml", "<menu type=\"x\"/>");
    CPresetLibrary otherPresets(program.settings.m_strProgramFolder);
    CDocumentController other(doc, otherPresets, program.settings, prompt);
    // A null callback is accepted, and no status lines are collected.
    other.LoadPresets(nullptr);
    EXPECT_EQ(other.Presets().SkinRows().size(), 4u);
    // The unparsable container says so; the clear-text one is passed over silently.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, " Can not load XML-file");
}

// Selecting a skin makes the document untitled, whatever path it had before.
TEST_F(DocumentControllerTest, SelectedSkinBecomesAWorkingCopyWithItsMediaAndPlayer) {
    doc.SetProjectPath("/somewhere/old.lkp");
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EXPECT_EQ(doc.ProjectPath(), "");
    CMenuProperties* current = Menu();
    ASSERT_NE(current, nullptr);
    // The document holds a copy, so edits never reach the preset the list keeps.
    EXPECT_NE(current, ctl.CurrentSkin());  // a copy, never the preset itself
    EXPECT_EQ(view.row, Row("Classic"));

    // The player is copied in under the name menu.swf; the fixture's player for a type holds
    // PLAYER- followed by the type.
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    const std::string work = doc.WorkFolder();
    EXPECT_EQ(current->m_strTemplateFolder, work);
    EXPECT_EQ(TempDir::Read(work + "menu.swf"), "PLAYER-HorClassic");
    EXPECT_TRUE(fs::exists(work + "menu_data.xml"));
    EXPECT_TRUE(fs::exists(work + "open_menu_data.xml"));
    // The media names come from both XML texts, and each named file must be in the working folder,
    // while a file no XML names is left behind.
    const auto media =
        ProgramFolderFixture::MediaNames(current->m_strMenuDataXml + TempDir::Read(work + "open_menu_data.xml"));
    ASSERT_FALSE(media.empty());
    for (const auto& m : media) EXPECT_TRUE(fs::exists(work + m)) << m;
    EXPECT_FALSE(fs::exists(work + "menu_data/unused_by_anyone.png"));
}

// The save dialog's answer ends in .menu, and the controller turns it into shop.lkp; the last
// folder is stored with its trailing slash.
TEST_F(DocumentControllerTest, SaveAsThenOpenGivesBackTheMenu) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Slide")));
    EditFirstItem("http://example.com/changed");
    TempDir out;
    prompt.fileAnswers.push_back(out / "shop.menu");
    ASSERT_TRUE(ctl.SaveProject(true));
    EXPECT_EQ(doc.ProjectPath(), out / "shop.lkp");
    EXPECT_EQ(program.settings.m_strLastFolder, out.path());
    ASSERT_TRUE(fs::exists(out / "shop.lkp"));

    // A titled project saves silently to the same file.
    ASSERT_TRUE(ctl.SaveProject(false));
    EXPECT_TRUE(prompt.fileAnswers.empty());

    // Switching to Mac first means a menu of type SlideDown can only have come from the file.
    ASSERT_TRUE(ctl.SelectSkin(Row("Mac")));
    ASSERT_TRUE(ctl.OpenProject(out / "shop"));  // no extension: ".lkp" is added
    EXPECT_EQ(doc.ProjectPath(), out / "shop.lkp");
    CMenuProperties* opened = Menu();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetMenuType(), kMenuTypeSlideDown);
    EXPECT_EQ(FirstItem()->m_strUrl, "http://example.com/changed");
    // An opened project is marked changed and matches no row of the skin list.
    EXPECT_TRUE(opened->m_bStructureModified);
    EXPECT_EQ(view.row, -1);
}

TEST_F(DocumentControllerTest, AFileThatIsNoProjectLeavesTheCurrentProjectAlone) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    CMenuProperties* before = Menu();
    TempDir other;
    other.Write("junk.lkp", "definitely not a zip archive");
    // A file that is not a zip and a path that does not exist must both fail, keeping the same
    // menu object and its working files.
    for (const std::string& path : {other / "junk.lkp", other / "missing.lkp"}) {
        EXPECT_FALSE(ctl.OpenProject(path)) << path;
        EXPECT_EQ(Menu(), before);
        EXPECT_TRUE(fs::exists(doc.WorkFolder() + "menu_data.xml"));
    }
    // The Open command reports it, with what was wrong with the file.
    prompt.fileAnswers.push_back(other / "junk.lkp");
    ctl.OpenProjectCommand();
    ASSERT_EQ(prompt.messages.size(), 1u);
    // Phrase 2, a newline, then the reason with the path.
    EXPECT_EQ(prompt.messages[0].text, GetPhrase(2) + "\nnot a project file: " + other / "junk.lkp");
}

// A null file answer stands for the user closing the dialog; OpenProject counts that as success
// and changes nothing.
TEST_F(DocumentControllerTest, CancelledOpenDialogChangesNothing) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    CMenuProperties* before = Menu();
    prompt.fileAnswers.push_back(std::nullopt);
    EXPECT_TRUE(ctl.OpenProject(std::nullopt));
    EXPECT_EQ(Menu(), before);
}

// Saving into a folder that does not exist fails with ENOENT.
TEST_F(DocumentControllerTest, FailedSaveIsReportedAndStopsDiscarding) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EditFirstItem("x");
    doc.SetProjectPath("/nonexistent-folder-for-larkspire/p.lkp");
    EXPECT_FALSE(ctl.SaveProject(false));
    ASSERT_FALSE(prompt.messages.empty());
    // The phrase and the path, then the system's reason.
    EXPECT_EQ(prompt.messages.back().text.rfind(GetPhrase(3) + "\n" + doc.ProjectPath() + "\n", 0), 0u);
    EXPECT_NE(prompt.messages.back().text.find(std::strerror(ENOENT)), std::string::npos);

    // "Save changes?" Yes with a failing save must not let the caller discard the project.
    prompt.answers.push_back(PromptAnswer::Yes);
    EXPECT_FALSE(ctl.QuerySaveChanges());
    prompt.answers.push_back(PromptAnswer::No);
    EXPECT_TRUE(ctl.QuerySaveChanges());
    prompt.answers.push_back(PromptAnswer::Cancel);
    EXPECT_FALSE(ctl.QuerySaveChanges());
}

// Applying the skin already shown returns false and leaves no undo step.
TEST_F(DocumentControllerTest, ClickingTheCurrentSkinDoesNothing) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    CMenuProperties* before = Menu();
    EXPECT_FALSE(ClickSkin("Classic"));
    EXPECT_EQ(Menu(), before);
    EXPECT_FALSE(doc.CanUndo());
    // A selection the controller makes itself (restoring the list) is no click.
    struct ReentrantView : CDocumentView {
        CDocumentController* ctl = nullptr;
        int slideRow = -1;
        bool applied = false;
        // Once one call returns true, the || stops any later call.
        void OnSkinSelectionChanged(int) override { applied = applied || ctl->ApplySkin(slideRow); }
    } reentrant;
    reentrant.ctl = &ctl;
    reentrant.slideRow = Row("Slide");
    ctl.SetView(&reentrant);
    EXPECT_TRUE(ctl.SelectSkin(Row("Mac")));
    EXPECT_FALSE(reentrant.applied);
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeMacHorSlider);
}

TEST_F(DocumentControllerTest, ForcedChangeToMacSliderAsksToSaveAndLoadsItsExample) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EditFirstItem("http://edited");
    program.settings.m_bRememberSkinChoice = true;
    // Choice 2 is the remembered keep-structure answer (see
    // RememberedKeepStructureCarriesTheItemsOver); for the Mac slider it is reset to 0 and only
    // the save question is asked.
    program.settings.m_nSkinChangeChoice = 2;
    prompt.answers.push_back(PromptAnswer::No);
    ASSERT_TRUE(ClickSkin("Mac"));
    EXPECT_EQ(program.settings.m_nSkinChangeChoice, 0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, GetPhrase(1));
    EXPECT_EQ(prompt.skinQuestions, 0);
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeMacHorSlider);
    EXPECT_NE(FirstItem()->m_strUrl, "http://edited");
    // The current skin becomes the Mac preset itself, and the document holds its example items
    // instead of the edited ones.
    EXPECT_EQ(ctl.CurrentSkin(), ctl.Presets().SkinRows()[Row("Mac")].preset);
}

TEST_F(DocumentControllerTest, RememberedKeepStructureCarriesTheItemsOver) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EditFirstItem("http://kept");
    doc.SetProjectPath("/x/y.lkp");
    program.settings.m_bRememberSkinChoice = true;
    program.settings.m_nSkinChangeChoice = 2;
    // With the choice remembered, no question is asked: the tree is carried over, marked changed,
    // and the project goes untitled.
    ASSERT_TRUE(ClickSkin("Slide"));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(prompt.skinQuestions, 0);
    CMenuProperties* now = Menu();
    EXPECT_EQ(now->GetMenuType(), kMenuTypeSlideDown);
    EXPECT_EQ(FirstItem()->m_strUrl, "http://kept");
    EXPECT_TRUE(now->m_bStructureModified);
    EXPECT_EQ(doc.ProjectPath(), "");  // untitled after a skin change
    // The kept tree is a copy: the preset's own example is untouched.
    EXPECT_NE(ctl.CurrentSkin()->GetRootItem()->m_pFirstChild->m_strUrl, "http://kept");
}

TEST_F(DocumentControllerTest, CancelledChangeDialogRestoresSelectionAndSettings) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EditFirstItem("http://mine");
    CMenuProperties* before = Menu();
    program.settings.m_bRememberSkinChoice = false;
    program.settings.m_nSkinChangeChoice = 1;
    // accepted = false is the cancel of the skin-change dialog; one question is asked and neither
    // setting is written back.
    SkinChangeAnswer cancel;
    cancel.accepted = false;
    prompt.skinAnswers.push_back(cancel);
    EXPECT_FALSE(ClickSkin("Slide"));
    EXPECT_EQ(prompt.skinQuestions, 1);
    EXPECT_EQ(program.settings.m_nSkinChangeChoice, 1);
    EXPECT_FALSE(program.settings.m_bRememberSkinChoice);
    // The row goes back to the skin shown before the click.
    EXPECT_EQ(view.row, Row("Classic"));
    EXPECT_EQ(Menu(), before);
}

TEST_F(DocumentControllerTest, ChoiceToSaveFirstRefusesTheChangeWhenTheSaveIsCancelled) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    EditFirstItem("http://mine");
    program.settings.m_bRememberSkinChoice = false;
    SkinChangeAnswer saveFirst;
    // Choice 1 is save first; the project is untitled, so the save asks for a file, and the null
    // answer cancels that save and refuses the change.
    saveFirst.choice = 1;
    prompt.skinAnswers.push_back(saveFirst);
    prompt.fileAnswers.push_back(std::nullopt);  // untitled: the save dialog is cancelled
    EXPECT_FALSE(ClickSkin("Slide"));
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeHorClassic);
    EXPECT_EQ(view.row, Row("Classic"));
    // The dialog's answer is stored even though the change did not happen.
    EXPECT_EQ(program.settings.m_nSkinChangeChoice, 1);  // the answer itself is kept
}

// Only the general flag is set, so no skin question comes: Cancel on the save question refuses the
// change and No allows it.
TEST_F(DocumentControllerTest, GeneralEditsOnlyAskToSave) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    Menu()->SetGeneralModified(true);
    prompt.answers.push_back(PromptAnswer::Cancel);
    EXPECT_FALSE(ClickSkin("Slide"));
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeHorClassic);
    prompt.answers.push_back(PromptAnswer::No);
    EXPECT_TRUE(ClickSkin("Slide"));
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeSlideDown);
}

TEST_F(DocumentControllerTest, BehaviourPresetsFollowTheMenuType) {
    std::string source = TempDir::Read(std::string(LK_FIXTURES_DIR) + "/menus/SlideDown/menu_data.source.xml");
    const std::string from = "flex_coef=\"0.25\"";
    ASSERT_NE(source.find(from), std::string::npos);
    // The find is asserted first, so replace is never handed npos.
    source.replace(source.find(from), from.size(), "flex_coef=\"0.75\"");
    // A behaviour preset for SlideDown that differs from the fixture only in flex_coef (0.75
    // instead of 0.25).
    program.AddMenuFolder("Data/BehavPresets/MenuSlideDown/bouncy/", "SlideDown", "Bouncy", source);
    // A fresh library is needed so the new preset folder is read.
    CPresetLibrary lib(program.settings.m_strProgramFolder);
    CDocumentController c(doc, lib, program.settings, prompt);
    c.LoadPresets(nullptr);

    // With no menu there is no list to fill.
    doc.SetMenu(nullptr);
    EXPECT_FALSE(c.FillPresetList());
    c.SelectSkin(c.Presets().FindSkinRowByName("Accordion"));
    EXPECT_TRUE(c.BehaviourRows().empty());
    c.SelectSkin(c.Presets().FindSkinRowByName("Slide"));
    ASSERT_EQ(c.BehaviourRows().size(), 1u);

    // Applying a behaviour sets neither flag, yet it is an undo step, so the document counts as
    // modified until that step is undone.
    ASSERT_TRUE(c.ApplyBehaviour(0));
    EXPECT_FALSE(Menu()->m_bGeneralModified);
    EXPECT_FALSE(Menu()->m_bStructureModified);
    EXPECT_TRUE(doc.IsModified());  // a step of the history all the same
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    CXMLManager written;
    EXPECT_TRUE(IsOk(written.LoadFolderDocuments(doc.WorkFolder())));
    EXPECT_STREQ(written.m_pMenuRoot.child("spec_menu_params").attribute("flex_coef").value(), "0.75");

    // Undo writes the old value back and returns the document to unmodified.
    doc.Undo();
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    EXPECT_TRUE(IsOk(written.LoadFolderDocuments(doc.WorkFolder())));
    EXPECT_STREQ(written.m_pMenuRoot.child("spec_menu_params").attribute("flex_coef").value(), "0.25");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentControllerTest, ExportThenImportGivesTheSameMenuMarkedChanged) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Mac")));
    EditFirstItem("http://exported");
    TempDir out;
    // The export dialog's answer is the folder itself; the three files and menu_data go straight
    // into it.
    prompt.fileAnswers.push_back(out.path());
    ASSERT_TRUE(ctl.ExportProject());
    for (const char* f : {"menu.swf", "menu_data.xml", "open_menu_data.xml"}) EXPECT_TRUE(fs::exists(out / f)) << f;
    EXPECT_TRUE(fs::is_directory(out / "menu_data"));

    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    // Import keeps whatever project path the document has.
    doc.SetProjectPath("/kept/by/import.lkp");
    prompt.fileAnswers.push_back(out.path());
    ASSERT_TRUE(ctl.ImportProject());
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeMacHorSlider);
    EXPECT_EQ(FirstItem()->m_strUrl, "http://exported");
    EXPECT_TRUE(Menu()->m_bStructureModified);
    EXPECT_EQ(doc.ProjectPath(), "/kept/by/import.lkp");

    // A folder without the three files is refused.
    fs::remove(out / "open_menu_data.xml");
    prompt.fileAnswers.push_back(out.path());
    EXPECT_FALSE(ctl.ImportProject());
    // The message names the folder and the file it lacks.
    EXPECT_EQ(prompt.messages.back().text, GetPhrase(180) + "\n" + out.path() + "\n" + GetPhrase(4) + "open_menu_data.xml");
    // After the refused import the document has no menu at all.
    EXPECT_EQ(Menu(), nullptr);
}

// The note beside the movie lets pages trust it, so a project's own note is never
// taken on trust: an opened project has the installation's note when its movie is
// the installed player, byte for byte, and no note otherwise.
TEST_F(DocumentControllerTest, AProjectsOwnWebNoteIsNeverTakenOnTrust) {
    // The installation's note for the SlideDown player, placed in the players' folder.
    const std::string ours = "{\"player\":\"SlideDown\",\"sha256\":\"from the installation\"}";
    program.dir.Write("Data/templates-/0000_templates/SlideDown/menu_html5.json", ours);
    ASSERT_TRUE(ctl.SelectSkin(Row("Slide")));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    ASSERT_EQ(TempDir::Read(doc.WorkFolder() + "menu.swf"), "PLAYER-SlideDown");
    struct Case {
        const char* name;
        std::string movie;
        std::string noteAfterOpen;  // "" for none
    } cases[] = {
        {"the installed player with a forged note", "PLAYER-SlideDown", ours},
        {"another movie with a note naming our player", "FWS evil", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        // Each case builds a project from the working copy, swaps in its own movie, writes a note
        // of its own, and packs the folder into a .lkp.
        const std::string folder = out / "project/";
        fs::create_directories(folder);
        fs::copy(doc.WorkFolder(), folder, fs::copy_options::recursive);
        out.Write("project/menu.swf", c.movie);
        out.Write("project/menu_html5.json", "{\"player\":\"SlideDown\",\"sha256\":\"forged\",\"scriptable\":true}");
        ASSERT_TRUE(CProjectArchive::WriteFolder(folder, out / "shared.lkp"));
        ASSERT_TRUE(ctl.OpenProject(out / "shared.lkp"));
        const std::string note = doc.WorkFolder() + "menu_html5.json";
        // A missing note reads as the empty string, matching the expectation that there is none.
        EXPECT_EQ(fs::exists(note) ? TempDir::Read(note) : std::string(), c.noteAfterOpen);
    }
}

// An archive whose names are not UTF-8 (an old archive from another system) is
// refused when opened, saying so.
TEST_F(DocumentControllerTest, AnArchiveWithNamesThatAreNotUtf8IsRefusedSayingWhy) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    CMenuProperties* before = Menu();
    TempDir out;
    fs::copy(doc.WorkFolder(), out / "project", fs::copy_options::recursive);
    // \xE9 alone is not a valid UTF-8 sequence, so the entry name is invalid.
    out.Write("project/menu_data/caf\xE9.png", "Latin-1 name");
    ASSERT_TRUE(CProjectArchive::WriteFolder(out / "project", out / "old.lkp"));
    prompt.fileAnswers.push_back(out / "old.lkp");
    ctl.OpenProjectCommand();
    ASSERT_EQ(prompt.messages.size(), 1u);
    // The message shows the bad byte escaped in lower-case hex.
    EXPECT_EQ(prompt.messages[0].text, GetPhrase(2) + "\nentry name 'menu_data/caf\\xe9.png' is not valid UTF-8");
    EXPECT_EQ(Menu(), before);
}

// Exporting over an earlier export onto a disk that fills up: the message gives
// the disk's reason and the earlier export stays whole.
TEST_F(DocumentControllerTest, AFailedExportLeavesTheEarlierOneWholeAndSaysWhy) {
    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    TempDir out;
    out.Write("menu.swf", "earlier movie");
    out.Write("menu_data/earlier.png", "earlier picture");
    std::string noise;
    // 20000 bytes, well above the 4096-byte size limit below, so the export must fail part way.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(i * 7 % 251);
    std::ofstream(doc.WorkFolder() + "menu_data/large.png", std::ios::binary) << noise;
    // The size limit is set only in a forked child, so the test process keeps writing normally.
    const pid_t pid = fork();
    if (pid == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &r);
        const CStatus exported = doc.ExportTo(out.path());
        // The child cannot report through gtest, so it leaves the error text in a file for the
        // parent.
        out.Write("error.txt", exported.Error().Text());
        // _exit skips destructors, so the child's copies of the TempDir objects do not delete
        // folders the parent still reads.
        _exit(exported.ok() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string error = TempDir::Read(out / "error.txt");
    EXPECT_EQ(error.rfind(GetPhrase(0) + "\n", 0), 0u) << error;
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    // The earlier export's files are untouched and no new menu_data.xml appears.
    EXPECT_EQ(TempDir::Read(out / "menu.swf"), "earlier movie");
    EXPECT_EQ(TempDir::Read(out / "menu_data/earlier.png"), "earlier picture");
    EXPECT_FALSE(fs::exists(out / "menu_data.xml"));
}

TEST_F(DocumentControllerTest, ALeftMenuComesBackUnderItsProjectMarkedChanged) {
    // What a crashed run left: its working folder with an edited menu.
    ASSERT_TRUE(ctl.SelectSkin(Row("Slide")));
    EditFirstItem("http://left/behind");
    ASSERT_TRUE(doc.WriteWorkingCopy().ok());
    TempDir left;
    fs::copy(doc.WorkFolder(), left / "work", fs::copy_options::recursive);

    ASSERT_TRUE(ctl.SelectSkin(Row("Classic")));
    // The result is not checked here; this write only puts a different skin in the working folder.
    doc.WriteWorkingCopy();
    view.row = Row("Classic");
    const int refreshes = view.refreshes;
    // The left folder is loaded under the given project path, marked modified, with no skin row
    // selected and the preview refreshed.
    ASSERT_TRUE(ctl.RecoverProject(left / "work/", "/home/anna/shop.lkp"));
    EXPECT_EQ(Menu()->GetMenuType(), kMenuTypeSlideDown);
    EXPECT_EQ(FirstItem()->m_strUrl, "http://left/behind");
    EXPECT_EQ(doc.ProjectPath(), "/home/anna/shop.lkp");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.row, -1);
    EXPECT_GT(view.refreshes, refreshes);
    // The working folder holds the left menu only: the skin before it is gone.
    EXPECT_EQ(TempDir::Read(doc.WorkFolder() + "open_menu_data.xml"), TempDir::Read(left / "work/open_menu_data.xml"));
    EXPECT_EQ(TempDir::Read(doc.WorkFolder() + "menu.swf"), TempDir::Read(left / "work/menu.swf"));

    // A folder that holds no menu: the failure is told and the first skin stands in, untitled.
    TempDir empty;
    // A folder with no menu fails with phrase 180, and the first skin row takes its place,
    // untitled.
    EXPECT_FALSE(ctl.RecoverProject(empty.path(), "/home/anna/gone.lkp"));
    EXPECT_EQ(prompt.messages.back().text, GetPhrase(180));
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(doc.ProjectPath(), "");
    EXPECT_EQ(view.row, 0);
}

TEST_F(DocumentControllerTest, ImportMediaFileCopiesIntoTheProject) {
    TempDir pics;
    pics.Write("logo.png", "first");
    // Clearing first leaves an empty working folder to import into.
    ASSERT_TRUE(doc.ClearWorkFolder());
    // The file is copied into menu_data/ and the path relative to the working folder is returned;
    // a second import of the same name overwrites it.
    EXPECT_EQ(doc.ImportMediaFile(pics / "logo.png"), "menu_data/logo.png");
    pics.Write("logo.png", "second");
    EXPECT_EQ(doc.ImportMediaFile(pics / "logo.png"), "menu_data/logo.png");
    EXPECT_EQ(TempDir::Read(doc.WorkFolder() + "menu_data/logo.png"), "second");
}

TEST_F(DocumentControllerTest, ClearingTheWorkFolderNeverFollowsALinkOut) {
    TempDir outside;
    outside.Write("precious.txt", "keep me");
    program.dir.Write("Data/tmp/curr_template/menu_data/a.png", "a");
    // A link inside the working folder that points at a folder outside it.
    fs::create_directory_symlink(outside.path(), doc.WorkFolder() + "link");
    // Clearing removes the link but not what it points to, and leaves the working folder in place
    // and empty.
    ASSERT_TRUE(doc.ClearWorkFolder());
    EXPECT_EQ(TempDir::Read(outside / "precious.txt"), "keep me");
    EXPECT_TRUE(fs::is_directory(doc.WorkFolder()));
    EXPECT_TRUE(fs::is_empty(doc.WorkFolder()));

    // A document whose working folder is the root refuses to clear it.
    for (const char* unsafe : {"/"}) {
        CMenuDocument other(unsafe, program.settings.m_strProgramFolder);
        EXPECT_FALSE(other.ClearWorkFolder()) << unsafe;
    }
}
