// Attribute readers with the menu files' value rules: a missing or unreadable value
// keeps the caller's default, except reals, which read as 0 when empty.
class XmlValues {
    public static function child(parent:Null<Xml>, name:String):Null<Xml> {
        if (parent == null) return null;
        for (e in parent.elementsNamed(name)) return e;
        return null;
    }

    public static function children(parent:Null<Xml>, name:String):Array<Xml> {
        var out = [];
        if (parent != null) for (e in parent.elementsNamed(name)) out.push(e);
        return out;
    }

    public static function str(el:Null<Xml>, name:String, def:String = ""):String {
        if (el == null || el.nodeType != Xml.Element) return def;
        var v = el.get(name);
        return v == null ? def : v;
    }

    public static function has(el:Null<Xml>, name:String):Bool {
        return el != null && el.nodeType == Xml.Element && el.exists(name);
    }

    public static function bool(el:Null<Xml>, name:String, def:Bool):Bool {
        var v = parseBool(str(el, name));
        return v == null ? def : v;
    }

    public static function parseBool(text:String):Null<Bool> {
        switch (text.toLowerCase()) {
            case "1", "true", "yes", "enable": return true;
            case "0", "false", "no", "disable": return false;
            default: return null;
        }
    }

    public static function int(el:Null<Xml>, name:String, def:Int):Int {
        var v = str(el, name);
        return v == "" ? def : parseLeadingInt(v);
    }

    // Leading blanks and a sign are allowed; no digits give 0.
    public static function parseLeadingInt(text:String):Int {
        var i = 0;
        while (i < text.length && isBlank(text.charCodeAt(i))) i++;
        var neg = false;
        if (i < text.length && (text.charAt(i) == "-" || text.charAt(i) == "+")) {
            neg = text.charAt(i) == "-";
            i++;
        }
        var n = 0;
        while (i < text.length) {
            var c = text.charCodeAt(i);
            if (c < 48 || c > 57) break;
            n = n * 10 + (c - 48);
            i++;
        }
        return neg ? -n : n;
    }

    // Colour as 0xRRGGBB; "0x" optional, any case, ends at the first non-hex character.
    public static function colour(el:Null<Xml>, name:String, def:Int):Int {
        var v = str(el, name);
        return v == "" ? def : parseHex(v);
    }

    public static function parseHex(text:String):Int {
        var t = text.toUpperCase();
        var i = StringTools.startsWith(t, "0X") ? 2 : 0;
        var n = 0;
        while (i < t.length) {
            var c = t.charCodeAt(i);
            var d = (c >= 48 && c <= 57) ? c - 48 : (c >= 65 && c <= 70) ? c - 55 : -1;
            if (d < 0) break;
            n = (n << 4) | d;
            i++;
        }
        return n & 0xFFFFFF;
    }

    // Reals are always assigned: no leading number gives 0.
    public static function real(el:Null<Xml>, name:String):Float {
        return parseLeadingReal(str(el, name));
    }

    // For the few reals that keep their previous value when absent.
    public static function realIfPresent(el:Null<Xml>, name:String, def:Float):Float {
        var v = str(el, name);
        return v == "" ? def : parseLeadingReal(v);
    }

    public static function parseLeadingReal(text:String):Float {
        var re = ~/^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)/;
        if (!re.match(text)) return 0.0;
        var f = Std.parseFloat(re.matched(1));
        return Math.isNaN(f) ? 0.0 : f;
    }

    // Saturation stored as a fraction, used as a whole percent truncated toward zero.
    // Like any real, an empty value reads as 0.
    public static function percent(el:Null<Xml>, name:String):Int {
        // percent/100 times 100 can land a hair below the whole number
        // (0.29 * 100 = 28.999999999999996); the editor reads it the same way.
        var p = parseLeadingReal(str(el, name)) * 100;
        p += p >= 0 ? 1e-7 : -1e-7;
        return Std.int(p);
    }

    static inline function isBlank(c:Int):Bool {
        return c == 32 || c == 9 || c == 10 || c == 13;
    }
}
