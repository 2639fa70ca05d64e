// Edits made through the grid as a user would: what reaches the model and the
// written XML, the side effects, and how edits become undo steps.
#include <gtest/gtest.h>
#include "StatusAssert.h"

#include "PanelTestSupport.h"
#include "ScriptedPrompt.h"
#include "TestNames.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "document/MenuDocument.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "panels/PanelController.h"
#include "project/PresetLibrary.h"
#include "settings/ProgramSettings.h"

#include <set>

namespace {

using Hor = CMenuProp_hor_classic_pro_v_2_0;
using Sld = CMenuProp_slide_down_pro_v_2_0;

// One menu with both panels over a recording grid each; their questions go to
// a scripted prompt, as the window's go to its dialogs.
struct Bench {
    // Members are built in declaration order, so by the time this body runs the menu, its editor,
    // both grids, both panels and both controllers all exist. Only the general panel is filled
    // here. The item panel stays empty until a test calls ShowItem with one of the menu's items.
    explicit Bench(const std::string& fixture) : props(LoadFixture(fixture)), editor(props.get()) {
        general.ShowProperties(props.get());
    }
    // Looks a row up by its path in the general grid and throws when RowAt finds none. A mistyped
    // or changed path then fails the test with the path in the message, instead of dereferencing
    // null.
    const CRecordingGrid::Row& G(const std::string& path) {
        const auto* row = RowAt(generalGrid, path);
        if (!row) throw std::runtime_error("no single row " + path);
        return *row;
    }
    // Same lookup over the item grid. It only finds rows after ShowItem has filled that grid.
    const CRecordingGrid::Row& I(const std::string& path) {
        const auto* row = RowAt(itemGrid, path);
        if (!row) throw std::runtime_error("no single item row " + path);
        return *row;
    }
    // Owns the loaded menu. The editor and both panels only hold its raw pointer, so this member
    // must stay declared first: it is then built before them and destroyed after them.
    std::unique_ptr<CMenuProperties> props;
    // Takes the menu pointer, which is already valid because props is initialised first. Its undo
    // stack, announced changes and working folder are what the tests inspect.
    CTestEditor editor;
    CProgramSettings settings;
    CRecordingGrid generalGrid;
    // The in-class initialiser uses generalGrid, editor and settings, so these must keep being
    // declared above it.
    CGenPropertiesCtrl general{generalGrid, editor, settings};
    CRecordingGrid itemGrid;
    // Built on its own grid so item rows never mix with general rows. It shares the editor, so
    // item edits land on the same undo stack as general edits.
    CMenuItemPropertiesCtrl item{itemGrid, editor, settings};
    CScriptedPrompt prompt;
    // Each controller joins one grid and one panel to the shared prompt. A press made through a
    // grid can then put its question to the prompt, which answers from its queued replies.
    CPanelController generalAsker{generalGrid, general, prompt};
    CPanelController itemAsker{itemGrid, item, prompt};
};

// Saves the menu with its fixture's documents as templates and reads an
// attribute back with an XPath relative to `menu` (menu_data.xml) or to the
// root of open_menu_data.xml.
std::string Written(const std::string& fixture, CMenuProperties& props, bool openDoc, const std::string& xpath) {
    // The writer is loaded from the fixture's folder only so that it has that fixture's documents
    // to write with. The menu LoadMenuOrNull returns is not used.
    TempDir out;
    CXMLManager writer;
    LoadMenuOrNull(writer, FixtureFolder(fixture), false);
    // On a failed save the function returns a marker string instead of an attribute. The caller's
    // EXPECT_EQ then fails and prints it.
    if (!SaveMenu(writer, out.path(), &props).ok()) return "<not saved>";
    CXMLManager reader;
    // Reads the written folder back with a fresh manager, so only what reached disk is seen, not
    // state left in the writer.
    EXPECT_TRUE(IsOk(reader.LoadFolderDocuments(out.path())));
    pugi::xml_node root = openDoc ? reader.m_pOpenRoot : reader.m_pMenuRoot;
    // The XPath must end on an attribute. If it selects an element, attribute() is empty and
    // pugixml hands back "" for its value. If nothing matches, "<missing>" is returned.
    pugi::xpath_node found = root.select_node(xpath.c_str());
    return found ? found.attribute().value() : "<missing>";
}

// One parameter row of EditReachesXml. It names a fixture, an optional item path, row edits to
// make in order, and the attribute expected in the written file.
struct WriteCase {
    const char* fixture;
    const char* item;  // "" for the general panel
    // Pairs of row path and typed text, committed in this order. A later commit can rely on an
    // earlier one, as the Accordion case does by turning Use Image off before setting Rect size.
    std::vector<std::pair<std::string, std::string>> commits;
    // True reads from open_menu_data.xml, which holds the item tree. False reads from
    // menu_data.xml relative to its menu node.
    bool openDoc;
    const char* xpath;
    const char* expected;
};

// A failing case shows what it did.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.fixture << (*c.item ? std::string(" item ") + c.item : std::string(" general"));
    // gtest finds this overload by argument-dependent lookup and prints it for a failing
    // parameter, together with each committed row and value.
    for (const auto& [path, value] : c.commits) *os << " [" << path << " = " << value << "]";
    *os << " -> " << c.xpath;
}

class EditReachesXml : public ::testing::TestWithParam<WriteCase> {};

// Each case runs on a new Bench, so no commit or undo step carries over between parameters.
TEST_P(EditReachesXml, Attribute) {
    const WriteCase& c = GetParam();
    Bench b(c.fixture);
    if (*c.item) {
        // ASSERT stops the case here when the item path does not resolve or the panel refuses the
        // item. Item rows would not exist otherwise.
        ASSERT_TRUE(b.item.ShowItem(ItemAt(b.props->GetRootItem(), c.item)));
    }
    for (const auto& [path, value] : c.commits) {
        std::string why;
        // The grid and the lookup are both chosen by whether an item path was given. A refused
        // commit prints the panel's own reason, filled into why.
        EXPECT_TRUE((*c.item ? b.itemGrid : b.generalGrid).Commit(*c.item ? b.I(path) : b.G(path), value, &why))
            << path << ": " << why;
    }
    // Only the saved XML is checked, so a value held in the model but lost or reshaped by the
    // writer fails here.
    EXPECT_EQ(Written(c.fixture, *b.props, c.openDoc, c.xpath), c.expected);
}

// Sample traces: a font size of 150 is written as 100 and -5 as 0. "True" is written as "1". A
// saturation of 40 is written as 0.4, and 25 as 0.25. A colour typed as "#12AB3C" is written as
// "0x12AB3C".
INSTANTIATE_TEST_SUITE_P(
    Panels, EditReachesXml,
    ::testing::Values(
        WriteCase{"HorClassic", "", {{"Menu position X", "42"}}, false, "spec_menu_params/@manual_pos_X", "42"},
        // The font size is clamped into 0..100.
        WriteCase{"HorClassic", "", {{"Root menu/Font/Size", "150"}}, false, "level[@numb='0']/font/@size", "100"},
        WriteCase{"SlideDown", "", {{"Submenu/Font/Size", "-5"}}, false, "level[@numb!='0']/font/@size", "0"},
        WriteCase{"HorClassic", "", {{"Stretch side clips", "True"}}, false,
                  "spec_menu_params/@need_to_stretch_decor_clips_level0", "1"},
        WriteCase{"SlideDown", "", {{"Basic slide speed", "2.5"}}, false, "spec_menu_params/@base_speed", "2.5"},
        // A level's own saturation switches the level off the global colorize data.
        WriteCase{"SlideDown", "", {{"Submenu/Colorize/Normal/Saturation", "40"}}, false,
                  "level[@numb!='0']/colorize/@take_global_colorize_data", "0"},
        WriteCase{"SlideDown", "", {{"Submenu/Colorize/Normal/Saturation", "40"}}, false,
                  "level[@numb!='0']/colorize/@colorize_saturation_normal", "0.4"},
        WriteCase{"HorClassic", "", {{"Background/Background clip align Y", "bottom"}}, false,
                  "spec_menu_params/@bg_clip_align_Y", "bottom"},
        WriteCase{"HorClassic", "", {{"Preloader/Outer color", "#12AB3C"}}, false,
                  "spec_menu_params/@preloader_outer_color", "0x12AB3C"},
        WriteCase{"MacHorSlider", "", {{"Slider speed", "60"}}, false, "spec_menu_params/@slider_speed", "60"},
        WriteCase{"Accordion", "", {{"Menu sel type", "mouse_over_type"}}, false,
                  "general/@m_element_selection_type", "mouse_over_type"},
        WriteCase{"HorClassic", "1", {{"Text", "Start"}}, true, "menu_structure/item/item[1]/@text", "Start"},
        WriteCase{"HorClassic", "1", {{"Open method", "my_frame"}}, true, "menu_structure/item/item[1]/@open_window", "my_frame"},
        // An item's own saturation switches it off the level data, so its colorize attributes are written.
        WriteCase{"SlideDown", "1", {{"Selected/Saturation", "25"}}, true, "menu_structure/item/item[1]/@colorize_saturation_selected",
                  "0.25"},
        WriteCase{"Accordion", "1", {{"Use Image", "False"}, {"Rect size", "33"}}, true,
                  "(.//item)[1]/title_area/rect/@wh", "33"}),
    [](const auto& info) {
        // The last committed row path alone would repeat, because the two SlideDown Submenu
        // saturation cases share fixture and row. Appending the parameter index keeps every
        // generated name distinct.
        return TestNameOf(std::string(info.param.fixture) + "_" + info.param.commits.back().first + "_" +
                          std::to_string(info.index));
    });

// Three texts the rows must refuse: an integer with a unit, an alignment outside the row's
// choices, and a colour given as a word. Each refusal must leave the model, the undo stack and the
// shown text untouched.
TEST(GeneralEdits, RefusedTextChangesNothing) {
    Bench b("HorClassic");
    const int before = static_cast<Hor&>(*b.props).m_nManualPosX;
    std::string why;
    EXPECT_FALSE(b.generalGrid.Commit(b.G("Menu position X"), "12px", &why));
    EXPECT_FALSE(b.generalGrid.Commit(b.G("Background clip align X"), "middle", &why));
    EXPECT_FALSE(b.generalGrid.Commit(b.G("Preloader/Outer color"), "red", &why));
    EXPECT_EQ(static_cast<Hor&>(*b.props).m_nManualPosX, before);
    EXPECT_EQ(b.editor.stack.Count(), 0);
    // The grid shows the value the menu still has, and the panel said why.
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Menu position X")), std::to_string(before));
    // Only one why string is passed through all three commits, so this checks that at least one
    // refusal gave a reason.
    EXPECT_FALSE(why.empty());
}

// Both files of a menu as the writer makes them.
std::string WrittenMenu(const std::string& fixture, CMenuProperties& props) {
    // Concatenating both written files lets one comparison catch a change in either document.
    TempDir out;
    CXMLManager writer;
    LoadMenuOrNull(writer, FixtureFolder(fixture), false);
    if (!SaveMenu(writer, out.path(), &props).ok()) return "<not saved>";
    return TempDir::Read(out.path() + "open_menu_data.xml") + TempDir::Read(out.path() + "menu_data.xml");
}

// The panels are views: building and showing their rows writes nothing into the
// menu, not even a label such as "Default" for an empty font name.
TEST(Panels, ShowingRowsLeavesTheMenuAsItWas) {
    // The Bench constructor has already shown the general panel once. What is checked is that
    // showing again, refreshing and showing every item adds nothing beyond the first snapshot.
    for (const char* fixture : {"HorClassic", "SlideDown", "MacHorSlider", "Accordion"}) {
        SCOPED_TRACE(fixture);
        Bench b(fixture);
        // Only the Hor-and-Slide menus have this font field. For the other fixtures the
        // dynamic_cast yields null and the name is left as loaded. An empty name is the case where
        // the panel shows "Default", which must not be copied into the menu.
        if (auto* hs = dynamic_cast<CMenuPropertiesHorAndSlide*>(b.props.get())) hs->m_strFontName.clear();
        const std::string before = WrittenMenu(fixture, *b.props);
        b.general.ShowProperties(b.props.get());
        b.general.Refresh();
        // Walks every item below the root in preorder until GetNextInPreorder returns null, so
        // each item's rows are built once.
        for (CFlashMenuItem* item = b.props->GetRootItem()->m_pFirstChild; item; item = item->GetNextInPreorder())
            b.item.ShowItem(item);
        EXPECT_EQ(WrittenMenu(fixture, *b.props), before);
        EXPECT_EQ(b.editor.stack.Count(), 0);
    }
}

// The colour and the saturation sit in one colorize group. Only the saturation edit may take the
// level off the global data.
TEST(GeneralEdits, ColourEditLeavesGlobalColorizeDataAlone) {
    Bench b("HorClassic");
    auto& hor = static_cast<Hor&>(*b.props);
    hor.m_levelTop.m_bTakeGlobalColorize = true;
    // The flag is set on the model directly, so Refresh is needed for the grid to show it before
    // the edits.
    b.general.Refresh();
    ASSERT_TRUE(b.generalGrid.Commit(b.G("Root menu/Colorize/Normal/Color"), "#102030"));
    EXPECT_TRUE(hor.m_levelTop.m_bTakeGlobalColorize);
    ASSERT_TRUE(b.generalGrid.Commit(b.G("Root menu/Colorize/Normal/Saturation"), "10"));
    EXPECT_FALSE(hor.m_levelTop.m_bTakeGlobalColorize);
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Root menu/Colorize/Use global colorize data")), "False");
}

TEST(GeneralEdits, TransparentBackgroundAndItsUndo) {
    Bench b("SlideDown");
    // The settings are initialised from the staged program folder before the edit. Afterwards
    // menu_data/inv.gif must exist in the editor's working folder.
    b.settings.Init(LK_STAGE_DIR "/");
    auto& s = static_cast<Sld&>(*b.props);
    const std::string bg = s.m_strBgPath;
    // The background's tiling and both stretch flags are recorded, because the transparent choice
    // overwrites all three and its undo must bring each back.
    const bool tile = s.m_bBgClipTile, sx = s.m_bStretchBgClipX, sy = s.m_bStretchBgClipY;
    ASSERT_NE(bg, "menu_data/inv.gif");
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Transparent background")), "False");

    // Sample trace: "True" sets the path to menu_data/inv.gif, turns tiling off and both stretches
    // on, and locks the name row, which shows just the file name.
    ASSERT_TRUE(b.generalGrid.Commit(b.G("Transparent background"), "True"));
    EXPECT_EQ(s.m_strBgPath, "menu_data/inv.gif");
    EXPECT_FALSE(s.m_bBgClipTile);
    EXPECT_TRUE(s.m_bStretchBgClipX && s.m_bStretchBgClipY);
    EXPECT_FALSE(b.G("Background name").enabled);
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Background name")), "inv.gif");
    EXPECT_TRUE(IsRegularFile(b.editor.folder.path() + "menu_data/inv.gif"));

    // One undo step takes back the picture and the three settings it changed.
    ASSERT_EQ(b.editor.stack.Count(), 1);
    // The returned change names the general panel and the row's path with its group, here
    // "Background/Transparent background".
    const SDocumentChange change = b.editor.Undo();
    EXPECT_EQ(change.kind, DocumentChangeKind::General);
    EXPECT_EQ(change.property, "Background/Transparent background");
    EXPECT_EQ(s.m_strBgPath, bg);
    EXPECT_EQ(s.m_bBgClipTile, tile);
    EXPECT_EQ(s.m_bStretchBgClipX, sx);
    EXPECT_EQ(s.m_bStretchBgClipY, sy);
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Transparent background")), "False");
    EXPECT_TRUE(b.G("Background name").enabled);
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Background name")), FileNameOf(bg));

    b.editor.Redo();
    EXPECT_EQ(s.m_strBgPath, "menu_data/inv.gif");
    EXPECT_EQ(b.generalGrid.DisplayText(b.G("Transparent background")), "True");

    // Back to "False": the background is emptied and the row enabled again.
    ASSERT_TRUE(b.generalGrid.Commit(b.G("Transparent background"), "False"));
    EXPECT_EQ(s.m_strBgPath, "");
    EXPECT_TRUE(b.G("Background name").enabled);
}

// The panel sets the transparent row from the loaded path alone. A menu whose background already
// is menu_data/inv.gif shows "True" with the name row locked, without any edit.
TEST(GeneralEdits, LoadedTransparentBackgroundShowsTrue) {
    CProgramSettings settings;
    auto props = LoadFixture("HorClassic");
    static_cast<Hor&>(*props).m_strBgPath = "menu_data/inv.gif";
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    panel.ShowProperties(props.get());
    EXPECT_EQ(grid.DisplayText(*RowAt(grid, "Transparent background")), "True");
    EXPECT_FALSE(RowAt(grid, "Background name")->enabled);
}

TEST(GeneralEdits, FontOptionsForEveryTypeWithAFontGroup) {
    for (const char* fixture : {"HorClassic", "SlideDown", "MacHorSlider"}) {
        SCOPED_TRACE(fixture);
        Bench b(fixture);
        // MacHorSlider keeps its font name in its own class, so the first letter of the fixture
        // picks the cast. Binding a reference to the model's string lets every later check read
        // the live value.
        std::string& font = fixture[0] == 'M' ? static_cast<CMenuProp_MacHorSlider_pro_v_2_0&>(*b.props).m_strFontName
                                              : static_cast<CMenuPropertiesHorAndSlide&>(*b.props).m_strFontName;
        // With this value the options row is expected to show "Custom font", the web-safe row
        // locked and the custom row open.
        font = "External custom_font.swf";
        b.general.ShowProperties(b.props.get());
        EXPECT_EQ(b.generalGrid.DisplayText(b.G("Font options")), "Custom font");
        EXPECT_FALSE(b.G("Web Safe Font").enabled);
        EXPECT_TRUE(b.G("Font/Custom font").enabled);
        EXPECT_EQ(b.generalGrid.OpenEditor(b.G("Font/Custom font")).caption, "Set font");

        // Sample trace: switching to "Web safe font" replaces the custom name with "Arial" and
        // swaps which of the two rows is enabled.
        ASSERT_TRUE(b.generalGrid.Commit(b.G("Font options"), "Web safe font"));
        EXPECT_EQ(font, "Arial");
        EXPECT_TRUE(b.G("Web Safe Font").enabled);
        EXPECT_FALSE(b.G("Font/Custom font").enabled);

        // Undo brings back the custom font and the rows that go with it.
        b.editor.Undo();
        EXPECT_EQ(font, "External custom_font.swf");
        EXPECT_EQ(b.generalGrid.DisplayText(b.G("Font options")), "Custom font");
        EXPECT_FALSE(b.G("Web Safe Font").enabled);
        b.editor.Redo();
        EXPECT_EQ(font, "Arial");

        // Choosing the custom font runs the conversion at once; its result is the font name.
        int conversions = 0;
        // The hook stands in for the conversion dialog. Counting its calls shows that choosing the
        // option runs it once, right away, and that its result becomes the font name.
        b.general.Hooks().convertCustomFont = [&] {
            ++conversions;
            return std::optional<std::string>("External custom_font.swf");
        };
        ASSERT_TRUE(b.generalGrid.Commit(b.G("Font options"), "Custom font"));
        EXPECT_EQ(conversions, 1);
        EXPECT_EQ(font, "External custom_font.swf");
        // The web-safe step, undone and redone, still counts once. The custom-font choice adds the
        // second step.
        EXPECT_EQ(b.editor.stack.Count(), 2);
        // A cancelled conversion keeps the name and adds no step.
        b.general.Hooks().convertCustomFont = [] { return std::optional<std::string>(); };
        // An empty optional means cancelled: the press reports false, the name stays, and the
        // stack still holds two steps.
        EXPECT_FALSE(b.generalGrid.PressButton(b.G("Font/Custom font")));
        EXPECT_EQ(font, "External custom_font.swf");
        EXPECT_EQ(b.editor.stack.Count(), 2);
    }
}

// The SlideDown fixture's name is emptied before the panel first shows it. The grid must then
// label it "Default" and keep the options row on the web-safe choice.
TEST(GeneralEdits, EmptyFontNameShowsDefault) {
    CProgramSettings settings;
    auto props = LoadFixture("SlideDown");
    static_cast<Sld&>(*props).m_strFontName.clear();
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    panel.ShowProperties(props.get());
    EXPECT_EQ(grid.DisplayText(*RowAt(grid, "Web Safe Font")), "Default");
    EXPECT_EQ(grid.DisplayText(*RowAt(grid, "Font options")), "Web safe font");
}

TEST(GeneralEdits, EffectPresetsCopyTheirImageEffect) {
    // Two hand-made presets with distinct effect XML, so a substring check can tell which one was
    // copied.
    auto first = std::make_unique<Hor>();
    first->m_strPresetName = "Glow";
    first->m_strIllustrationClipEffXml = "<illustration_clip_eff kind=\"glow\"/>";
    auto second = std::make_unique<Hor>();
    second->m_strPresetName = "Fade";
    second->m_strIllustrationClipEffXml = "<illustration_clip_eff kind=\"fade\"/>";
    std::vector<CMenuProperties*> presets{first.get(), second.get()};
    std::vector<CMenuProperties*> none;

    struct Case {
        std::vector<CMenuProperties*>* list;
        const char* choice;
        const char* expected;  // null: unchanged
    } cases[] = {{&presets, "default", "glow"}, {&presets, "Glow", "glow"}, {&presets, "Fade", "fade"},
                 {&none, "default", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Bench b("HorClassic");
        auto& hor = static_cast<Hor&>(*b.props);
        const std::string before = hor.m_strIllustrationClipEffXml;
        // The preset list is passed through the hook before ShowProperties, so the row's choices
        // are built from it.
        b.general.Hooks().effectPresets = c.list;
        b.general.ShowProperties(b.props.get());
        EXPECT_EQ(b.generalGrid.DisplayText(b.G("Additional image effects")), "default");
        ASSERT_TRUE(b.generalGrid.Commit(b.G("Additional image effects"), c.choice));
        if (c.expected) {
            EXPECT_NE(hor.m_strIllustrationClipEffXml.find(c.expected), std::string::npos);
            // In the cases where a preset was applied, one undo must restore the effect text
            // exactly.
            b.editor.Undo();
            EXPECT_EQ(hor.m_strIllustrationClipEffXml, before);
        } else {
            EXPECT_EQ(hor.m_strIllustrationClipEffXml, before);
        }
    }
}

// An effect preset names media of its own folder; they come along into the
// menu's media, and a reference that cannot come along is emptied.
TEST(GeneralEdits, EffectPresetMediaComeFromThePresetsFolder) {
    TempDir preset;
    // Two media files inside the preset's media folder and one beside it, outside that folder.
    preset.Write("menu_data/ring.mp3", "RING");
    preset.Write("menu_data/halo.png", "HALO");
    // The file the ".." case tries to reach. It must never be copied into the menu's media.
    preset.Write("secret.mp3", "SECRET");
    struct Case {
        const char* name;
        std::string text;
        std::string expected;              // the menu's effect text afterwards
        std::vector<std::string> present;  // files now in the menu's media
    } cases[] = {
        {"all found: the text stays as it was",
         "<illustration_clip_eff snd_path=\"menu_data/ring.mp3\">\n<filter kind=\"glow\" img=\"menu_data/halo.png\"/>\n"
         "</illustration_clip_eff>",
         "<illustration_clip_eff snd_path=\"menu_data/ring.mp3\">\n<filter kind=\"glow\" img=\"menu_data/halo.png\"/>\n"
         "</illustration_clip_eff>",
         {"ring.mp3", "halo.png"}},
        {"missing file", "<illustration_clip_eff snd_path=\"menu_data/gone.mp3\" fade_time=\"0.5\"/>",
         "<illustration_clip_eff snd_path=\"\" fade_time=\"0.5\"/>", {}},
        {"name leaving the media folder", "<illustration_clip_eff snd_path=\"menu_data/../secret.mp3\"/>",
         "<illustration_clip_eff snd_path=\"\"/>", {}},
        {"no media at all", "<illustration_clip_eff><filter kind=\"blur\"/></illustration_clip_eff>",
         "<illustration_clip_eff><filter kind=\"blur\"/></illustration_clip_eff>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset's template folder points at the temporary preset folder, so its menu_data
        // references resolve there.
        Hor source;
        source.m_strPresetName = "Ring";
        source.m_strTemplateFolder = preset.path();
        source.m_strIllustrationClipEffXml = c.text;
        std::vector<CMenuProperties*> presets{&source};
        // A new Bench per case gives each its own working folder, so files copied by one case
        // never show in another.
        Bench b("HorClassic");
        b.general.Hooks().effectPresets = &presets;
        b.general.ShowProperties(b.props.get());
        ASSERT_TRUE(b.generalGrid.Commit(b.G("Additional image effects"), "Ring"));
        EXPECT_EQ(static_cast<Hor&>(*b.props).m_strIllustrationClipEffXml, c.expected);
        std::set<std::string> inMedia;
        std::error_code ec;
        // With an error_code, a missing menu_data folder yields no entries instead of throwing.
        // The empty set then matches the cases that expect no media.
        for (const auto& e : std::filesystem::directory_iterator(b.editor.folder.path() + "menu_data", ec))
            inMedia.insert(e.path().filename().string());
        EXPECT_EQ(inMedia, std::set<std::string>(c.present.begin(), c.present.end()));
        // Applying a preset and copying its media make a single undo step in every case, including
        // the ones that empty a reference.
        EXPECT_EQ(b.editor.stack.Count(), 1);
    }
}

TEST(GeneralEdits, MenuTypeRefillsTheBehaviourList) {
    Bench b("HorClassic");
    // Set directly so the menu type row offers the HV variant.
    static_cast<Hor&>(*b.props).m_bHhAndHvAvailable = true;
    int fills = 0;
    // The hook is installed before ShowProperties, yet the count is 1 after the commit. Showing
    // the panel therefore does not refill the list; only the type change does.
    b.general.Hooks().fillPresetList = [&] { ++fills; };
    b.general.ShowProperties(b.props.get());
    ASSERT_TRUE(b.generalGrid.Commit(b.G("Menu Type"), "Horizontal-vertical (HV)"));
    EXPECT_EQ(fills, 1);
    // Undoing the type change runs the refill again and returns the menu to the non-HV style.
    b.editor.Undo();  // undoing the variant refills too
    EXPECT_EQ(fills, 2);
    EXPECT_FALSE(static_cast<Hor&>(*b.props).m_bHorVertStyle);
}

// For rows whose editor has a range, the bounds are checked. The last two rows are expected to
// open with no range at all.
TEST(GeneralEdits, InPlaceEditorRanges) {
    struct Case {
        const char* fixture;
        const char* row;
        bool rangeSet;
        int minimum, maximum;
    } cases[] = {{"HorClassic", "General/Colorize/Saturation", true, 0, 100},
                 {"SlideDown", "Root menu/Font/Size", true, 0, 100},
                 {"HorClassic", "Submenu/Menu element content/Fixed menu width", true, -1, 1000},
                 {"MacHorSlider", "Slider speed", true, 1, 100},
                 {"MacHorSlider", "Root menu/Font/Size", false, 0, 0},
                 {"HorClassic", "Root menu/Colorize/Normal/Saturation", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Bench b(c.fixture);
        const auto state = b.generalGrid.OpenEditor(b.G(c.row));
        EXPECT_EQ(state.rangeSet, c.rangeSet);
        if (c.rangeSet) {
            EXPECT_EQ(state.minimum, c.minimum);
            EXPECT_EQ(state.maximum, c.maximum);
        }
    }
}

TEST(FileRows, DeleteWithoutDialogThenChooseAndImport) {
    Bench b("HorClassic");
    CScriptedPrompt& prompt = b.prompt;
    auto& hor = static_cast<Hor&>(*b.props);
    const auto& row = b.G("Media/Click sound");
    // Setting a path on the model and refreshing puts the row in its delete mode, shown by its
    // button caption.
    hor.m_strSndClickPath = "menu_data/click.mp3";
    b.general.Refresh();
    EXPECT_EQ(b.generalGrid.OpenEditor(row).caption, "Delete sound");
    // The prompt has no queued answer here. Deleting must clear the path without putting any
    // question to it.
    ASSERT_TRUE(b.generalGrid.PressButton(row));  // no dialog queued: none may open
    EXPECT_EQ(hor.m_strSndClickPath, "");
    EXPECT_EQ(b.generalGrid.OpenEditor(row).caption, "Add sound");

    TempDir source;
    source.Write("sounds/ping.mp3", "ID3");
    // The prompt answers the next file question with this path.
    prompt.fileAnswers.push_back(source.path() + "sounds/ping.mp3");
    ASSERT_TRUE(b.generalGrid.PressButton(row));
    // The chosen file is imported under the menu's media folder, and the row shows only its file
    // name. The sounds folder setting remembers the chosen file's folder with a trailing slash.
    EXPECT_EQ(hor.m_strSndClickPath, "menu_data/ping.mp3");
    EXPECT_EQ(b.generalGrid.DisplayText(row), "ping.mp3");
    EXPECT_EQ(b.settings.m_strSoundsFolder, source.path() + "sounds/");
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    // The file question's first filter lists the accepted sound extensions.
    EXPECT_EQ(prompt.fileRequests[0].filters.front().second, "*.mp3;*.wav");

    // A file that cannot be imported is not referenced.
    ASSERT_TRUE(b.generalGrid.PressButton(row));
    prompt.fileAnswers.push_back(source.path() + "missing.mp3");
    // The answer names a file that does not exist. The press still reports true, but the path
    // stays empty because nothing could be imported.
    ASSERT_TRUE(b.generalGrid.PressButton(row));
    EXPECT_EQ(hor.m_strSndClickPath, "");

    // A cancelled dialog changes nothing.
    prompt.fileAnswers.push_back(std::nullopt);
    // Its result is not checked. Only the unchanged, empty path matters here.
    b.generalGrid.PressButton(row);
    EXPECT_EQ(hor.m_strSndClickPath, "");
}

TEST(ColourRows, ChooserSetsTheColourCancelKeepsIt) {
    Bench b("SlideDown");
    CScriptedPrompt& prompt = b.prompt;
    auto& s = static_cast<Sld&>(*b.props);
    const auto& row = b.G("Preloader/Inner color");
    // Sample trace: the chooser's answer 0x00332211 is stored unchanged, and the row shows it as
    // "#112233".
    prompt.colourAnswers.push_back(0x00332211u);
    EXPECT_TRUE(b.generalGrid.PressButton(row));
    EXPECT_EQ(s.m_clrPreloaderInner, 0x00332211u);
    EXPECT_EQ(b.generalGrid.DisplayText(row), "#112233");
    prompt.colourAnswers.push_back(std::nullopt);
    // A cancelled chooser reports false and keeps the colour. Only the accepted choice added a
    // step.
    EXPECT_FALSE(b.generalGrid.PressButton(row));
    EXPECT_EQ(s.m_clrPreloaderInner, 0x00332211u);
    EXPECT_EQ(b.editor.stack.Count(), 1);
}

// A press never asks by itself: it hands back what it needs to know (the
// row's filter and start folder, the row's colour), and the answer handed
// back is one step. Alone on its grid the panel takes a question as cancelled.
TEST(ButtonQuestions, APressReturnsItsQuestionAndTheAnswerIsOneStep) {
    Bench b("SlideDown");
    auto& s = static_cast<Sld&>(*b.props);
    const int colour = b.G("Preloader/Inner color").id;
    // Called on the panel, not through the grid, so no controller sees it. The press must hand
    // back a question and change nothing yet.
    const SButtonPress pressed = b.general.PressButton(colour);
    ASSERT_TRUE(pressed.question);
    EXPECT_FALSE(pressed.changed);
    // The colour question starts from the colour the menu holds now.
    EXPECT_EQ(std::get<SColourQuestion>(*pressed.question).initial, s.m_clrPreloaderInner);
    EXPECT_EQ(b.editor.stack.Count(), 0);
    // Only this answer makes the edit and adds the step.
    EXPECT_TRUE(b.general.AnswerButton(colour, RowAnswer(uint32_t(0x00445566u))));
    EXPECT_EQ(s.m_clrPreloaderInner, 0x00445566u);
    EXPECT_EQ(b.editor.stack.Count(), 1);
    // An unknown row id is refused.
    EXPECT_FALSE(b.general.AnswerButton(-7, RowAnswer(uint32_t(1))));  // no such row

    // Clearing the path and refreshing puts the Click sound row in its add mode, so a press asks
    // for a file.
    s.m_strSndClickPath.clear();
    b.general.Refresh();
    b.settings.m_strSoundsFolder = "/sounds/";
    const SButtonPress sound = b.general.PressButton(RowAt(b.generalGrid, "Click sound")->id);
    ASSERT_TRUE(sound.question);
    const auto& request = std::get<FileDialogRequest>(*sound.question);
    EXPECT_EQ(request.filters.front().second, "*.mp3;*.wav");
    // The start folder comes from the sounds folder setting, and the filter matches the one the
    // grid route used.
    EXPECT_EQ(request.startFolder, "/sounds/");
    EXPECT_TRUE(b.prompt.fileRequests.empty()) << "a press asks nobody";

    // A second panel on a grid with no controller. Its question has nobody to answer it and counts
    // as cancelled, leaving the colour and the stack as they were.
    CRecordingGrid alone;
    CGenPropertiesCtrl panel(alone, b.editor, b.settings);
    panel.ShowProperties(b.props.get());
    EXPECT_FALSE(alone.PressButton(*RowAt(alone, "Preloader/Inner color")));
    EXPECT_EQ(s.m_clrPreloaderInner, 0x00445566u);
    EXPECT_EQ(b.editor.stack.Count(), 1);
}

TEST(Undo, ConsecutiveEditsOfOneRowMerge) {
    Bench b("HorClassic");
    auto& hor = static_cast<Hor&>(*b.props);
    const int x = hor.m_nManualPosX, y = hor.m_nManualPosY;
    auto& gx = b.G("Menu position X");
    auto& gy = b.G("Menu position Y");
    // Three commits to one row in a row merge into one step that holds the original value and the
    // last one.
    b.generalGrid.Commit(gx, "1");
    b.generalGrid.Commit(gx, "12");
    b.generalGrid.Commit(gx, "123");
    EXPECT_EQ(b.editor.stack.Count(), 1);
    b.generalGrid.Commit(gy, "7");
    // The Y edit came between, so this X edit starts a third step.
    b.generalGrid.Commit(gx, "5");  // another row came between: a new step
    EXPECT_EQ(b.editor.stack.Count(), 3);
    // The top step is named after the group and row.
    EXPECT_EQ(b.editor.stack.UndoText(), "General/Menu position X");

    b.editor.Undo();
    // The first undo returns X to 123, the value the merged step ended on, not to its original.
    EXPECT_EQ(hor.m_nManualPosX, 123);
    b.editor.Undo();
    EXPECT_EQ(hor.m_nManualPosY, y);
    b.editor.Undo();
    EXPECT_EQ(hor.m_nManualPosX, x);
    EXPECT_EQ(b.generalGrid.DisplayText(gx), std::to_string(x));

    // After an undo the next edit of the same row is a step of its own.
    b.generalGrid.Commit(gx, "9");
    b.editor.Undo();
    EXPECT_EQ(hor.m_nManualPosX, x);
    // Typing back the value it had is no step at all.
    b.generalGrid.Commit(gx, "9");
    // Both commits merge into one step that ends on the value X had before. That step is dropped,
    // leaving the stack's index at 0.
    b.generalGrid.Commit(gx, std::to_string(x));
    EXPECT_EQ(b.editor.stack.Index(), 0);
}

TEST(Undo, GroupCheckBoxIsAnEdit) {
    Bench b("SlideDown");
    auto& s = static_cast<Sld&>(*b.props);
    const bool was = s.m_bSearchButton;
    // The group row's own check box turns the search button on or off. It must announce one change
    // and be undoable like any row.
    ASSERT_TRUE(b.generalGrid.SetChecked(b.G("General/Search button"), !was));
    ASSERT_EQ(b.editor.changes.size(), 1u);
    EXPECT_EQ(b.editor.changes[0].property, "General/Search button");
    b.editor.Undo();
    EXPECT_EQ(s.m_bSearchButton, was);
}

TEST(ItemEdits, SaturationLeavesLevelDataColourDoesNot) {
    Bench b("HorClassic");
    // The root's first child is taken as a plain item, matching the HorClassic fixture.
    CFlashMenuItem* item = b.props->GetRootItem()->m_pFirstChild;
    auto* t0 = static_cast<CFlashMenuItemType0*>(item);
    std::vector<CFlashMenuItem*> selected;
    // Every item edit is expected to call this hook, so the tree can select the edited item.
    b.item.Hooks().selectMenuItem = [&](CFlashMenuItem* i) { selected.push_back(i); };
    ASSERT_TRUE(b.item.ShowItem(item));
    ASSERT_TRUE(t0->m_bTakeLevelColorizeData);
    // A colour edit leaves the item on its level's colorize data. The saturation edit turns that
    // off.
    ASSERT_TRUE(b.itemGrid.Commit(b.I("Normal/Color"), "#010203"));
    EXPECT_TRUE(t0->m_bTakeLevelColorizeData);
    ASSERT_TRUE(b.itemGrid.Commit(b.I("Normal/Saturation"), "30"));
    EXPECT_FALSE(t0->m_bTakeLevelColorizeData);
    EXPECT_EQ(b.itemGrid.DisplayText(b.I("Use level colorize data")), "False");
    // One call for each of the two accepted commits.
    EXPECT_EQ(selected.size(), 2u);

    // The change names the item and the row; undo restores the flag as well.
    const SDocumentChange change = b.editor.changes.back();
    EXPECT_EQ(change.kind, DocumentChangeKind::Item);
    EXPECT_EQ(change.item, item);
    // The change names the row by its full path in the item panel, with the General and Colorize
    // groups, not the shorter path used to find the row.
    EXPECT_EQ(change.property, "General/Colorize/Normal/Saturation");
    b.editor.Undo();
    EXPECT_TRUE(t0->m_bTakeLevelColorizeData);
    // The undone saturation returns to 0, which is what the fixture's item holds before the edit.
    EXPECT_EQ(t0->m_nSaturationNormal, 0);
    EXPECT_EQ(b.itemGrid.DisplayText(b.I("Use level colorize data")), "True");
    EXPECT_EQ(b.itemGrid.DisplayText(b.I("Normal/Saturation")), "0");
}

TEST(ItemEdits, TextEditsNameTheItemForTheTree) {
    Bench b("SlideDown");
    // SlideDown's second top item, by the same path syntax ItemAt uses elsewhere.
    CFlashMenuItem* item = ItemAt(b.props->GetRootItem(), "2");
    CFlashMenuItem* selected = nullptr;
    b.item.Hooks().selectMenuItem = [&](CFlashMenuItem* i) { selected = i; };
    b.item.ShowItem(item);
    // A text edit both renames the item and calls the tree's selection hook with that item.
    ASSERT_TRUE(b.itemGrid.Commit(b.I("General/Text"), "Shop"));
    EXPECT_EQ(selected, item);
    EXPECT_EQ(item->GetItemText(), "Shop");
}

TEST(ItemEdits, IconButtonDeletesWithoutDialogAndAddsWithOne) {
    struct Case {
        const char* fixture;
        const char* item;
        const char* row;
        const char* add;
        const char* del;
    } cases[] = {{"HorClassic", "1", "General/Icon", "Add icon", "Delete icon"},
                 {"MacHorSlider", "2.1", "General/Image", "Add image", "Delete image"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Bench b(c.fixture);
        auto* t0 = static_cast<CFlashMenuItemType0*>(ItemAt(b.props->GetRootItem(), c.item));
        t0->m_strIcon = "menu_data/home.png";
        b.item.ShowItem(t0);
        EXPECT_EQ(b.itemGrid.OpenEditor(b.I(c.row)).caption, c.del);
        // Deleting takes no dialog. The prompt has no answer queued yet.
        ASSERT_TRUE(b.itemGrid.PressButton(b.I(c.row)));
        EXPECT_EQ(t0->m_strIcon, "");
        EXPECT_EQ(b.itemGrid.OpenEditor(b.I(c.row)).caption, c.add);
        TempDir source;
        source.Write("star.png", "png");
        // Adding asks one file question. The queued path is imported into menu_data and the row
        // shows its file name.
        b.prompt.fileAnswers.push_back(source.path() + "star.png");
        ASSERT_TRUE(b.itemGrid.PressButton(b.I(c.row)));
        EXPECT_EQ(t0->m_strIcon, "menu_data/star.png");
        EXPECT_EQ(b.itemGrid.DisplayText(b.I(c.row)), "star.png");
        // Two steps: the delete and the add.
        EXPECT_EQ(b.editor.stack.Count(), 2);
        // Undoing the add returns to the state after the delete, an empty path, not to home.png.
        b.editor.Undo();
        EXPECT_EQ(t0->m_strIcon, "");
        EXPECT_EQ(b.itemGrid.DisplayText(b.I(c.row)), "");
    }
}

TEST(ItemEdits, AccordionUseImageSwitchesGroupsAndTextGoesThroughTheEditor) {
    Bench b("Accordion");
    auto* acc = static_cast<CFlashMenuItemAccordion*>(ItemAt(b.props->GetRootItem(), "1"));
    b.item.ShowItem(acc);
    ASSERT_TRUE(acc->m_bUseImage);
    // Turning Use Image off locks the title image group and opens the rectangle group. Undo swaps
    // them back.
    ASSERT_TRUE(b.itemGrid.Commit(b.I("Use Image"), "False"));
    EXPECT_FALSE(b.I("Title Area/Image").enabled);
    EXPECT_TRUE(b.I("Title Area/Rectangle").enabled);
    b.editor.Undo();
    EXPECT_TRUE(b.I("Title Area/Image").enabled);
    EXPECT_FALSE(b.I("Title Area/Rectangle").enabled);

    std::vector<bool> cancelShown;
    // The hook stands in for the text editor. It records whether a Cancel button would be offered
    // and returns the field's text with "!" added, so each press changes its text.
    b.item.Hooks().editHtmlText = [&](const STextTarget& target) {
        cancelShown.push_back(target.showCancel);
        return std::optional<std::string>(*target.field + "!");
    };
    EXPECT_EQ(b.itemGrid.OpenEditor(b.I("Title Area/Text/Text")).caption, "Edit");
    const std::string title = acc->m_strTitleText;
    // The title text editor is opened without Cancel and the main text editor with it, as the
    // recorded flags show.
    EXPECT_TRUE(b.itemGrid.PressButton(b.I("Title Area/Text/Text")));  // the text changed
    EXPECT_TRUE(b.itemGrid.PressButton(b.I("Main Area/Text/Text")));
    EXPECT_EQ(acc->m_strTitleText, title + "!");
    EXPECT_EQ(cancelShown, (std::vector<bool>{false, true}));
    // Two undos, one for each text press, bring the title back.
    b.editor.Undo();
    b.editor.Undo();
    EXPECT_EQ(acc->m_strTitleText, title);
}

TEST(ItemPanel, StructureChangeClearsThePanel) {
    Bench b("HorClassic");
    b.item.ShowItem(b.props->GetRootItem()->m_pFirstChild);
    // Only the kind is set. A structure change announced through the editor must empty the item
    // panel and its grid.
    SDocumentChange change;
    change.kind = DocumentChangeKind::Structure;
    b.editor.Announce(change);
    EXPECT_EQ(b.item.Item(), nullptr);
    EXPECT_TRUE(b.itemGrid.Rows().empty());
}

}  // namespace

namespace {

TEST(WithTheDocument, UndoAndRedoShowInThePanel) {
    CProgramSettings settings;
    TempDir work;
    // A real document serves as the editor here, so undo, redo and the modified flag come from the
    // document and not from the test editor.
    CMenuDocument doc(work.path(), LK_STAGE_DIR "/");
    doc.SetMenu(LoadFixture("HorClassic"));
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, doc, settings);
    ASSERT_TRUE(panel.ShowProperties(doc.Menu()));
    auto& hor = static_cast<Hor&>(*doc.Menu());
    const int size = hor.m_levelTop.m_nFontSize;
    const auto& row = *RowAt(grid, "Root menu/Font/Size");

    // Sample trace: 150 is clamped to 100, the document becomes modified, and its undo text is the
    // row's path.
    ASSERT_TRUE(grid.Commit(row, "150"));
    EXPECT_EQ(hor.m_levelTop.m_nFontSize, 100);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoText(), "Root menu/Font/Size");
    // After the undo and the redo, the grid shows each restored value with no Refresh call, so the
    // panel follows the document's changes itself.
    doc.Undo();
    EXPECT_EQ(hor.m_levelTop.m_nFontSize, size);
    EXPECT_EQ(grid.DisplayText(row), std::to_string(size));
    doc.Redo();
    EXPECT_EQ(grid.DisplayText(row), "100");
}

}  // namespace

namespace {

TEST(WithTheDocument, ChoosingAFileOfTheMenusOwnMediaKeepsIt) {
    CProgramSettings settings;
    CScriptedPrompt prompt;
    TempDir work;
    CMenuDocument doc(work.path(), LK_STAGE_DIR "/");
    doc.SetMenu(LoadFixture("SlideDown"));
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, doc, settings);
    CPanelController asker(grid, panel, prompt);
    panel.ShowProperties(doc.Menu());
    // The file is already in the working copy's media before it is chosen.
    work.Write("menu_data/ping.mp3", "ID3 sound");
    auto& s = static_cast<Sld&>(*doc.Menu());
    s.m_strSndClickPath.clear();
    panel.Refresh();
    prompt.fileAnswers.push_back(work.path() + "menu_data/ping.mp3");
    // Choosing a file from the menu's own media folder sets the path to it and leaves its contents
    // as they were.
    ASSERT_TRUE(grid.PressButton(*RowAt(grid, "Click sound")));
    EXPECT_EQ(s.m_strSndClickPath, "menu_data/ping.mp3");
    EXPECT_EQ(TempDir::Read(work.path() + "menu_data/ping.mp3"), "ID3 sound");
}

}  // namespace

namespace {

// The installed effect presets on a real document: applying one brings its own
// sound into the menu's media in the same step, and undo takes the reference back.
TEST(WithTheDocument, EffectPresetsBringTheirSoundAlong) {
    CProgramSettings settings;
    // The settings give the program folder, from which the installed image-effect presets are
    // loaded.
    settings.Init(LK_STAGE_DIR "/");
    CPresetLibrary library(settings.m_strProgramFolder);
    library.LoadAddImagePresets(nullptr);
    struct Case {
        const char* choice;
        const char* sound;
    } cases[] = {{"default", "effect_deep_shadow.mp3"},  // the first preset, by folder name
                 {"Golden Glow", "effect_golden_glow.mp3"},
                 {"Deep Shadow", "effect_deep_shadow.mp3"},
                 {"Soft Focus", "effect_soft_focus.mp3"}};
    std::set<std::string> sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        TempDir work;
        // Each case starts a fresh working folder and document, so no sound is left over from an
        // earlier case.
        CMenuDocument doc(work.path(), LK_STAGE_DIR "/");
        CXMLManager manager;
        doc.SetMenu(LoadMenuOrNull(manager, LK_STAGE_DIR "/Data/templates-/Classic Blue HH/", false));
        ASSERT_NE(doc.Menu(), nullptr);
        // Written once before the edit, so the later writes compare against a working copy made
        // from the template alone.
        ASSERT_TRUE(doc.WriteWorkingCopy().ok());
        CRecordingGrid grid;
        CGenPropertiesCtrl panel(grid, doc, settings);
        panel.Hooks().effectPresets = &library.AddImagePresets();
        ASSERT_TRUE(panel.ShowProperties(doc.Menu()));
        auto& hor = static_cast<Hor&>(*doc.Menu());
        const std::string reference = std::string("snd_path=\"menu_data/") + c.sound + "\"";
        const std::string file = work.path() + "menu_data/" + c.sound;
        // The template must not already reference the sound, or the later checks would prove
        // nothing.
        ASSERT_EQ(hor.m_strIllustrationClipEffXml.find(reference), std::string::npos);

        ASSERT_TRUE(grid.Commit(*RowAt(grid, "Additional image effects"), c.choice));
        EXPECT_NE(hor.m_strIllustrationClipEffXml.find(reference), std::string::npos) << hor.m_strIllustrationClipEffXml;
        // Written after the edit: the sound is referenced, so the file must be in the working
        // folder.
        ASSERT_TRUE(doc.WriteWorkingCopy().ok());  // the written menu uses it, so it stays
        ASSERT_TRUE(IsRegularFile(file));
        const std::string bytes = TempDir::Read(file);
        // The file must start with an ID3 tag or a 0xFF byte.
        EXPECT_EQ(bytes.compare(0, 3, "ID3") == 0 || (bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == 0xFF),
                  true) << "not an MP3";
        sounds.insert(bytes);

        // Undo removes the reference. After the next write the sound file is no longer in the
        // working folder.
        doc.Undo();  // one step: the effect and its sound
        EXPECT_EQ(hor.m_strIllustrationClipEffXml.find(reference), std::string::npos);
        ASSERT_TRUE(doc.WriteWorkingCopy().ok());
        EXPECT_FALSE(IsRegularFile(file));
        // Nothing is left to undo, so applying the preset with its sound was a single step.
        EXPECT_FALSE(doc.CanUndo());
    }
    // Four choices but three distinct file contents, because "default" and "Deep Shadow" bring the
    // same sound.
    EXPECT_EQ(sounds.size(), 3u);  // three effects, three different sounds
}

}  // namespace
