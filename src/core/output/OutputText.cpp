#include "output/OutputText.h"

#include "platform/Files.h"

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
    // A page being replaced is never left cut, nor written through a link at its name.
    return WriteFileAtomically(path, bytes);
}
