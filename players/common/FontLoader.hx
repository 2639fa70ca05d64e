import flash.display.Loader;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLRequest;
import flash.system.ApplicationDomain;
import flash.system.LoaderContext;
import flash.text.Font;

// Resolves a menu's font setting to a font the texts can use.
// "External <file>.swf" names a font movie in menu_data/ that holds one font class;
// any other name is a device font. "Default" and "" mean the player's sans.
class FontLoader {
    public static inline var DEFAULT_DEVICE = FontName.DEFAULT_DEVICE;

    public static function isExternal(name:String):Bool {
        return FontName.isExternal(name);
    }

    public static function deviceName(name:String):String {
        return FontName.deviceName(name);
    }

    // Calls back with the font name to use and whether it is embedded.
    public static function resolve(files:MenuFiles, name:String, done:String->Bool->Void):Void {
        if (!isExternal(name)) { done(deviceName(name), false); return; }
        var file = StringTools.trim(name.substr(8));
        if (file == "") { done(DEFAULT_DEVICE, false); return; }
        var loader = new Loader();
        var finished = false;
        var finish = function(font:String, embedded:Bool) {
            if (finished) return;
            finished = true;
            done(font, embedded);
        };
        loader.contentLoaderInfo.addEventListener(Event.INIT, function(_) {
            var found = registerFrom(loader);
            if (found != null) finish(found, true) else finish(DEFAULT_DEVICE, false);
        });
        loader.contentLoaderInfo.addEventListener(IOErrorEvent.IO_ERROR, function(_) finish(DEFAULT_DEVICE, false));
        loader.contentLoaderInfo.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) finish(DEFAULT_DEVICE, false));
        try loader.load(new URLRequest(files.resolve("menu_data/" + file)), new LoaderContext(false, new ApplicationDomain(null)))
        catch (e:Dynamic) finish(DEFAULT_DEVICE, false);
    }

    // (The font movie runs in its own domain, so its class names never clash with ours.)
    // The font movie's class LarkspireFont, or its document class, registered as a font.
    static function registerFrom(loader:Loader):Null<String> {
        var domain = loader.contentLoaderInfo.applicationDomain;
        var candidates:Array<Dynamic> = [];
        try if (domain.hasDefinition("LarkspireFont")) candidates.push(domain.getDefinition("LarkspireFont")) catch (e:Dynamic) {}
        try if (loader.content != null) candidates.push(Type.getClass(loader.content)) catch (e:Dynamic) {}
        for (c in candidates) {
            try {
                var before = [for (f in Font.enumerateFonts(false)) f.fontName];
                Font.registerFont(c);
                var inst:Font = Type.createInstance(c, []);
                if (inst != null && inst.fontName != null) return inst.fontName;
                for (f in Font.enumerateFonts(false)) if (before.indexOf(f.fontName) < 0) return f.fontName;
            } catch (e:Dynamic) {}
        }
        return null;
    }
}
