import js.html.Element;

// One item of the horizontal classic and slide-down menus as a link: background in three
// states, side caps, icon, text and submenu arrow, measured and placed as the movie does.
class WebItem {
    public var data(default, null):MenuItemData;
    public var li(default, null):Element;
    public var a(default, null):Element;
    public var w(default, null):Float = 0;
    public var h(default, null):Float = 0;
    // Place inside its list, and where that list stands in the menu.
    public var x(default, null):Float = 0;
    public var y(default, null):Float = 0;
    public var groupX:Float = 0;
    public var groupY:Float = 0;
    public var selected(default, set):Bool = false;
    public var hovered(default, set):Bool = false;
    public var expanded(default, set):Bool = false;
    var menu:WebHorSlide;
    var level:HorSlideLevel;
    var back:Element;
    var mids:Array<Null<Element>> = [];
    var label:Element;
    var content:Element;
    var state = -1;

    public function new(menu:WebHorSlide, data:MenuItemData, level:HorSlideLevel, skin:ItemSkin, minWidth:Float, measureOnly:Bool) {
        this.menu = menu;
        this.data = data;
        this.level = level;
        var kit = menu.theKit();
        var font = menu.fontName();
        var textW = 0.0, textH = 0.0;
        for (st in 0...3) {
            var m = kit.measure(data.text, font, level.fontSize, level.bold[st]);
            textW = Math.max(textW, m.w);
            textH = Math.max(textH, m.h);
        }
        var hasIcon = kit.has(data.icon);
        var hasKids = data.children.length > 0;
        var arrowPic = hasKids && kit.has(skin.arrow);
        var drawn = ItemLayout.drawnArrow(level.fontSize);
        var arrow = !hasKids ? null : arrowPic ? {w: kit.pw(skin.arrow), h: kit.ph(skin.arrow)} : drawn;
        var leftW = kit.pw(skin.left), rightW = kit.pw(skin.right);
        var lay = new ItemLayout(level, {w: textW, h: textH}, hasIcon ? {w: kit.pw(data.icon), h: kit.ph(data.icon)} : null, arrow,
            leftW, rightW, minWidth);
        w = lay.width;
        h = lay.height;
        if (measureOnly) return;

        li = WebKit.el("li");
        li.setAttribute("role", "none");
        a = WebKit.el("a");
        a.setAttribute("role", "menuitem");
        a.setAttribute("tabindex", "-1");
        WebKit.link(a, data.url, data.openWindow, data.callName);
        if (hasKids) {
            a.setAttribute("aria-haspopup", "true");
            a.setAttribute("aria-expanded", "false");
        }
        a.setAttribute("data-page-code", data.pageCode());
        li.appendChild(a);
        a.style.width = w + "px";
        a.style.height = h + "px";

        back = WebKit.el("span", "lk-p");
        WebKit.place(back, 0, 0, w, h);
        a.appendChild(back);
        for (i in 0...3) {
            var path = kit.has(skin.midPaths[i]) ? skin.midPaths[i] : (i > 0 ? skin.midPaths[0] : "");
            var m = kit.pic(path, leftW, 0, lay.midWidth, h);
            if (m != null) back.appendChild(m);
            mids.push(m);
        }
        if (mids[0] == null) {
            var bar = WebKit.place(WebKit.el("span", "lk-p"), leftW, 0, lay.midWidth, h);
            bar.style.background = WebKit.cssColour(ItemLayout.plainBarColour(level.fontColour[0]));
            back.appendChild(bar);
        }
        for (side in [skin.left, skin.right]) {
            if (!kit.has(side)) continue;
            var ch = skin.stretchSides ? h : kit.ph(side);
            back.appendChild(kit.pic(side, side == skin.left ? 0 : w - kit.pw(side), lay.capY(kit.ph(side), skin.stretchSides),
                kit.pw(side), ch));
        }
        content = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, w, h);
        if (lay.clipped)
            content.style.setProperty("clip-path", "inset(0px " + rightW + "px 0px " + leftW + "px)");
        if (menu.physics()) content.style.transition = "transform 0.35s cubic-bezier(.3,1.6,.5,1)";
        a.appendChild(content);
        if (hasIcon) content.appendChild(kit.pic(data.icon, lay.iconX, lay.iconY));
        label = WebKit.text(data.text, font, level.fontSize, level.fontColour[0], level.bold[0], level.underline[0]);
        WebKit.place(label, lay.labelX, lay.labelY);
        content.appendChild(label);
        if (hasKids) {
            var arrowEl = arrowPic ? kit.pic(skin.arrow, lay.arrowX, lay.arrowY)
                : drawnArrow(level.fontColour[0], drawn.h, lay.arrowX, lay.arrowY);
            arrowEl.setAttribute("aria-hidden", "true");
            content.appendChild(arrowEl);
        }
        apply();
    }

    static function drawnArrow(colour:Int, size:Float, x:Float, y:Float):Element {
        var e = WebKit.place(WebKit.el("span", "lk-p"), x, y, 0, 0);
        e.style.borderStyle = "solid";
        e.style.borderColor = "transparent transparent transparent " + WebKit.cssColour(colour);
        e.style.borderWidth = (size / 2) + "px 0 " + (size / 2) + "px " + (size * 0.6) + "px";
        return e;
    }

    public function moveTo(nx:Float, ny:Float):Void {
        x = nx;
        y = ny;
        WebKit.place(a, nx, ny);
    }

    // The item's box in the movie area.
    public function rect():MenuEventText.ItemRect {
        return {x: menu.originX + groupX + x, y: menu.originY + groupY + y, width: w, height: h};
    }

    function set_selected(v:Bool):Bool { selected = v; apply(); return v; }
    function set_hovered(v:Bool):Bool {
        hovered = v;
        apply();
        if (menu.physics() && content != null) content.style.transform = v ? "translateX(4px)" : "none";
        return v;
    }
    function set_expanded(v:Bool):Bool {
        expanded = v;
        if (a != null && data.children.length > 0) a.setAttribute("aria-expanded", v ? "true" : "false");
        apply();
        return v;
    }

    function apply():Void {
        if (a == null) return;
        var st = (hovered || expanded) ? 1 : selected ? 2 : 0;
        if (selected) a.setAttribute("aria-current", "page") else a.removeAttribute("aria-current");
        if (st == state) return;
        state = st;
        for (i in 0...3) if (mids[i] != null) mids[i].style.visibility = i == st ? "visible" : "hidden";
        label.style.color = WebKit.cssColour(level.fontColour[st]);
        label.style.fontWeight = level.bold[st] ? "bold" : "normal";
        label.style.textDecoration = level.underline[st] ? "underline" : "none";
        var t = menu.tintFor(data, level, st);
        back.style.filter = menu.theKit().tint(t.colour, t.percent);
    }
}
