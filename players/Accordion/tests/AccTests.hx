// Checks of the accordion movie's reading code, run with haxe --interp.
// Argument: the folder holding the accordion's menu_data.source.xml and open_menu_data.xml.
class AccTests {
    static var failures = 0;
    static var checks = 0;

    static function eq<T>(got:T, want:T, what:String):Void {
        checks++;
        if (got != want) { failures++; Sys.println("FAIL: " + what + ": got " + got + ", want " + want); }
    }

    static function main() {
        var dir = Sys.args()[0];
        fixture(sys.io.File.getContent(dir + "/menu_data.source.xml"), sys.io.File.getContent(dir + "/open_menu_data.xml"));
        panelReading();
        generalReading();
        htmlEntities();
        links();
        Sys.println(checks + " checks, " + failures + " failed");
        Sys.exit(failures == 0 ? 0 : 1);
    }

    static function root(text:String):Xml return Xml.parse(text).firstElement();

    static function fixture(menuText:String, openText:String):Void {
        var s = AccSettings.read(root(menuText), root(openText));
        eq(s.itemCount(), 7, "all panels of the tree");
        eq([for (p in s.panels) p.plainTitle()].join(","), "Welcome,Products,Contact", "top-level titles");
        eq(s.find("1_0_1").plainTitle(), "Reflex", "panel found by its position code");
        eq(s.find("1_0_1").html.indexOf("interchangeable") >= 0, true, "HTML text of a leaf");
        eq(s.find("3") == null, true, "no fourth top-level panel");
        eq(s.panels[0].useImage, true, "picture title");
        eq(s.panels[1].useImage, false, "rectangle title");
        eq(s.find("1_0_0").colourAndAlpha, false, "blur-and-alpha title");
        eq(s.find("1_0_0").blurNotActive, 3, "blur of a closed title");
        eq(s.css.indexOf(".title") >= 0, true, "style sheet text");
        eq(s.footerEnabled, true, "footer on");
        eq(s.footerHtml.indexOf("Write to us") >= 0, true, "footer HTML");
        eq(s.activeEffect, "alpha", "open/closed effect");
        eq(s.effectNotActive, 0.65, "closed effect value");
        var paths = s.mediaPaths();
        eq(paths.indexOf(s.sound), -1, "music is not preloaded");
        eq(paths.indexOf("menu_data/open.mp3") >= 0, true, "opening sound is preloaded");
        eq(paths.indexOf("menu_data/compact_bg.jpg") >= 0, true, "nested panel picture is preloaded");
    }

    static function panel(title:String, main:Bool):String {
        return '<item url="u"><title_area><text pos_x="1" pos_y="2">' + title + '</text>'
            + '<rect wh="20"><color_and_alpha color_active="0x010203" alpha_active="0.5"/></rect></title_area>'
            + (main ? '<main_area bg_image=""><html_field effect_type="fade"/></main_area>' : '') + '</item>';
    }

    static function panelReading():Void {
        // [panels of one level, titles read]: a panel without its main area ends the level.
        var cases:Array<Array<String>> = [
            [panel("A", true) + panel("B", true) + panel("C", true), "A,B,C"],
            [panel("A", true) + panel("B", false) + panel("C", true), "A"],
            [panel("A", false) + panel("B", true), ""],
            [panel("A", true) + '<!-- note -->' + panel("B", true), "A,B"],
            [panel("A", true) + '<other/>' + panel("B", true), "A"],
            ['<item url="u"><title_area><text>T</text></title_area><main_area/></item>' + panel("B", true), ""],
            ['', ""],
        ];
        for (c in cases) {
            var open = root('<menu><menu_structure>' + c[0] + '</menu_structure></menu>');
            var s = AccSettings.read(root('<menu><general/></menu>'), open);
            eq([for (p in s.panels) p.titleText].join(","), c[1], "level " + c[0]);
        }

        var s = AccSettings.read(root('<menu><general/></menu>'), root('<menu><menu_structure>' + panel("A &amp; B", true) + '</menu_structure></menu>'));
        var p = s.panels[0];
        eq(p.titleText, "A & B", "title text is plain text");
        eq(p.colourActive, 0x010203, "title colour");
        eq(p.colourNotActive, 0x888888, "missing colour keeps its default");
        eq(p.alphaActive, 0.5, "title alpha");
        eq(p.alphaNotActive, 0.0, "missing real reads as 0");
        eq(p.effectType, "fade", "text effect");
        eq(p.fromLeft, 0, "missing distances read as 0");
    }

    static function generalReading():Void {
        var s = AccSettings.read(root('<menu><general m_menu_type="Horizontal" m_element_selection_type="mouse_over_type"'
            + ' m_stage_width="400"><css><!-- none --></css></general>'
            + '<active_not_active_effects><!-- c --><saturation active="1" not_active="0.2"/></active_not_active_effects></menu>'), null);
        eq(s.horizontal, true, "layout word in any case");
        eq(s.openOnHover, true, "opening on mouse over");
        eq(s.menuWidth, 400, "menu width defaults to the stage width");
        eq(s.css, "", "style sheet that is only a comment");
        eq(s.activeEffect, "saturation", "effect element after a comment");
        eq(s.effectNotActive, 0.2, "its closed value");
        eq(s.footerEnabled, false, "no footer element");
        eq(s.motionSpeed, 0.0, "missing motion speed reads as 0");
        var d = AccSettings.read(root('<menu><general/></menu>'), null);
        eq(d.openOnHover, false, "clicking opens by default");
        eq(d.horizontal, false, "vertical by default");
    }

    static function htmlEntities():Void {
        var cases:Array<Array<String>> = [
            ["&copy; 2026", "\u00A9 2026"],
            ["a&nbsp;b", "a\u00A0b"],
            ["&#169;&#xA9;", "\u00A9\u00A9"],
            ["&lt;b&gt; &amp; &quot;", "&lt;b&gt; &amp; &quot;"],
            ["&#60;i&#62; &#38; &#34;", "&#60;i&#62; &#38; &#34;"],
            ["&unknown; & plain", "&unknown; & plain"],
            ['<a href="x?a=1&amp;b=2">go</a>', '<a href="x?a=1&amp;b=2">go</a>'],
        ];
        for (c in cases) eq(AccHtml.prepare(c[0]), c[1], "entities in " + c[0]);
    }

    static function links():Void {
        // [HTML, rewritten HTML, addresses and targets collected]
        var cases:Array<Array<String>> = [
            ['<a href="p.html?x=1&amp;y=2">go</a>', '<a href="event:0">go</a>', "p.html?x=1&y=2 _self"],
            ["<A HREF='a.html' target='_blank' class=\"k\">a</A>", "<A href=\"event:0\" target='_blank' class=\"k\">a</A>", "a.html _blank"],
            ['<a target="_top" href="b.html">b</a><a href="c.html">c</a>', '<a target="_top" href="event:0">b</a><a href="event:1">c</a>',
                "b.html _top|c.html _self"],
            ['<a href="event:own">x</a><a name="n">y</a>', '<a href="event:own">x</a><a name="n">y</a>', ""],
            ['<p>no links</p>', '<p>no links</p>', ""],
        ];
        for (c in cases) {
            var got = [];
            eq(AccHtml.routeLinks(c[0], got), c[1], "links of " + c[0]);
            eq([for (l in got) l.url + " " + l.target].join("|"), c[2], "addresses of " + c[0]);
        }
    }
}
