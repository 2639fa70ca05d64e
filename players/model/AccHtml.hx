// HTML texts of the menu are written for browsers; the player's text field knows only
// the XML entities, so the common named ones are turned into their characters first.
class AccHtml {
    static var NAMED:Map<String, Int> = [
        "nbsp" => 0xA0, "copy" => 0xA9, "reg" => 0xAE, "trade" => 0x2122, "deg" => 0xB0,
        "laquo" => 0xAB, "raquo" => 0xBB, "ndash" => 0x2013, "mdash" => 0x2014, "hellip" => 0x2026,
        "lsquo" => 0x2018, "rsquo" => 0x2019, "ldquo" => 0x201C, "rdquo" => 0x201D, "bull" => 0x2022,
        "middot" => 0xB7, "euro" => 0x20AC, "pound" => 0xA3, "yen" => 0xA5, "cent" => 0xA2,
        "sect" => 0xA7, "para" => 0xB6, "times" => 0xD7, "divide" => 0xF7, "plusmn" => 0xB1
    ];

    public static function prepare(html:String):String {
        if (html == null) return "";
        return ~/&([a-zA-Z]+|#[0-9]+|#x[0-9a-fA-F]+);/g.map(html, function(re) {
            var name = re.matched(1);
            if (name.charAt(0) == "#") {
                var code = name.charAt(1) == "x" || name.charAt(1) == "X"
                    ? Std.parseInt("0x" + name.substr(2)) : Std.parseInt(name.substr(1));
                // The markup characters stay escaped so they are not read as tags.
                if (code == null || code <= 0 || [34, 38, 39, 60, 62].indexOf(code) >= 0) return re.matched(0);
                return String.fromCharCode(code);
            }
            var c = NAMED.get(name);
            return c == null ? re.matched(0) : String.fromCharCode(c);
        });
    }

    // Points every link of the text at an "event:" number, so a click comes back to the
    // movie and opens like a menu item; the player would otherwise keep entities such
    // as &amp; in the address. `links` receives the real addresses and targets.
    public static function routeLinks(html:String, links:Array<{url:String, target:String}>):String {
        return ~/<a\s[^>]*>/gi.map(html, function(tag) {
            var t = tag.matched(0);
            var href = ~/\shref\s*=\s*("([^"]*)"|'([^']*)')/i;
            if (!href.match(t)) return t;
            var url = href.matched(2) != null ? href.matched(2) : href.matched(3);
            if (StringTools.startsWith(url.toLowerCase(), "event:")) return t;
            var target = "_self";
            var tr = ~/\starget\s*=\s*("([^"]*)"|'([^']*)')/i;
            if (tr.match(t)) target = tr.matched(2) != null ? tr.matched(2) : tr.matched(3);
            links.push({url: decode(url), target: decode(target)});
            return href.matchedLeft() + ' href="event:' + (links.length - 1) + '"' + href.matchedRight();
        });
    }

    // Entities of an attribute value, turned into their characters.
    public static function decode(text:String):String {
        var named = ["amp" => "&", "lt" => "<", "gt" => ">", "quot" => '"', "apos" => "'"];
        return ~/&([a-zA-Z]+|#[0-9]+|#x[0-9a-fA-F]+);/g.map(text, function(re) {
            var name = re.matched(1);
            if (name.charAt(0) == "#") {
                var code = name.charAt(1) == "x" || name.charAt(1) == "X"
                    ? Std.parseInt("0x" + name.substr(2)) : Std.parseInt(name.substr(1));
                return code == null || code <= 0 ? re.matched(0) : String.fromCharCode(code);
            }
            if (named.exists(name)) return named.get(name);
            var c = NAMED.get(name);
            return c == null ? re.matched(0) : String.fromCharCode(c);
        });
    }
}
