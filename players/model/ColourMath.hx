// Colour arithmetic on 0xRRGGBB values.
class ColourMath {
    // The colour t of the way from a to b (t clamped to 0..1).
    public static function mix(a:Int, b:Int, t:Float):Int {
        t = Math.max(0, Math.min(1, t));
        var r = Std.int(((a >> 16) & 0xFF) * (1 - t) + ((b >> 16) & 0xFF) * t);
        var g = Std.int(((a >> 8) & 0xFF) * (1 - t) + ((b >> 8) & 0xFF) * t);
        var bl = Std.int((a & 0xFF) * (1 - t) + (b & 0xFF) * t);
        return (r << 16) | (g << 8) | bl;
    }

    // WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
    public static function contrast(a:Int, b:Int):Float {
        var la = luminance(a), lb = luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }

    static function luminance(c:Int):Float {
        var sum = 0.0;
        var weights = [0.2126, 0.7152, 0.0722];
        for (i in 0...3) {
            var v = ((c >> (16 - 8 * i)) & 0xFF) / 255;
            sum += weights[i] * (v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    }
}
