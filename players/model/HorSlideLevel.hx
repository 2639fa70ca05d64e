// Look of one menu level (the top level, or all submenu levels together).
class HorSlideLevel {
    public static inline var NORMAL = 0;
    public static inline var MOUSEOVER = 1;
    public static inline var SELECTED = 2;
    static var STATES = ["normal", "mouseover", "selected"];

    public var fixedWidth:Int = -1;
    public var distX:Int = 0;
    public var distY:Int = 0;
    public var heightCoef:Float = 1.4;
    // border-icon, icon-text, text-arrow, arrow-border
    public var dist:Array<Int> = [10, 10, 10, 10];
    public var contentOffsetY:Int = 0;
    public var contentAlign:String = "left";
    public var fontSize:Int = 10;
    public var fontColour:Array<Int> = [0x0000FF, 0x00FF00, 0xFF0000];
    public var underline:Array<Bool> = [false, false, false];
    public var bold:Array<Bool> = [false, false, false];
    public var takeGlobalColorize:Bool = true;
    public var colorize:Array<Int> = [0xFFFFFF, 0xFFFFFF, 0xFFFFFF];
    public var saturation:Array<Int> = [0, 0, 0];

    public function new() {}

    public function read(level:Xml):Void {
        fixedWidth = XmlValues.int(level, "fixed_menu_width", fixedWidth);
        distX = XmlValues.int(level, "dist_between_menu_items_x", distX);
        distY = XmlValues.int(level, "dist_between_menu_items_y", distY);
        heightCoef = XmlValues.real(level, "menu_height_coef");
        contentOffsetY = XmlValues.int(level, "menu_content_offset_y", contentOffsetY);
        contentAlign = XmlValues.str(level, "menu_item_content_align", contentAlign);
        var place = XmlValues.child(level, "place_dist");
        if (place != null) for (i in 0...4) dist[i] = XmlValues.int(place, "dist_" + i, dist[i]);
        var font = XmlValues.child(level, "font");
        if (font != null) {
            fontSize = XmlValues.int(font, "size", fontSize);
            for (i in 0...3) {
                fontColour[i] = XmlValues.colour(font, "color_" + STATES[i], fontColour[i]);
                underline[i] = XmlValues.bool(font, "underline_" + STATES[i], underline[i]);
                bold[i] = XmlValues.bool(font, "bold_" + STATES[i], bold[i]);
            }
        }
        var col = XmlValues.child(level, "colorize");
        if (col != null) {
            takeGlobalColorize = XmlValues.bool(col, "take_global_colorize_data", takeGlobalColorize);
            for (i in 0...3) {
                colorize[i] = XmlValues.colour(col, "colorize_color_" + STATES[i], colorize[i]);
                saturation[i] = XmlValues.percent(col, "colorize_saturation_" + STATES[i]);
            }
        }
        // A non-positive coefficient would make items vanish; such a file means "text height".
        if (!(heightCoef > 0)) heightCoef = 1.0;
    }
}
