// How a slide-down submenu slides open or shut, a frame (30 a second) at a time: it
// starts at base_speed pixels a frame and speeds up by accel_coef each frame (1 when
// unset); no speed opens and shuts it at once.
class SlideMotion {
    public static inline var FRAME_MS = 33;

    var base:Float;
    var accel:Float;

    public function new(baseSpeed:Float, accelCoef:Float) {
        base = baseSpeed;
        accel = accelCoef > 0 ? accelCoef : 1;
    }

    // Moves `g.shown` (pixels) one frame toward `target`, keeping the speed in `g.speed`
    // (0 at rest); false when it was there already.
    public function step(g:{shown:Float, speed:Float}, target:Float):Bool {
        if (g.shown == target) { g.speed = 0; return false; }
        if (base <= 0) { g.shown = target; return true; }
        g.speed = g.speed <= 0 ? base : g.speed * accel;
        g.shown = g.shown < target ? Math.min(target, g.shown + g.speed) : Math.max(target, g.shown - g.speed);
        return true;
    }
}
