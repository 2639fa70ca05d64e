// The tree view patches single rows on the document's tree steps. After long
// random runs of adds, deletes, moves, renames, undos and redos on every
// starter skin, the incremental model must show exactly the rows a model built
// afresh shows, with the selection and expansion a fresh tree would have.
#include "GuiTestSupport.h"

#include "Artwork.h"
#include "MenuTreeModel.h"
#include "MenuTreeView.h"
#include "document/MenuDocument.h"
#include "document/commands/ItemCommands.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuProperties.h"
#include "project/PresetLibrary.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>
#include <random>
#include <set>

namespace {

// One row as a user sees it, in display order.
struct Row {
    int depth;
    QString label;
    bool topPicture;
    const CFlashMenuItem* item;
    bool operator==(const Row& o) const {
        return depth == o.depth && label == o.label && topPicture == o.topPicture && item == o.item;
    }
};

// `topKey`: the cache key of the top-level items' picture.
void Walk(const QAbstractItemModel& model, qint64 topKey, const QModelIndex& parent, int depth, std::vector<Row>& rows) {
    const int n = model.rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex at = model.index(r, 0, parent);
        const QIcon icon = at.data(Qt::DecorationRole).value<QIcon>();
        rows.push_back({depth, at.data().toString(), icon.cacheKey() == topKey,
                        CMenuTreeModel::ItemAt(at)});
        if (model.parent(at) != parent) rows.push_back({-1, "wrong parent", false, nullptr});
        Walk(model, topKey, at, depth + 1, rows);
    }
}

std::vector<Row> Rows(const QAbstractItemModel& model, qint64 topKey) {
    std::vector<Row> rows;
    Walk(model, topKey, {}, 0, rows);
    return rows;
}

std::vector<CFlashMenuItem*> Items(CMenuDocument& doc) {
    std::vector<CFlashMenuItem*> items;
    CFlashMenuItem* root = doc.Menu()->GetRootItem();
    for (CFlashMenuItem* it = root->m_pFirstChild; it; it = it->GetNextInPreorder()) items.push_back(it);
    return items;
}

}  // namespace

class MenuTreeModelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_install = std::make_unique<CTempInstallation>();
        const std::string program = m_install->Init().m_strProgramFolder;
        m_presets = std::make_unique<CPresetLibrary>(program);
        m_presets->LoadSkinPresets(nullptr);
        m_topIcon = TreeItemIcon(program, true);
        m_deeperIcon = TreeItemIcon(program, false);
        QVERIFY(m_presets->SkinRows().size() >= 5);
    }

    void randomEditsMatchAFreshTree_data() {
        QTest::addColumn<int>("skin");
        for (int i = 0; i < static_cast<int>(m_presets->SkinRows().size()); ++i)
            QTest::newRow(m_presets->SkinRows()[i].name.c_str()) << i;
    }

    void randomEditsMatchAFreshTree() {
        QFETCH(int, skin);
        CMenuDocument doc(m_install->Folder() + "work/", m_install->Folder());
        CMenuTreeView view;
        view.Model()->SetIcons(m_topIcon, m_deeperIcon);
        view.Attach(&doc);
        SDocumentChange last;
        bool told = false;
        doc.AddListener([&](const SDocumentChange& change) {
            last = change;
            told = true;
            view.OnDocumentChanged(change);
        });
        // Qt's own checks of every signal the model sends against what it answers.
        QAbstractItemModelTester tester(view.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        doc.NewFromPreset(*m_presets->SkinRows()[skin].preset);
        view.resize(300, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        std::mt19937 rng(1234u + static_cast<unsigned>(skin));
        for (int step = 0; step < 400; ++step) {
            CMenuProperties* menu = doc.Menu();
            const std::vector<CFlashMenuItem*> before = Items(doc);
            CFlashMenuItem* target = before.empty() ? nullptr : before[rng() % before.size()];
            const int action = static_cast<int>(rng() % 10);
            // What a fresh tree would select after this edit (null: no expectation).
            CFlashMenuItem* expected = nullptr;
            last = {};
            told = false;
            bool isAdd = false;
            switch (action) {
            case 0: isAdd = true; doc.Push(MakeAddItemCommand(menu, target)); break;
            case 1: isAdd = true; doc.Push(MakeAddSubItemCommand(menu, target)); break;
            case 2:
                // Keep a few items so that every kind of step stays possible.
                if (before.size() > 3 && target && (target->m_pParent->m_pParent || target->m_pPrev || target->m_pNext)) {
                    CFlashMenuItem* parent = target->m_pParent;
                    doc.Push(MakeDeleteItemCommand(menu, target));
                    expected = parent->m_pLastChild ? parent->m_pLastChild : parent;
                }
                break;
            case 3:
            case 4:
                if (auto command = MakeMoveItemCommand(menu, target, action == 3)) {
                    doc.Push(std::move(command));
                    expected = target;
                }
                break;
            case 5:
                if (auto command = MakeRenameItemCommand(menu, target, "Renamed " + std::to_string(step))) {
                    doc.Push(std::move(command));
                    expected = target;
                }
                break;
            case 6: doc.Undo(); break;
            case 7: doc.Redo(); break;
            default: {
                // The user opens a branch; the next edit closes it again unless it leads to the selection.
                const std::vector<Row> shown = Rows(*view.Model(), m_topIcon.cacheKey());
                for (const Row& r : shown)
                    if (r.item && r.item->m_pFirstChild && rng() % 3 == 0)
                        view.expand(view.Model()->IndexOf(const_cast<CFlashMenuItem*>(r.item)));
                continue;
            }
            }
            if (isAdd) {
                const std::vector<CFlashMenuItem*> after = Items(doc);
                const std::set<CFlashMenuItem*> old(before.begin(), before.end());
                // The new item is the one whose parent was there before (a copied panel brings children).
                for (CFlashMenuItem* it : after)
                    if (!old.count(it) && (it->m_pParent == doc.Menu()->GetRootItem() || old.count(it->m_pParent)))
                        expected = it;
            }
            QCoreApplication::processEvents();

            CMenuTreeModel fresh;
            fresh.SetIcons(m_topIcon, m_deeperIcon);
            fresh.SetRoot(doc.Menu()->GetRootItem());
            const std::vector<Row> rows = Rows(*view.Model(), m_topIcon.cacheKey());
            QVERIFY2(rows == Rows(fresh, m_topIcon.cacheKey()), qPrintable(QString("rows differ after step %1 (action %2)").arg(step).arg(action)));
            QCOMPARE(rows.size(), Items(doc).size());

            CFlashMenuItem* selected = view.GetSelectedItem();
            QVERIFY2(selected, qPrintable(QString("nothing selected after step %1").arg(step)));
            if (expected) QCOMPARE(selected, expected);
            if (action >= 6 && last.item && view.Model()->IndexOf(last.item).isValid()) QCOMPARE(selected, last.item);
            // After a change only the way to the selection is open, as in a tree built anew.
            if (!told) continue;
            for (const Row& r : rows) {
                bool onPath = false;
                for (CFlashMenuItem* p = selected->m_pParent; p; p = p->m_pParent) onPath |= p == r.item;
                QCOMPARE(view.isExpanded(view.Model()->IndexOf(const_cast<CFlashMenuItem*>(r.item))), onPath);
            }
        }
    }

private:
    std::unique_ptr<CTempInstallation> m_install;
    std::unique_ptr<CPresetLibrary> m_presets;
    QIcon m_topIcon, m_deeperIcon;
};

QTEST_MAIN(MenuTreeModelTest)
#include "MenuTreeModelTest.moc"
