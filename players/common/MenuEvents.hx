import flash.external.ExternalInterface;

// Reports to the page's larkspireMenuEvent function, when the page has one.
class MenuEvents {
    public static var FUNCTION = "larkspireMenuEvent";

    public static function ready(type:Int, items:Int, top:Array<String>):Void {
        var quoted = [for (t in top) haxe.Json.stringify(t)];
        send('{"event":"ready","type":' + type + ',"items":' + items + ',"top":[' + quoted.join(",") + ']}');
    }

    public static function open(pageCode:String):Void {
        send('{"event":"open","pageCode":' + haxe.Json.stringify(pageCode) + '}');
    }

    static function send(json:String):Void {
        if (!ExternalInterface.available) return;
        try {
            var defined:Dynamic = ExternalInterface.call("function(){return typeof window." + FUNCTION + "==='function';}");
            if (defined == false) return;
            ExternalInterface.call(FUNCTION, json);
        } catch (e:Dynamic) {}
    }
}
