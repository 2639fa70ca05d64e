// What a menu file may ask of the page's script: calls by plain function name only,
// and no script links.
class PageScript {
    public static function isFunctionName(name:String):Bool {
        return name != null && ~/^[A-Za-z_$][A-Za-z0-9_$]*(\.[A-Za-z_$][A-Za-z0-9_$]*)*$/.match(name);
    }

    public static function isScriptUrl(url:String):Bool {
        // Browsers ignore blanks and control characters around the scheme.
        var compact = ~/[\x00-\x20]/g.replace(url == null ? "" : url, "").toLowerCase();
        return StringTools.startsWith(compact, "javascript:") || StringTools.startsWith(compact, "vbscript:")
            || StringTools.startsWith(compact, "data:");
    }
}
