/*
 * Paints every picture the program uses with QPainter, in logical units: tool bar glyphs, item
 * buttons, tree markers, the banner, the splash screen and the icon. ArtworkNames lists the names,
 * ArtworkSize maps each name to its logical size, and PaintArtwork makes an image of that size
 * times a scale, then picks the drawing by name. DrawAppIcon draws the icon once on a 256 grid,
 * and PaintArtwork, PaintAppIcon and WriteAppIconSvg all reuse it at different scales. A name that
 * no branch knows gets a transparent 40 x 40 image.
 */
#include "ArtworkPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <cmath>

namespace {

const QColor kInk(0x2B, 0x3A, 0x55);
const QColor kLark(0x7A, 0x5C, 0xC8);   // larkspur violet
const QColor kSky(0x5B, 0x9B, 0xE6);
const QColor kLeaf(0x4C, 0xA8, 0x6A);
const QColor kWarm(0xE0, 0x8A, 0x3C);
const QColor kRed(0xC8, 0x4B, 0x4B);

// A larkspur spike: a stem with florets getting smaller toward the tip.
void DrawSpike(QPainter& p, QPointF base, double height, const QColor& colour) {
    // Save and restore keep the pen and brush changes from reaching the caller's later drawing.
    p.save();
    // The stem width follows the height: a height of 200 gives 5 units.
    p.setPen(QPen(kLeaf.darker(120), height / 40.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base - QPointF(0, height));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double t = i / 7.0;
        // The radius shrinks by 0.012 h at each step, from 0.11 h at the bottom to 0.038 h for the
        // seventh floret.
        const double r = height * (0.11 - 0.012 * i);
        // Florets alternate sides by 0.6 r and climb from 0.2 h to about 0.84 h. For height 200,
        // the first floret sits 13.2 to the right and 40 above the base, with r = 22.
        const QPointF c = base - QPointF(((i % 2) ? 1 : -1) * r * 0.6, height * (0.2 + 0.75 * t));
        QRadialGradient g(c, r);
        g.setColorAt(0, colour.lighter(160));
        g.setColorAt(1, colour);
        p.setBrush(g);
        // Five petals sit 72 degrees apart, each of radius 0.5 r and centred 0.45 r from the
        // floret centre, so they overlap into one flower.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            p.drawEllipse(c + QPointF(std::cos(a) * r * 0.45, std::sin(a) * r * 0.45), r * 0.5, r * 0.5);
        }
        // A translucent white eye is drawn over the petals.
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c, r * 0.18, r * 0.18);
    }
    p.restore();
}

void Tile(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(130), 1));
    p.setBrush(g);
    // Insetting by half a unit puts the 1-unit border on pixel centres, so it is not blurred
    // across two rows.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// The program's icon on a 256 x 256 grid: one picture for the window, the
// desktop's menus at every size and the scalable version.
void DrawAppIcon(QPainter& p) {
    // The tile leaves an 8-unit margin on each side of the 256 grid, and the spike stands 200 high
    // from y 236.
    Tile(p, QRectF(8, 8, 240, 240), kLark.lighter(150), kLark);
    DrawSpike(p, QPointF(128, 236), 200, Qt::white);
}

// Tool bar glyphs, drawn on a 40 x 40 grid.
void Glyph(QPainter& p, const QString& name, const QRectF& box) {
    p.save();
    // Translating and then scaling makes the 40-unit drawing fill box. PaintArtwork passes the
    // whole 40 x 40 image, so the scale there is 1.
    p.translate(box.topLeft());
    p.scale(box.width() / 40.0, box.height() / 40.0);
    QPen pen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (name == "new") {
        QPainterPath page;
        page.moveTo(9, 4); page.lineTo(25, 4); page.lineTo(32, 11); page.lineTo(32, 36); page.lineTo(9, 36);
        page.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(QPointF(25, 4), QPointF(25, 11)); p.drawLine(QPointF(25, 11), QPointF(32, 11));
        p.setPen(QPen(kLeaf, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 17), QPointF(20, 29)); p.drawLine(QPointF(14, 23), QPointF(26, 23));
    } else if (name == "open") {
        p.setBrush(kWarm.lighter(130));
        p.drawRect(QRectF(5, 10, 28, 24));
        p.setBrush(kWarm);
        QPainterPath flap;
        flap.moveTo(5, 34); flap.lineTo(11, 18); flap.lineTo(37, 18); flap.lineTo(33, 34); flap.closeSubpath();
        p.drawPath(flap);
    } else if (name == "save") {
        p.setBrush(kSky);
        p.drawRoundedRect(QRectF(6, 5, 28, 30), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 5, 18, 10));
        p.setBrush(kInk);
        p.drawRect(QRectF(12, 23, 16, 12));
    } else if (name == "preview") {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 7, 32, 24), 2, 2);
        p.setBrush(kSky.lighter(140));
        p.drawRect(QRectF(4, 7, 32, 6));
        p.setPen(QPen(kLark, 2.5));
        p.drawLine(QPointF(9, 19), QPointF(31, 19)); p.drawLine(QPointF(9, 25), QPointF(24, 25));
        p.setPen(pen);
        p.setBrush(QColor(255, 255, 255, 180));
        p.drawEllipse(QPointF(28, 28), 6, 6);
        p.drawLine(QPointF(32, 32), QPointF(37, 37));
    } else if (name == "sitemap") {
        p.setBrush(kLeaf);
        p.drawRect(QRectF(15, 4, 10, 8));
        p.drawRect(QRectF(3, 28, 10, 8)); p.drawRect(QRectF(15, 28, 10, 8)); p.drawRect(QRectF(27, 28, 10, 8));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(20, 12), QPointF(20, 28));
        p.drawLine(QPointF(8, 20), QPointF(32, 20));
        p.drawLine(QPointF(8, 20), QPointF(8, 28)); p.drawLine(QPointF(32, 20), QPointF(32, 28));
    } else if (name == "publish") {
        p.setBrush(kSky.lighter(150));
        p.drawEllipse(QPointF(20, 20), 15, 15);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(20, 20), 6, 15);
        p.drawLine(QPointF(5, 20), QPointF(35, 20));
        p.setPen(QPen(kWarm, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(26, 36), QPointF(36, 26)); p.drawLine(QPointF(36, 26), QPointF(29, 26));
        p.drawLine(QPointF(36, 26), QPointF(36, 33));
    } else if (name.startsWith("hints")) {
        // "hints_on" ends with "on" and "hints_off" does not, which picks the fill.
        const bool on = name.endsWith("on");
        p.setBrush(on ? QColor(0xFF, 0xE0, 0x70) : QColor(0xDD, 0xDD, 0xDD));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(4, 6, 32, 22), 6, 6);
        bubble.moveTo(12, 28); bubble.lineTo(10, 36); bubble.lineTo(19, 28);
        // simplified merges the tail into the bubble, so no outline is drawn where they meet.
        p.drawPath(bubble.simplified());
        p.setFont(QFont("DejaVu Sans", 14, QFont::Bold));
        p.drawText(QRectF(4, 6, 32, 22), Qt::AlignCenter, "?");
    } else if (name.startsWith("live")) {
        const bool on = name.endsWith("on");
        p.setBrush(on ? kLeaf : QColor(0xBB, 0xBB, 0xBB));
        p.drawEllipse(QPointF(20, 20), 15, 15);
        p.setBrush(Qt::white);
        QPainterPath play;
        play.moveTo(16, 12); play.lineTo(29, 20); play.lineTo(16, 28); play.closeSubpath();
        // The triangle is filled without an outline.
        p.setPen(Qt::NoPen);
        p.drawPath(play);
        // The off state adds a red slash across the circle.
        if (!on) {
            p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 32), QPointF(32, 8));
        }
    }
    p.restore();
}

// Item button glyphs in a 27 x 26 box.
void ItemGlyph(QPainter& p, const QString& name) {
    // ItemGlyph draws straight in the painter's units without save or restore, so its pen and
    // brush stay set on the painter afterwards.
    QPen pen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Each bar is 6 high with rounded corners; the glyphs use it to stand for list rows.
    auto bar = [&](double x, double y, double w, const QColor& c) {
        p.setBrush(c);
        p.drawRoundedRect(QRectF(x, y, w, 6), 2, 2);
    };
    if (name == "add") {
        bar(3, 4, 15, kSky); bar(3, 12, 15, kSky);
        p.setPen(QPen(kLeaf, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 16), QPointF(20, 24)); p.drawLine(QPointF(16, 20), QPointF(24, 20));
    } else if (name == "addsub") {
        bar(3, 4, 15, kSky); bar(9, 12, 12, kLark.lighter(130));
        p.drawLine(QPointF(5, 10), QPointF(5, 15)); p.drawLine(QPointF(5, 15), QPointF(8, 15));
        p.setPen(QPen(kLeaf, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 17), QPointF(20, 25)); p.drawLine(QPointF(16, 21), QPointF(24, 21));
    } else if (name == "delete") {
        bar(3, 10, 15, kSky);
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 15), QPointF(24, 23)); p.drawLine(QPointF(24, 15), QPointF(16, 23));
    } else if (name == "up" || name == "down") {
        const bool up = name == "up";
        p.setBrush(kLark);
        QPainterPath arrow;
        // The tip sits at x 13.5, the middle of the 27-unit width. The down arrow mirrors the same
        // outline with its tip at y 23.
        if (up) { arrow.moveTo(13.5, 3); arrow.lineTo(23, 13); arrow.lineTo(17, 13); arrow.lineTo(17, 23);
                  arrow.lineTo(10, 23); arrow.lineTo(10, 13); arrow.lineTo(4, 13); }
        else { arrow.moveTo(13.5, 23); arrow.lineTo(23, 13); arrow.lineTo(17, 13); arrow.lineTo(17, 3);
               arrow.lineTo(10, 3); arrow.lineTo(10, 13); arrow.lineTo(4, 13); }
        arrow.closeSubpath();
        p.setPen(QPen(kLark.darker(140), 1.5));
        p.drawPath(arrow);
    }
}

}  // namespace

QStringList ArtworkNames() {
    // PaintArtwork picks both the size and the drawing from these exact strings.
    return {"new", "open", "save", "preview", "sitemap", "publish", "hints_on", "hints_off", "live_on", "live_off",
            "add", "addsub", "delete", "up", "down", "tree_top", "tree_top_selected", "tree_sub",
            "tree_sub_selected", "banner", "splash", "icon"};
}

QSize ArtworkSize(const QString& name) {
    // The checks run in order: tree_ names are matched before the item list, and any other name
    // falls through to 40 x 40.
    if (name == "banner") return {3000, 85};
    if (name == "splash") return {400, 320};
    if (name == "icon") return {256, 256};
    if (name.startsWith("tree_")) return {27, 16};
    // PaintArtwork chooses ItemGlyph by this 27 x 26 size, so a new item glyph needs its name here
    // too.
    if (name == "add" || name == "addsub" || name == "delete" || name == "up" || name == "down") return {27, 26};
    return {40, 40};  // tool bar pictures; the buttons add their text below
}

QImage PaintArtwork(const QString& name, int scale) {
    const QSize size = ArtworkSize(name);
    // The image is size times scale pixels, and the device pixel ratio lets drawing stay in
    // logical units. Scale 2, for example, makes the banner 6000 x 170 pixels drawn on a 3000 x 85
    // grid.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // The image is filled transparent first, since a new QImage holds undefined pixels.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));

    if (name == "banner") {
        QLinearGradient g(0, 0, 0, 85);
        g.setColorAt(0, QColor(0xF4, 0xF1, 0xFB));
        g.setColorAt(1, QColor(0xDC, 0xD4, 0xF0));
        p.fillRect(all, g);
        p.setPen(QPen(kLark.lighter(140), 1));
        // At y 84.5 the 1-unit line covers exactly the last row.
        p.drawLine(QPointF(0, 84.5), QPointF(3000, 84.5));
        // A row of spikes fading out toward the right, behind the tool buttons.
        for (int i = 0; i < 60; ++i) {
            QColor c = (i % 3 == 0) ? kLark : (i % 3 == 1 ? kSky : kLark.lighter(120));
            c.setAlpha(std::max(20, 90 - i * 2));
            // Spikes start at x 480 and repeat every 42 units up to 2958. Alpha falls by 2 from 90
            // and stays at 20 from i = 35 on. Heights are 60 plus 37 i mod 22, so i = 1 gives 75,
            // and the base at y 88 lies below the bottom edge.
            DrawSpike(p, QPointF(480 + i * 42, 88), 60 + (i * 37) % 22, c);
        }
    } else if (name == "splash") {
        QLinearGradient g(0, 0, 0, 320);
        g.setColorAt(0, QColor(0x3A, 0x2E, 0x6E));
        g.setColorAt(1, QColor(0x8E, 0x76, 0xD6));
        p.fillRect(all, g);
        // The bases at y 330 lie below the 320 edge, which hides the stem ends. Heights and
        // colours alternate, with heights of 170 and 220.
        for (int i = 0; i < 5; ++i) DrawSpike(p, QPointF(250 + i * 30, 330), 170 + (i % 2) * 50, i % 2 ? kSky : kLark.lighter(130));
        p.setPen(Qt::white);
        p.setFont(QFont("DejaVu Sans", 34, QFont::Bold));
        p.drawText(QRectF(24, 40, 360, 60), Qt::AlignLeft | Qt::AlignVCenter, "Larkspire");
        p.setFont(QFont("DejaVu Sans", 11));
        p.drawText(QRectF(26, 98, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, "Navigation menus for the web");
    } else if (name == "icon") {
        DrawAppIcon(p);
    } else if (name.startsWith("tree_")) {
        const bool top = name.startsWith("tree_top");
        const bool selected = name.endsWith("selected");
        const QColor c = top ? kLark : kSky;
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(selected ? c.lighter(110) : c.lighter(170));
        // Top markers start at 1.5 and span 24, while sub markers are indented to 6.5 and span 19,
        // which shows the level.
        p.drawRoundedRect(QRectF(top ? 1.5 : 6.5, 3.5, top ? 24 : 19, 9), 2.5, 2.5);
        p.setPen(QPen(selected ? Qt::white : c.darker(160), 1.4));
        p.drawLine(QPointF(top ? 5 : 10, 8), QPointF(top ? 20 : 21, 8));
    } else if (ArtworkSize(name) == QSize(27, 26)) {
        ItemGlyph(p, name);
    } else {
        Glyph(p, name, all);
    }
    return image;
}

QImage PaintAppIcon(int pixels) {
    // PaintAppIcon paints at an exact pixel size, with no device pixel ratio.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by pixels / 256 fits the 256 grid: 48 pixels, for example, gives a factor of 0.1875.
    p.scale(pixels / 256.0, pixels / 256.0);
    DrawAppIcon(p);
    return image;
}

bool WriteAppIconSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    // The view box matches the drawing grid, so DrawAppIcon needs no scaling.
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle("Larkspire");
    svg.setDescription("The Larkspire icon");
    QPainter p;
    // If the painter cannot start on the generator, nothing is drawn and false is returned.
    // Otherwise the result of end reports whether the file was finished.
    if (!p.begin(&svg)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    DrawAppIcon(p);
    return p.end();
}
