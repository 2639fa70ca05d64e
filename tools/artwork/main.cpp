// Writes the program's pictures as PNG files at scales 1 and 2:
//   larkspire-artwork OUTPUT_FOLDER
#include "ArtworkPainter.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: larkspire-artwork OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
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
