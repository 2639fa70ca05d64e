#pragma once
// The pictures drawn by the artwork generator into Data/Artwork/ (name.png and
// name@2x.png) under the program folder. A missing file gives an empty picture:
// the program runs on.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>

QString ArtworkPath(const std::string& programFolder, const QString& name);
QIcon ArtworkIcon(const std::string& programFolder, const QString& name);
// The variant that suits the device pixel ratio.
QPixmap ArtworkPixmap(const std::string& programFolder, const QString& name, qreal devicePixelRatio);
// Tree entries: top-level items and deeper items, with their selected pictures.
QIcon TreeItemIcon(const std::string& programFolder, bool topLevel);
