import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.text.TextField;
import flash.text.TextFormat;
import flash.Lib;

// The accordion menu: loads its files and media, then builds the background, the panels,
// the additional clip and the footer.
class Main extends Sprite {
    static inline var TYPE_CODE = 4;

    var files:MenuFiles;
    var media:MediaLoader;
    var settings:AccSettings;
    var preloader:Preloader;
    var accordion:AccGroup;
    var footer:Null<AccFooter>;
    var lastTime = 0;

    public static function main():Void {
        var m = new Main();
        Lib.current.addChild(m);
        m.start();
    }

    public function new() {
        super();
    }

    function start():Void {
        stage.scaleMode = StageScaleMode.NO_SCALE;
        stage.align = StageAlign.TOP_LEFT;
        preloader = new Preloader(0x1E1E1E, 0x515151);
        preloader.x = stage.stageWidth / 2;
        preloader.y = stage.stageHeight / 2;
        addChild(preloader);
        files = new MenuFiles(Lib.current.loaderInfo);
        files.load(filesLoaded);
    }

    function filesLoaded():Void {
        if (files.menu == null) { fail(files.error); return; }
        settings = AccSettings.read(files.menu, files.open);
        // The preloader takes the menu's colours as soon as they are known.
        removeChild(preloader);
        preloader = new Preloader(settings.preloaderOuter, settings.preloaderInner);
        preloader.x = settings.offsetX + settings.menuWidth / 2;
        preloader.y = settings.offsetY + settings.menuHeight / 2;
        addChild(preloader);
        media = new MediaLoader(files);
        media.onProgress = preloader.progress;
        media.loadAll(settings.mediaPaths(), build);
    }

    function build():Void {
        removeChild(preloader);
        var ctx = new AccContext(settings, media, files);
        var bg = media.create(settings.bgImage);
        if (bg != null) addChild(bg);

        accordion = new AccGroup(settings.panels, ctx, settings.menuWidth, settings.menuHeight, settings.horizontal);
        accordion.x = settings.offsetX;
        accordion.y = settings.offsetY;
        addChild(accordion);

        var helper = media.create(settings.helperImage);
        if (helper != null) {
            helper.x = settings.helperX;
            helper.y = settings.helperY;
            helper.mouseEnabled = false;
            addChild(helper);
        }

        if (settings.footerEnabled) {
            footer = new AccFooter(settings, ctx);
            addChild(footer);
        }

        var code = Flashvars.get(Lib.current.loaderInfo, "page_code");
        var marked = code == "" ? null : settings.find(code);
        if (marked != null) {
            var path = [];
            var n = marked;
            while (n != null) { path.unshift(n); n = n.parent; }
            accordion.reveal(path);
        } else if (settings.panels.length > 0) {
            accordion.reveal([settings.panels[0]]);
        }
        ctx.onOpen = function(n:AccNode) MenuEvents.open(n.code, accordion.titleRects(settings.offsetX, settings.offsetY, true));

        CreditMenu.install(Lib.current, settings.webmasterText, settings.webmasterUrl, settings.showLkpLink);
        lastTime = Lib.getTimer();
        addEventListener(Event.ENTER_FRAME, frame);
        MenuEvents.ready(TYPE_CODE, settings.itemCount(), [for (p in settings.panels) p.plainTitle()],
            accordion.titleRects(settings.offsetX, settings.offsetY));
    }

    function frame(_):Void {
        var now = Lib.getTimer();
        var dt = Math.min(0.1, (now - lastTime) / 1000);
        lastTime = now;
        accordion.tick();
        if (footer != null) footer.tick(dt);
    }

    function fail(why:String):Void {
        if (preloader.parent != null) removeChild(preloader);
        var t = new TextField();
        t.defaultTextFormat = new TextFormat("_sans", 11, 0x990000);
        t.width = stage.stageWidth;
        t.wordWrap = true;
        t.text = "The menu could not load: " + why;
        addChild(t);
    }
}
