#pragma once
// Small pieces the dialogs share: text conversion, hints that follow the
// show-hints setting, and the way written pages reach the browser.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "QtText.h"
#include "output/PageViewer.h"

class QWidget;

// Shows a page the program wrote: `folder` (ends with "/") is served over the
// loopback server and `page` (a file name inside it) opened in the browser.
// Returns false when the page could not be shown.
using PageOpener = std::function<bool(const std::string& folder, const std::string& page)>;

// Opens one topic of the help set (a file name under Data/Help/, e.g. "sitemap.htm").
using HelpOpener = std::function<void(const std::string& topic)>;

// Opens an outside web address (the product site).
using UrlOpener = std::function<void(const std::string& url)>;


// Hands the pages the core writers open to a PageOpener.
class CCallbackPageViewer : public CPageViewer {
public:
    explicit CCallbackPageViewer(PageOpener opener);
    bool OpenPage(const std::string& pagePath) override;

private:
    PageOpener m_opener;
};

// Gives `widget` the hint `text`, shown only while the show-hints setting is on.
void SetHint(QWidget* widget, const QString& text);
// The hints of `window` show only while `*showHints` is true (null: always;
// the main window's own filter then governs the dialogs it owns).
void SetHintSwitch(QWidget* window, const bool* showHints);

// Plain text boxes show "\n"; the code and the files keep CR LF.
QString ToBoxText(const std::string& crlfText);
std::string FromBoxText(const QString& boxText);
