#pragma once
// Content types of the files a menu folder and its pages are made of.
#include <string>

// The MIME type for a file name, chosen by its extension (case-insensitive);
// "application/octet-stream" for anything unknown.
std::string MimeTypeFor(const std::string& fileName);
