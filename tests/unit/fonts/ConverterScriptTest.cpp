// The converter's script: the installed one names the documented glyph set,
// and faulty scripts are refused with the line that is wrong.
#include "ConverterScript.h"
#include "FontOutlines.h"
#include "WebFontSubset.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include "StatusAssert.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <woff2/decode.h>

#include <algorithm>
#include <filesystem>

namespace {

// A fixed system font path. The tests that need it skip when the file is absent.
const std::string kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Parses the script shipped in the source tree, whose root comes from LK_SOURCE_DIR.
ConverterScript InstalledScript() {
    return Must(ParseConverterScript(TempDir::Read(std::string(LK_SOURCE_DIR) + "/data/Fonts/convert_font_script")));
}

// binary_search requires codePoints sorted ascending, which the first test checks.
bool Has(const ConverterScript& s, uint32_t code) {
    return std::binary_search(s.codePoints.begin(), s.codePoints.end(), code);
}

TEST(ConverterScript, InstalledScriptNamesLatinCyrillicAndPunctuation) {
    const ConverterScript s = InstalledScript();
    EXPECT_EQ(s.input, "custom_font.ttf");
    EXPECT_EQ(s.output, "custom_font.swf");
    EXPECT_EQ(s.className, "LarkspireFont");
    // Samples the covered ranges: both ends of printable ASCII, Latin-1 letters, Latin Extended-A,
    // Cyrillic, and punctuation and symbols such as the em dash, quotes, ellipsis, euro and numero
    // sign.
    for (uint32_t code : {0x20u, 0x7Eu, 0xE9u, 0xFFu, 0x100u, 0x17Fu, 0x401u, 0x416u, 0x44Fu, 0x491u, 0x2014u,
                          0x201Cu, 0x2026u, 0x20ACu, 0x2116u})
        EXPECT_TRUE(Has(s, code)) << std::hex << code;
    // Control codes at block edges, the first code past Latin Extended-A, a Greek letter, a
    // Cyrillic letter outside the set and a CJK ideograph must all be absent.
    for (uint32_t code : {0x1Fu, 0x7Fu, 0x9Fu, 0x180u, 0x3A9u, 0x4E9u, 0x4E00u}) EXPECT_FALSE(Has(s, code)) << std::hex << code;
    EXPECT_TRUE(std::is_sorted(s.codePoints.begin(), s.codePoints.end()));
}

TEST(ConverterScript, FaultyScriptsAreRefusedNamingTheLine) {
    // Three valid lines. Each case adds a fault, or drops a required setting, and expects a
    // fragment of the message, with the line number where one is given.
    const std::string head = "input a.ttf\noutput a.swf\nclass F\n";
    struct Case {
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {head, "no glyphs"},
        {"output a.swf\nclass F\nglyphs 41\n", "required"},
        {head + "glyphs 5A-41\n", "line 4: range out of order"},
        {head + "glyphs 10000\n", "above FFFF"},
        {head + "glyphs zz\n", "not a hex"},
        {head + "glyphs\n", "needs code points"},
        {"input ../a.ttf\n", "line 1: input must be a file name"},
        {"output /tmp/a.swf\n", "output must be a file name"},
        {"class 9Lives\n", "not a class name"},
        {"class My.Font\n", "not a class name"},
        {"input a.ttf b.ttf\n", "takes one value"},
        {"colour red\n", "unknown setting colour"},
    };
    for (const auto& c : cases) {
        const auto s = ParseConverterScript(c.text);
        EXPECT_FALSE(s) << c.text;
        const std::string error = s.Error().Text();
        // Only a substring is matched, so the wording around each fragment may vary.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ConverterScript, NameKeepsBlanksAndCommentsAreIgnored) {
    // A # starts a comment even mid-line. The name keeps its inner spaces but loses the outer
    // ones. Both U+-prefixed and bare hex parse, so 41-43 expands to 41, 42, 43.
    auto s = ParseConverterScript("# header\ninput a.ttf  # the font\noutput a.swf\nclass F\nname  My Menu Font \n"
                                  "glyphs U+0041-U+0043 0061\n");
    ASSERT_TRUE(IsOk(s));
    EXPECT_EQ(s->fontName, "My Menu Font");
    EXPECT_EQ(s->codePoints, (std::vector<uint32_t>{0x41, 0x42, 0x43, 0x61}));
}

TEST(FontOutlines, DejaVuSerifGivesEveryScriptCharacterItHas) {
    if (!std::filesystem::exists(kDejaVuSerif)) GTEST_SKIP() << "no " << kDejaVuSerif;
    const ConverterScript s = InstalledScript();
    EmbeddedFont font;
    ASSERT_TRUE(IsOk(LoadFontOutlines(kDejaVuSerif, s.codePoints, font)));
    EXPECT_EQ(font.name, "DejaVu Serif");
    EXPECT_FALSE(font.bold);
    EXPECT_GT(font.ascent, font.descent);
    // Returns null when the loader produced no glyph for that code.
    auto find = [&](uint16_t code) -> const GlyphOutline* {
        for (const auto& g : font.glyphs)
            if (g.code == code) return &g;
        return nullptr;
    };
    // Latin, Cyrillic and punctuation all have outlines; the space has none.
    for (uint16_t code : {u'A', u'é', u'Ł', u'Ж', u'я', u'—', u'€'}) {
        const GlyphOutline* g = find(code);
        ASSERT_TRUE(g) << std::hex << code;
        EXPECT_FALSE(g->contours.empty()) << std::hex << code;
        EXPECT_GT(g->advance, 0) << std::hex << code;
    }
    ASSERT_TRUE(find(u' '));
    EXPECT_TRUE(find(u' ')->contours.empty());
    // No outline, but the width of a space all the same.
    EXPECT_GT(find(u' ')->advance, 0);
    // Capital letters stand above the baseline: y points down in the movies.
    for (const auto& c : find(u'H')->contours) EXPECT_LE(c.start.y, 0.5);
    // Code points the font lacks get no glyph, so there can be fewer glyphs than code points.
    EXPECT_LE(font.glyphs.size(), s.codePoints.size());
}

// The web font holds the font movie's characters, and only those: a smaller
// download than the whole font, and the same text either way.
TEST(WebFontSubset, HoldsTheScriptsCharactersTheFontHas) {
    if (!std::filesystem::exists(kDejaVuSerif)) GTEST_SKIP() << "no " << kDejaVuSerif;
    const ConverterScript s = InstalledScript();
    EXPECT_EQ(s.webFont, "custom_font.woff2");
    const std::vector<uint8_t> woff2 = Must(WriteWebFontSubset(kDejaVuSerif, s.codePoints));
    ASSERT_FALSE(woff2.empty());
    // WOFF2 data begins with the signature "wOF2".
    EXPECT_EQ(std::string(woff2.begin(), woff2.begin() + 4), "wOF2");
    // The subset must be under a quarter of the full font file's size.
    EXPECT_LT(woff2.size(), std::filesystem::file_size(kDejaVuSerif) / 4);

    // Decodes the subset back to TrueType so FreeType can report which characters it maps.
    std::string sfnt(woff2::ComputeWOFF2FinalSize(woff2.data(), woff2.size()), '\0');
    woff2::WOFF2StringOut out(&sfnt);
    ASSERT_TRUE(woff2::ConvertWOFF2ToTTF(woff2.data(), woff2.size(), &out));
    FT_Library ft;
    ASSERT_EQ(FT_Init_FreeType(&ft), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Memory_Face(ft, reinterpret_cast<const FT_Byte*>(sfnt.data()), FT_Long(out.Size()), 0, &face), 0);
    EmbeddedFont movie;
    ASSERT_TRUE(IsOk(LoadFontOutlines(kDejaVuSerif, s.codePoints, movie)));
    size_t mapped = 0;
    // Counts the script's code points the decoded subset maps. That count must equal the glyphs
    // the outline loader produced, so both outputs hold the same characters.
    for (uint32_t c : s.codePoints) mapped += FT_Get_Char_Index(face, c) != 0;
    EXPECT_EQ(mapped, movie.glyphs.size());
    // Greek and arrows are in DejaVu Serif but not in the script.
    for (uint32_t c : {0x3A9u, 0x2192u}) EXPECT_EQ(FT_Get_Char_Index(face, c), 0u) << std::hex << c;
    EXPECT_STREQ(face->family_name, "DejaVu Serif");
    FT_Done_Face(face);
    FT_Done_FreeType(ft);

    const auto missing = WriteWebFontSubset("/nonexistent.ttf", s.codePoints);
    EXPECT_FALSE(missing);
    // An unreadable source font fails with a message containing "cannot read".
    EXPECT_NE(missing.Error().Text().find("cannot read"), std::string::npos) << missing.Error().Text();
}

TEST(FontOutlines, FilesThatAreNoFontsAreRefused) {
    TempDir dir;
    dir.Write("fake.ttf", "not a font at all");
    EmbeddedFont font;
    const CStatus fake = LoadFontOutlines(dir / "fake.ttf", {0x41}, font);
    EXPECT_FALSE(fake);
    EXPECT_NE(fake.Error().Text().find("not a font file"), std::string::npos) << fake.Error().Text();
    // A missing file is refused as well, and its message is not checked.
    EXPECT_FALSE(LoadFontOutlines(dir / "missing.ttf", {0x41}, font));
}

}  // namespace
