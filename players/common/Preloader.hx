import flash.display.Sprite;

// Loading indicator: an outer ring and an inner arc that grows with the progress.
class Preloader extends Sprite {
    var outer:Int;
    var inner:Int;

    public function new(outerColour:Int, innerColour:Int) {
        super();
        outer = outerColour;
        inner = innerColour;
        mouseEnabled = false;
        progress(0);
    }

    public function progress(p:Float):Void {
        if (p < 0) p = 0;
        if (p > 1) p = 1;
        var g = graphics;
        g.clear();
        g.lineStyle(6, outer, 1);
        g.drawCircle(0, 0, 14);
        g.lineStyle(3, inner, 1);
        var steps = Std.int(Math.max(1, 40 * p));
        var end = -Math.PI / 2 + Math.PI * 2 * Math.max(p, 0.02);
        g.moveTo(0, -14);
        for (i in 1...steps + 1) {
            var a = -Math.PI / 2 + (end + Math.PI / 2) * i / steps;
            g.lineTo(Math.cos(a) * 14, Math.sin(a) * 14);
        }
    }
}
