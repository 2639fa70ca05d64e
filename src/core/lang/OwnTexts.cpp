/*
 * Picks a text's wording from a table built from the same list as EText, so each enum value
 * indexes its row; any language but Russian gives English.
 */
#include "lang/OwnTexts.h"

#include "lang/Lang.h"

namespace {
struct SOwnText {
    const char* english;
    const char* russian;
};
constexpr SOwnText kTexts[] = {
#define LK_TEXT(name, english, russian) {english, russian},
#include "lang/OwnTexts.def"
#undef LK_TEXT
};
}  // namespace

std::string Text(EText text) {
    const SOwnText& row = kTexts[static_cast<int>(text)];
    return Lang().GetLanguage() == LANG_RUSSIAN ? row.russian : row.english;
}
