// Look of one menu level (the top level, or all submenu levels together).
class HorSlideLevel {
    public static inline var NORMAL = 0;
    public static inline var MOUSEOVER = 1;
    public static inline var SELECTED = 2;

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

    // The attributes come from a reader generated from the editor's setting
    // table (HorSlideKeys), so both read the same keys.
    public function read(level:Xml):Void {
        HorSlideKeys.readLevel(level, this);
        // A non-positive coefficient would make items vanish; such a file means "text height".
        if (!(heightCoef > 0)) heightCoef = 1.0;
    }
}
