import flash.display.BitmapData;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.filters.BlurFilter;
import flash.media.Sound;

// The row of item pictures inside the picture area. Items with children open their
// submenu right after themselves: the children grow out of the parent and push the
// rest of the row aside. The row scrolls when it is wider than the area.
class MacStrip extends Sprite {
    static inline var TILE_W = 96;
    static inline var TILE_H = 72;

    public var onOpen:MacNode->Void;
    public var onLayout:Void->Void;

    var settings:MacSettings;
    var media:MediaLoader;
    var font:String;
    var embedded:Bool;
    var row = new Sprite();
    var views = new Map<String, MacItemView>();
    var shown:Array<MacItemView> = [];
    var open = new Map<String, Bool>();
    var viewLeft:Float;
    var viewWidth:Float;
    var rowWidth = 0.0;
    var scroll = 0.0;
    public var scrollTarget(default, null) = 0.0;
    var lastScroll = 0.0;
    var centre = 0.0;

    public function new(settings:MacSettings, media:MediaLoader, font:String, embedded:Bool, areaX:Float) {
        super();
        this.settings = settings;
        this.media = media;
        this.font = font;
        this.embedded = embedded;
        viewLeft = areaX + settings.picLeft;
        viewWidth = Math.max(1, settings.areaWidth - settings.picLeft - settings.picRight);

        addChild(row);
        row.y = settings.floorY;
        // Only the picture area shows the row, from the top of the movie to the slider.
        var m = new Shape();
        m.graphics.beginFill(0);
        m.graphics.drawRect(viewLeft, 0, viewWidth, Math.max(settings.height, settings.floorY + 1));
        m.graphics.endFill();
        addChild(m);
        row.mask = m;
        addEventListener(MouseEvent.MOUSE_WHEEL, function(e:MouseEvent) scrollBy(-e.delta * 20));
        relayout(true);
    }

    // Marks the item with this code as the current page's item and opens the submenus leading to it.
    public function select(code:String):Void {
        var node = find(settings.items, code);
        if (node == null) return;
        var p = node.parent;
        while (p != null) { open.set(p.code, true); p = p.parent; }
        relayout(true);
        var v = views.get(node.code);
        if (v != null) { v.selected = true; reveal(v.targetX, v.targetX + v.itemWidth); }
    }

    static function find(list:Array<MacNode>, code:String):Null<MacNode> {
        for (n in list) {
            if (n.code == code) return n;
            var c = find(n.children, code);
            if (c != null) return c;
        }
        return null;
    }

    public var maxScroll(get, never):Float;
    function get_maxScroll():Float return Math.max(0, rowWidth - viewWidth);

    public function scrollTo(f:Float):Void {
        scrollTarget = maxScroll * Math.max(0, Math.min(1, f));
    }

    public function scrollBy(dx:Float):Void {
        scrollTarget = Math.max(0, Math.min(maxScroll, scrollTarget + dx));
    }

    public var position(get, never):Float;
    function get_position():Float return maxScroll <= 0 ? 0 : scroll / maxScroll;

    function viewFor(node:MacNode):MacItemView {
        var v = views.get(node.code);
        if (v != null) return v;
        var pic:BitmapData = media.bitmapData(node.image);
        var clip = pic == null ? media.create(node.image) : null;
        var stand = pic == null && clip == null;
        if (stand) {
            var sub = node.depth > 1;
            pic = MacPicture.tile(sub ? Std.int(TILE_W * 0.8) : TILE_W, sub ? Std.int(TILE_H * 0.8) : TILE_H,
                sub ? 0x5A7FB0 : 0x3A5F90);
        }
        v = clip == null
            ? new MacItemView(node, pic, null, null, 0, 0, settings, font, embedded)
            : new MacItemView(node, null, clip, media.create(node.image), media.width(node.image), media.height(node.image),
                settings, font, embedded);
        if (stand) v.addInitial(font, embedded);
        views.set(node.code, v);
        var t = v.target;
        t.addEventListener(MouseEvent.ROLL_OVER, function(_) {
            v.hovered = true;
            row.setChildIndex(v, row.numChildren - 1);
            if (node.depth > 1) playSound(settings.overSubPath);
        });
        t.addEventListener(MouseEvent.ROLL_OUT, function(_) v.hovered = false);
        t.addEventListener(MouseEvent.CLICK, function(_) click(node));
        return v;
    }

    function click(node:MacNode):Void {
        playSound(node.depth > 1 ? settings.clickSubPath : settings.clickTopPath);
        if (node.children.length > 0) {
            var wasOpen = open.exists(node.code);
            closeBranch(node);
            if (!wasOpen) {
                // One open submenu per level: close the siblings' branches.
                var siblings = node.parent == null ? settings.items : node.parent.children;
                for (s in siblings) closeBranch(s);
                open.set(node.code, true);
            }
            relayout(false);
            if (!wasOpen) {
                var first = views.get(node.code);
                var last = views.get(node.children[node.children.length - 1].code);
                reveal(first.targetX, last.targetX + last.itemWidth);
                if (onOpen != null) onOpen(node);
            }
            return;
        }
        ItemAction.run(node.url, node.openWindow, node.callName, node.callParam);
    }

    function closeBranch(node:MacNode):Void {
        open.remove(node.code);
        for (c in node.children) closeBranch(c);
    }

    function playSound(path:String):Void {
        var s:Sound = media.sound(path);
        if (s != null) try s.play() catch (e:Dynamic) {}
    }

    // Scrolls as little as needed to bring the span into view.
    function reveal(from:Float, to:Float):Void {
        scrollTarget = MacGlide.reveal(scrollTarget, from, to, viewWidth, maxScroll);
    }

    // Recomputes the row: which items show and where each one goes.
    function relayout(instant:Bool):Void {
        var list:Array<MacNode> = [];
        addVisible(settings.items, list);

        var keep = new Map<String, Bool>();
        var x = 0.0;
        var next:Array<MacItemView> = [];
        for (n in list) {
            var v = viewFor(n);
            keep.set(n.code, true);
            v.targetX = x;
            if (v.parent == null) {
                row.addChild(v);
                v.leaving = false;
                // New submenu items start at their parent's place.
                var from = n.parent == null ? null : views.get(n.parent.code);
                v.posX = instant || from == null ? x : from.posX;
                v.appear = instant ? 1 : 0;
            }
            v.leaving = false;
            next.push(v);
            x += v.itemWidth + settings.gap;
        }
        rowWidth = list.length == 0 ? 0 : x - settings.gap;
        for (v in shown) if (!keep.exists(v.node.code)) {
            v.leaving = true;
            var p = v.node.parent == null ? null : views.get(v.node.parent.code);
            v.targetX = p == null ? v.posX : p.targetX;
            next.push(v);
        }
        shown = next;
        scrollTarget = Math.max(0, Math.min(maxScroll, scrollTarget));
        if (instant) { scroll = scrollTarget; centre = centreTarget(); }
        place();
        if (onLayout != null) onLayout();
    }

    function addVisible(nodes:Array<MacNode>, list:Array<MacNode>):Void {
        for (n in nodes) {
            list.push(n);
            if (open.exists(n.code)) addVisible(n.children, list);
        }
    }

    public function tick(dt:Float, sliderHeld:Int):Void {
        if (sliderHeld != 0) scrollBy(sliderHeld * MacGlide.arrowStep(settings.sliderSpeed));
        scroll += (scrollTarget - scroll) * MacGlide.scrollEase(settings.sliderSpeed);
        if (Math.abs(scrollTarget - scroll) < MacGlide.SCROLL_SNAP) scroll = scrollTarget;
        centre += (centreTarget() - centre) * MacGlide.ITEM_EASE;

        var moves = 0.0;
        var gone = [];
        for (v in shown) {
            var dx = (v.targetX - v.posX) * MacGlide.ITEM_EASE;
            v.posX = Math.abs(dx) < 0.2 ? v.targetX : v.posX + dx;
            moves = Math.max(moves, Math.abs(dx));
            v.appear = MacGlide.grow(v.appear, v.leaving, dt);
            v.tick(dt);
            if (v.leaving && v.appear <= 0) gone.push(v);
        }
        // A picture that scrolls away from a resting pointer gets no roll-out of its own.
        if (scroll != lastScroll && stage != null)
            for (v in shown) if (v.hovered && !v.target.hitTestPoint(stage.mouseX, stage.mouseY, false)) v.hovered = false;
        for (v in gone) {
            shown.remove(v);
            row.removeChild(v);
            v.hovered = false;
        }
        place();

        if (settings.motionBlur) {
            var speed = Math.abs(scroll - lastScroll) + moves;
            var b = MacGlide.blur(speed);
            row.filters = b > 0 ? [new BlurFilter(b, 0, 1)] : [];
        }
        lastScroll = scroll;
    }

    // Where the top-level pictures stand once laid out (they stand on the floor line).
    public function topRects():Array<flash.geom.Rectangle> {
        var out = [];
        for (n in settings.items) {
            var v = views.get(n.code);
            if (v == null) continue;
            out.push(new flash.geom.Rectangle(Math.round(viewLeft + centreTarget() - scrollTarget) + v.targetX,
                row.y - v.itemHeight, v.itemWidth, v.itemHeight));
        }
        return out;
    }

    function centreTarget():Float return MacGlide.centre(rowWidth, viewWidth);

    function place():Void {
        row.x = Math.round(viewLeft + centre - scroll);
        for (v in shown) v.x = v.posX + v.itemWidth * (1 - v.scaleX) / 2;
    }
}
