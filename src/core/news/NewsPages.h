#pragma once
// What's new: a local page per version under Data/News/ ("2.08.html", and
// "2.08.ru.html" for the Russian texts), shown once after an update. The two
// stored news settings mean:
//   m_strNewsLastId  the version whose news this user has had ("0": none yet)
//   m_nNewsMode      kNewsAfterUpdate (0) or kNewsNever (1)
// Nothing is fetched from the network.
#include <string>
#include <vector>

class CProgramSettings;

constexpr int kNewsAfterUpdate = 0;
constexpr int kNewsNever = 1;

struct SNewsPage {
    std::string version;
    std::string path;
};

// The pages under `programFolder`'s Data/News/, newest version first; each in
// the language of the run where that page exists.
std::vector<SNewsPage> ListNewsPages(const std::string& programFolder);

// -1, 0 or 1 as dotted version `a` is older than, equal to or newer than `b`
// ("2.10" is newer than "2.9").
int CompareVersions(const std::string& a, const std::string& b);

// Whether a start shows the news of `version`: only after an update (a first
// run has no "before"), only when the user has not turned them off, and only
// when there is a page to show.
bool ShouldShowNews(const std::string& lastId, int mode, const std::string& version, bool havePage);

// At start: the page to show now ("" for none), and the version recorded as
// had either way, so the question comes once per version.
std::string TakeNewsPageToShow(CProgramSettings& settings);
