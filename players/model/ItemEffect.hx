// One item's appear or disappear effect in a group: when each of its four channels
// (position, opacity, scale, rotation) runs, and the pose they give at a moment, which the
// runtimes put on a display object or a page element.
//
// Effect type codes: 0 = off for every channel. Position: 1 slides in from the
// opening side, 2 slides in with a hop (jump_coef), 3 and more slide in on a wave
// (wave_coef0/1, across or along per wave_Y). Opacity: 1 fades linearly, 2 and more fade
// in late (ease-in). Scale: 1 grows from small, 2 and more unfolds vertically only.
// Rotation: any non-zero code swings in from max_rot_amplitude degrees.
typedef EffectChannel = {type:Int, wait:Float, dur:Float};

class ItemEffect {
    // Distance an item slides in from, in pixels (odd items add even_odd_side_dist).
    static inline var SLIDE = 24;

    public var appearing(default, null):Bool;
    public var channels(default, null):Array<EffectChannel> = [];

    // The pose: offset from the item's place, opacity, scale factors and rotation in degrees.
    public var dx(default, null) = 0.0;
    public var dy(default, null) = 0.0;
    public var alpha(default, null) = 1.0;
    public var scaleX(default, null) = 1.0;
    public var scaleY(default, null) = 1.0;
    public var rotation(default, null) = 0.0;

    var b:HorSlideBehaviour;
    var dirX:Float;
    var dirY:Float;
    var index:Int;
    var spring:Bool;

    function new(b:HorSlideBehaviour, appearing:Bool, dirX:Float, dirY:Float, index:Int, spring:Bool) {
        this.b = b;
        this.appearing = appearing;
        this.dirX = dirX;
        this.dirY = dirY;
        this.index = index;
        this.spring = spring;
    }

    // The effects of a group of n items coming in from (dirX, dirY), or going out toward it;
    // none when nothing would move (effects switched off, every channel off, no items).
    public static function group(b:HorSlideBehaviour, n:Int, appearing:Bool, disabled:Bool, physics:Bool,
            dirX:Float, dirY:Float):Array<ItemEffect> {
        var types = appearing
            ? [b.appearPos, b.appearOpacity, b.appearScale, b.appearRotation]
            : [b.disappearPos, b.disappearOpacity, b.disappearScale, b.disappearRotation];
        var any = false;
        for (t in types) if (t != 0) any = true;
        if (disabled || !any || n <= 0) return [];
        var timings = [b.pos, b.opacity, b.scale, b.rotation];
        var out = [];
        for (i in 0...n) {
            var e = new ItemEffect(b, appearing, dirX, dirY, i, physics && !b.noPhysicsWhileAppearing);
            for (c in 0...4) {
                var tm = timings[c];
                var wait = switch (tm.waitMode) {
                    case "by_order": n > 1 ? tm.maxTimeToWait * i / (n - 1) : 0;
                    case "random": Math.random() * tm.maxTimeToWait;
                    default: 0;
                };
                var dur = appearing ? tm.timeToAppear : tm.timeToDisappear;
                if (b.randomCoef > 0) dur *= 1 + (Math.random() * 2 - 1) * Math.min(b.randomCoef, 0.9);
                e.channels.push({type: types[c], wait: wait, dur: Math.max(dur, 0.01)});
            }
            out.push(e);
        }
        return out;
    }

    // Sets the pose `elapsed` seconds after the start; true once every channel has ended.
    public function at(elapsed:Float):Bool {
        var all = true;
        var ps = [];
        for (c in channels) {
            var p = c.type == 0 ? 1.0 : Math.max(0, Math.min(1, (elapsed - c.wait) / c.dur));
            if (p < 1) all = false;
            ps.push(p);
        }
        pose(ps);
        return all;
    }

    // p runs 0 → 1 over each channel; "shown" is how far the item is in place.
    function pose(ps:Array<Float>):Void {
        var shown = [for (p in ps) appearing ? p : 1 - p];
        var posType = channels[0].type;
        var dist = SLIDE + (index % 2 == 1 ? b.evenOddSideDist : 0);
        dx = 0;
        dy = 0;
        if (posType != 0) {
            var s = shown[0];
            var e = spring ? springEase(s) : 1 - Math.pow(1 - s, 3);
            dx = -dirX * dist * (1 - e);
            dy = -dirY * dist * (1 - e);
            if (posType == 2) {
                var hop = Math.sin(s * Math.PI) * (8 + 24 * b.jumpCoef);
                if (dirY != 0) dx -= hop * 0.25 else dy -= hop;
            } else if (posType >= 3) {
                var w = Math.sin(s * Math.PI * 2 * (1 + b.waveCoef1 * 10)) * (1 - s) * 40 * b.waveCoef0;
                if (b.waveY) dy += w else dx += w;
            }
        }
        var oType = channels[1].type;
        alpha = oType == 0 ? 1 : oType == 1 ? shown[1] : shown[1] * shown[1];
        var sType = channels[2].type;
        scaleX = 1.0;
        scaleY = 1.0;
        if (sType == 1) scaleX = scaleY = 0.2 + 0.8 * shown[2];
        else if (sType >= 2) scaleY = Math.max(0.01, shown[2]);
        var rType = channels[3].type;
        rotation = rType == 0 ? 0 : (index % 2 == 0 ? 1 : -1) * b.maxRotAmplitude * (1 - shown[3]);
    }

    // Overshoots and settles; flex sets the bounce, decay how fast it dies down.
    function springEase(s:Float):Float {
        if (s >= 1) return 1;
        var freq = 1.5 + 6 * Math.max(0, b.flexCoef);
        var damp = 2 + 6 * (1 - Math.min(Math.max(b.decayCoef, 0), 0.99));
        return 1 - Math.exp(-damp * s) * Math.cos(freq * Math.PI * s) * (1 - s);
    }
}
