#pragma once
// Text encodings: UTF-8 inside the program, UTF-16LE where a format asks for it.
#include <cstdint>
#include <string>

std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);

// UTF-16LE bytes without a byte-order mark.
std::string Utf8ToUtf16LeBytes(const std::string& utf8);
std::string Utf16LeBytesToUtf8(const std::string& bytes);

// The system's message for an errno value.
std::string SystemErrorText(int err);

std::string ToUpperAscii(std::string s);
std::string ToLowerAscii(std::string s);

// Decodes every "%XX" (two hexadecimal digits) of `in`; false for a cut or
// malformed escape.
bool PercentDecode(const std::string& in, std::string& out);
