#pragma once
// The program's window: tool bar, the five areas with their splitters, the
// menus, and the preview window. It forwards every command to the project
// controller and redraws when the controller reports a change.
#include "document/DocumentController.h"
#include "layout/MainLayout.h"

#include <QJsonObject>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CMenuTreeView;
class CPropertyGridWidget;
#include "PreviewHost.h"
class CQtPrompt;
class CMainArea;
class CMenuDocument;
class CGenPropertiesCtrl;
class CMenuItemPropertiesCtrl;
class CFlashMenuItem;
struct SDocumentChange;

class CMainWindow : public QMainWindow, public CDocumentView {
    Q_OBJECT
public:
    using PreviewFactory = std::function<CPreviewHost*()>;
    explicit CMainWindow(QWidget* parent = nullptr);
    ~CMainWindow() override;

    CDocumentController& Controller() { return *m_pController; }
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
    // Screen position for a newly opened preview window.
    QPoint GetPreviewPosition() const;

    // --- preview -------------------------------------------------------------------
    void SetPreviewFactory(PreviewFactory factory) { m_previewFactory = std::move(factory); }
    CPreviewHost* Preview() const { return m_pPreview; }
    // One tick of the 500 ms preview timer.
    void Tick();
    bool IsPreviewPending() const { return m_bPreviewPending || m_bLeadingWrite; }
    int WriteCount() const { return m_nWrites; }
    int ReloadCount() const { return m_nReloads; }
    void SetLivePreview(bool on);
    // Deferred (true): the preview is out of date, the next tick refreshes it.
    // Immediate (false): write the working copy and reload now, when live.
    void RequestPreviewUpdate(bool bDeferred);

    // --- controls, for the keyboard, accessibility and the tests -------------------
    CMenuTreeView* Tree() const { return m_pTree; }
    QTreeWidget* SkinList() const { return m_pSkins; }
    QTreeWidget* BehaviourList() const { return m_pBehaviours; }
    CPropertyGridWidget* GeneralGrid() const { return m_pGeneralGrid; }
    CPropertyGridWidget* ItemGrid() const { return m_pItemGrid; }
    QToolButton* ItemButton(int i) const { return m_itemButtons[i]; }
    QToolButton* LivePreviewBox() const { return m_pLiveBox; }
    QToolButton* HintsBox() const { return m_pHintsBox; }
    QAction* UndoAction() const { return m_pUndo; }
    QAction* RedoAction() const { return m_pRedo; }
    QGroupBox* Area(int i) const { return m_areas[i]; }

    // Renames an item as the tree's in-place editor does.
    void RenameItem(CFlashMenuItem* item, const QString& text);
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

signals:
    void previewReady(const QJsonObject& event, qint64 msSinceLoad);
    void ticked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CMainArea;
    void BuildMenus();
    void BuildToolBar(QWidget* area);
    void BuildAreas(QWidget* area);
    void LayoutToolBar();
    void FillSkinList();
    void ApplySkinAt(QTreeWidgetItem* entry);
    void ApplyBehaviourAt(QTreeWidgetItem* entry);
    void ItemCommand(int button);
    void RefreshPreview();
    void OnDocumentChanged(const SDocumentChange& change);
    void UpdateTitle();
    void UpdateUndoActions();
    void ShowHints(bool on);
    void Publish();
    void QuickPreview();
    void SiteMap();
    void About();
    void OpenHelp(const std::string& topic);

    std::unique_ptr<CPresetLibrary> m_pPresets;
    std::unique_ptr<CMenuDocument> m_pDocument;
    std::unique_ptr<CDocumentController> m_pController;
    std::unique_ptr<CGenPropertiesCtrl> m_pGeneralPanel;
    std::unique_ptr<CMenuItemPropertiesCtrl> m_pItemPanel;
    int m_nListener = 0;
    std::unique_ptr<CQtPrompt> m_pPrompt;
    SLayoutRatios m_ratios;
    CMainArea* m_pArea = nullptr;
    QLabel* m_pBanner = nullptr;
    QToolButton* m_toolButtons[6] = {};
    QToolButton* m_pHintsBox = nullptr;
    QToolButton* m_pLiveBox = nullptr;
    QGroupBox* m_areas[5] = {};  // general, tree, item, skins, behaviours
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
    QTimer* m_pTimer = nullptr;

    PreviewFactory m_previewFactory;
    QPointer<CPreviewHost> m_pPreview;
    bool m_bPreviewRecreate = true;
    bool m_bPreviewPending = false;
    bool m_bLeadingWrite = false;  // a write is scheduled for the next turn of the event loop
    QElapsedTimer m_lastWrite;
    int m_nWrites = 0;
    int m_nReloads = 0;
    bool m_bFillingSkins = false;
};
