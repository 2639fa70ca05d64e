/*
 * Shows the local news pages in a dialog: a version list on the left, a text browser on the right
 * and a check box bound to the stored news mode. Selecting a row loads that row's file path, kept
 * in the item's user data, into the browser. ShowNewsAfterUpdate is the start-up path and opens
 * the window only when TakeNewsPageToShow returns a page.
 */
#include "dialogs/NewsWindow.h"

#include "dialogs/DialogSupport.h"
#include "lang/Lang.h"
#include "news/NewsPages.h"
#include "settings/ProgramSettings.h"

#include "QtText.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CNewsWindow::CNewsWindow(CProgramSettings& settings, const std::string& page, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QText(EText::WhatSNewInLarkspire));
    setAccessibleName(windowTitle());
    m_pVersions = new QListWidget(this);
    m_pVersions->setAccessibleName(QText(EText::Versions));
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setAccessibleName(QText(EText::NewsPage));
    // Pages are local; a link out goes to the user's browser, never into this window.
    m_pBrowser->setOpenLinks(false);
    // Local links stay in this window; any other address goes to the desktop's default handler.
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile()) m_pBrowser->setSource(url);
        else QDesktopServices::openUrl(url);
    });
    int current = 0;
    const std::vector<SNewsPage> pages = ListNewsPages(settings.m_strProgramFolder);
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* item = new QListWidgetItem(Q(pages[i].version), m_pVersions);
        item->setData(Qt::UserRole, Q(pages[i].path));
        // A page that matches no listed path leaves row 0 selected.
        if (pages[i].path == page) current = static_cast<int>(i);
    }
    // Connected before the first row is chosen, so setting the current row below already loads its
    // page.
    connect(m_pVersions, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) m_pBrowser->setSource(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    });
    if (!pages.empty()) m_pVersions->setCurrentRow(current);
    // One version needs no list.
    m_pVersions->setVisible(pages.size() > 1);
    m_pVersions->setMaximumWidth(120);

    m_pAfterUpdate = new QCheckBox(QText(EText::ShowWhatSNewAfter), this);
    m_pAfterUpdate->setAccessibleName(m_pAfterUpdate->text());
    m_pAfterUpdate->setChecked(settings.m_nNewsMode != kNewsNever);
    connect(m_pAfterUpdate, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.m_nNewsMode = on ? kNewsAfterUpdate : kNewsNever; });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_pVersions);
    top->addWidget(m_pBrowser, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pAfterUpdate, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(640, 480);
}

CNewsWindow* ShowNewsWindow(CProgramSettings& settings, QWidget* parent, const std::string& page) {
    auto* window = new CNewsWindow(settings, page, parent);
    // Deleted on close, so the returned pointer is only good while the window is open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void ShowNewsAfterUpdate(CProgramSettings& settings, QWidget* parent) {
    const std::string page = TakeNewsPageToShow(settings);
    // An empty page means there is nothing to show at this start.
    if (!page.empty()) ShowNewsWindow(settings, parent, page);
}
