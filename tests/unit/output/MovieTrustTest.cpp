// Which menus may reach the script of the page that shows them: our player, by
// its content, with media that run no code of their own.
#include "OutputFixtures.h"

#include "FontMovieWriter.h"
#include "output/MovieTrust.h"
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include "StatusAssert.h"

#include <functional>

namespace {

// Builds a small font movie with the converter's own writer, holding one space glyph, so the trust
// check sees real converter output.
std::string FontMovie() {
    EmbeddedFont font;
    font.name = "Sample";
    GlyphOutline space;
    space.code = 0x20;
    space.advance = 5000;
    font.glyphs = {space};
    const std::vector<uint8_t> bytes = Must(WriteFontMovie(font, "LarkspireFont"));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Each case starts from fresh folders whose working `menu.swf` is the installed player. A trusted
// result is the SHA-256 hex of that player's content, and an empty string means not trusted.
TEST(MovieTrust, OnlyOurPlayerWithMediaThatRunNoCode) {
    const std::string player = "FWS the installed player";
    struct Case {
        const char* name;
        std::function<void(OutputFolders&)> edit;
        bool trusted;
    };
    const std::vector<Case> cases = {
        {"our player, pictures only", [](OutputFolders&) {}, true},
        {"with a font movie of the converter", [](OutputFolders& f) {
             f.dir.Write("prog/Data/tmp/curr_template/menu_data/custom_font.swf", FontMovie());
         }, true},
        // A movie that cannot be read may hold anything.
        {"with a damaged font movie", [](OutputFolders& f) {
             std::string movie = FontMovie();
             // Flipping one bit of the last byte leaves a movie that no longer reads as a font
             // movie, so it must be refused.
             movie[movie.size() - 1] ^= 1;
             f.dir.Write("prog/Data/tmp/curr_template/menu_data/custom_font.swf", movie);
         }, false},
        {"with a movie clip", [](OutputFolders& f) { f.dir.Write("prog/Data/tmp/curr_template/menu_data/sub/clip.SWF", "FWS\x0a"); },
         false},
        {"with a link named like a movie", [](OutputFolders& f) {
             f.dir.Write("elsewhere.swf", FontMovie());
             // The link points to a real font movie, yet the result must be untrusted: content
             // reached through a link is not accepted.
             std::filesystem::create_symlink(f.dir / "elsewhere.swf", f.work + "menu_data/font.swf");
         }, false},
        {"another movie", [](OutputFolders& f) { f.dir.Write("prog/Data/tmp/curr_template/menu.swf", "FWS evil"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFolders folders;
        folders.dir.Write("prog/Data/templates-/0000_templates/HorClassic/menu.swf", player);
        folders.dir.Write("prog/Data/templates-/0000_templates/Accrodion/menu.swf", "FWS another player");
        folders.dir.Write("prog/Data/tmp/curr_template/menu.swf", player);
        c.edit(folders);
        // The "another movie" case overwrites the working `menu.swf` with content matching no
        // template player, which also yields an empty result.
        EXPECT_EQ(ScriptableMovieHash(folders.program, folders.work), c.trusted ? Sha256Hex(player) : "");
    }
}
