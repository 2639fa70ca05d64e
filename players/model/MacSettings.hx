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
    public var musicOnPath = "";
    public var musicOffPath = "";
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

    function readMenu(menu:Xml):Void {
        var p = X.child(menu, "spec_menu_params");
        width = X.int(p, "menu_width", width);
        height = X.int(p, "menu_height", height);
        areaWidth = X.int(p, "slider_and_pic_area_width", width);
        picLeft = X.int(p, "pic_area_left_offset", 0);
        picRight = X.int(p, "pic_area_right_offset", 0);
        floorY = X.int(p, "reflection_floor_y", floorY);
        gap = X.int(p, "dist_between_items", gap);
        bgPath = X.str(p, "bg_path");
        fadeWidth = X.int(p, "image_border_fade_width", 0);
        fontName = X.str(p, "font_name");
        if (fontName == "") fontName = "Arial";
        showLkpLink = X.bool(p, "show_lkp_link", true);
        webmasterText = X.str(p, "webmaster_text");
        webmasterUrl = X.str(p, "webmaster_url");
        motionBlur = X.bool(p, "is_motion_blur_enabled", false);
        snow = X.bool(p, "is_snow_enabled", false);
        reflection = X.bool(p, "is_reflection_enabled", true);
        sliderSpeed = X.int(p, "slider_speed", 25);
        // The slider's own element is authoritative; the copies in spec_menu_params are fallbacks.
        sliderY = X.int(p, "slider_y", floorY + 40);
        arrowShift = X.int(p, "slider_arrow_shift", 0);
        readSlider(X.child(menu, "slider"));

        for (level in X.children(menu, "level")) {
            var font = X.child(level, "font");
            if (font == null) continue;
            var style = X.int(level, "numb", 0) == 0 ? top : sub;
            style.size = X.int(font, "size", style.size);
            style.colour = X.colour(font, "color", style.colour);
            style.offsetY = X.int(font, "offset_y", 0);
        }

        var m = X.child(menu, "bg_music");
        musicLoop = X.bool(m, "need_to_loop", false);
        musicPath = X.str(m, "path_music");
        musicOnPath = X.str(m, "path_image_on");
        musicOffPath = X.str(m, "path_image_off");
        musicX = X.int(m, "pos_x", 0);
        musicY = X.int(m, "pos_y", 0);

        var e = X.child(menu, "mouseover_effect");
        effectType = X.int(e, "effect_type", 0);
        timeIn = X.realIfPresent(e, "time_to_select_in", timeIn);
        timeOut = X.realIfPresent(e, "time_to_select_out", timeOut);
        glowColour = X.colour(e, "glow_color", 0xFFFFFF);
        tintColour = X.colour(e, "saturation_color", 0xFFFFFF);
        tintPercent = X.percent(e, "saturation_val");
    }

    function readSlider(slider:Null<Xml>):Void {
        if (slider == null) return;
        sliderY = X.int(slider, "pos_y", sliderY);
        arrowShift = X.int(slider, "arrow_shift", arrowShift);
        readSliderPaths(slider);
    }

    function readSliderPaths(slider:Null<Xml>):Void {
        if (slider == null) return;
        if (X.has(slider, "field_path")) fieldPath = X.str(slider, "field_path");
        if (X.has(slider, "left_arrow_path")) leftArrowPath = X.str(slider, "left_arrow_path");
        if (X.has(slider, "rihgt_arrow_path")) rightArrowPath = X.str(slider, "rihgt_arrow_path");
        if (X.has(slider, "button_path")) knobPath = X.str(slider, "button_path");
    }

    function readStructure(open:Xml):Void {
        var media = X.child(open, "media_to_load");
        var sound = X.child(media, "sound");
        clickTopPath = X.str(sound, "level0_click_path");
        clickSubPath = X.str(sound, "level1_click_path");
        overSubPath = X.str(sound, "level1_mouseover_path");
        // The structure file is written last, so its slider pictures win.
        readSliderPaths(X.child(media, "slider"));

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
}
