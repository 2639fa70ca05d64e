import flash.display.BitmapData;
import flash.geom.ColorTransform;
import flash.geom.Point;
import flash.geom.Rectangle;

// Pixel work on item pictures: the soft border and the mirrored reflection.
class MacPicture {
    // Part of the picture height that the reflection shows, and its opacity at the floor.
    public static inline var REFLECTION_SHARE = 0.55;
    public static inline var REFLECTION_ALPHA = 0.5;

    // A copy whose alpha falls to zero toward the edges over `fade` pixels.
    public static function fadedBorder(src:BitmapData, fade:Int):BitmapData {
        // Opaque sources (JPEG) need an alpha channel before their edges can fade.
        var out = new BitmapData(src.width, src.height, true, 0);
        out.copyPixels(src, src.rect, new Point(0, 0));
        var w = out.width, h = out.height;
        if (fade <= 0) return out;
        var f = Std.int(Math.min(fade, Math.min(w, h) / 2));
        if (f <= 0) return out;
        out.lock();
        // Only the border band changes; the inside keeps its pixels.
        for (y in 0...h) {
            var dy = Math.min(y + 0.5, h - y - 0.5);
            var inBand = dy < f;
            var x = 0;
            while (x < w) {
                if (!inBand && x >= f && x < w - f) { x = w - f; continue; }
                var dx = Math.min(x + 0.5, w - x - 0.5);
                var k = Math.min(dx, dy) / f;
                if (k < 1) {
                    var p:Int = cast out.getPixel32(x, y);
                    var a = Std.int(((p >>> 24) & 0xFF) * k);
                    out.setPixel32(x, y, cast((a << 24) | (p & 0xFFFFFF)));
                }
                x++;
            }
        }
        out.unlock();
        return out;
    }

    // The picture upside down, fading from REFLECTION_ALPHA at its top edge to nothing.
    // Built from pixel copies only: some renderers cannot draw display objects into bitmaps.
    public static function reflection(src:BitmapData):BitmapData {
        var rh = Std.int(Math.max(1, src.height * REFLECTION_SHARE));
        var out = new BitmapData(src.width, rh, true, 0);
        var row = new Rectangle(0, 0, src.width, 1);
        var to = new Point(0, 0);
        var ct = new ColorTransform();
        for (y in 0...rh) {
            row.y = src.height - 1 - y;
            to.y = y;
            out.copyPixels(src, row, to);
        }
        row.y = 0;
        for (y in 0...rh) {
            row.y = y;
            var t = 1 - y / rh;
            ct.alphaMultiplier = REFLECTION_ALPHA * t;
            out.colorTransform(row, ct);
        }
        return out;
    }

    // Stand-in for an item without a loaded picture: a glossy rounded tile in the tint colour.
    public static function tile(w:Int, h:Int, tint:Int):BitmapData {
        var out = new BitmapData(w, h, true, 0);
        var light = ColourMath.mix(tint, 0xFFFFFF, 0.45);
        var dark = ColourMath.mix(tint, 0x000000, 0.35);
        var row = new Rectangle(0, 0, w, 1);
        for (y in 0...h) {
            row.y = y;
            var c = ColourMath.mix(light, dark, y / Math.max(1, h - 1));
            // The upper part carries a soft highlight.
            if (y > 2 && y < h * 0.45) c = ColourMath.mix(c, 0xFFFFFF, 0.15);
            out.fillRect(row, cast(0xFF000000 | c));
        }
        roundCorners(out, Std.int(Math.min(9, Math.min(w, h) / 2)));
        return out;
    }

    // Clears the pixels outside quarter circles of radius r at the four corners.
    static function roundCorners(bd:BitmapData, r:Int):Void {
        var w = bd.width, h = bd.height;
        for (dy in 0...r) for (dx in 0...r) {
            var ex = r - dx - 0.5, ey = r - dy - 0.5;
            var d = Math.sqrt(ex * ex + ey * ey) - r;
            if (d <= -1) continue;
            var keep = Math.max(0, Math.min(1, -d));
            for (pt in [[dx, dy], [w - 1 - dx, dy], [dx, h - 1 - dy], [w - 1 - dx, h - 1 - dy]]) {
                var p:Int = cast bd.getPixel32(pt[0], pt[1]);
                var a = Std.int(((p >>> 24) & 0xFF) * keep);
                bd.setPixel32(pt[0], pt[1], cast((a << 24) | (p & 0xFFFFFF)));
            }
        }
    }
}
