import XmlValues as X;

// Everything the accordion movie reads from its two files.
class AccSettings {
    public var stageWidth = 300;
    public var stageHeight = 500;
    public var menuWidth = 0;
    public var menuHeight = 0;
    public var offsetX = 0;
    public var offsetY = 0;
    public var layout = "vertical";
    public var bgImage = "";
    public var preloaderOuter = 0x1E1E1E;
    public var preloaderInner = 0x515151;
    public var motionType = "simple";
    public var motionSpeed = 10.0;
    public var selection = "mouse_click_type";
    public var showLkpLink = true;
    public var webmasterText = "";
    public var webmasterUrl = "";
    public var css = "";

    public var footerEnabled = false;
    public var footerBg = "";
    public var footerX = 0;
    public var footerY = 0;
    public var sound = "";
    public var soundOn = "";
    public var soundOff = "";
    public var soundX = 0;
    public var soundY = 0;
    public var footerEffect = "";
    public var footerLeft = 0;
    public var footerTop = 0;
    public var footerRight = 0;
    public var footerBottom = 0;
    public var footerHtml = "";

    public var helperImage = "";
    public var helperX = 0;
    public var helperY = 0;

    public var activeEffect = "alpha";
    public var effectActive = 1.0;
    public var effectNotActive = 1.0;

    public var panels:Array<AccNode> = [];

    public function new() {}

    public static function read(menu:Xml, open:Null<Xml>):AccSettings {
        var s = new AccSettings();
        s.readMenu(menu);
        if (open != null) {
            var structure = X.child(open, "menu_structure");
            if (structure != null) s.panels = AccNode.readLevel(structure.firstChild(), null);
        }
        return s;
    }

    // The attributes come from a reader generated from the editor's setting
    // tables (AccKeys); the fallbacks and the effect element are read here.
    function readMenu(menu:Xml):Void {
        AccKeys.readGeneral(menu, this);
        // A menu size the file lacks is the stage size.
        var g = X.child(menu, "general");
        if (X.str(g, "m_menu_width") == "") menuWidth = stageWidth;
        if (X.str(g, "m_menu_height") == "") menuHeight = stageHeight;

        var effects = X.child(menu, "active_not_active_effects");
        if (effects != null) for (e in effects.elements()) {
            activeEffect = e.nodeName;
            effectActive = X.real(e, "active");
            effectNotActive = X.real(e, "not_active");
            break;
        }
    }

    public var horizontal(get, never):Bool;
    function get_horizontal():Bool return layout.toLowerCase() == "horizontal";

    public var openOnHover(get, never):Bool;
    function get_openOnHover():Bool return selection.toLowerCase().indexOf("over") >= 0;

    public function itemCount():Int {
        var n = 0;
        for (p in panels) n += p.count();
        return n;
    }

    // Every picture and short sound the movie needs before it draws; the music streams.
    public function mediaPaths():Array<String> {
        var out = [bgImage, helperImage];
        if (footerEnabled) out = out.concat([footerBg, soundOn, soundOff]);
        var stack = panels.copy();
        while (stack.length > 0) {
            var n = stack.pop();
            out.push(n.imageActive);
            out.push(n.imageNotActive);
            out.push(n.bgImage);
            out.push(n.openSound);
            for (c in n.children) stack.push(c);
        }
        return out;
    }

    public function find(code:String):Null<AccNode> {
        var stack = panels.copy();
        while (stack.length > 0) {
            var n = stack.pop();
            if (n.code == code) return n;
            for (c in n.children) stack.push(c);
        }
        return null;
    }
}
