/*
 * Exposes a tree of CFlashMenuItem objects, linked by parent, first-child and next pointers, as a
 * one-column Qt item model. Each parent's child list is built on first query and cached in
 * m_levels, with every child's row kept in m_rows. From then on Qt and the cache must agree, so
 * every structural edit goes through OnTreeStep twice: once before the document changes, to open
 * the matching begin call, and once after, to patch the cached list and close it. SetRoot drops
 * both caches, and renames typed in the view are handed on through renameRequested rather than
 * applied here.
 */
#include "MenuTreeModel.h"

#include "QtText.h"
#include "menu/FlashMenuItem.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"

CMenuTreeModel::CMenuTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void CMenuTreeModel::SetIcons(QIcon topLevel, QIcon deeper) {
    m_topIcon = std::move(topLevel);
    m_deeperIcon = std::move(deeper);
}

QString CMenuTreeModel::LabelOf(const CFlashMenuItem* item) {
    // Accordion items show their title text and Type0 items their text; any other item shows
    // GetItemText, and a null item shows an empty string.
    if (auto* a = dynamic_cast<const CFlashMenuItemAccordion*>(item)) return Q(a->m_strTitleText);
    if (auto* t = dynamic_cast<const CFlashMenuItemType0*>(item)) return Q(t->m_strText);
    return item ? Q(item->GetItemText()) : QString();
}

CFlashMenuItem* CMenuTreeModel::ItemAt(const QModelIndex& index) {
    return index.isValid() ? static_cast<CFlashMenuItem*>(index.internalPointer()) : nullptr;
}

void CMenuTreeModel::SetRoot(CFlashMenuItem* root) {
    // The old items may be gone already: nothing of them is read from here on.
    m_pRoot = nullptr;
    m_levels.clear();
    m_rows.clear();
    // A step whose first half arrived before the reset is dropped, so its second half finds
    // nothing pending.
    m_bPending = false;
    beginResetModel();
    m_pRoot = root;
    endResetModel();
}

CMenuTreeModel::Level& CMenuTreeModel::LevelOf(const CFlashMenuItem* parent) const {
    // The list is built only when this parent is first asked for. Later calls return the cached
    // list even if the children changed since, which is why every change has to be reported
    // through OnTreeStep.
    auto [it, added] = m_levels.try_emplace(parent);
    if (added) {
        for (CFlashMenuItem* c = parent->m_pFirstChild; c; c = c->m_pNext) it->second.push_back(c);
        Renumber(it->second, 0);
    }
    return it->second;
}

void CMenuTreeModel::Renumber(const Level& level, size_t from) const {
    // Rows are rewritten from `from` to the end; inserting at row 2 of a level that then holds 6
    // rewrites rows 2 to 5.
    for (size_t i = from; i < level.size(); ++i) m_rows[level[i]] = static_cast<int>(i);
}

int CMenuTreeModel::RowOf(const CFlashMenuItem* item) const {
    auto it = m_rows.find(item);
    if (it != m_rows.end()) return it->second;
    // An item not seen yet gets its row by indexing its parent's level; at() throws if the item is
    // not among that parent's children.
    LevelOf(item->m_pParent);
    return m_rows.at(item);
}

bool CMenuTreeModel::InTree(const CFlashMenuItem* item) const {
    while (item && item != m_pRoot) item = item->m_pParent;
    // The root itself counts as in the tree; a null root or a chain of parents that never reaches
    // it gives false.
    return item && m_pRoot;
}

QModelIndex CMenuTreeModel::IndexOf(CFlashMenuItem* item) const {
    // The root maps to the invalid index, which Qt treats as the invisible top.
    if (!item || item == m_pRoot || !InTree(item)) return {};
    return createIndex(RowOf(item), 0, item);
}

QModelIndex CMenuTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const CFlashMenuItem* p = parent.isValid() ? ItemAt(parent) : m_pRoot;
    if (!p || column != 0 || row < 0) return {};
    const Level& level = LevelOf(p);
    return row < static_cast<int>(level.size()) ? createIndex(row, 0, level[row]) : QModelIndex();
}

QModelIndex CMenuTreeModel::parent(const QModelIndex& child) const {
    CFlashMenuItem* item = ItemAt(child);
    CFlashMenuItem* p = item ? item->m_pParent : nullptr;
    // Top-level items report the invalid index as their parent.
    if (!p || p == m_pRoot) return {};
    return createIndex(RowOf(p), 0, p);
}

int CMenuTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const CFlashMenuItem* p = parent.isValid() ? ItemAt(parent) : m_pRoot;
    return p ? static_cast<int>(LevelOf(p).size()) : 0;
}

int CMenuTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool CMenuTreeModel::hasChildren(const QModelIndex& parent) const {
    // Asked for every shown row: answered without indexing the level.
    if (parent.column() > 0) return false;
    const CFlashMenuItem* p = parent.isValid() ? ItemAt(parent) : m_pRoot;
    return p && p->m_pFirstChild;
}

QVariant CMenuTreeModel::data(const QModelIndex& index, int role) const {
    const CFlashMenuItem* item = ItemAt(index);
    if (!item) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return LabelOf(item);
    case Qt::DecorationRole:
        // Direct children of the root get the top-level icon; anything deeper gets the other one.
        return item->m_pParent == m_pRoot ? m_topIcon : m_deeperIcon;
    default:
        return {};
    }
}

bool CMenuTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    CFlashMenuItem* item = ItemAt(index);
    if (!item || role != Qt::EditRole) return false;
    const QString text = value.toString();
    // Nothing is changed here, and true is returned even when the text is unchanged.
    if (text != LabelOf(item)) emit renameRequested(item, text);
    return true;
}

Qt::ItemFlags CMenuTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CMenuTreeModel::ItemChanged(CFlashMenuItem* item) {
    // Only a row Qt has seen can be shown; others are read fresh when asked.
    if (!item || !m_rows.count(item) || !InTree(item)) return;
    const QModelIndex at = IndexOf(item);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void CMenuTreeModel::OnTreeStep(const SItemTreeStep& step, bool done) {
    if (!done) {
        m_bPending = false;
        // With no begin call made, nothing is pending, so the matching done call returns at once.
        if (step.kind == ItemTreeStepKind::None || !InTree(step.parent)) return;
        const QModelIndex parent = IndexOf(step.parent);
        // Caching the level now makes the done half patch the list as it stood before the change.
        LevelOf(step.parent);  // the level as it stands before the step
        switch (step.kind) {
        case ItemTreeStepKind::Insert: beginInsertRows(parent, step.row, step.row); break;
        case ItemTreeStepKind::Remove: beginRemoveRows(parent, step.row, step.row); break;
        case ItemTreeStepKind::Move:
            // Qt names the row the moved one lands before, in the old numbering.
            if (!beginMoveRows(parent, step.row, step.row, parent, step.toRow > step.row ? step.toRow + 1 : step.toRow))
                return;
            break;
        case ItemTreeStepKind::None: return;
        }
        m_pending = step;
        m_bPending = true;
        return;
    }
    if (!m_bPending) return;
    m_bPending = false;
    Level& level = LevelOf(step.parent);
    switch (m_pending.kind) {
    case ItemTreeStepKind::Insert: {
        // The new item is read from the document: the parent's first child for row 0, otherwise
        // the next item after the cached entry before it.
        CFlashMenuItem* item = step.row == 0 ? step.parent->m_pFirstChild : level[step.row - 1]->m_pNext;
        level.insert(level.begin() + step.row, item);
        Renumber(level, step.row);
        endInsertRows();
        break;
    }
    case ItemTreeStepKind::Remove:
        // The removed item and its cached descendants leave both maps before the entry itself is
        // erased.
        Forget(level[step.row]);
        level.erase(level.begin() + step.row);
        Renumber(level, step.row);
        endRemoveRows();
        break;
    case ItemTreeStepKind::Move:
        std::swap(level[step.row], level[step.toRow]);
        // Only the two exchanged entries are renumbered; rows in between keep their numbers.
        m_rows[level[step.row]] = step.row;
        m_rows[level[step.toRow]] = step.toRow;
        endMoveRows();
        break;
    case ItemTreeStepKind::None: break;
    }
}

void CMenuTreeModel::Forget(CFlashMenuItem* item) {
    // Only what was indexed is visited, so a removal costs what Qt had seen of it.
    std::vector<const CFlashMenuItem*> work{item};
    while (!work.empty()) {
        const CFlashMenuItem* x = work.back();
        work.pop_back();
        m_rows.erase(x);
        auto it = m_levels.find(x);
        if (it == m_levels.end()) continue;
        // Children of a cached level are queued so that their own levels and rows go too; a
        // subtree never cached has nothing stored.
        work.insert(work.end(), it->second.begin(), it->second.end());
        m_levels.erase(it);
    }
}
