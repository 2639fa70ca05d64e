import XmlValues as X;

// Text settings of one item level.
typedef MacLevelStyle = {
    size:Int,
    colour:Int,
    offsetY:Int
}

// Everything the slider movie reads from its two files.
class MacSettings {
    public var width = 600;
    public var height = 250;
    public var areaWidth = 560;
    public var picLeft = 0;
    public var picRight = 0;
    public var floorY = 150;
    public var gap = 10;
    public var bgPath = "";
    public var fadeWidth = 0;
    public var fontName = "Arial";
    public var showLkpLink = true;
    public var webmasterText = "";
    public var webmasterUrl = "";

    public var motionBlur = false;
    public var snow = false;
    public var reflection = true;
    public var sliderSpeed = 25;

    public var sliderY = 0;
    public var arrowShift = 0;
    public var fieldPath = "";
    public var leftArrowPath = "";
    public var rightArrowPath = "";
    public var knobPath = "";

    public var top:MacLevelStyle = {size: 10, colour: 0x0000FF, offsetY: 0};
    public var sub:MacLevelStyle = {size: 10, colour: 0x0000FF, offsetY: 0};

    public var musicLoop = false;
    public var musicPath = "";
    public var musicImageOn = "";
    public var musicImageOff = "";
    // The music button pictures under their older names.
    public var musicOnPath(get, never):String;
    public var musicOffPath(get, never):String;
    public var musicX = 0;
    public var musicY = 0;

    public var effectType = 0;
    public var timeIn = 0.3;
    public var timeOut = 0.3;
    public var glowColour = 0xFFFFFF;
    public var tintColour = 0xFFFFFF;
    public var tintPercent = 0;

    public var clickTopPath = "";
    public var clickSubPath = "";
    public var overSubPath = "";

    public var items:Array<MacNode> = [];

    public function new() {}

    public static function read(menu:Xml, open:Null<Xml>):MacSettings {
        var s = new MacSettings();
        s.readMenu(menu);
        if (open != null) s.readStructure(open);
        return s;
    }

    // The attributes come from readers generated from the editor's setting
    // tables (MacKeys); the fallbacks and the values the movie reads its own way are here.
    function readMenu(menu:Xml):Void {
        MacKeys.readGeneral(menu, this);
        var p = X.child(menu, "spec_menu_params");
        if (X.str(p, "slider_and_pic_area_width") == "") areaWidth = width;
        // The slider's own element is authoritative; the copy in spec_menu_params is a fallback.
        if (X.str(p, "slider_y") == "" && X.str(X.child(menu, "slider"), "pos_y") == "") sliderY = floorY + 40;

        for (level in X.children(menu, "level")) MacKeys.readLevel(level, X.int(level, "numb", 0) == 0 ? top : sub);
        MacKeys.readMusic(menu, this);
        MacKeys.readBehaviour(menu, this);

        var e = X.child(menu, "mouseover_effect");
        timeIn = X.realIfPresent(e, "time_to_select_in", timeIn);
        timeOut = X.realIfPresent(e, "time_to_select_out", timeOut);
        tintPercent = X.percent(e, "saturation_val");
    }

    function readStructure(open:Xml):Void {
        // The structure file is written last, so its slider pictures win.
        MacKeys.readMedia(open, this);

        var wrapper = X.child(X.child(open, "menu_structure"), "item");
        if (wrapper == null) return;
        var i = 0;
        for (el in wrapper.elementsNamed("item")) items.push(new MacNode(el, null, i++));
    }

    public function itemCount():Int {
        var n = 0;
        for (it in items) n += it.count();
        return n;
    }

    // Every picture and short sound the movie needs before it draws; the music streams.
    public function mediaPaths():Array<String> {
        var out = [bgPath, fieldPath, leftArrowPath, rightArrowPath, knobPath,
            musicOnPath, musicOffPath, clickTopPath, clickSubPath, overSubPath];
        var stack = items.copy();
        while (stack.length > 0) {
            var n = stack.pop();
            out.push(n.image);
            for (c in n.children) stack.push(c);
        }
        return out;
    }

    public function levelStyle(depth:Int):MacLevelStyle {
        return depth <= 1 ? top : sub;
    }

    function get_musicOnPath():String return musicImageOn;
    function get_musicOffPath():String return musicImageOff;
}
