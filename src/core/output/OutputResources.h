#pragma once
// HTML, CSS and text templates compiled into the program, by resource number:
// code snippets 154, 161, 162 (HEAD) and 186, 187, 188 (BODY); sample pages
// 174, 177, 178, 180, 181, 182, 185; sample texts 175 and 183; style sheet 176.
#include <string>

// The template text; "" for a number that is not one of the above.
const std::string& GetOutputResource(int nId);

// Addresses written into the pages.
extern const char* const kProductWebAddress;
extern const char* const kFlashPlayerDownloadAddress;
