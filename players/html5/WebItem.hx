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
        var iconW = kit.pw(data.icon), iconH = kit.ph(data.icon);
        var hasKids = data.children.length > 0;
        var arrowPic = hasKids && kit.has(skin.arrow);
        var drawnH = Math.max(6, Math.round(level.fontSize * 0.7));
        var arrowW = hasKids ? (arrowPic ? kit.pw(skin.arrow) : drawnH * 0.6) : 0.0;
        var arrowH = hasKids ? (arrowPic ? kit.ph(skin.arrow) : drawnH) : 0.0;
        var d = level.dist;
        var contentW = textW + (hasIcon ? iconW + d[1] : 0);
        var arrowSpan = hasKids ? d[2] + arrowW : 0;
        h = Math.round(textH * level.heightCoef);
        if (hasIcon) h = Math.max(h, iconH + 4);
        var leftW = kit.pw(skin.left), rightW = kit.pw(skin.right);
        var natural = leftW + d[0] + contentW + arrowSpan + d[3] + rightW;
        w = level.fixedWidth > 0 ? level.fixedWidth : natural;
        w = Math.max(w, minWidth);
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
        var midW = Math.max(1, w - leftW - rightW);
        for (i in 0...3) {
            var path = kit.has(skin.midPaths[i]) ? skin.midPaths[i] : (i > 0 ? skin.midPaths[0] : "");
            var m = kit.pic(path, leftW, 0, midW, h);
            if (m != null) back.appendChild(m);
            mids.push(m);
        }
        if (mids[0] == null) {
            // No skin picture: a plain bar, dark under light text and light under dark text.
            var c = level.fontColour[0];
            var light = ((c >> 16) & 0xFF) * 0.299 + ((c >> 8) & 0xFF) * 0.587 + (c & 0xFF) * 0.114 > 140;
            var bar = WebKit.place(WebKit.el("span", "lk-p"), leftW, 0, midW, h);
            bar.style.background = light ? "#4A5866" : "#EEEEEE";
            back.appendChild(bar);
        }
        for (side in [skin.left, skin.right]) {
            if (!kit.has(side)) continue;
            var ch = skin.stretchSides ? h : kit.ph(side);
            var cy = skin.stretchSides ? 0 : Math.round((h - kit.ph(side)) / 2);
            back.appendChild(kit.pic(side, side == skin.left ? 0 : w - kit.pw(side), cy, kit.pw(side), ch));
        }
        content = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, w, h);
        if (w + 0.5 < Math.max(natural, minWidth))
            content.style.setProperty("clip-path", "inset(0px " + rightW + "px 0px " + leftW + "px)");
        if (menu.physics()) content.style.transition = "transform 0.35s cubic-bezier(.3,1.6,.5,1)";
        a.appendChild(content);
        var inner = w - leftW - rightW - d[0] - d[3] - arrowSpan;
        var cx = leftW + d[0];
        switch (level.contentAlign.toLowerCase()) {
            case "center", "centre", "middle": cx += Math.max(0, (inner - contentW) / 2);
            case "right": cx += Math.max(0, inner - contentW);
            default:
        }
        var mid = h / 2 + level.contentOffsetY;
        if (hasIcon) {
            content.appendChild(kit.pic(data.icon, Math.round(cx), Math.round(mid - iconH / 2)));
            cx += iconW + d[1];
        }
        label = WebKit.text(data.text, font, level.fontSize, level.fontColour[0], level.bold[0], level.underline[0]);
        WebKit.place(label, Math.round(cx), Math.round(mid - textH / 2));
        content.appendChild(label);
        if (hasKids) {
            var ax = Math.round(w - rightW - d[3] - arrowW), ay = Math.round(mid - arrowH / 2);
            var arrow = arrowPic ? kit.pic(skin.arrow, ax, ay) : drawnArrow(level.fontColour[0], drawnH, ax, ay);
            arrow.setAttribute("aria-hidden", "true");
            content.appendChild(arrow);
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
