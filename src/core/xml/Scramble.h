#pragma once
// The reversible character shift that hides the menu settings inside the
// menu_data.xml container. Both directions are linear in the text length.
#include <string>
#include <string_view>

// Shifts every character 33..126 forward by the next usable key character
// (key characters outside 33..126 are skipped; a key without any usable
// character leaves the text as it is); a tab becomes character 8. Everything
// else, including every byte of a multi-byte UTF-8 sequence, passes unchanged.
std::string ScrambleText(std::string_view clear, std::string_view key);

// The inverse of ScrambleText, plus: among the first three characters (code
// points) the characters U+043F, U+00BB and U+0457 are dropped (a UTF-8 byte-
// order mark read in a Cyrillic code page), and tab and character 8 are swapped.
std::string UnscrambleText(std::string_view scrambled, std::string_view key);
