import js.Browser;
import js.html.Element;

// The movies' appear and disappear animations (the curves and timings of `ItemEffect`) on
// page elements, driven by animation frames, applied as a transform and opacity over the
// place the layout gave the element.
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
        var effects = ItemEffect.group(b, targets.length, appearing, off, physics, dirX, dirY);
        if (effects.length == 0) {
            if (!appearing) for (t in targets) t.style.visibility = "hidden";
            if (done != null) done();
            return;
        }
        var left = targets.length;
        var one = function() { if (--left == 0 && done != null) done(); };
        var now = Browser.window.performance.now() / 1000;
        for (i in 0...targets.length) {
            var a = new WebAnim(targets[i], effects[i], one);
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

class WebAnim {
    public var target:Element;
    var effect:ItemEffect;
    var done:Void->Void;
    var start = -1.0;
    var finished = false;

    public function new(target:Element, effect:ItemEffect, done:Void->Void) {
        this.target = target;
        this.effect = effect;
        this.done = done;
        // Scale and rotation turn about the top-left corner, as the movie's items do.
        target.style.transformOrigin = "0 0";
        target.style.visibility = "visible";
    }

    // Returns true when finished.
    public function step(now:Float):Bool {
        if (start < 0) start = now;
        var all = effect.at(now - start);
        if (all) finish() else apply();
        return all;
    }

    public function finish():Void {
        if (finished) return;
        finished = true;
        target.style.transform = "";
        target.style.opacity = "";
        if (!effect.appearing) target.style.visibility = "hidden";
        done();
    }

    function apply():Void {
        var e = effect;
        target.style.transform = "translate(" + e.dx + "px," + e.dy + "px) rotate(" + e.rotation + "deg) scale("
            + e.scaleX + "," + e.scaleY + ")";
        target.style.opacity = "" + e.alpha;
    }
}
