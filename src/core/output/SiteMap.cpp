#include "output/SiteMap.h"

#include <cerrno>

#include "platform/Files.h"

#include "lang/Lang.h"
#include "lang/OwnTexts.h"
#include "menu/FlashMenuItem.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

const CFlashMenuItem* NextInPreorder(const CFlashMenuItem* item) {
    if (item->m_pFirstChild) return item->m_pFirstChild;
    for (const CFlashMenuItem* p = item; p; p = p->m_pParent)
        if (p->m_pNext) return p->m_pNext;
    return nullptr;
}

// A link that would run script where it is followed (as the menus see it: the
// browser ignores blanks and control characters around the scheme). The site
// map leaves it out, as the menus never follow one.
bool IsScriptUrl(const std::string& url) {
    std::string compact;
    for (char c : url)
        if (static_cast<unsigned char>(c) > 0x20) compact += c;
    compact = ToLowerAscii(compact);
    for (const char* scheme : {"javascript:", "vbscript:", "data:"})
        if (compact.rfind(scheme, 0) == 0) return true;
    return false;
}

// The item's address as the site map gives it ("" for none).
std::string LinkOf(const CFlashMenuItem* item) { return IsScriptUrl(item->m_strUrl) ? std::string() : item->m_strUrl; }

// Writes one site map file; the error says why it cannot be created.
CStatus WriteSiteMapFile(const std::string& path, const std::string& bytes) {
    if (WriteFileAtomically(path, bytes)) return CStatus::Ok();
    // The reason goes along: a folder in the file's place reads unlike a full disk.
    return CError(GetPhrase(3) + "\n" + path + ": " + SystemErrorText(errno));
}

}  // namespace

std::string SiteMapAddressList(const CFlashMenuItem* root, const std::string& baseUrl) {
    std::string out;
    for (const CFlashMenuItem* item = root; item; item = NextInPreorder(item))
        if (!LinkOf(item).empty()) out += baseUrl + item->m_strUrl + "\r\n";
    return out;
}

namespace {

// Markup characters as entities; `apos` is how the single quote is written
// (HTML pages take the numeric form, XML its named one).
std::string EscapeMarkup(const std::string& text, const char* apos) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += apos; break;
        default: out += c;
        }
    }
    return out;
}

// Item texts and links come from the project, which may come from anyone:
// markup in them must show as text, not run in the site map page.
std::string HtmlEscape(const std::string& text) { return EscapeMarkup(text, "&#39;"); }

}  // namespace

void WriteSiteMapHtml(const CFlashMenuItem* item, std::string& strOut, int nDepth) {
    // Walked with the tree's own links, without recursion: nesting depth costs no stack.
    const CFlashMenuItem* top = item ? item->m_pParent : nullptr;
    int depth = nDepth;
    while (item) {
        strOut.append(depth, '\t');
        const std::string link = LinkOf(item);
        strOut += "<li><a href=\"" + HtmlEscape(link.empty() ? std::string("#") : link) + "\">" +
                  HtmlEscape(item->GetItemText());
        if (item->m_pFirstChild) {
            strOut += "</a>\n";
            strOut.append(depth + 1, '\t');
            strOut += "<ul>\n";
            item = item->m_pFirstChild;
            depth += 2;
            continue;
        }
        strOut += "</a></li>\n";
        // Close every list that this item ends.
        while (!item->m_pNext) {
            item = item->m_pParent;
            if (!item || item == top) return;
            depth -= 2;
            strOut.append(depth + 1, '\t');
            strOut += "</ul>\n";
            strOut.append(depth, '\t');
            strOut += "</li>\n";
        }
        item = item->m_pNext;
    }
}

std::string SiteMapHtml(const CFlashMenuItem* root) {
    std::string out = "<h1>Site Map</h1>\n<ul>\n";
    if (root) WriteSiteMapHtml(root->m_pFirstChild, out, 1);
    out += "</ul>\n";
    return out;
}

std::string XmlEscapeText(const std::string& text) { return EscapeMarkup(text, "&apos;"); }

std::string SiteMapXml(const CFlashMenuItem* root, const std::string& baseUrl) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"\n"
        "\t\txmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "\t\txsi:schemaLocation=\"http://www.sitemaps.org/schemas/sitemap/0.9\t\t"
        "http://www.sitemaps.org/schemas/sitemap/0.9/sitemap.xsd\">\n";
    for (const CFlashMenuItem* item = root; item; item = NextInPreorder(item)) {
        if (LinkOf(item).empty()) continue;
        out += "\t\t<url>\n\t\t\t<loc>" + XmlEscapeText(baseUrl + item->m_strUrl) + "</loc>\n\t\t</url>\n";
    }
    out += "</urlset>";
    return out;
}

std::string CSitemapOptions::BaseUrlWarning() const {
    if (!m_bXml) return "";
    std::string base = m_strBaseUrl;
    base.erase(0, base.find_first_not_of(" \t"));
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* scheme : {"http://", "https://"})
        if (base.rfind(scheme, 0) == 0 && base.size() > std::strlen(scheme)) return "";
    return base.empty()
               ? Text(EText::NoBaseAddressTheLocations)
               : Text(EText::TheBaseAddressDoesNot);
}

CStatus CSitemapOptions::WriteFiles(const CFlashMenuItem* root, const std::string& folderIn) const {
    if (!root || !root->m_pFirstChild) return CError();
    std::string folder = WithTrailingSlash(NormalizeSeparators(folderIn));
    // The byte-order mark lets browsers and editors tell the UTF-16 text from markup in
    // an 8-bit code page; the text after it is unchanged.
    if (m_bHtml)
        if (CStatus written = WriteSiteMapFile(folder + "sitemap.htm", "\xFF\xFE" + Utf8ToUtf16LeBytes(SiteMapHtml(root)));
            !written)
            return written;
    if (m_bXml) return WriteSiteMapFile(folder + "sitemap.xml", SiteMapXml(root, m_strBaseUrl));
    return CStatus::Ok();
}

CStatus GenerateSiteMap(const CSitemapOptions& options, const CFlashMenuItem* root, const std::string& chosen,
                        std::string& lastFolder, const std::function<void(const std::string& folder)>& openFolder) {
    const std::string folder = WithTrailingSlash(NormalizeSeparators(chosen));
    lastFolder = folder;
    CStatus written = options.WriteFiles(root, folder);
    if (written && openFolder) openFolder(folder);
    return written;
}
