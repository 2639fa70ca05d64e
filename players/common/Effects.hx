import flash.display.DisplayObject;
import flash.display.Shape;
import flash.events.Event;

// Appear and disappear animations of menu items (the curves and timings of `ItemEffect`),
// put on display objects each frame.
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
        var effects = ItemEffect.group(b, targets.length, appearing, off, physics, dirX, dirY);
        if (effects.length == 0) {
            if (done != null) done();
            return;
        }
        var left = targets.length;
        var one = function() { if (--left == 0 && done != null) done(); };
        for (i in 0...targets.length) {
            var a = new Anim(targets[i], effects[i], one);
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

private class Anim {
    public var target:DisplayObject;
    var effect:ItemEffect;
    var homeX:Float;
    var homeY:Float;
    // Stretched caps carry their own scale; effects work relative to it.
    var homeSX:Float;
    var homeSY:Float;
    var start:Float;
    var done:Void->Void;
    var finished = false;

    public function new(target:DisplayObject, effect:ItemEffect, done:Void->Void) {
        this.target = target;
        this.effect = effect;
        this.done = done;
        homeX = target.x;
        homeY = target.y;
        homeSX = target.scaleX;
        homeSY = target.scaleY;
    }

    public function begin():Void {
        start = flash.Lib.getTimer() / 1000;
        effect.at(0);
        apply();
    }

    // Returns true when finished.
    public function step(now:Float):Bool {
        var all = effect.at(now - start);
        apply();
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
        if (!effect.appearing) target.visible = false;
        done();
    }

    function apply():Void {
        target.x = homeX + effect.dx;
        target.y = homeY + effect.dy;
        target.alpha = effect.alpha;
        target.scaleX = homeSX * effect.scaleX;
        target.scaleY = homeSY * effect.scaleY;
        target.rotation = effect.rotation;
    }
}
