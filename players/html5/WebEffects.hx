import js.Browser;
import js.html.Element;

// The movies' appear and disappear animations (position, opacity, scale, rotation, each
// with its own timing, staggered over a group) on page elements: the same curves as the
// movie, driven by animation frames, applied as a transform and opacity over the place
// the layout gave the element.
class WebEffects {
    static var running:Array<WebAnim> = [];
    static var ticking = false;

    var b:HorSlideBehaviour;
    var off:Bool;
    var physics:Bool;

    public function new(behaviour:HorSlideBehaviour, disabled:Bool, physics:Bool) {
        b = behaviour;
        off = disabled;
        this.physics = physics;
    }

    // Animates targets in from (dirX, dirY) toward their place.
    public function appear(targets:Array<Element>, dirX:Float, dirY:Float, ?done:Void->Void):Void {
        run(targets, dirX, dirY, true, done);
    }

    // Animates targets out toward (dirX, dirY); each is hidden when its animation ends.
    public function disappear(targets:Array<Element>, dirX:Float, dirY:Float, ?done:Void->Void):Void {
        run(targets, dirX, dirY, false, done);
    }

    // Ends a running animation of the target at once, leaving it in place.
    public static function stop(target:Element):Void {
        for (a in running.copy()) if (a.target == target) { running.remove(a); a.finish(); }
    }

    function run(targets:Array<Element>, dirX:Float, dirY:Float, appearing:Bool, done:Null<Void->Void>):Void {
        for (t in targets) {
            stop(t);
            if (appearing) t.style.visibility = "visible";
        }
        var types = appearing
            ? [b.appearPos, b.appearOpacity, b.appearScale, b.appearRotation]
            : [b.disappearPos, b.disappearOpacity, b.disappearScale, b.disappearRotation];
        var any = false;
        for (t in types) if (t != 0) any = true;
        if (off || !any || targets.length == 0) {
            if (!appearing) for (t in targets) t.style.visibility = "hidden";
            if (done != null) done();
            return;
        }
        var timings = [b.pos, b.opacity, b.scale, b.rotation];
        var left = targets.length;
        var one = function() { if (--left == 0 && done != null) done(); };
        var n = targets.length;
        var now = Browser.window.performance.now() / 1000;
        for (i in 0...n) {
            var a = new WebAnim(targets[i], appearing, one, b, dirX, dirY, i, physics && !b.noPhysicsWhileAppearing);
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
            a.step(now);
            running.push(a);
        }
        if (!ticking) {
            ticking = true;
            Browser.window.requestAnimationFrame(tick);
        }
    }

    static function tick(_:Float):Void {
        var now = Browser.window.performance.now() / 1000;
        for (a in running.copy()) if (a.step(now)) running.remove(a);
        if (running.length > 0) Browser.window.requestAnimationFrame(tick) else ticking = false;
    }
}

typedef WebChannel = {type:Int, wait:Float, dur:Float};

class WebAnim {
    public var target:Element;
    public var channels:Array<WebChannel> = [];
    var appearing:Bool;
    var done:Void->Void;
    var b:HorSlideBehaviour;
    var dirX:Float;
    var dirY:Float;
    var index:Int;
    var spring:Bool;
    var start = -1.0;
    var finished = false;

    public function new(target:Element, appearing:Bool, done:Void->Void, b:HorSlideBehaviour, dirX:Float, dirY:Float,
            index:Int, spring:Bool) {
        this.target = target;
        this.appearing = appearing;
        this.done = done;
        this.b = b;
        this.dirX = dirX;
        this.dirY = dirY;
        this.index = index;
        this.spring = spring;
        // Scale and rotation turn about the top-left corner, as the movie's items do.
        target.style.transformOrigin = "0 0";
        target.style.visibility = "visible";
    }

    // Returns true when finished.
    public function step(now:Float):Bool {
        if (start < 0) start = now;
        var all = true;
        var ps = [];
        for (c in channels) {
            var p = c.type == 0 ? 1.0 : Math.max(0, Math.min(1, (now - start - c.wait) / c.dur));
            if (p < 1) all = false;
            ps.push(p);
        }
        if (all) finish() else apply(ps);
        return all;
    }

    public function finish():Void {
        if (finished) return;
        finished = true;
        target.style.transform = "";
        target.style.opacity = "";
        if (!appearing) target.style.visibility = "hidden";
        done();
    }

    // p runs 0 → 1 over each channel; "shown" is how far the item is in place.
    function apply(ps:Array<Float>):Void {
        var shown = [for (p in ps) appearing ? p : 1 - p];
        var posType = channels[0].type;
        var dist = 24 + (index % 2 == 1 ? b.evenOddSideDist : 0);
        var x = 0.0, y = 0.0;
        if (posType != 0) {
            var s = shown[0];
            var e = spring ? springEase(s) : 1 - Math.pow(1 - s, 3);
            x = -dirX * dist * (1 - e);
            y = -dirY * dist * (1 - e);
            if (posType == 2) {
                var hop = Math.sin(s * Math.PI) * (8 + 24 * b.jumpCoef);
                if (dirY != 0) x -= hop * 0.25 else y -= hop;
            } else if (posType >= 3) {
                var w = Math.sin(s * Math.PI * 2 * (1 + b.waveCoef1 * 10)) * (1 - s) * 40 * b.waveCoef0;
                if (b.waveY) y += w else x += w;
            }
        }
        var oType = channels[1].type;
        var alpha = oType == 0 ? 1 : oType == 1 ? shown[1] : shown[1] * shown[1];
        var sType = channels[2].type;
        var fx = 1.0, fy = 1.0;
        if (sType == 1) fx = fy = 0.2 + 0.8 * shown[2];
        else if (sType >= 2) fy = Math.max(0.01, shown[2]);
        var rType = channels[3].type;
        var rot = rType == 0 ? 0 : (index % 2 == 0 ? 1 : -1) * b.maxRotAmplitude * (1 - shown[3]);
        target.style.transform = "translate(" + x + "px," + y + "px) rotate(" + rot + "deg) scale(" + fx + "," + fy + ")";
        target.style.opacity = "" + alpha;
    }

    // Overshoots and settles; flex sets the bounce, decay how fast it dies down.
    function springEase(s:Float):Float {
        if (s >= 1) return 1;
        var freq = 1.5 + 6 * Math.max(0, b.flexCoef);
        var damp = 2 + 6 * (1 - Math.min(Math.max(b.decayCoef, 0), 0.99));
        return 1 - Math.exp(-damp * s) * Math.cos(freq * Math.PI * s) * (1 - s);
    }
}
