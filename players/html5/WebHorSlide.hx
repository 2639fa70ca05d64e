import js.Browser;
import js.html.Element;
import js.lib.Promise;

// Horizontal classic (HH and HV) and slide-down menus, laid out with the movie's rules:
// items of left cap + stretched middle (per state) + right cap, icon, text and arrow.
class WebHorSlide implements WebDrawer {
    var kit:WebKit;
    var files:WebFiles;
    var slideDown:Bool;
    var settings = new HorSlideSettings();
    var tree:MenuItemData;
    var font = "_sans";
    var views = new Map<MenuItemData, WebItem>();
    var groups = new Map<MenuItemData, WebGroup>();
    var topGroup:WebGroup;
    var selected:Null<MenuItemData>;
    var openList:Array<MenuItemData> = [];
    var closeTimer = -1;
    var hoverTimer = -1;
    var illustration:Null<Element>;
    var barRight = 0.0;
    var barBottom = 0.0;
    var columnHeight = 0.0;
    var search:Null<Element>;
    var sliding = false;
    var effects:WebEffects;
    var topSkin:ItemSkin;
    var subSkin:ItemSkin;
    var bgLayer:Null<Element>;
    var bgKnown = false;
    var bgW = 0.0;
    var bgH = 0.0;
    var searchKnown = false;
    var builtSizes = "";

    public function new(kit:WebKit, files:WebFiles, slideDown:Bool) {
        this.kit = kit;
        this.files = files;
        this.slideDown = slideDown;
    }

    public function prepare(pageCode:String):Promise<Dynamic> {
        settings.read(files.menu, files.open, slideDown);
        tree = MenuItemData.readStructure(files.open);
        var pics = settings.pictures();
        tree.collectMedia(pics);
        if (!WebKit.drawable(pics)) return Promise.reject(WebKit.MOVIE_CLIPS);
        for (s in settings.sounds()) kit.loadSound(s);
        var first = firstPictures(files.open, pageCode, slideDown);
        kit.request(first, true);
        var fontReady = FontName.isExternal(settings.fontName) ? kit.externalFont(settings.fontName)
            : Promise.resolve(FontName.deviceName(settings.fontName));
        return fontReady.then(function(family:String) {
            font = family;
            // The texts are measured while the pictures are on their way.
            for (c in tree.children) {
                var lv = settings.level(1);
                for (st in 0...3) kit.measure(c.text, font, lv.fontSize, lv.bold[st]);
            }
            return kit.sized(first);
        }).then(function(_) {
            kit.request(pics);
            return null;
        });
    }

    // The top-level boxes depend on a few pictures only: the bar's caps and arrow (or
    // the column's caps) and the top-level icons. The drawing waits for those alone;
    // the rest is drawn as it arrives and corrected then.
    public static function firstPictures(open:Xml, pageCode:String, slideDown:Bool):Array<String> {
        var media = XmlValues.child(open, "media_to_load");
        var tree = MenuItemData.readStructure(open);
        var first = [for (n in (slideDown ? ["top", "bottom", "arrow"] : ["left", "right", "arrow"])) XmlValues.str(media, "lev0_" + n + "_path")];
        for (c in tree.children) first.push(c.icon);
        var current = tree.find(pageCode);
        // A slide-down menu starts with the current page's branch open: its rows push the rest.
        if (slideDown && current != null && current.depth() > 1) {
            if (media != null) for (a in media.attributes()) first.push(media.get(a));
            tree.collectMedia(first);
        }
        return [for (p in first) if (p != "" && !UrlPath.isSound(p)) p];
    }

    // Pictures that arrived after the drawing: what was drawn without their size is drawn
    // again; the top-level items, laid out with every size they need, stay where they are.
    public function refresh():Void {
        if (bgLayer != null && !bgKnown) background(bgW, bgH);
        if (search != null && !searchKnown) {
            search.parentNode.removeChild(search);
            buildSearch(bgW);
        }
        var sig = subSizes();
        if (sig == builtSizes) return;
        builtSizes = sig;
        if (!submenusBuilt) return;
        for (c in tree.children) if (c.children.length > 0) rebuild(c);
        if (column) layoutColumn();
    }

    // The sizes that lay out the submenus, as one text: unchanged means nothing to redo.
    function subSizes():String {
        var out = [];
        for (n in ["left", "right", "arrow", "top", "bottom"]) {
            var p = settings.path("lev1_" + n + "_path");
            out.push(kit.pw(p) + "x" + kit.ph(p));
        }
        var stack = tree.children.copy();
        while (stack.length > 0) {
            var it = stack.pop();
            if (it.depth() > 1) out.push(kit.pw(it.icon) + "x" + kit.ph(it.icon));
            for (c in it.children) stack.push(c);
        }
        return out.join(",");
    }

    // Builds a submenu (and those inside it) again with the sizes known now. Open lists
    // stay open and keep the focus; a list on its way out finishes first and is built
    // again once hidden.
    function rebuild(owner:MenuItemData):Void {
        var g = groups.get(owner);
        if (g == null) return;
        if (!g.open && !g.ul.hasAttribute("hidden")) { g.stale = true; return; }
        var wasOpen = [];
        var stack = [owner];
        while (stack.length > 0) {
            var it = stack.pop();
            var og = groups.get(it);
            if (og != null && og.open) wasOpen.push(it);
            for (c in it.children) stack.push(c);
        }
        var old = g.ul;
        var active:Dynamic = Browser.document.activeElement;
        var focused:Null<String> = active != null && old.contains(active) ? active.getAttribute("data-page-code") : null;
        if (column) buildChild(owner, views.get(owner));
        else buildGroup(owner, subSkin);
        markSelected(owner);
        for (it in wasOpen) {
            var ng = groups.get(it);
            ng.open = true;
            ng.shown = -1;
            ng.show();
            if (it != owner) views.get(it).expanded = true;
        }
        // The focus moves to the new copy of its item before the old list goes.
        if (focused != null) for (v in views) if (v.data.pageCode() == focused && !old.contains(v.a)) { v.a.focus(); break; }
        if (old.parentNode != null) old.parentNode.removeChild(old);
    }

    public function draw(pageCode:String):String {
        var root = kit.root;
        var areaW = settings.width > 0 ? settings.width : kit.width;
        var areaH = settings.height > 0 ? settings.height : kit.height;
        topSkin = ItemSkin.forLevel(settings, "lev0", !slideDown);
        topSkin.stretchSides = !slideDown && settings.stretchDecorClipsLevel0;
        subSkin = ItemSkin.forLevel(settings, "lev1", !slideDown);
        // A bar wider than the screen becomes a column behind a menu button.
        compact = !slideDown && tooWide();
        column = slideDown || compact;
        if (!compact) background(areaW, areaH);
        originX = compact ? 0 : settings.posX;
        originY = compact ? menuButton(groupWidth(tree.children, topSkin)) : settings.posY;
        builtSizes = subSizes();
        selected = tree.find(pageCode);
        effects = new WebEffects(settings.behaviour, settings.disableEffects, settings.physics);

        topGroup = new WebGroup(null, "menubar");
        topGroup.ul.setAttribute("aria-orientation", column ? "vertical" : "horizontal");
        WebKit.place(topGroup.ul, originX, originY);
        root.appendChild(topGroup.ul);
        if (compact) {
            topGroup.ul.id = button.getAttribute("aria-controls");
            topGroup.hide();
        }
        if (column) buildColumn(tree, topGroup, groupWidth(tree.children, topSkin));
        else {
            var x = 0.0;
            for (item in tree.children) {
                var v = makeItem(item, topSkin, 0);
                v.moveTo(x, 0);
                topGroup.add(v);
                x += v.w + settings.levelTop.distX;
                barBottom = Math.max(barBottom, v.h);
            }
            barRight = x - settings.levelTop.distX;
        }
        if (slideDown && selected != null && selected.depth() > 1) {
            // The current page's branch starts open, so its rows count for the layout now.
            buildSubmenus();
            var p = selected != null ? selected.parent : null;
            while (p != null && p.parent != null) {
                var g = groups.get(p);
                if (g != null) { g.open = true; views.get(p).expanded = true; }
                p = p.parent;
            }
            for (g in groups) if (g.open) g.shown = -1;
        }
        if (column) layoutColumn();
        for (v in views) v.selected = selected != null && v.data.isAncestorOf(selected);
        topGroup.first().a.setAttribute("tabindex", "0");
        effects.appear([for (c in tree.children) views.get(c).a], 0, 1);
        var rects = [for (c in tree.children) views.get(c).rect()];
        return MenuEventText.ready(slideDown ? 2 : 1, tree.countAll(), [for (c in tree.children) c.text], rects);
    }

    // Where the top-level list stands in the menu.
    public var originX(default, null) = 0.0;
    public var originY(default, null) = 0.0;
    var column = false;
    var compact = false;
    var button:Null<Element>;

    // The bar's items side by side would not fit the page's width.
    function tooWide():Bool {
        var w:Float = settings.posX - settings.levelTop.distX;
        for (c in tree.children) w += new WebItem(this, c, settings.levelTop, topSkin, 0, true).w + settings.levelTop.distX;
        return w > kit.availableWidth();
    }

    // The button that shows and hides the column on a narrow screen, in the top-level
    // items' look; returns its height.
    function menuButton(width:Float):Float {
        var lv = settings.levelTop;
        var m = kit.measure("\u2630 Menu", font, lv.fontSize, true);
        var w = Math.max(width, m.w + 16), h = Math.max(Math.round(m.h * lv.heightCoef), 24);
        var b = WebKit.place(WebKit.el("button", "lk-p lk-mb"), 0, 0, w, h);
        b.setAttribute("type", "button");
        b.style.cssText += ";pointer-events:auto;border:0;padding:0;cursor:pointer;overflow:hidden";
        b.setAttribute("aria-expanded", "false");
        // Named without the drawn symbol, which screen readers would spell out.
        b.setAttribute("aria-label", "Menu");
        b.setAttribute("aria-controls", "lkm" + Std.int(Math.random() * 1e9));
        var mid = topSkin.midPaths[0];
        if (kit.has(mid)) b.appendChild(kit.pic(mid, 0, 0, w, h)) else b.style.background = "#4A5866";
        var label = WebKit.text("\u2630 Menu", font, lv.fontSize, kit.has(mid) ? lv.fontColour[0] : 0xFFFFFF, true, false);
        WebKit.place(label, Math.round((w - m.w) / 2), Math.round((h - m.h) / 2));
        b.appendChild(label);
        b.addEventListener("click", function(_) showList(topGroup.ul.hasAttribute("hidden")));
        kit.root.appendChild(b);
        button = b;
        return h;
    }

    function showList(on:Bool):Void {
        if (on) topGroup.show() else { closeDownTo(null); for (c in tree.children) closeItem(c); topGroup.hide(); }
        button.setAttribute("aria-expanded", on ? "true" : "false");
        layoutColumn();
    }

    // What the top-level boxes do not depend on: the closed submenus, search, music.
    public function complete():Void {
        if (!submenusBuilt) buildSubmenus();
        if (column) layoutColumn();
        if (settings.searchButton) buildSearch(bgW);
        buildMusic();
        kit.credit(settings.webmasterText, settings.webmasterUrl, settings.showProductLink);
        if (!slideDown) {
            // A turned phone or a resized window may need the other layout: drawn again then.
            var root = kit.root;
            var watch:Dynamic = null;
            watch = function(_) {
                if (!root.isConnected) Browser.window.removeEventListener("resize", watch);
                else if (tooWide() != compact && kit.onRedraw != null) kit.onRedraw();
            };
            Browser.window.addEventListener("resize", watch);
        }
        // Submenus opened from the keyboard close when the focus leaves the menu, and those
        // opened by a tap when the page is tapped elsewhere.
        if (!column) {
            var root = kit.root;
            root.addEventListener("focusout", function(e:Dynamic) {
                if (e.relatedTarget == null || !root.contains(e.relatedTarget)) closeDownTo(null);
            });
            Browser.document.addEventListener("pointerdown", function(e:Dynamic) if (!root.contains(e.target)) closeDownTo(null));
        }
    }

    var submenusBuilt = false;

    function buildSubmenus():Void {
        submenusBuilt = true;
        for (item in tree.children) if (item.children.length > 0) {
            if (column) buildChild(item, views.get(item)) else buildGroup(item, subSkin);
            markSelected(item);
        }
    }

    function markSelected(owner:MenuItemData):Void {
        var stack = owner.children.copy();
        while (stack.length > 0) {
            var it = stack.pop();
            views.get(it).selected = selected != null && it.isAncestorOf(selected);
            for (c in it.children) stack.push(c);
        }
    }

    function background(areaW:Float, areaH:Float):Void {
        var path = settings.path("bg_path");
        bgW = areaW;
        bgH = areaH;
        if (bgLayer != null && bgLayer.parentNode != null) bgLayer.parentNode.removeChild(bgLayer);
        bgLayer = null;
        if (!kit.has(path)) return;
        // Placed by its own size, so drawn once that is known.
        bgKnown = kit.known(path);
        if (!bgKnown) { bgLayer = WebKit.el("div"); return; }
        var bw = kit.pw(path), bh = kit.ph(path);
        var layer = WebKit.el("div", "lk-p");
        WebKit.place(layer, 0, 0, areaW, areaH);
        layer.style.overflow = "hidden";
        if (settings.bgTile) {
            layer.style.backgroundImage = "url(\"" + kit.url(path) + "\")";
            layer.style.backgroundPosition = (offset(settings.bgAlignX, areaW - bw) % bw) + "px " + (offset(settings.bgAlignY, areaH - bh) % bh) + "px";
        } else {
            var w = settings.bgStretchX ? areaW : bw, h = settings.bgStretchY ? areaH : bh;
            layer.appendChild(kit.pic(path, settings.bgStretchX ? 0 : offset(settings.bgAlignX, areaW - w),
                settings.bgStretchY ? 0 : offset(settings.bgAlignY, areaH - h), w, h));
        }
        if (slideDown && settings.colorizeBg && settings.colorizeOn())
            layer.style.filter = kit.tint(settings.colorizeColour, settings.colorizeSaturation);
        kit.root.insertBefore(layer, kit.root.firstChild);
        bgLayer = layer;
    }

    static function offset(word:String, free:Float):Float {
        return switch (word == null ? "" : word.toLowerCase()) {
            case "center", "centre", "middle": Math.round(free / 2);
            case "right", "bottom": free;
            default: 0;
        }
    }

    function groupWidth(items:Array<MenuItemData>, s:ItemSkin):Float {
        var w = 0.0;
        for (it in items) w = Math.max(w, new WebItem(this, it, settings.level(it.depth()), s, 0, true).w);
        return w;
    }

    function makeItem(item:MenuItemData, s:ItemSkin, minWidth:Float):WebItem {
        var v = new WebItem(this, item, settings.level(item.depth()), s, minWidth, false);
        views.set(item, v);
        var a = v.a;
        // Deeper submenus lie beneath the ones above them, so they slide out from behind.
        if (!column) a.style.zIndex = "" + (10 - item.depth());
        a.addEventListener("mouseenter", function(_) if (!WebTouch.tapping()) over(v));
        a.addEventListener("mouseleave", function(_) if (!WebTouch.tapping()) out(v));
        a.addEventListener("click", function(e:Dynamic) {
            e.preventDefault();
            click(v);
        });
        a.addEventListener("keydown", function(e:Dynamic) key(v, e));
        a.addEventListener("focus", function(_) {
            for (o in views) if (o != v && o.a.getAttribute("tabindex") == "0") o.a.setAttribute("tabindex", "-1");
            v.a.setAttribute("tabindex", "0");
        });
        return v;
    }

    // --- horizontal classic groups ---

    function buildGroup(owner:MenuItemData, s:ItemSkin):Void {
        var lv = settings.levelSub;
        var hv = settings.horVertStyle;
        var colW = hv ? groupWidth(owner.children, s) : 0;
        var g = new WebGroup(owner, "menu");
        var items = [for (c in owner.children) makeItem(c, s, colW)];
        var w = 0.0, h = 0.0;
        if (hv) for (v in items) w = Math.max(w, v.w);
        else {
            for (v in items) { w += v.w + lv.distX; h = Math.max(h, v.h); }
            w -= lv.distX;
        }
        var y = 0.0;
        var top = kit.pic(s.top, 0, 0, w, kit.ph(s.top));
        var z = "" + (9 - owner.depth());
        if (top != null) { g.decor(top); top.style.zIndex = z; y = kit.ph(s.top); }
        var x = 0.0;
        for (v in items) {
            v.moveTo(hv ? 0 : x, y);
            g.add(v);
            if (hv) y += v.h + lv.distY else x += v.w + lv.distX;
        }
        if (hv) y -= items.length > 0 ? lv.distY : 0 else y += h;
        var bottom = kit.pic(s.bottom, 0, y, w, kit.ph(s.bottom));
        if (bottom != null) { g.decor(bottom); bottom.style.zIndex = z; }
        g.width = w;
        // Place it as the movie does: under the bar, beside (HV) or under (HH) its parent.
        var v = views.get(owner);
        var px = v.groupX + v.x, py = v.groupY + v.y;
        var gx:Float, gy:Float;
        if (owner.depth() == 1) { gx = px; gy = barBottom + settings.levelTop.distY; }
        else if (hv) { gx = px + v.w + lv.distX; gy = py - kit.ph(s.top); }
        else { gx = px; gy = py + v.h + lv.distY; }
        var areaW = settings.width > 0 ? settings.width : kit.width;
        if (settings.posX + gx + w > areaW) {
            if (hv && owner.depth() > 1) gx = px - w - lv.distX else gx -= settings.posX + gx + w - areaW;
        }
        if (settings.posX + gx < 0) gx = -settings.posX;
        g.x = gx;
        g.y = gy;
        for (it in items) { it.groupX = gx; it.groupY = gy; }
        // The list is positioned against the list that holds its parent item.
        WebKit.place(g.ul, gx - v.groupX, gy - v.groupY);
        v.li.appendChild(g.ul);
        groups.set(owner, g);
        g.hide();
        for (c in owner.children) if (c.children.length > 0) buildGroup(c, s);
    }

    // --- slide-down column ---

    function buildColumn(parent:MenuItemData, g:WebGroup, width:Float):Void {
        var s = parent.parent == null ? topSkin : subSkin;
        var capTop = kit.pic(s.top, 0, 0, width, kit.ph(s.top));
        if (capTop != null) g.decor(capTop);
        g.capTop = kit.ph(s.top);
        for (item in parent.children) {
            var v = makeItem(item, s, width);
            g.add(v);
            // Top-level rows get their submenus once the column is drawn.
            if (item.children.length > 0 && parent.parent != null) buildChild(item, v);
        }
        var capBottom = kit.pic(s.bottom, 0, 0, width, kit.ph(s.bottom));
        if (capBottom != null) { g.decor(capBottom); g.capBottomEl = capBottom; }
        g.capBottom = kit.ph(s.bottom);
    }

    function buildChild(item:MenuItemData, v:WebItem):Void {
        var gw = groupWidth(item.children, subSkin);
        var child = new WebGroup(item, "menu");
        child.x = Math.max(0, v.w - gw) + (item.depth() >= 2 ? 12 : 0);
        child.width = gw;
        buildColumn(item, child, gw);
        v.li.appendChild(child.ul);
        groups.set(item, child);
        child.clip();
    }

    // Places the column's rows top-down, each open group pushing the rows below it.
    function layoutList(g:WebGroup, originX:Float, originY:Float):Float {
        var y = g.capTop;
        var first = true;
        for (v in g.items) {
            if (!first) y += settings.level(v.data.depth()).distY;
            first = false;
            v.moveTo(0, y);
            v.groupX = originX;
            v.groupY = originY;
            y += v.h;
            var child = groups.get(v.data);
            if (child != null) {
                child.full = layoutList(child, originX + child.x, originY + y);
                if (child.shown < 0) child.shown = child.full;
                child.y = y;
                WebKit.place(child.ul, child.x, y);
                child.clip();
                y += child.shown;
            }
        }
        if (g.capBottomEl != null) { WebKit.place(g.capBottomEl, 0, y); }
        return y + g.capBottom;
    }

    function layoutColumn():Void {
        columnHeight = layoutList(topGroup, 0, 0);
        if (search != null) WebKit.place(search, originX, originY + columnHeight + 8);
        if (!compact) return;
        // The menu is as large as what it shows: the button, and the column when it is open.
        var shown = topGroup.ul.hasAttribute("hidden") ? 0.0 : columnHeight + (search != null ? 8 + search.offsetHeight : 0);
        kit.root.style.height = (originY + shown) + "px";
        // The page's box of the movie's width would still make the page scroll sideways.
        kit.narrow(Math.min(kit.width, kit.availableWidth()));
    }

    function slideStep(_:Float):Void {
        var any = false;
        var motion = new SlideMotion(settings.baseSpeed, settings.accelCoef);
        for (g in groups) {
            if (!motion.step(g, g.open ? g.full : 0)) continue;
            any = true;
            if (g.shown > 0.5) g.ul.removeAttribute("hidden");
        }
        layoutColumn();
        var shut = [for (g in groups) if (!g.open && g.shown <= 0.5) g];
        for (g in shut) {
            g.ul.setAttribute("hidden", "");
            if (g.stale && g.owner.depth() == 1) { g.stale = false; rebuild(g.owner); layoutColumn(); }
        }
        if (any) later(SlideMotion.FRAME_MS, function() slideStep(0)) else sliding = false;
    }

    function startSliding():Void {
        if (sliding) return;
        sliding = true;
        slideStep(0);
    }

    // --- behaviour ---

    function over(v:WebItem):Void {
        v.hovered = true;
        if (!slideDown || settings.playSoundMouseover)
            kit.play(settings.path(v.data.depth() <= 1 ? "snd_level0_mouseover_path" : "snd_level1_mouseover_path"));
        showIllustration(v);
        if (column) {
            Browser.window.clearTimeout(hoverTimer);
            if (v.data.children.length == 0) return;
            hoverTimer = Browser.window.setTimeout(function() if (v.hovered) openItem(v.data), MenuTimings.HOVER_DELAY_MS);
        } else {
            Browser.window.clearTimeout(closeTimer);
            closeDownTo(v.data);
            if (v.data.children.length > 0) openItem(v.data);
        }
    }

    function out(v:WebItem):Void {
        v.hovered = false;
        hideIllustration();
        if (column) Browser.window.clearTimeout(hoverTimer);
        else {
            Browser.window.clearTimeout(closeTimer);
            closeTimer = Browser.window.setTimeout(function() closeDownTo(null), MenuTimings.CLOSE_DELAY_MS);
        }
    }

    function click(v:WebItem):Void {
        kit.play(settings.path("snd_click_path"));
        var item = v.data;
        var opened = false;
        if (item.children.length > 0) {
            if (!isOpen(item)) {
                openItem(item);
                opened = true;
                // A tap opens the submenu; the next tap on the item follows its link.
                if (WebTouch.tapping()) return;
            }
            else if (column && item.url == "" && item.callName == "") { closeItem(item); opened = true; }
        }
        if (item.url != "" || item.callName != "") {
            select(item);
            WebKit.run(item.url, item.openWindow, item.callName, item.callParam);
        } else if (!opened && item.children.length == 0) select(item);
    }

    function select(item:MenuItemData):Void {
        selected = item;
        for (v in views) v.selected = v.data.isAncestorOf(item);
    }

    function isOpen(item:MenuItemData):Bool {
        var g = groups.get(item);
        return g != null && g.open;
    }

    function openItem(item:MenuItemData):Void {
        var g = groups.get(item);
        if (g == null || g.open) return;
        if (column) {
            var siblings = item.parent.children;
            for (s in siblings) if (s != item && isOpen(s)) closeItem(s);
        } else closeDownTo(item);
        g.open = true;
        views.get(item).expanded = true;
        g.show();
        g.ul.style.pointerEvents = "";
        if (column) {
            startSliding();
            effects.appear([for (v in g.items) v.a], 1, 0);
        } else {
            openList.push(item);
            // Rows open downwards; HV columns beyond the first open sideways.
            var side = settings.horVertStyle && item.depth() > 1;
            effects.appear(g.targets, side ? 1 : 0, side ? 0 : 1);
        }
        WebEvents.open(item.pageCode(), settledRects());
    }

    // The top-level items once every group has finished sliding.
    function settledRects():Array<MenuEventText.ItemRect> {
        if (!column) return [for (c in tree.children) views.get(c).rect()];
        var now = [for (g in groups) {g: g, shown: g.shown}];
        for (i in 0...4) {
            for (g in groups) g.shown = g.open ? g.full : 0;
            layoutColumn();
        }
        var rects = [for (c in tree.children) views.get(c).rect()];
        for (s in now) s.g.shown = s.shown;
        layoutColumn();
        return rects;
    }

    function closeItem(item:MenuItemData):Void {
        var g = groups.get(item);
        if (g == null || !g.open) return;
        g.open = false;
        views.get(item).expanded = false;
        for (c in item.children) closeItem(c);
        // The items leave with the disappear effects (while a slide-down group slides shut).
        g.ul.style.pointerEvents = "none";
        if (column) {
            startSliding();
            effects.disappear([for (v in g.items) v.a], 1, 0);
        } else {
            var hv = settings.horVertStyle;
            effects.disappear(g.targets, hv ? 1 : 0, hv ? 0 : 1, function() if (!g.open) {
                g.hide();
                if (g.stale && item.depth() == 1) rebuild(item);
            });
        }
    }

    // Keeps open only the groups that lead to `keep`.
    function closeDownTo(keep:Null<MenuItemData>):Void {
        while (openList.length > 0) {
            var last = openList[openList.length - 1];
            if (keep != null && last.isAncestorOf(keep)) break;
            openList.pop();
            closeItem(last);
        }
    }

    // Arrow keys move within a list, the key across it opens a submenu, Escape closes it.
    function key(v:WebItem, e:Dynamic):Void {
        var item = v.data;
        var list = item.parent.children;
        var horizontal = !column && (item.depth() == 1 || !settings.horVertStyle);
        var next = horizontal ? "ArrowRight" : "ArrowDown";
        var prev = horizontal ? "ArrowLeft" : "ArrowUp";
        var into = horizontal ? "ArrowDown" : "ArrowRight";
        var k:String = e.key;
        var target:Null<MenuItemData> = null;
        if (k == next) target = list[(item.index + 1) % list.length];
        else if (k == prev) target = list[(item.index + list.length - 1) % list.length];
        else if (k == "Home") target = list[0];
        else if (k == "End") target = list[list.length - 1];
        else if ((k == into || ((k == "Enter" || k == " ") && item.url == "" && item.callName == "")) && item.children.length > 0) {
            openItem(item);
            target = item.children[0];
        } else if (k == " " ) {
            click(v);
        } else if (compact && item.depth() == 1 && k == "Escape") {
            showList(false);
            e.preventDefault();
            button.focus();
            return;
        } else if ((k == "Escape" || (!horizontal && k == "ArrowLeft") || (horizontal && item.depth() > 1 && k == "ArrowUp"))
                && item.depth() > 1) {
            closeItem(item.parent);
            if (!column) { openList.remove(item.parent); }
            target = item.parent;
        } else return;
        e.preventDefault();
        if (target != null) views.get(target).a.focus();
    }

    function showIllustration(v:WebItem):Void {
        hideIllustration();
        var path = v.data.illustrationPath;
        if (!kit.has(path)) return;
        var p = kit.pic(path, settings.posX + v.groupX + v.x + v.data.illustrationX, settings.posY + v.groupY + v.y + v.data.illustrationY);
        p.style.zIndex = "20";
        kit.root.appendChild(p);
        illustration = p;
        kit.play(settings.illustrationSound);
        var el = settings.illustrationEffect;
        p.style.filter = illustrationFilters(el);
        var fade = XmlValues.has(el, "fade_time") ? XmlValues.real(el, "fade_time") : 0.25;
        var anim:Dynamic = p;
        if (fade > 0 && anim.animate != null) anim.animate([{opacity: 0}, {opacity: 1}], {duration: fade * 1000});
    }

    // The movie's glow, drop shadow and blur filters as CSS filters (a Flash blur
    // size is about twice a CSS blur radius).
    static function illustrationFilters(el:Null<Xml>):String {
        var out = [];
        if (el != null) for (f in el.elementsNamed("filter")) {
            var c = XmlValues.colour(f, "color", 0);
            var alpha = XmlValues.has(f, "alpha") ? XmlValues.real(f, "alpha") : 1.0;
            var blur = ((XmlValues.has(f, "blur_x") ? XmlValues.real(f, "blur_x") : 4.0)
                + (XmlValues.has(f, "blur_y") ? XmlValues.real(f, "blur_y") : 4.0)) / 4;
            var strength = Std.int(Math.max(1, Math.min(3, XmlValues.has(f, "strength") ? XmlValues.real(f, "strength") : 1.0)));
            var rgba = "rgba(" + ((c >> 16) & 0xFF) + "," + ((c >> 8) & 0xFF) + "," + (c & 0xFF) + "," + alpha + ")";
            switch (XmlValues.str(f, "kind").toLowerCase()) {
                case "glow":
                    for (i in 0...strength) out.push("drop-shadow(0 0 " + blur + "px " + rgba + ")");
                case "drop_shadow", "shadow":
                    var dist = XmlValues.has(f, "distance") ? XmlValues.real(f, "distance") : 4.0;
                    var angle = (XmlValues.has(f, "angle") ? XmlValues.real(f, "angle") : 45.0) * Math.PI / 180;
                    out.push("drop-shadow(" + Math.round(Math.cos(angle) * dist) + "px " + Math.round(Math.sin(angle) * dist)
                        + "px " + blur + "px " + rgba + ")");
                case "blur":
                    out.push("blur(" + blur / 2 + "px)");
                default:
            }
        }
        return out.join(" ");
    }

    function hideIllustration():Void {
        if (illustration != null && illustration.parentNode != null) illustration.parentNode.removeChild(illustration);
        illustration = null;
    }

    function buildSearch(areaW:Float):Void {
        var lv = settings.levelTop;
        var size = Std.int(Math.max(9, Math.min(lv.fontSize, 14)));
        var form = WebKit.el("form", "lk-p");
        form.setAttribute("role", "search");
        form.style.pointerEvents = "auto";
        var input:Dynamic = WebKit.el("input");
        input.type = "search";
        input.setAttribute("aria-label", "Search");
        var fieldW = 110.0, fieldH = size + 8.0;
        input.style.cssText = "position:absolute;box-sizing:border-box;border:1px solid #999;background:#fff;padding:0 2px;font:"
            + WebKit.cssFont(font, size, false) + ";width:" + fieldW + "px;height:" + fieldH + "px";
        var button = WebKit.el("button");
        button.setAttribute("type", "submit");
        var label = kit.measure(settings.searchButtonText, font, size, true);
        var path = settings.path("search_button_path");
        searchKnown = !kit.has(path) || kit.known(path);
        var bw = Math.max(label.w + 10, kit.pw(path)), bh = Math.max(fieldH, kit.ph(path));
        button.style.cssText = "position:absolute;padding:0;border:0;cursor:pointer;background:"
            + (kit.has(path) ? "url(\"" + kit.url(path) + "\") 0 0/100% 100%" : "#eee") + ";left:" + (fieldW + 4) + "px;top:0;width:"
            + bw + "px;height:" + bh + "px;font:" + WebKit.cssFont(font, size, true) + ";color:#000";
        button.textContent = settings.searchButtonText;
        input.style.top = Math.round((bh - fieldH) / 2) + "px";
        form.appendChild(input);
        form.appendChild(button);
        var boxW = fieldW + 4 + bw;
        var x:Float, y:Float;
        if (column) { x = originX; y = originY + columnHeight + 8; }
        else {
            x = Math.min(settings.posX + barRight + 12, areaW - boxW - 4);
            if (x < settings.posX + barRight + 2) { x = Math.max(0, areaW - boxW - 4); y = settings.posY + barBottom + 4; }
            else y = settings.posY + Math.round((barBottom - bh) / 2);
        }
        WebKit.place(form, x, y, boxW, bh);
        form.addEventListener("submit", function(e:Dynamic) {
            e.preventDefault();
            var words = StringTools.trim(input.value);
            if (words != "") WebKit.follow(SearchQuery.url(words, settings.useGoogleSearch, settings.searchSite, settings.customSearch),
                settings.searchWindow == "" ? "_blank" : settings.searchWindow);
        });
        search = form;
        kit.root.appendChild(form);
    }

    function buildMusic():Void {
        if (settings.musicPath == "") return;
        WebMusic.add(kit, settings.musicPath, settings.musicImageOn, settings.musicImageOff, settings.musicLoop, settings.musicX, settings.musicY);
    }

    public function tintFor(item:MenuItemData, level:HorSlideLevel, state:Int):{colour:Int, percent:Int} {
        if (!item.takeLevelColorize) return {colour: item.colorize[state], percent: item.saturation[state]};
        if (!level.takeGlobalColorize) return {colour: level.colorize[state], percent: level.saturation[state]};
        return settings.colorizeOn() ? {colour: settings.colorizeColour, percent: settings.colorizeSaturation} : {colour: 0xFFFFFF, percent: 0};
    }

    public function fontName():String return font;
    public function theKit():WebKit return kit;
    public function physics():Bool return settings.physics;

    public static function later(ms:Int, f:Void->Void):Void {
        Browser.window.setTimeout(f, ms);
    }
}


// One list of items: the menubar or a submenu.
class WebGroup {
    public var owner:Null<MenuItemData>;
    public var ul:Element;
    public var items:Array<WebItem> = [];
    // What the appear and disappear effects move: caps and items, top to bottom.
    public var targets:Array<Element> = [];
    public var open = false;
    public var x = 0.0;
    public var y = 0.0;
    public var width = 0.0;
    // Slide-down: caps, height when open and the height shown now.
    public var capTop = 0.0;
    public var capBottom = 0.0;
    public var capBottomEl:Null<Element>;
    public var full = 0.0;
    public var shown = 0.0;
    public var speed = 0.0;
    // Pictures it was laid out without have arrived since: built again once closed.
    public var stale = false;

    public function new(owner:Null<MenuItemData>, role:String) {
        this.owner = owner;
        ul = WebKit.el("ul");
        ul.setAttribute("role", role);
        ul.style.position = "absolute";
        if (owner != null) ul.setAttribute("aria-label", owner.text);
    }

    public function add(v:WebItem):Void {
        items.push(v);
        targets.push(v.a);
        ul.appendChild(v.li);
    }

    public function first():WebItem return items[0];

    public function decor(e:Element):Void {
        var li = WebKit.el("li");
        li.setAttribute("role", "none");
        li.setAttribute("aria-hidden", "true");
        li.appendChild(e);
        ul.appendChild(li);
        targets.push(e);
    }

    public function show():Void ul.removeAttribute("hidden");
    public function hide():Void ul.setAttribute("hidden", "");

    // Slide-down: only the part that has slid open shows.
    public function clip():Void {
        var hidden = Math.max(0, full - shown);
        ul.style.height = full + "px";
        ul.style.width = width + "px";
        ul.style.setProperty("clip-path", "inset(0px -80px " + hidden + "px -40px)");
        if (shown <= 0.5 && !open) ul.setAttribute("hidden", "") else ul.removeAttribute("hidden");
    }
}
