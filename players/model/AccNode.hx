import XmlValues as X;

// One accordion panel: its title area, its main area and its sub-panels.
class AccNode {
    public var openSound:String;
    public var url:String;
    public var openWindow:String;
    public var callName:String;
    public var callParam:String;

    public var titleText:String;
    public var titleX:Int;
    public var titleY:Int;
    public var useImage:Bool;
    public var imageActive:String = "";
    public var imageNotActive:String = "";
    public var rectSize:Int = 0;
    public var radiusLeftTop:Int = 0;
    public var radiusRightBottom:Int = 0;
    public var colourAndAlpha:Bool = true;
    public var colourActive:Int = 0x888888;
    public var colourNotActive:Int = 0x888888;
    public var alphaActive:Float = 1.0;
    public var alphaNotActive:Float = 1.0;
    public var blurActive:Int = 3;
    public var blurNotActive:Int = 3;

    public var bgImage:String;
    public var effectType:String;
    public var fromLeft:Int = 0;
    public var fromTop:Int = 0;
    public var fromRight:Int = 0;
    public var fromBottom:Int = 0;
    public var html:String = "";

    public var code:String;
    public var parent:Null<AccNode>;
    public var children:Array<AccNode> = [];

    function new(parent:Null<AccNode>, index:Int) {
        this.parent = parent;
        code = parent == null ? Std.string(index) : parent.code + "_" + index;
    }

    // Reads the panels of one level; a panel without its title or main area ends the level,
    // since the editor reads the file the same way.
    public static function readLevel(first:Null<Xml>, parent:Null<AccNode>):Array<AccNode> {
        var out = [];
        var el = first;
        while (el != null) {
            if (el.nodeType == Xml.Element) {
                if (el.nodeName != "item") break;
                var n = new AccNode(parent, out.length);
                if (!n.read(el)) break;
                out.push(n);
            }
            el = nextSibling(el);
        }
        return out;
    }

    static function nextSibling(el:Xml):Null<Xml> {
        var p = el.parent;
        if (p == null) return null;
        var seen = false;
        for (c in p) {
            if (seen && c.nodeType == Xml.Element) return c;
            if (c == el) seen = true;
        }
        return null;
    }

    function read(el:Xml):Bool {
        openSound = X.str(el, "open_sound");
        url = X.str(el, "url");
        openWindow = X.str(el, "open_window", "_self");
        callName = X.str(el, "call_function_name");
        callParam = X.str(el, "call_function_parameter");

        var title = X.child(el, "title_area");
        var text = X.child(title, "text");
        if (text == null) return false;
        var image = X.child(title, "image");
        var rect = X.child(title, "rect");
        if (image == null && rect == null) return false;
        var main = X.child(el, "main_area");
        if (main == null) return false;

        titleX = X.int(text, "pos_x", 0);
        titleY = X.int(text, "pos_y", 0);
        titleText = textOf(text);
        useImage = image != null;
        if (useImage) {
            imageActive = X.str(image, "active");
            imageNotActive = X.str(image, "not_active");
        } else {
            rectSize = X.int(rect, "wh", 0);
            radiusLeftTop = X.int(rect, "round_rad_left_top", 0);
            radiusRightBottom = X.int(rect, "round_rad_right_bottom", 0);
            var ca = X.child(rect, "color_and_alpha");
            colourAndAlpha = ca != null;
            if (ca != null) {
                colourActive = X.colour(ca, "color_active", colourActive);
                colourNotActive = X.colour(ca, "color_not_active", colourNotActive);
                alphaActive = X.real(ca, "alpha_active");
                alphaNotActive = X.real(ca, "alpha_not_active");
            }
            var ba = X.child(rect, "blur_and_alpha");
            if (ba != null) {
                blurActive = X.int(ba, "blur_xy_active", blurActive);
                blurNotActive = X.int(ba, "blur_xy_not_active", blurNotActive);
                alphaActive = X.real(ba, "alpha_active");
                alphaNotActive = X.real(ba, "alpha_not_active");
            }
        }

        bgImage = X.str(main, "bg_image");
        var field = X.child(main, "html_field");
        effectType = X.str(field, "effect_type");
        var d = X.child(field, "distances");
        fromLeft = X.int(d, "from_left", 0);
        fromTop = X.int(d, "from_top", 0);
        fromRight = X.int(d, "from_right", 0);
        fromBottom = X.int(d, "from_bottom", 0);
        html = textOf(X.child(field, "text"));

        var kids = X.child(el, "children");
        if (kids != null) children = readLevel(kids.firstChild(), this);
        return true;
    }

    // Text or CDATA content of an element; "" for anything else.
    public static function textOf(el:Null<Xml>):String {
        if (el == null) return "";
        var c = el.firstChild();
        if (c == null) return "";
        return (c.nodeType == Xml.PCData || c.nodeType == Xml.CData) ? c.nodeValue : "";
    }

    public function count():Int {
        var n = 1;
        for (c in children) n += c.count();
        return n;
    }

    // The title as plain text, for lists outside the movie.
    public function plainTitle():String {
        return StringTools.trim(StringTools.htmlUnescape(~/<[^>]*>/g.replace(titleText, "")));
    }
}
