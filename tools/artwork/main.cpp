// Writes the program's pictures as PNG files at scales 1 and 2:
//   larkspire-artwork OUTPUT_FOLDER
// or the program's icon for the desktop's icon theme, as
// SIZExSIZE/apps/larkspire.png, scalable/apps/larkspire.svg and the same
// under mimetypes/ for its project files:
//   larkspire-artwork --icons HICOLOR_FOLDER
#include "ArtworkPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

// Writes one PNG for each of the 8 sizes under both kinds (16 files), then one SVG per kind; both
// kinds get the same picture. It stops at the first failure and returns 1, so files already
// written stay on disk.
static int WriteIconTheme(const QString& folder) {
    const QDir hicolor(folder);
    const QStringList kinds = {"apps/larkspire", "mimetypes/application-x-larkspire-project"};
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        // One argument fills both placeholders, so size 48 gives "48x48/".
        const QString dir = QString("%1x%1/").arg(size);
        for (const QString& kind : kinds) {
            const QString file = hicolor.filePath(dir + kind + ".png");
            // Creates the file's parent folder first, such as "48x48/apps". Because of
            // short-circuiting, nothing is painted when that folder cannot be made.
            if (!hicolor.mkpath(QFileInfo(file).path()) || !PaintAppIcon(size).save(file)) {
                std::fprintf(stderr, "larkspire-artwork: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    for (const QString& kind : kinds) {
        const QString file = hicolor.filePath("scalable/" + kind + ".svg");
        if (!hicolor.mkpath(QFileInfo(file).path()) || !WriteAppIconSvg(file)) {
            std::fprintf(stderr, "larkspire-artwork: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

// Exit codes are 0 on success, 1 when a folder or file cannot be written, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The icon mode needs exactly two arguments. A lone "--icons" has argc 2, so it falls through
    // and is used as the output folder.
    if (argc == 3 && QString(argv[1]) == "--icons") return WriteIconTheme(QString::fromLocal8Bit(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: larkspire-artwork OUTPUT_FOLDER | --icons HICOLOR_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "larkspire-artwork: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const QString& name : ArtworkNames()) {
        for (int scale : {1, 2}) {
            const QString file = out.filePath(name + (scale == 2 ? "@2x.png" : ".png"));
            if (!PaintArtwork(name, scale).save(file)) {
                std::fprintf(stderr, "larkspire-artwork: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
