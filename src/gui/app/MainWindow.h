#pragma once
// The program's window: tool bar, the five areas with their splitters, the
// menus, and the preview window. It forwards every command to the project
// controller and redraws when the document reports a change.
#include "document/DocumentController.h"
#include "layout/MainLayout.h"

#include <QJsonObject>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CAreaBox;
class CMenuTreeView;
class CPropertyGridWidget;
#include "PreviewHost.h"
class CPanelController;
class CPrompt;
class CMainArea;
class CMenuDocument;
class CGenPropertiesCtrl;
class CMenuItemPropertiesCtrl;
class CFlashMenuItem;
class CPreviewScheduler;
class CRecentProjects;
class CStatusReport;
struct SDocumentChange;
class CProgramSettings;

class CMainWindow : public QMainWindow, public CDocumentView {
    Q_OBJECT
public:
    using PreviewFactory = std::function<CPreviewHost*()>;
    // `settings` (the program's, which must outlive the window) are saved when it closes.
    // `prompt` (which must outlive the window) is how the window and what it drives ask and tell.
    CMainWindow(CProgramSettings& settings, CPrompt& prompt, QWidget* parent = nullptr);
    ~CMainWindow() override;

    CDocumentController& Controller() { return *m_pController; }
    CProgramSettings& Settings() { return m_settings; }
    CMenuDocument& Document() { return *m_pDocument; }
    CMenuProperties* Menu() const;

    // --- start-up ----------------------------------------------------------------
    // Loads the three preset families, reporting each step.
    bool LoadPresets(const StatusCallback& status);
    // The first showing: opens `project` when given, else a random skin. False
    // when there is no skin at all (the installation is broken).
    bool FirstShow(const std::optional<std::string>& project);

    // --- layout --------------------------------------------------------------------
    SMainLayout Layout() const;
    SLayoutRatios& Ratios() { return m_ratios; }
    void LayoutControls();
    // Screen position for a newly opened preview window (beside the main window's middle column).
    QPoint GetPreviewPosition() const;
    // Where a newly opened preview of that inner size goes (screen coordinates, frame included).
    QRect PreviewPlace(const QSize& inner) const;
    // Where the preview's client area goes, below its frame.
    QPoint PreviewClientPlace(const QSize& inner) const;

    // --- preview -------------------------------------------------------------------
    void SetPreviewFactory(PreviewFactory factory) { m_previewFactory = std::move(factory); }
    CPreviewHost* Preview() const { return m_pPreview; }
    QLabel* PreviewStatus() const { return m_pPreviewStatus; }
    CPreviewScheduler& Scheduler() { return *m_pScheduler; }
    // One tick of the 500 ms preview timer.
    void Tick();
    bool IsPreviewPending() const;
    int WriteCount() const;
    int ReloadCount() const { return m_nReloads; }
    void SetLivePreview(bool on);
    // Deferred (true): the preview is out of date, it catches up soon.
    // Immediate (false): write the working copy and reload now, when live.
    void RequestPreviewUpdate(bool bDeferred);

    // --- controls, for the keyboard, accessibility and the tests -------------------
    CMenuTreeView* Tree() const { return m_pTree; }
    QTreeWidget* SkinList() const { return m_pSkins; }
    QTreeWidget* BehaviourList() const { return m_pBehaviours; }
    CPropertyGridWidget* GeneralGrid() const { return m_pGeneralGrid; }
    CPropertyGridWidget* ItemGrid() const { return m_pItemGrid; }
    QToolButton* ItemButton(int i) const { return m_itemButtons[i]; }
    QToolButton* ToolButton(int i) const { return m_toolButtons[i]; }
    QToolButton* LivePreviewBox() const { return m_pLiveBox; }
    QToolButton* HintsBox() const { return m_pHintsBox; }
    QAction* UndoAction() const { return m_pUndo; }
    QAction* RedoAction() const { return m_pRedo; }
    QMenu* RecentMenu() const { return m_pRecentMenu; }
    CAreaBox* Area(int i) const { return m_areas[i]; }
    CStatusReport* Report() const { return m_pReport; }
    // The five areas in the order F6 visits them (the layout's reading order).
    QList<QWidget*> FocusAreas() const;

    // Opens dropped files: a project file opens without the save question;
    // anything else is ignored. True when a project was opened.
    bool OpenDroppedFiles(const QStringList& paths);

    void Undo();
    void Redo();
    // The tree selection reached the item panel and the item buttons.
    void OnMenuItemSelected(CFlashMenuItem* item);
    // Rebuilds the tree and selects `item` (the panels call it after an edit).
    void SelectMenuItem(CFlashMenuItem* item);

    // --- the controller's view callbacks ---------------------------------------------
    void OnRefreshPreview() override;
    void OnSkinSelectionChanged(int row) override;
    void OnBehaviourListChanged() override;
    void OnProjectFileUsed(const std::string& path) override;
    void OnExported(const std::string& folder) override;
    void OnImported(const std::string& folder) override;

signals:
    // The user closed the window and nothing unsaved held it open.
    void closed();
    void previewReady(const QJsonObject& event, qint64 msSinceLoad);
    void ticked();
    // The working copy was written and the preview reloaded.
    void previewWritten();
    // A help page is shown inside the program (no browser took it).
    void helpShownInside(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CMainArea;
    void BuildMenus();
    void BuildToolBar(QWidget* area);
    void BuildAreas(QWidget* area);
    void BuildKeyboard();
    void ConnectPanels();
    void LayoutToolBar();
    void FillSkinList();
    void FillRecentMenu();
    void ApplySkinAt(QTreeWidgetItem* entry);
    void ApplyBehaviourAt(QTreeWidgetItem* entry);
    void ItemCommand(int button);
    void RenameItem(CFlashMenuItem* item, const QString& text);
    void RefreshPreview();
    // Moves the preview to its place beside the grids (it follows the main
    // window until the user moves it).
    void PlacePreviewWindow();
    void OnPreviewMoved();
    void WritePreview();
    void OnDocumentChanged(const SDocumentChange& change);
    void UpdateTitle();
    void UpdateUndoActions();
    void ShowHints(bool on);
    void MoveFocusArea(bool forward);
    void Publish();
    void QuickPreview();
    void SiteMap();
    void ResetSettings();
    void About();
    void OpenHelp(const std::string& topic);
    void ReportFolder(const QString& text, const std::string& folder);

    CProgramSettings& m_settings;
    CPrompt& m_prompt;
    std::unique_ptr<CPresetLibrary> m_pPresets;
    std::unique_ptr<CMenuDocument> m_pDocument;
    std::unique_ptr<CDocumentController> m_pController;
    std::unique_ptr<CGenPropertiesCtrl> m_pGeneralPanel;
    std::unique_ptr<CMenuItemPropertiesCtrl> m_pItemPanel;
    std::unique_ptr<CPanelController> m_pGeneralAsker;
    std::unique_ptr<CPanelController> m_pItemAsker;
    std::unique_ptr<CPreviewScheduler> m_pScheduler;
    std::unique_ptr<CRecentProjects> m_pRecent;
    int m_nListener = 0;
    SLayoutRatios m_ratios;
    CMainArea* m_pArea = nullptr;
    QLabel* m_pBanner = nullptr;
    QToolButton* m_toolButtons[6] = {};
    QToolButton* m_pHintsBox = nullptr;
    QToolButton* m_pLiveBox = nullptr;
    CAreaBox* m_areas[5] = {};  // general, tree, item, skins, behaviours
    CMenuTreeView* m_pTree = nullptr;
    QToolButton* m_itemButtons[5] = {};
    QTreeWidget* m_pSkins = nullptr;
    QTreeWidget* m_pBehaviours = nullptr;
    CPropertyGridWidget* m_pGeneralGrid = nullptr;
    CPropertyGridWidget* m_pItemGrid = nullptr;
    QAction* m_pUndo = nullptr;
    QAction* m_pRedo = nullptr;
    QAction* m_pSave = nullptr;
    QAction* m_pSaveAs = nullptr;
    QMenu* m_pRecentMenu = nullptr;
    QTimer* m_pTimer = nullptr;
    CStatusReport* m_pReport = nullptr;
    QLabel* m_pPreviewStatus = nullptr;

    PreviewFactory m_previewFactory;
    QPointer<CPreviewHost> m_pPreview;
    bool m_bPreviewRecreate = true;
    QPoint m_previewPlace;    // where the preview's client area was put last
    QPoint m_previewSettled;  // where it came to rest then (the window manager may shift it a little)
    bool m_bPreviewMoving = false;         // a move of ours has not arrived yet
    bool m_bPreviewMovedByUser = false;    // it stays where the user put it
    bool m_bClosed = false;                // closed: no preview comes back
    int m_nReloads = 0;
    bool m_bFillingSkins = false;
};
