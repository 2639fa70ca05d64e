import js.Browser;
import js.html.Element;
import js.lib.Promise;

// The menu drawn with the page's own elements: reads the same two files and media as
// the movie beside it, draws each menu type with positioned elements inside a <nav>,
// and reports the same events to the page.
@:expose("LarkspireMenu")
class WebMenu {
    public static var VERSION = "1";

    static function firstPictures(open:Xml, pageCode:String):Array<String> {
        return switch (XmlValues.str(open, "type")) {
            case "horizontal classic pro v 2.0": WebHorSlide.firstPictures(open, pageCode, false);
            case "slide down pro v 2.0": WebHorSlide.firstPictures(open, pageCode, true);
            case "Mac Horizontal Slider Pro v 2.0": WebMac.firstPictures(open, pageCode);
            case "Accordion Pro v 2.0": WebAccordion.firstPictures(open);
            default: [];
        }
    }

    // options: {swf, id, variables, width, height, background, note}. Resolves once the menu is
    // drawn; rejects when this menu cannot be drawn here (the page then falls back to the movie).
    public static function render(box:Element, options:Dynamic):Promise<Dynamic> {
        WebKit.watchGestures();
        WebTouch.watch();
        return new Promise(function(resolve, reject) {
            var swfUrl = Std.string(options.swf);
            var base = UrlPath.folderOf(new js.html.URL(swfUrl, Browser.document.baseURI).href);
            var vars:Dynamic = options.variables != null ? options.variables : {};
            var pageCode:String = vars.page_code != null ? Std.string(vars.page_code) : "";
            var files = new WebFiles(base);
            var kit = new WebKit(base, Std.parseInt(Std.string(options.width)), Std.parseInt(Std.string(options.height)));
            // Sizes known before anything is read put off loading the pictures the drawing does not show.
            if (options.note != null && js.Syntax.typeof(options.note) == "object") kit.hint(options.note.pictures);
            var note = options.note != null ? Promise.resolve(null) : readNote(swfUrl);
            // The pictures that fix the top-level boxes are named in the structure file:
            // they are asked for at once.
            var loaded = files.load(function(open) kit.request(firstPictures(open, pageCode), true));
            var dress = function() {
                if (options.id != null && options.id != "") kit.root.id = Std.string(options.id);
                if (options.background != null) kit.root.style.background = Std.string(options.background);
            };
            var redraw:Void->Void = null;
            // From scratch, into a new <nav> that takes the old one's place (and its focus).
            redraw = function() {
                var old = kit.root;
                var active:Dynamic = Browser.document.activeElement;
                var focused:Null<String> = active != null && old.contains(active) ? active.getAttribute("data-page-code") : null;
                var drawer = drawerFor(kit, files);
                drawer.prepare(pageCode).then(function(_) {
                    kit.newRoot();
                    dress();
                    if (old.parentNode == box) box.replaceChild(kit.root, old) else box.appendChild(kit.root);
                    kit.drawing();
                    drawer.draw(pageCode);
                    kit.onLate = drawer.refresh;
                    kit.loadTheRest();
                    drawer.complete();
                    if (focused != null) {
                        var again:Dynamic = kit.root.querySelector('[data-page-code="' + focused + '"]');
                        if (again != null) again.focus();
                    }
                    return null;
                }).catchError(function(_) {});  // the first drawing stays
            };
            Promise.all([loaded, note]).then(function(got:Array<Dynamic>) {
                var n:Dynamic = got[1];
                if (n != null && js.Syntax.typeof(n) == "object") kit.hint(n.pictures);
                var drawer = drawerFor(kit, files);
                return drawer.prepare(pageCode).then(function(_) {
                    dress();
                    box.appendChild(kit.root);
                    kit.drawing();
                    var ready = drawer.draw(pageCode);
                    kit.onLate = drawer.refresh;
                    kit.onRedraw = redraw;
                    resolve(drawer);
                    WebEvents.send(ready);
                    kit.loadTheRest();
                    drawer.complete();
                    return null;
                });
            }).catchError(function(e) reject(e));
        });
    }

    static function drawerFor(kit:WebKit, files:WebFiles):WebDrawer {
        return switch (files.typeName) {
            case "horizontal classic pro v 2.0": new WebHorSlide(kit, files, false);
            case "slide down pro v 2.0": new WebHorSlide(kit, files, true);
            case "Mac Horizontal Slider Pro v 2.0": new WebMac(kit, files);
            case "Accordion Pro v 2.0": new WebAccordion(kit, files);
            default: throw "not a menu of ours: " + files.typeName;
        }
    }

    // The note beside the movie ("x.swf" -> "x_html5.json"), when the page did not pass it
    // on; without one (or when it is slow) the drawing just waits for the pictures.
    static function readNote(swfUrl:String):Promise<Dynamic> {
        var path = swfUrl.split("#")[0].split("?")[0];
        if (!~/\.swf$/i.match(path)) return Promise.resolve(null);
        var url = ~/\.swf$/i.replace(path, "_html5.json");
        var read = Browser.window.fetch(url, cast {cache: "no-cache"}).then(function(r) return r.ok ? r.json() : null)
            .catchError(function(_) return null);
        return Promise.race([read, new Promise(function(resolve, _) Browser.window.setTimeout(function() resolve(null), 1000))]);
    }
}
