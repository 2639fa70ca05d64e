import js.Browser;

// Touch screens have no hover: after a tap the browser still sends mouse events (enter,
// leave, click), which must not pass for a pointer resting on an item.
class WebTouch {
    static var lastTouch = -1e9;
    static var watching = false;

    public static function watch():Void {
        if (watching) return;
        watching = true;
        for (kind in ["pointerdown", "pointerup"]) Browser.document.addEventListener(kind, function(e:Dynamic) {
            if (e.pointerType == "touch") lastTouch = Browser.window.performance.now();
        }, true);
    }

    // True while the events of a tap arrive: the mouse events then are not a hover.
    public static function tapping():Bool {
        return Browser.window.performance.now() - lastTouch < 1000;
    }
}
