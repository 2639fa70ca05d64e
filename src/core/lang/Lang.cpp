/*
 * Keeps one process-wide CLang whose English and Russian maps are filled from the built-in phrase
 * rows on first use. GetPhrase reads that table in its current language, and SetStartupLanguage
 * both records the start-up language and switches the table to it.
 */
#include "lang/Lang.h"

#include "lang/PhraseTables.h"

namespace {
enum_language g_startupLanguage = LANG_ENGLISH;

// Clears first, so reloading replaces the table; a number listed twice keeps its last row.
void Fill(std::map<enum_phrases, std::string>& map, const std::vector<PhraseRow>& rows) {
    map.clear();
    for (const auto& row : rows) map[static_cast<enum_phrases>(row.number)] = row.text;
}
}  // namespace

CLang::CLang() = default;
CLang::~CLang() = default;

bool CLang::LoadPhrases() {
    Fill(m_mapEnglish, EnglishPhraseRows());
    Fill(m_mapRussian, RussianPhraseRows());
    return true;
}

std::string CLang::GetString(enum_phrases str_ID, enum_language lang) const {
    const std::map<enum_phrases, std::string>* map = nullptr;
    if (lang == LANG_ENGLISH)
        map = &m_mapEnglish;
    else if (lang == LANG_RUSSIAN)
        map = &m_mapRussian;
    else
        return "Error in\nCLang::GetString(enum_phrases str_ID, enum_language lang)!\nUnknown string!";
    auto it = map->find(str_ID);
    return it == map->end() ? std::string() : it->second;
}

CLang& Lang() {
    // Built once, on the first call; the language put in force is whatever SetStartupLanguage
    // stored before that call.
    static CLang lang = [] {
        CLang l;
        l.LoadPhrases();
        l.SetLanguage(g_startupLanguage);
        return l;
    }();
    return lang;
}

std::string GetPhrase(int nID) {
    const CLang& lang = Lang();
    return lang.GetString(static_cast<enum_phrases>(nID), lang.GetLanguage());
}

enum_language StartupLanguage() { return g_startupLanguage; }

void SetStartupLanguage(enum_language lang) {
    g_startupLanguage = lang;
    Lang().SetLanguage(lang);
}
