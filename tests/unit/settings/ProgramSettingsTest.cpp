/*
 * Checks CProgramSettings against a temporary program folder. Init fills defaults from the Data
 * subfolders it finds there and reads options.dat. Load and Save read and write a packed binary
 * layout of ten fields, and Reset deletes the file. Values, Current, Apply and ExpectEq move those
 * ten fields in and out of the object as one unit, so each test can set, capture and compare a
 * whole state, while SampleFile builds the expected bytes by hand. Tests that change the global
 * startup language rely on TearDown to restore English; the final tests cover command-line and
 * path parsing.
 */
#include "settings/ProgramSettings.h"

#include "lang/Lang.h"
#include "platform/Paths.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The ten persisted fields in the order they sit in options.dat, so a whole settings state can be
// captured, applied or compared at once.
struct Values {
    std::string lastFolder, images;
    bool live, hints;
    int32_t skin;
    bool remember;
    std::string sounds, fonts, newsId;
    int32_t newsMode;
};

// The brace list must follow the member order of Values, because aggregate initialisation is
// positional.
Values Current(const CProgramSettings& settings) {
    return {settings.m_strLastFolder,  settings.m_strImagesFolder, settings.m_bLivePreview, settings.m_bShowHints,    settings.m_nSkinChangeChoice, settings.m_bRememberSkinChoice,
            settings.m_strSoundsFolder, settings.m_strFontsFolder, settings.m_strNewsLastId, settings.m_nNewsMode};
}

// Sets every persisted field, so a later Save or Load works on exactly v; tests use it both to
// prepare data and to overwrite fields with sentinels before Load.
void Apply(CProgramSettings& settings, const Values& v) {
    settings.m_strLastFolder = v.lastFolder;
    settings.m_strImagesFolder = v.images;
    settings.m_bLivePreview = v.live;
    settings.m_bShowHints = v.hints;
    settings.m_nSkinChangeChoice = v.skin;
    settings.m_bRememberSkinChoice = v.remember;
    settings.m_strSoundsFolder = v.sounds;
    settings.m_strFontsFolder = v.fonts;
    settings.m_strNewsLastId = v.newsId;
    settings.m_nNewsMode = v.newsMode;
}

// Uses EXPECT rather than ASSERT, so one mismatch still reports every other field that differs.
void ExpectEq(const Values& a, const Values& b) {
    EXPECT_EQ(a.lastFolder, b.lastFolder);
    EXPECT_EQ(a.images, b.images);
    EXPECT_EQ(a.live, b.live);
    EXPECT_EQ(a.hints, b.hints);
    EXPECT_EQ(a.skin, b.skin);
    EXPECT_EQ(a.remember, b.remember);
    EXPECT_EQ(a.sounds, b.sounds);
    EXPECT_EQ(a.fonts, b.fonts);
    EXPECT_EQ(a.newsId, b.newsId);
    EXPECT_EQ(a.newsMode, b.newsMode);
}

// Serialises v little-endian, the form counts and integers take in options.dat: Le32(7) gives the
// bytes 07 00 00 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// options.dat holding lastFolder "L", images "I", live 0, hints 0, skin 1,
// remember 1, sounds "S", fonts "F", news id "N", news mode 7.
std::string SampleFile() {
    // Each one-character string is a 4-byte count of 1 followed by one two-byte code unit (the
    // character, then a zero byte), six bytes in all.
    auto str = [](char c) { return Le32(1) + std::string{c, '\0'}; };
    return str('L') + str('I') + std::string("\0\0", 2) + Le32(1) + std::string("\1", 1) + str('S') + str('F') +
           str('N') + Le32(7);
}

class ProgramSettingsTest : public ::testing::Test {
protected:
    // Creates the Data subfolders with this exact spelling, so the default folder paths resolve to
    // them.
    void SetUp() override {
        dir.Write("Data/tmp/curr_template/.keep", "");
        dir.Write("Data/Images/.keep", "");
        dir.Write("Data/Sounds/.keep", "");
        dir.Write("Data/Fonts/.keep", "");
    }
    // The startup language is global; restoring English stops a test that switches to Russian from
    // changing the phrases later tests see.
    void TearDown() override { SetStartupLanguage(LANG_ENGLISH); }
    std::string Options() const { return dir / "options.dat"; }
    TempDir dir;
    CProgramSettings settings;
};

}  // namespace

TEST_F(ProgramSettingsTest, InitialValuesWithoutOptionsFile) {
    settings.Init(dir.path());
    EXPECT_EQ(settings.m_strProgramFolder, dir.path());
    EXPECT_EQ(settings.WorkFolder(), dir / "Data/tmp/curr_template/");
    // With no options.dat, every field keeps its default: live preview and hints on, skin choice
    // 2, remember off and news id "0".
    ExpectEq(Current(settings), {"", dir / "Data/Images/", true, true, 2, false, dir / "Data/Sounds/", dir / "Data/Fonts/", "0", 0});
    // Load reports failure when options.dat is absent.
    EXPECT_FALSE(settings.Load());
    // Under the English startup language, Init leaves the phrase table in English.
    EXPECT_EQ(GetPhrase(7), "Error");
}

TEST_F(ProgramSettingsTest, DataFoldersFoundWhateverTheirCase) {
    TempDir other;
    other.Write("DATA/tmp/Curr_Template/.keep", "");
    other.Write("DATA/images/.keep", "");
    // Folders are matched whatever their letter case, so the results keep the DATA and images
    // spellings found on disk.
    settings.Init(other.path());
    EXPECT_EQ(settings.WorkFolder(), other / "DATA/tmp/Curr_Template/");
    EXPECT_EQ(settings.m_strImagesFolder, other / "DATA/images/");
    EXPECT_EQ(settings.m_strSoundsFolder, other / "DATA/Sounds/");  // missing: spelled as the program spells it
}

TEST_F(ProgramSettingsTest, ProgramFolderGivenWithBackslashes) {
    std::string withBackslashes = dir.path();
    // dir.path() ends in '/', so this drops it; Init must both turn the backslashes into slashes
    // and add the trailing separator back.
    withBackslashes.pop_back();
    for (char& c : withBackslashes)
        if (c == '/') c = '\\';
    settings.Init(withBackslashes);
    EXPECT_EQ(settings.m_strProgramFolder, dir.path());
    EXPECT_EQ(settings.m_strImagesFolder, dir / "Data/Images/");
}

TEST_F(ProgramSettingsTest, StartupLanguageIsAppliedFirst) {
    // The current language is English and the startup one Russian; Init must switch to the startup
    // language.
    SetStartupLanguage(LANG_RUSSIAN);
    Lang().SetLanguage(LANG_ENGLISH);
    settings.Init(dir.path());
    EXPECT_EQ(Lang().GetLanguage(), LANG_RUSSIAN);
    EXPECT_EQ(GetPhrase(7), "Ошибка");
}

TEST_F(ProgramSettingsTest, FileLayout) {
    settings.Init(dir.path());
    // These values match SampleFile exactly, so the saved bytes can be compared whole.
    Apply(settings, {"L", "I", false, false, 1, true, "S", "F", "N", 7});
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(TempDir::Read(Options()), SampleFile());
}

TEST_F(ProgramSettingsTest, RoundTrip) {
    settings.Init(dir.path());
    // Non-ASCII paths, an empty string, a negative skin and INT32_MIN check that strings keep
    // their text through the two-byte encoding and that integers keep their sign and full 32-bit
    // range.
    const Values saved{"/home/ü/проекты/", "", false, true, -5, true, "C:\\Sounds\\", "😀 fonts", "12345", INT32_MIN};
    Apply(settings, saved);
    ASSERT_TRUE(settings.Save());
    // Every field is overwritten with other values, so the comparison proves Load restored them
    // rather than left them alone.
    Apply(settings, {"x", "x", true, false, 0, false, "x", "x", "x", 1});
    ASSERT_TRUE(settings.Load());
    ExpectEq(Current(settings), saved);
    // "😀" is a surrogate pair: two code units in the count.
    EXPECT_NE(TempDir::Read(Options()).find(Le32(8) + std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos);
}

// A short file never stops loading: strings past the end become empty, flags
// and integers past the end keep what they held.
TEST_F(ProgramSettingsTest, TruncatedFile) {
    // The sentinel strings are non-empty and its flags differ from the sample, so each case shows
    // whether a field was read, cleared or kept.
    const Values sentinel{"old", "old", true, true, 2, false, "old", "old", "old", 0};
    const Values full{"L", "I", false, false, 1, true, "S", "F", "N", 7};
    // Example: at length 13 the first flag byte exists and the second does not, so live becomes
    // false while hints keeps true; at 16 only two of skin's four bytes exist, so skin keeps 2 and
    // remember, stored after it, keeps false.
    struct Case {
        size_t length;
        Values expected;
    } cases[] = {
        {0, {"", "", true, true, 2, false, "", "", "", 0}},
        {2, {"", "", true, true, 2, false, "", "", "", 0}},                 // count cut short
        {5, {"", "", true, true, 2, false, "", "", "", 0}},                 // text cut short
        {12, {"L", "I", true, true, 2, false, "", "", "", 0}},
        {13, {"L", "I", false, true, 2, false, "", "", "", 0}},
        {14, {"L", "I", false, false, 2, false, "", "", "", 0}},            // ends after field 4
        {16, {"L", "I", false, false, 2, false, "", "", "", 0}},            // integer cut short
        {19, {"L", "I", false, false, 1, true, "", "", "", 0}},
        {31, {"L", "I", false, false, 1, true, "S", "F", "", 0}},
        {39, {"L", "I", false, false, 1, true, "S", "F", "N", 0}},
        {41, full},
    };
    const std::string file = SampleFile();
    // This size guards the cut points in the table; if SampleFile's length changes, the cuts no
    // longer fall where the table's comments say.
    ASSERT_EQ(file.size(), 41u);
    settings.Init(dir.path());
    for (const auto& c : cases) {
        // Each pass rewrites the file with a prefix and reapplies the sentinel, so no case depends
        // on the one before it.
        dir.Write("options.dat", file.substr(0, c.length));
        Apply(settings, sentinel);
        // Load returns true for every prefix, including the empty file.
        EXPECT_TRUE(settings.Load());
        // The trace is set before ExpectEq, so any failure names the length being tested.
        SCOPED_TRACE("length " + std::to_string(c.length));
        ExpectEq(Current(settings), c.expected);
    }
}

TEST_F(ProgramSettingsTest, EmptyStringTakesFourBytes) {
    settings.Init(dir.path());
    // The six-byte "L" field is replaced by a zero count with no characters, so the bytes from
    // offset 6 on must still read as I, the flags, and so on.
    dir.Write("options.dat", Le32(0) + SampleFile().substr(6));
    ASSERT_TRUE(settings.Load());
    ExpectEq(Current(settings), {"", "I", false, false, 1, true, "S", "F", "N", 7});
}

// A count larger than the file makes that field unreadable; nothing is allocated
// for it and the fields after it are past the end.
TEST_F(ProgramSettingsTest, HugeStringCount) {
    settings.Init(dir.path());
    // The first field reads as "L"; the images field then claims a count far beyond the 64 bytes
    // that remain.
    dir.Write("options.dat", Le32(1) + std::string("L\0", 2) + Le32(0xFFFFFFFFu) + std::string(64, 'x'));
    ASSERT_TRUE(settings.Load());
    // Images and every later string come back empty, and the flags keep their defaults, matching
    // the past-the-end rule of TruncatedFile.
    ExpectEq(Current(settings), {"L", "", true, true, 2, false, "", "", "", 0});
}

TEST_F(ProgramSettingsTest, FailedSaveKeepsPreviousFile) {
    settings.Init(dir.path());
    dir.Write("options.dat", SampleFile());
    // Something that cannot be written stands where the new file is prepared.
    std::filesystem::create_directory(dir / ("options.dat." + std::to_string(getpid()) + ".tmp"));
    settings.m_strLastFolder = "new";
    // Save must report the failure.
    EXPECT_FALSE(settings.Save());
    // options.dat still holds the sample bytes, not the new last folder.
    EXPECT_EQ(TempDir::Read(Options()), SampleFile());
}

TEST_F(ProgramSettingsTest, SaveIntoMissingFolderFails) {
    // The program folder does not exist; Save must fail without creating it.
    settings.Init(dir / "missing/");
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(ProgramSettingsTest, ResetKeepsOnlyTheCheckBoxFlags) {
    dir.Write("options.dat", SampleFile());
    settings.Init(dir.path());
    // Reset deletes options.dat and returns the fields to their defaults, except live preview and
    // hints, which keep the false values loaded from the sample.
    settings.Reset();
    EXPECT_FALSE(std::filesystem::exists(Options()));
    const Values expected{"", dir / "Data/Images/", false, false, 2, false, dir / "Data/Sounds/", dir / "Data/Fonts/", "0", 0};
    ExpectEq(Current(settings), expected);

    // The next run starts from the reset values.
    ASSERT_TRUE(settings.Save());
    // Init reads options.dat again, so the reset state written by Save must come back unchanged.
    settings.Init(dir.path());
    ExpectEq(Current(settings), expected);
}

TEST(ProgramFolderTest, ProgramFileFromCommandLine) {
    // A quoted program path runs to the closing quote, or to the end if the quote is never closed;
    // an unquoted one ends at the first space; empty quotes give an empty path.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\"C:\\Tools\\Menu Maker\\app.exe\" project.lkp", "C:\\Tools\\Menu Maker\\app.exe"},
        {"\"C:\\Tools\\Menu Maker\\app.exe", "C:\\Tools\\Menu Maker\\app.exe"},
        {"\"\" x", ""},
        {"app.exe project.lkp", "app.exe"},
        {"/opt/lk/larkspire", "/opt/lk/larkspire"},
    };
    for (const auto& [line, file] : cases) EXPECT_EQ(GetProgramFileFromCommandLine(line), file) << line;
}

TEST(ProgramFolderTest, FolderOfPath) {
    // The folder keeps its trailing separator, '/' or '\\'; a path with no separator, or whose
    // only separator is at the front, gives an empty folder.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Tools\\Menu Maker\\app.exe", "C:\\Tools\\Menu Maker\\"},
        {"/opt/lk/larkspire", "/opt/lk/"},
        {"C:\\Tools/mixed\\app", "C:\\Tools/mixed\\"},
        {"app.exe", ""},
        {"\\app.exe", ""},
        {"/app", ""},
        {"", ""},
        {"dir/", "dir/"},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(GetFolderOfPath(path), folder) << path;
}

TEST(ProgramFolderTest, OwnCommandLineNamesThisProgram) {
    // The no-argument form reads the running process's own command line, here the test binary
    // test_settings at an absolute path.
    const std::string file = GetProgramFileFromCommandLine();
    EXPECT_EQ(FileNameOf(file), "test_settings");
    EXPECT_EQ(file.front(), '/');
}

TEST(ProgramFolderTest, CorruptedInstallationText) {
    EXPECT_EQ(CorruptedInstallationText(), "Some files are corrupted! Please reinstall Larkspire!");
}
