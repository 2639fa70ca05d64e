import flash.filters.BitmapFilter;
import flash.filters.BlurFilter;
import flash.filters.DropShadowFilter;
import flash.filters.GlowFilter;

// Filters for the additional image shown on mouseover, from the menu's effect element:
// <filter kind="glow|drop_shadow|blur" color alpha blur_x blur_y strength distance angle/>;
// the element's fade_time (seconds) sets how fast the image fades in.
class IllustrationEffect {
    public var filters(default, null):Array<BitmapFilter> = [];
    public var fadeTime(default, null):Float = 0.25;

    public function new(el:Null<Xml>) {
        if (el == null) return;
        if (XmlValues.has(el, "fade_time")) fadeTime = XmlValues.real(el, "fade_time");
        for (f in el.elementsNamed("filter")) {
            var colour = XmlValues.colour(f, "color", 0x000000);
            var alpha = XmlValues.has(f, "alpha") ? XmlValues.real(f, "alpha") : 1.0;
            var bx = XmlValues.has(f, "blur_x") ? XmlValues.real(f, "blur_x") : 4.0;
            var by = XmlValues.has(f, "blur_y") ? XmlValues.real(f, "blur_y") : 4.0;
            var strength = XmlValues.has(f, "strength") ? XmlValues.real(f, "strength") : 1.0;
            switch (XmlValues.str(f, "kind").toLowerCase()) {
                case "glow":
                    filters.push(new GlowFilter(colour, alpha, bx, by, strength));
                case "drop_shadow", "shadow":
                    var dist = XmlValues.has(f, "distance") ? XmlValues.real(f, "distance") : 4.0;
                    var angle = XmlValues.has(f, "angle") ? XmlValues.real(f, "angle") : 45.0;
                    filters.push(new DropShadowFilter(dist, angle, colour, alpha, bx, by, strength));
                case "blur":
                    filters.push(new BlurFilter(bx, by));
                default:
            }
        }
    }
}
