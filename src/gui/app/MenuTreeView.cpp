#include "MenuTreeView.h"

#include "Artwork.h"
#include "QtText.h"
#include "menu/FlashMenuItem.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"

#include <QHeaderView>
#include <QKeyEvent>

Q_DECLARE_METATYPE(CFlashMenuItem*)

CMenuTreeView::CMenuTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(27, 16));
    setAccessibleName(QPhrase(203));
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
        if (!m_bRebuilding) emit itemSelected(GetSelectedItem());
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* entry, int) {
        if (m_bRebuilding || !entry) return;
        auto* item = entry->data(0, Qt::UserRole).value<CFlashMenuItem*>();
        const QString text = entry->text(0);
        if (item && text != LabelOf(item)) emit itemRenamed(item, text);
    });
}

QString CMenuTreeView::LabelOf(const CFlashMenuItem* item) {
    if (auto* a = dynamic_cast<const CFlashMenuItemAccordion*>(item)) return Q(a->m_strTitleText);
    if (auto* t = dynamic_cast<const CFlashMenuItemType0*>(item)) return Q(t->m_strText);
    return item ? Q(item->GetItemText()) : QString();
}

void CMenuTreeView::Rebuild(CMenuProperties* menu) {
    m_bRebuilding = true;
    clear();
    CFlashMenuItem* root = menu ? menu->GetRootItem() : nullptr;
    if (root) {
        // Depth first from a work list: deep trees do not nest calls.
        struct Work { CFlashMenuItem* item; QTreeWidgetItem* parent; };
        std::vector<Work> work;
        for (CFlashMenuItem* c = root->m_pLastChild; c; c = c->m_pPrev) work.push_back({c, nullptr});
        while (!work.empty()) {
            Work w = work.back();
            work.pop_back();
            auto* entry = w.parent ? new QTreeWidgetItem(w.parent) : new QTreeWidgetItem(this);
            entry->setText(0, LabelOf(w.item));
            entry->setFlags(entry->flags() | Qt::ItemIsEditable);
            const bool top = w.item->m_pParent == root;
            entry->setIcon(0, TreeItemIcon(top));
            entry->setData(0, Qt::UserRole, QVariant::fromValue(w.item));
            w.item->m_hTreeItem = entry;
            for (CFlashMenuItem* c = w.item->m_pLastChild; c; c = c->m_pPrev) work.push_back({c, entry});
        }
    }
    m_bRebuilding = false;
}

CFlashMenuItem* CMenuTreeView::GetSelectedItem() const {
    QTreeWidgetItem* entry = currentItem();
    return entry ? entry->data(0, Qt::UserRole).value<CFlashMenuItem*>() : nullptr;
}

QTreeWidgetItem* CMenuTreeView::EntryOf(const CFlashMenuItem* item) const {
    if (!item) return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<CMenuTreeView*>(this)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<CFlashMenuItem*>() == item) return *it;
    return nullptr;
}

bool CMenuTreeView::SelectItem(CFlashMenuItem* item) {
    QTreeWidgetItem* entry = EntryOf(item);
    if (!entry) return false;
    const bool was = m_bRebuilding;
    m_bRebuilding = true;
    for (QTreeWidgetItem* p = entry->parent(); p; p = p->parent()) p->setExpanded(true);
    setCurrentItem(entry);
    scrollToItem(entry);
    m_bRebuilding = was;
    return true;
}

void CMenuTreeView::RenameSelected() {
    if (QTreeWidgetItem* entry = currentItem()) editItem(entry, 0);
}

void CMenuTreeView::keyPressEvent(QKeyEvent* event) {
    // F2 renames, as in file managers; Enter on an entry too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        currentItem()) {
        editItem(currentItem(), 0);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
