import flash.display.DisplayObject;
import flash.display.Sprite;
import flash.utils.Timer;

// Horizontal classic menu: a bar of top-level items; submenus open on hover, in a row
// under their parent (HH) or in a column (HV: below the bar, then beside the parent item).
class HorClassicMenu extends HorSlideMovie {
    var bar = new Sprite();
    // Submenus sit under the bar, so they slide out from behind it.
    var groupsLayer = new Sprite();
    var topSkin:ItemSkin;
    var subSkin:ItemSkin;
    // Open submenu groups, outermost first, with the item each belongs to.
    var open:Array<{owner:MenuItemData, group:Sprite}> = [];
    var groups = new Map<MenuItemData, Sprite>();
    var closeTimer:Null<Timer>;
    var barRight:Float = 0;
    var barBottom:Float = 0;

    public function new() {
        super(1, false);
    }

    override function buildMenu():Void {
        topSkin = ItemSkin.forLevel(settings, "lev0", true);
        topSkin.stretchSides = settings.stretchDecorClipsLevel0;
        subSkin = ItemSkin.forLevel(settings, "lev1", true);
        bar.name = "bar";
        menuLayer.addChild(groupsLayer);
        menuLayer.addChild(bar);
        var lv = settings.levelTop;
        var x = 0.0;
        var shown:Array<DisplayObject> = [];
        for (item in tree.children) {
            var v = makeView(item, topSkin);
            v.x = v.homeX = x;
            bar.addChild(v);
            shown.push(v);
            x += v.itemWidth + lv.distX;
            barBottom = Math.max(barBottom, v.itemHeight);
        }
        barRight = x - lv.distX;
        effects.appear(shown, 0, 1);
    }

    override function placeSearch(box:SearchBox):Void {
        var gap = 12;
        box.x = Math.min(settings.posX + barRight + gap, areaW - box.width - 4);
        if (box.x < settings.posX + barRight + 2) {
            // No room beside the bar: under its right end.
            box.x = Math.max(0, areaW - box.width - 4);
            box.y = settings.posY + barBottom + 4;
        } else box.y = settings.posY + Math.round((barBottom - box.height) / 2);
    }

    override function menuShown(current:Null<MenuItemData>):Void {}

    override function itemOver(v:ItemView):Void {
        cancelClose();
        var item = v.data;
        // Close what does not lead to this item.
        closeDownTo(item);
        if (item.children.length > 0) openGroup(item, v);
    }

    override function itemOut(v:ItemView):Void {
        scheduleClose();
    }

    override function itemClickOpens(v:ItemView):Bool {
        if (v.data.children.length == 0) return false;
        if (!isOpen(v.data)) { openGroup(v.data, v); return true; }
        return false;
    }

    function isOpen(item:MenuItemData):Bool {
        for (o in open) if (o.owner == item) return true;
        return false;
    }

    // Keeps open only the group of `keep` and those of the items above it.
    function closeDownTo(keep:Null<MenuItemData>):Void {
        while (open.length > 0) {
            var last = open[open.length - 1];
            if (keep != null && last.owner.isAncestorOf(keep)) break;
            open.pop();
            var owner = views.get(last.owner);
            if (owner != null) owner.expanded = false;
            closeGroup(last.group);
        }
    }

    function closeGroup(g:Sprite):Void {
        var items = [for (i in 0...g.numChildren) g.getChildAt(i)];
        g.mouseChildren = false;
        var hv = settings.horVertStyle;
        effects.disappear(items, hv ? 1 : 0, hv ? 0 : 1, function() {
            if (!isOpenGroup(g) && g.parent != null) g.parent.removeChild(g);
        });
    }

    function isOpenGroup(g:Sprite):Bool {
        for (o in open) if (o.group == g) return true;
        return false;
    }

    function openGroup(item:MenuItemData, v:ItemView):Void {
        if (isOpen(item)) return;
        var g = groups.get(item);
        if (g == null) {
            g = buildGroup(item);
            groups.set(item, g);
        }
        for (i in 0...g.numChildren) {
            var c = g.getChildAt(i);
            Effects.stop(c);
            c.visible = true;
        }
        g.mouseChildren = true;
        placeGroup(g, item, v);
        // Each new group goes beneath the open ones, so it slides out from behind its
        // parent and never passes under the pointer.
        groupsLayer.addChildAt(g, 0);
        open.push({owner: item, group: g});
        v.expanded = true;
        var items = [for (i in 0...g.numChildren) g.getChildAt(i)];
        var hv = settings.horVertStyle;
        var firstLevel = item.depth() == 1;
        effects.appear(items, hv && !firstLevel ? 1 : 0, hv && !firstLevel ? 0 : 1);
        MenuEvents.open(item.pageCode(), topRects());
    }

    // A submenu group: top cap, the items (a row for HH, a column for HV), bottom cap.
    function buildGroup(owner:MenuItemData):Sprite {
        var g = new Sprite();
        g.name = "sub_" + owner.pageCode();
        var lv = settings.levelSub;
        var hv = settings.horVertStyle;
        var colW = hv ? groupWidth(owner.children, subSkin) : 0;
        var views = [for (c in owner.children) makeView(c, subSkin, colW)];
        var w = 0.0, h = 0.0;
        if (hv) {
            for (v in views) { w = Math.max(w, v.itemWidth); }
        } else {
            for (v in views) { w += v.itemWidth + lv.distX; h = Math.max(h, v.itemHeight); }
            w -= lv.distX;
        }
        var top = cap(subSkin.top, w);
        var y = 0.0;
        if (top != null) { g.addChild(top); y = top.height; }
        var x = 0.0;
        for (v in views) {
            v.x = v.homeX = hv ? 0 : x;
            v.y = v.homeY = y;
            g.addChild(v);
            if (hv) y += v.itemHeight + lv.distY else x += v.itemWidth + lv.distX;
        }
        if (hv) y -= views.length > 0 ? lv.distY : 0 else y += h;
        var bottom = cap(subSkin.bottom, w);
        if (bottom != null) { bottom.y = y; g.addChild(bottom); }
        return g;
    }

    // Below the bar for the first level; beside the parent item (HV) or under its row (HH) deeper down.
    function placeGroup(g:Sprite, item:MenuItemData, v:ItemView):Void {
        var lv = settings.levelSub;
        var p = new flash.geom.Point(v.parent.x + v.homeX, v.parent.y + v.homeY);
        var topH = media.height(subSkin.top);
        if (item.depth() == 1) {
            g.x = p.x;
            g.y = barBottom + settings.levelTop.distY;
        } else if (settings.horVertStyle) {
            g.x = p.x + v.itemWidth + lv.distX;
            g.y = p.y - topH;
        } else {
            g.x = p.x;
            g.y = p.y + v.itemHeight + lv.distY;
        }
        // Keep the group inside the movie area.
        var right = settings.posX + g.x + g.width;
        if (right > areaW) {
            if (settings.horVertStyle && item.depth() > 1) g.x = p.x - g.width - lv.distX;
            else g.x -= right - areaW;
        }
        if (settings.posX + g.x < 0) g.x = -settings.posX;
    }

    function scheduleClose():Void {
        cancelClose();
        closeTimer = HorSlideMovie.later(MenuTimings.CLOSE_DELAY_MS, function() {
            closeTimer = null;
            closeDownTo(null);
        });
    }

    function cancelClose():Void {
        if (closeTimer != null) { closeTimer.stop(); closeTimer = null; }
    }
}
