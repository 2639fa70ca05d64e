// Skin pictures for one level: the item background in three states, optional side
// caps, the submenu arrow and the caps above and below a group of items.
class ItemSkin {
    public var midPaths:Array<String>;
    public var left:String;
    public var right:String;
    public var arrow:String;
    public var top:String;
    public var bottom:String;
    // Stretch the side caps to the item height instead of centring them.
    public var stretchSides:Bool = false;

    public function new(mid:Array<String>, left:String, right:String, arrow:String, top:String, bottom:String) {
        this.midPaths = mid;
        this.left = left;
        this.right = right;
        this.arrow = arrow;
        this.top = top;
        this.bottom = bottom;
    }

    public static function forLevel(s:HorSlideSettings, prefix:String, withSides:Bool):ItemSkin {
        return new ItemSkin(
            [s.path(prefix + "_mid_normal_path"), s.path(prefix + "_mid_mouseover_path"), s.path(prefix + "_mid_selected_path")],
            withSides ? s.path(prefix + "_left_path") : "",
            withSides ? s.path(prefix + "_right_path") : "",
            s.path(prefix + "_arrow_path"),
            s.path(prefix + "_top_path"),
            s.path(prefix + "_bottom_path"));
    }
}
