import flash.display.DisplayObject;
import flash.filters.ColorMatrixFilter;

// Colorize: blends a picture toward the tint colour, keeping its light and shade.
class Tint {
    // Matrix for a tint colour 0xRRGGBB at a strength of 0-100 percent.
    public static function matrix(colour:Int, percent:Int):Array<Float> {
        var s = Math.max(0, Math.min(100, percent)) / 100;
        var r = ((colour >> 16) & 0xFF) / 255;
        var g = ((colour >> 8) & 0xFF) / 255;
        var b = (colour & 0xFF) / 255;
        var lr = 0.299, lg = 0.587, lb = 0.114;
        var k = 1 - s;
        return [
            k + s * r * lr, s * r * lg, s * r * lb, 0, 0,
            s * g * lr, k + s * g * lg, s * g * lb, 0, 0,
            s * b * lr, s * b * lg, k + s * b * lb, 0, 0,
            0, 0, 0, 1, 0
        ];
    }

    public static function apply(target:DisplayObject, colour:Int, percent:Int):Void {
        if (target == null) return;
        target.filters = percent <= 0 ? [] : [new ColorMatrixFilter(matrix(colour, percent))];
    }
}
