// The JSON texts of the page events, written the same way by the movies and the HTML runtime.
typedef ItemRect = {x:Float, y:Float, width:Float, height:Float};

class MenuEventText {
    public static function ready(type:Int, items:Int, top:Array<String>, rects:Array<ItemRect>):String {
        var quoted = [for (t in top) haxe.Json.stringify(t)];
        return '{"event":"ready","type":' + type + ',"items":' + items + ',"top":[' + quoted.join(",") + '],"rects":'
            + boxes(rects) + '}';
    }

    // `rects`: the top-level items once the submenu has finished opening.
    public static function open(pageCode:String, rects:Array<ItemRect>):String {
        return '{"event":"open","pageCode":' + haxe.Json.stringify(pageCode) + ',"rects":' + boxes(rects) + '}';
    }

    static function boxes(rects:Array<ItemRect>):String {
        return "[" + [for (r in rects) '{"x":' + round(r.x) + ',"y":' + round(r.y) + ',"width":' + round(r.width)
            + ',"height":' + round(r.height) + '}'].join(",") + "]";
    }

    // Tenths of a pixel are plenty to compare two renderings.
    static function round(v:Float):String {
        return Std.string(Math.round(v * 10) / 10);
    }
}
