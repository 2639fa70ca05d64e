// URL arithmetic for files beside the movie.
class UrlPath {
    // The folder of a URL, with its trailing slash; query and fragment dropped.
    public static function folderOf(url:Null<String>):String {
        if (url == null) return "";
        var cut = url.length;
        for (ch in ["?", "#"]) {
            var p = url.indexOf(ch);
            if (p >= 0 && p < cut) cut = p;
        }
        var path = url.substr(0, cut);
        var slash = Std.int(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")));
        return slash >= 0 ? path.substr(0, slash + 1) : "";
    }

    // Media paths in the files are relative to the menu folder ("menu_data/x.png",
    // either separator); absolute URLs and rooted paths stay as they are.
    public static function resolve(base:String, path:String):String {
        if (path == null || path == "") return "";
        var p = StringTools.replace(path, "\\", "/");
        if (~/^[a-zA-Z][a-zA-Z0-9+.-]*:/.match(p) || StringTools.startsWith(p, "/")) return p;
        return base + p;
    }

    public static function isSound(path:String):Bool {
        return extension(path) == "mp3";
    }

    public static function isClip(path:String):Bool {
        return extension(path) == "swf";
    }

    static function extension(path:String):String {
        var p = path.split("?")[0];
        var dot = p.lastIndexOf(".");
        return dot < 0 ? "" : p.substr(dot + 1).toLowerCase();
    }
}
