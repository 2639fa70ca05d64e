#pragma once
// Path handling: "/" inside the program, "\" and "/" both accepted in input,
// names under the program folder resolved without regard to case.
#include <string>

// Every "\" becomes "/".
std::string NormalizeSeparators(const std::string& path);

// Appends "/" unless the path is empty or already ends with a separator.
std::string WithTrailingSlash(const std::string& path);

// The text after the last "\" or "/" (the whole text when there is none).
std::string FileNameOf(const std::string& path);

// `path` with the extension of its file name (from its last ".") replaced by
// `extension` (which includes the dot); a dot in a folder name does not count.
std::string WithExtension(const std::string& path, const std::string& extension);

// Folder of the running executable, ending with "/".
std::string ExecutableFolder();

// Resolves `relative` (either separator) under `base` one component at a time:
// an existing entry whose name matches without regard to case is taken as it is
// spelled on disk; missing components keep the spelling given. Nothing is created.
// A trailing separator in `relative` is kept. `base` must end with "/" or be empty.
std::string ResolveCaseInsensitive(const std::string& base, const std::string& relative);

// As ResolveCaseInsensitive, then creates the missing folders (as spelled).
// `relative` names a folder. Returns the resolved path ending with "/"; "" on failure.
std::string ResolveAndCreateFolder(const std::string& base, const std::string& relative);

// True when the entry exists (without following a final symbolic link).
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);   // follows links
bool IsRegularFile(const std::string& path); // follows links
