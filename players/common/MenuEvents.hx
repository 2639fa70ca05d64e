import flash.external.ExternalInterface;

// Reports to the page's larkspireMenuEvent function, when the page has one.
class MenuEvents {
    public static var FUNCTION = "larkspireMenuEvent";

    // `rects`: where each top-level item stands in the movie, so a page (and the
    // browser tests) can compare this movie with the HTML rendering of the same menu.
    public static function ready(type:Int, items:Int, top:Array<String>, rects:Array<flash.geom.Rectangle>):Void {
        send(MenuEventText.ready(type, items, top, plain(rects)));
    }

    public static function open(pageCode:String, rects:Array<flash.geom.Rectangle>):Void {
        send(MenuEventText.open(pageCode, plain(rects)));
    }

    static function plain(rects:Array<flash.geom.Rectangle>):Array<MenuEventText.ItemRect> {
        return [for (r in rects) {x: r.x, y: r.y, width: r.width, height: r.height}];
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
