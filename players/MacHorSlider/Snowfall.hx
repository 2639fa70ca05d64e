import flash.display.Shape;

// Falling snow over the whole movie; drawn as one shape, redrawn every frame.
class Snowfall extends Shape {
    static inline var FLAKES = 70;
    var w:Float;
    var h:Float;
    var flakes:Array<{x:Float, y:Float, r:Float, speed:Float, phase:Float}> = [];

    public function new(width:Float, height:Float) {
        super();
        w = width;
        h = height;
        for (i in 0...FLAKES) flakes.push({
            x: Math.random() * w,
            y: Math.random() * h,
            r: 0.8 + Math.random() * 2.2,
            speed: 12 + Math.random() * 30,
            phase: Math.random() * Math.PI * 2
        });
    }

    public function tick(dt:Float):Void {
        var g = graphics;
        g.clear();
        for (f in flakes) {
            // Bigger flakes are nearer, so they fall faster.
            f.y += f.speed * (0.6 + f.r / 3) * dt;
            f.phase += dt * 1.3;
            f.x += Math.sin(f.phase) * 10 * dt;
            if (f.y > h + 4) { f.y = -4; f.x = Math.random() * w; }
            if (f.x < -4) f.x += w + 8 else if (f.x > w + 4) f.x -= w + 8;
            g.beginFill(0xFFFFFF, 0.5 + f.r / 6);
            g.drawCircle(f.x, f.y, f.r);
            g.endFill();
        }
    }
}
