#include "output/OutputText.h"

#include <cstdio>

bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
    if (placeholder.empty()) return false;
    size_t pos = text.find(placeholder);
    if (pos == std::string::npos) return false;
    text.replace(pos, placeholder.size(), value);
    return true;
}

std::string FolderOfPath(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failed flush on close (disk full) is a failed write too.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}
