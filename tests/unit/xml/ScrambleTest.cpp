// The character shift of the container text.
#include <gtest/gtest.h>

#include <random>

#include "ScrambleKey.h"
#include "xml/Scramble.h"

namespace {

// The program key has 35 characters, each inside 33..126, the only range the shift takes key
// characters from, so none of them is skipped.
TEST(Scramble, ProgramKeyHas35PrintableCharacters) {
    std::string key = kScrambleKey;
    EXPECT_EQ(key.size(), 35u);
    for (unsigned char ch : key) EXPECT_TRUE(ch >= 33 && ch <= 126) << int(ch);
}

// Every text is scrambled and unscrambled with three keys: the program key, a single character,
// and one built from the range ends. The scrambled length always equals the input length, and this
// includes the empty text and multi-byte UTF-8.
TEST(Scramble, RoundTripGivesTheTextBack) {
    std::string allPrintable;
    for (int c = 32; c <= 126; ++c) allPrintable += char(c);
    const std::string texts[] = {
        "",
        allPrintable,
        "line one\nline two\r\n  indented   blanks",
        "<menu a=\"1\">\n\t<x b='&amp;'/>\t\t</menu>",
        "Привет, «мир» — ї п » € 𝄞",
        std::string(1000, '~') + std::string(1000, '!'),
    };
    for (const std::string& key : {std::string(kScrambleKey), std::string("A"), std::string("~~~!")}) {
        for (const std::string& text : texts) {
            std::string scrambled = ScrambleText(text, key);
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_EQ(UnscrambleText(scrambled, key), text) << "key " << key;
        }
    }
}

TEST(Scramble, ShiftsPrintablesOnlyAndStoresTabAsEight) {
    // Key "B" shifts by 33 ('B' - 33); '~' wraps around to 33 + 32.
    EXPECT_EQ(ScrambleText("!A~", "B"), std::string("BbA"));
    // A tab becomes byte 8 whatever the key is.
    EXPECT_EQ(ScrambleText("a\tb", "!"), std::string("a\x08" "b"));
    // Unscrambling turns 8 back into a tab and also turns a tab into 8, so a text that held byte 8
    // before scrambling comes back with a tab there.
    EXPECT_EQ(UnscrambleText(std::string("a\x08" "b\x09"), "!"), std::string("a\tb\x08"));
    // Space, line breaks, DEL and bytes above 127 lie outside 33..126 and pass through unchanged.
    EXPECT_EQ(ScrambleText(" \n\r\x7f\xc3\xa9", "B"), " \n\r\x7f\xc3\xa9");
}

TEST(Scramble, KeyCharactersOutsideRangeAreNeverUsed) {
    const std::string text = "The quick brown fox <jumps> over the lazy dog!";
    const std::string clean = "K3y#";
    // Only K, 3, y and # fall inside 33..126. The other bytes are skipped as the key is cycled, so
    // the dirty key acts as "K3y#" in both directions.
    const std::string dirty = std::string("\x01") + "K \x7f" "3y\x1f" "#\xff";
    EXPECT_EQ(ScrambleText(text, dirty), ScrambleText(text, clean));
    EXPECT_EQ(UnscrambleText(ScrambleText(text, clean), dirty), text);
    // A key with nothing usable leaves the text as it is (tabs aside).
    EXPECT_EQ(ScrambleText("abc", std::string(" \x01", 2)), "abc");
}

// The key position moves only on printables. A blank, a line break, a tab (stored as 8) and the
// two UTF-8 bytes take no key character, so the printables get the same shifted values as in
// packed.
TEST(Scramble, OnlyShiftedCharactersAdvanceTheKey) {
    const std::string key = "AbZ";
    std::string packed = ScrambleText("abcdef", key);
    std::string spaced = ScrambleText("a b\n\tc\xc3\xa9" "def", key);
    std::string expected = std::string() + packed[0] + ' ' + packed[1] + "\n\x08" + packed[2] + "\xc3\xa9" +
                           packed.substr(3);
    EXPECT_EQ(spaced, expected);
}

// Character by character, as plainly as the rule reads; the fast path must agree.
std::string ReferenceShift(const std::string& text, const std::string& key, bool forward) {
    // d stays 0 when no key character is usable. An empty key skips the loop, so the modulo by
    // key.size() never runs with zero.
    std::string out;
    size_t k = 0;
    for (unsigned char c : text) {
        if (c >= 33 && c <= 126) {
            int d = 0;
            for (size_t tries = 0; tries < key.size(); ++tries) {
                unsigned char kc = key[k];
                // The index also moves past skipped characters, so the next printable starts after
                // the character that was used.
                k = (k + 1) % key.size();
                if (kc >= 33 && kc <= 126) { d = kc - 33; break; }
            }
            // Going backward adds 94 - d instead of subtracting d, which keeps the sum
            // non-negative. With d = 33, 'b' (98) gives 65 + 61 = 126, mod 94 = 32, and 33 + 32 is
            // 'A'.
            c = static_cast<unsigned char>(33 + ((c - 33 + (forward ? d : 94 - d)) % 94));
        } else if (c == 9) {
            c = 8;
        } else if (c == 8 && !forward) {
            c = 9;
        }
        out += static_cast<char>(c);
    }
    return out;
}

TEST(Scramble, LongTextsMatchTheCharacterRule) {
    // Seed 7 makes the generated texts the same on every run.
    std::mt19937 random(7);
    // Mostly markup-like ASCII with blanks, tabs, line breaks, 8, DEL and UTF-8 bytes mixed in.
    const std::string alphabet = std::string("<>=\"/&;]!~ azAZ09\t\n\x08\x7f") + "\xd0\xbf\xc3\xa9";
    const std::string keys[] = {std::string(kScrambleKey), "Q", std::string("\x01K\x7f" "3y ~#", 8),
                                "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ"};
    for (const std::string& key : keys) {
        for (size_t length : {15u, 16u, 17u, 100u, 4099u}) {
            std::string text;
            for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
            text = "abc" + text;  // the first three characters stay out of the dropped set
            std::string scrambled = ScrambleText(text, key);
            EXPECT_EQ(scrambled, ReferenceShift(text, key, true)) << "length " << length;
            // The backward rule is checked on the scrambled bytes, not against the text, because
            // unscrambling also swaps 8 and 9, so the round trip is not the identity here.
            EXPECT_EQ(UnscrambleText(scrambled, key), ReferenceShift(scrambled, key, false)) << "length " << length;
        }
    }
}

TEST(Scramble, ByteOrderMarkSeenAsCyrillicIsDroppedAtTheStartOnly) {
    const std::string key = "Q";
    const std::string body = ScrambleText("<a/>", key);
    const std::string pe = "\xd0\xbf", raquo = "\xc2\xbb", yi = "\xd1\x97";
    // Pe, raquo and yi together form a UTF-8 byte-order mark read in a Cyrillic code page. They
    // are dropped at the start, whether they appear as a run or alone.
    EXPECT_EQ(UnscrambleText(pe + raquo + yi + body, key), "<a/>");
    EXPECT_EQ(UnscrambleText(raquo + body, key), "<a/>");
    // From the fourth character on they are ordinary text.
    const std::string x = ScrambleText("x", key);
    EXPECT_EQ(UnscrambleText(x + x + x + pe + raquo, key), "xxx" + pe + raquo);
    // Positions count characters, not bytes. Pe here is the second character and is dropped, while
    // yi, the fourth, is kept.
    EXPECT_EQ(UnscrambleText(x + pe + x + yi, key), "xx" + yi);
}

}  // namespace
