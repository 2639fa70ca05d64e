#include "output/SiteMap.h"

#include "lang/Lang.h"
#include "menu/FlashMenuItem.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/Text.h"
#include "settings/ProgramSettings.h"

#include <cstdio>

namespace {

const CFlashMenuItem* NextInPreorder(const CFlashMenuItem* item) {
    if (item->m_pFirstChild) return item->m_pFirstChild;
    for (const CFlashMenuItem* p = item; p; p = p->m_pParent)
        if (p->m_pNext) return p->m_pNext;
    return nullptr;
}

enum class WriteResult { Ok, CannotCreate, Short };

WriteResult WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return WriteResult::CannotCreate;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    return ok ? WriteResult::Ok : WriteResult::Short;
}

// Writes one site map file; false (after the message) when it cannot be created.
bool WriteSiteMapFile(const std::string& path, const std::string& bytes) {
    WriteResult r = WriteBytes(path, bytes);
    if (r != WriteResult::Ok) ShowMessage(GetPhrase(3) + "\n" + path);
    return r != WriteResult::CannotCreate;
}

}  // namespace

std::string SiteMapAddressList(const CFlashMenuItem* root, const std::string& baseUrl) {
    std::string out;
    for (const CFlashMenuItem* item = root; item; item = NextInPreorder(item))
        if (!item->m_strUrl.empty()) out += baseUrl + item->m_strUrl + "\r\n";
    return out;
}

void WriteSiteMapHtml(const CFlashMenuItem* item, std::string& strOut, int nDepth) {
    // Siblings in a loop, children by recursion: long item lists cost no stack.
    for (; item; item = item->m_pNext) {
        strOut.append(nDepth, '\t');
        strOut += "<li><a href=\"" + (item->m_strUrl.empty() ? std::string("#") : item->m_strUrl) + "\">" +
                  item->GetItemText();
        if (item->m_pFirstChild) {
            strOut += "</a>\n";
            strOut.append(nDepth + 1, '\t');
            strOut += "<ul>\n";
            WriteSiteMapHtml(item->m_pFirstChild, strOut, nDepth + 2);
            strOut.append(nDepth + 1, '\t');
            strOut += "</ul>\n";
            strOut.append(nDepth, '\t');
            strOut += "</li>\n";
        } else {
            strOut += "</a></li>\n";
        }
    }
}

std::string SiteMapHtml(const CFlashMenuItem* root) {
    std::string out = "<h1>Site Map</h1>\n<ul>\n";
    if (root) WriteSiteMapHtml(root->m_pFirstChild, out, 1);
    out += "</ul>\n";
    return out;
}

std::string XmlEscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string SiteMapXml(const CFlashMenuItem* root, const std::string& baseUrl) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"\n"
        "\t\txmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "\t\txsi:schemaLocation=\"http://www.sitemaps.org/schemas/sitemap/0.9\t\t"
        "http://www.sitemaps.org/schemas/sitemap/0.9/sitemap.xsd\">\n";
    for (const CFlashMenuItem* item = root; item; item = NextInPreorder(item)) {
        if (item->m_strUrl.empty()) continue;
        out += "\t\t<url>\n\t\t\t<loc>" + XmlEscapeText(baseUrl + item->m_strUrl) + "</loc>\n\t\t</url>\n";
    }
    out += "</urlset>";
    return out;
}

bool CSitemapOptions::WriteFiles(const CFlashMenuItem* root, const std::string& folderIn) const {
    if (!root || !root->m_pFirstChild) return false;
    std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));
    if (m_bHtml && !WriteSiteMapFile(folder + "sitemap.htm", Utf8ToUtf16LeBytes(SiteMapHtml(root)))) return false;
    if (m_bXml && !WriteSiteMapFile(folder + "sitemap.xml", SiteMapXml(root, m_strBaseUrl))) return false;
    return true;
}

bool GenerateSiteMap(const CSitemapOptions& options, const CFlashMenuItem* root,
                     const std::function<void(const std::string& folder)>& openFolder) {
    std::optional<std::string> chosen = Prompt().BrowseFolder(GetPhrase(181), g_strLastFolder);
    if (!chosen) return false;
    std::string folder = WithTrailingSlash(NormalizeSeparators(*chosen));
    g_strLastFolder = folder;
    if (!options.WriteFiles(root, folder)) return false;
    if (openFolder) openFolder(folder);
    return true;
}
