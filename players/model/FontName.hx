// What a menu's font setting names: "External <file>.swf" is a font movie in menu_data/;
// any other name is a device font, and "Default" or "" the player's sans.
class FontName {
    public static inline var DEFAULT_DEVICE = "_sans";

    public static function isExternal(name:String):Bool {
        return name != null && name.length >= 8 && name.substr(0, 8) == "External";
    }

    public static function deviceName(name:String):String {
        if (name == null) return DEFAULT_DEVICE;
        var n = StringTools.trim(name);
        return (n == "" || n == "Default") ? DEFAULT_DEVICE : n;
    }
}
