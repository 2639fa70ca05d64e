import flash.display.LoaderInfo;

// Values the embedding page passes to the movie; all optional.
class Flashvars {
    public static function get(info:LoaderInfo, name:String):String {
        try {
            var params:Dynamic = info.parameters;
            if (params == null) return "";
            var v:Dynamic = Reflect.field(params, name);
            return v == null ? "" : Std.string(v);
        } catch (e:Dynamic) return "";
    }
}
