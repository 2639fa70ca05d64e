#pragma once
// The item tree of the current menu as a Qt item model. The items themselves
// are the data; the model only indexes the levels Qt has asked about (each
// level's children in order and every child's row), and patches those rows on
// the document's tree steps, so an edit costs what it changes.
#include <QAbstractItemModel>
#include <QIcon>

#include <unordered_map>
#include <vector>

#include "document/ItemTreeStep.h"

class CFlashMenuItem;

class CMenuTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CMenuTreeModel(QObject* parent = nullptr);

    // The pictures of top-level items and of deeper items (none until set).
    void SetIcons(QIcon topLevel, QIcon deeper);
    // A new item tree (null: empty); the root item itself is not a row.
    void SetRoot(CFlashMenuItem* root);
    CFlashMenuItem* Root() const { return m_pRoot; }
    // The tree is about to make (done false) or has made (done true) `step`.
    void OnTreeStep(const SItemTreeStep& step, bool done);
    // The item's label may have changed.
    void ItemChanged(CFlashMenuItem* item);
    // Invalid for null, the root, or an item outside the tree.
    QModelIndex IndexOf(CFlashMenuItem* item) const;
    static CFlashMenuItem* ItemAt(const QModelIndex& index);
    // The label of an item: its text, or a panel's title text.
    static QString LabelOf(const CFlashMenuItem* item);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An edited label is passed on as a request; the model changes when the
    // document announces the rename.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void renameRequested(CFlashMenuItem* item, const QString& text);

private:
    using Level = std::vector<CFlashMenuItem*>;
    Level& LevelOf(const CFlashMenuItem* parent) const;
    int RowOf(const CFlashMenuItem* item) const;
    bool InTree(const CFlashMenuItem* item) const;
    void Renumber(const Level& level, size_t from) const;
    // Drops what is indexed of a subtree that left the tree.
    void Forget(CFlashMenuItem* item);

    CFlashMenuItem* m_pRoot = nullptr;
    QIcon m_topIcon;
    QIcon m_deeperIcon;
    // Node-based maps: references to a level stay valid while others are added.
    mutable std::unordered_map<const CFlashMenuItem*, Level> m_levels;
    mutable std::unordered_map<const CFlashMenuItem*, int> m_rows;
    SItemTreeStep m_pending;  // the step between its two announcements
    bool m_bPending = false;
};
