import js.Browser;
import js.html.Element;
import js.html.Node;

// HTML texts of the menu file, reduced to what the movie's text fields understand:
// only those tags and attributes are copied, links never run script, styles come
// from the menu's own style sheet.
class WebHtml {
    static var TAGS = ["a", "b", "br", "font", "i", "li", "p", "span", "u", "textformat", "img"];
    static var PHRASING = ["a", "b", "font", "i", "span", "u"];
    static var ATTRS:Map<String, Array<String>> = [
        "a" => ["href", "target", "class"], "p" => ["align", "class"], "span" => ["class"],
        "font" => ["color", "face", "size"], "li" => ["class"], "textformat" => ["indent", "leftmargin", "rightmargin"],
        "img" => ["src", "width", "height", "align", "hspace", "vspace"]
    ];

    // The clean copy of `html` as children of `into`.
    public static function fill(into:Element, html:String):Void {
        // An inert document (no window): nothing in it loads or runs while it is read.
        // One serves every text; making a document per text costs more than the rest.
        if (inert == null) inert = Browser.document.implementation.createHTMLDocument("");
        inert.body.innerHTML = AccHtml.prepare(html);
        copy(inert.body, into);
        inert.body.innerHTML = "";
    }

    static var inert:Dynamic;

    static function copy(from:Node, into:Element):Void {
        for (n in from.childNodes) {
            if (n.nodeType == Node.TEXT_NODE) {
                into.appendChild(Browser.document.createTextNode(n.textContent));
                continue;
            }
            if (n.nodeType != Node.ELEMENT_NODE) continue;
            var src:Element = cast n;
            var tag = src.tagName.toLowerCase();
            if (TAGS.indexOf(tag) < 0) {
                // Unknown tags go, their text stays (as in the movie), except script and style bodies.
                if (tag != "script" && tag != "style") copy(src, into);
                continue;
            }
            // Flash texts nest paragraphs anywhere; in a page a block inside a phrase is a block-shown
            // span, and list items stand in a list.
            var block = tag == "p" || tag == "li" || tag == "textformat";
            var inPhrase = block && PHRASING.indexOf(into.tagName.toLowerCase()) >= 0;
            var out = Browser.document.createElement(inPhrase ? "span" : tag == "textformat" ? "div" : tag);
            if (inPhrase) out.style.display = "block";
            var parent = into;
            if (tag == "li" && !inPhrase) {
                var last = into.lastElementChild;
                if (last == null || !last.classList.contains("lk-li")) {
                    last = Browser.document.createElement("ul");
                    last.className = "lk-li";
                    into.appendChild(last);
                }
                parent = last;
            }
            var allowed = ATTRS.exists(tag) ? ATTRS.get(tag) : [];
            for (name in allowed) {
                var v = src.getAttribute(name);
                if (v == null) continue;
                switch (name) {
                    case "href":
                        if (!PageScript.isScriptUrl(v) && !StringTools.startsWith(StringTools.trim(v).toLowerCase(), "event:"))
                            out.setAttribute("href", v);
                    case "src":
                        if (!PageScript.isScriptUrl(v)) out.setAttribute("src", v);
                    case "color": out.style.color = v;
                    case "face": out.style.fontFamily = v;
                    case "size": out.style.fontSize = (~/^\d+$/.match(v) ? v + "px" : v);
                    case "align":
                        if (tag == "p") out.style.textAlign = v else out.setAttribute("align", v);
                    case "leftmargin": out.style.marginLeft = v + "px";
                    case "rightmargin": out.style.marginRight = v + "px";
                    case "indent": out.style.textIndent = v + "px";
                    default: out.setAttribute(name, v);
                }
            }
            if (tag == "a" && out.getAttribute("target") != null && out.getAttribute("target") != "_self")
                out.setAttribute("rel", "noopener");
            parent.appendChild(out);
            copy(src, out);
        }
    }

    // The menu's style sheet scoped to its own text boxes; sizes without a unit are pixels,
    // as in the movie.
    public static function scopedCss(css:String, scope:String):String {
        if (css == null) return "";
        var clean = ~/<\/?[a-zA-Z]/g.replace(css, "");
        clean = ~/(@import|expression|javascript:|url\s*\()/gi.replace(clean, "");
        var out = new StringBuf();
        var rule = ~/([^{}]+)\{([^}]*)\}/g;
        var pos = 0;
        while (rule.matchSub(clean, pos)) {
            var p = rule.matchedPos();
            pos = p.pos + p.len;
            var selectors = [for (sel in rule.matched(1).split(",")) {
                var t = StringTools.trim(sel);
                if (t == "") continue;
                // Flash style sheets name classes and tags alike; both apply inside the scope.
                scope + " " + t;
            }];
            var body = ~/((font-size|margin-left|margin-right|text-indent|letter-spacing)\s*:\s*-?[0-9.]+)\s*(;|$)/gi.replace(rule.matched(2), "$1px$3");
            if (selectors.length > 0) out.add(selectors.join(",") + "{" + body + "}\n");
        }
        return out.toString();
    }
}
