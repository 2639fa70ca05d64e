#pragma once
// Site maps of a menu's links: sitemap.htm (nested lists for visitors, UTF-16LE
// after its byte-order mark) and sitemap.xml (Sitemaps 0.9, for search engines).
#include <functional>
#include <string>

#include "platform/Error.h"

class CFlashMenuItem;

// Every item of the tree in pre-order from `root` (root included) whose link is
// not empty: base address + link + CR LF. The option dialog's result list.
std::string SiteMapAddressList(const CFlashMenuItem* root, const std::string& baseUrl);

// `item`'s contribution to sitemap.htm at `nDepth` tabs, followed by that of
// its next siblings. Links and texts are written as they stand.
void WriteSiteMapHtml(const CFlashMenuItem* item, std::string& strOut, int nDepth);

// The whole sitemap.htm text (UTF-8; written to disk as UTF-16LE after the byte-order mark).
std::string SiteMapHtml(const CFlashMenuItem* root);

// The whole sitemap.xml text; locations are base address + link, XML-escaped.
std::string SiteMapXml(const CFlashMenuItem* root, const std::string& baseUrl);

// & < > " ' as XML entities.
std::string XmlEscapeText(const std::string& text);

// The site map option dialog without the dialog, and writing the chosen files.
class CSitemapOptions {
public:
    bool m_bHtml = true;
    bool m_bXml = true;
    std::string m_strBaseUrl;

    // The list of resulting addresses shown under the base address.
    std::string ResultUrls(const CFlashMenuItem* root) const { return SiteMapAddressList(root, m_strBaseUrl); }
    // The base address and result list are only shown for the XML form.
    bool AddressControlsVisible() const { return m_bXml; }
    // What the dialog warns about the base address, or "": sitemap.xml needs absolute
    // locations, which only an absolute http(s) base address gives.
    std::string BaseUrlWarning() const;

    // Writes the chosen files into `folder`. Succeeds when the folder should be
    // opened: the files were written or none was chosen. Fails silently when the
    // menu has no items, with the reason when a file cannot be created.
    CStatus WriteFiles(const CFlashMenuItem* root, const std::string& folder) const;
};

// The site map command after its option dialog and the folder question:
// writes the chosen files into `folder` (which becomes `lastFolder`) and hands
// the folder to `openFolder`. Fails as WriteFiles does.
CStatus GenerateSiteMap(const CSitemapOptions& options, const CFlashMenuItem* root, const std::string& folder,
                        std::string& lastFolder,
                        const std::function<void(const std::string& folder)>& openFolder);
