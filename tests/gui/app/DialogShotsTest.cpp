// Every dialog of the program in both languages: no caption is cut (each
// control is as wide as its text needs, each window as wide as its title),
// every caption has an Alt+letter of its own, our texts are translated and
// Qt's standard buttons speak the language too. A picture of each dialog is
// written to build/screenshots/<dialog>-<en|ru>.png.
#include "GuiTestSupport.h"

#include "AreaBox.h"
#include "MainWindow.h"
#include "Mnemonics.h"
#include "QtLanguage.h"
#include "QtPrompt.h"
#include "RecordingPreview.h"
#include "SkinChangeDialog.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/PreviewInBrowserDlg.h"
#include "dialogs/PublishDlg.h"
#include "dialogs/SitemapOptionDlg.h"
#include "dialogs/TextEditDlg.h"
#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A dialog to photograph and check. `name` becomes the picture's file name, for example "about"
// gives about-en.png. `make` returns a new widget that the caller owns; ShootAll wraps it in a
// unique_ptr.
struct SShot {
    QString name;
    std::function<QWidget*()> make;  // the dialog, built but not shown
};

// True when any character lies in the Unicode Cyrillic block U+0400 to U+04FF. "Да" passes and
// "OK" does not.
bool HasCyrillic(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x400 && c.unicode() < 0x500) return true;
    return false;
}

// Cut captions, missing or shared Alt+letters, English left in Russian.
QStringList Problems(QWidget* dialog, bool russian) {
    QStringList problems;
    // The title is measured in the bold title-bar font, and the window must be at least 100 pixels
    // wider than that. A title 250 pixels wide needs a dialog of at least 350.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    if (dialog->width() < QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + 100)
        problems << "title cut: " + dialog->windowTitle();
    QString letters;
    // Every descendant widget is checked, except those hidden inside the dialog.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog)) continue;
        QString text;
        // Only captions that can carry an Alt+letter are collected: buttons other than tool
        // buttons, group box titles, and labels that have a buddy. Other labels keep an empty text
        // and are skipped after the width check below.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(w)) text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w)) text = l->buddy() ? l->text() : QString();
        // Every non-wrapping text label is checked here, buddy or not. It is cut when it is
        // narrower than its size hint.
        if (auto* l = qobject_cast<QLabel*>(w);
            l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull() && w->width() < w->sizeHint().width())
            problems << "cut: " + l->text();
        if (text.isEmpty()) continue;
        // Buttons and group boxes are compared with their minimum size hint instead, since they
        // can shrink to that.
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) && w->width() < w->minimumSizeHint().width())
            problems << "cut: " + text;
        const QChar m = MnemonicOf(text);
        // A group box may have no letter. For the rest, the first widget to use a letter claims it
        // in `letters`, and any later widget with the same letter is reported.
        if (m.isNull() && !qobject_cast<QGroupBox*>(w)) problems << "no Alt+letter: " + text;
        else if (!m.isNull() && letters.contains(m)) problems << "shared Alt+letter: " + text;
        else if (!m.isNull()) letters += m;
        // remove('&') changes `text` in place, which is harmless because this is its last use.
        // "&OK" becomes "OK", the one English caption allowed in Russian.
        if (russian && !HasCyrillic(text) && text.remove('&') != "OK") problems << "English in Russian: " + text;
    }
    return problems;
}

// Missing or shared Alt+letters of the main window: the menu bar's titles, each
// menu's actions among themselves, and the tool bar and area titles against
// the menu bar (they share the window).
QStringList MainWindowLetterProblems(CMainWindow& w) {
    // `window` gathers the letters that share the whole window. Each menu gets its own `inMenu`,
    // so two items in different menus may use the same letter.
    QStringList problems;
    QString window;
    // The caption itself is reported when it has no letter or its letter is already taken in
    // `used`. Otherwise the letter is claimed.
    auto take = [&problems](const QString& text, QString& used) {
        const QChar m = MnemonicOf(text);
        if (m.isNull() || used.contains(m)) problems << text;
        else used += m;
    };
    for (QAction* menu : w.menuBar()->actions()) {
        take(menu->text(), window);
        QString inMenu;
        for (QAction* a : menu->menu()->actions())
            if (!a->isSeparator()) take(a->text(), inMenu);
    }
    // The tool buttons and areas are checked against the same set as the menu bar titles.
    for (int i = 0; i < 6; ++i) take(w.ToolButton(i)->text(), window);
    for (int i = 0; i < 5; ++i) take(w.Area(i)->title(), window);
    return problems;
}

}  // namespace

// Each test loads a language and then checks captions and takes pictures of dialogs built from two
// shipped templates.
class DialogShotsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CTempInstallation> m_install;
    // Menus that the dialogs are built around, reloaded by each call to Load.
    std::unique_ptr<CMenuProperties> m_horizontal, m_accordion;
    std::unique_ptr<CMenuDocument> m_document;
    CQtPrompt m_prompt;  // asked nothing: the shots only show the dialogs

    // Each test calls this first. The language is set before the installation is initialised and
    // Qt's translations installed, and the menus and the document are rebuilt for that language.
    void Load(enum_language language) {
        SetStartupLanguage(language);
        m_install->Init();
        QVERIFY(InstallQtTranslations(*qApp));
        CXMLManager a, b;
        m_horizontal = LoadMenuOrNull(a, m_install->Folder() + "Data/templates-/Classic Blue HH/", false);
        m_accordion = LoadMenuOrNull(b, m_install->Folder() + "Data/templates-/Accordion Soft/", false);
        // A template that does not load makes the test stop here.
        QVERIFY(m_horizontal && m_accordion);
        m_document = std::make_unique<CMenuDocument>(m_install->Folder() + "work/", m_install->Folder());
    }

    // The lambdas keep pointers into this object's members, so the list is built fresh for each
    // run and used only while those members live. `item` is the accordion's first top-level item,
    // which the text editors open.
    std::vector<SShot> Shots() {
        CProgramSettings& settings = m_install->Settings();
        const CMenuProperties* horizontal = m_horizontal.get();
        CMenuDocument* doc = m_document.get();
        auto* item = dynamic_cast<CFlashMenuItemAccordion*>(m_accordion->GetRootItem()->m_pFirstChild);
        return {
            {"about", [&settings] { return new CAboutDlg(settings.m_strProgramFolder, nullptr, nullptr); }},
            {"help", [&settings] { return new CHelpWindow(HelpFolder(settings.m_strProgramFolder), "index.htm"); }},
            {"publish", [this, &settings, horizontal] { return new CPublishDlg(settings, m_prompt, [horizontal] { return horizontal; }, nullptr); }},
            {"positioning-horizontal", [] { return new CPreviewInBrowserDlgHor; }},
            {"positioning-slide-down", [] { return new CPreviewInBrowserDlgSlide; }},
            {"positioning-mac-slider", [] { return new CPreviewInBrowserDlgMacHorSlider; }},
            {"positioning-accordion", [] { return new CPreviewInBrowserDlgAccordion; }},
            {"site-map", [horizontal] { return new CSitemapOptionDlg(horizontal, nullptr); }},
            {"html-text", [this, &settings, doc, item] { return CTextEditDlg::ForItemContent(doc, item, m_prompt, settings.m_strImagesFolder, nullptr); }},
            {"html-title", [this, &settings, doc, item] { return CTextEditDlg::ForItemTitle(doc, item, m_prompt, settings.m_strImagesFolder, nullptr); }},
            {"css", [doc] { return new CCssEditDialog(doc); }},
            {"skin-change", [] { return new CSkinChangeDialog(2, false); }},
        };
    }

    void ShootAll(bool russian) {
        const QString folder = QStringLiteral(LK_BUILD_DIR) + "/screenshots/";
        QVERIFY(QDir().mkpath(folder));
        QStringList problems;
        // Each dialog is shown and waited for until it is on screen, because grab and the
        // visibility checks need it laid out. It is then saved, checked and closed, and the
        // unique_ptr deletes it at the end of the pass.
        for (const SShot& shot : Shots()) {
            std::unique_ptr<QWidget> dialog(shot.make());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QString file = folder + shot.name + (russian ? "-ru.png" : "-en.png");
            QVERIFY2(dialog->grab().save(file), qPrintable(file));
            // Problems are gathered over all dialogs, so one failure message lists every dialog's
            // faults instead of stopping at the first.
            for (const QString& p : Problems(dialog.get(), russian)) problems << shot.name + ": " + p;
            dialog->close();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

private slots:
    // One temporary installation serves every test in this class.
    void initTestCase() { m_install = std::make_unique<CTempInstallation>(); }
    // The application is left in English with matching Qt translations.
    void cleanupTestCase() {
        SetStartupLanguage(LANG_ENGLISH);
        InstallQtTranslations(*qApp);
    }

    void dialogsInEnglish() {
        Load(LANG_ENGLISH);
        ShootAll(false);
    }

    void dialogsInRussian() {
        Load(LANG_RUSSIAN);
        ShootAll(true);
    }

    // The question the program asks most, with Qt's own buttons in the language.
    void messageBoxButtonsSpeakTheLanguage_data() {
        // The language travels as an int and is cast back to enum_language when fetched.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("en") << int(LANG_ENGLISH) << "Yes" << "No";
        QTest::newRow("ru") << int(LANG_RUSSIAN) << "Да" << "Нет";
    }
    void messageBoxButtonsSpeakTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        Load(static_cast<enum_language>(language));
        CQtPrompt prompt(nullptr);
        QString seenYes, seenNo;
        const QString file = QStringLiteral(LK_BUILD_DIR) + "/screenshots/save-question-" +
                             (language == LANG_RUSSIAN ? "ru" : "en") + ".png";
        // MessageBox blocks in the box's own event loop, so this zero-delay timer runs inside it.
        // It reads the button texts without their '&', saves a picture and presses Cancel so the
        // call returns. With no modal box it does nothing, and the comparisons below fail on empty
        // strings.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seenYes = box->button(QMessageBox::Yes)->text().remove('&');
            seenNo = box->button(QMessageBox::No)->text().remove('&');
            box->grab().save(file);
            box->button(QMessageBox::Cancel)->click();
        });
        prompt.MessageBox(GetPhrase(1), "Larkspire", PromptButtons::YesNoCancel, PromptIcon::Question);
        QCOMPARE(seenYes, yes);
        QCOMPARE(seenNo, no);
    }

    // The main window's own captions (tool bar, areas) are whole and have an
    // Alt+letter of their own in both languages.
    void mainWindowCaptionsAreWhole() {
        // Each language gets its own window, destroyed at the end of its pass.
        for (enum_language language : {LANG_ENGLISH, LANG_RUSSIAN}) {
            Load(language);
            CQtPrompt prompt;
            CMainWindow w(m_install->Settings(), prompt);
            // The prompt must exist before the window, which takes it in its constructor. Only
            // afterwards can it be given the window as its parent.
            prompt.SetParent(&w);
            w.SetPreviewFactory([] { return new CRecordingPreview; });
            w.LoadPresets([](const std::string&) {});
            w.resize(1000, 700);
            w.show();
            w.FirstShow(std::nullopt);
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // A tool button narrower than its size hint shows a cut caption.
            for (int i = 0; i < 6; ++i)
                QVERIFY2(w.ToolButton(i)->width() >= w.ToolButton(i)->sizeHint().width(),
                         qPrintable(w.ToolButton(i)->text()));
            const QStringList letters = MainWindowLetterProblems(w);
            QVERIFY2(letters.isEmpty(), qPrintable(letters.join(" | ")));
            w.grab().save(QStringLiteral(LK_BUILD_DIR) + "/screenshots/main-window-" +
                          (language == LANG_RUSSIAN ? "ru" : "en") + ".png");
            w.close();
        }
    }
};

// The test class is declared in this .cpp file, so its moc output is included at the end of the
// file.
QTEST_MAIN(DialogShotsTest)
#include "DialogShotsTest.moc"
