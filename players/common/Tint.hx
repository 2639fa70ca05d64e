import flash.display.DisplayObject;
import flash.geom.ColorTransform;

// Colorize: pulls a picture toward the tint colour by a strength in percent. Light parts
// take the colour, dark parts stay dark, so the skin's shading survives. A colour
// transform rather than a filter: every renderer of the web player applies those.
class Tint {
    public static function transform(colour:Int, percent:Int):ColorTransform {
        var s = Math.max(0, Math.min(100, percent)) / 100;
        var r = ((colour >> 16) & 0xFF) / 255;
        var g = ((colour >> 8) & 0xFF) / 255;
        var b = (colour & 0xFF) / 255;
        return new ColorTransform(1 - s + s * r, 1 - s + s * g, 1 - s + s * b, 1);
    }

    public static function apply(target:DisplayObject, colour:Int, percent:Int):Void {
        if (target == null) return;
        target.transform.colorTransform = percent <= 0 ? new ColorTransform() : transform(colour, percent);
    }
}
