#pragma once
// The built-in phrase rows of each language, in phrase number order.
#include <vector>

struct PhraseRow {
    int number;
    const char* text;  // UTF-8
};

const std::vector<PhraseRow>& EnglishPhraseRows();
const std::vector<PhraseRow>& RussianPhraseRows();
