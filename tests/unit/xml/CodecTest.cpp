// Value encodings: text form -> value (with the "assigned" result) and back.
#include <gtest/gtest.h>

#include "xml/XmlHelpers.h"

namespace {

// Text to read, whether XmlTextToBool should assign, and the value it should give if it does.
struct BoolCase { const char* text; bool assigned; bool value; };

TEST(XmlCodec, BoolReadsKnownWordsInAnyCaseAndLeavesOthers) {
    // The accepted words are 1, true, yes, enable and 0, false, no, disable, in any case; any
    // other text, including words with spaces around them, returns false.
    const BoolCase cases[] = {
        {"1", true, true},      {"true", true, true},   {"YES", true, true},   {"Enable", true, true},
        {"0", true, false},     {"FALSE", true, false}, {"No", true, false},   {"disable", true, false},
        {"2", false, false},    {"", false, false},     {" 1", false, false},  {"on", false, false},
        {"yes ", false, false},
    };
    for (const auto& c : cases) {
        // Each case runs from both starting values, so an unassigned variable is shown to keep its
        // old value rather than turn false.
        for (bool start : {false, true}) {
            bool v = start;
            EXPECT_EQ(XmlTextToBool(c.text, v), c.assigned) << '"' << c.text << '"';
            EXPECT_EQ(v, c.assigned ? c.value : start) << '"' << c.text << '"';
        }
    }
    EXPECT_EQ(XmlBoolToText(true), "1");
    EXPECT_EQ(XmlBoolToText(false), "0");
}

struct IntCase { const char* text; bool assigned; int32_t value; };

TEST(XmlCodec, IntReadsLeadingDecimalNumber) {
    // Leading spaces and a sign are accepted, and reading stops at the first non-digit. Text with
    // no digits still assigns 0, only empty text returns false, and values outside the int32 range
    // clamp: 99999999999 gives 2147483647.
    const IntCase cases[] = {
        {"42", true, 42},          {"-17", true, -17},        {"+8", true, 8},
        {"  12px", true, 12},      {"abc", true, 0},          {"-", true, 0},
        {"3.9", true, 3},          {"0x10", true, 0},         {"", false, 777},
        {"99999999999", true, 2147483647}, {"-99999999999", true, -2147483647 - 1},
        {"-2147483648", true, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        // 777 survives only in the empty-text case.
        int32_t v = 777;
        EXPECT_EQ(XmlTextToInt(c.text, v), c.assigned) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(XmlIntToText(-305), "-305");
    EXPECT_EQ(XmlIntToText(0), "0");
}

TEST(XmlCodec, ColourIsWrittenRedFirstAndStoredRedLow) {
    const uint32_t clr = 0x0CAB12;  // red 12, green AB, blue 0C
    // The text is 0xRRGGBB, so the low byte 12 is written first.
    EXPECT_EQ(XmlColorToText(clr), "0x12AB0C");
    EXPECT_EQ(XmlColorToText(0xFFFFFF), "0xFFFFFF");
    EXPECT_EQ(XmlColorToText(0), "0x000000");

    // Reading takes an optional 0x or 0X, parses hex digits up to the first other character, then
    // swaps the bytes. "FF" is the number 0x0000FF, meaning blue FF, stored as 0xFF0000. Digits
    // above 24 bits are dropped, so 0x1112AB0C reads as 0x12AB0C. "zz" and "0x" still assign 0.
    struct { const char* text; uint32_t value; } cases[] = {
        {"0x12AB0C", clr}, {"0x12ab0c", clr}, {"12AB0C", clr}, {"0X12ab0c", clr}, {"12ab0cZZ", clr},
        {"0x12AB0C 7", clr}, {"FF", 0xFF0000}, {"zz", 0}, {"0x", 0}, {"0x1112AB0C", clr},
    };
    for (const auto& c : cases) {
        uint32_t v = 0x123456;
        EXPECT_TRUE(XmlTextToColor(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    uint32_t v = 0x123456;
    // Only empty text returns false and leaves the value as it was.
    EXPECT_FALSE(XmlTextToColor("", v));
    EXPECT_EQ(v, 0x123456u);
}

TEST(XmlCodec, RealUsesDefaultStreamFormat) {
    // Output follows the default ostream format, six significant digits with exponent form at the
    // extremes: 1.0/3 gives 0.333333 and 0.00001 gives 1e-05.
    struct { double value; const char* text; } cases[] = {
        {1.4, "1.4"}, {0.5, "0.5"}, {10.0, "10"}, {-2.25, "-2.25"}, {1.0 / 3, "0.333333"},
        {123456789.0, "1.23457e+08"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlRealToText(c.value), c.text);
}

TEST(XmlCodec, RealReadsLeadingNumberAndAlwaysAssigns) {
    // The longest leading number after spaces is read; text with no number gives 0.0, and a comma
    // ends the number, so 7,5 reads 7.
    struct { const char* text; double value; } cases[] = {
        {"1.5", 1.5}, {"  -0.25x", -0.25}, {"+3", 3.0}, {"2e2", 200.0}, {".5", 0.5},
        {"", 0.0}, {"abc", 0.0}, {"-", 0.0}, {"--1", 0.0}, {"7,5", 7.0},
    };
    for (const auto& c : cases) {
        double v = 99.0;
        EXPECT_TRUE(XmlTextToReal(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(XmlCodec, SaturationIsPercentOverHundredAndTruncated) {
    // The text is a fraction, and the percent is that fraction times 100, truncated toward zero:
    // 0.555 gives 55, -0.255 gives -25, and empty text gives 0.
    struct { const char* text; int32_t percent; } reads[] = {
        {"0.555", 55}, {"0.3", 30}, {"1", 100}, {"0", 0}, {"", 0}, {"0.999", 99}, {"-0.255", -25},
    };
    for (const auto& c : reads) {
        int32_t p = 77;
        EXPECT_TRUE(XmlTextToSaturation(c.text, p)) << c.text;
        EXPECT_EQ(p, c.percent) << c.text;
    }
    // Writing divides by 100 and uses the real format, so 100 becomes "1".
    EXPECT_EQ(XmlSaturationToText(30), "0.3");
    EXPECT_EQ(XmlSaturationToText(100), "1");
    EXPECT_EQ(XmlSaturationToText(0), "0");
}

TEST(XmlCodec, EverySaturationPercentSurvivesWriteAndRead) {
    // 29, 57 and 58 come back one lower with a bare truncation of the product.
    for (int32_t percent = 0; percent <= 100; ++percent) {
        int32_t back = -1;
        XmlTextToSaturation(XmlSaturationToText(percent), back);
        EXPECT_EQ(back, percent);
    }
}

TEST(XmlCodec, AttributeShortcutsUseTheCodecs) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    XmlWriteBool(e, "b", true);
    XmlWriteInt(e, "i", -3);
    XmlWriteColor(e, "c", 0x0CAB12);
    XmlWriteReal(e, "r", 0.75);
    XmlWriteSaturation(e, "s", 57);
    XmlWriteString(e, "t", "a<b");
    // Attributes appear in the order they were written, the colour as 0xRRGGBB text, saturation as
    // a fraction (57 gives 0.57), and '<' escaped.
    EXPECT_EQ(XmlNodeText(e), R"(<e b="1" i="-3" c="0x12AB0C" r="0.75" s="0.57" t="a&lt;b"/>)");

    bool b = false; int32_t i = 0, s = 0; uint32_t c = 0; double r = 0; std::string t;
    // Every reader returns true when its attribute exists, and each value comes back as it was
    // written.
    EXPECT_TRUE(XmlReadBool(e, "b", b) && XmlReadInt(e, "i", i) && XmlReadColor(e, "c", c) &&
                XmlReadReal(e, "r", r) && XmlReadSaturation(e, "s", s) && XmlReadString(e, "t", t));
    EXPECT_EQ(b, true); EXPECT_EQ(i, -3); EXPECT_EQ(c, 0x0CAB12u); EXPECT_EQ(r, 0.75); EXPECT_EQ(s, 57);
    EXPECT_EQ(t, "a<b");

    // Missing attributes: bool, int and colour keep their value, real reads 0.0, string "".
    b = true; i = 5; c = 9; r = 4; t = "x";
    EXPECT_FALSE(XmlReadBool(e, "none", b));
    EXPECT_FALSE(XmlReadInt(e, "none", i));
    EXPECT_FALSE(XmlReadColor(e, "none", c));
    // The return values of the real and string readers are not checked, only what they assign.
    XmlReadReal(e, "none", r);
    XmlReadString(e, "none", t);
    EXPECT_EQ(b, true); EXPECT_EQ(i, 5); EXPECT_EQ(c, 9u); EXPECT_EQ(r, 0.0); EXPECT_EQ(t, "");
}

}  // namespace
