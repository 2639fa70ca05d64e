/*
 * Picks the content type of a served file by its extension, and can replace a text type's charset
 * with the one the file's byte-order mark names. MimeTypeFor lowercases the extension and looks it
 * up in a fixed table. MimeTypeWithBomCharset takes such a type together with the file's first
 * bytes.
 */
#include "server/MimeTypes.h"

#include <algorithm>
#include <cctype>
#include <map>

std::string MimeTypeFor(const std::string& fileName) {
    static const std::map<std::string, std::string> types = {
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"xml", "application/xml"},
        {"json", "application/json"},
        {"txt", "text/plain; charset=utf-8"},
        // Browsers compile WebAssembly by streaming only with this exact type.
        {"wasm", "application/wasm"},
        {"swf", "application/x-shockwave-flash"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"mp3", "audio/mpeg"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
    };
    const size_t slash = fileName.find_last_of("/\\");
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash or backslash belongs to a folder name, so "a.b/readme" falls
    // back to the octet-stream type; "file." yields an empty extension, which the table also
    // lacks.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "application/octet-stream";
    std::string ext = fileName.substr(dot + 1);
    // Lowercased so that "LOGO.PNG" finds "png" and gets image/png.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = types.find(ext);
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string MimeTypeWithBomCharset(const std::string& mime, const std::string& firstBytes) {
    // Only text types are changed; "application/json" stays as it is even after a byte-order mark.
    if (mime.rfind("text/", 0) != 0) return mime;
    const char* charset = nullptr;
    if (firstBytes.rfind("\xEF\xBB\xBF", 0) == 0) charset = "utf-8";
    else if (firstBytes.rfind("\xFF\xFE", 0) == 0) charset = "utf-16le";
    else if (firstBytes.rfind("\xFE\xFF", 0) == 0) charset = "utf-16be";
    if (!charset) return mime;
    // Everything from the first ';' on is replaced, so "text/html; charset=utf-8" with leading FF
    // FE becomes "text/html; charset=utf-16le"; a type without ';' is kept whole.
    return mime.substr(0, mime.find(';')) + "; charset=" + charset;
}
