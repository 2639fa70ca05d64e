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

    function readMenu(menu:Xml):Void {
        var g = X.child(menu, "general");
        stageWidth = X.int(g, "m_stage_width", stageWidth);
        stageHeight = X.int(g, "m_stage_height", stageHeight);
        menuWidth = X.int(g, "m_menu_width", stageWidth);
        menuHeight = X.int(g, "m_menu_height", stageHeight);
        offsetX = X.int(g, "m_offset_x", 0);
        offsetY = X.int(g, "m_offset_y", 0);
        layout = X.str(g, "m_menu_type", layout);
        bgImage = X.str(g, "m_main_bg_image");
        preloaderOuter = X.colour(g, "m_preloader_color_outer", preloaderOuter);
        preloaderInner = X.colour(g, "m_preloader_color_inner", preloaderInner);
        motionType = X.str(g, "m_motion_type", motionType);
        motionSpeed = X.real(g, "m_motion_speed");
        selection = X.str(g, "m_element_selection_type", selection);
        showLkpLink = X.bool(g, "m_show_lkp_link", true);
        webmasterText = X.str(g, "m_webmaster_text");
        webmasterUrl = X.str(g, "m_webmaster_url");
        css = AccNode.textOf(X.child(g, "css"));

        var f = X.child(menu, "footer");
        if (f != null) {
            footerEnabled = X.bool(f, "is_enabled", false);
            footerBg = X.str(f, "bg_image");
            footerX = X.int(f, "pos_x", 0);
            footerY = X.int(f, "pos_y", 0);
            var snd = X.child(f, "bg_sound");
            sound = X.str(snd, "sound");
            soundOn = X.str(snd, "image_on");
            soundOff = X.str(snd, "image_off");
            soundX = X.int(snd, "image_x", 0);
            soundY = X.int(snd, "image_y", 0);
            var field = X.child(f, "html_field");
            footerEffect = X.str(field, "effect_type");
            var d = X.child(field, "distances");
            footerLeft = X.int(d, "from_left", 0);
            footerTop = X.int(d, "from_top", 0);
            footerRight = X.int(d, "from_right", 0);
            footerBottom = X.int(d, "from_bottom", 0);
            footerHtml = AccNode.textOf(X.child(field, "text"));
        }

        var h = X.child(menu, "helper_clip");
        helperImage = X.str(h, "bg_image");
        helperX = X.int(h, "pos_x", 0);
        helperY = X.int(h, "pos_y", 0);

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
