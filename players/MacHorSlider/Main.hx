import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.text.TextField;
import flash.text.TextFormat;
import flash.Lib;

// The Mac horizontal slider menu: loads its files and media, then builds the strip,
// the slider, the music button and the decorations.
class Main extends Sprite {
    static inline var TYPE_CODE = 3;

    var files:MenuFiles;
    var media:MediaLoader;
    var settings:MacSettings;
    var preloader:Preloader;
    var strip:MacStrip;
    var bar:MacSliderBar;
    var snow:Null<Snowfall>;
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
        settings = MacSettings.read(files.menu, files.open);
        preloader.x = settings.width / 2;
        preloader.y = settings.height / 2;
        media = new MediaLoader(files);
        media.onProgress = preloader.progress;
        media.loadAll(settings.mediaPaths(), function() {
            FontLoader.resolve(files, settings.fontName, build);
        });
    }

    function build(font:String, embedded:Bool):Void {
        removeChild(preloader);
        var bg = media.create(settings.bgPath);
        if (bg != null) addChild(bg);

        var areaX = Math.max(0, Math.round((settings.width - settings.areaWidth) / 2));
        strip = new MacStrip(settings, media, font, embedded, areaX);
        addChild(strip);
        bar = new MacSliderBar(media, settings, areaX);
        addChild(bar);
        bar.onSeek = strip.scrollTo;
        strip.onOpen = function(n:MacNode) MenuEvents.open(n.code, strip.topRects());
        strip.onLayout = function() bar.setActive(strip.maxScroll > 0);
        bar.setActive(strip.maxScroll > 0);

        var code = Flashvars.get(Lib.current.loaderInfo, "page_code");
        if (code != "") strip.select(code);

        if (settings.snow) {
            snow = new Snowfall(settings.width, settings.height);
            snow.cacheAsBitmap = false;
            addChild(snow);
        }

        if (settings.musicPath != "") {
            var music = new MusicButton(media, files, settings.musicPath, settings.musicOnPath, settings.musicOffPath, settings.musicLoop);
            music.x = settings.musicX;
            music.y = settings.musicY;
            addChild(music);
        }

        CreditMenu.install(Lib.current, settings.webmasterText, settings.webmasterUrl, settings.showLkpLink);
        lastTime = Lib.getTimer();
        addEventListener(Event.ENTER_FRAME, frame);
        MenuEvents.ready(TYPE_CODE, settings.itemCount(), [for (n in settings.items) n.text], strip.topRects());
    }

    function frame(_):Void {
        var now = Lib.getTimer();
        var dt = Math.min(0.1, (now - lastTime) / 1000);
        lastTime = now;
        strip.tick(dt, bar.held);
        if (!bar.dragging) bar.setPosition(strip.position);
        if (snow != null) snow.tick(dt);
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
