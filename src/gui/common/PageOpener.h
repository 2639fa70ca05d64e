#pragma once
// Opens a page written on disk in the user's browser. Pages with menu movies
// must come over http (the web player cannot start from file://), so the
// page's folder is served on 127.0.0.1 for the rest of the run.
#include <functional>
#include <string>

// True when the browser was asked to open the page.
bool OpenPageInBrowser(const std::string& pagePath);
// The same through xdg-open, whose answer is awaited: `failed` runs later when
// no browser took the page (xdg-open missing, or none of its browsers started).
void OpenPageInBrowser(const std::string& pagePath, std::function<void()> failed);
// Opens a web address or a local file with the desktop's default handler.
bool OpenWithDesktop(const std::string& pathOrUrl);
// Stops the servers started for opened pages (at exit).
void StopPageServers();
