import js.Browser;
import js.lib.Promise;

// Both menu files, fetched beside the movie.
class WebFiles {
    public var base(default, null):String;
    public var menu(default, null):Null<Xml>;
    public var open(default, null):Null<Xml>;
    public var typeName(default, null):String = "";

    public function new(base:String) {
        this.base = base;
    }

    public function load():Promise<Dynamic> {
        return Promise.all([text("menu_data.xml"), text("open_menu_data.xml")]).then(function(texts:Array<String>) {
            menu = Unscrambler.menuFromContainer(texts[0]);
            if (menu == null) throw "menu_data.xml is not a readable menu container";
            for (e in Xml.parse(texts[1]).elements()) { open = e; break; }
            if (open == null) throw "open_menu_data.xml has no document element";
            typeName = XmlValues.str(menu, "type");
            if (XmlValues.str(open, "type") != typeName) throw "the two menu files name different types";
            return null;
        });
    }

    function text(name:String):Promise<String> {
        // The editor rewrites these files between previews: always ask the server.
        return Browser.window.fetch(base + name, cast {cache: "no-cache"}).then(function(r) {
            if (!r.ok) throw name + ": HTTP " + r.status;
            return r.text();
        });
    }
}

