#pragma once
// The phrase table: every interface text by number, in English and Russian.
#include <map>
#include <string>

enum enum_language : int { LANG_ENGLISH = 0, LANG_RUSSIAN = 1 };

// Phrase numbers run from 0 to 502; numbers without a row have no text.
enum enum_phrases : int { PHRASE_FIRST = 0, PHRASE_LAST = 502 };

class CLang {
public:
    CLang();
    virtual ~CLang();

    // Text of `str_ID` in `lang`; "" for a number without text; an error text
    // (returned as the phrase) for a language other than 0 and 1.
    std::string GetString(enum_phrases str_ID, enum_language lang) const;
    std::string GetString(int str_ID, int lang) const {
        return GetString(static_cast<enum_phrases>(str_ID), static_cast<enum_language>(lang));
    }

    enum_language GetLanguage() const { return m_nLanguage; }
    void SetLanguage(enum_language lang) { m_nLanguage = lang; }

    // Fills both maps with the whole table. Always true.
    bool LoadPhrases();

    std::map<enum_phrases, std::string> m_mapRussian;
    std::map<enum_phrases, std::string> m_mapEnglish;
    enum_language m_nLanguage = LANG_ENGLISH;
};

// The process-wide table. Its phrases are loaded on first use, so code and tests
// that run without the start-up sequence still see the texts.
CLang& Lang();

// GetString(nID, GetLanguage()) on the process-wide table.
std::string GetPhrase(int nID);

// The language the start-up sequence puts in force (English unless a start-up
// option asked for another one). Setting it also switches the table at once.
enum_language StartupLanguage();
void SetStartupLanguage(enum_language lang);
