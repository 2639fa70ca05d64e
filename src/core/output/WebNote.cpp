#include "output/WebNote.h"

#include "output/OutputText.h"
#include "output/MovieTrust.h"
#include "platform/Files.h"
#include "platform/Sha256.h"
#include "platform/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoteName = "menu_html5.json";
// A note is read before anything else on the page: it stays small.
constexpr size_t kMaxPictures = 2000;

int Big16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
uint32_t Big32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::optional<std::pair<int, int>> Positive(long long w, long long h) {
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return std::nullopt;
    return std::make_pair(int(w), int(h));
}

// Walks the JPEG segments up to the frame header; the markers in between (EXIF,
// colour profiles, tables) are skipped by their lengths.
std::optional<std::pair<int, int>> JpegSize(std::ifstream& in) {
    unsigned char b[8];
    for (int segments = 0; segments < 1000; ++segments) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        do c = in.get(); while (c == 0xFF);  // fill bytes
        if (c == EOF) return std::nullopt;
        if (c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;  // markers without a length
        if (c == 0xD9 || c == 0xDA) return std::nullopt;      // image end or scan before any frame
        if (!in.read(reinterpret_cast<char*>(b), 2)) return std::nullopt;
        const int length = Big16(b);
        if (length < 2) return std::nullopt;
        const bool frame = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
        if (frame) {
            if (length < 7 || !in.read(reinterpret_cast<char*>(b), 5)) return std::nullopt;
            return Positive(Big16(b + 3), Big16(b + 1));
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

bool IsPictureName(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return ext == "png" || ext == "gif" || ext == "jpg" || ext == "jpeg";
}

}  // namespace

std::optional<std::pair<int, int>> PictureSizeOf(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), 4)) return std::nullopt;
    if (h[0] == 0xFF && h[1] == 0xD8) {
        in.seekg(2);
        return JpegSize(in);
    }
    in.read(reinterpret_cast<char*>(h.data()) + 4, 20);
    const size_t got = 4 + size_t(in.gcount());
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (got == h.size() && std::equal(std::begin(kPng), std::end(kPng), h.begin())) {
        if (std::string(reinterpret_cast<const char*>(h.data()) + 12, 4) != "IHDR") return std::nullopt;
        return Positive(Big32(&h[16]), Big32(&h[20]));
    }
    const std::string magic(reinterpret_cast<const char*>(h.data()), 6);
    if (got >= 10 && (magic == "GIF87a" || magic == "GIF89a")) return Positive(h[6] | (h[7] << 8), h[8] | (h[9] << 8));
    return std::nullopt;
}

namespace {

// Adds "pictures" to `note`: the pixel size of every picture under menuFolder/menu_data/.
void AddPictureSizes(nlohmann::json& note, const std::string& menuFolder) {
    nlohmann::json pictures = nlohmann::json::object();
    const fs::path media = fs::path(menuFolder) / "menu_data";
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(media, ec))) {
        // Links are not followed: only the menu's own files are described.
        for (auto it = fs::recursive_directory_iterator(media, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (pictures.size() >= kMaxPictures) break;
            if (!it->is_regular_file(ec) || it->is_symlink(ec) || !IsPictureName(it->path().filename().string())) continue;
            const std::string key = "menu_data/" + it->path().lexically_relative(media).generic_string();
            // A name that is not UTF-8 (an old archive, another system) has no address a page
            // could match: it is left out rather than written as something else.
            if (!IsValidUtf8(key)) continue;
            const auto size = PictureSizeOf(it->path().string());
            if (!size) continue;
            pictures[key] = {size->first, size->second};
        }
    }
    note["pictures"] = std::move(pictures);
}

std::string NoteText(const nlohmann::json& note) {
    return note.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string WebNoteWithPictureSizes(const std::string& noteText, const std::string& menuFolder) {
    nlohmann::json note = nlohmann::json::parse(noteText, nullptr, false);
    if (note.is_discarded() || !note.is_object()) return noteText;
    AddPictureSizes(note, menuFolder);
    return NoteText(note);
}

bool CopyWebNote(const std::string& menuFolder, const std::string& targetFolder, const std::string& programFolder) {
    const std::string source = (fs::path(menuFolder) / kNoteName).string();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return true;
    std::string text;
    if (!ReadRegularFile(source, text)) return false;
    nlohmann::json note = nlohmann::json::parse(text, nullptr, false);
    // The note vouches for the movie beside it, so it goes along only with the very
    // player of the installation it was written for; any other movie plays as a movie.
    const std::string movie = Sha256OfFile((fs::path(menuFolder) / "menu.swf").string());
    const std::vector<std::string> ours = InstalledPlayerHashes(programFolder);
    if (note.is_discarded() || !note.is_object() || movie.empty() || !note.contains("sha256") ||
        note["sha256"] != movie || std::find(ours.begin(), ours.end(), movie) == ours.end())
        return true;
    // Whether the page may let the movie reach its script: not when a movie among
    // the media could run code of its own with that access.
    note["scriptable"] = MediaRunNoCode(menuFolder);
    AddPictureSizes(note, menuFolder);
    return WriteWholeFile((fs::path(targetFolder) / kNoteName).string(), NoteText(note));
}
