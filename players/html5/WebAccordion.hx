import js.Browser;
import js.html.Element;
import js.lib.Promise;

// The accordion: stacked panels, each a title bar and a main area with a picture and an
// HTML text or further panels; one panel per level is open.
class WebAccordion implements WebDrawer {
    static inline var DEFAULT_SIZE = 26;
    var kit:WebKit;
    var files:WebFiles;
    var s:AccSettings;
    var motion:AccMotion;
    var panels = new Map<String, AccEntry>();
    var top:Array<AccEntry> = [];
    var scope:String;
    var bgEl:Null<Element>;
    var helperEl:Null<Element>;
    var footerEl:Null<Element>;
    var footerKnown = false;

    public function new(kit:WebKit, files:WebFiles) {
        this.kit = kit;
        this.files = files;
        scope = "lka" + Std.int(Math.random() * 1e9);
    }

    public function prepare(pageCode:String):Promise<Dynamic> {
        s = AccSettings.read(files.menu, files.open);
        motion = new AccMotion(s.motionType, s.motionSpeed);
        var media = s.mediaPaths();
        for (p in media) if (p != null && UrlPath.isSound(p)) kit.loadSound(p);
        if (s.footerEnabled && s.sound != "") media.push(s.sound);
        if (!WebKit.drawable(media)) return Promise.reject(WebKit.MOVIE_CLIPS);
        var first = firstPictures(files.open);
        kit.request(first, true);
        return kit.sized(first).then(function(_) {
            kit.request(media);
            return null;
        });
    }

    // Titles drawn as pictures take their pictures' size; everything else is
    // drawn as it arrives.
    public static function firstPictures(open:Xml):Array<String> {
        var structure = XmlValues.child(open, "menu_structure");
        var first = [];
        var stack = structure == null ? [] : AccNode.readLevel(structure.firstChild(), null);
        while (stack.length > 0) {
            var n = stack.pop();
            if (n.useImage) { first.push(n.imageActive); first.push(n.imageNotActive); }
            for (c in n.children) stack.push(c);
        }
        return first;
    }

    // Pictures placed by their own size, drawn once they have arrived.
    public function refresh():Void {
        if (bgEl == null && kit.known(s.bgImage)) {
            bgEl = kit.pic(s.bgImage, 0, 0);
            kit.root.insertBefore(bgEl, kit.root.firstChild);
        }
        if (helperEl == null && kit.known(s.helperImage)) {
            helperEl = kit.pic(s.helperImage, s.helperX, s.helperY);
            kit.root.appendChild(helperEl);
        }
        if (footerEl != null && !footerKnown && kit.known(s.footerBg)) footer();
    }

    public function draw(pageCode:String):String {
        var root = kit.root;
        root.classList.add(scope);
        kit.menuStyle(WebHtml.scopedCss(s.css, "." + scope));
        bgEl = kit.known(s.bgImage) ? kit.pic(s.bgImage, 0, 0) : null;
        if (bgEl != null) root.appendChild(bgEl);
        var list = level(s.panels, s.menuWidth, s.menuHeight, true);
        WebKit.place(list.ul, s.offsetX, s.offsetY, s.menuWidth, s.menuHeight);
        root.appendChild(list.ul);
        top = list.entries;
        var marked = pageCode == "" ? null : panels.get(pageCode);
        var path = [];
        if (marked != null) {
            var n = marked.node;
            while (n != null) { path.unshift(panels.get(n.code)); n = n.parent; }
        } else if (top.length > 0) path = [top[0]];
        for (e in path) setOpen(e, true, false);
        // The current page's panels start open, without motion.
        for (e in panels) { e.opening = e.target; paint(e, e.opening); }
        for (e in panels) layoutLevel(e.siblings);
        layoutLevel(top);
        readTextColours();
        if (marked != null) marked.title.setAttribute("aria-current", "page");
        return MenuEventText.ready(4, s.itemCount(), [for (p in s.panels) p.plainTitle()], topRects());
    }

    public function complete():Void {
        helperEl = kit.known(s.helperImage) ? kit.pic(s.helperImage, s.helperX, s.helperY) : null;
        if (helperEl != null) kit.root.appendChild(helperEl);
        if (s.footerEnabled) {
            footer();
            if (s.sound != "") WebMusic.add(kit, s.sound, s.soundOn, s.soundOff, true, s.footerX + s.soundX, s.footerY + s.soundY);
        }
        kit.credit(s.webmasterText, s.webmasterUrl, s.showLkpLink);
    }

    // Where the titles stand once the panels have finished opening and closing.
    function topRects():Array<MenuEventText.ItemRect> {
        var pos = 0.0;
        return [for (e in top) {
            var at = Math.round(pos);
            pos += e.size + e.main * e.target;
            s.horizontal
                ? ({x: s.offsetX + at, y: s.offsetY, width: e.size, height: e.length} : MenuEventText.ItemRect)
                : ({x: s.offsetX, y: s.offsetY + at, width: e.length, height: e.size} : MenuEventText.ItemRect);
        }];
    }

    // A stack of panels as a plain list of disclosures: each title is a link (or, without one,
    // a button) that shows and hides the panel it controls; the panels' own text and links
    // stay ordinary page content.
    function level(nodes:Array<AccNode>, width:Float, height:Float, isTop:Bool):{ul:Element, entries:Array<AccEntry>} {
        var ul = WebKit.el("ul");
        ul.style.position = "absolute";
        var length = s.horizontal ? height : width;
        var entries = [];
        var titles = 0.0;
        for (n in nodes) {
            var e = new AccEntry(n, length);
            e.size = n.rectSize > 0 ? n.rectSize : DEFAULT_SIZE;
            var sample = n.useImage ? (kit.has(n.imageNotActive) ? n.imageNotActive : n.imageActive) : "";
            if (n.useImage && kit.has(sample)) e.size = s.horizontal ? kit.pw(sample) : kit.ph(sample);
            titles += e.size;
            entries.push(e);
            panels.set(n.code, e);
        }
        var room = Math.max(0, (s.horizontal ? width : height) - titles);
        for (e in entries) {
            e.siblings = entries;
            e.main = room;
            build(e, ul);
        }
        return {ul: ul, entries: entries};
    }

    function build(e:AccEntry, ul:Element):Void {
        var n = e.node;
        var hz = s.horizontal;
        var li = WebKit.el("li");
        e.li = li;
        var a = WebKit.el("a");
        a.setAttribute("data-page-code", n.code);
        a.id = scope + "t" + n.code;
        WebKit.link(a, n.url, n.openWindow, n.callName);
        if (!a.hasAttribute("href")) a.setAttribute("role", "button");
        a.setAttribute("tabindex", "0");
        var hasContent = holdsContent(n);
        if (hasContent) {
            a.setAttribute("aria-expanded", "false");
            a.setAttribute("aria-controls", scope + "p" + n.code);
        }
        var w = hz ? e.size : e.length, h = hz ? e.length : e.size;
        a.style.width = w + "px";
        a.style.height = h + "px";
        var look = WebKit.place(WebKit.el("div", "lk-p"), 0, 0, w, h);
        var useImage = n.useImage && (kit.has(n.imageActive) || kit.has(n.imageNotActive));
        if (useImage) {
            e.on = kit.pic(n.imageActive, 0, 0, hz ? null : e.length, hz ? e.length : null);
            e.off = kit.pic(n.imageNotActive, 0, 0, hz ? null : e.length, hz ? e.length : null);
            for (p in [e.off, e.on]) if (p != null) look.appendChild(p);
        } else {
            var r = WebKit.place(WebKit.el("span", "lk-p"), 0, 0, w, h);
            var lt = Math.min(n.radiusLeftTop, Math.min(w, h) / 2), rb = Math.min(n.radiusRightBottom, Math.min(w, h) / 2);
            r.style.borderRadius = lt + "px 0 " + rb + "px 0";
            e.rect = r;
            look.appendChild(r);
        }
        var label = WebKit.el("div", "lk-t");
        var p = WebKit.el("p");
        p.className = "title";
        p.style.margin = "0";
        if (hz) p.innerHTML = [for (i in 0...n.titleText.length) StringTools.htmlEscape(n.titleText.charAt(i))].join("<br>");
        else p.textContent = n.titleText;
        label.appendChild(p);
        label.style.padding = "2px";
        WebKit.place(label, n.titleX, n.titleY);
        // The text stands beside the title's background, not in it: the background's effects
        // (blur, fading, brightness) leave the text as sharp and as dark as the style sheet says.
        a.appendChild(label);
        e.label = label;
        a.setAttribute("aria-label", n.plainTitle());
        a.insertBefore(look, a.firstChild);
        e.look = look;
        e.title = a;
        li.appendChild(a);
        // The main area, shown as far as the panel has opened.
        var mw = hz ? e.main : e.length, mh = hz ? e.length : e.main;
        var main = WebKit.el("div", "lk-p");
        if (hasContent) {
            main.id = scope + "p" + n.code;
            main.setAttribute("role", "region");
            main.setAttribute("aria-labelledby", a.id);
            // Focus lands here when the panel holds nothing focusable of its own.
            main.setAttribute("tabindex", "-1");
            main.addEventListener("keydown", function(ev:Dynamic) back(e, ev));
        }
        main.style.overflow = "hidden";
        main.style.pointerEvents = "auto";
        var bg = kit.pic(n.bgImage, 0, 0);
        if (bg != null) main.appendChild(bg);
        var innerW = Math.max(0, mw - n.fromLeft - n.fromRight), innerH = Math.max(0, mh - n.fromTop - n.fromBottom);
        if (n.children.length > 0) {
            var sub = level(n.children, innerW, innerH, false);
            WebKit.place(sub.ul, n.fromLeft, n.fromTop, innerW, innerH);
            main.appendChild(sub.ul);
            e.kids = sub.entries;
        } else if (n.html != "") {
            var t = WebKit.place(WebKit.el("div", "lk-html"), n.fromLeft, n.fromTop, innerW, innerH);
            WebHtml.fill(t, n.html);
            if (n.effectType.toLowerCase() == "fade") e.text = t;
            main.appendChild(t);
        }
        e.mainEl = main;
        li.appendChild(main);
        ul.appendChild(li);
        a.addEventListener("click", function(ev:Dynamic) { ev.preventDefault(); clicked(e); });
        if (s.openOnHover) a.addEventListener("mouseenter", function(_) if (!e.open && !WebTouch.tapping()) setOpen(e, true, true));
        a.addEventListener("keydown", function(ev:Dynamic) key(e, ev));
        paint(e, 0);
    }

    function clicked(e:AccEntry):Void {
        var n = e.node;
        var hasAction = n.url != "" || n.callName != "";
        var hasContent = holdsContent(n);
        // Without hover (a tap), the first touch opens the panel and the next follows the link.
        if ((!s.openOnHover || WebTouch.tapping()) && !e.open) {
            setOpen(e, true, true);
            if (!hasContent && hasAction) WebKit.run(n.url, n.openWindow, n.callName, n.callParam);
            return;
        }
        if (hasAction) WebKit.run(n.url, n.openWindow, n.callName, n.callParam);
        else if (!s.openOnHover) setOpen(e, false, true);
    }

    function setOpen(e:AccEntry, on:Bool, byUser:Bool):Void {
        if (on) for (o in e.siblings) if (o != e && o.open) setOpen(o, false, false);
        if (!on) for (k in e.kids) if (k.open) setOpen(k, false, false);
        e.open = on;
        e.target = on ? 1 : 0;
        // Shown at once (it grows from nothing), so the focus can move into it now.
        if (on) e.mainEl.style.visibility = "visible";
        if (e.title != null && e.title.hasAttribute("aria-expanded")) e.title.setAttribute("aria-expanded", on ? "true" : "false");
        move();
        if (on && byUser) {
            kit.play(e.node.openSound);
            WebEvents.open(e.node.code, topRects());
        }
    }

    function layoutLevel(list:Array<AccEntry>):Void {
        var pos = 0.0;
        var hz = s.horizontal;
        for (e in list) {
            e.pos = Math.round(pos);
            if (hz) WebKit.place(e.title, e.pos, 0) else WebKit.place(e.title, 0, e.pos);
            var shown = e.main * Math.max(0, e.opening);
            if (hz) WebKit.place(e.mainEl, e.pos + e.size, 0, shown, e.length);
            else WebKit.place(e.mainEl, 0, e.pos + e.size, e.length, shown);
            // An opening panel is shown at once, so the focus can move into it.
            e.mainEl.style.visibility = shown >= 1 || e.target >= 1 ? "visible" : "hidden";
            pos += e.size + shown;
        }
    }

    // The title's look between closed (0) and open (1).
    function paint(e:AccEntry, a:Float):Void {
        a = Math.max(0, Math.min(1, a));
        var n = e.node;
        if (e.on != null) e.on.style.opacity = "" + AccLook.activePicture(e.off != null, a);
        if (e.off != null) e.off.style.opacity = "" + AccLook.inactivePicture(e.on != null, a);
        var filters = [];
        var opacity = 1.0;
        if (e.rect != null) {
            var alpha = AccLook.alpha(n, a);
            e.rect.style.backgroundColor = WebKit.cssColour(AccLook.colour(n, a));
            if (n.colourAndAlpha) e.rect.style.opacity = "" + alpha;
            else {
                var blur = AccLook.blur(n, a);
                if (blur > 0) filters.push("blur(" + (blur / 2) + "px)");
                opacity = alpha;
            }
        }
        if (e.text != null) e.text.style.opacity = "" + AccLook.textFade(a);
        var v = AccLook.effect(s, a);
        switch (s.activeEffect.toLowerCase()) {
            case "alpha": opacity *= Math.max(0, Math.min(1, v));
            case "brightness": filters.push("brightness(" + Math.max(0, v) + ")");
            case "saturation": filters.push("saturate(" + Math.max(0, v) + ")");
            default:
        }
        if (e.look == null) return;
        e.look.style.filter = filters.length > 0 ? filters.join(" ") : "none";
        e.look.style.opacity = "" + opacity;
        if (e.rect != null && e.textColour >= 0)
            halo(e, AccLook.colour(n, a));
    }

    // Where the skin's text colour is too close to its title colour (under 4.5:1), the text
    // gets a thin outline in black or white, whichever stands out from the text: the skin's
    // colours stay, and the title is readable.
    function halo(e:AccEntry, background:Int):Void {
        var t = e.textColour;
        var outline = ColourMath.contrast(t, 0) > ColourMath.contrast(t, 0xFFFFFF) ? "#000" : "#fff";
        var shadow = ColourMath.contrast(t, background) >= 4.5 ? "none"
            : [for (d in ["1px 0", "-1px 0", "0 1px", "0 -1px"]) d + " 0 " + outline].join(",");
        if (e.label.style.textShadow != shadow) e.label.style.textShadow = shadow;
    }

    // The titles' text colours, known once the menu's style sheet applies to them.
    function readTextColours():Void {
        for (e in panels) {
            var p:Dynamic = e.label.firstChild;
            var m = ~/rgba?\((\d+),\s*(\d+),\s*(\d+)/;
            if (p == null || !m.match(Browser.window.getComputedStyle(p).color)) continue;
            e.textColour = (Std.parseInt(m.matched(1)) << 16) | (Std.parseInt(m.matched(2)) << 8) | Std.parseInt(m.matched(3));
            paint(e, e.opening);
        }
    }

    // Titles of one level: arrows along the stack, Home and End. The key across the stack (or
    // Space) opens the panel and moves into it; so does Enter, unless the title is a link:
    // Enter follows it.
    function key(e:AccEntry, ev:Dynamic):Void {
        var list = e.siblings;
        var i = list.indexOf(e);
        var k:String = ev.key;
        var hz = s.horizontal;
        var n = e.node;
        var linked = n.url != "" || n.callName != "";
        var target:Null<AccEntry> = null;
        if (k == (hz ? "ArrowRight" : "ArrowDown")) target = list[(i + 1) % list.length];
        else if (k == (hz ? "ArrowLeft" : "ArrowUp")) target = list[(i + list.length - 1) % list.length];
        else if (k == "Home") target = list[0];
        else if (k == "End") target = list[list.length - 1];
        else if (k == (hz ? "ArrowDown" : "ArrowRight") || k == " " || (k == "Enter" && !linked)) {
            if (!holdsContent(n)) {
                if (k != (hz ? "ArrowDown" : "ArrowRight")) clicked(e);
            } else {
                if (!e.open) setOpen(e, true, true);
                into(e);
            }
        } else if (k == "Enter") {
            // The link itself, whether or not the panel is open.
            WebKit.run(n.url, n.openWindow, n.callName, n.callParam);
        } else if (n.parent != null && (k == "Escape" || k == (hz ? "ArrowUp" : "ArrowLeft"))) {
            target = panels.get(n.parent.code);
        } else return;
        ev.preventDefault();
        ev.stopPropagation();
        if (target != null) target.title.focus();
    }

    // Inside an open panel, Escape (or the key back across the stack) returns to its title.
    function back(e:AccEntry, ev:Dynamic):Void {
        if (ev.key != "Escape" && ev.key != (s.horizontal ? "ArrowUp" : "ArrowLeft")) return;
        ev.preventDefault();
        ev.stopPropagation();
        e.title.focus();
    }

    // The focus goes to the panel's first title or link, else to the panel itself.
    function into(e:AccEntry):Void {
        var first:Dynamic = e.kids.length > 0 ? e.kids[0].title : e.mainEl.querySelector("a[href]");
        (first != null ? first : e.mainEl).focus();
    }

    static function holdsContent(n:AccNode):Bool {
        return n.children.length > 0 || n.html != "" || n.bgImage != "";
    }

    function footer():Void {
        if (footerEl != null && footerEl.parentNode != null) footerEl.parentNode.removeChild(footerEl);
        footerKnown = !kit.has(s.footerBg) || kit.known(s.footerBg);
        var f = WebKit.place(WebKit.el("div", "lk-p"), s.footerX, s.footerY);
        footerEl = f;
        f.style.pointerEvents = "auto";
        var bg = kit.pic(s.footerBg, 0, 0);
        var w = kit.pw(s.footerBg), h = kit.ph(s.footerBg);
        if (bg != null) f.appendChild(bg);
        if (s.footerHtml != "") {
            var t = WebKit.place(WebKit.el("div", "lk-html"), s.footerLeft, s.footerTop,
                Math.max(0, w - s.footerLeft - s.footerRight), Math.max(0, h - s.footerTop - s.footerBottom));
            WebHtml.fill(t, s.footerHtml);
            f.appendChild(t);
            // The footer text fades in over a second.
            if (s.footerEffect.toLowerCase() == "fade" && !footerFaded) {
                footerFaded = true;
                var anim:Dynamic = t;
                if (anim.animate != null) anim.animate([{opacity: 0}, {opacity: 1}], {duration: 1000});
            }
        }
        kit.root.appendChild(f);
    }

    var footerFaded = false;

    // --- the motion: the movie's per-frame steps (30 a second), on animation frames ---

    var moving = false;
    var lastTime = 0.0;
    var owed = 0.0;
    var velocity = new Map<AccEntry, {v:Float}>();

    function move():Void {
        if (moving) return;
        moving = true;
        lastTime = Browser.window.performance.now();
        owed = 1 / 30;
        Browser.window.requestAnimationFrame(tick);
    }

    function tick(time:Float):Void {
        owed += Math.min(0.2, Math.max(0, (time - lastTime) / 1000));
        lastTime = time;
        // Between two movie frames nothing moves, yet the motion goes on.
        var busy = true;
        while (owed >= 1 / 30) {
            owed -= 1 / 30;
            busy = stepLevel(top);
        }
        if (busy) Browser.window.requestAnimationFrame(tick) else moving = false;
    }

    // One frame of one stack and the open panels' stacks inside it; true while anything moves.
    function stepLevel(list:Array<AccEntry>):Bool {
        var busy = false;
        var opening:Null<AccEntry> = null;
        for (e in list) {
            var m = velocity.get(e);
            if (m == null) { m = {v: 0.0}; velocity.set(e, m); }
            if (e.opening != e.target || m.v != 0) {
                e.opening = motion.step(e.opening, e.target, m);
                paint(e, e.opening);
                busy = true;
            }
            if (e.target >= 1) opening = e;
            if (e.kids.length > 0 && e.opening > 0 && stepLevel(e.kids)) busy = true;
        }
        if (opening != null) {
            var room = AccMotion.roomBeside(opening.opening);
            for (e in list) if (e != opening && e.opening > room) { e.opening = room; velocity.get(e).v = 0; paint(e, room); }
        }
        layoutLevel(list);
        return busy;
    }
}

class AccEntry {
    public var node:AccNode;
    public var length:Float;
    public var size = 0.0;
    public var main = 0.0;
    public var pos = 0.0;
    public var open = false;
    // How far the panel has opened now, and where it is going (0 or 1).
    public var opening = 0.0;
    public var target = 0.0;
    public var siblings:Array<AccEntry> = [];
    public var kids:Array<AccEntry> = [];
    public var li:Element;
    public var title:Element;
    public var mainEl:Element;
    public var on:Null<Element>;
    public var off:Null<Element>;
    public var rect:Null<Element>;
    public var look:Element;
    public var label:Element;
    // The title text's colour (0xRRGGBB), or -1 until known.
    public var textColour = -1;
    public var text:Null<Element>;

    public function new(node:AccNode, length:Float) {
        this.node = node;
        this.length = length;
    }
}
