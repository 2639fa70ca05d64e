/*
 * Builds and runs the main window: a tool bar, five areas (general properties, menu tree, item
 * properties, skins, behaviours) placed by a ratio-based layout whose gaps can be dragged, a menu
 * bar, a status bar and a separate preview window. User actions go to the document controller or
 * are pushed onto the document as undo commands. The document then reports each change to its
 * listeners, and this window, whose listener is added after the two property panels are made,
 * updates the tree, the item panel, the title and the undo texts. A preview scheduler, driven by a
 * repeating timer and by zero-delay timers, decides when the working copy is written, and each
 * write reloads the preview. The preview is placed beside the areas until the user moves it.
 */
#include "MainWindow.h"

#include "AreaBox.h"
#include "Artwork.h"
#include "MenuTreeModel.h"
#include "MenuTreeView.h"
#include "Mnemonics.h"
#include "PageOpener.h"
#include "PreviewWindow.h"
#include "PropertyGridWidget.h"
#include "QtText.h"
#include "StatusReport.h"
#include "layout/ItemButtons.h"
#include "menu/FlashMenuItem.h"
#include "document/MenuDocument.h"
#include "document/PreviewScheduler.h"
#include "document/commands/ItemCommands.h"
#include "fonts/CustomFont.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "panels/PanelController.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"
#include "settings/RecentProjects.h"

#ifdef LK_HAVE_DIALOGS
#include "dialogs/AboutDlg.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/NewsWindow.h"
#include "dialogs/PanelEditorHooks.h"
#include "dialogs/PreviewInBrowserDlg.h"
#include "dialogs/PublishDlg.h"
#include "dialogs/SitemapOptionDlg.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <ctime>

namespace {

// Russian captions are longer, so the tool bar uses this to widen its buttons and the live-preview
// switch.
bool Russian() { return Lang().GetLanguage() == LANG_RUSSIAN; }
// The order of these values is the order of m_areas, of the captions in BuildAreas and of the
// rectangles in LayoutControls, so all three must keep it.
enum Area { kGeneral, kTree, kItem, kSkins, kBehaviours };

// A rectangle with a negative Width() or Height() becomes an empty QRect instead of a negative
// one, which can happen when the window is squeezed below the sizes the layout expects.
QRect ToQRect(const SLayoutRect& r) { return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())); }

QString NativePath(const std::string& path) { return QDir::toNativeSeparators(Q(path)); }

}  // namespace

// The client area: lays the five areas out and moves the splitters dragged by
// the gaps between them. A press on a gap grabs the mouse, so the drag goes on
// over the child controls.
class CMainArea : public QWidget {
public:
    // Mouse tracking delivers moves while no button is held, which mouseMoveEvent needs in order
    // to change the cursor over a gap before any press.
    explicit CMainArea(CMainWindow* window) : QWidget(window), m_pWindow(window) {
        setMouseTracking(true);
        setAccessibleName("Larkspire");
    }
    // The splitter being dragged, or kSplitterNone. It is set on a left press over a gap and
    // cleared on any release.
    int dragging = kSplitterNone;

protected:
    // Each resize of the client area lays all the areas and controls out again from the current
    // ratios.
    void resizeEvent(QResizeEvent*) override { m_pWindow->LayoutControls(); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            dragging = HitTestSplitter(m_pWindow->Layout(), e->position().toPoint().x(), e->position().toPoint().y());
    }
    // Any button's release ends the drag, not only the left one's.
    void mouseReleaseEvent(QMouseEvent*) override { dragging = kSplitterNone; }
    // During a drag, the splitter is moved to the pointer within the area's width and height, and
    // the layout is redone at once. In every case the cursor then shows the direction of the gap
    // being dragged or under the pointer.
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (dragging != kSplitterNone) {
            MoveSplitter(m_pWindow->Ratios(), dragging, p.x(), p.y(), width(), height());
            m_pWindow->LayoutControls();
        }
        // While dragging, the cursor keeps the dragged splitter's shape even when the pointer has
        // left the gap.
        const int hit = dragging != kSplitterNone ? dragging : HitTestSplitter(m_pWindow->Layout(), p.x(), p.y());
        // The two column splitters move sideways and get the horizontal resize cursor. Every other
        // splitter gets the vertical one.
        if (hit == kSplitterLeftColumn || hit == kSplitterRightColumn) setCursor(Qt::SizeHorCursor);
        else if (hit != kSplitterNone) setCursor(Qt::SizeVerCursor);
        else unsetCursor();
    }

private:
    CMainWindow* m_pWindow;
};

// The order matters: the presets and the document come first because the controller holds
// references to both, and the controller gets this window as its view at once.
CMainWindow::CMainWindow(CProgramSettings& settings, CPrompt& prompt, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_prompt(prompt) {
    m_pPresets = std::make_unique<CPresetLibrary>(m_settings.m_strProgramFolder);
    m_pDocument = std::make_unique<CMenuDocument>(m_settings.WorkFolder(), m_settings.m_strProgramFolder);
    m_pController = std::make_unique<CDocumentController>(*m_pDocument, *m_pPresets, m_settings, m_prompt);
    m_pController->SetView(this);
    m_pRecent = std::make_unique<CRecentProjects>(CRecentProjects::DefaultFile());
    m_pRecent->Load();
    setWindowTitle("Larkspire");
    setAccessibleName("Larkspire");
    setWindowIcon(ArtworkIcon(m_settings.m_strProgramFolder, "icon"));
    setAcceptDrops(true);
    // The filter is installed on the whole application, so eventFilter sees tool tips of every
    // widget and the preview window's moves.
    qApp->installEventFilter(this);
    setMinimumSize(kMainWindowMinWidth, kMainWindowMinHeight);

    m_pArea = new CMainArea(this);
    setCentralWidget(m_pArea);
    BuildMenus();
    BuildToolBar(m_pArea);
    BuildAreas(m_pArea);
    // The panels listen to the document themselves; they are made before the
    // window's own listener, so they have shown a change when the window hears it.
    m_pGeneralPanel = std::make_unique<CGenPropertiesCtrl>(*m_pGeneralGrid, *m_pDocument, m_settings);
    m_pItemPanel = std::make_unique<CMenuItemPropertiesCtrl>(*m_pItemGrid, *m_pDocument, m_settings);
    // The panels' file and colour questions are put through this window's prompt.
    m_pGeneralAsker = std::make_unique<CPanelController>(*m_pGeneralGrid, *m_pGeneralPanel, m_prompt);
    m_pItemAsker = std::make_unique<CPanelController>(*m_pItemGrid, *m_pItemPanel, m_prompt);
    // The hooks set here use the panels and the presets, so this call must come after both panels
    // exist.
    ConnectPanels();
    m_nListener = m_pDocument->AddListener([this](const SDocumentChange& change) { OnDocumentChanged(change); });

    m_pReport = new CStatusReport(this);
    statusBar()->addWidget(m_pReport, 1);
    m_pPreviewStatus = new QLabel(this);
    m_pPreviewStatus->setAccessibleName(QText(EText::PreviewStatus));
    statusBar()->addPermanentWidget(m_pPreviewStatus);
    statusBar()->setAccessibleName(QText(EText::Status));

    // The preview window is made only when RefreshPreview first needs one, or needs a new one
    // after it was closed.
    m_previewFactory = [this] {
        const std::string data = ResolveCaseInsensitive(m_settings.m_strProgramFolder, "Data/");
        return new CPreviewWindow(Q(data), Q(m_pDocument->WorkFolder()));
    };
    // A burst of edits costs one leading and one trailing write; the turns and
    // the ticks come from this window's event loop and timer.
    CPreviewScheduler::SHooks hooks;
    // A zero-delay single shot runs RunSoon on the next turn of the event loop, after the current
    // event has finished.
    hooks.requestSoon = [this] { QTimer::singleShot(0, this, [this] { m_pScheduler->RunSoon(); }); };
    hooks.write = [this](CPreviewScheduler::WriteKind) { WritePreview(); };
    m_pScheduler = std::make_unique<CPreviewScheduler>(*m_pDocument, std::move(hooks), m_settings.m_bLivePreview);
    // The timer repeats every kPreviewTickMs, and each tick lets the scheduler decide whether a
    // delayed write is due.
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kPreviewTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &CMainWindow::Tick);
    m_pTimer->start();
    BuildKeyboard();
    resize(1000, 700);
}

// Teardown runs from the users to what they use: the preview and the scheduler go first, so that
// no write or reload runs any more. Then the document listener, the tree's link and the grids'
// listeners are removed before the panels they reach are destroyed. The controller's view is
// cleared last.
CMainWindow::~CMainWindow() {
    if (m_pPreview) delete m_pPreview.data();
    m_pScheduler.reset();
    m_pDocument->RemoveListener(m_nListener);
    m_pTree->Attach(nullptr);
    m_pGeneralAsker.reset();
    m_pItemAsker.reset();
    m_pGeneralGrid->SetListener(nullptr);
    m_pItemGrid->SetListener(nullptr);
    m_pGeneralPanel.reset();
    m_pItemPanel.reset();
    m_pController->SetView(nullptr);
    StopPageServers();
}

// Both panels get the same hooks for the preset list, item selection, image presets and, in builds
// with dialogs, the HTML and CSS editors. Only the general panel gets the custom-font hook.
void CMainWindow::ConnectPanels() {
    for (CPropertiesPanelBase* panel : {static_cast<CPropertiesPanelBase*>(m_pGeneralPanel.get()),
                                        static_cast<CPropertiesPanelBase*>(m_pItemPanel.get())}) {
        SPanelHooks& hooks = panel->Hooks();
        hooks.fillPresetList = [this] { m_pController->FillPresetList(); };
        hooks.selectMenuItem = [this](CFlashMenuItem* item) { SelectMenuItem(item); };
        hooks.effectPresets = &m_pPresets->AddImagePresets();
#ifdef LK_HAVE_DIALOGS
        // The editors apply through the document: Apply is a step of its own and survives Cancel.
        hooks.editHtmlText = MakeHtmlTextHook(m_pDocument.get(), m_prompt, m_settings.m_strImagesFolder, this);
        hooks.editCss = MakeCssHook(m_pDocument.get(), this);
#endif
    }
    // The custom font: the panel stores the returned name inside its own edit,
    // so the change is one undo step; the converter runs under a wait cursor.
    m_pGeneralPanel->Hooks().convertCustomFont = [this]() -> std::optional<std::string> {
        FileDialogRequest request;
        request.startFolder = m_settings.m_strFontsFolder;
        request.filters = {{"True type fonts(*.ttf )", "*.ttf"}};
        const std::optional<std::string> chosen = m_prompt.OpenFile(request);
        // An empty path counts as a cancelled dialog.
        if (!chosen || chosen->empty()) return std::nullopt;
        // The project's copy must really be there, or the menu would name a missing movie.
        auto import = [this](const std::string& path) {
            const std::string media = m_pDocument->ImportMediaFile(path);
            return !media.empty() && IsRegularFile(m_pDocument->WorkFolder() + media) ? media : std::string();
        };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const FontConversionResult r =
            ImportCustomFont(*chosen, import, FontConversionPlace::Installed(m_settings.m_strProgramFolder));
        // The folder the user ended in is kept for the next dialog even when the conversion fails.
        if (!r.chosenFolder.empty()) m_settings.m_strFontsFolder = r.chosenFolder;
        // The wait cursor is restored before any message box appears.
        QApplication::restoreOverrideCursor();
        if (r.ok()) return r.fontName;
        // Only a failure is reported. Any other status that is not ok returns nothing without a
        // message.
        if (r.status == FontConversionStatus::Failed)
            m_prompt.MessageBox(r.message, "Larkspire", PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    };
}

// ---------------------------------------------------------------------------
// Building

void CMainWindow::BuildMenus() {
    // Every action's shortcut works anywhere in this window, including while a child such as a
    // grid has the focus.
    auto add = [this](QMenu* menu, const QString& text, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    CDocumentController* c = m_pController.get();
    QMenu* file = menuBar()->addMenu(QText(EText::File));
    add(file, QText(EText::New), QKeySequence("Ctrl+N"), [c] { c->NewProject(); });
    add(file, QText(EText::Open), QKeySequence("Ctrl+O"), [c] { c->OpenProjectCommand(); });
    // The title is updated after a save because the save can give the project a new path and
    // clears its modified state.
    m_pSave = add(file, QText(EText::Save), QKeySequence("Ctrl+S"), [this, c] { c->SaveProject(false); UpdateTitle(); });
    m_pSaveAs = add(file, QText(EText::SaveAs), QKeySequence("Ctrl+Shift+S"),
                    [this, c] { c->SaveProject(true); UpdateTitle(); });
    file->addSeparator();
    m_pRecentMenu = file->addMenu(QText(EText::RecentProjects));
    m_pRecentMenu->setAccessibleName(QText(EText::RecentProjectsName));
    connect(m_pRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    file->addSeparator();
    add(file, QText(EText::Exit), QKeySequence(), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QText(EText::Edit));
    m_pUndo = add(edit, QText(EText::Undo), QKeySequence("Ctrl+Z"), [this] { Undo(); });
    m_pRedo = add(edit, QText(EText::Redo), QKeySequence("Ctrl+Y"), [this] { Redo(); });
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z. The first shortcut set by add is replaced by this
    // list.
    m_pRedo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});

    QMenu* tools = menuBar()->addMenu(QText(EText::Tools));
    add(tools, QText(EText::GenerateSiteMap), QKeySequence("Ctrl+M"), [this] { SiteMap(); });
    add(tools, QText(EText::Publish), QKeySequence("Ctrl+P"), [this] { Publish(); });
    add(tools, QText(EText::ExportProject), QKeySequence("Ctrl+E"), [c] { c->ExportProject(); });
    add(tools, QText(EText::ImportProject), QKeySequence("Ctrl+I"), [c] { c->ImportProject(); });
    add(tools, QText(EText::QuickPagePreviewInBrowser), QKeySequence("Ctrl+Q"),
        [this] { QuickPreview(); });
    add(tools, QText(EText::ResetProgramSettings), QKeySequence(), [this] { ResetSettings(); });

    QMenu* help = menuBar()->addMenu(QText(EText::HelpMenu));
    add(help, QText(EText::HelpContents), QKeySequence("F1"), [this] { OpenHelp(""); });
    add(help, QText(EText::About), QKeySequence(), [this] { About(); });
#ifdef LK_HAVE_DIALOGS
    add(help, QText(EText::WhatSNew), QKeySequence(), [this] { ShowNewsWindow(m_settings, this); });
#endif
    const QString site = QPhrase(184);
    // The menu text is the host part of the site's URL appended to the phrase, and the whole URL
    // is opened on a click.
    add(help, QText(EText::Visit) + QUrl(site).host(), QKeySequence(), [site] { OpenWithDesktop(S(site)); });
    // The undo and redo actions exist only from here on, so their state and texts are set now.
    UpdateUndoActions();
}

// The menu is rebuilt each time it is about to be shown, so it always reflects the saved list.
void CMainWindow::FillRecentMenu() {
    m_pRecentMenu->clear();
    // Projects moved or deleted since are dropped from the list.
    if (m_pRecent->Prune([](const std::string& p) { return IsRegularFile(p); })) m_pRecent->Save();
    int n = 0;
    for (const std::string& path : m_pRecent->Paths()) {
        ++n;
        // "&1 name.lkp  (folder)": the number is the mnemonic.
        const QString text = QString("&%1 %2  (%3)").arg(n).arg(QFileInfo(Q(path)).fileName().replace("&", "&&"),
                                                             NativePath(GetFolderOfPath(path)).replace("&", "&&"));
        QAction* a = m_pRecentMenu->addAction(text);
        a->setData(Q(path));
        // The path is captured by value, so the action still opens the right project after the
        // menu is rebuilt.
        connect(a, &QAction::triggered, this, [this, path] {
            // The user may cancel while being asked to save the current project, and then nothing
            // is opened.
            if (!m_pController->QuerySaveChanges()) return;
            if (!m_pController->OpenProject(path)) ShowMessage(m_prompt, GetPhrase(2) + "\n" + path);
            UpdateTitle();
        });
    }
    // An empty list shows a single disabled entry, so the submenu never opens empty.
    if (n == 0) m_pRecentMenu->addAction(QText(EText::None))->setEnabled(false);
}

void CMainWindow::BuildToolBar(QWidget* area) {
    m_pBanner = new QLabel(area);
    m_pBanner->setPixmap(ArtworkPixmap(m_settings.m_strProgramFolder, "banner", devicePixelRatioF()));
    // The banner is 3000 pixels wide and is clipped by the area, so it covers any window width
    // without being laid out again.
    m_pBanner->setGeometry(0, 0, 3000, 85);
    m_pBanner->setAccessibleName(QText(EText::Banner));
    struct Tool { const char* picture; int tip; EText label; };
    // The order fixes the indices used below: 0 new, 1 open, 2 save, 3 preview, 4 site map, 5
    // publish. UpdateTitle enables index 2, and LayoutToolBar's widths follow the same order.
    const Tool tools[6] = {
        {"new", 152, EText::ToolNew},          {"open", 154, EText::ToolOpen},
        {"save", 153, EText::ToolSave},        {"preview", 157, EText::ToolPreview},
        {"sitemap", 156, EText::ToolSiteMap},  {"publish", 155, EText::ToolPublish},
    };
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(area);
        b->setIcon(ArtworkIcon(m_settings.m_strProgramFolder, tools[i].picture));
        b->setIconSize(QSize(40, 40));
        b->setText(QText(tools[i].label));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setToolTip(QPhrase(tools[i].tip));
        b->setAccessibleName(QPhrase(tools[i].tip));
        b->setFocusPolicy(Qt::TabFocus);
        m_toolButtons[i] = b;
    }
    CDocumentController* c = m_pController.get();
    connect(m_toolButtons[0], &QToolButton::clicked, this, [c] { c->NewProject(); });
    connect(m_toolButtons[1], &QToolButton::clicked, this, [c] { c->OpenProjectCommand(); });
    connect(m_toolButtons[2], &QToolButton::clicked, this, [this, c] { c->SaveProject(false); UpdateTitle(); });
    connect(m_toolButtons[3], &QToolButton::clicked, this, [this] { QuickPreview(); });
    connect(m_toolButtons[4], &QToolButton::clicked, this, [this] { SiteMap(); });
    connect(m_toolButtons[5], &QToolButton::clicked, this, [this] { Publish(); });

    // Makes a two-state switch: the "on" picture shows while it is checked and the "off" picture
    // while it is not.
    auto makeBox = [this, area](const QString& tip, const char* on, const char* off) {
        auto* b = new QToolButton(area);
        QIcon icon;
        icon.addFile(ArtworkPath(m_settings.m_strProgramFolder, on), QSize(), QIcon::Normal, QIcon::On);
        icon.addFile(ArtworkPath(m_settings.m_strProgramFolder, off), QSize(), QIcon::Normal, QIcon::Off);
        b->setIcon(icon);
        b->setIconSize(QSize(40, 40));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    m_pHintsBox = makeBox(QPhrase(187), "hints_on", "hints_off");
    m_pLiveBox = makeBox(QPhrase(188), "live_on", "live_off");
    connect(m_pHintsBox, &QToolButton::toggled, this, [this](bool on) { ShowHints(on); });
    connect(m_pLiveBox, &QToolButton::toggled, this, [this](bool on) { SetLivePreview(on); });
}

void CMainWindow::BuildAreas(QWidget* area) {
    // These captions follow the Area order: general, tree, item, skins, behaviours.
    const int captions[5] = {205, 203, 204, 202, 206};
    for (int i = 0; i < 5; ++i) {
        m_areas[i] = new CAreaBox(QPhrase(captions[i]), area);
        m_areas[i]->setAccessibleName(QPhrase(captions[i]));
        // The gaps between the boxes are the splitters: the boxes pass mouse
        // moves over their own margins on to the area.
    }
    m_pGeneralGrid = new CPropertyGridWidget(m_areas[kGeneral]);
    m_pGeneralGrid->setAccessibleName(QPhrase(205));
    m_pGeneralGrid->Tree()->setAccessibleName(QPhrase(205));
    m_pItemGrid = new CPropertyGridWidget(m_areas[kItem]);
    m_pItemGrid->setAccessibleName(QPhrase(204));
    m_pItemGrid->Tree()->setAccessibleName(QPhrase(204));

    m_pTree = new CMenuTreeView(m_areas[kTree]);
    m_pTree->Model()->SetIcons(TreeItemIcon(m_settings.m_strProgramFolder, true),
                               TreeItemIcon(m_settings.m_strProgramFolder, false));
    m_pTree->Attach(m_pDocument.get());
    connect(m_pTree, &CMenuTreeView::itemSelected, this, [this](CFlashMenuItem* item) { OnMenuItemSelected(item); });
    // Queued: the tree's editor is still closing when the rename arrives.
    connect(m_pTree, &CMenuTreeView::itemRenamed, this,
            [this](CFlashMenuItem* item, const QString& text) { RenameItem(item, text); }, Qt::QueuedConnection);
    // Index i of each button is the case number in ItemCommand: 0 add, 1 add submenu, 2 delete, 3
    // up, 4 down.
    const char* pictures[5] = {"add", "addsub", "delete", "up", "down"};
    const int tips[5] = {159, 160, 161, 162, 163};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(m_areas[kTree]);
        b->setIcon(ArtworkIcon(m_settings.m_strProgramFolder, pictures[i]));
        b->setIconSize(QSize(27, 26));
        b->setAutoRaise(true);
        b->setToolTip(QPhrase(tips[i]));
        b->setAccessibleName(QPhrase(tips[i]));
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { ItemCommand(i); });
        m_itemButtons[i] = b;
    }

    m_pSkins = new QTreeWidget(m_areas[kSkins]);
    m_pSkins->setAccessibleName(QPhrase(202));
    m_pSkins->setColumnCount(3);
    m_pSkins->setHeaderLabels({QPhrase(106), QPhrase(107), QPhrase(108)});
    m_pSkins->setRootIsDecorated(false);
    m_pSkins->setIconSize(QSize(kSkinThumbnailWidth, kSkinThumbnailHeight));
    m_pSkins->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pSkins->setSortingEnabled(true);
    // Column 0 holds only the thumbnail, with 8 pixels to spare. Columns 1 and 2 are sized in
    // LayoutControls.
    m_pSkins->header()->resizeSection(0, kSkinThumbnailWidth + 8);
    // A click and activation (Enter or a double click) both apply the skin. The item's stored
    // index is used because sorting reorders the rows.
    connect(m_pSkins, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* e, int) { ApplySkinAt(e); });
    connect(m_pSkins, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* e, int) { ApplySkinAt(e); });

    m_pBehaviours = new QTreeWidget(m_areas[kBehaviours]);
    m_pBehaviours->setAccessibleName(QPhrase(206));
    m_pBehaviours->setColumnCount(1);
    m_pBehaviours->setHeaderLabels({QPhrase(107)});
    m_pBehaviours->setRootIsDecorated(false);
    m_pBehaviours->setSortingEnabled(true);
    connect(m_pBehaviours, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* e, int) { ApplyBehaviourAt(e); });
    connect(m_pBehaviours, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* e, int) { ApplyBehaviourAt(e); });
}

// F6 cycles through these widgets in this order. The grids' inner trees are the parts that take
// focus.
QList<QWidget*> CMainWindow::FocusAreas() const {
    // Left column top to bottom, then the middle column, then the right one.
    return {m_pSkins, m_pBehaviours, m_pTree, m_pItemGrid->Tree(), m_pGeneralGrid->Tree()};
}

void CMainWindow::BuildKeyboard() {
    // F6 and Shift+F6 go from area to area, as in other programs with panes.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this, [this] { MoveFocusArea(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this, [this] { MoveFocusArea(false); });
    next->setContext(Qt::WindowShortcut);
    previous->setContext(Qt::WindowShortcut);
    // Tab follows the layout: the tool bar left to right, the two switches,
    // then the areas column by column.
    QList<QWidget*> order;
    for (QToolButton* b : m_toolButtons) order << b;
    order << m_pLiveBox << m_pHintsBox << m_pSkins << m_pBehaviours;
    for (QToolButton* b : m_itemButtons) order << b;
    order << m_pTree << m_pItemGrid->Tree() << m_pGeneralGrid->Tree();
    // Each widget is chained to the next one, so Tab runs through the whole list in order.
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // The areas get an Alt+letter of their own (the menu bar's letters are taken).
    QString used;
    // The mnemonic letters of the menu bar are collected first, so that WithMnemonic gives the
    // tool buttons and the area titles letters other than those.
    for (QAction* a : menuBar()->actions())
        if (const QChar m = MnemonicOf(a->text()); !m.isNull()) used += m;
    for (QToolButton* b : m_toolButtons) b->setText(WithMnemonic(b->text(), used));
    for (CAreaBox* box : {m_areas[kSkins], m_areas[kBehaviours], m_areas[kTree], m_areas[kItem], m_areas[kGeneral]})
        box->setTitle(WithMnemonic(box->title(), used));
    // The focus mark follows the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) {
        // Every box is repainted on any focus change, since both the area losing the focus and the
        // area gaining it must redraw their mark.
        for (CAreaBox* box : m_areas) box->update();
    });
}

// Finds the area holding the focus and moves to the next one or the previous one, wrapping around.
void CMainWindow::MoveFocusArea(bool forward) {
    const QList<QWidget*> areas = FocusAreas();
    QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < areas.size(); ++i)
        if (focus && (focus == areas[i] || areas[i]->isAncestorOf(focus))) at = i;
    // From outside the areas, F6 starts at the first one and Shift+F6 at the last.
    const int n = static_cast<int>(areas.size());
    // With five areas, the forward step from the last area (4) gives (4 + 1) % 5 = 0, and the
    // backward step from the first one gives (0 + 4) % 5 = 4. Adding n - 1 instead of subtracting
    // 1 keeps the sum from going negative.
    const int target = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    areas[target]->setFocus(Qt::ShortcutFocusReason);
}

// ---------------------------------------------------------------------------
// Layout

SMainLayout CMainWindow::Layout() const { return ComputeMainLayout(m_pArea->width(), m_pArea->height(), m_ratios); }

void CMainWindow::LayoutControls() {
    const SMainLayout l = Layout();
    // This array follows the Area order, so rectangle i belongs to m_areas[i].
    const SLayoutRect areas[5] = {l.generalProps, l.menuTree, l.itemProps, l.skinPresets, l.behaviourPresets};
    for (int i = 0; i < 5; ++i) m_areas[i]->setGeometry(ToQRect(areas[i]));
    // Controls inside the boxes: the box's own coordinates.
    auto inside = [](const SLayoutRect& inner, const SLayoutRect& box) {
        // Child widgets are placed in their box's coordinates. For example, an inner rectangle at
        // left 110 in a box at left 100 gets x = 10.
        return QRect(inner.left - box.left, inner.top - box.top, std::max(0, inner.Width()), std::max(0, inner.Height()));
    };
    m_pGeneralGrid->setGeometry(inside(l.generalInner, l.generalProps));
    m_pItemGrid->setGeometry(inside(l.itemInner, l.itemProps));
    m_pSkins->setGeometry(inside(l.skinInner, l.skinPresets));
    m_pBehaviours->setGeometry(inside(l.behaviourInner, l.behaviourPresets));
    m_pTree->setGeometry(inside(l.tree, l.menuTree));
    for (int i = 0; i < 5; ++i) m_itemButtons[i]->setGeometry(inside(l.itemButtons[i], l.menuTree));
    // The name column gets the larger share of what the thumbnails leave.
    const int rest = std::max(0, m_pSkins->viewport()->width() - kSkinThumbnailWidth);
    m_pSkins->header()->resizeSection(1, static_cast<int>(rest / 2 * 1.3));
    m_pSkins->header()->resizeSection(2, static_cast<int>(rest / 2 * 0.7));
    m_pBehaviours->header()->resizeSection(0, std::max(0, m_pBehaviours->viewport()->width() - 20));
    // The tool bar depends only on the area's width, so it is laid out here together with the
    // areas.
    LayoutToolBar();
}

void CMainWindow::LayoutToolBar() {
    // The usual widths (60, 80 for the wider pictures) are a minimum: a
    // caption that needs more room gets it, so none is cut.
    const int base = Russian() ? 80 : 60;
    const int minimum[6] = {60, 60, 60, 80, base, base};
    int left = 0;
    // The buttons are placed left to right. For example, sizes 60, 60, 60, 80, 60 and 60 put the
    // sixth button at left 320.
    for (int i = 0; i < 6; ++i) {
        const int w = std::max(minimum[i], m_toolButtons[i]->sizeHint().width());
        m_toolButtons[i]->setGeometry(left, 0, w, 85);
        left += w;
    }
    const int w = m_pArea->width();
    // The switches sit at the right edge. In a 1000-pixel area with 60-pixel switches, hints
    // covers 930 to 990 and live covers 860 to 920.
    m_pHintsBox->setGeometry(w - 70, 0, 60, 85);
    const int liveWidth = Russian() ? 80 : 60;
    m_pLiveBox->setGeometry(w - 80 - liveWidth, 0, liveWidth, 85);
}

QPoint CMainWindow::GetPreviewPosition() const {
    int x = 0, y = 0;
    // The areas are measured from the client origin, which lies below the menu bar.
    const QPoint origin = m_pArea->mapTo(this, QPoint(0, 0));
    // The frame's top-left corner plus the area's offset within the frame gives the screen
    // position of the layout's origin, which PreviewPosition needs in order to place the preview.
    PreviewPosition(Layout(), frameGeometry().left() + origin.x(), frameGeometry().top() + origin.y(), x, y);
    return {x, y};
}

QRect CMainWindow::PreviewPlace(const QSize& inner) const {
    const QPoint client = m_pArea->mapToGlobal(QPoint(0, 0));
    QScreen* s = screen();
    // Without a screen, a 1024 x 768 area at the origin is assumed.
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // The preview's frame is not known before it is shown: a title bar and thin borders.
    const QSize frame(8, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const SLayoutRect r = PlacePreview(Layout(), client.x(), client.y(), inner.width() + frame.width(),
                                       inner.height() + frame.height(),
                                       {avail.left(), avail.top(), avail.right() + 1, avail.bottom() + 1});
    return ToQRect(r);
}

QPoint CMainWindow::PreviewClientPlace(const QSize& inner) const {
    // The place is the frame's; the client area goes below the frame as estimated,
    // since the window manager's frame may not be known yet (a frame found thinner
    // leaves a gap, never an overlap).
    const QPoint frame(4, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
    return PreviewPlace(inner).topLeft() + frame;
}

void CMainWindow::changeEvent(QEvent* event) {
    // Translated captions change the tool buttons' size hints, so the whole layout is redone.
    if (event->type() == QEvent::LanguageChange) LayoutControls();
    QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Start-up

bool CMainWindow::LoadPresets(const StatusCallback& status) {
    const bool any = m_pController->LoadPresets(status);
    // The skin list is refilled after every load, so its rows match the presets just read.
    FillSkinList();
    return any;
}

void CMainWindow::FillSkinList() {
    // The flag makes ApplySkinAt ignore entries while the list is being rebuilt.
    m_bFillingSkins = true;
    // Sorting is turned off while rows are added and turned on again at the end, so rows are not
    // re-sorted on each insert.
    m_pSkins->setSortingEnabled(false);
    m_pSkins->clear();
    const auto& rows = m_pPresets->SkinRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* e = new QTreeWidgetItem(m_pSkins);
        const std::string gif = ResolveCaseInsensitive(rows[i].folder, "preview.gif");
        QPixmap picture(Q(gif));
        // A missing thumbnail is reported for each skin affected, but the row is still added with
        // an empty cell.
        if (picture.isNull()) ShowMessage(m_prompt, GetPhrase(4) + " " + gif);
        // Thumbnails are shown at their own size on a 130 x 40 cell, never scaled.
        QPixmap cell(kSkinThumbnailWidth, kSkinThumbnailHeight);
        cell.fill(Qt::transparent);
        if (!picture.isNull()) QPainter(&cell).drawPixmap(0, 0, picture);
        e->setIcon(0, QIcon(cell));
        e->setText(1, Q(rows[i].name));
        e->setText(2, Q(rows[i].typeLabel));
        // The row index in the preset list is stored with the entry, because sorting changes the
        // visual order.
        e->setData(0, Qt::UserRole, static_cast<int>(i));
        e->setData(0, Qt::AccessibleTextRole, Q(rows[i].name));
        e->setSizeHint(0, QSize(kSkinThumbnailWidth, kSkinThumbnailHeight + 4));
    }
    m_pSkins->setSortingEnabled(true);
    m_pSkins->sortByColumn(1, Qt::AscendingOrder);
    m_bFillingSkins = false;
}

// Returns false only when no project was opened and there is no skin to start from. Otherwise a
// project or a random skin is shown.
bool CMainWindow::FirstShow(const std::optional<std::string>& project) {
    LayoutControls();
    // The hints are applied explicitly because setChecked emits nothing when the box already has
    // that state.
    m_pHintsBox->setChecked(m_settings.m_bShowHints);
    ShowHints(m_settings.m_bShowHints);
    // Signals are blocked so that checking the box does not call SetLivePreview, and the scheduler
    // is told the state directly below.
    m_pLiveBox->blockSignals(true);
    m_pLiveBox->setChecked(m_settings.m_bLivePreview);
    m_pLiveBox->blockSignals(false);
    m_pScheduler->SetLive(m_settings.m_bLivePreview);
    if (project) {
        // A project that opens but leaves no menu counts as a failure, so the start falls back to
        // a skin.
        if (m_pController->OpenProject(*project) && Menu()) return true;
        ShowMessage(m_prompt, m_pController->OpenFailureText() + "\n" + *project);
    }
    const int skins = static_cast<int>(m_pPresets->SkinRows().size());
    if (skins == 0) return false;
    // The generator is seeded with the time, so each start picks a different skin. With 7 skins
    // the index is 0 to 6.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_pController->SelectSkin(std::rand() % skins);
    return true;
}

// ---------------------------------------------------------------------------
// Lists

void CMainWindow::ApplySkinAt(QTreeWidgetItem* entry) {
    // Entries are ignored while the list is being filled or reselected by the code.
    if (!entry || m_bFillingSkins) return;
    m_pController->ApplySkin(entry->data(0, Qt::UserRole).toInt());
    UpdateTitle();
}

void CMainWindow::ApplyBehaviourAt(QTreeWidgetItem* entry) {
    if (!entry) return;
    m_pController->ApplyBehaviour(entry->data(0, Qt::UserRole).toInt());
}

// Marks the skin whose preset index equals row, found through the stored index rather than the
// row's position. The flag is set for as long as the selection is being changed.
void CMainWindow::OnSkinSelectionChanged(int row) {
    m_bFillingSkins = true;
    m_pSkins->clearSelection();
    for (int i = 0; i < m_pSkins->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = m_pSkins->topLevelItem(i);
        if (e->data(0, Qt::UserRole).toInt() == row) {
            m_pSkins->setCurrentItem(e);
            e->setSelected(true);
            m_pSkins->scrollToItem(e);
        }
    }
    m_bFillingSkins = false;
}

void CMainWindow::OnBehaviourListChanged() {
    // The list is rebuilt from the controller's rows. Each entry stores its row index, so a click
    // applies the right behaviour after sorting.
    m_pBehaviours->setSortingEnabled(false);
    m_pBehaviours->clear();
    const auto& rows = m_pController->BehaviourRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* e = new QTreeWidgetItem(m_pBehaviours);
        e->setText(0, Q(rows[i]->m_strPresetName));
        e->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    m_pBehaviours->setSortingEnabled(true);
    m_pBehaviours->sortByColumn(0, Qt::AscendingOrder);
}

// ---------------------------------------------------------------------------
// The current menu

CMenuProperties* CMainWindow::Menu() const { return m_pDocument->Menu(); }

void CMainWindow::OnDocumentChanged(const SDocumentChange& change) {
    // The panels have shown the change already; the tree patches its own rows.
    CMenuProperties* menu = Menu();
    // Every kind of change ends by updating the title and the undo texts below.
    switch (change.kind) {
    case DocumentChangeKind::MenuReplaced: {
        m_pTree->OnDocumentChanged(change);
        // Without a menu, the preview is marked for recreation and the item panel is cleared.
        if (!menu) {
            m_bPreviewRecreate = true;
            OnMenuItemSelected(nullptr);
            break;
        }
        CFlashMenuItem* root = menu->GetRootItem();
        // After a menu is replaced, the first top-level item is selected, or nothing when the root
        // is missing or has no children.
        CFlashMenuItem* first = root ? root->m_pFirstChild : nullptr;
        OnMenuItemSelected(first);
        break;
    }
    case DocumentChangeKind::Structure:
    case DocumentChangeKind::Item: {
        // The tree has patched its rows on the tree steps; it selects the item concerned.
        m_pTree->OnDocumentChanged(change);
        // The item panel follows whatever the tree selected after patching its rows.
        OnMenuItemSelected(m_pTree->GetSelectedItem());
        break;
    }
    // General changes are already shown by the general panel and touch neither the tree nor the
    // item.
    case DocumentChangeKind::General: break;
    }
    UpdateTitle();
    UpdateUndoActions();
}

void CMainWindow::OnMenuItemSelected(CFlashMenuItem* item) {
    m_pItemPanel->ShowItem(item);
    // Whether a submenu can be added depends on the menu type and on the item. The button's
    // current state is passed on, and without a menu the button is left as it is.
    if (CMenuProperties* menu = Menu())
        m_itemButtons[1]->setEnabled(CanAddSubmenu(menu->GetMenuType(), item, m_itemButtons[1]->isEnabled()));
    // Delete, up and down need a selected item.
    for (int i : {2, 3, 4}) m_itemButtons[i]->setEnabled(item != nullptr);
}

void CMainWindow::SelectMenuItem(CFlashMenuItem* item) {
    // Routed through the tree's change handler as an Item change, so the tree selects and scrolls
    // to the item as it does after an edit.
    m_pTree->OnDocumentChanged({DocumentChangeKind::Item, item, ""});
}

void CMainWindow::RenameItem(CFlashMenuItem* item, const QString& text) {
    if (!Menu() || !item) return;
    // The rename is pushed as an undo step. The document's notification then updates the tree, and
    // the item is reselected afterwards.
    m_pDocument->Push(MakeRenameItemCommand(Menu(), item, S(text)));
    m_pTree->SelectItem(item);
}

void CMainWindow::ItemCommand(int button) {
    CMenuProperties* menu = Menu();
    if (!menu) return;
    CFlashMenuItem* selected = m_pTree->GetSelectedItem();
    std::unique_ptr<CUndoCommand> command;
    switch (button) {
    case 0: command = MakeAddItemCommand(menu, selected); break;
    // A submenu is added only while its button is enabled, that is, where OnMenuItemSelected
    // allowed it.
    case 1: if (m_itemButtons[1]->isEnabled()) command = MakeAddSubItemCommand(menu, selected); break;
    case 2: command = MakeDeleteItemCommand(menu, selected); break;
    case 3: command = MakeMoveItemCommand(menu, selected, true); break;
    case 4: command = MakeMoveItemCommand(menu, selected, false); break;
    }
    // A factory may return no command, for example when there is nothing to move, and then nothing
    // is pushed.
    if (command) m_pDocument->Push(std::move(command));
}

void CMainWindow::Undo() {
    m_pTree->clearFocus();
    m_pDocument->Undo();
}

void CMainWindow::Redo() { m_pDocument->Redo(); }

void CMainWindow::UpdateTitle() {
    const bool any = Menu() != nullptr;
    const std::string& path = m_pDocument->ProjectPath();
    const QString name = path.empty() ? QText(EText::Untitled) : QFileInfo(Q(path)).completeBaseName();
    // Qt replaces the "[*]" placeholder with a modification mark whenever setWindowModified(true)
    // is in effect.
    setWindowTitle(name + "[*] - Larkspire");
    setWindowModified(m_pDocument->IsModified());
    // Save, Save As and the save tool button need an open menu.
    m_pSave->setEnabled(any);
    m_pSaveAs->setEnabled(any);
    m_toolButtons[2]->setEnabled(any);
}

void CMainWindow::UpdateUndoActions() {
    // "Undo Rename Item": the menu item names the step it takes back.
    const QString undo = QText(EText::Undo);
    const QString redo = QText(EText::Redo);
    m_pUndo->setEnabled(m_pDocument->CanUndo());
    m_pRedo->setEnabled(m_pDocument->CanRedo());
    // Each "&" in the step's name is doubled so that it is not taken as a mnemonic.
    m_pUndo->setText(m_pDocument->CanUndo() ? undo + " " + Q(m_pDocument->UndoText()).replace("&", "&&") : undo);
    m_pRedo->setText(m_pDocument->CanRedo() ? redo + " " + Q(m_pDocument->RedoText()).replace("&", "&&") : redo);
}

// ---------------------------------------------------------------------------
// Preview

void CMainWindow::RequestPreviewUpdate(bool bDeferred) {
    // A deferred request lets the scheduler merge a burst of edits, while a non-deferred one
    // writes at once.
    if (bDeferred)
        m_pScheduler->Request();
    else
        m_pScheduler->WriteNow();
}

bool CMainWindow::IsPreviewPending() const { return m_pScheduler->IsPending(); }
int CMainWindow::WriteCount() const { return m_pScheduler->Writes(); }

void CMainWindow::Tick() {
    // Each tick of the repeating timer lets the scheduler run any write that has become due. The
    // ticked signal follows every tick.
    m_pScheduler->Tick();
    emit ticked();
}

// Can be called from the switch or from elsewhere. The switch is set with signals blocked so that
// this method is not called again through toggled.
void CMainWindow::SetLivePreview(bool on) {
    m_settings.m_bLivePreview = on;
    if (m_pLiveBox->isChecked() != on) {
        m_pLiveBox->blockSignals(true);
        m_pLiveBox->setChecked(on);
        m_pLiveBox->blockSignals(false);
    }
    m_pScheduler->SetLive(on);
}

void CMainWindow::WritePreview() {
    const CStatus written = m_pDocument->WriteWorkingCopy();
    // When the write fails, the error is shown and the preview is not reloaded, so it keeps
    // showing the last good copy.
    if (!written.ok()) {
        ShowError(m_prompt, written.Error());
        return;
    }
    RefreshPreview();
    emit previewWritten();
}

void CMainWindow::OnRefreshPreview() {
    // An opened or imported project is in the working folder as it is: it is
    // shown at once, and the write its arrival asked for is no longer needed.
    m_pScheduler->WriteNow();
    if (!m_settings.m_bLivePreview) RefreshPreview();
}

void CMainWindow::RefreshPreview() {
    // After the window was closed, nothing is created or shown, since a shown preview would keep
    // the program running.
    if (m_bClosed) return;
    CMenuProperties* props = Menu();
    // A new preview is made on the first call and after a close or a menu replacement has asked
    // for recreation. The old one is deleted first.
    if (!m_pPreview || m_bPreviewRecreate) {
        if (m_pPreview) delete m_pPreview.data();
        m_pPreview = m_previewFactory();
        // A tool window of this one: the window manager keeps it above the main window.
        m_pPreview->setParent(this, m_pPreview->windowFlags() | Qt::Tool);
        m_bPreviewRecreate = false;
        // A closed preview comes back with the next edit, at the usual place.
        connect(m_pPreview, &CPreviewHost::closed, this, [this] { m_bPreviewRecreate = true; });
        connect(m_pPreview, &CPreviewHost::playsInRuffle, this, [this](const QString& reason) {
            m_pPreviewStatus->setText(QText(EText::ShownInRuffle).arg(reason));
        });
        connect(m_pPreview, &CPreviewHost::menuReady, this, [this](const QJsonObject& event, qint64 ms) {
            QString text = QText(EText::PreviewReadyMs).arg(ms);
            // A menu the page runtime cannot draw plays in Ruffle; the user is told why.
            const QString note = m_pPreview->RuntimeNote();
            if (!note.isEmpty())
                text += QText(EText::AndShownInRuffle).arg(note);
            m_pPreviewStatus->setText(text);
            emit previewReady(event, ms);
        });
        // A new window starts as not moved, so PlacePreviewWindow puts it at the computed place.
        m_bPreviewMovedByUser = false;
        m_bPreviewMoving = false;
        PlacePreviewWindow();
    }
    // Without a menu the window may exist but is neither loaded nor shown.
    if (!props) return;
    // Each load is counted, so the number of reloads can be read back.
    ++m_nReloads;
    m_pPreview->LoadPreview(props->m_nMovieWidth, props->m_nMovieHeight);
    m_pPreview->show();
}

void CMainWindow::PlacePreviewWindow() {
    CMenuProperties* props = Menu();
    if (!m_pPreview) return;
    // A window the user moved stays where the user put it.
    if (m_bPreviewMovedByUser) return;
    // Without a menu, a 100 x 100 client is assumed for the placement.
    const QSize inner = props ? m_pPreview->SizeFor(props->m_nMovieWidth, props->m_nMovieHeight) : QSize(100, 100);
    m_previewPlace = PreviewClientPlace(inner);
    // A window already at the place is left alone unless a move is still pending.
    if (m_pPreview->geometry().topLeft() == m_previewPlace && !m_bPreviewMoving) return;
    // The flag tells OnPreviewMoved that the next move comes from this call.
    m_bPreviewMoving = true;
    m_pPreview->setGeometry(QRect(m_previewPlace, m_pPreview->size()));
}

void CMainWindow::OnPreviewMoved() {
    // The window manager moves windows in its own time: a move of the client
    // area near the place asked for is ours arriving; any other move of a shown
    // preview is the user's. (The frame's position changes alone when the window
    // manager adds it, which is nobody's move.)
    constexpr int kManagerShift = 48;
    const QPoint at = m_pPreview->geometry().topLeft();
    if (m_bPreviewMoving) {
        // For example, when the window was asked for (504, 128) and arrives at (510, 150), the
        // distance is 6 + 22 = 28, which is at most 48, so this is our move arriving and its
        // position is recorded as settled.
        if ((at - m_previewPlace).manhattanLength() <= kManagerShift) {
            m_bPreviewMoving = false;
            m_previewSettled = at;
        }
    } else if (m_pPreview->isVisible() && (at - m_previewSettled).manhattanLength() > 2) {
        m_bPreviewMovedByUser = true;
    }
}

void CMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The window manager maximises the window after it was first shown: the preview follows.
    PlacePreviewWindow();
}

// When the main window moves, the preview follows unless the user has placed it.
void CMainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    PlacePreviewWindow();
}

// ---------------------------------------------------------------------------
// Commands of the dialogs

void CMainWindow::ReportFolder(const QString& text, const std::string& folder) {
    // The folder is captured by value, so the status bar's button opens it later.
    m_pReport->Show(text, QText(EText::OpenFolder), [folder] { OpenWithDesktop(folder); });
}

// Every project file opened or saved goes to the top of the recent list, which is saved at once.
void CMainWindow::OnProjectFileUsed(const std::string& path) {
    m_pRecent->Add(path);
    m_pRecent->Save();
    UpdateTitle();
}

void CMainWindow::OnExported(const std::string& folder) {
    ReportFolder(QText(EText::ProjectExportedTo).arg(NativePath(folder)), folder);
}

void CMainWindow::OnImported(const std::string& folder) {
    m_pReport->Show(QText(EText::ProjectImportedFrom).arg(NativePath(folder)));
    UpdateTitle();
}

void CMainWindow::ResetSettings() {
    m_settings.Reset();
    m_pReport->Show(QText(EText::ProgramSettingsResetToTheir)
                        .arg(NativePath(SettingsFolder() + "options.dat")));
}

#ifdef LK_HAVE_DIALOGS
namespace {
// The page name is appended directly, so the folder must end with a separator.
bool OpenPage(const std::string& folder, const std::string& page) { return OpenPageInBrowser(folder + page); }
}  // namespace

void CMainWindow::OpenHelp(const std::string& topic) {
    const std::string page = topic.empty() ? std::string("index.htm") : topic;
    // The fallback may run after this window is gone, so it goes through a guarded pointer and
    // does nothing once the window is deleted.
    QPointer<CMainWindow> self(this);
    // Inside the program when no browser takes the page.
    OpenPageInBrowser(HelpFolder(m_settings.m_strProgramFolder) + page, [self, page] {
        if (!self) return;
        auto* window = new CHelpWindow(HelpFolder(self->m_settings.m_strProgramFolder), page, self);
        // The help window deletes itself when closed, so nothing else has to own it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        emit self->helpShownInside(window);
    });
}

void CMainWindow::Publish() {
    // The working copy is written before the dialog opens, so the dialog works from the current
    // state. Any write error is passed to ShowError.
    ShowError(m_prompt, m_pDocument->WriteWorkingCopy().Error());
    CPublishDlg dialog(m_settings, m_prompt, m_pDocument.get(), OpenPage, this);
    connect(&dialog, &CPublishDlg::showHintsChanged, this, [this](bool on) { ShowHints(on); });
    connect(&dialog, &CPublishDlg::pagePublished, this, [this](const QString& page) {
        const std::string path = S(page);
        m_pReport->Show(QText(EText::PublishedWithTheMenuFiles)
                            .arg(Q(FileNameOf(path)), NativePath(GetFolderOfPath(path))),
                        QText(EText::OpenPage), [path] { OpenPageInBrowser(path); });
    });
    // The dialog is modal. It can change the hints setting, so the setting is applied again after
    // it closes.
    dialog.exec();
    ShowHints(m_settings.m_bShowHints);
}

void CMainWindow::QuickPreview() {
    ShowError(m_prompt, m_pDocument->WriteWorkingCopy().Error());
    CQuickPreviewCommand command(m_settings, m_prompt, OpenPage, this);
    command.Run(*m_pDocument);
}

void CMainWindow::SiteMap() {
    // The topic callback lets the dialog open a help page, and the second callback reports the
    // written files and then opens their folder.
    RunSiteMapCommand(Menu(), m_prompt, m_settings.m_strLastFolder, this, [this](const std::string& topic) { OpenHelp(topic); },
                      [this](const std::string& folder, const std::vector<std::string>& files) {
                          QStringList names;
                          for (const std::string& f : files) names << Q(f);
                          ReportFolder(QText(EText::SiteMapWrittenIn)
                                           .arg(names.join(", "), NativePath(folder)),
                                       folder);
                          OpenWithDesktop(folder);
                      });
}

void CMainWindow::About() {
    // The first callback opens a help topic, and the second opens a URL with the desktop.
    CAboutDlg dialog(m_settings.m_strProgramFolder, [this](const std::string& topic) { OpenHelp(topic); },
                     [](const std::string& url) { OpenWithDesktop(url); }, this);
    dialog.exec();
}
#else
// Without the dialogs, the help folder is opened with the desktop whatever the topic.
void CMainWindow::OpenHelp(const std::string&) {
    OpenWithDesktop(ResolveCaseInsensitive(m_settings.m_strProgramFolder, "Data/Help/"));
}
void CMainWindow::Publish() { ShowError(m_prompt, m_pDocument->WriteWorkingCopy().Error()); }
void CMainWindow::QuickPreview() {}
void CMainWindow::SiteMap() {}
void CMainWindow::About() {}
#endif

// ---------------------------------------------------------------------------
// Window events

void CMainWindow::ShowHints(bool on) {
    // Setting the box emits toggled, which calls this method again. That second call finds the box
    // already in the right state and stops.
    m_settings.m_bShowHints = on;
    // Tool tips show only while hints are on; the texts stay for assistive tools.
    if (m_pHintsBox->isChecked() != on) m_pHintsBox->setChecked(on);
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Tool tips show only while hints are on.
    if (event->type() == QEvent::ToolTip && !m_settings.m_bShowHints) return true;
    // The preview is a separate top-level window, so its moves are seen only through this
    // application-wide filter.
    if (event->type() == QEvent::Move && m_pPreview && watched == m_pPreview.data()) OnPreviewMoved();
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    // The user may cancel while being asked to save, and then the window stays open.
    if (!m_pController->QuerySaveChanges()) {
        event->ignore();
        return;
    }
    m_settings.Save();
    // A write still waiting must not show the preview again once the window is
    // gone: a shown window would keep the program from ending.
    m_bClosed = true;
    // The timer is stopped so the scheduler does not write any more. showEvent starts it again if
    // the window is shown once more.
    m_pTimer->stop();
    if (m_pPreview) m_pPreview->hide();
    event->accept();
    emit closed();
    // The main window is the program: closed, it ends, whatever other window
    // the web engine or a late write may still hold (no effect outside exec()).
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void CMainWindow::showEvent(QShowEvent* event) {
    // A window shown again after a close can refresh the preview and runs the timer once more.
    m_bClosed = false;
    if (m_pTimer && !m_pTimer->isActive()) m_pTimer->start();
    QMainWindow::showEvent(event);
}

void CMainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape never closes the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted at this point. OpenDroppedFiles decides later whether the
    // drop is taken.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // Only local files are passed on; other URLs are dropped.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (OpenDroppedFiles(paths)) event->acceptProposedAction();
}

bool CMainWindow::OpenDroppedFiles(const QStringList& paths) {
    if (paths.isEmpty()) return false;
    // Only a project file is opened: any other file would otherwise be taken
    // for the project of the same name beside it.
    const QString first = paths.first();
    // Only the first path is looked at. It must end in ".lkp" in any case, such as "Menu.LKP", and
    // must be an existing regular file.
    if (!first.endsWith(".lkp", Qt::CaseInsensitive) || !QFileInfo(first).isFile()) return false;
    // When opening fails, the controller's failure text is shown and the drop is refused.
    if (!m_pController->OpenProject(S(first))) {
        ShowMessage(m_prompt, m_pController->OpenFailureText());
        return false;
    }
    // After a successful open, the undo actions and the title are updated at once.
    UpdateUndoActions();
    UpdateTitle();
    return true;
}
