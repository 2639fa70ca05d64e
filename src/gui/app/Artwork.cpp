/*
 * Finds artwork files under the program folder, matching the path's case loosely, and loads them
 * as icons or pixmaps, using the @2x files on high-density screens.
 */
#include "Artwork.h"

#include "QtText.h"
#include "platform/Paths.h"

#include <QFileInfo>

QString ArtworkPath(const std::string& programFolder, const QString& name) {
    return Q(ResolveCaseInsensitive(programFolder, "Data/Artwork/" + S(name) + ".png"));
}

QIcon ArtworkIcon(const std::string& programFolder, const QString& name) {
    const QString path = ArtworkPath(programFolder, name);
    // QIcon picks up name@2x.png beside the file by itself.
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

QPixmap ArtworkPixmap(const std::string& programFolder, const QString& name, qreal devicePixelRatio) {
    const QString path = ArtworkPath(programFolder, name);
    if (devicePixelRatio > 1.0) {
        QString hi = path;
        hi.replace(hi.size() - 4, 4, "@2x.png");
        QPixmap pm(hi);
        if (!pm.isNull()) {
            pm.setDevicePixelRatio(2.0);
            return pm;
        }
    }
    return QPixmap(path);
}

QIcon TreeItemIcon(const std::string& programFolder, bool topLevel) {
    QIcon icon;
    const QString base = topLevel ? "tree_top" : "tree_sub";
    for (const auto& [suffix, mode] : {std::pair{QString(), QIcon::Normal}, std::pair{QString("_selected"), QIcon::Selected}}) {
        const QString path = ArtworkPath(programFolder, base + suffix);
        QString hi = path;
        hi.replace(hi.size() - 4, 4, "@2x.png");
        // The 1x file is added at 27 x 16 and the 2x file at 54 x 32, for both the normal and the
        // selected state, so QIcon can pick by the size asked for.
        icon.addFile(path, QSize(27, 16), mode);
        icon.addFile(hi, QSize(54, 32), mode);
    }
    return icon;
}
