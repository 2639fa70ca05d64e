/*
 * Wraps a CMenuTreeModel that the view creates as its child, passes the document's tree steps to
 * it through a listener registered in Attach, and after each document change restores expansion
 * and selection. m_bQuiet holds back itemSelected while rows, expansion or the current index
 * change from code, so only the user's own moves are reported. Each setter saves and restores the
 * earlier value, so nested calls keep it. m_expanded tracks open branches as persistent indexes,
 * which CollapseAllBut uses to close every branch off the kept item's path.
 */
#include "MenuTreeView.h"

#include "MenuTreeModel.h"
#include "QtText.h"
#include "document/MenuDocument.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"

#include <QKeyEvent>

CMenuTreeView::CMenuTreeView(QWidget* parent) : QTreeView(parent), m_pModel(new CMenuTreeModel(this)) {
    // The window takes renames queued, after the editor has closed.
    qRegisterMetaType<CFlashMenuItem*>();
    setModel(m_pModel);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 or a click on the already selected row starts a rename; Enter is handled in
    // keyPressEvent.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(27, 16));
    setAccessibleName(QPhrase(203));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex&, const QModelIndex&) {
        if (!m_bQuiet) emit itemSelected(GetSelectedItem());
    });
    connect(m_pModel, &CMenuTreeModel::renameRequested, this, &CMenuTreeView::itemRenamed);
    // Persistent indexes follow their rows as the model inserts and removes rows; a removed row's
    // index turns invalid and is pruned in CollapseAllBut.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& at) { m_expanded.insert(at); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& at) { m_expanded.remove(at); });
}

// Removes the tree listener, so the document does not call a lambda that captured a destroyed
// view.
CMenuTreeView::~CMenuTreeView() { Attach(nullptr); }

QString CMenuTreeView::LabelOf(const CFlashMenuItem* item) { return CMenuTreeModel::LabelOf(item); }

void CMenuTreeView::Attach(CMenuDocument* document) {
    // The old document's listener is dropped before another is added, so steps from only one
    // document reach the model.
    if (m_pDocument) m_pDocument->RemoveTreeListener(m_nTreeListener);
    m_pDocument = document;
    if (!document) return;
    m_nTreeListener = document->AddTreeListener([this](const SItemTreeStep& step, bool done) {
        // Qt moves the current row off a removed one: not the user's choice.
        const bool was = m_bQuiet;
        m_bQuiet = true;
        m_pModel->OnTreeStep(step, done);
        m_bQuiet = was;
    });
}

void CMenuTreeView::SetRoot(CFlashMenuItem* root) {
    m_bQuiet = true;
    // Expansion of the old tree does not carry over to the new one.
    m_expanded.clear();
    m_pModel->SetRoot(root);
    m_bQuiet = false;
}

void CMenuTreeView::OnDocumentChanged(const SDocumentChange& change) {
    CMenuDocument* doc = m_pDocument;
    CFlashMenuItem* root = doc && doc->Menu() ? doc->Menu()->GetRootItem() : nullptr;
    switch (change.kind) {
    case DocumentChangeKind::MenuReplaced:
        SetRoot(root);
        m_bQuiet = true;
        // The first top-level row is selected without a report; an empty tree selects nothing.
        SelectItem(root ? root->m_pFirstChild : nullptr);
        m_bQuiet = false;
        break;
    case DocumentChangeKind::Structure:
    case DocumentChangeKind::Item: {
        // Only Item changes refresh a label; Structure changes were already patched row by row
        // through the tree steps.
        if (change.kind == DocumentChangeKind::Item) m_pModel->ItemChanged(change.item);
        CFlashMenuItem* keep = change.item ? change.item : GetSelectedItem();
        m_bQuiet = true;
        CollapseAllBut(keep);
        // If the kept item has left the tree or is null, the first top-level row takes its place;
        // with no root nothing is selected.
        if (!SelectItem(keep) && root) SelectItem(root->m_pFirstChild);
        m_bQuiet = false;
        break;
    }
    case DocumentChangeKind::General:
        break;
    }
}

void CMenuTreeView::CollapseAllBut(CFlashMenuItem* keep) {
    QSet<const CFlashMenuItem*> path;
    // Holds the ancestors of `keep` but not `keep` itself, so its own open branch closes. Example:
    // keep C under B under A gives {B, A, root}; A and B stay open, and C and every other branch
    // close.
    for (CFlashMenuItem* p = keep ? keep->m_pParent : nullptr; p; p = p->m_pParent) path.insert(p);
    // A copy, because collapse() emits collapsed, which removes entries from m_expanded during the
    // loop.
    const QSet<QPersistentModelIndex> open = m_expanded;
    for (const QPersistentModelIndex& at : open) {
        if (!at.isValid()) {
            m_expanded.remove(at);
            continue;
        }
        if (!path.contains(CMenuTreeModel::ItemAt(at))) collapse(at);
    }
}

CFlashMenuItem* CMenuTreeView::GetSelectedItem() const { return CMenuTreeModel::ItemAt(currentIndex()); }

bool CMenuTreeView::SelectItem(CFlashMenuItem* item) {
    const QModelIndex at = m_pModel->IndexOf(item);
    if (!at.isValid()) return false;
    const bool was = m_bQuiet;
    m_bQuiet = true;
    // Each expand() also adds that ancestor to m_expanded through the expanded signal.
    for (QModelIndex p = at.parent(); p.isValid(); p = p.parent()) expand(p);
    setCurrentIndex(at);
    scrollTo(at);
    m_bQuiet = was;
    return true;
}

void CMenuTreeView::RenameSelected() {
    // Whether an editor opens depends on the model's flags; a finished edit goes through setData
    // as renameRequested, then out as itemRenamed.
    if (currentIndex().isValid()) edit(currentIndex());
}

void CMenuTreeView::keyPressEvent(QKeyEvent* event) {
    // F2 renames, as in file managers; Enter on an entry too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        currentIndex().isValid()) {
        // While an editor is open, Enter is left to the base class to finish the edit.
        edit(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}
