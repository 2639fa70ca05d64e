#pragma once
// Small text helpers shared by the page, snippet and site map writers.
#include <string>
#include <string_view>

// Replaces the first occurrence of `placeholder` (searching from the start) with
// `value`. Returns false, leaving the text alone, when there is none.
bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value);

// The folder part of a path: everything up to and including the last "/" or "\".
std::string FolderOfPath(const std::string& path);

// Writes `bytes` to `path`, replacing any existing file. False when the file
// cannot be created or not every byte reached it.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
