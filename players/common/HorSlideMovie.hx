import flash.display.DisplayObject;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.utils.Timer;
import flash.events.TimerEvent;

// What the horizontal classic and slide-down menus share: their settings and levels,
// background, item views with hover/selected states, tint, sounds, the additional
// image, search, music, the right-click menu and the reports to the page.
class HorSlideMovie extends MenuMovie {
    public var settings(default, null) = new HorSlideSettings();
    public var tree(default, null):MenuItemData;
    public var effects(default, null):Effects;
    var typeCode:Int;
    var slideDown:Bool;
    var areaW:Float = 0;
    var areaH:Float = 0;
    var bgLayer = new Sprite();
    // Menu content at the configured position.
    var menuLayer = new Sprite();
    var overLayer = new Sprite();
    var views = new Map<MenuItemData, ItemView>();
    var selectedItem:Null<MenuItemData>;
    var illustration:Null<Sprite>;
    var illustrationFx:IllustrationEffect;
    var search:Null<SearchBox>;
    var music:Null<MusicButton>;

    public function new(typeCode:Int, slideDown:Bool) {
        this.typeCode = typeCode;
        this.slideDown = slideDown;
        super();
    }

    override function readSettings():Void {
        settings.read(files.menu, files.open, slideDown);
        tree = MenuItemData.readStructure(files.open);
    }

    override function preloaderColours():{outer:Int, inner:Int} {
        return {outer: settings.preloaderOuter, inner: settings.preloaderInner};
    }

    override function mediaPaths():Array<String> {
        var out = settings.pictures();
        tree.collectMedia(out);
        return out;
    }

    override function fontSetting():String {
        return settings.fontName;
    }

    override function build():Void {
        areaW = settings.width > 0 ? settings.width : stage.stageWidth;
        areaH = settings.height > 0 ? settings.height : stage.stageHeight;
        effects = new Effects(settings.behaviour, settings.disableEffects, settings.physics);
        illustrationFx = new IllustrationEffect(settings.illustrationEffect);
        media.loadInBackground(settings.sounds());

        addChild(bgLayer);
        var bg = Background.create(media, settings.path("bg_path"), areaW, areaH, settings.bgAlignX, settings.bgAlignY,
            settings.bgTile, settings.bgStretchX, settings.bgStretchY);
        if (bg != null) {
            if (slideDown && settings.colorizeBg && settings.colorizeOn())
                Tint.apply(bg, settings.colorizeColour, settings.colorizeSaturation);
            bgLayer.addChild(bg);
        }
        menuLayer.x = settings.posX;
        menuLayer.y = settings.posY;
        menuLayer.name = "menu";
        addChild(menuLayer);
        addChild(overLayer);
        overLayer.mouseEnabled = false;
        overLayer.mouseChildren = false;

        buildMenu();

        if (settings.searchButton) {
            var lv = settings.levelTop;
            search = new SearchBox(media, settings.path("search_button_path"), settings.searchButtonText, fontName,
                fontEmbedded, Std.int(Math.max(9, Math.min(lv.fontSize, 14))), 110, settings.searchSite,
                settings.customSearch, settings.useGoogleSearch, settings.searchWindow);
            addChild(search);
            placeSearch(search);
        }
        if (settings.musicPath != "") {
            music = new MusicButton(media, files, settings.musicPath, settings.musicImageOn, settings.musicImageOff, settings.musicLoop);
            music.x = settings.musicX;
            music.y = settings.musicY;
            addChild(music);
        }
        CreditMenu.install(flash.Lib.current, settings.webmasterText, settings.webmasterUrl, settings.showProductLink);

        var current = tree.find(pageCodeFlashvar());
        if (current != null) select(current);
        menuShown(current);
        MenuEvents.ready(typeCode, tree.countAll(), [for (c in tree.children) c.text], [for (c in tree.children) homeRect(c)]);
    }

    // Where a laid-out item stands in the movie, whatever its appear effect is doing.
    function topRects():Array<flash.geom.Rectangle> {
        return [for (c in tree.children) homeRect(c)];
    }

    function homeRect(item:MenuItemData):flash.geom.Rectangle {
        var v = views.get(item);
        if (v == null || v.parent == null) return new flash.geom.Rectangle();
        var p = v.parent.localToGlobal(new flash.geom.Point(v.homeX, v.homeY));
        return new flash.geom.Rectangle(p.x, p.y, v.itemWidth, v.itemHeight);
    }

    // --- for the two types ---

    function buildMenu():Void {}

    function placeSearch(box:SearchBox):Void {}

    // Runs once the menu is drawn, with the item the page marked as current (if any).
    function menuShown(current:Null<MenuItemData>):Void {}

    function itemOver(view:ItemView):Void {}

    function itemOut(view:ItemView):Void {}

    // Returns true when the click was used for opening or closing a submenu.
    function itemClickOpens(view:ItemView):Bool {
        return false;
    }

    // --- shared helpers ---

    public function makeView(item:MenuItemData, skin:ItemSkin, minWidth:Float = 0):ItemView {
        var v = new ItemView(this, item, settings.level(item.depth()), skin, minWidth);
        views.set(item, v);
        if (selectedItem != null && item.isAncestorOf(selectedItem)) v.selected = true;
        v.addEventListener(MouseEvent.ROLL_OVER, function(_) {
            v.hovered = true;
            if (!slideDown || settings.playSoundMouseover)
                SoundFx.play(media.sound(settings.path(item.depth() <= 1 ? "snd_level0_mouseover_path" : "snd_level1_mouseover_path")));
            showIllustration(v);
            itemOver(v);
        });
        v.addEventListener(MouseEvent.ROLL_OUT, function(_) {
            v.hovered = false;
            hideIllustration();
            itemOut(v);
        });
        v.addEventListener(MouseEvent.CLICK, function(_) {
            SoundFx.play(media.sound(settings.path("snd_click_path")));
            var opened = itemClickOpens(v);
            if (item.url != "" || item.callName != "") {
                select(item);
                ItemAction.run(item.url, item.openWindow, item.callName, item.callParam);
            } else if (!opened && item.children.length == 0) {
                select(item);
            }
        });
        return v;
    }

    // Widest natural width among items, so a group's items line up.
    public function groupWidth(items:Array<MenuItemData>, skin:ItemSkin):Float {
        var w = 0.0;
        for (it in items) {
            var probe = new ItemView(this, it, settings.level(it.depth()), skin, 0);
            w = Math.max(w, probe.itemWidth);
        }
        return w;
    }

    // Marks the item and the items above it as selected.
    public function select(item:MenuItemData):Void {
        selectedItem = item;
        for (d => v in views) v.selected = d.isAncestorOf(item);
    }

    // Tint of an item in a state: its own, its level's, or the menu-wide one.
    public function tintFor(item:MenuItemData, level:HorSlideLevel, state:Int):{colour:Int, percent:Int} {
        if (!item.takeLevelColorize) return {colour: item.colorize[state], percent: item.saturation[state]};
        if (!level.takeGlobalColorize) return {colour: level.colorize[state], percent: level.saturation[state]};
        return settings.colorizeOn()
            ? {colour: settings.colorizeColour, percent: settings.colorizeSaturation}
            : {colour: 0xFFFFFF, percent: 0};
    }

    function showIllustration(v:ItemView):Void {
        hideIllustration();
        var pic = media.create(v.data.illustrationPath);
        if (pic == null) return;
        var p = v.localToGlobal(new flash.geom.Point(v.data.illustrationX, v.data.illustrationY));
        p = overLayer.globalToLocal(p);
        pic.x = p.x;
        pic.y = p.y;
        pic.name = "illustration";
        pic.filters = illustrationFx.filters;
        overLayer.addChild(pic);
        illustration = pic;
        SoundFx.play(media.sound(settings.illustrationSound));
        if (illustrationFx.fadeTime > 0) {
            pic.alpha = 0;
            var started = flash.Lib.getTimer();
            var fade:Event->Void = null;
            fade = function(_) {
                pic.alpha = Math.min(1, (flash.Lib.getTimer() - started) / (illustrationFx.fadeTime * 1000));
                if (pic.alpha >= 1) pic.removeEventListener(Event.ENTER_FRAME, fade);
            };
            pic.addEventListener(Event.ENTER_FRAME, fade);
        }
    }

    function hideIllustration():Void {
        if (illustration != null && illustration.parent != null) illustration.parent.removeChild(illustration);
        illustration = null;
    }

    // A cap picture stretched to a width, or null.
    public function cap(path:String, width:Float):Null<Sprite> {
        var c = media.create(path);
        if (c != null) c.width = width;
        return c;
    }

    // Calls f once after ms milliseconds unless cancelled.
    public static function later(ms:Int, f:Void->Void):Timer {
        var t = new Timer(ms, 1);
        t.addEventListener(TimerEvent.TIMER_COMPLETE, function(_) f());
        t.start();
        return t;
    }
}
