import js.Browser;
import js.html.Element;
import js.lib.Promise;

// The Mac slider: pictures standing on a floor line with their reflections, a submenu
// opening in the row after its item, and the slider under them.
class WebMac implements WebDrawer {
    static inline var TILE_W = 96;
    static inline var TILE_H = 72;
    var kit:WebKit;
    var files:WebFiles;
    var s:MacSettings;
    var font = "Arial";
    var row:Element;
    var items = new Map<String, MacEntry>();
    var open = new Map<String, Bool>();
    var shown:Array<MacEntry> = [];
    var viewLeft = 0.0;
    var viewWidth = 0.0;
    var rowWidth = 0.0;
    var scroll = 0.0;
    var knob:Null<Element>;
    var fieldLeft = 0.0;
    var fieldWidth = 0.0;
    var knobWidth = 0.0;

    public function new(kit:WebKit, files:WebFiles) {
        this.kit = kit;
        this.files = files;
    }

    public function prepare():Promise<Dynamic> {
        s = MacSettings.read(files.menu, files.open);
        if (FontName.isExternal(s.fontName)) return Promise.reject("embedded fonts are drawn by the movie only");
        font = FontName.deviceName(s.fontName);
        for (p in [s.clickTopPath, s.clickSubPath, s.overSubPath]) kit.loadSound(p);
        return kit.loadPictures(s.mediaPaths());
    }

    public function draw(pageCode:String):String {
        var root = kit.root;
        var bg = kit.pic(s.bgPath, 0, 0);
        if (bg != null) root.appendChild(bg);
        var areaX = Math.max(0, Math.round((s.width - s.areaWidth) / 2));
        viewLeft = areaX + s.picLeft;
        viewWidth = Math.max(1, s.areaWidth - s.picLeft - s.picRight);
        var view = WebKit.place(WebKit.el("div"), viewLeft, 0, viewWidth, Math.max(s.height, s.floorY + 1));
        view.style.position = "absolute";
        view.style.overflow = "hidden";
        row = WebKit.el("ul");
        row.setAttribute("role", "menubar");
        row.setAttribute("aria-orientation", "horizontal");
        row.style.position = "absolute";
        row.style.transition = "left 0.3s ease-out";
        view.appendChild(row);
        root.appendChild(view);
        view.addEventListener("wheel", function(e:Dynamic) { e.preventDefault(); scrollTo(scroll + e.deltaY); });
        buildEntries(s.items, row);
        var code = pageCode;
        var marked:Null<MacEntry> = items.get(code);
        if (marked != null) {
            var p = marked.node.parent;
            while (p != null) { open.set(p.code, true); p = p.parent; }
            marked.a.setAttribute("aria-current", "page");
            marked.selected = true;
        }
        slider(areaX);
        relayout(true);
        if (marked != null) reveal(marked);
        if (s.musicPath != "") WebMusic.add(kit, s.musicPath, s.musicOnPath, s.musicOffPath, s.musicLoop, s.musicX, s.musicY);
        kit.credit(s.webmasterText, s.webmasterUrl, s.showLkpLink);
        if (s.items.length > 0) items.get(s.items[0].code).a.setAttribute("tabindex", "0");
        return MenuEventText.ready(3, s.itemCount(), [for (n in s.items) n.text], topRects());
    }

    function topRects():Array<MenuEventText.ItemRect> {
        return [for (n in s.items) {
            var e = items.get(n.code);
            ({x: rowLeft() + e.x, y: s.floorY - e.h, width: e.w, height: e.h} : MenuEventText.ItemRect);
        }];
    }

    function buildEntries(nodes:Array<MacNode>, into:Element):Void {
        for (n in nodes) {
            var e = new MacEntry(n);
            var sub = n.depth > 1;
            var has = kit.has(n.image);
            e.w = has ? kit.pw(n.image) : Std.int(TILE_W * (sub ? 0.8 : 1));
            e.h = has ? kit.ph(n.image) : Std.int(TILE_H * (sub ? 0.8 : 1));
            var li = WebKit.el("li");
            li.setAttribute("role", "none");
            var a = WebKit.el("a");
            a.setAttribute("role", "menuitem");
            a.setAttribute("tabindex", "-1");
            a.setAttribute("data-page-code", n.code);
            WebKit.link(a, n.url, n.openWindow, n.callName);
            if (n.children.length > 0) { a.setAttribute("aria-haspopup", "true"); a.setAttribute("aria-expanded", "false"); }
            a.style.width = e.w + "px";
            a.style.height = e.h + "px";
            a.style.transition = "left 0.3s ease-out, opacity 0.3s";
            var body = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, e.w, e.h);
            body.style.transition = "transform " + s.timeIn + "s, filter " + s.timeIn + "s";
            body.style.transformOrigin = "50% 100%";
            var pic = has ? kit.pic(n.image, 0, 0) : tile(e.w, e.h, sub ? "#5A7FB0" : "#3A5F90", n.text);
            if (s.fadeWidth > 0 && has) {
                var f = s.fadeWidth;
                var mask = "linear-gradient(90deg,transparent,#000 " + f + "px,#000 calc(100% - " + f + "px),transparent),"
                    + "linear-gradient(180deg,transparent,#000 " + f + "px,#000 calc(100% - " + f + "px),transparent)";
                pic.style.setProperty("-webkit-mask-image", mask);
                pic.style.setProperty("-webkit-mask-composite", "source-in");
                pic.style.setProperty("mask-composite", "intersect");
            }
            body.appendChild(pic);
            if (s.reflection) {
                var r = cast pic.cloneNode(true);
                var el:Element = r;
                el.style.top = e.h + "px";
                el.style.transform = "scaleY(-1)";
                el.style.transformOrigin = "50% 50%";
                el.style.opacity = "0.5";
                var share = Math.round(e.h * 0.55);
                el.style.setProperty("-webkit-mask-image", "linear-gradient(0deg, #000 0px, transparent " + share + "px)");
                el.setAttribute("aria-hidden", "true");
                body.appendChild(el);
            }
            a.appendChild(body);
            e.body = body;
            var style = s.levelStyle(n.depth);
            var m = kit.measure(n.text, font, style.size, false);
            var label = WebKit.text(n.text, font, style.size, style.colour, false, false);
            WebKit.place(label, Math.round((e.w - m.w) / 2), e.h + style.offsetY);
            a.appendChild(label);
            li.appendChild(a);
            into.appendChild(li);
            e.a = a;
            e.li = li;
            items.set(n.code, e);
            a.addEventListener("mouseenter", function(_) { hover(e, true); if (n.depth > 1) kit.play(s.overSubPath); });
            a.addEventListener("mouseleave", function(_) hover(e, false));
            a.addEventListener("focus", function(_) {
                for (o in items) if (o != e) o.a.setAttribute("tabindex", "-1");
                a.setAttribute("tabindex", "0");
                reveal(e);
            });
            a.addEventListener("click", function(ev:Dynamic) { ev.preventDefault(); click(n); });
            a.addEventListener("keydown", function(ev:Dynamic) key(e, ev));
            if (n.children.length > 0) {
                var sub = WebKit.el("ul");
                sub.setAttribute("role", "menu");
                sub.setAttribute("aria-label", n.text);
                li.appendChild(sub);
                buildEntries(n.children, sub);
            }
        }
    }

    // A stand-in tile with the item's initial, for an item without a picture.
    function tile(w:Float, h:Float, colour:String, text:String):Element {
        var t = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, w, h);
        t.style.background = colour;
        t.style.borderRadius = "8px";
        t.style.color = "#fff";
        t.style.font = WebKit.cssFont(font, Math.max(8, Std.int(h * 0.45)), true);
        t.style.display = "flex";
        t.style.alignItems = "center";
        t.style.justifyContent = "center";
        var c = StringTools.trim(text == null ? "" : text);
        t.textContent = c == "" ? "" : c.charAt(0).toUpperCase();
        return t;
    }

    function hover(e:MacEntry, on:Bool):Void {
        e.hovered = on;
        effect(e);
    }

    function effect(e:MacEntry):Void {
        var on = e.hovered || e.selected;
        switch (s.effectType) {
            case 1: e.body.style.transform = on ? "scale(1.2)" : "none";
            case 2: e.body.style.filter = on ? "drop-shadow(0 0 8px " + WebKit.cssColour(s.glowColour) + ")" : "none";
            case 3: e.body.style.filter = on ? kit.tint(s.tintColour, s.tintPercent) : "none";
            default:
        }
    }

    function click(n:MacNode):Void {
        kit.play(n.depth > 1 ? s.clickSubPath : s.clickTopPath);
        if (n.children.length > 0) {
            var wasOpen = open.exists(n.code);
            closeBranch(n);
            if (!wasOpen) {
                for (o in (n.parent == null ? s.items : n.parent.children)) closeBranch(o);
                open.set(n.code, true);
            }
            relayout(false);
            if (!wasOpen) {
                reveal(items.get(n.children[n.children.length - 1].code));
                reveal(items.get(n.code));
                WebEvents.open(n.code, topRects());
            }
            return;
        }
        WebKit.run(n.url, n.openWindow, n.callName, n.callParam);
    }

    function closeBranch(n:MacNode):Void {
        open.remove(n.code);
        for (c in n.children) closeBranch(c);
    }

    function visible(nodes:Array<MacNode>, out:Array<MacEntry>):Void {
        for (n in nodes) {
            out.push(items.get(n.code));
            if (open.exists(n.code)) visible(n.children, out);
        }
    }

    function relayout(instant:Bool):Void {
        var list = [];
        visible(s.items, list);
        var x = 0.0;
        for (e in items) e.shownNow = false;
        for (e in list) {
            e.shownNow = true;
            e.x = x;
            WebKit.place(e.a, x, s.floorY - e.h);
            x += e.w + s.gap;
        }
        for (e in items) {
            e.a.style.visibility = e.shownNow ? "visible" : "hidden";
            e.a.style.opacity = e.shownNow ? "1" : "0";
            if (e.node.children.length > 0) e.a.setAttribute("aria-expanded", open.exists(e.node.code) ? "true" : "false");
        }
        rowWidth = list.length == 0 ? 0 : x - s.gap;
        shown = list;
        scrollTo(scroll);
    }

    function maxScroll():Float return Math.max(0, rowWidth - viewWidth);

    function rowLeft():Float {
        var centre = rowWidth < viewWidth ? (viewWidth - rowWidth) / 2 : 0;
        return Math.round(viewLeft + centre - scroll);
    }

    function scrollTo(v:Float):Void {
        scroll = Math.max(0, Math.min(maxScroll(), v));
        row.style.left = (rowLeft() - viewLeft) + "px";
        if (knob != null) {
            var f = maxScroll() <= 0 ? 0 : scroll / maxScroll();
            knob.style.left = (fieldLeft + Math.max(0, fieldWidth - knobWidth) * f) + "px";
            knob.style.visibility = maxScroll() > 0 ? "visible" : "hidden";
        }
    }

    function reveal(e:MacEntry):Void {
        var t = scroll;
        if (e.x + e.w - t > viewWidth) t = e.x + e.w - viewWidth;
        if (e.x < t) t = e.x;
        scrollTo(t);
    }

    function slider(areaX:Float):Void {
        var bar = WebKit.place(WebKit.el("div", "lk-p"), 0, s.sliderY, s.width, 0);
        bar.style.pointerEvents = "auto";
        bar.setAttribute("aria-hidden", "true");
        var part = function(path:String, w:Float, h:Float, css:String):Element {
            var p = kit.has(path) ? kit.pic(path, 0, 0, w, h) : WebKit.place(WebKit.el("span", "lk-p"), 0, 0, w, h);
            if (!kit.has(path)) p.style.cssText += css;
            p.style.pointerEvents = "auto";
            p.style.cursor = "pointer";
            bar.appendChild(p);
            return p;
        };
        var lw = kit.has(s.leftArrowPath) ? kit.pw(s.leftArrowPath) : 16, lh = kit.has(s.leftArrowPath) ? kit.ph(s.leftArrowPath) : 16;
        var rw = kit.has(s.rightArrowPath) ? kit.pw(s.rightArrowPath) : 16, rh = kit.has(s.rightArrowPath) ? kit.ph(s.rightArrowPath) : 16;
        var kw = kit.has(s.knobPath) ? kit.pw(s.knobPath) : 40, kh = kit.has(s.knobPath) ? kit.ph(s.knobPath) : 10;
        var rightX = areaX + s.areaWidth - rw;
        fieldLeft = areaX + lw + s.arrowShift;
        fieldWidth = Math.max(10, rightX - s.arrowShift - fieldLeft);
        var th = kit.has(s.fieldPath) ? kit.ph(s.fieldPath) : 10;
        var rowH = Math.max(Math.max(lh, rh), Math.max(kh, th));
        var left = part(s.leftArrowPath, lw, lh, "color:#ddd;font:12px sans-serif");
        WebKit.place(left, areaX, (rowH - lh) / 2);
        var right = part(s.rightArrowPath, rw, rh, "color:#ddd;font:12px sans-serif");
        WebKit.place(right, rightX, (rowH - rh) / 2);
        var field = part(s.fieldPath, fieldWidth, th, "background:rgba(0,0,0,.35);border-radius:5px");
        WebKit.place(field, fieldLeft, (rowH - th) / 2);
        knobWidth = kw;
        knob = part(s.knobPath, kw, kh, "background:#eee;border:1px solid #666;border-radius:5px;box-sizing:border-box");
        knob.style.top = ((rowH - kh) / 2) + "px";
        var step = Math.max(2, s.sliderSpeed / 2) * 10;
        left.addEventListener("pointerdown", function(_) scrollTo(scroll - step));
        right.addEventListener("pointerdown", function(_) scrollTo(scroll + step));
        var seek = function(clientX:Float) {
            var r = bar.getBoundingClientRect();
            var range = fieldWidth - knobWidth;
            if (range > 0) scrollTo(maxScroll() * Math.max(0, Math.min(1, (clientX - r.left - knobWidth / 2 - fieldLeft) / range)));
        };
        var dragging = false;
        for (p in [field, knob]) p.addEventListener("pointerdown", function(e:Dynamic) { dragging = true; seek(e.clientX); });
        Browser.document.addEventListener("pointermove", function(e:Dynamic) if (dragging) seek(e.clientX));
        Browser.document.addEventListener("pointerup", function(_) dragging = false);
        kit.root.appendChild(bar);
    }

    // Left and right move along the row; Enter or Down opens a submenu; Escape closes it.
    function key(e:MacEntry, ev:Dynamic):Void {
        var i = shown.indexOf(e);
        var k:String = ev.key;
        var target:Null<MacEntry> = null;
        if (k == "ArrowRight") target = shown[(i + 1) % shown.length];
        else if (k == "ArrowLeft") target = shown[(i + shown.length - 1) % shown.length];
        else if (k == "Home") target = shown[0];
        else if (k == "End") target = shown[shown.length - 1];
        else if ((k == "ArrowDown" || k == "Enter" || k == " ") && e.node.children.length > 0) {
            if (!open.exists(e.node.code)) click(e.node);
            target = items.get(e.node.children[0].code);
        } else if (k == " ") click(e.node);
        else if (k == "Escape" && e.node.parent != null) {
            click(e.node.parent);
            target = items.get(e.node.parent.code);
        } else return;
        ev.preventDefault();
        if (target != null) target.a.focus();
    }
}

class MacEntry {
    public var node:MacNode;
    public var a:Element;
    public var li:Element;
    public var body:Element;
    public var w = 0.0;
    public var h = 0.0;
    public var x = 0.0;
    public var hovered = false;
    public var selected = false;
    public var shownNow = false;

    public function new(node:MacNode) {
        this.node = node;
    }
}
