/*
 * Exercises the phrase tables through CLang and the global GetPhrase. It covers lookup by phrase
 * number and language index (0 English, 1 Russian), the fixed error text for any other language,
 * and empty text for reserved or unknown numbers. It also checks the Russian rows against the
 * English ones and the whole English table against a fixture file. Each test loads its own CLang
 * through LoadPhrases, except the GetPhrase test, which changes the shared current language and
 * sets it back.
 */
#include "lang/Lang.h"
#include "lang/PhraseTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace {
// GetString returns this text, whatever the phrase, for a language index outside 0 and 1 (2 and -1
// below).
const std::string kUnknownLanguage =
    "Error in\nCLang::GetString(enum_phrases str_ID, enum_language lang)!\nUnknown string!";

// A failed load is reported against the calling test without stopping it.
CLang Loaded() {
    CLang lang;
    EXPECT_TRUE(lang.LoadPhrases());
    return lang;
}

// Counts non-overlapping matches by resuming after each one: Count("%i and %i", "%i") is 2.
size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + what.size())) ++n;
    return n;
}
}  // namespace

TEST(LangTest, LooksUpByLanguage) {
    const CLang lang = Loaded();
    EXPECT_EQ(lang.GetString(0, 0), "Error copying file!");
    EXPECT_EQ(lang.GetString(0, 1), "Ошибка копирования файла!");
    EXPECT_EQ(lang.GetString(0, 2), kUnknownLanguage);
    EXPECT_EQ(lang.GetString(0, -1), kUnknownLanguage);
}

TEST(LangTest, TextsAreReturnedExactly) {
    const CLang lang = Loaded();
    struct Row {
        int number;
        int language;
        std::string text;
    } rows[] = {
        {4, 0, "Fail to open file "},
        {4, 1, "Не удалось открыть файл"},
        {6, 0, " is read only. Do you want delete it?"},
        {6, 1, " только для чтения. Вы хотите удалить его?"},
        {8, 0, "Unknown menu type: \""},
        {41, 0, "The text that will be shown on the button. For example \"Search!\" "},
        {121, 0, "Replace \"a_b_c\" string with this value when inserting menu to HTML \n so.addVariable(\"page_code\", \"a_b_c\"); \n"},
        {177, 0, "Generate Site Structure\n Creates site structure and all valid html files with \nappropriate links and other necessary information"},
        {197, 0, "%i skins and %i behavior presets loaded. "},
        {215, 0, "Publish"},
        {229, 0, "Publish"},
        {215, 1, "Публикация"},
        {229, 1, "Опубликовать"},
        {302, 0, "Media"},
        {303, 0, "Here you can set media files"},
        {304, 0, "Media (menu elements appearance)"},
        {427, 1, "Горизонтальный"},
        {428, 1, "Вертикальный"},
    };
    // Rows 215 and 229 share their English text but not their Russian one, so each language is
    // looked up on its own. Leading and trailing spaces are part of the texts.
    for (const auto& r : rows) EXPECT_EQ(lang.GetString(r.number, r.language), r.text) << "phrase " << r.number;
    EXPECT_NE(lang.GetString(305, 0), "");
    const std::string p484 = lang.GetString(484, 0);
    // rfind from position 0 is a prefix check: 484 begins with this text, and its "\n\r" breaks
    // come in that order.
    EXPECT_EQ(p484.rfind("Set here the address that your open_menu_data.xml will be placed at.\n\rFor example ", 0), 0u);
    EXPECT_NE(p484.find("\n\rIt will be used for generating sitemap.xml"), std::string::npos);
}

TEST(LangTest, EmptyAndUnknownPhrases) {
    const CLang lang = Loaded();
    for (int n : {131, 325, 340, 342, 364, 424, 426}) {
        EXPECT_EQ(lang.GetString(n, 0), "") << n;
        EXPECT_EQ(lang.GetString(n, 1), "") << n;
    }
    EXPECT_EQ(lang.GetString(133, 0), "Width of the border fade out mask");
    EXPECT_EQ(lang.GetString(133, 1), "");
    // Numbers without any row, negative or far out of range, give empty text in both languages
    // rather than the language error.
    for (int n : {5, 503, -1, 100000}) {
        EXPECT_EQ(lang.GetString(n, 0), "") << n;
        EXPECT_EQ(lang.GetString(n, 1), "") << n;
    }
}

// Every phrase exists in both languages with the same placeholders and line
// breaks, so a formatted or multi-line text reads the same way in Russian.
TEST(LangTest, RussianTableMatchesEnglish) {
    const auto& en = EnglishPhraseRows();
    const auto& ru = RussianPhraseRows();
    ASSERT_EQ(en.size(), ru.size());
    for (size_t i = 0; i < en.size(); ++i) {
        const std::string e = en[i].text, r = ru[i].text;
        ASSERT_EQ(en[i].number, ru[i].number) << "row " << i;
        // Phrase 133 has English text only, and empty English rows need no Russian text.
        if (en[i].number == 133 || e.empty()) continue;
        EXPECT_FALSE(r.empty()) << "phrase " << en[i].number;
        if (en[i].number != 184 && en[i].number != 185) {  // web addresses
            EXPECT_NE(r, e) << "untranslated phrase " << en[i].number;
        }
        for (const char* token : {"%i", "%s", "%d", "\n", "\r"})
            EXPECT_EQ(Count(r, token), Count(e, token)) << "phrase " << en[i].number << " token " << token;
    }
    // The Russian table has exactly 8 empty rows: the 7 phrases checked empty in both languages,
    // plus 133.
    EXPECT_EQ(std::count_if(ru.begin(), ru.end(), [](const PhraseRow& r) { return r.text[0] == '\0'; }), 8);
}

TEST(LangTest, GetPhraseUsesTheCurrentLanguage) {
    EXPECT_EQ(GetPhrase(7), "Error");
    Lang().SetLanguage(LANG_RUSSIAN);
    EXPECT_EQ(GetPhrase(7), "Ошибка");
    // The current language is shared state, so the test puts English back before it ends.
    SetStartupLanguage(LANG_ENGLISH);
    EXPECT_EQ(GetPhrase(7), "Error");
    EXPECT_EQ(GetPhrase(9999), "");
}

// The whole English table against its expected texts (one "number<TAB>text" line
// per phrase, "\n" and "\r" written as escapes): a changed character anywhere fails.
TEST(LangTest, EnglishTableMatchesTheExpectedTextsWhole) {
    std::ifstream in(std::string(LK_FIXTURES_DIR) + "/lang/english.txt");
    ASSERT_TRUE(in);
    const CLang lang = Loaded();
    std::set<int> listed;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const int number = std::stoi(line.substr(0, tab));
        std::string expected;
        // A backslash followed by n or r becomes that control character, and any other backslash
        // is kept. The fixture text a\nb therefore yields a, a line feed, b.
        for (size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == 'r')) {
                expected += line[++i] == 'n' ? '\n' : '\r';
            } else {
                expected += line[i];
            }
        }
        listed.insert(number);
        EXPECT_EQ(lang.GetString(number, 0), expected) << "phrase " << number;
    }
    // Distinct numbers are counted, so a duplicated fixture line would still count once toward the
    // 452.
    EXPECT_EQ(listed.size(), 452u);
    // The web addresses are the product's own; the link captions carry them.
    for (int n : {184, 185}) EXPECT_EQ(lang.GetString(n, 0).rfind("http", 0), 0u) << n;
    EXPECT_EQ(lang.GetString(198, 0), "Visit Website  " + lang.GetString(184, 0));
    EXPECT_EQ(lang.GetString(199, 0), "Visit Website  " + lang.GetString(185, 0));
    // 484 names example addresses of its own (checked above); every other number
    // is reserved and has no text.
    for (int n = 0; n <= 502; ++n) {
        if (listed.count(n) || n == 184 || n == 185 || n == 198 || n == 199 || n == 484) continue;
        EXPECT_EQ(lang.GetString(n, 0), "") << "reserved phrase " << n;
    }
}
