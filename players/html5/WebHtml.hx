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

    // What the movies' style sheets know (Flash text styles); browsers ignore the
    // few that are no CSS.
    static var CSS_PROPERTIES = ["color", "display", "font-family", "font-size", "font-style", "font-weight",
        "kerning", "leading", "letter-spacing", "margin-left", "margin-right", "text-align", "text-decoration",
        "text-indent"];
    static var CSS_SIZES = ["font-size", "margin-left", "margin-right", "text-indent", "letter-spacing"];

    // The menu's style sheet scoped to its own text boxes; sizes without a unit are pixels,
    // as in the movie. Built from what is allowed rather than by removing what is not:
    // removing "url(" from "uurl(rl(" leaves "url(", and CSS escapes or comments can
    // hide a word from any search. So only the known properties are kept, with values
    // of letters, digits, blanks, quotes and "#.,%-": no function (url, image-set,
    // expression) can be written with those, nor an at-rule, escape or comment.
    public static function scopedCss(css:String, scope:String):String {
        if (css == null) return "";
        var clean = ~/\/\*[\s\S]*?(\*\/|$)/g.replace(css, " ");
        var out = new StringBuf();
        var rule = ~/([^{}]+)\{([^}]*)\}/g;
        var safeSelector = ~/^[A-Za-z0-9_.#:*>+\- ]+$/;
        var safeValue = ~/^[A-Za-z0-9#.,%'" \-]+$/;
        var pos = 0;
        while (rule.matchSub(clean, pos)) {
            var p = rule.matchedPos();
            pos = p.pos + p.len;
            var selectors = [for (sel in rule.matched(1).split(",")) {
                var t = StringTools.trim(~/\s+/g.replace(sel, " "));
                if (t == "" || !safeSelector.match(t)) continue;
                // Flash style sheets name classes and tags alike; both apply inside the scope.
                scope + " " + t;
            }];
            var body = [];
            for (declaration in rule.matched(2).split(";")) {
                var colon = declaration.indexOf(":");
                if (colon < 0) continue;
                var name = StringTools.trim(declaration.substr(0, colon)).toLowerCase();
                var value = StringTools.trim(~/\s+/g.replace(declaration.substr(colon + 1), " "));
                if (CSS_PROPERTIES.indexOf(name) < 0 || value == "" || !safeValue.match(value)) continue;
                if (CSS_SIZES.indexOf(name) >= 0 && ~/^-?[0-9.]+$/.match(value)) value += "px";
                body.push(name + ":" + value);
            }
            if (selectors.length > 0 && body.length > 0) out.add(selectors.join(",") + "{" + body.join(";") + "}\n");
        }
        return out.toString();
    }
}
