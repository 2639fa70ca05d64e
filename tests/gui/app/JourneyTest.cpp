// A person's whole way through the program, on a real display with a window
// manager, with nothing but clicks and keys: a new project from a skin, a new
// item with its text and address typed in the item grid, a number, a list
// choice, a colour and a check box in the general grid, each undone and done
// again, then saved, opened again and published; Chromium then shows the
// typed item on the published page. Once with the mouse in English, once with
// the keyboard alone in Russian. The preview is a recording stand-in here
// (its own test plays the real one).
#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "QtText.h"
#include "RecordingPreview.h"

#include "MainWindow.h"
#include "MenuTreeView.h"
#include "QtLanguage.h"
#include "QtPrompt.h"
#include "StatusReport.h"
#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuPropertiesHorAndSlide.h"
#include "settings/ProgramSettings.h"

#include "dialogs/PublishDlg.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <filesystem>

namespace {

// What the journey changes, read from the model.
struct SState {
    int items = 0;
    std::string text, url;
    int width = 0;
    bool physics = false;
    uint32_t colour = 0;
    bool search = false;
    bool operator==(const SState&) const = default;
};

QString Describe(const SState& s) {
    return QString("items %1, text \"%2\", url \"%3\", width %4, physics %5, colour %6, search %7")
        .arg(s.items).arg(QString::fromStdString(s.text), QString::fromStdString(s.url)).arg(s.width)
        .arg(s.physics).arg(s.colour, 6, 16, QChar('0')).arg(s.search);
}

CFlashMenuItem* LastTopItem(CMainWindow& w) { return w.Menu()->GetRootItem()->m_pLastChild; }

SState StateOf(CMainWindow& w) {
    SState s;
    auto* hs = dynamic_cast<CMenuPropertiesHorAndSlide*>(w.Menu());
    if (!hs) return s;
    for (CFlashMenuItem* i = hs->GetRootItem()->m_pFirstChild; i; i = i->m_pNext) ++s.items;
    if (auto* last = dynamic_cast<CFlashMenuItemType0*>(LastTopItem(w))) {
        s.text = last->m_strText;
        s.url = last->m_strUrl;
    }
    s.width = hs->m_nMovieWidth;
    s.physics = hs->m_bPhysicEnabled;
    s.colour = hs->m_clrPreloaderOuter;
    s.search = hs->m_bSearchButton;
    return s;
}

}  // namespace

class JourneyTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CTempInstallation> m_install;
    CQtPrompt m_prompt;  // the real dialogs, as the program shows them
    std::unique_ptr<CMainWindow> m_window;
    QTemporaryDir m_out;
    QTemporaryDir m_bin;
    QByteArray m_path;

    CMainWindow& Start(enum_language language) {
        m_prompt.SetParent(nullptr);
        m_window.reset();
        m_install = std::make_unique<CTempInstallation>(true);  // published pages take the web player along
        SetStartupLanguage(language);
        CProgramSettings& settings = m_install->Init();
        InstallQtTranslations(*qApp);
        m_window = std::make_unique<CMainWindow>(settings, m_prompt);
        m_prompt.SetParent(m_window.get());
        m_window->SetPreviewFactory([] { return new CRecordingPreview; });
        m_window->LoadPresets([](const std::string&) {});
        m_window->show();
        m_window->FirstShow(std::nullopt);
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("the main window never became active");
        return *m_window;
    }

    // Where a grid's row is: its caption phrase under the captions of its parents.
    static GridHandle Row(CPropertyGridWidget* grid, int phrase, const QList<int>& parents = {}) {
        QStringList path;
        for (int p : parents) path << QPhrase(p);
        return grid->FindByCaption(QPhrase(phrase), path);
    }

    // Clicks a menu of the menu bar, then one of its actions.
    static bool ClickMenu(QMenuBar* bar, QAction* menuAction, QAction* action) {
        if (!gui::Click(bar, bar->actionGeometry(menuAction).center())) return false;
        QMenu* menu = menuAction->menu();
        if (!gui::WaitFor([menu] { return menu->isVisible(); })) return false;
        return gui::Click(menu, menu->actionGeometry(action).center());
    }

private slots:
    void initTestCase() {
        // Pages the program opens go to a browser through xdg-open: a stand-in
        // that opens nothing keeps the display to the program.
        QFile fake(m_bin.path() + "/xdg-open");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\nexit 0\n");
        fake.close();
        fake.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toUtf8() + ":" + m_path);
    }
    void cleanupTestCase() {
        qputenv("PATH", m_path);
        SetStartupLanguage(LANG_ENGLISH);
    }
    void cleanup() {
        m_prompt.SetParent(nullptr);
        m_window.reset();
    }

    void withTheMouseInEnglish() {
        CMainWindow& w = Start(LANG_ENGLISH);
        gui::CErrorBoxWatch errors;
        const QString site = m_out.path() + "/mouse";
        QVERIFY(QDir().mkpath(site));

        // A new project from a skin: a click on it in the skin list.
        QTreeWidgetItem* skin = nullptr;
        for (int i = 0; i < w.SkinList()->topLevelItemCount(); ++i)
            if (w.SkinList()->topLevelItem(i)->text(1) == "Classic Blue HH") skin = w.SkinList()->topLevelItem(i);
        QVERIFY(skin);
        w.SkinList()->scrollToItem(skin);
        QVERIFY(gui::Click(w.SkinList()->viewport(), w.SkinList()->visualItemRect(skin).center()));
        QCOMPARE(w.Menu()->m_strPresetName, std::string("Classic Blue HH"));

        std::vector<SState> states{StateOf(w)};
        // An item, added with its button; the new item is the one shown.
        QVERIFY(gui::Click(w.ItemButton(0)));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().items, states.front().items + 1);
        QCOMPARE(w.Tree()->GetSelectedItem(), LastTopItem(w));

        auto typeInto = [&](CPropertyGridWidget* grid, GridHandle row, const QString& text) {
            return row && gui::Reveal(grid, row) && gui::ClickValue(grid, row) && grid->CurrentEditor() &&
                   gui::Key(Qt::Key_A, Qt::ControlModifier) && gui::Type(text) && gui::Key(Qt::Key_Return);
        };
        CPropertyGridWidget* item = w.ItemGrid();
        QVERIFY(typeInto(item, Row(item, 110, {19}), "Journey Shop"));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().text, std::string("Journey Shop"));
        QCOMPARE(CMenuTreeView::LabelOf(LastTopItem(w)), QString("Journey Shop"));  // the tree follows
        QVERIFY(typeInto(item, Row(item, 112, {19}), "https://example.com/shop"));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().url, std::string("https://example.com/shop"));

        CPropertyGridWidget* general = w.GeneralGrid();
        QVERIFY(typeInto(general, Row(general, 24, {19}), "640"));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().width, 640);

        // A list: a click opens it, a click on the other choice picks it.
        GridHandle physics = Row(general, 60, {19});
        QVERIFY(physics && gui::ClickValue(general, physics));
        auto* combo = general->CurrentEditor() ? general->CurrentEditor()->findChild<QComboBox*>() : nullptr;
        QVERIFY(combo && gui::WaitFor([combo] { return combo->view()->isVisible(); }));
        const QString other = states.back().physics ? "False" : "True";
        const QModelIndex choice = combo->model()->index(combo->findText(other), 0);
        QVERIFY(gui::Click(combo->view()->viewport(), combo->view()->visualRect(choice).center()));
        QVERIFY(gui::WaitFor([&] { return StateOf(w).physics != states.back().physics; }));
        states.push_back(StateOf(w));

        // A colour through its "..." button and the colour dialog.
        GridHandle outer = Row(general, 347, {19, 231});
        QVERIFY(outer && gui::Reveal(general, outer) && gui::ClickValue(general, outer));
        QToolButton* dots = general->CurrentEditor() ? general->CurrentEditor()->findChild<QToolButton*>() : nullptr;
        QVERIFY(dots);
        bool chosen = false;
        gui::WhenDialog<QColorDialog>([](QColorDialog* dialog) {
            for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
                if (line->text().startsWith('#')) {
                    gui::Click(line);
                    gui::Key(Qt::Key_A, Qt::ControlModifier);
                    gui::Type("#12ab3c");
                    break;
                }
            auto* box = dialog->findChild<QDialogButtonBox*>();
            gui::Click(box ? box->button(QDialogButtonBox::Ok) : nullptr);
        }, &chosen);
        QVERIFY(gui::Click(dots));
        QVERIFY(gui::WaitFor([&] { return chosen && StateOf(w).colour == 0x003CAB12u; }));
        QCOMPARE(general->ValueText(outer), std::string("#12AB3C"));  // the row shows it at once
        states.push_back(StateOf(w));

        // A check box: a click on the group's box.
        GridHandle search = Row(general, 36, {19});
        QVERIFY(search);
        QTreeWidgetItem* searchItem = general->ItemOf(search);
        general->Tree()->scrollToItem(searchItem);
        QStyleOptionViewItem option;
        option.initFrom(general->Tree());
        option.rect = general->Tree()->visualRect(general->Tree()->indexFromItem(searchItem, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = general->Tree()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option,
                                                                   general->Tree());
        QVERIFY(gui::Click(general->Tree()->viewport(), box.center()));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().search, !states[states.size() - 2].search);
        QCOMPARE(general->IsChecked(search), states.back().search);

        // Each step undone and done again from the Edit menu.
        QAction* editMenu = w.menuBar()->actions().at(1);
        for (size_t k = states.size() - 1; k > 0; --k) {
            QVERIFY(ClickMenu(w.menuBar(), editMenu, w.UndoAction()));
            QVERIFY2(StateOf(w) == states[k - 1], qPrintable(Describe(StateOf(w)) + " | " + Describe(states[k - 1])));
        }
        QVERIFY(!w.UndoAction()->isEnabled() || StateOf(w) == states.front());
        for (size_t k = 1; k < states.size(); ++k) {
            QVERIFY(ClickMenu(w.menuBar(), editMenu, w.RedoAction()));
            QVERIFY2(StateOf(w) == states[k], qPrintable(Describe(StateOf(w)) + " | " + Describe(states[k])));
        }
        QCOMPARE(general->ValueText(Row(general, 24, {19})), std::string("640"));

        // Saved with the tool button, then opened again with the other one.
        const QString project = m_out.path() + "/mouse-shop.lkp";
        bool answered = false;
        gui::WhenDialog<QFileDialog>([&](QFileDialog* d) { gui::AnswerFileDialog(d, project, false); }, &answered);
        QVERIFY(gui::Click(w.ToolButton(2)));
        QVERIFY(answered);
        QVERIFY(QFileInfo::exists(project));
        QVERIFY(!w.isWindowModified());
        QVERIFY(gui::Click(w.ItemButton(2)));  // a change after the save, which the open drops
        bool dropAnswered = false;
        gui::WhenDialog<QMessageBox>([](QMessageBox* box) { gui::Click(box->button(QMessageBox::No)); }, &dropAnswered);
        gui::WhenDialog<QFileDialog>([&](QFileDialog* d) { gui::AnswerFileDialog(d, project, false); }, &answered);
        QVERIFY(gui::Click(w.ToolButton(1)));
        QVERIFY(dropAnswered && answered);
        QVERIFY2(StateOf(w) == states.back(), qPrintable(Describe(StateOf(w))));

        // Published with the tool button and the dialog's Publish button.
        const QString page = site + "/index.html";
        bool published = false;
        gui::WhenDialog<CPublishDlg>([&](CPublishDlg* dialog) {
            bool saved = false;
            gui::WhenDialog<QFileDialog>([&](QFileDialog* d) { gui::AnswerFileDialog(d, page, false); }, &saved);
            gui::Click(dialog->m_btnPublish);
            gui::WaitFor([&] { return saved && QApplication::activeModalWidget() == dialog; });
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text().remove('&') == QPhrase(230)) gui::Click(b);
            published = saved;
        }, &answered);
        QVERIFY(gui::Click(w.ToolButton(5)));
        QVERIFY(answered && published);
        QVERIFY(QFileInfo::exists(site + "/index.htm"));
        QVERIFY2(w.Report()->Text().contains("index.htm"), qPrintable(w.Report()->Text() + " / " + errors.texts.join(" / ")));
        QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join("\n")));
        const QString seen = gui::CheckPublishedPage(site, "index.htm", "Journey Shop", "https://example.com/shop");
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }

    void withTheKeyboardInRussian() {
        CMainWindow& w = Start(LANG_RUSSIAN);
        gui::CErrorBoxWatch errors;
        QVERIFY(w.UndoAction()->text().startsWith("&Отменить"));
        const QString site = m_out.path() + "/keys";
        QVERIFY(QDir().mkpath(site));
        auto focusOn = [&](QWidget* target) {
            for (int i = 0; i < 7 && gui::Focus() != target; ++i) gui::Key(Qt::Key_F6);
            return gui::Focus() == target;
        };

        // The skin list by F6, the skin by the arrow keys, Enter applies it.
        QVERIFY(focusOn(w.SkinList()));
        gui::Key(Qt::Key_Home);
        for (int i = 0; i < 60 && w.SkinList()->currentItem()->text(1) != "Slide Ocean"; ++i) gui::Key(Qt::Key_Down);
        QCOMPARE(w.SkinList()->currentItem()->text(1), QString("Slide Ocean"));
        QVERIFY(gui::Key(Qt::Key_Return));
        QCOMPARE(w.Menu()->m_strPresetName, std::string("Slide Ocean"));

        std::vector<SState> states{StateOf(w)};
        // Tab from the behaviour list reaches the Add button; Space presses it.
        QVERIFY(focusOn(w.BehaviourList()));
        QVERIFY(gui::Key(Qt::Key_Tab));
        QCOMPARE(gui::Focus(), static_cast<QWidget*>(w.ItemButton(0)));
        QVERIFY(gui::Key(Qt::Key_Space));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().items, states.front().items + 1);

        CPropertyGridWidget* item = w.ItemGrid();
        QVERIFY(focusOn(item->Tree()));
        QVERIFY(gui::KeyTo(item, Row(item, 110, {19})));
        QVERIFY(gui::Type("Магазин"));  // typing on a row starts editing with what is typed
        QVERIFY(gui::Key(Qt::Key_Return));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().text, std::string("Магазин"));
        QVERIFY(gui::KeyTo(item, Row(item, 112, {19})));
        QVERIFY(gui::Key(Qt::Key_F2));
        QVERIFY(gui::Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(gui::Type("https://example.com/magazin"));
        QVERIFY(gui::Key(Qt::Key_Tab));  // Tab commits too, and goes on to the next value
        QVERIFY(item->CurrentEditor());
        QVERIFY(gui::Key(Qt::Key_Escape));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().url, std::string("https://example.com/magazin"));

        CPropertyGridWidget* general = w.GeneralGrid();
        QVERIFY(focusOn(general->Tree()));
        QVERIFY(gui::KeyTo(general, Row(general, 24, {19})));
        QVERIFY(gui::Type("700"));
        QVERIFY(gui::Key(Qt::Key_Return));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().width, 700);

        // The list opens with Alt+Down; the other choice, then Enter.
        QVERIFY(gui::KeyTo(general, Row(general, 60, {19})));
        QVERIFY(gui::Key(Qt::Key_Down, Qt::AltModifier));
        auto* combo = general->CurrentEditor() ? general->CurrentEditor()->findChild<QComboBox*>() : nullptr;
        QVERIFY(combo && gui::WaitFor([combo] { return combo->view()->isVisible(); }));
        QVERIFY(gui::Key(states.back().physics ? Qt::Key_Up : Qt::Key_Down));
        QVERIFY(gui::Key(Qt::Key_Return));
        QVERIFY(gui::WaitFor([&] { return StateOf(w).physics != states.back().physics; }));
        states.push_back(StateOf(w));

        // The colour's "..." with Alt+Down; the dialog's HTML box reached with Tab.
        QVERIFY(gui::KeyTo(general, Row(general, 347, {19, 231})));
        QVERIFY(gui::Key(Qt::Key_F2));
        bool chosen = false;
        gui::WhenDialog<QColorDialog>([](QColorDialog* dialog) {
            QLineEdit* html = nullptr;
            for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
                if (line->text().startsWith('#')) html = line;
            for (int i = 0; i < 40 && gui::Focus() != html; ++i) gui::Key(Qt::Key_Tab);
            gui::Key(Qt::Key_A, Qt::ControlModifier);
            gui::Type("#12ab3c");
            gui::Key(Qt::Key_Return);
        }, &chosen);
        QVERIFY(gui::Key(Qt::Key_Down, Qt::AltModifier));
        QVERIFY(gui::WaitFor([&] { return chosen && StateOf(w).colour == 0x003CAB12u; }));
        states.push_back(StateOf(w));

        // The group's check box with Space.
        QVERIFY(gui::WaitFor([&] { return gui::Focus() == general->Tree(); }));
        QVERIFY(gui::KeyTo(general, Row(general, 36, {19})));
        QVERIFY(gui::Key(Qt::Key_Space));
        states.push_back(StateOf(w));
        QCOMPARE(states.back().search, !states[states.size() - 2].search);

        // Ctrl+Z and Ctrl+Y take each step back and do it again.
        for (size_t k = states.size() - 1; k > 0; --k) {
            QVERIFY(gui::Key(Qt::Key_Z, Qt::ControlModifier));
            QVERIFY2(StateOf(w) == states[k - 1], qPrintable(Describe(StateOf(w)) + " | " + Describe(states[k - 1])));
        }
        for (size_t k = 1; k < states.size(); ++k) {
            QVERIFY(gui::Key(Qt::Key_Y, Qt::ControlModifier));
            QVERIFY2(StateOf(w) == states[k], qPrintable(Describe(StateOf(w)) + " | " + Describe(states[k])));
        }

        // Ctrl+S; the file dialog speaks Russian too (Qt's own translations).
        const QString project = m_out.path() + "/keys-shop.lkp";
        bool answered = false;
        QString acceptText;
        gui::WhenDialog<QFileDialog>([&](QFileDialog* d) {
            if (auto* box = d->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) acceptText = b->text();
            gui::AnswerFileDialog(d, project, true);
        }, &answered);
        QVERIFY(gui::Key(Qt::Key_S, Qt::ControlModifier));
        QVERIFY(answered);
        QVERIFY(QFileInfo::exists(project));
        QVERIFY2(acceptText.remove('&') == "Сохранить", qPrintable(acceptText));

        // Opened again from File, Recent Projects, 1 - by the letters of the menus.
        gui::Letter(QChar(u'ф'), Qt::AltModifier);
        QVERIFY(gui::WaitFor([&] { return w.RecentMenu()->parentWidget() && QApplication::activePopupWidget(); }));
        gui::Letter(MnemonicOf(w.RecentMenu()->menuAction()->text()));
        QVERIFY(gui::WaitFor([&] { return w.RecentMenu()->isVisible(); }));
        QVERIFY(w.RecentMenu()->actions().value(0) && w.RecentMenu()->actions()[0]->data().toString() == project);
        const int reloads = w.ReloadCount();
        gui::Letter('1');
        QVERIFY(gui::WaitFor([&] { return w.ReloadCount() > reloads; }));
        QVERIFY2(StateOf(w) == states.back(), qPrintable(Describe(StateOf(w))));

        // Ctrl+P, then the dialog's Publish button by its letter; Escape closes it.
        const QString page = site + "/index.html";
        bool published = false;
        gui::WhenDialog<CPublishDlg>([&](CPublishDlg* dialog) {
            bool saved = false;
            gui::WhenDialog<QFileDialog>([&](QFileDialog* d) { gui::AnswerFileDialog(d, page, true); }, &saved);
            gui::PressMnemonic(dialog->m_btnPublish);
            gui::WaitFor([&] { return saved && QApplication::activeModalWidget() == dialog; });
            gui::Key(Qt::Key_Escape);
            published = saved;
        }, &answered);
        QVERIFY(gui::Key(Qt::Key_P, Qt::ControlModifier));
        QVERIFY(answered && published);
        QVERIFY(QFileInfo::exists(site + "/index.htm"));
        QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join("\n")));
        const QString seen = gui::CheckPublishedPage(site, "index.htm", "Магазин", "https://example.com/magazin");
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }
};

QTEST_MAIN(JourneyTest)
#include "JourneyTest.moc"
