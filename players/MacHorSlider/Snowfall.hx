import flash.display.Shape;

// Falling snow over the whole movie (a `SnowField`); drawn as one shape, redrawn every frame.
class Snowfall extends Shape {
    var field:SnowField;

    public function new(width:Float, height:Float) {
        super();
        field = new SnowField(width, height);
    }

    public function tick(dt:Float):Void {
        field.tick(dt);
        var g = graphics;
        g.clear();
        for (f in field.flakes) {
            g.beginFill(0xFFFFFF, SnowField.alpha(f));
            g.drawCircle(f.x, f.y, f.r);
            g.endFill();
        }
    }
}
