import flash.display.LoaderInfo;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.text.TextField;
import flash.text.TextFormat;

// Start-up shared by every menu movie: stage set-up, the loading indicator, both menu
// files, the media and the font; then the type draws itself in build().
class MenuMovie extends Sprite {
    public var files(default, null):MenuFiles;
    public var media(default, null):MediaLoader;
    public var info(default, null):LoaderInfo;
    // Font for the item texts and whether it is an embedded (loaded) font.
    public var fontName(default, null):String = FontLoader.DEFAULT_DEVICE;
    public var fontEmbedded(default, null):Bool = false;
    var preloader:Preloader;

    public function new() {
        super();
        if (stage != null) start() else addEventListener(Event.ADDED_TO_STAGE, function(_) start());
    }

    function start():Void {
        stage.scaleMode = StageScaleMode.NO_SCALE;
        stage.align = StageAlign.TOP_LEFT;
        info = flash.Lib.current.loaderInfo;
        files = new MenuFiles(info);
        preloader = new Preloader(0x222222, 0x999999);
        placePreloader();
        addChild(preloader);
        files.load(filesLoaded);
    }

    function placePreloader():Void {
        var w = stage.stageWidth > 0 ? stage.stageWidth : 100;
        var h = stage.stageHeight > 0 ? stage.stageHeight : 100;
        preloader.x = Math.min(w / 2, 40);
        preloader.y = Math.min(h / 2, 40);
    }

    function filesLoaded():Void {
        if (files.menu == null || files.open == null) {
            removePreloader();
            showProblem(files.error);
            return;
        }
        try readSettings() catch (e:Dynamic) {
            removePreloader();
            showProblem("The menu settings could not be read: " + Std.string(e));
            return;
        }
        var colours = preloaderColours();
        removeChild(preloader);
        preloader = new Preloader(colours.outer, colours.inner);
        placePreloader();
        addChild(preloader);
        media = new MediaLoader(files);
        media.onProgress = function(p) if (preloader != null) preloader.progress(p);
        media.loadAll(mediaPaths(), function() {
            FontLoader.resolve(files, fontSetting(), function(name, embedded) {
                fontName = name;
                fontEmbedded = embedded;
                removePreloader();
                try build() catch (e:Dynamic) showProblem("The menu could not be drawn: " + Std.string(e));
            });
        });
    }

    function removePreloader():Void {
        if (preloader != null && preloader.parent != null) preloader.parent.removeChild(preloader);
        preloader = null;
    }

    // A one-line note in the movie when it cannot show a menu at all.
    function showProblem(text:String):Void {
        var tf = new TextField();
        tf.defaultTextFormat = new TextFormat("_sans", 11, 0x990000);
        tf.autoSize = flash.text.TextFieldAutoSize.LEFT;
        tf.text = text;
        tf.x = 4;
        tf.y = 4;
        addChild(tf);
    }

    // --- to be provided by each menu type ---

    // Reads the settings out of files.menu and files.open.
    function readSettings():Void {}

    function preloaderColours():{outer:Int, inner:Int} {
        return {outer: 0x222222, inner: 0x999999};
    }

    // Every picture, clip and sound the menu draws or plays.
    function mediaPaths():Array<String> {
        return [];
    }

    // The font setting as written in the menu file.
    function fontSetting():String {
        return "";
    }

    // Draws the menu; called once everything has loaded.
    function build():Void {}

    // Page code marked as the current page, from the embedding page's flashvars.
    public function pageCodeFlashvar():String {
        return Flashvars.get(info, "page_code");
    }
}
