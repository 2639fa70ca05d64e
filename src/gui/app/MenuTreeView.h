#pragma once
// The item tree of the current menu. It keeps nothing of its own: every change
// of structure rebuilds it from the model, and each entry points at its item.
#include <QTreeWidget>

#include <functional>

class CFlashMenuItem;
class CMenuProperties;

class CMenuTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMenuTreeView(QWidget* parent = nullptr);

    // Rebuilds the entries from the menu's item tree (null: empty). Selection
    // reports are held back meanwhile.
    void Rebuild(CMenuProperties* menu);
    CFlashMenuItem* GetSelectedItem() const;
    // Selects the item's entry; false for null or an item without an entry.
    bool SelectItem(CFlashMenuItem* item);
    QTreeWidgetItem* EntryOf(const CFlashMenuItem* item) const;
    // Starts renaming the selected item in place.
    void RenameSelected();

    static QString LabelOf(const CFlashMenuItem* item);

signals:
    void itemSelected(CFlashMenuItem* item);
    // The user finished renaming `item` with `text` (Enter or leaving the field).
    void itemRenamed(CFlashMenuItem* item, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bRebuilding = false;
    bool m_bRenaming = false;
};
