/*
 * Tests the web note helpers. PictureSizeOf reads width and height from PNG, GIF and JPEG headers.
 * WebNoteWithPictureSizes adds a "pictures" map of the media sizes in a menu folder to a JSON
 * note. CopyWebNote copies menu_html5.json beside a published page when the note's hash matches
 * the working movie and that movie matches a player among the program's templates, and it sets
 * "scriptable". The helpers build minimal headers byte by byte, so each parsing branch is reached
 * with known sizes inside OutputFolders' temporary program and work folders.
 */
#include "OutputFixtures.h"

#include "output/WebNote.h"
#include "platform/Sha256.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <functional>

namespace {

// Each int is narrowed to char, so values from 128 to 255 become the matching single bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
}

std::string Png(uint32_t w, uint32_t h) {
    // Writes the most significant byte first: 70000 gives 0, 1, 17, 112.
    auto be = [](uint32_t v) { return Bytes({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}); };
    // The width starts at offset 16 and the height at offset 20, after the 8-byte signature, the
    // 4-byte length and the 4-byte chunk type.
    return Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) + be(13) + "IHDR" + be(w) + be(h) + Bytes({8, 6, 0, 0, 0});
}

std::string Gif(const std::string& version, int w, int h) {
    // Width and height follow the six-byte signature as 16-bit values with the low byte first: 515
    // becomes 3, 2.
    return "GIF" + version + Bytes({w & 255, w >> 8, h & 255, h >> 8, 0, 0, 0});
}

// A segment with a length field covering `body`.
std::string Segment(int marker, const std::string& body) {
    // The length counts its own two bytes but not the marker, so a four-byte body gets length 6.
    const int length = int(body.size()) + 2;
    return Bytes({0xFF, marker, length >> 8, length & 255}) + body;
}

std::string Frame(int marker, int w, int h) {
    // The body is one leading byte, then height and then width, each 16 bits with the high byte
    // first, then a fixed component table.
    return Segment(marker, Bytes({8, h >> 8, h & 255, w >> 8, w & 255, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));
}

const std::string kSoi = Bytes({0xFF, 0xD8});

TEST(WebNote, PictureSizesComeFromTheHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    // A long segment that the parser has to step over by its length field.
    const std::string exif = Segment(0xE1, "Exif" + std::string(3000, 'x'));
    const std::vector<Case> cases = {
        {"png", Png(120, 34), std::make_pair(120, 34)},
        {"png without IHDR first", Png(120, 34).replace(12, 4, "IDAT"), std::nullopt},
        {"png cut in its header", Png(120, 34).substr(0, 20), std::nullopt},
        {"png of no width", Png(0, 34), std::nullopt},
        {"png wider than any picture", Png(70000, 34), std::nullopt},
        {"gif87a", Gif("87a", 300, 2), std::make_pair(300, 2)},
        {"gif89a, header only", Gif("89a", 16, 515).substr(0, 10), std::make_pair(16, 515)},
        {"gif cut", Gif("89a", 16, 515).substr(0, 8), std::nullopt},
        // Metadata and tables before the frame; fill bytes before a marker; progressive frames.
        {"jpeg baseline after APP segments", kSoi + Segment(0xE0, "JFIF") + exif + Segment(0xDB, std::string(64, 1)) +
                                             Bytes({0xFF, 0xFF}) + Frame(0xC0, 800, 300), std::make_pair(800, 300)},
        {"jpeg progressive", kSoi + Frame(0xC2, 640, 480), std::make_pair(640, 480)},
        // The Huffman table marker sits among the frame markers but is none.
        {"jpeg huffman table is no frame", kSoi + Segment(0xC4, std::string(20, 0)) + Frame(0xC1, 50, 60), std::make_pair(50, 60)},
        {"jpeg scan before any frame", kSoi + Segment(0xDA, std::string(10, 0)) + Frame(0xC0, 50, 60), std::nullopt},
        {"jpeg cut inside a segment", (kSoi + exif).substr(0, 500), std::nullopt},
        {"jpeg with a bad length", kSoi + Bytes({0xFF, 0xE0, 0, 1}) + Frame(0xC0, 50, 60), std::nullopt},
        {"not a picture", "<svg width='10' height='10'/>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    OutputFolders folders;
    for (const auto& c : cases) {
        folders.dir.Write("p", c.bytes);
        // Each case overwrites the same file "p".
        EXPECT_EQ(PictureSizeOf(folders.dir / "p"), c.size) << c.name;
    }
    // Only regular files are read: a pipe would block the writer.
    ASSERT_EQ(mkfifo((folders.dir / "pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(PictureSizeOf(folders.dir / "pipe.png"), std::nullopt);
    // A missing file gives no size and raises no error.
    EXPECT_EQ(PictureSizeOf(folders.dir / "missing.png"), std::nullopt);
}

TEST(WebNote, NoteNamesTheMenusPictureSizes) {
    OutputFolders folders;
    // The work folder is where the fixture's menu lives, so the files written below it make up
    // this menu's media.
    const std::string menu = folders.work;
    folders.dir.Write("prog/Data/tmp/curr_template/menu_data/icon.png", Png(24, 24));
    folders.dir.Write("prog/Data/tmp/curr_template/menu_data/Bg.JPG", kSoi + Frame(0xC0, 800, 300));
    folders.dir.Write("prog/Data/tmp/curr_template/menu_data/set/arrow.gif", Gif("89a", 7, 9));
    // Sounds, broken pictures and links are left out.
    folders.dir.Write("prog/Data/tmp/curr_template/menu_data/click.mp3", Png(1, 1));
    folders.dir.Write("prog/Data/tmp/curr_template/menu_data/broken.png", "PNG");
    folders.dir.Write("outside.png", Png(5, 5));
    // The link points at a valid picture outside the folder, and it is expected to be left out.
    std::filesystem::create_symlink(folders.dir / "outside.png", menu + "menu_data/link.png");

    const auto note = nlohmann::json::parse(WebNoteWithPictureSizes("{\"player\":\"HorClassic\",\"bytes\":1234}\n", menu));
    EXPECT_EQ(note["player"], "HorClassic");
    EXPECT_EQ(note["bytes"], 1234);
    // Keys are paths relative to the menu folder in their own case, and pictures in subfolders are
    // included.
    EXPECT_EQ(note["pictures"], nlohmann::json::parse(R"({"menu_data/icon.png":[24,24],"menu_data/Bg.JPG":[800,300],
                                                          "menu_data/set/arrow.gif":[7,9]})"));
    // A note written again replaces the sizes it carried.
    EXPECT_EQ(nlohmann::json::parse(WebNoteWithPictureSizes(note.dump(), menu)), note);
    // What is no note object stays as it is.
    for (const std::string& text : {std::string("not json"), std::string("[1,2]"), std::string("")})
        EXPECT_EQ(WebNoteWithPictureSizes(text, menu), text);
}

// The note goes to a page only beside the very movie it describes, when that is
// one of the installation's players; it then says whether the movie may reach
// the page's script: not when a movie among the media could run code of its own.
TEST(WebNote, CopyVouchesOnlyForTheInstallationsOwnPlayer) {
    const std::string player = "FWS our player";
    // The note's hash is taken over the same bytes as the installation's player.
    const std::string note = "{\"player\":\"Accrodion\",\"bytes\":14,\"sha256\":\"" + Sha256Hex(player) + "\"}\n";
    struct Case {
        const char* name;
        std::function<void(OutputFolders&)> edit;
        bool written;
        bool scriptable;
    };
    const std::vector<Case> cases = {
        {"our player with its note", [](OutputFolders&) {}, true, true},
        {"no note", [](OutputFolders& f) { std::filesystem::remove(f.work + "menu_html5.json"); }, false, false},
        {"a note from before the hash", [](OutputFolders& f) { f.dir.Write("prog/Data/tmp/curr_template/menu_html5.json",
                                                                            "{\"player\":\"Accrodion\",\"bytes\":14}"); },
         false, false},
        {"the movie replaced", [](OutputFolders& f) { f.dir.Write("prog/Data/tmp/curr_template/menu.swf", "FWS other"); },
         false, false},
        {"a movie that is none of ours, with a note made for it", [](OutputFolders& f) {
             f.dir.Write("prog/Data/tmp/curr_template/menu.swf", "FWS evil");
             f.dir.Write("prog/Data/tmp/curr_template/menu_html5.json",
                         "{\"player\":\"Accrodion\",\"bytes\":8,\"sha256\":\"" + Sha256Hex("FWS evil") + "\"}");
         }, false, false},
        {"a movie clip among the media", [](OutputFolders& f) { f.dir.Write("prog/Data/tmp/curr_template/menu_data/clip.swf", "CWS\x0a"); },
         true, false},
        // A name from an old archive or another system: left out of the note, never a failure.
        {"a picture whose name is not UTF-8", [](OutputFolders& f) {
             f.dir.Write("prog/Data/tmp/curr_template/menu_data/caf\xE9.png", Png(2, 2));
         }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFolders folders;
        // The installation's template player and the working movie hold the same bytes.
        folders.dir.Write("prog/Data/templates-/0000_templates/Accrodion/menu.swf", player);
        folders.dir.Write("prog/Data/tmp/curr_template/menu.swf", player);
        folders.dir.Write("prog/Data/tmp/curr_template/menu_html5.json", note);
        folders.dir.Write("prog/Data/tmp/curr_template/menu_data/icon.png", Png(3, 4));
        c.edit(folders);
        const std::string site = folders.dir / "site/";
        std::filesystem::create_directories(site);
        // Leaving the note out still counts as success, so the result is true in every case.
        EXPECT_TRUE(CopyWebNote(folders.work, site, folders.program));
        ASSERT_EQ(std::filesystem::exists(site + "menu_html5.json"), c.written);
        if (!c.written) continue;
        const auto written = nlohmann::json::parse(TempDir::Read(site + "menu_html5.json"));
        EXPECT_EQ(written["sha256"], Sha256Hex(player));
        EXPECT_EQ(written["scriptable"], c.scriptable);
        // The copied note's sizes are measured again from the work folder, so every case ends with
        // just icon.png at 3 by 4.
        EXPECT_EQ(written["pictures"], nlohmann::json::parse(R"({"menu_data/icon.png":[3,4]})"));
    }
    OutputFolders folders;
    folders.dir.Write("prog/Data/templates-/0000_templates/Accrodion/menu.swf", player);
    folders.dir.Write("prog/Data/tmp/curr_template/menu.swf", player);
    folders.dir.Write("prog/Data/tmp/curr_template/menu_html5.json", note);
    // A target folder that does not exist makes the copy fail.
    EXPECT_FALSE(CopyWebNote(folders.work, folders.dir / "no/such/folder/", folders.program));
    // The working copy's note stays as it was.
    EXPECT_EQ(TempDir::Read(folders.work + "menu_html5.json"), note);
}

}  // namespace
