import flash.display.DisplayObject;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.utils.Timer;

// Slide-down menu: a column of items; a submenu slides open below its item (as
// `SlideMotion` says), pushing the items under it down.
class SlideDownMenu extends HorSlideMovie {
    var column = new Sprite();
    var topSkin:ItemSkin;
    var subSkin:ItemSkin;
    var nodes:Array<SlideNode> = [];
    var byItem = new Map<MenuItemData, SlideNode>();
    var topCap:Null<Sprite>;
    var bottomCap:Null<Sprite>;
    var hoverTimer:Null<Timer>;
    var columnHeight:Float = 0;
    var moving = false;

    public function new() {
        super(2, true);
    }

    override function buildMenu():Void {
        topSkin = ItemSkin.forLevel(settings, "lev0", false);
        subSkin = ItemSkin.forLevel(settings, "lev1", false);
        column.name = "column";
        menuLayer.addChild(column);
        var w = groupWidth(tree.children, topSkin);
        topCap = cap(topSkin.top, w);
        if (topCap != null) column.addChild(topCap);
        nodes = makeNodes(tree, column, topSkin, w);
        bottomCap = cap(topSkin.bottom, w);
        if (bottomCap != null) column.addChild(bottomCap);
        layout();
        effects.appear([for (n in nodes) (n.view : DisplayObject)], 0, 1);
        addEventListener(Event.ENTER_FRAME, function(_) slide());
    }

    function makeNodes(parent:MenuItemData, into:Sprite, skin:ItemSkin, width:Float):Array<SlideNode> {
        var out = [];
        for (item in parent.children) {
            var n = new SlideNode(item, makeView(item, skin, width));
            // The layout moves the row; appear effects move the item inside it.
            n.row.addChild(n.view);
            into.addChild(n.row);
            byItem.set(item, n);
            if (item.children.length > 0) {
                var g = new Sprite();
                g.name = "sub_" + item.pageCode();
                var gw = groupWidth(item.children, subSkin);
                g.x = Math.max(0, n.view.itemWidth - gw) + (item.depth() >= 2 ? 12 : 0);
                n.top = cap(subSkin.top, gw);
                if (n.top != null) g.addChild(n.top);
                n.kids = makeNodes(item, g, subSkin, gw);
                n.bottom = cap(subSkin.bottom, gw);
                if (n.bottom != null) g.addChild(n.bottom);
                n.mask = new Shape();
                n.mask.graphics.beginFill(0);
                // Wide enough for tinted edges and the effects' side movement.
                n.mask.graphics.drawRect(-40, 0, gw + 120, 100);
                n.mask.graphics.endFill();
                n.mask.x = g.x;
                g.mask = n.mask;
                g.visible = false;
                n.group = g;
                into.addChild(g);
                into.addChild(n.mask);
            }
            out.push(n);
        }
        return out;
    }

    // Places the rows of a list from y down; returns where the list ends.
    function layoutList(list:Array<SlideNode>, y:Float):Float {
        var first = true;
        for (n in list) {
            if (!first) y += settings.level(n.item.depth()).distY;
            first = false;
            n.row.y = y;
            y += n.view.itemHeight;
            if (n.group != null) {
                n.full = layoutGroup(n);
                n.group.y = y;
                n.mask.y = y;
                n.mask.height = Math.max(n.shown, 0.01);
                n.group.visible = n.shown > 0.5;
                y += n.shown;
            }
        }
        return y;
    }

    function layoutGroup(n:SlideNode):Float {
        var y = 0.0;
        if (n.top != null) y = n.top.height;
        y = layoutList(n.kids, y);
        if (n.bottom != null) { n.bottom.y = y; y += n.bottom.height; }
        return y;
    }

    function layout():Void {
        var y = topCap != null ? topCap.height : 0.0;
        y = layoutList(nodes, y);
        if (bottomCap != null) { bottomCap.y = y; y += bottomCap.height; }
        columnHeight = y;
        if (search != null) placeSearch(search);
    }

    override function placeSearch(box:SearchBox):Void {
        box.x = settings.posX;
        box.y = settings.posY + columnHeight + 8;
    }

    // One animation step for every group that is not where it should be.
    function slide():Void {
        var any = false;
        var motion = new SlideMotion(settings.baseSpeed, settings.accelCoef);
        for (n in byItem) {
            if (n.group != null && motion.step(n, n.open ? n.full : 0)) any = true;
        }
        if (any || moving) layout();
        moving = any;
    }

    override function menuShown(current:Null<MenuItemData>):Void {
        // The current page's branch starts open, without sliding.
        var p = current != null ? current.parent : null;
        var depth = 0;
        while (p != null && p.parent != null) {
            var n = byItem.get(p);
            if (n != null) { n.open = true; views.get(p).expanded = true; }
            p = p.parent;
            depth++;
        }
        // Inner groups first: each pass settles one more level of open heights.
        for (i in 0...depth + 1) {
            layout();
            for (n in byItem) if (n.open) n.shown = n.full;
        }
        layout();
    }

    override function itemOver(v:ItemView):Void {
        cancelHover();
        if (v.data.children.length == 0) return;
        hoverTimer = HorSlideMovie.later(MenuTimings.HOVER_DELAY_MS, function() {
            hoverTimer = null;
            if (v.hovered) openNode(v.data);
        });
    }

    override function itemOut(v:ItemView):Void {
        cancelHover();
    }

    override function itemClickOpens(v:ItemView):Bool {
        var n = byItem.get(v.data);
        if (n == null || n.group == null) return false;
        cancelHover();
        if (!n.open) openNode(v.data);
        else if (v.data.url == "" && v.data.callName == "") closeNode(n);
        return true;
    }

    function cancelHover():Void {
        if (hoverTimer != null) { hoverTimer.stop(); hoverTimer = null; }
    }

    function openNode(item:MenuItemData):Void {
        var n = byItem.get(item);
        if (n == null || n.group == null || n.open) return;
        // Only one branch open per level.
        var siblings = item.parent.parent == null ? nodes : byItem.get(item.parent).kids;
        for (s in siblings) if (s != n && s.open) closeNode(s);
        n.open = true;
        views.get(item).expanded = true;
        for (k in n.kids) { Effects.stop(k.view); k.view.visible = true; }
        layout();
        effects.appear([for (k in n.kids) (k.view : DisplayObject)], 1, 0);
        MenuEvents.open(item.pageCode(), settledRects());
    }

    // The top-level items where they stand once every group has finished sliding.
    function settledRects():Array<flash.geom.Rectangle> {
        var now = [for (n in byItem) {node: n, shown: n.shown}];
        for (n in byItem) if (n.group != null) n.shown = n.open ? n.full : 0;
        // Inner groups first: each pass settles one more level of open heights.
        for (i in 0...4) {
            layout();
            for (n in byItem) if (n.group != null) n.shown = n.open ? n.full : 0;
        }
        var rects = topRects();
        for (s in now) s.node.shown = s.shown;
        layout();
        return rects;
    }

    function closeNode(n:SlideNode):Void {
        n.open = false;
        views.get(n.item).expanded = false;
        for (k in n.kids) if (k.open) closeNode(k);
        // The items leave with the disappear effects while the group slides shut.
        effects.disappear([for (k in n.kids) (k.view : DisplayObject)], 1, 0);
    }
}

class SlideNode {
    public var item:MenuItemData;
    public var view:ItemView;
    public var row = new Sprite();
    public var group:Null<Sprite>;
    public var mask:Null<Shape>;
    public var top:Null<Sprite>;
    public var bottom:Null<Sprite>;
    public var kids:Array<SlideNode> = [];
    public var open = false;
    // Visible height of the submenu now, and its height when fully open.
    public var shown:Float = 0;
    public var full:Float = 0;
    public var speed:Float = 0;

    public function new(item:MenuItemData, view:ItemView) {
        this.item = item;
        this.view = view;
    }
}
