/*
 * Finds the per-version news pages under the program's Data/News folder, orders them newest first
 * by numeric dotted comparison, and at start decides whether the running version's page is shown,
 * recording that version as had.
 */
#include "news/NewsPages.h"

#include "lang/Lang.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>

namespace {

// Digits and dots, starting with a digit and not ending with a dot: "2.08" passes, while ".5",
// "2." and "" fail.
bool IsVersion(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || text.back() == '.') return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int CompareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    // Each part is read as a number up to the next dot, and a side that has run out counts as 0,
    // so "2.0" equals "2" and "2.10" beats "2.9" (10 > 9).
    while (i < a.size() || j < b.size()) {
        unsigned long x = 0, y = 0;
        while (i < a.size() && a[i] != '.') x = x * 10 + static_cast<unsigned long>(a[i++] - '0');
        while (j < b.size() && b[j] != '.') y = y * 10 + static_cast<unsigned long>(b[j++] - '0');
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    return 0;
}

std::vector<SNewsPage> ListNewsPages(const std::string& programFolder) {
    const std::string folder = ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/News/");
    const bool russian = Lang().GetLanguage() == LANG_RUSSIAN;
    std::vector<SNewsPage> pages;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return pages;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (!EndsWith(name, ".html") || EndsWith(name, ".ru.html")) continue;
        // Dropping the five characters of ".html" leaves the version; the Russian page is used
        // only when the run is Russian and that file is a regular file.
        const std::string version = name.substr(0, name.size() - 5);
        if (!IsVersion(version)) continue;
        const std::string translated = folder + version + ".ru.html";
        pages.push_back({version, russian && IsRegularFile(translated) ? translated : folder + name});
    }
    closedir(dir);
    std::sort(pages.begin(), pages.end(),
              [](const SNewsPage& a, const SNewsPage& b) { return CompareVersions(a.version, b.version) > 0; });
    return pages;
}

bool ShouldShowNews(const std::string& lastId, int mode, const std::string& version, bool havePage) {
    if (mode == kNewsNever || !havePage) return false;
    if (!IsVersion(lastId) || lastId == "0") return false;  // a first run, or a reset
    return CompareVersions(version, lastId) > 0;
}

std::string TakeNewsPageToShow(CProgramSettings& settings) {
    std::string page;
    for (const SNewsPage& p : ListNewsPages(settings.m_strProgramFolder))
        if (p.version == g_strVersion) page = p.path;
    const bool show = ShouldShowNews(settings.m_strNewsLastId, settings.m_nNewsMode, g_strVersion, !page.empty());
    // Stored even when nothing is shown, so a first run or a run without a page never shows this
    // version's news later.
    settings.m_strNewsLastId = g_strVersion;
    return show ? page : "";
}
