import flash.display.Bitmap;
import flash.display.BitmapData;
import flash.display.DisplayObject;
import flash.display.Loader;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.media.Sound;
import flash.net.URLLoader;
import flash.net.URLLoaderDataFormat;
import flash.net.URLRequest;
import flash.utils.ByteArray;

// Loads every picture, clip and sound a menu needs once, then hands out fresh copies:
// a display object can only sit in one place, and skins repeat their clips per item.
class MediaLoader {
    var files:MenuFiles;
    var bitmaps = new Map<String, BitmapData>();
    var clips = new Map<String, ByteArray>();
    var clipSizes = new Map<String, {w:Float, h:Float}>();
    var sounds = new Map<String, Sound>();
    var pending = 0;
    var total = 0;
    var onDone:Void->Void;
    public var onProgress:Float->Void;

    public function new(files:MenuFiles) {
        this.files = files;
    }

    public static function isSound(path:String):Bool {
        return UrlPath.isSound(path);
    }

    public static function isClip(path:String):Bool {
        return UrlPath.isClip(path);
    }

    // Loads each distinct non-empty path; failures leave the path without media.
    public function loadAll(paths:Array<String>, done:Void->Void):Void {
        onDone = done;
        var seen = new Map<String, Bool>();
        var todo = [];
        for (p in paths) if (p != null && p != "" && !seen.exists(p)) { seen.set(p, true); todo.push(p); }
        total = todo.length;
        pending = todo.length;
        if (pending == 0) { done(); return; }
        for (p in todo) {
            if (isSound(p)) loadSound(p, settle) else if (isClip(p)) loadClip(p) else loadPicture(p);
        }
    }

    // Sounds and anything else that must not hold up drawing: loaded in the background.
    public function loadInBackground(paths:Array<String>):Void {
        for (p in paths) {
            if (p == null || p == "" || sounds.exists(p)) continue;
            if (isSound(p)) loadSound(p, function() {});
        }
    }

    function settle():Void {
        pending--;
        if (onProgress != null && total > 0) onProgress((total - pending) / total);
        if (pending == 0 && onDone != null) { var d = onDone; onDone = null; d(); }
    }

    function loadPicture(path:String):Void {
        var loader = new Loader();
        var once = new Once(settle);
        loader.contentLoaderInfo.addEventListener(Event.COMPLETE, function(_) {
            try {
                var content = loader.content;
                if (Std.isOfType(content, Bitmap)) bitmaps.set(path, cast(content, Bitmap).bitmapData);
                else {
                    var bd = new BitmapData(Std.int(Math.max(1, content.width)), Std.int(Math.max(1, content.height)), true, 0);
                    bd.draw(content);
                    bitmaps.set(path, bd);
                }
            } catch (e:Dynamic) {}
            once.fire();
        });
        loader.contentLoaderInfo.addEventListener(IOErrorEvent.IO_ERROR, function(_) once.fire());
        loader.contentLoaderInfo.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) once.fire());
        try loader.load(new URLRequest(files.resolve(path))) catch (e:Dynamic) once.fire();
    }

    // Clips keep their bytes; the first instance tells their size.
    function loadClip(path:String):Void {
        var url = new URLLoader();
        url.dataFormat = URLLoaderDataFormat.BINARY;
        var once = new Once(settle);
        url.addEventListener(Event.COMPLETE, function(_) {
            var bytes:ByteArray = url.data;
            clips.set(path, bytes);
            var probe = new Loader();
            probe.contentLoaderInfo.addEventListener(Event.INIT, function(_) {
                clipSizes.set(path, {w: probe.contentLoaderInfo.width, h: probe.contentLoaderInfo.height});
                once.fire();
            });
            probe.contentLoaderInfo.addEventListener(IOErrorEvent.IO_ERROR, function(_) { clips.remove(path); once.fire(); });
            try probe.loadBytes(bytes, ownDomain()) catch (e:Dynamic) { clips.remove(path); once.fire(); }
        });
        url.addEventListener(IOErrorEvent.IO_ERROR, function(_) once.fire());
        url.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) once.fire());
        try url.load(new URLRequest(files.resolve(path))) catch (e:Dynamic) once.fire();
    }

    function loadSound(path:String, after:Void->Void):Void {
        var s = new Sound();
        var once = new Once(after);
        s.addEventListener(Event.COMPLETE, function(_) { sounds.set(path, s); once.fire(); });
        s.addEventListener(IOErrorEvent.IO_ERROR, function(_) once.fire());
        try s.load(new URLRequest(files.resolve(path))) catch (e:Dynamic) once.fire();
    }

    // Clips run in a domain of their own, so their classes never clash with the player's.
    static function ownDomain():flash.system.LoaderContext {
        return new flash.system.LoaderContext(false, new flash.system.ApplicationDomain(null));
    }

    public function has(path:String):Bool {
        return path != null && (bitmaps.exists(path) || clips.exists(path));
    }

    // Natural size of a picture or clip; 0×0 when it did not load.
    public function width(path:String):Float {
        if (path == null) return 0;
        if (bitmaps.exists(path)) return bitmaps.get(path).width;
        if (clipSizes.exists(path)) return clipSizes.get(path).w;
        return 0;
    }

    public function height(path:String):Float {
        if (path == null) return 0;
        if (bitmaps.exists(path)) return bitmaps.get(path).height;
        if (clipSizes.exists(path)) return clipSizes.get(path).h;
        return 0;
    }

    // A new display object for the path, wrapped in a Sprite so callers can size it;
    // null when the path is empty or failed to load.
    public function create(path:String):Null<Sprite> {
        if (path == null || path == "") return null;
        var holder = new Sprite();
        if (bitmaps.exists(path)) {
            holder.addChild(new Bitmap(bitmaps.get(path), flash.display.PixelSnapping.AUTO, true));
            return holder;
        }
        if (clips.exists(path)) {
            var l = new Loader();
            try l.loadBytes(clips.get(path), ownDomain()) catch (e:Dynamic) return null;
            holder.addChild(l);
            // Scroll rect keeps the clip at its stage size while its content animates.
            var s = clipSizes.get(path);
            if (s != null) {
                holder.scrollRect = new flash.geom.Rectangle(0, 0, s.w, s.h);
                // Gives the holder its size before the clip has loaded, so callers can stretch it.
                holder.graphics.beginFill(0, 0);
                holder.graphics.drawRect(0, 0, s.w, s.h);
                holder.graphics.endFill();
            }
            return holder;
        }
        return null;
    }

    public function bitmapData(path:String):Null<BitmapData> {
        return path == null ? null : bitmaps.get(path);
    }

    public function sound(path:String):Null<Sound> {
        return path == null ? null : sounds.get(path);
    }
}

// Lets a load finish exactly once whichever of its events arrives first.
class Once {
    var f:Void->Void;
    public function new(f:Void->Void) this.f = f;
    public function fire():Void {
        if (f != null) { var g = f; f = null; g(); }
    }
}
