// The Mac slider's motion: the row glides to where it is scrolled, items glide to their
// places and grow in or shrink away, and the row blurs while it moves. Rates are per
// movie frame (30 a second).
class MacGlide {
    // Share of the way items, and a narrow row's centring, cover in a frame.
    public static inline var ITEM_EASE = 0.25;
    // The scrolled row stops gliding this close to where it goes.
    public static inline var SCROLL_SNAP = 0.3;

    // Share of the way the scrolled row covers in a frame, from slider_speed.
    public static function scrollEase(sliderSpeed:Float):Float return Math.max(0.05, Math.min(0.9, sliderSpeed / 100));

    // Pixels the row scrolls a frame while a slider arrow is held.
    public static function arrowStep(sliderSpeed:Float):Float return Math.max(2, sliderSpeed / 2);

    // How far an item has grown in (0 to 1) dt seconds later: in a third of a second, and
    // away in a quarter.
    public static function grow(appear:Float, leaving:Bool, dt:Float):Float
        return leaving ? Math.max(0, appear - dt * 4) : Math.min(1, appear + dt * 3);

    // An item grows from half its size.
    public static function growScale(appear:Float):Float return 0.5 + 0.5 * appear;

    // Horizontal blur of a row that moves `speed` pixels a frame; none below 2.
    public static function blur(speed:Float):Float {
        var b = Math.min(24, speed * 1.2);
        return b >= 2 ? b : 0;
    }

    // Where the row starts in the picture area: a row narrower than the area sits in its middle.
    public static function centre(rowWidth:Float, viewWidth:Float):Float
        return rowWidth < viewWidth ? (viewWidth - rowWidth) / 2 : 0;

    // The scroll nearest to `scroll` that shows the span from..to (its start when it is
    // wider than the area), within 0..maxScroll.
    public static function reveal(scroll:Float, from:Float, to:Float, viewWidth:Float, maxScroll:Float):Float {
        var t = scroll;
        if (to - t > viewWidth) t = to - viewWidth;
        if (from < t) t = from;
        return Math.max(0, Math.min(maxScroll, t));
    }
}
