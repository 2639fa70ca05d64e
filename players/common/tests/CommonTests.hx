// Checks of the movies' shared reading code, run with haxe --interp.
// Arguments: pairs of (clear menu XML, container written by the editor's scrambler).
class CommonTests {
    static var failures = 0;
    static var checks = 0;

    static function check(ok:Bool, what:String):Void {
        checks++;
        if (!ok) { failures++; Sys.println("FAIL: " + what); }
    }

    static function eq<T>(got:T, want:T, what:String):Void {
        check(got == want, what + ": got " + got + ", want " + want);
    }

    static function main() {
        valueReading();
        containers(Sys.args());
        itemTree();
        levelsAndBehaviour();
        urls();
        Sys.println(checks + " checks, " + failures + " failed");
        Sys.exit(failures == 0 ? 0 : 1);
    }

    static function attr(v:String):Xml {
        var e = Xml.createElement("e");
        e.set("a", v);
        return e;
    }

    static function valueReading():Void {
        // bool: recognised words in any case; anything else keeps the default
        var bools:Array<Array<Dynamic>> = [
            ["Enable", false, true], ["YES", false, true], ["true", false, true], ["1", false, true],
            ["disable", true, false], ["No", true, false], ["0", true, false],
            ["2", true, true], ["2", false, false], ["", true, true], ["on", false, false]];
        for (c in bools) eq(XmlValues.bool(attr(c[0]), "a", c[1]), c[2], "bool '" + c[0] + "'");
        eq(XmlValues.bool(Xml.createElement("e"), "a", true), true, "bool missing");

        // int: leading number; empty keeps the default, no digits give 0
        var ints:Array<Array<Dynamic>> = [
            ["42", 7, 42], ["  -12px", 7, -12], ["+5", 7, 5], ["abc", 7, 0], ["", 7, 7], ["-1", 0, -1]];
        for (c in ints) eq(XmlValues.int(attr(c[0]), "a", c[1]), c[2], "int '" + c[0] + "'");

        // colour: RRGGBB with optional 0x, any case, up to the first non-hex character
        var colours:Array<Array<Dynamic>> = [
            ["0x12AB0C", 0x12AB0C], ["12ab0c", 0x12AB0C], ["0X12ab0cZZ", 0x12AB0C],
            ["0xFFFFFF", 0xFFFFFF], ["zz", 0], ["", 0x555555]];
        for (c in colours) eq(XmlValues.colour(attr(c[0]), "a", 0x555555), c[1], "colour '" + c[0] + "'");

        // real: always assigned, 0 without a number
        var reals:Array<Array<Dynamic>> = [["1.4", 1.4], ["", 0.0], ["abc", 0.0], [" 2.5x", 2.5], ["-0.5", -0.5], ["1e1", 10.0]];
        for (c in reals) eq(XmlValues.real(attr(c[0]), "a"), c[1], "real '" + c[0] + "'");
        eq(XmlValues.realIfPresent(attr(""), "a", 1.0), 1.0, "real kept when empty");

        // saturation: fraction to whole percent, truncated
        var percents:Array<Array<Dynamic>> = [["0.555", 55], ["0.3", 30], ["1", 100], ["0", 0], ["", 0], ["0.999", 99],
            ["0.29", 29], ["0.57", 57], ["0.58", 58]];
        for (c in percents) eq(XmlValues.percent(attr(c[0]), "a"), c[1], "percent '" + c[0] + "'");
    }

    static function sameTree(a:Xml, b:Xml, path:String):Void {
        eq(a.nodeName, b.nodeName, "element at " + path);
        var names = [for (n in a.attributes()) n];
        for (n in b.attributes()) if (names.indexOf(n) < 0) names.push(n);
        for (n in names) eq(a.get(n), b.get(n), path + "@" + n);
        var ac = [for (e in a.elements()) e];
        var bc = [for (e in b.elements()) e];
        eq(ac.length, bc.length, "children of " + path);
        for (i in 0...Std.int(Math.min(ac.length, bc.length))) sameTree(ac[i], bc[i], path + "/" + ac[i].nodeName);
    }

    static function containers(args:Array<String>):Void {
        check(args.length >= 2 && args.length % 2 == 0, "clear/container file pairs given");
        var i = 0;
        while (i + 1 < args.length) {
            var clear = Xml.parse(sys.io.File.getContent(args[i])).firstElement();
            var menu = Unscrambler.menuFromContainer(sys.io.File.getContent(args[i + 1]));
            check(menu != null, args[i + 1] + " unscrambles to a menu element");
            if (menu != null) sameTree(menu, clear, "menu");
            i += 2;
        }
        // Only the container is accepted: a clear menu document is refused.
        check(Unscrambler.menuFromContainer('<?xml version="1.0"?><menu type="x"/>') == null, "clear menu refused");
        check(Unscrambler.menuFromContainer("not xml <") == null, "broken text refused");

        // Key characters outside 33-126 are skipped; blanks do not use up key characters;
        // tab and backspace trade places; mark characters at the start are dropped.
        var key = "\x01B\x7F";   // only 'B' (66) is usable: every printable shifts by 33
        var scrambled = "\u043F" + String.fromCharCode(33 + ((65 - 33) + 33) % 94) + " " + String.fromCharCode(8)
            + String.fromCharCode(33 + ((126 - 33) + 33) % 94);
        eq(Unscrambler.unscrambleText(scrambled, key), "A \t~", "unscramble with a sparse key");
    }

    static function itemTree():Void {
        var open = Xml.parse('<r><media_to_load/><menu_structure><item>'
            + '<item text="A"/><item text="B"><item text="B0"/><note/><item text="B1"><item text="B10"/></item></item>'
            + '<item text="C"/></item></menu_structure></r>').firstElement();
        var root = MenuItemData.readStructure(open);
        eq(root.countAll(), 6, "items counted");
        eq([for (c in root.children) c.text].join(","), "A,B,C", "top-level texts");
        var codes:Array<Array<String>> = [["0", "A"], ["1_1", "B1"], ["1_1_0", "B10"], ["2", "C"]];
        for (c in codes) {
            var it = root.find(c[0]);
            check(it != null && it.text == c[1], "find " + c[0]);
            if (it != null) eq(it.pageCode(), c[0], "page code of " + c[1]);
        }
        for (bad in ["3", "1_2", "x", "1__0", "-1"]) check(root.find(bad) == null, "no item for code '" + bad + "'");
        var b = root.find("1");
        check(b.isAncestorOf(root.find("1_1_0")) && !b.isAncestorOf(root.find("2")), "ancestry");

        var it = MenuItemData.readStructure(Xml.parse('<r><menu_structure><item><item text="t" take_level_colorize_data="0" '
            + 'colorize_color_mouseover="00ff00" colorize_saturation_selected="0.45"/></item></menu_structure></r>').firstElement()).children[0];
        eq(it.takeLevelColorize, false, "own tint flag");
        eq(it.colorize[1], 0x00FF00, "own mouseover tint");
        eq(it.colorize[0], 0xFFFFFF, "missing tint is white");
        eq(it.saturation[2], 45, "own selected saturation");
        eq(it.openWindow, "_self", "missing open_window");
    }

    static function levelsAndBehaviour():Void {
        var menu = Xml.parse('<menu><spec_menu_params webmaster_text="" webmaster_url="http://x/" colorize_saturation="0.25" '
            + 'manual_pos_X="5" base_shift_x="9" appear_effect_pos_type="2"/>'
            + '<level numb="0" fixed_menu_width="-1" menu_height_coef="1.6"><font size="12"/></level>'
            + '<level numb="3" fixed_menu_width="160" menu_height_coef="1.4"><place_dist dist_0="4"/><font size="11" bold_selected="1"/>'
            + '<colorize take_global_colorize_data="0" colorize_saturation_normal="0.1"/></level>'
            + '<app_disapp_eff><eff_pos base_speed="6"/><eff_opacity time_to_appear="0.5"/><eff_rotation max_rot_amplitude="15"/></app_disapp_eff>'
            + '</menu>').firstElement();
        var open = Xml.parse('<r><media_to_load lev0_left_path="menu_data/l.png" snd_click_path="menu_data/c.mp3"/></r>').firstElement();
        var s = new HorSlideSettings();
        s.webmasterText = "kept";
        s.read(menu, open, false);
        eq(s.posX, 5, "horizontal menu uses manual_pos_X");
        eq(s.webmasterText, "kept", "empty webmaster text keeps both");
        eq(s.webmasterUrl, "", "webmaster url kept with it");
        eq(s.colorizeOn(), true, "colorize on from saturation");
        eq(s.levelSub.fixedWidth, 160, "numb 3 fills the submenu level");
        eq(s.levelSub.dist[0], 4, "submenu border distance");
        eq(s.levelSub.dist[1], 10, "missing distance keeps 10");
        eq(s.levelSub.bold[2], true, "bold selected");
        eq(s.levelSub.takeGlobalColorize, false, "level's own tint");
        eq(s.levelSub.saturation[0], 10, "level saturation");
        eq(s.level(1), s.levelTop, "depth 1 is the top level");
        eq(s.level(3), s.levelSub, "deeper levels share the submenu level");
        eq(s.behaviour.appearPos, 2, "appear position type");
        eq(s.behaviour.baseSpeed, 6.0, "eff_pos read");
        eq(s.behaviour.pos.timeToAppear, 1.0, "missing position time keeps 1");
        eq(s.behaviour.opacity.timeToAppear, 0.5, "opacity read");
        eq(s.behaviour.rotation.timeToAppear, 1.0, "groups after a missing eff_scale stay unread");
        eq(s.behaviour.maxRotAmplitude, 0.0, "rotation amplitude unread");
        eq(s.sounds().join(","), "menu_data/c.mp3", "sounds kept apart");
        eq(s.pictures().join(","), "menu_data/l.png", "pictures");

        // The additional image's sound comes from the effect element, which only the horizontal menu reads.
        var effects:Array<Array<String>> = [
            ['<illustration_clip_eff snd_path="menu_data/e.mp3"><filter kind="blur"/></illustration_clip_eff>', "menu_data/e.mp3"],
            ['<illustration_clip_eff snd_path=""/>', ""], ['<illustration_clip_eff/>', ""], ['', ""]];
        for (c in effects) {
            var m = Xml.parse('<menu><spec_menu_params/>' + c[0] + '</menu>').firstElement();
            var hor = new HorSlideSettings();
            hor.read(m, open, false);
            eq(hor.illustrationSound, c[1], "effect sound of " + c[0]);
            eq(hor.sounds().join(","), [for (p in ["menu_data/c.mp3", c[1]]) if (p != "") p].join(","), "sounds with " + c[0]);
            var sd = new HorSlideSettings();
            sd.read(m, open, true);
            eq(sd.sounds().join(","), "menu_data/c.mp3", "slide-down plays no effect sound: " + c[0]);
        }

        var slide = new HorSlideSettings();
        slide.read(menu, open, true);
        eq(slide.posX, 9, "slide-down uses base_shift_x");
    }

    static function urls():Void {
        var folders:Array<Array<String>> = [
            ["http://h/a/b/menu.swf", "http://h/a/b/"], ["http://h/a/menu.swf?x=1/2#f", "http://h/a/"],
            ["menu.swf", ""], ["file:///C:\\m\\menu.swf", "file:///C:\\m\\"]];
        for (c in folders) eq(UrlPath.folderOf(c[0]), c[1], "folder of " + c[0]);
        eq(UrlPath.resolve("http://h/m/", "menu_data\\a.png"), "http://h/m/menu_data/a.png", "relative media path");
        eq(UrlPath.resolve("http://h/m/", "http://cdn/x.png"), "http://cdn/x.png", "absolute media path");
        eq(UrlPath.resolve("http://h/m/", ""), "", "empty media path");
        check(UrlPath.isSound("menu_data/A.MP3") && !UrlPath.isSound("menu_data/mp3.png"), "sound by extension");

        for (n in ["go", "menu.open", "$x", "_a1.b_2"]) check(PageScript.isFunctionName(n), "function name " + n);
        for (n in ["", "alert(1)", "a;b", "a .b", "1a", "a..b", "a.", "window['x']"])
            check(!PageScript.isFunctionName(n), "not a function name: " + n);
        for (u in ["javascript:alert(1)", " JavaScript:x", "java\tscript:x", "vbscript:x", "data:text/html,x"])
            check(PageScript.isScriptUrl(u), "script link " + u);
        for (u in ["page.html", "http://h/javascript:x", "mailto:a@b", "#top"])
            check(!PageScript.isScriptUrl(u), "plain link " + u);

        eq(SearchQuery.url(" red shoes ", true, "www.example.com", "http://x/?q="),
            "http://www.google.com/search?q=red%20shoes+site%3Awww.example.com", "google search");
        eq(SearchQuery.url("a&b", false, "www.example.com", "http://x/forum/search.php?sid="),
            "http://x/forum/search.php?sid=a%26b", "custom search");
        eq(SearchQuery.url("a", false, "", ""), "http://www.google.com/search?q=a", "no custom address falls back to google");
    }
}
