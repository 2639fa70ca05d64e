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
}
