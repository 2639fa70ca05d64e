import flash.text.StyleSheet;

// What every panel of the menu shares: the settings, the loaded media, the style sheet,
// the open/close effect and the motion, and the menu's reaction to a panel opening.
class AccContext {
    public var settings:AccSettings;
    public var media:MediaLoader;
    public var files:MenuFiles;
    public var css:StyleSheet;
    public var effect:AccEffect;
    public var onOpen:AccNode->Void;

    public function new(settings:AccSettings, media:MediaLoader, files:MenuFiles) {
        this.settings = settings;
        this.media = media;
        this.files = files;
        css = new StyleSheet();
        try css.parseCSS(settings.css) catch (e:Dynamic) {}
        effect = new AccEffect(settings.activeEffect, settings.effectActive, settings.effectNotActive);
    }

    // Moves an opening value toward its target for one frame; returns the new value
    // and keeps the velocity for the springy motion in `state`.
    public function move(value:Float, target:Float, state:{v:Float}):Float {
        var speed = settings.motionSpeed <= 0 ? 10 : settings.motionSpeed;
        var k = Math.max(0.04, Math.min(1, speed / 40));
        switch (settings.motionType.toLowerCase()) {
            case "none":
                return target;
            case "linear":
                var step = k * 0.5;
                return value < target ? Math.min(target, value + step) : Math.max(target, value - step);
            case "elastic", "bounce", "spring":
                state.v = state.v * 0.55 + (target - value) * k * 0.8;
                // A small bounce past the end; more would push the stack out of its box.
                var next = Math.min(1.05, value + state.v);
                if (Math.abs(state.v) < 0.001 && Math.abs(target - next) < 0.002) { state.v = 0; return target; }
                return Math.max(0, next);
            default:
                var next = value + (target - value) * k;
                return Math.abs(target - next) < 0.002 ? target : next;
        }
    }
}
