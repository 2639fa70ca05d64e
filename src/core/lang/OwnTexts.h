#pragma once
// Our own interface texts beside the phrase table, each named once in
// OwnTexts.def with its English and Russian wording.
#include <string>

enum class EText : int {
#define LK_TEXT(name, english, russian) name,
#include "lang/OwnTexts.def"
#undef LK_TEXT
};

// The text in the phrase table's current language.
std::string Text(EText text);
