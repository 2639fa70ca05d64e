#include "Artwork.h"

#include "QtText.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

#include <QFileInfo>

QString ArtworkPath(const QString& name) {
    return Q(ResolveCaseInsensitive(g_strProgramFolder, "Data/Artwork/" + S(name) + ".png"));
}

QIcon ArtworkIcon(const QString& name) {
    const QString path = ArtworkPath(name);
    // QIcon picks up name@2x.png beside the file by itself.
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

QPixmap ArtworkPixmap(const QString& name, qreal devicePixelRatio) {
    const QString path = ArtworkPath(name);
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

QIcon TreeItemIcon(bool topLevel) {
    static QIcon icons[2];
    QIcon& icon = icons[topLevel ? 1 : 0];
    if (icon.isNull()) {
        const QString base = topLevel ? "tree_top" : "tree_sub";
        for (const auto& [suffix, mode] : {std::pair{QString(), QIcon::Normal}, std::pair{QString("_selected"), QIcon::Selected}}) {
            const QString path = ArtworkPath(base + suffix);
            QString hi = path;
            hi.replace(hi.size() - 4, 4, "@2x.png");
            icon.addFile(path, QSize(27, 16), mode);
            icon.addFile(hi, QSize(54, 32), mode);
        }
    }
    return icon;
}
