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
