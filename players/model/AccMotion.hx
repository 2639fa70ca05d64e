// The accordion's motion types: how far a panel gets in one frame (30 a second) on its
// way between closed (0) and open (1). "none" jumps, "linear" moves evenly, "elastic",
// "bounce" and "spring" overshoot and settle, anything else eases out.
class AccMotion {
    // Below this distance (and, springing, this velocity) a panel has arrived.
    static inline var ARRIVED = 0.002;
    static inline var AT_REST = 0.001;
    // A small bounce past the end; more would push the stack out of its box.
    static inline var MAX_OVERSHOOT = 1.05;

    var type:String;
    // Share of the way covered in one frame, from the speed setting (10 when unset).
    var k:Float;

    public function new(type:String, speed:Float) {
        this.type = type == null ? "" : type.toLowerCase();
        var sp = speed <= 0 ? 10 : speed;
        k = Math.max(0.04, Math.min(1, sp / 40));
    }

    // The value one frame on; `state` keeps the velocity of the springy motion.
    public function step(value:Float, target:Float, state:{v:Float}):Float {
        switch (type) {
            case "none":
                return target;
            case "linear":
                var step = k * 0.5;
                return value < target ? Math.min(target, value + step) : Math.max(target, value - step);
            case "elastic", "bounce", "spring":
                state.v = state.v * 0.55 + (target - value) * k * 0.8;
                var next = Math.min(MAX_OVERSHOOT, value + state.v);
                if (Math.abs(state.v) < AT_REST && Math.abs(target - next) < ARRIVED) { state.v = 0; return target; }
                return Math.max(0, next);
            default:
                var next = value + (target - value) * k;
                return Math.abs(target - next) < ARRIVED ? target : next;
        }
    }

    // How far the other panels of a stack may stay open beside one opening panel: closing
    // panels give up exactly the room the opening one takes, so the stack never grows past
    // its box while both move.
    public static function roomBeside(opening:Float):Float return Math.max(0, 1 - Math.max(0, opening));
}
