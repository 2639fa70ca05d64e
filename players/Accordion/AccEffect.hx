import flash.display.DisplayObject;
import flash.filters.BitmapFilter;
import flash.filters.ColorMatrixFilter;
import flash.geom.ColorTransform;

// The look that tells the open panel from the closed ones: "alpha", "brightness" or
// "saturation", with one value for each state; 1 leaves the title as it is.
class AccEffect {
    var settings:AccSettings;
    var kind:String;

    public function new(settings:AccSettings) {
        this.settings = settings;
        kind = settings.activeEffect == null ? "" : settings.activeEffect.toLowerCase();
    }

    public function apply(target:DisplayObject, a:Float):Void {
        var v = AccLook.effect(settings, a);
        switch (kind) {
            case "alpha":
                target.alpha = Math.max(0, Math.min(1, v));
            case "brightness":
                // Above 1 lightens toward white, below 1 darkens toward black.
                var ct = v >= 1
                    ? new ColorTransform(2 - Math.min(v, 2), 2 - Math.min(v, 2), 2 - Math.min(v, 2), 1,
                        255 * (Math.min(v, 2) - 1), 255 * (Math.min(v, 2) - 1), 255 * (Math.min(v, 2) - 1), 0)
                    : new ColorTransform(Math.max(0, v), Math.max(0, v), Math.max(0, v), 1, 0, 0, 0, 0);
                target.transform.colorTransform = ct;
            case "saturation":
                var f:Array<BitmapFilter> = Math.abs(v - 1) < 0.001 ? [] : [new ColorMatrixFilter(saturation(v))];
                target.filters = f;
            default:
        }
    }

    // Colour matrix keeping the light of each pixel: 0 gives grey, 1 the picture as it is.
    public static function saturation(s:Float):Array<Float> {
        var lr = 0.3086 * (1 - s), lg = 0.6094 * (1 - s), lb = 0.0820 * (1 - s);
        return [
            lr + s, lg, lb, 0, 0,
            lr, lg + s, lb, 0, 0,
            lr, lg, lb + s, 0, 0,
            0, 0, 0, 1, 0
        ];
    }
}
