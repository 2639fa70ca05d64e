// The MIME type of project files as the desktop finds it: the installed
// shared-mime-info entry, compiled with the system's types into one database
// by update-mime-database (as the package's trigger does), read through Qt's
// MIME database (the one the file dialogs and file managers use).
#include "project/ProjectArchive.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QTest>

#include <filesystem>

class ProjectMimeTypeTest : public QObject {
    Q_OBJECT
    TempDir m_dir;

private slots:
    void initTestCase() {
        const std::string packages = m_dir / "share/mime/packages/";
        std::filesystem::create_directories(packages);
        std::filesystem::copy_file(LK_SOURCE_DIR "/packaging/larkspire-mime.xml", packages + "larkspire.xml");
        std::filesystem::copy_file("/usr/share/mime/packages/freedesktop.org.xml", packages + "freedesktop.org.xml");
        QProcess update;
        update.start("update-mime-database", {QString::fromStdString(m_dir / "share/mime")});
        QVERIFY2(update.waitForFinished() && update.exitCode() == 0, qPrintable(update.readAllStandardError()));
        // That database alone, as /usr/share/mime is once the package is installed.
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(m_dir / "share"));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_dir / "no-user-types"));
    }

    void projectsAreToldApartFromOtherZipFiles() {
        // A project as the program writes it, and a plain ZIP archive.
        m_dir.Write("menu/menu.swf", "FWS");
        m_dir.Write("menu/menu_data.xml", "scrambled");
        m_dir.Write("menu/open_menu_data.xml", "<menu/>");
        m_dir.Write("menu/menu_data/logo.png", "png");
        m_dir.Write("other/notes.txt", "notes");
        QVERIFY(CProjectArchive::WriteFolder(m_dir / "menu", m_dir / "shop.lkp"));
        QVERIFY(CProjectArchive::WriteFolder(m_dir / "menu", m_dir / "shop-renamed.zip"));
        QVERIFY(CProjectArchive::WriteFolder(m_dir / "other", m_dir / "notes.zip"));

        QMimeDatabase db;
        const QMimeType project = db.mimeTypeForName("application/x-larkspire-project");
        QVERIFY(project.isValid());
        QVERIFY(project.inherits("application/zip"));
        QCOMPARE(project.suffixes(), QStringList{"lkp"});
        QVERIFY(!project.comment().isEmpty());
        struct Case { const char* file; QMimeDatabase::MatchMode mode; const char* type; };
        const Case cases[] = {
            {"shop.lkp", QMimeDatabase::MatchDefault, "application/x-larkspire-project"},
            {"shop.lkp", QMimeDatabase::MatchExtension, "application/x-larkspire-project"},
            // By content alone: a project under another name is still one...
            {"shop-renamed.zip", QMimeDatabase::MatchContent, "application/x-larkspire-project"},
            // ...and any other archive is not.
            {"notes.zip", QMimeDatabase::MatchContent, "application/zip"},
            {"notes.zip", QMimeDatabase::MatchDefault, "application/zip"},
        };
        for (const Case& c : cases) {
            const QString path = QString::fromStdString(m_dir / c.file);
            QCOMPARE(db.mimeTypeForFile(path, c.mode).name(), QString(c.type));
        }
    }
};

QTEST_GUILESS_MAIN(ProjectMimeTypeTest)
#include "ProjectMimeTypeTest.moc"
