import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.media.Sound;

// A stack of panels filling a width × height box, at most one of them open.
// Vertical stacks put the titles one under another; horizontal ones side by side.
class AccGroup extends Sprite {
    public var panels(default, null):Array<AccPanel> = [];
    var ctx:AccContext;
    var horizontal:Bool;

    public function new(nodes:Array<AccNode>, ctx:AccContext, width:Float, height:Float, horizontal:Bool) {
        super();
        this.ctx = ctx;
        this.horizontal = horizontal;
        var length = horizontal ? height : width;
        var titles = 0.0;
        for (n in nodes) {
            var p = new AccPanel(n, ctx, length, horizontal);
            panels.push(p);
            titles += p.title.size;
            addChild(p);
            wire(p);
        }
        // The open panel gets whatever room the titles leave.
        var room = (horizontal ? width : height) - titles;
        for (p in panels) p.setMainSize(room);
        layout();
    }

    function wire(p:AccPanel):Void {
        p.title.addEventListener(MouseEvent.CLICK, function(_) clicked(p));
        if (ctx.settings.openOnHover)
            p.title.addEventListener(MouseEvent.ROLL_OVER, function(_) open(p, true));
    }

    function clicked(p:AccPanel):Void {
        var n = p.node;
        var hasAction = n.url != "" || n.callName != "";
        if (!ctx.settings.openOnHover && p.target < 1) {
            open(p, true);
            // A panel with nothing to show acts at once, like a plain menu item.
            if (!p.hasContent && hasAction) ItemAction.run(n.url, n.openWindow, n.callName, n.callParam);
            return;
        }
        if (hasAction) ItemAction.run(n.url, n.openWindow, n.callName, n.callParam);
        else if (!ctx.settings.openOnHover) close(p);
    }

    public function open(p:AccPanel, byUser:Bool):Void {
        if (p.target >= 1) return;
        for (other in panels) if (other != p) close(other);
        p.target = 1;
        if (byUser) {
            var s:Sound = ctx.media.sound(p.node.openSound);
            if (s != null) try s.play() catch (e:Dynamic) {}
            if (ctx.onOpen != null) ctx.onOpen(p.node);
        }
    }

    function close(p:AccPanel):Void {
        p.target = 0;
        if (p.group != null) for (c in p.group.panels) p.group.close(c);
    }

    // Opens the panels leading to the node at once, without sound or report.
    public function reveal(path:Array<AccNode>):Void {
        if (path.length == 0) return;
        for (p in panels) {
            var on = p.node == path[0];
            p.jump(on);
            if (on && p.group != null) p.group.reveal(path.slice(1));
        }
        layout();
    }

    public function tick():Void {
        for (p in panels) p.tick();
        // A springy motion may overshoot a little; the others still make room.
        var opening:Null<AccPanel> = null;
        for (p in panels) if (p.target >= 1) opening = p;
        if (opening != null) {
            var room = AccMotion.roomBeside(opening.opening);
            for (p in panels) if (p != opening && p.opening > room) p.limit(room);
        }
        layout();
    }

    function layout():Void {
        var pos = 0.0;
        for (p in panels) {
            if (horizontal) p.x = Math.round(pos) else p.y = Math.round(pos);
            pos += p.extent;
        }
    }

    // The title bar of each panel, in the movie's coordinates; `settled`: where they
    // stand once the panels have finished opening and closing.
    public function titleRects(originX:Float, originY:Float, settled:Bool = false):Array<flash.geom.Rectangle> {
        var out = [];
        var pos = 0.0;
        for (p in panels) {
            var at = settled ? Math.round(pos) : (horizontal ? p.x : p.y);
            out.push(horizontal
                ? new flash.geom.Rectangle(originX + at, originY, p.title.size, p.length)
                : new flash.geom.Rectangle(originX, originY + at, p.length, p.title.size));
            pos += p.settledExtent;
        }
        return out;
    }
}
