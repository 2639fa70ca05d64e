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
    var bgEl:Null<Element>;
    var bar:Null<Element>;
    var areaX = 0.0;
    var areaWidth = 0.0;
    var shownWidth = 0.0;
    var sliderSizes = "";

    public function new(kit:WebKit, files:WebFiles) {
        this.kit = kit;
        this.files = files;
    }

    public function prepare(pageCode:String):Promise<Dynamic> {
        s = MacSettings.read(files.menu, files.open);
        var all = s.mediaPaths();
        if (!WebKit.drawable(all)) return Promise.reject(WebKit.MOVIE_CLIPS);
        for (p in [s.clickTopPath, s.clickSubPath, s.overSubPath]) kit.loadSound(p);
        var first = firstPictures(files.open, pageCode);
        kit.request(first, true);
        var fontReady = FontName.isExternal(s.fontName) ? kit.externalFont(s.fontName)
            : Promise.resolve(FontName.deviceName(s.fontName));
        return fontReady.then(function(family:String) {
            font = family;
            for (n in s.items) kit.measure(n.text, font, s.levelStyle(1).size, false);
            return kit.sized(first);
        }).then(function(_) {
            kit.request(all);
            return null;
        });
    }

    // The row's boxes are the top-level pictures' sizes; a current page inside a
    // submenu opens it at once, so then every item picture counts.
    public static function firstPictures(open:Xml, pageCode:String):Array<String> {
        var s = new MacSettings();
        @:privateAccess s.readStructure(open);
        var first = [for (n in s.items) n.image];
        if (pageCode.indexOf("_") >= 0) {
            var stack = s.items.copy();
            while (stack.length > 0) {
                var n = stack.pop();
                first.push(n.image);
                for (c in n.children) stack.push(c);
            }
        }
        return first;
    }

    // Pictures that arrived after the drawing take their place and size.
    public function refresh():Void {
        if (bgEl == null && kit.known(s.bgPath)) {
            bgEl = kit.pic(s.bgPath, 0, 0);
            kit.root.insertBefore(bgEl, kit.root.firstChild);
        }
        var moved = false;
        for (e in items) if (!e.filled && kit.known(e.node.image)) { fill(e); moved = true; }
        if (moved) relayout(true);
        var parts = [s.leftArrowPath, s.rightArrowPath, s.knobPath, s.fieldPath];
        var sig = [for (p in parts) kit.pw(p) + "x" + kit.ph(p)].join(",");
        if (sig != sliderSizes) {
            sliderSizes = sig;
            if (bar != null && bar.parentNode != null) bar.parentNode.removeChild(bar);
            slider(areaX);
            scrollTo(scroll);
        }
    }

    public function draw(pageCode:String):String {
        var root = kit.root;
        // Placed at its natural size, so only once that is known.
        bgEl = kit.known(s.bgPath) ? kit.pic(s.bgPath, 0, 0) : null;
        if (bgEl != null) root.appendChild(bgEl);
        // On a screen narrower than the menu the row's view shrinks to it; the row scrolls.
        shownWidth = Math.min(s.width, Math.max(120, kit.availableWidth()));
        if (shownWidth < s.width) kit.narrow(shownWidth);
        areaWidth = Math.min(s.areaWidth, shownWidth);
        areaX = Math.max(0, Math.round((shownWidth - areaWidth) / 2));
        viewLeft = areaX + s.picLeft;
        viewWidth = Math.max(1, areaWidth - s.picLeft - s.picRight);
        var view = WebKit.place(WebKit.el("div"), viewLeft, 0, viewWidth, Math.max(s.height, s.floorY + 1));
        view.style.position = "absolute";
        view.style.overflow = "hidden";
        row = WebKit.el("ul");
        row.setAttribute("role", "menubar");
        row.setAttribute("aria-orientation", "horizontal");
        row.style.position = "absolute";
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
        sliderSizes = [for (p in [s.leftArrowPath, s.rightArrowPath, s.knobPath, s.fieldPath]) kit.pw(p) + "x" + kit.ph(p)].join(",");
        slider(areaX);
        relayout(true);
        if (marked != null) reveal(marked);
        if (s.items.length > 0) items.get(s.items[0].code).a.setAttribute("tabindex", "0");
        return MenuEventText.ready(3, s.itemCount(), [for (n in s.items) n.text], topRects());
    }

    public function complete():Void {
        if (s.snow) snow();
        if (s.musicPath != "") WebMusic.add(kit, s.musicPath, s.musicOnPath, s.musicOffPath, s.musicLoop, s.musicX, s.musicY);
        kit.credit(s.webmasterText, s.webmasterUrl, s.showLkpLink);
        // A turned phone or a resized window may give the row another width: drawn again then.
        var root = kit.root;
        var watch:Dynamic = null;
        watch = function(_) {
            if (!root.isConnected) Browser.window.removeEventListener("resize", watch);
            else if (Math.min(s.width, Math.max(120, kit.availableWidth())) != shownWidth && kit.onRedraw != null) kit.onRedraw();
        };
        Browser.window.addEventListener("resize", watch);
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
            var li = WebKit.el("li");
            li.setAttribute("role", "none");
            var a = WebKit.el("a");
            a.setAttribute("role", "menuitem");
            a.setAttribute("tabindex", "-1");
            a.setAttribute("data-page-code", n.code);
            WebKit.link(a, n.url, n.openWindow, n.callName);
            if (n.children.length > 0) { a.setAttribute("aria-haspopup", "true"); a.setAttribute("aria-expanded", "false"); }
            // Submenu items grow out of their parent's place: about the picture's foot.
            a.style.transformOrigin = "50% 100%";
            li.appendChild(a);
            into.appendChild(li);
            e.a = a;
            e.li = li;
            fill(e);
            items.set(n.code, e);
            a.addEventListener("mouseenter", function(_) if (!WebTouch.tapping()) { hover(e, true); if (n.depth > 1) kit.play(s.overSubPath); });
            a.addEventListener("mouseleave", function(_) if (!WebTouch.tapping()) hover(e, false));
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
                sub.hidden = true;
                e.sub = sub;
                li.appendChild(sub);
                buildEntries(n.children, sub);
            }
        }
    }

    // The item's picture (or a stand-in tile while it is missing or still arriving), its
    // reflection and its text, sized by the picture.
    function fill(e:MacEntry):Void {
        var n = e.node;
        var a = e.a;
        while (a.firstChild != null) a.removeChild(a.firstChild);
        var sub = n.depth > 1;
        var has = kit.known(n.image);
        e.filled = has || !kit.has(n.image);
        e.w = has ? kit.pw(n.image) : Std.int(TILE_W * (sub ? 0.8 : 1));
        e.h = has ? kit.ph(n.image) : Std.int(TILE_H * (sub ? 0.8 : 1));
        a.style.width = e.w + "px";
        a.style.height = e.h + "px";
        var body = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, e.w, e.h);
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
        effect(e, true);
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
        // The letter is decoration: the item's name is its text.
        t.setAttribute("aria-hidden", "true");
        return t;
    }

    function hover(e:MacEntry, on:Bool):Void {
        e.hovered = on;
        effect(e);
    }

    // The mouseover effect, over time_to_select_in on the way in and time_to_select_out back.
    function effect(e:MacEntry, instant:Bool = false):Void {
        var on = e.hovered || e.selected;
        var t = instant ? 0 : on ? s.timeIn : s.timeOut;
        e.body.style.transition = "transform " + t + "s linear, filter " + t + "s linear";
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
            // On a touch screen a second tap on an open item follows its link, if it has one.
            if (wasOpen && WebTouch.tapping() && (n.url != "" || n.callName != "")) {
                WebKit.run(n.url, n.openWindow, n.callName, n.callParam);
                return;
            }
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

    // Recomputes the row: which items show and where each one goes. New submenu items
    // grow out of their parent's place; closed ones shrink back into it, as in the movie.
    function relayout(instant:Bool):Void {
        var list = [];
        visible(s.items, list);
        var x = 0.0;
        var now = new Map<String, Bool>();
        for (e in list) {
            now.set(e.node.code, true);
            e.x = x;
            if (!e.shownNow || e.leaving) {
                var from = e.node.parent == null ? null : items.get(e.node.parent.code);
                if (!e.shownNow) {
                    e.posX = instant || from == null ? x : from.posX;
                    e.appear = instant ? 1 : 0;
                }
                e.leaving = false;
            }
            e.shownNow = true;
            x += e.w + s.gap;
        }
        for (e in items) {
            if (e.shownNow && !now.exists(e.node.code)) {
                e.leaving = true;
                var p = e.node.parent == null ? null : items.get(e.node.parent.code);
                e.x = p == null ? e.posX : p.x;
                if (instant) { e.appear = 0; e.shownNow = false; e.leaving = false; }
            }
            if (e.node.children.length > 0) e.a.setAttribute("aria-expanded", open.exists(e.node.code) ? "true" : "false");
        }
        rowWidth = list.length == 0 ? 0 : x - s.gap;
        shown = list;
        scrollTo(scroll);
        if (instant) {
            for (e in items) if (e.shownNow) e.posX = e.x;
            shownScroll = scroll;
            centre = centreTarget();
        }
        place();
        move();
    }

    function maxScroll():Float return Math.max(0, rowWidth - viewWidth);

    function centreTarget():Float return MacGlide.centre(rowWidth, viewWidth);

    // Where the row stands once it has stopped moving.
    function rowLeft():Float {
        return Math.round(viewLeft + centreTarget() - scroll);
    }

    function scrollTo(v:Float):Void {
        scroll = Math.max(0, Math.min(maxScroll(), v));
        move();
    }

    function reveal(e:MacEntry):Void {
        scrollTo(MacGlide.reveal(scroll, e.x, e.x + e.w, viewWidth, maxScroll()));
    }

    // --- the motion: the movie's per-frame easing (30 frames a second), on animation frames ---

    var shownScroll = 0.0;
    var centre = 0.0;
    var lastShown = 0.0;
    var moving = false;
    var lastTime = 0.0;
    var blur:Null<{url:String, set:Float->Void}>;

    function move():Void {
        if (moving) return;
        moving = true;
        lastTime = Browser.window.performance.now();
        Browser.window.requestAnimationFrame(tick);
    }

    // A fraction eased per movie frame, for dt seconds.
    static function ease(f:Float, dt:Float):Float return 1 - Math.pow(1 - f, dt * 30);

    function tick(time:Float):Void {
        var dt = Math.min(0.1, Math.max(0, (time - lastTime) / 1000));
        lastTime = time;
        shownScroll += (scroll - shownScroll) * ease(MacGlide.scrollEase(s.sliderSpeed), dt);
        if (Math.abs(scroll - shownScroll) < MacGlide.SCROLL_SNAP) shownScroll = scroll;
        centre += (centreTarget() - centre) * ease(MacGlide.ITEM_EASE, dt);
        if (Math.abs(centreTarget() - centre) < 0.2) centre = centreTarget();
        var moves = 0.0;
        var busy = shownScroll != scroll || centre != centreTarget();
        for (e in items) {
            if (!e.shownNow) continue;
            var dx = (e.x - e.posX) * ease(MacGlide.ITEM_EASE, dt);
            e.posX = Math.abs(e.x - e.posX) < 0.2 ? e.x : e.posX + dx;
            moves = Math.max(moves, Math.abs(dx));
            e.appear = MacGlide.grow(e.appear, e.leaving, dt);
            if (e.leaving && e.appear <= 0) { e.shownNow = false; e.leaving = false; }
            if (e.posX != e.x || (e.appear > 0 && e.appear < 1)) busy = true;
        }
        place();
        if (s.motionBlur) {
            // Blurred along the row while it moves, by how far it moved this movie frame.
            if (blur == null) blur = kit.sideBlur();
            var speed = (Math.abs(shownScroll - lastShown) + moves) / Math.max(dt * 30, 0.01);
            var b = MacGlide.blur(speed);
            blur.set(b);
            row.style.filter = b > 0 ? blur.url : "";
        }
        lastShown = shownScroll;
        if (busy) Browser.window.requestAnimationFrame(tick) else {
            moving = false;
            row.style.filter = "";
        }
    }

    function place():Void {
        row.style.left = (Math.round(viewLeft + centre - shownScroll) - viewLeft) + "px";
        for (e in items) {
            e.a.style.visibility = e.shownNow ? "visible" : "hidden";
            if (!e.shownNow) continue;
            WebKit.place(e.a, e.posX, s.floorY - e.h);
            e.a.style.transform = e.appear >= 1 ? "" : "scale(" + MacGlide.growScale(e.appear) + ")";
            e.a.style.opacity = e.appear >= 1 ? "" : "" + e.appear;
        }
        // A closed submenu leaves the page (and what screen readers are told) once its items have gone.
        for (e in items) if (e.sub != null) {
            var on = open.exists(e.node.code) || [for (c in e.node.children) if (items.get(c.code).shownNow) c].length > 0;
            if (e.sub.hidden == on) e.sub.hidden = !on;
        }
        if (knob != null) {
            var f = maxScroll() <= 0 ? 0 : shownScroll / maxScroll();
            knob.style.left = (fieldLeft + Math.max(0, fieldWidth - knobWidth) * Math.max(0, Math.min(1, f))) + "px";
            knob.style.visibility = maxScroll() > 0 ? "visible" : "hidden";
        }
    }

    function slider(areaX:Float):Void {
        bar = WebKit.place(WebKit.el("div", "lk-p"), 0, s.sliderY, shownWidth, 0);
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
        var rightX = areaX + areaWidth - rw;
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
        // An arrow scrolls for as long as it is held, a step per movie frame, as in the movie.
        left.addEventListener("pointerdown", function(e:Dynamic) hold(-1, e));
        right.addEventListener("pointerdown", function(e:Dynamic) hold(1, e));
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

    // -1 while the left arrow is held, 1 for the right one, 0 otherwise.
    var held = 0;
    var heldSince = 0.0;
    var heldSteps = 0;
    var releaseWatched = false;

    function hold(direction:Int, e:Dynamic):Void {
        if (e.button != null && e.button != 0) return;
        e.preventDefault();
        var starts = held == 0;
        held = direction;
        heldSince = Browser.window.performance.now();
        heldSteps = 0;
        if (!releaseWatched) {
            releaseWatched = true;
            var release = function(_) held = 0;
            for (kind in ["pointerup", "pointercancel", "blur"]) Browser.window.addEventListener(kind, release);
        }
        if (starts) holding(heldSince);
    }

    // While an arrow is held: one step of the movie's size at once, then one per movie
    // frame (30 a second), however often the browser draws.
    function holding(time:Float):Void {
        if (held == 0) return;
        var due = Math.floor(Math.max(0, time - heldSince) * 30 / 1000) + 1;
        if (due > heldSteps) {
            scrollTo(scroll + held * (due - heldSteps) * MacGlide.arrowStep(s.sliderSpeed));
            heldSteps = due;
        }
        Browser.window.requestAnimationFrame(holding);
    }

    // Falling snow (a `SnowField`) over the whole menu, drawn on a canvas each frame.
    function snow():Void {
        var c:Dynamic = WebKit.place(WebKit.el("canvas", "lk-p"), 0, 0, s.width, s.height);
        c.width = s.width;
        c.height = s.height;
        c.setAttribute("aria-hidden", "true");
        kit.root.appendChild(c);
        var g:Dynamic = c.getContext("2d");
        var field = new SnowField(s.width, s.height);
        var last = Browser.window.performance.now();
        var frame:Float->Void = null;
        frame = function(time:Float) {
            var dt = Math.min(0.1, Math.max(0, (time - last) / 1000));
            last = time;
            field.tick(dt);
            g.clearRect(0, 0, s.width, s.height);
            for (f in field.flakes) {
                g.fillStyle = "rgba(255,255,255," + SnowField.alpha(f) + ")";
                g.beginPath();
                g.arc(f.x, f.y, f.r, 0, Math.PI * 2);
                g.fill();
            }
            if (c.isConnected) Browser.window.requestAnimationFrame(frame);
        };
        Browser.window.requestAnimationFrame(frame);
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
    public var sub:Null<Element>;
    public var w = 0.0;
    public var h = 0.0;
    public var x = 0.0;
    public var hovered = false;
    public var selected = false;
    // In the row now (also while shrinking away), and on its way out.
    public var shownNow = false;
    public var leaving = false;
    // Where it is drawn while it glides to x, and how far it has grown in (0 to 1).
    public var posX = 0.0;
    public var appear = 1.0;
    // Drawn with its picture's size (or without a picture for good).
    public var filled = false;

    public function new(node:MacNode) {
        this.node = node;
    }
}
