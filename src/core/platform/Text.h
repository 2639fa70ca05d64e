#pragma once
// Text encodings: UTF-8 inside the program, UTF-16LE where a format asks for it.
#include <cstdint>
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);

// UTF-16LE bytes without a byte-order mark.
std::string Utf8ToUtf16LeBytes(const std::string& utf8);
std::string Utf16LeBytesToUtf8(const std::string& bytes);

// True when `text` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` safe to print on a terminal or show in a message: control characters
// (C0 except line breaks and tabs when `keepLineBreaks`, DEL, C1) become "\xNN"
// or "\u00NN", and bytes that are not UTF-8 become "\xNN". A name from someone
// else's file can then neither drive the terminal nor hide what it is.
std::string EscapeControls(std::string_view text, bool keepLineBreaks = true);

// The system's message for an errno value.
std::string SystemErrorText(int err);

std::string ToLowerAscii(std::string s);

// Decodes every "%XX" (two hexadecimal digits) of `in`; false for a cut or
// malformed escape.
bool PercentDecode(const std::string& in, std::string& out);
