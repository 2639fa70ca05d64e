// Checks of the Mac slider movie's reading code, run with haxe --interp.
// Argument: the folder holding the slider's menu_data.source.xml and open_menu_data.xml.
class MacTests {
    static var failures = 0;
    static var checks = 0;

    static function eq<T>(got:T, want:T, what:String):Void {
        checks++;
        if (got != want) { failures++; Sys.println("FAIL: " + what + ": got " + got + ", want " + want); }
    }

    static function main() {
        var dir = Sys.args()[0];
        fixture(sys.io.File.getContent(dir + "/menu_data.source.xml"), sys.io.File.getContent(dir + "/open_menu_data.xml"));
        sliderPictures();
        levelsAndFallbacks();
        Sys.println(checks + " checks, " + failures + " failed");
        Sys.exit(failures == 0 ? 0 : 1);
    }

    static function root(text:String):Xml return Xml.parse(text).firstElement();

    static function fixture(menuText:String, openText:String):Void {
        var s = MacSettings.read(root(menuText), root(openText));
        eq(s.itemCount(), 8, "all items of the tree");
        eq([for (n in s.items) n.text].join(","), "Home,Products,Gallery,Contact", "top-level texts");
        // Position codes: zero-based index per level, joined by "_".
        var products = s.items[1];
        eq(products.children[0].code, "1_0", "first child of the second item");
        eq(products.children[0].children[1].code, "1_0_1", "grandchild code");
        eq(products.children[0].children[1].depth, 3, "grandchild depth");
        eq(s.items[3].callName, "showContactForm", "page function of an item");
        eq(s.items[3].callParam, "sales", "its parameter");
        eq(s.items[2].openWindow, "_blank", "target window");
        // The background music streams; everything else is loaded before drawing.
        var paths = s.mediaPaths();
        eq(paths.indexOf(s.musicPath), -1, "music is not preloaded");
        eq(paths.indexOf("menu_data/pic_home.png") >= 0, true, "item pictures are preloaded");
        eq(paths.indexOf("menu_data/click0.mp3") >= 0, true, "click sounds are preloaded");
    }

    static function sliderPictures():Void {
        var menu = '<menu><spec_menu_params slider_y="99" reflection_floor_y="120"/>'
            + '<slider pos_y="150" field_path="m/field_a.png" left_arrow_path="m/left_a.png" rihgt_arrow_path="m/right_a.png" button_path="m/knob_a.png"/></menu>';
        // [structure file's slider element, expected field, left, right, knob]
        var cases:Array<Array<String>> = [
            ['<slider field_path="m/field_b.png" left_arrow_path="m/left_b.png" rihgt_arrow_path="m/right_b.png" button_path="m/knob_b.png"/>',
                "m/field_b.png", "m/left_b.png", "m/right_b.png", "m/knob_b.png"],
            ['<slider field_path="m/field_b.png"/>', "m/field_b.png", "m/left_a.png", "m/right_a.png", "m/knob_a.png"],
            ['<slider field_path="" button_path="m/knob_b.png"/>', "", "m/left_a.png", "m/right_a.png", "m/knob_b.png"],
            ['', "m/field_a.png", "m/left_a.png", "m/right_a.png", "m/knob_a.png"],
        ];
        for (c in cases) {
            var open = root('<menu><media_to_load><sound/>' + c[0] + '</media_to_load></menu>');
            var s = MacSettings.read(root(menu), open);
            eq([s.fieldPath, s.leftArrowPath, s.rightArrowPath, s.knobPath].join(" "), [c[1], c[2], c[3], c[4]].join(" "),
                "slider pictures with " + c[0]);
            eq(s.sliderY, 150, "slider element's pos_y wins over slider_y");
        }
    }

    static function levelsAndFallbacks():Void {
        var menu = '<menu><spec_menu_params font_name="" menu_width="500"/>'
            + '<level numb="0"><font size="14" color="0x112233" offset_y="3"/></level>'
            + '<level numb="2"><font size="9" color="445566"/></level>'
            + '<mouseover_effect effect_type="3" saturation_val="0.456" saturation_color="0xff0000"/></menu>';
        var s = MacSettings.read(root(menu), null);
        eq(s.fontName, "Arial", "empty font name");
        eq(s.top.size, 14, "level 0 size");
        eq(s.top.colour, 0x112233, "level 0 colour");
        eq(s.top.offsetY, 3, "level 0 offset");
        eq(s.sub.size, 9, "any other level number styles the submenus");
        eq(s.sub.colour, 0x445566, "submenu colour without 0x");
        eq(s.sub.offsetY, 0, "missing offset reads as 0");
        eq(s.levelStyle(4).size, 9, "deep levels use the submenu style");
        eq(s.reflection, true, "reflection is on unless switched off");
        eq(s.sliderSpeed, 25, "default slider speed");
        eq(s.areaWidth, 500, "strip width defaults to the movie width");
        eq(s.tintPercent, 45, "tint strength in whole percent");
        eq(s.tintColour, 0xFF0000, "tint colour");
        eq(s.effectType, 3, "mouseover effect");
        eq(s.itemCount(), 0, "no structure file, no items");
    }
}
