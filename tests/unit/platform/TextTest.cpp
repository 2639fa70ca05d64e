#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Text, Utf16RoundTrip) {
    const std::string cases[] = {"", "plain ASCII", "Меню сайта", "mixed é ü \xF0\x9F\x98\x80 emoji"};
    for (const auto& s : cases) {
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
        EXPECT_EQ(Utf16LeBytesToUtf8(Utf8ToUtf16LeBytes(s)), s);
    }
    EXPECT_EQ(Utf8ToUtf16LeBytes("A\xD0\x96"), std::string("A\0\x16\x04", 4));
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // surrogate pair
}

TEST(Text, InvalidUtf8BecomesReplacementCharacter) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), std::u16string(u"a\uFFFDb"));
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), std::u16string(u"\uFFFD"));
}

TEST(Text, Utf8Validity) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"menu_data/icon.png", true},
        {"Меню \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"caf\xE9.png", false},               // Latin-1
        {"\xC0\xAF", false},                  // overlong "/"
        {"\xE0\x80\xAF", false},              // overlong, three bytes
        {"\xED\xA0\x80", false},              // a surrogate
        {"\xF4\x90\x80\x80", false},          // past U+10FFFF
        {"\xE2\x82", false},                  // cut short
        {"\x80", false},                      // a stray continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << EscapeControls(c.text);
}

// Names and texts from other people's files are shown with their control
// characters visible: an ESC or OSC sequence must not reach the terminal.
TEST(Text, ControlCharactersAreShownEscaped) {
    struct Case {
        std::string text;
        bool keepLineBreaks;
        std::string shown;
    } cases[] = {
        {"plain Меню", true, "plain Меню"},
        {"\x1b[2J\x1b]0;title\x07", true, "\\x1b[2J\\x1b]0;title\\x07"},
        {"a\r\nb\tc", true, "a\\x0d\nb\tc"},
        {"a\nb\tc", false, "a\\x0ab\\x09c"},
        {"del\x7f", true, "del\\x7f"},
        {"csi \xC2\x9B" "31m", true, "csi \\u009b31m"},  // C1 control in UTF-8
        {"caf\xE9", true, "caf\\xe9"},                   // not UTF-8
        {std::string("nul\0x", 5), true, "nul\\x00x"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.text, c.keepLineBreaks), c.shown) << c.shown;
}
