import js.Browser;
import js.html.Element;
import js.html.ImageElement;
import js.lib.Promise;

// Drawing helpers shared by the menu types: the root <nav>, pictures with their sizes,
// tint filters, text measured the way the movie's text fields measure it, sounds and
// the item actions.
class WebKit {
    // Why a menu plays in the movie instead, as codes: the editor words them in the user's language.
    public static inline var MOVIE_CLIPS = "movie-clips";
    public static inline var NO_WEB_FONT = "no-web-font:";

    public var root(default, null):Element;
    public var width(default, null):Int;
    public var height(default, null):Int;
    var base:String;
    var pictures = new Map<String, ImageElement>();
    var sounds = new Map<String, Dynamic>();
    var filters:Null<Element>;
    var filterIds = new Map<String, String>();
    var canvas:Dynamic;
    static var audio:Dynamic;
    static var styled = false;

    public function new(base:String, width:Null<Int>, height:Null<Int>) {
        this.base = base;
        this.width = width == null ? 0 : width;
        this.height = height == null ? 0 : height;
        newRoot();
        addStyle();
    }

    // A fresh, empty <nav> for a drawing from scratch (the old one is left to its owner).
    public function newRoot():Element {
        root = el("nav", "lkm");
        root.setAttribute("aria-label", "Site menu");
        root.style.width = this.width + "px";
        root.style.height = this.height + "px";
        filters = null;
        filterIds = new Map();
        return root;
    }

    // The width the menu may take on the page: the window's, or that of the element
    // holding the menu's box when it is narrower (the page's margins, a column).
    public function availableWidth():Float {
        var doc = Browser.document.documentElement.clientWidth;
        var box = root.parentElement;
        var host = box != null ? box.parentElement : null;
        return host != null && host.clientWidth > 0 ? Math.min(doc, host.clientWidth) : doc;
    }

    // Narrows the menu (and the page's box around it) to `w` pixels.
    public function narrow(w:Float):Void {
        root.style.width = w + "px";
        if (root.parentElement != null) root.parentElement.style.maxWidth = "100%";
    }

    // Picture sizes the page was told in advance (the note beside the movie), so the
    // boxes need not wait for the pictures. Each picture is checked when it comes: one
    // of another size (or none at all) has the menu drawn again.
    public function hint(pictures:Dynamic):Void {
        if (pictures == null || js.Syntax.typeof(pictures) != "object") return;
        for (path in Reflect.fields(pictures)) {
            var v:Dynamic = Reflect.field(pictures, path);
            if (!Std.isOfType(v, Array) || v.length != 2) continue;
            var w:Dynamic = v[0], h:Dynamic = v[1];
            if (isSize(w) && isSize(h)) hints.set(path, {w: w, h: h});
        }
    }

    static function isSize(v:Dynamic):Bool {
        return js.Syntax.typeof(v) == "number" && Math.floor(v) == v && v >= 1 && v <= 65535;
    }

    var hints = new Map<String, {w:Int, h:Int}>();
    // Pictures that could not be loaded: never asked for again.
    var failed = new Map<String, Bool>();

    // Focus rings and list resets; positions come from the layout, per element.
    static function addStyle():Void {
        if (styled) return;
        styled = true;
        var s = Browser.document.createElement("style");
        s.setAttribute("data-larkspire", "menu");
        s.textContent = ".lkm{position:relative;overflow:hidden;user-select:none;-webkit-user-select:none}"
            + ".lkm ul,.lkm li{margin:0;padding:0;list-style:none}"
            + ".lkm a{position:absolute;display:block;text-decoration:none;cursor:pointer;outline:none;color:inherit}"
            // A two-tone ring (dark outside, white inside) stands out against any skin; an item's ring
            // is drawn inside its box, where no neighbour or clipping edge can hide it.
            + ".lkm a:focus-visible{outline:2px solid #fff;outline-offset:0;box-shadow:0 0 0 4px #111;z-index:5}"
            + ".lkm a[data-page-code]:focus-visible{outline:none;box-shadow:none}"
            + ".lkm a[data-page-code]:focus-visible::after{content:\"\";position:absolute;inset:0;border:3px solid #111;"
            + "box-shadow:inset 0 0 0 2px #fff;pointer-events:none}"
            + ".lkm .lk-p{position:absolute;pointer-events:none;max-width:none}"
            + ".lkm .lk-t{position:absolute;white-space:pre;pointer-events:none;line-height:normal}"
            + ".lkm ul[hidden]{display:none}"
            + ".lkm .lk-cm{position:absolute;z-index:50;background:#fff;border:1px solid #999;font:12px sans-serif;"
            + "box-shadow:2px 2px 4px rgba(0,0,0,.3)}.lkm .lk-cm a{position:static;padding:3px 12px;color:#000}"
            + ".lkm .lk-cm a:hover,.lkm .lk-cm a:focus{background:#ddd}"
            + ".lkm .lk-html p{margin:0}.lkm .lk-html{position:absolute;overflow:hidden}"
            + ".lkm .lk-html a{position:static;display:inline;text-decoration:underline}"
            + ".lkm .lk-html ul.lk-li{padding-left:1.2em}.lkm .lk-html ul.lk-li li{list-style:disc}";
        head().appendChild(s);
    }

    static function head():Element {
        return Browser.document.head != null ? Browser.document.head : Browser.document.documentElement;
    }

    // The menu's own style sheet (scoped by the caller) goes into the document's head, where
    // styles belong; one per menu, replaced when the menu is drawn again.
    public function menuStyle(css:String):Void {
        if (sheet == null) {
            sheet = el("style");
            sheet.setAttribute("data-larkspire", "menu-style");
            head().appendChild(sheet);
        }
        sheet.textContent = css;
    }

    var sheet:Null<Element>;

    public static function el(tag:String, cls:String = ""):Element {
        var e = Browser.document.createElement(tag);
        if (cls != "") e.className = cls;
        return e;
    }

    public static function place(e:Element, x:Float, y:Float, ?w:Float, ?h:Float):Element {
        e.style.left = x + "px";
        e.style.top = y + "px";
        if (w != null) e.style.width = w + "px";
        if (h != null) e.style.height = h + "px";
        return e;
    }

    public function url(path:String):String {
        return UrlPath.resolve(base, path);
    }

    // A movie clip as media cannot be drawn here.
    public static function drawable(paths:Array<String>):Bool {
        for (p in paths) if (p != null && p != "" && UrlPath.isClip(p)) return false;
        return true;
    }

    // Starts loading pictures (each once); `first`: ahead of everything else, as the
    // top-level boxes depend on them. A picture whose size was told in advance is loaded
    // only when it is drawn, or once the menu is ready (see loadTheRest).
    public function request(paths:Array<String>, first:Bool = false):Void {
        for (p in paths) {
            if (first && p != null) firstPaths.set(p, true);
            if (p == null || p == "" || pictures.exists(p) || failed.exists(p) || UrlPath.isSound(p) || UrlPath.isClip(p)) continue;
            if (hints.exists(p)) deferred.set(p, first) else load(p, first);
        }
    }

    // What was put off for the drawing's sake, now.
    public function loadTheRest():Void {
        for (p in [for (k in deferred.keys()) k]) load(p, deferred.get(p));
    }

    var deferred = new Map<String, Bool>();

    function load(p:String, first:Bool):Void {
        deferred.remove(p);
        var img:ImageElement = cast Browser.document.createElement("img");
        pictures.set(p, img);
        img.onload = function() settle(p);
        // A missing picture is skipped, as the movie skips it.
        img.onerror = function() { pictures.remove(p); failed.set(p, true); settle(p); };
        if (first) img.setAttribute("fetchpriority", "high");
        img.src = url(p);
    }

    function settle(path:String):Void {
        var waiting = waiters.get(path);
        waiters.remove(path);
        if (waiting != null) for (f in waiting) f();
        if (drawnSizes != null && onRedraw != null) {
            // A picture the top-level boxes were laid out without, or one whose size was
            // told wrong: the menu is drawn again with what is known now.
            var told = hints.get(path);
            var wrong = told != null && sizeText(path) != told.w + "x" + told.h;
            if (wrong) hints.remove(path);
            if (wrong || (drawnSizes.exists(path) && drawnSizes.get(path) != sizeText(path))) {
                if (!redrawQueued) {
                    redrawQueued = true;
                    Browser.window.requestAnimationFrame(function(_) { redrawQueued = false; onRedraw(); });
                }
                return;
            }
        }
        if (onLate != null && !lateQueued) {
            // Pictures that arrive after the drawing: one correction per frame at most.
            lateQueued = true;
            Browser.window.requestAnimationFrame(function(_) { lateQueued = false; onLate(); });
        }
    }

    // Resolves once the size of each of these pictures is known: told in advance, arrived
    // or failed. A picture that takes longer than WAIT_MS is given up on (for good): the
    // menu is drawn without it, and again if it comes after all.
    public function sized(paths:Array<String>):Promise<Dynamic> {
        var pending = [for (p in paths) if (p != null && pictures.exists(p) && !known(p) && !givenUp.exists(p)) p];
        if (pending.length == 0) return Promise.resolve(null);
        return new Promise(function(resolve, _) {
            var left = pending.length;
            var timer = -1;
            var done = function() {
                if (left < 0) return;
                left = -1;
                Browser.window.clearTimeout(timer);
                resolve(null);
            };
            for (p in pending) {
                if (!waiters.exists(p)) waiters.set(p, []);
                waiters.get(p).push(function() if (--left == 0) done());
            }
            timer = Browser.window.setTimeout(function() {
                for (p in pending) if (!known(p) && has(p)) givenUp.set(p, true);
                done();
            }, WAIT_MS);
        });
    }

    // How long the drawing waits for a picture that fixes the top-level boxes.
    public static var WAIT_MS = 3000;
    var givenUp = new Map<String, Bool>();

    // Called just before the drawing: the sizes the top-level boxes are laid out with.
    public function drawing():Void {
        drawnSizes = new Map();
        for (p in firstPaths.keys()) drawnSizes.set(p, sizeText(p));
    }

    function sizeText(path:String):String {
        return !has(path) ? "none" : known(path) ? pw(path) + "x" + ph(path) : "unknown";
    }

    // Called when the whole menu must be drawn again (see settle).
    public var onRedraw:Null<Void->Void>;
    var drawnSizes:Null<Map<String, String>>;
    var firstPaths = new Map<String, Bool>();
    var redrawQueued = false;

    // Called after the drawing whenever pictures have arrived since the last call.
    public var onLate:Null<Void->Void>;
    var lateQueued = false;
    var waiters = new Map<String, Array<Void->Void>>();

    // The picture exists as far as is known (it may still be arriving).
    public function has(path:String):Bool {
        return path != null && (pictures.exists(path) || deferred.exists(path));
    }

    // The picture's size is known: it has arrived, or it was told in advance.
    public function known(path:String):Bool {
        return arrived(path) || (has(path) && hints.exists(path));
    }

    function arrived(path:String):Bool {
        return path != null && pictures.exists(path) && pictures.get(path).complete && pictures.get(path).naturalWidth > 0;
    }

    public function pw(path:String):Float {
        return arrived(path) ? pictures.get(path).naturalWidth : known(path) ? hints.get(path).w : 0;
    }

    public function ph(path:String):Float {
        return arrived(path) ? pictures.get(path).naturalHeight : known(path) ? hints.get(path).h : 0;
    }

    // A fresh copy of a picture at x, y (natural size unless w/h are given), or null.
    // One still arriving takes its natural size when it comes.
    public function pic(path:String, x:Float, y:Float, ?w:Float, ?h:Float):Null<Element> {
        if (!has(path)) return null;
        if (deferred.exists(path)) load(path, deferred.get(path));
        var img = el("img", "lk-p");
        img.setAttribute("alt", "");
        img.setAttribute("src", pictures.get(path).src);
        img.setAttribute("draggable", "false");
        var k = known(path);
        return place(img, x, y, w == null && k ? pw(path) : w, h == null && k ? ph(path) : h);
    }

    // The movie's colorize: each channel multiplied toward the tint colour. As an SVG
    // colour matrix, so pictures keep their shading and transparency.
    public function tint(colour:Int, percent:Int):String {
        if (percent <= 0) return "";
        var key = colour + "/" + percent;
        if (filterIds.exists(key)) return "url(#" + filterIds.get(key) + ")";
        if (filters == null) {
            filters = Browser.document.createElementNS("http://www.w3.org/2000/svg", "svg");
            filters.setAttribute("width", "0");
            filters.setAttribute("height", "0");
            filters.setAttribute("aria-hidden", "true");
            filters.style.position = "absolute";
            root.appendChild(filters);
        }
        var s = Math.max(0, Math.min(100, percent)) / 100;
        var m = [for (shift in [16, 8, 0]) 1 - s + s * ((colour >> shift) & 0xFF) / 255];
        var id = "lkt" + Std.int(Math.random() * 1e9);
        var f = Browser.document.createElementNS("http://www.w3.org/2000/svg", "filter");
        f.setAttribute("id", id);
        f.setAttribute("color-interpolation-filters", "sRGB");
        var cm = Browser.document.createElementNS("http://www.w3.org/2000/svg", "feColorMatrix");
        cm.setAttribute("type", "matrix");
        cm.setAttribute("values", m[0] + " 0 0 0 0 0 " + m[1] + " 0 0 0 0 0 " + m[2] + " 0 0 0 0 0 1 0");
        f.appendChild(cm);
        filters.appendChild(f);
        filterIds.set(key, id);
        return "url(#" + id + ")";
    }

    // A blur along x only (the movie's motion blur), as an SVG filter whose size can change.
    public function sideBlur():{url:String, set:Float->Void} {
        var id = "lkb" + Std.int(Math.random() * 1e9);
        var svg = Browser.document.createElementNS("http://www.w3.org/2000/svg", "svg");
        svg.setAttribute("width", "0");
        svg.setAttribute("height", "0");
        svg.setAttribute("aria-hidden", "true");
        svg.style.position = "absolute";
        var f = Browser.document.createElementNS("http://www.w3.org/2000/svg", "filter");
        f.setAttribute("id", id);
        f.setAttribute("x", "-10%");
        f.setAttribute("width", "120%");
        var g = Browser.document.createElementNS("http://www.w3.org/2000/svg", "feGaussianBlur");
        f.appendChild(g);
        svg.appendChild(f);
        root.appendChild(svg);
        // A Flash blur of size b is a box about b wide: a deviation of a third of it.
        return {url: "url(#" + id + ")", set: function(b:Float) g.setAttribute("stdDeviation", (b / 3) + " 0")};
    }

    // A custom font ("External x.swf") as the page's web font: the converter writes the same
    // glyphs as "x.woff2" beside the movie. Resolves with the family to draw with; rejects
    // when it cannot be loaded (the page then plays the movie, which has the glyphs).
    public function externalFont(setting:String):Promise<String> {
        var movie = StringTools.trim(setting.substr(8));
        var file = ~/\.swf$/i.replace(movie, "") + ".woff2";
        var C:Dynamic = untyped Browser.window.FontFace;
        var noWebFont = NO_WEB_FONT + movie;
        if (C == null || movie == "" || file.indexOf("/") >= 0) return Promise.reject(noWebFont);
        var family = "larkspire-" + ~/[^A-Za-z0-9_-]/g.replace(file, "-");
        var face:Dynamic = js.Syntax.construct(C, family, "url(\"" + url("menu_data/" + file) + "\")");
        var loading:Promise<Dynamic> = face.load();
        return loading.then(function(loaded:Dynamic) {
            (untyped Browser.document.fonts).add(loaded);
            return family;
        }).catchError(function(_) return Promise.reject(noWebFont));
    }

    public static function cssColour(c:Int):String {
        return "#" + StringTools.hex(c & 0xFFFFFF, 6);
    }

    public static function cssFont(font:String, size:Float, bold:Bool):String {
        var family = font == "_sans" || font == "" ? "sans-serif" : '"' + font + '", ' + FALLBACKS.get(fallbackOf(font)) + "sans-serif";
        return (bold ? "bold " : "") + size + "px " + family;
    }

    // Where a Windows web font is missing, both engines are pointed at the same
    // stand-in, rather than at whatever each one calls its default.
    static var FALLBACKS = ["sans" => '"DejaVu Sans", "Bitstream Vera Sans", ',
                            "metric" => '"Liberation Sans", "Arimo", "Helvetica", "DejaVu Sans", ',
                            "serif" => '"Liberation Serif", "Tinos", "DejaVu Serif", ',
                            "mono" => '"Liberation Mono", "Cousine", "DejaVu Sans Mono", '];

    static function fallbackOf(font:String):String {
        return switch (font.toLowerCase()) {
            case "arial", "helvetica": "metric";
            case "times new roman", "georgia", "times": "serif";
            case "courier new", "courier": "mono";
            default: "sans";
        }
    }

    // The height of a line of text: the font's ascent and descent, each rounded to whole
    // pixels as the engines do, from proportions measured at a size where their different
    // rounding no longer shows. Set as the line height too, so no engine adds its own.
    public static function lineHeight(font:String, size:Float, bold:Bool):Int {
        var key = cssFont(font, 1000, bold);
        var m = fontMetrics.get(key);
        if (m == null) {
            if (probe == null) probe = (cast Browser.document.createElement("canvas")).getContext("2d");
            probe.font = key;
            var t:Dynamic = probe.measureText("Hg");
            // Without font metrics (old engines): Arial's proportions.
            m = t.fontBoundingBoxAscent != null ? {a: t.fontBoundingBoxAscent / 1000, d: t.fontBoundingBoxDescent / 1000} : {a: 0.905, d: 0.212};
            fontMetrics.set(key, m);
        }
        return Math.round(m.a * size) + Math.round(m.d * size);
    }

    static var probe:Dynamic;
    static var fontMetrics = new Map<String, {a:Float, d:Float}>();

    // Size of a one-line text field that fits `text`, as the movie's auto-sized fields
    // are: the text plus a 2-pixel gutter on each side.
    public function measure(text:String, font:String, size:Float, bold:Bool):{w:Float, h:Float} {
        var css = cssFont(font, size, bold);
        var key = css + "|" + text;
        var known = measured.get(key);
        if (known != null) return known;
        if (canvas == null) canvas = (cast Browser.document.createElement("canvas")).getContext("2d");
        if (canvas.font != css) canvas.font = css;
        var glyphs = advances.get(css);
        if (glyphs == null) {
            glyphs = new Map();
            glyphs.set("", lineHeight(font, size, bold));
            advances.set(css, glyphs);
        }
        // The web player lays text out glyph by glyph at whole-pixel advances.
        var w = 0.0;
        for (i in 0...text.length) {
            var c = text.charAt(i);
            var a = glyphs.get(c);
            if (a == null) { a = Math.round(canvas.measureText(c).width); glyphs.set(c, a); }
            w += a;
        }
        var out = {w: w + 4, h: glyphs.get("") + 4};
        measured.set(key, out);
        return out;
    }

    var measured = new Map<String, {w:Float, h:Float}>();
    var advances = new Map<String, Map<String, Float>>();

    // A text at x, y of a field laid out like the movie's (inside its gutter).
    public static function text(value:String, font:String, size:Float, colour:Int, bold:Bool, underline:Bool):Element {
        var t = el("span", "lk-t");
        t.textContent = value;
        t.style.font = cssFont(font, size, bold);
        t.style.lineHeight = lineHeight(font, size, bold) + "px";
        t.style.color = cssColour(colour);
        t.style.textDecoration = underline ? "underline" : "none";
        t.style.padding = "2px";
        return t;
    }

    // --- sounds: Web Audio, which the browser allows after the visitor's first gesture ---

    // Sounds can only play after the visitor's first gesture, so they are fetched then:
    // they never hold up the drawing, and a visitor who never interacts never loads them.
    public function loadSound(path:String):Void {
        if (path == null || path == "" || sounds.exists(path)) return;
        sounds.set(path, null);
        if (stirred) fetchSound(path) else pendingSounds.push(function() fetchSound(path));
    }

    function fetchSound(path:String):Void {
        Browser.window.fetch(url(path)).then(function(r) return r.ok ? r.arrayBuffer() : null).then(function(buf) {
            if (buf != null) sounds.set(path, buf);
            return null;
        }).catchError(function(_) {});
    }

    static var pendingSounds:Array<Void->Void> = [];

    public static function context():Dynamic {
        if (audio == null) {
            var C:Dynamic = untyped Browser.window.AudioContext || Browser.window.webkitAudioContext;
            if (C == null) return null;
            audio = js.Syntax.construct(C);
        }
        if (audio.state == "suspended") audio.resume();
        return audio;
    }

    // Plays a short sound once the page has had a gesture; silent before that.
    public function play(path:String, loop:Bool = false):Dynamic {
        if (!gestured || path == null || path == "") return null;
        var data:Dynamic = sounds.get(path);
        var ctx = context();
        if (data == null || ctx == null) return null;
        var node:Dynamic = ctx.createBufferSource();
        node.loop = loop;
        node.connect(ctx.destination);
        var decoded:Dynamic = untyped data.__decoded;
        if (decoded != null) {
            node.buffer = decoded;
            node.start();
        } else {
            ctx.decodeAudioData(data.slice(0)).then(function(b) {
                untyped data.__decoded = b;
                node.buffer = b;
                node.start();
            }, function(_) {});
        }
        return node;
    }

    public static var gestured = false;
    static var stirred = false;

    static var watching = false;

    public static function watchGestures():Void {
        if (watching) return;
        watching = true;
        // The first sign of a visitor fetches the sounds; a real gesture lets them play.
        var stir = function(_) {
            if (stirred) return;
            stirred = true;
            var waiting = pendingSounds;
            pendingSounds = [];
            for (f in waiting) f();
        };
        for (kind in ["pointerdown", "keydown", "touchstart", "mouseover"])
            Browser.document.addEventListener(kind, stir, true);
        for (kind in ["pointerdown", "keydown", "touchstart"])
            Browser.document.addEventListener(kind, function(_) gestured = true, true);
    }

    // --- item actions: the same rules as the movie's ---

    public static function run(url:String, window:String, callName:String, callParam:String):Void {
        if (callName != null && callName != "") {
            if (!PageScript.isFunctionName(callName)) return;
            var target:Dynamic = Browser.window;
            var owner:Dynamic = null;
            for (part in callName.split(".")) {
                if (target == null) return;
                owner = target;
                target = untyped target[part];
            }
            // Only a function the page defines: a built-in such as eval would run the parameter as script.
            if (PageScript.isPageFunction(target)) try target.call(owner, callParam == null ? "" : callParam) catch (e:Dynamic) {}
            return;
        }
        follow(url, window);
    }

    public static function follow(url:String, window:String):Void {
        if (url == null || url == "" || PageScript.isScriptUrl(url)) return;
        var t = window == null || window == "" ? "_self" : window;
        switch (t) {
            case "_self": Browser.window.location.href = url;
            case "_top": Browser.window.top.location.href = url;
            case "_parent": Browser.window.parent.location.href = url;
            default: Browser.window.open(url, t);
        }
    }

    // A real link for the item when it has a followable address; its click is handled by
    // the menu (sounds, page functions), its address is there for crawlers and assistive tools.
    public static function link(a:Element, url:String, window:String, callName:String):Void {
        if ((callName == null || callName == "") && url != null && url != "" && !PageScript.isScriptUrl(url)) {
            a.setAttribute("href", url);
            if (window != null && window != "" && window != "_self") a.setAttribute("target", window);
        }
    }

    // --- the right-click line: the webmaster's credit and the product's link ---

    public function credit(webmasterText:String, webmasterUrl:String, productLink:Bool):Void {
        var lines = [];
        if (webmasterText != null && webmasterText != "") lines.push({text: webmasterText, url: webmasterUrl});
        if (productLink) lines.push({text: "Larkspire", url: "http://www.larkspire.example/"});
        if (lines.length == 0) return;
        var menu:Null<Element> = null;
        var close = function() if (menu != null && menu.parentNode != null) menu.parentNode.removeChild(menu);
        root.addEventListener("contextmenu", function(e:Dynamic) {
            e.preventDefault();
            close();
            menu = el("div", "lk-cm");
            menu.setAttribute("role", "menu");
            for (l in lines) {
                var a = el("a");
                a.textContent = l.text;
                a.setAttribute("role", "menuitem");
                a.setAttribute("tabindex", "0");
                var u = l.url;
                a.addEventListener("click", function(ev:Dynamic) { ev.preventDefault(); close(); follow(u, "_blank"); });
                menu.appendChild(a);
            }
            var r = root.getBoundingClientRect();
            place(menu, e.clientX - r.left, e.clientY - r.top);
            root.appendChild(menu);
        });
        Browser.document.addEventListener("click", function(_) close());
        root.addEventListener("keydown", function(e:Dynamic) if (e.key == "Escape") close());
    }
}
