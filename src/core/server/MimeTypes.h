#pragma once
// Content types of the files a menu folder and its pages are made of.
#include <string>

// The MIME type for a file name, chosen by its extension (case-insensitive);
// "application/octet-stream" for anything unknown.
std::string MimeTypeFor(const std::string& fileName);

// `mime` with the character set that the file's first bytes name by their
// byte-order mark (UTF-8, UTF-16LE or UTF-16BE); text types only, and `mime`
// unchanged when the file starts without one.
std::string MimeTypeWithBomCharset(const std::string& mime, const std::string& firstBytes);
