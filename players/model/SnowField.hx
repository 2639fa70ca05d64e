// Falling snow over a menu of the given size: where the flakes are; the runtimes draw
// them (white discs of radius `r` at `alpha(f)`) after each `tick`.
typedef Flake = {x:Float, y:Float, r:Float, speed:Float, phase:Float};

class SnowField {
    public static inline var FLAKES = 70;
    // How far past an edge a flake may go before it comes back on the other side.
    public static inline var MARGIN = 4.0;

    public var flakes(default, null):Array<Flake> = [];
    var w:Float;
    var h:Float;

    public function new(width:Float, height:Float) {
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

    // Moves every flake on by dt seconds.
    public function tick(dt:Float):Void {
        for (f in flakes) {
            // Bigger flakes are nearer, so they fall faster.
            f.y += f.speed * (0.6 + f.r / 3) * dt;
            f.phase += dt * 1.3;
            f.x += Math.sin(f.phase) * 10 * dt;
            if (f.y > h + MARGIN) { f.y = -MARGIN; f.x = Math.random() * w; }
            if (f.x < -MARGIN) f.x += w + 2 * MARGIN else if (f.x > w + MARGIN) f.x -= w + 2 * MARGIN;
        }
    }

    // Nearer flakes are brighter.
    public static inline function alpha(f:Flake):Float return 0.5 + f.r / 6;
}
