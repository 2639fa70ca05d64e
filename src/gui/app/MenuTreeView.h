#pragma once
// The item tree of the current menu, a view over CMenuTreeModel. The document
// tells it each step of the tree's shape and each change; it patches the rows
// concerned. After every change it shows what a fresh tree would: every
// branch collapsed but the path to the selected item.
#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>

class CFlashMenuItem;
class CMenuDocument;
class CMenuTreeModel;
struct SDocumentChange;

class CMenuTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit CMenuTreeView(QWidget* parent = nullptr);
    ~CMenuTreeView() override;

    // Follows the document's tree steps from now on (null: none).
    void Attach(CMenuDocument* document);
    // After the document announced `change`: rows, expansion and selection.
    void OnDocumentChanged(const SDocumentChange& change);
    // Shows a new item tree (null: empty); selection reports are held back meanwhile.
    void SetRoot(CFlashMenuItem* root);
    CFlashMenuItem* GetSelectedItem() const;
    // Selects the item's row (opening its branch); false for null or an item outside the tree.
    bool SelectItem(CFlashMenuItem* item);
    // Starts renaming the selected item in place.
    void RenameSelected();
    CMenuTreeModel* Model() const { return m_pModel; }

    static QString LabelOf(const CFlashMenuItem* item);

signals:
    void itemSelected(CFlashMenuItem* item);
    // The user finished renaming `item` with `text` (Enter or leaving the field).
    void itemRenamed(CFlashMenuItem* item, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Closes every branch that is not on the way to `keep`.
    void CollapseAllBut(CFlashMenuItem* keep);

    CMenuTreeModel* m_pModel;
    CMenuDocument* m_pDocument = nullptr;
    int m_nTreeListener = 0;
    QSet<QPersistentModelIndex> m_expanded;
    bool m_bQuiet = false;  // no selection reports while the rows change
};
