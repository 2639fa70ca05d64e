/*
 * Shows help pages through a page-opening callback or, when that fails, in a modeless window whose
 * text browser is pointed at the help folder.
 */
#include "dialogs/HelpWindow.h"

#include "DialogPolish.h"
#include "QtText.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Paths.h"

CHelpWindow::CHelpWindow(const std::string& helpFolder, const std::string& topic, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QText(EText::LarkspireHelp));
    setAccessibleName(windowTitle());
    m_browser = new QTextBrowser;
    m_browser->setAccessibleName(QText(EText::HelpPage));
    m_browser->setOpenExternalLinks(true);
    // Relative links in a help page are looked up in the help folder.
    m_browser->setSearchPaths({Q(helpFolder)});
    m_browser->setSource(QUrl::fromLocalFile(Q(helpFolder + topic)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    resize(760, 600);
}

std::string HelpFolder(const std::string& programFolder) {
    return ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/Help/");
}

CHelpWindow* OpenHelpTopic(const std::string& programFolder, const std::string& topic, const PageOpener& openPage,
                           QWidget* parent) {
    // An empty topic means the contents page.
    const std::string page = topic.empty() ? std::string("index.htm") : topic;
    const std::string folder = HelpFolder(programFolder);
    // When the callback succeeds, the page is already on show elsewhere and no window is made.
    if (openPage && openPage(folder, page)) return nullptr;
    auto* window = new CHelpWindow(folder, page, parent);
    // The window deletes itself when closed, so the returned pointer must not be kept past that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
