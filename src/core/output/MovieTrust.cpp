/*
 * Decides whether a menu's movie may get script access: its SHA-256 must equal that of a menu.swf
 * in a subfolder of the installation's template players, and every .swf under the menu's menu_data
 * folder must be a font movie whose only code is its font class.
 */
#include "output/MovieTrust.h"

#include "fonts/FontMovie.h"
#include "platform/Paths.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> InstalledPlayerHashes(const std::string& programFolder) {
    std::vector<std::string> hashes;
    const std::string players =
        ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/templates-/0000_templates/");
    std::error_code ec;
    // A folder that cannot be listed gives no hashes, so no movie matches; player files that give
    // an empty hash are skipped.
    for (fs::directory_iterator it(players, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_directory(typeEc)) continue;
        const std::string hash = Sha256OfFile(ResolveCaseInsensitive(WithTrailingSlash(it->path().string()), "menu.swf"));
        if (!hash.empty()) hashes.push_back(hash);
    }
    return hashes;
}

bool MediaRunNoCode(const std::string& menuFolder) {
    const fs::path media = fs::path(menuFolder) / "menu_data";
    std::error_code ec;
    // With no menu_data directory there is no media movie to check.
    if (!fs::is_directory(fs::symlink_status(media, ec))) return true;
    for (auto it = fs::recursive_directory_iterator(media, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext != ".swf") continue;
        // A link could lead to any movie: only plain files are looked at, and a
        // movie that cannot be read counts as one that runs code.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) return false;
        const auto font = ReadFontMovieFile(it->path().string());
        if (!font || !font->onlyFontClass) return false;
    }
    // An error that stopped the walk early counts as a movie that runs code.
    return !ec;
}

std::string ScriptableMovieHash(const std::string& programFolder, const std::string& menuFolder) {
    const std::string hash = Sha256OfFile(WithTrailingSlash(menuFolder) + "menu.swf");
    if (hash.empty()) return "";
    const std::vector<std::string> ours = InstalledPlayerHashes(programFolder);
    if (std::find(ours.begin(), ours.end(), hash) == ours.end()) return "";
    return MediaRunNoCode(menuFolder) ? hash : "";
}
