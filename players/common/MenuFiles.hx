import flash.display.LoaderInfo;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLLoader;
import flash.net.URLRequest;

// Loads menu_data.xml (scrambled) and open_menu_data.xml from the movie's own folder.
class MenuFiles {
    public var baseUrl(default, null):String;
    public var menu(default, null):Null<Xml>;
    public var open(default, null):Null<Xml>;
    public var error(default, null):String = "";

    public function new(info:LoaderInfo) {
        baseUrl = UrlPath.folderOf(info.url);
    }

    public function resolve(path:String):String {
        return UrlPath.resolve(baseUrl, path);
    }

    public function load(done:Void->Void):Void {
        var pending = 2;
        var finish = function() { if (--pending == 0) done(); };
        fetch("menu_data.xml", function(text) {
            if (text != null) {
                menu = Unscrambler.menuFromContainer(text);
                if (menu == null) error += "menu_data.xml is not a readable menu container. ";
            } else error += "menu_data.xml did not load. ";
            finish();
        });
        fetch("open_menu_data.xml", function(text) {
            if (text != null) {
                try {
                    var doc = Xml.parse(text);
                    for (e in doc.elements()) { open = e; break; }
                } catch (e:Dynamic) {}
                if (open == null) error += "open_menu_data.xml does not parse. ";
            } else error += "open_menu_data.xml did not load. ";
            finish();
        });
    }

    function fetch(name:String, got:Null<String>->Void):Void {
        var loader = new URLLoader();
        var answered = false;
        var answer = function(v:Null<String>) { if (!answered) { answered = true; got(v); } };
        loader.addEventListener(Event.COMPLETE, function(_) answer(Std.string(loader.data)));
        loader.addEventListener(IOErrorEvent.IO_ERROR, function(_) answer(null));
        loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) answer(null));
        // The editor rewrites these files between previews: never take them from a cache.
        var url = baseUrl + name + "?nocache=" + Std.string(Date.now().getTime());
        try loader.load(new URLRequest(url)) catch (e:Dynamic) answer(null);
    }
}
