// The custom font flow: the converter runs in the scratch folder with the
// script's name as its argument; only a valid font movie changes the menu,
// and every failure leaves the menu as it was with a message naming the font.
#include "FontMovieWriter.h"
#include "fonts/CustomFont.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuPropertiesHorAndSlide.h"
#include "settings/ProgramSettings.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include "StatusAssert.h"
#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Builds a valid one-glyph font movie under the given name: a triangle from (0,0) through
// (5000,-14000) and (10000,0) back to the start, stored under the given code. SetUp uses it for
// two canned converter outputs, an ordinary movie ('A') and one holding only the space.
std::vector<uint8_t> TinyFontMovie(const std::string& name, uint16_t code = 'A') {
    EmbeddedFont f;
    f.name = name;
    f.ascent = 16000;
    f.descent = 4000;
    GlyphOutline g;
    g.code = code;
    g.advance = 10000;
    GlyphContour c;
    c.start = {0, 0};
    c.segments = {{false, {}, {5000, -14000}}, {false, {}, {10000, 0}}, {false, {}, {0, 0}}};
    g.contours = {c};
    f.glyphs = {g};
    return Must(WriteFontMovie(f, "LarkspireFont"));
}

class CustomFontTest : public ::testing::Test {
protected:
    // Folder paths end in "/" because the tests join them by plain concatenation, as in
    // place.scratchFolder + "custom_font.swf". The ten-second timeout is lowered only by the
    // hanging case.
    void SetUp() override {
        settings.Init(dir.path());
        place.fontsFolder = dir / "Fonts/";
        place.scratchFolder = dir / "scratch/";
        place.timeoutSeconds = 10;
        fs::create_directories(place.fontsFolder);
        // The script must reach the scratch folder under this name, since the good converter
        // insists on "convert_font_script" as its one argument.
        dir.Write("Fonts/convert_font_script", "input custom_font.ttf\n");
        // The space in the file name must survive into failure messages, which are checked for "My
        // Font.ttf". The contents are what the good converter expects to find in custom_font.ttf.
        dir.Write("user fonts/My Font.ttf", "TTF-BYTES");
        const auto movie = TinyFontMovie("Tiny");
        dir.Write("good.swf", std::string(movie.begin(), movie.end()));
        // What the converter makes of a font without any character the script
        // names: the space alone, drawn with the font's missing-glyph box.
        const auto space = TinyFontMovie("Tiny", ' ');
        dir.Write("space.swf", std::string(space.begin(), space.end()));
        fs::create_directories(dir / "work/menu_data");
    }

    // Installs a converter: a shell script run directly (never through a shell command line).
    void Converter(const std::string& body) {
        // The converter is written into the fonts folder and given mode 0755, so its "#!/bin/sh"
        // line picks the interpreter when it is run. Successful conversions leave a copy of it in
        // the scratch folder.
        dir.Write("Fonts/larkspire-fontconv", "#!/bin/sh\n" + body + "\n");
        ::chmod((dir / "Fonts/larkspire-fontconv").c_str(), 0755);
    }

    // Checks its call the way the program must make it, then copies the good movie.
    std::string GoodConverter() {
        // Each check writes to stderr and exits with its own status (9 for a wrong call, 8 for a
        // missing input), so a failed run explains itself in r.message. The relative file names
        // show that the converter runs with the scratch folder as its working directory.
        return "[ \"$1\" = convert_font_script ] || { echo \"argument $1\" >&2; exit 9; }\n"
               "[ $# -eq 1 ] || { echo \"$# arguments\" >&2; exit 9; }\n"
               "[ \"$(cat custom_font.ttf)\" = TTF-BYTES ] || { echo 'no input' >&2; exit 8; }\n"
               "cp '" + dir.path() + "good.swf' custom_font.swf";
    }

    FontMediaImporter Importer() {
        return [this](const std::string& path) {
            imported.push_back(path);
            const std::string target = dir / "work/menu_data/" + fs::path(path).filename().string();
            std::error_code ec;
            fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
            return ec ? std::string() : "menu_data/" + fs::path(path).filename().string();
        };
    }

    // Type 4 has no font field (MenuFontNameField gives nullptr), so its name stays unset. Every
    // other menu starts from "Verdana", so a test can tell whether a conversion wrote the field.
    std::unique_ptr<CMenuProperties> Menu(int type) {
        std::unique_ptr<CMenuProperties> m(CMenuPropertiesFactory::Create(type));
        if (std::string* f = MenuFontNameField(m.get())) *f = "Verdana";
        return m;
    }

    TempDir dir;
    CProgramSettings settings;
    FontConversionPlace place;
    // Paths handed to the importer; tests clear it before each conversion so that a check sees
    // only that conversion's requests.
    std::vector<std::string> imported;
};

TEST(IsExternalFont, FirstEightCharactersMustBeExternal) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"External custom_font.swf", true}, {"External", true},      {"Externalx", true},
        {"Externa", false},                 {"", false},             {"external custom_font.swf", false},
        {"EXTERNAL custom_font.swf", false}, {" External x.swf", false}, {"Verdana", false},
    };
    // The match is case-sensitive and anchored at the first character. "Externa" is one letter
    // short, and a leading space or different case fails, while anything after the eighth
    // character, as in "Externalx", is ignored.
    for (const auto& [name, expected] : cases) EXPECT_EQ(IsExternalFont(name), expected) << '"' << name << '"';
}

TEST_F(CustomFontTest, ConversionSetsTheFontNameOfEachTypeWithAFont) {
    Converter(GoodConverter());
    // Types 1 to 3 all carry a font name. Each run reuses the same scratch folder and import
    // target, so later iterations also show that leftovers from the first do not break a rerun.
    for (int type : {1, 2, 3}) {
        auto menu = Menu(type);
        imported.clear();
        const auto r = ConvertCustomFont(menu.get(), dir / "user fonts/My Font.ttf", Importer(), place);
        ASSERT_TRUE(r.ok()) << "type " << type << ": " << r.message;
        // The menu gets the fixed "External custom_font.swf" whatever the user's font is called,
        // while r.movie.fontName is read from the movie itself ("Tiny").
        EXPECT_EQ(*MenuFontNameField(menu.get()), "External custom_font.swf");
        EXPECT_EQ(r.movie.fontName, "Tiny");
        EXPECT_EQ(r.mediaPath, "menu_data/custom_font.swf");
        EXPECT_TRUE(menu->m_bGeneralModified);
        EXPECT_EQ(imported, std::vector<std::string>{place.scratchFolder + "custom_font.swf"});
        // chosenFolder is the folder of the chosen font, with its trailing slash.
        EXPECT_EQ(r.chosenFolder, dir / "user fonts/");
    }
    // After a successful run the scratch folder still holds the copied input, the converter, the
    // script and the output.
    for (const char* f : {"custom_font.ttf", "larkspire-fontconv", "convert_font_script", "custom_font.swf"})
        EXPECT_TRUE(fs::exists(place.scratchFolder + f)) << f;
    EXPECT_EQ(TempDir::Read(dir / "work/menu_data/custom_font.swf"), TempDir::Read(dir / "good.swf"));
}

TEST_F(CustomFontTest, FailedConversionsChangeNothingAndNameTheFont) {
    struct Case {
        const char* what;
        std::optional<std::string> converter;  // nothing: not installed
        std::string expected;
        // staleMovie puts a valid custom_font.swf in the scratch folder before the run. Expecting
        // "wrote no font movie" shows that an earlier run's output is never taken for this run's.
        bool staleMovie = false;
        int timeout = 10;
    };
    // "kill -9 $$" makes the script kill its own process, so the message reports signal 9. "sleep
    // 20" under a one-second timeout must be cut off as "did not finish". The space-only movie is
    // valid yet is refused with "none of the characters".
    const std::vector<Case> cases = {
        {"converter missing", std::nullopt, "not installed"},
        {"exit status", std::string("echo 'bad glyph table' >&2; exit 3"), "exit status 3): bad glyph table"},
        {"killed", std::string("kill -9 $$"), "signal 9"},
        {"no output", std::string("exit 0"), "wrote no font movie"},
        {"stale output of an earlier run", std::string("exit 0"), "wrote no font movie", true},
        {"not a movie", std::string("echo hello > custom_font.swf"), "not a valid font movie"},
        {"cut movie", std::string("head -c 40 '") + dir.path() + "good.swf' > custom_font.swf",
         "not a valid font movie"},
        {"hangs", std::string("sleep 20"), "did not finish", false, 1},
        {"only a space", std::string("cp '") + dir.path() + "space.swf' custom_font.swf", "none of the characters"},
    };
    for (const auto& c : cases) {
        // Removing the converter first makes the "missing" case real even after earlier cases
        // installed one.
        fs::remove(dir / "Fonts/larkspire-fontconv");
        if (c.converter) Converter(*c.converter);
        if (c.staleMovie) {
            fs::create_directories(place.scratchFolder);
            fs::copy_file(dir / "good.swf", place.scratchFolder + "custom_font.swf", fs::copy_options::overwrite_existing);
        }
        place.timeoutSeconds = c.timeout;
        auto menu = Menu(1);
        imported.clear();
        const auto r = ConvertCustomFont(menu.get(), dir / "user fonts/My Font.ttf", Importer(), place);
        // Every failure must leave the name and the modified flag as they were, call no import and
        // put nothing in menu_data.
        EXPECT_EQ(r.status, FontConversionStatus::Failed) << c.what;
        EXPECT_NE(r.message.find("My Font.ttf"), std::string::npos) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find(c.expected), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(*MenuFontNameField(menu.get()), "Verdana") << c.what;
        EXPECT_FALSE(menu->m_bGeneralModified) << c.what;
        EXPECT_TRUE(imported.empty()) << c.what;
        EXPECT_FALSE(fs::exists(dir / "work/menu_data/custom_font.swf")) << c.what;
    }
}

TEST_F(CustomFontTest, CancelAccordionAndFailedImportChangeNothing) {
    // "touch ran" leaves a marker in the working directory whenever the converter starts; the
    // accordion check relies on it.
    Converter("touch ran; " + GoodConverter());
    auto hor = Menu(1);
    // An empty path is a cancelled file dialog: the call reports Cancelled and no folder.
    auto r = ConvertCustomFont(hor.get(), "", Importer(), place);
    EXPECT_EQ(r.status, FontConversionStatus::Cancelled);
    EXPECT_EQ(r.chosenFolder, "") << "a cancelled dialog chose no folder";

    auto accordion = Menu(4);
    ASSERT_EQ(MenuFontNameField(accordion.get()), nullptr);
    // Type 4 has no font field, so the call must fail before any converter runs.
    r = ConvertCustomFont(accordion.get(), dir / "user fonts/My Font.ttf", Importer(), place);
    EXPECT_EQ(r.status, FontConversionStatus::Failed);
    EXPECT_FALSE(fs::exists(place.scratchFolder + "ran")) << "no conversion for a menu without a font";
    EXPECT_FALSE(accordion->m_bGeneralModified);

    // An importer that always answers with an empty string makes the import fail after a good
    // conversion. The message must mention the media folder, and the name must stay "Verdana".
    r = ConvertCustomFont(hor.get(), dir / "user fonts/My Font.ttf", 
                          [](const std::string&) { return std::string(); }, place);
    EXPECT_EQ(r.status, FontConversionStatus::Failed);
    EXPECT_NE(r.message.find("media folder"), std::string::npos) << r.message;
    EXPECT_EQ(*MenuFontNameField(hor.get()), "Verdana");
}

// The "Custom font" button stores the name itself (as an undoable edit): the
// import alone changes no menu, and a setter replaces the direct write.
TEST_F(CustomFontTest, ImportAloneAndSetterLeaveTheWriteToTheCaller) {
    Converter(GoodConverter());
    // ImportCustomFont converts and imports without any menu and only reports the name to store.
    // An empty path again counts as cancelled.
    auto r = ImportCustomFont(dir / "user fonts/My Font.ttf", Importer(), place);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.fontName, "External custom_font.swf");
    EXPECT_TRUE(fs::exists(dir / "work/menu_data/custom_font.swf"));
    EXPECT_EQ(ImportCustomFont("", Importer(), place).status, FontConversionStatus::Cancelled);

    auto menu = Menu(2);
    std::vector<std::string> stored;
    // The setter passed last receives the menu's own font field and the new value, and the
    // conversion does not write them itself. This setter only records them, so the field and the
    // modified flag stay untouched.
    r = ConvertCustomFont(menu.get(), dir / "user fonts/My Font.ttf", Importer(), place,
                          [&](std::string& field, const std::string& value) {
                              EXPECT_EQ(&field, MenuFontNameField(menu.get()));
                              stored.push_back(value);
                          });
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(stored, std::vector<std::string>{"External custom_font.swf"});
    EXPECT_EQ(*MenuFontNameField(menu.get()), "Verdana") << "the setter decides";
    EXPECT_FALSE(menu->m_bGeneralModified);
}

// The installed converter on two real fonts: the second conversion replaces the first.
TEST_F(CustomFontTest, InstalledConverterTurnsDejaVuFontsIntoFontMovies) {
    // Runs the converter built in the staging folder on system DejaVu fonts, and is skipped when
    // either is missing. Pointing fontsFolder there makes the conversion copy that converter
    // instead of a fixture script.
    const std::string installed = std::string(LK_STAGE_DIR) + "/Data/Fonts/";
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!fs::exists(installed + "larkspire-fontconv")) GTEST_SKIP() << "converter not built";
    if (!fs::exists(serif) || !fs::exists(mono)) GTEST_SKIP() << "DejaVu fonts not installed";
    place.fontsFolder = installed;
    auto menu = Menu(3);
    auto r = ConvertCustomFont(menu.get(), serif, Importer(), place);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.movie.fontName, "DejaVu Serif");
    EXPECT_EQ(r.movie.className, "LarkspireFont");
    EXPECT_GT(r.movie.glyphCount, 400);
    // The same glyphs for pages, beside the movie.
    EXPECT_EQ(r.webFontPath, "menu_data/custom_font.woff2");
    // "wOF2" is the WOFF2 file signature.
    EXPECT_EQ(TempDir::Read(dir / "work/menu_data/custom_font.woff2").substr(0, 4), "wOF2");
    const std::string first = TempDir::Read(dir / "work/menu_data/custom_font.swf");

    // The second conversion writes the same custom_font.swf in menu_data. Reading it back must
    // therefore find the new font and different bytes, while the menu keeps the same name.
    r = ConvertCustomFont(menu.get(), mono, Importer(), place);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.movie.fontName, "DejaVu Sans Mono");
    auto now = ReadFontMovieFile(dir / "work/menu_data/custom_font.swf");
    ASSERT_TRUE(now) << now.Error().Text();
    EXPECT_EQ(now->fontName, "DejaVu Sans Mono");
    EXPECT_NE(TempDir::Read(dir / "work/menu_data/custom_font.swf"), first);
    EXPECT_EQ(*MenuFontNameField(menu.get()), "External custom_font.swf");
}

}  // namespace
