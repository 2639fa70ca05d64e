#pragma once
// The program's pictures, drawn with QPainter at any scale so they stay crisp
// on high-density screens. The generator writes them as name.png and
// name@2x.png; the application loads those files.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Every picture the generator writes.
QStringList ArtworkNames();
// Size at scale 1 (logical pixels).
QSize ArtworkSize(const QString& name);
// The picture at `scale` (1 or 2), with its device pixel ratio set.
QImage PaintArtwork(const QString& name, int scale);

// The program's icon as a square of `pixels` pixels, and as scalable vector
// graphics (for the desktop's icon theme).
QImage PaintAppIcon(int pixels);
bool WriteAppIconSvg(const QString& path);
