import js.Browser;

// Reports to the page's larkspireMenuEvent function, as the movies do.
class WebEvents {
    public static function send(json:String):Void {
        var f:Dynamic = untyped Browser.window.larkspireMenuEvent;
        if (js.Syntax.typeof(f) == "function") try f(json) catch (e:Dynamic) {}
    }

    public static function open(code:String, rects:Array<MenuEventText.ItemRect>):Void {
        send(MenuEventText.open(code, rects));
    }
}
