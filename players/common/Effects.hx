import flash.display.DisplayObject;
import flash.display.Shape;
import flash.events.Event;

// Appear and disappear animations of menu items: position, opacity, scale and rotation,
// each with its own timing, staggered over the items of a group.
//
// Effect type codes: 0 = off for every channel. Position: 1 slides in from the
// opening side, 2 slides in with a hop (jump_coef), 3 and more slide in on a wave
// (wave_coef0/1, across or along per wave_Y). Opacity: 1 fades linearly, 2 and more fade
// in late (ease-in). Scale: 1 grows from small, 2 and more unfolds vertically only.
// Rotation: any non-zero code swings in from max_rot_amplitude degrees.
class Effects {
    static var driver:Shape;
    static var running:Array<Anim> = [];

    public var b:HorSlideBehaviour;
    public var off:Bool;
    public var physics:Bool;

    public function new(behaviour:HorSlideBehaviour, disabled:Bool, physics:Bool) {
        b = behaviour;
        off = disabled;
        this.physics = physics;
    }

    // Animates targets in from (dirX, dirY) toward their current place.
    public function appear(targets:Array<DisplayObject>, dirX:Float, dirY:Float, ?done:Void->Void):Void {
        run(targets, dirX, dirY, true, done);
    }

    public function disappear(targets:Array<DisplayObject>, dirX:Float, dirY:Float, ?done:Void->Void):Void {
        run(targets, dirX, dirY, false, done);
    }

    public static function stop(target:DisplayObject):Void {
        for (a in running.copy()) if (a.target == target) { a.finish(); running.remove(a); }
    }

    function run(targets:Array<DisplayObject>, dirX:Float, dirY:Float, appearing:Bool, done:Void->Void):Void {
        for (t in targets) stop(t);
        var types = appearing
            ? [b.appearPos, b.appearOpacity, b.appearScale, b.appearRotation]
            : [b.disappearPos, b.disappearOpacity, b.disappearScale, b.disappearRotation];
        var timings = [b.pos, b.opacity, b.scale, b.rotation];
        var any = false;
        for (t in types) if (t != 0) any = true;
        if (off || !any || targets.length == 0) {
            if (done != null) done();
            return;
        }
        var left = targets.length;
        var one = function() { if (--left == 0 && done != null) done(); };
        var n = targets.length;
        for (i in 0...n) {
            var a = new Anim(targets[i], appearing, one);
            a.dirX = dirX;
            a.dirY = dirY;
            a.index = i;
            a.spring = physics && !b.noPhysicsWhileAppearing;
            a.b = b;
            for (c in 0...4) {
                var tm = timings[c];
                var wait = switch (tm.waitMode) {
                    case "by_order": n > 1 ? tm.maxTimeToWait * i / (n - 1) : 0;
                    case "random": Math.random() * tm.maxTimeToWait;
                    default: 0;
                };
                var dur = appearing ? tm.timeToAppear : tm.timeToDisappear;
                if (b.randomCoef > 0) dur *= 1 + (Math.random() * 2 - 1) * Math.min(b.randomCoef, 0.9);
                a.channels.push({type: types[c], wait: wait, dur: Math.max(dur, 0.01)});
            }
            a.begin();
            running.push(a);
        }
        if (driver == null) {
            driver = new Shape();
            driver.addEventListener(Event.ENTER_FRAME, tick);
        }
    }

    static function tick(_):Void {
        if (running.length == 0) return;
        var now = flash.Lib.getTimer() / 1000;
        for (a in running.copy()) {
            if (a.step(now)) running.remove(a);
        }
    }
}

typedef Channel = {type:Int, wait:Float, dur:Float};

private class Anim {
    public var target:DisplayObject;
    public var appearing:Bool;
    public var channels:Array<Channel> = [];
    public var dirX:Float = 0;
    public var dirY:Float = 0;
    public var index:Int = 0;
    public var spring:Bool = false;
    public var b:HorSlideBehaviour;
    var homeX:Float;
    var homeY:Float;
    // Stretched caps carry their own scale; effects work relative to it.
    var homeSX:Float;
    var homeSY:Float;
    var start:Float;
    var done:Void->Void;
    var finished = false;

    public function new(target:DisplayObject, appearing:Bool, done:Void->Void) {
        this.target = target;
        this.appearing = appearing;
        this.done = done;
        homeX = target.x;
        homeY = target.y;
        homeSX = target.scaleX;
        homeSY = target.scaleY;
    }

    public function begin():Void {
        start = flash.Lib.getTimer() / 1000;
        apply([for (c in channels) 0.0]);
    }

    // Returns true when finished.
    public function step(now:Float):Bool {
        var all = true;
        var ps = [];
        for (c in channels) {
            var p = c.type == 0 ? 1.0 : Math.max(0, Math.min(1, (now - start - c.wait) / c.dur));
            if (p < 1) all = false;
            ps.push(p);
        }
        apply(ps);
        if (all) finish();
        return all;
    }

    public function finish():Void {
        if (finished) return;
        finished = true;
        target.x = homeX;
        target.y = homeY;
        target.alpha = 1;
        target.scaleX = homeSX;
        target.scaleY = homeSY;
        target.rotation = 0;
        if (!appearing) target.visible = false;
        done();
    }

    // p runs 0 → 1 over each channel; "shown" is how far the item is in place.
    function apply(ps:Array<Float>):Void {
        var shown = [for (p in ps) appearing ? p : 1 - p];
        var posType = channels[0].type;
        var dist = 24 + (index % 2 == 1 ? b.evenOddSideDist : 0);
        var x = homeX, y = homeY;
        if (posType != 0) {
            var s = shown[0];
            var e = spring ? springEase(s) : 1 - Math.pow(1 - s, 3);
            x = homeX - dirX * dist * (1 - e);
            y = homeY - dirY * dist * (1 - e);
            if (posType == 2) {
                var hop = Math.sin(s * Math.PI) * (8 + 24 * b.jumpCoef);
                if (dirY != 0) x -= hop * 0.25 else y -= hop;
            } else if (posType >= 3) {
                var w = Math.sin(s * Math.PI * 2 * (1 + b.waveCoef1 * 10)) * (1 - s) * 40 * b.waveCoef0;
                if (b.waveY) y += w else x += w;
            }
        }
        target.x = x;
        target.y = y;
        var oType = channels[1].type;
        target.alpha = oType == 0 ? 1 : oType == 1 ? shown[1] : shown[1] * shown[1];
        var sType = channels[2].type;
        var fx = 1.0, fy = 1.0;
        if (sType == 1) fx = fy = 0.2 + 0.8 * shown[2];
        else if (sType >= 2) fy = Math.max(0.01, shown[2]);
        target.scaleX = homeSX * fx;
        target.scaleY = homeSY * fy;
        var rType = channels[3].type;
        target.rotation = rType == 0 ? 0 : (index % 2 == 0 ? 1 : -1) * b.maxRotAmplitude * (1 - shown[3]);
    }

    // Overshoots and settles; flex sets the bounce, decay how fast it dies down.
    function springEase(s:Float):Float {
        if (s >= 1) return 1;
        var freq = 1.5 + 6 * Math.max(0, b.flexCoef);
        var damp = 2 + 6 * (1 - Math.min(Math.max(b.decayCoef, 0), 0.99));
        return 1 - Math.exp(-damp * s) * Math.cos(freq * Math.PI * s) * (1 - s);
    }
}
