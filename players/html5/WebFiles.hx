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

    // `onOpen` gets the structure file as soon as it is read, while the scrambled
    // settings are still being decoded.
    public function load(onOpen:Xml->Void):Promise<Dynamic> {
        var structure = text("open_menu_data.xml").then(function(t:String) {
            for (e in Xml.parse(t).elements()) { open = e; break; }
            if (open == null) throw "open_menu_data.xml has no document element";
            try onOpen(open) catch (e:Dynamic) {}
            return null;
        });
        return Promise.all([text("menu_data.xml"), structure]).then(function(texts:Array<Dynamic>) {
            menu = Unscrambler.menuFromContainer(texts[0]);
            if (menu == null) throw "menu_data.xml is not a readable menu container";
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

