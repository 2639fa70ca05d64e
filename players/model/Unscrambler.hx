// Turns the scrambled container of menu_data.xml back into the clear menu document.
class Unscrambler {
    // Characters a UTF-8 byte-order mark becomes when an editor read it as Cyrillic text.
    static var MARK_CHARS = [0x043F, 0x00BB, 0x0457];

    // Reverses the key shift on printable ASCII; everything else passes through.
    public static function unscrambleText(text:String, key:String):String {
        var out = new StringBuf();
        var k = 0;
        var keyLen = key.length;
        var keyUsable = false;
        for (i in 0...keyLen) {
            var d = key.charCodeAt(i);
            if (d >= 33 && d <= 126) { keyUsable = true; break; }
        }
        for (i in 0...text.length) {
            var c = text.charCodeAt(i);
            if (c >= 33 && c <= 126 && keyUsable) {
                var d = 0;
                while (true) {
                    d = key.charCodeAt(k);
                    k = (k + 1) % keyLen;
                    if (d >= 33 && d <= 126) break;
                }
                var v = ((c - 33) - (d - 33)) % 94;
                if (v < 0) v += 94;
                c = 33 + v;
            }
            if (i < 3 && MARK_CHARS.indexOf(c) >= 0) continue;
            if (c == 9) c = 8 else if (c == 8) c = 9;
            out.addChar(c);
        }
        return out.toString();
    }

    // The scrambled payload: every CDATA (or text) piece inside <main>, joined.
    // The writer may split the payload into several sections; surrounding blanks are layout.
    public static function payloadOf(container:Xml):Null<String> {
        var root = container;
        if (root.nodeType == Xml.Document) root = firstElement(root);
        if (root == null || root.nodeName != "main") return null;
        var buf = new StringBuf();
        var sawCData = false;
        for (child in root) {
            if (child.nodeType == Xml.CData) { buf.add(child.nodeValue); sawCData = true; }
        }
        if (!sawCData) {
            for (child in root) if (child.nodeType == Xml.PCData) buf.add(child.nodeValue);
        }
        return StringTools.trim(buf.toString());
    }

    // Container text → the `menu` element, or null when the text is not a container
    // or does not hold a menu document.
    public static function menuFromContainer(containerText:String):Null<Xml> {
        var container:Xml;
        try container = Xml.parse(containerText) catch (e:Dynamic) return null;
        var payload = payloadOf(container);
        if (payload == null) return null;
        var clear = unscrambleText(payload, ScrambleKey.VALUE);
        var doc:Xml;
        try doc = Xml.parse(clear) catch (e:Dynamic) return null;
        var root = firstElement(doc);
        return (root != null && root.nodeName == "menu") ? root : null;
    }

    static function firstElement(doc:Xml):Null<Xml> {
        for (c in doc) if (c.nodeType == Xml.Element) return c;
        return null;
    }
}
