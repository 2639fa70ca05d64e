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

    // options: {swf, id, variables, width, height, background}. Resolves once the menu is drawn; rejects
    // when this menu cannot be drawn here (the page then falls back to the movie).
    public static function render(box:Element, options:Dynamic):Promise<Dynamic> {
        WebKit.watchGestures();
        return new Promise(function(resolve, reject) {
            var swfUrl = Std.string(options.swf);
            var base = UrlPath.folderOf(new js.html.URL(swfUrl, Browser.document.baseURI).href);
            var vars:Dynamic = options.variables != null ? options.variables : {};
            var pageCode:String = vars.page_code != null ? Std.string(vars.page_code) : "";
            var files = new WebFiles(base);
            var kit = new WebKit(base, Std.parseInt(Std.string(options.width)), Std.parseInt(Std.string(options.height)));
            // The pictures that fix the top-level boxes are named in the structure file:
            // they are asked for at once.
            files.load(function(open) kit.request(firstPictures(open, pageCode), true)).then(function(_) {
                var drawer:WebDrawer = switch (files.typeName) {
                    case "horizontal classic pro v 2.0": new WebHorSlide(kit, files, false);
                    case "slide down pro v 2.0": new WebHorSlide(kit, files, true);
                    case "Mac Horizontal Slider Pro v 2.0": new WebMac(kit, files);
                    case "Accordion Pro v 2.0": new WebAccordion(kit, files);
                    default: throw "not a menu of ours: " + files.typeName;
                }
                return drawer.prepare(pageCode).then(function(_) {
                    if (options.id != null && options.id != "") kit.root.id = Std.string(options.id);
                    if (options.background != null) kit.root.style.background = Std.string(options.background);
                    box.appendChild(kit.root);
                    var ready = drawer.draw(pageCode);
                    kit.onLate = drawer.refresh;
                    resolve(drawer);
                    WebEvents.send(ready);
                    drawer.complete();
                    return null;
                });
            }).catchError(function(e) reject(e));
        });
    }
}

