import flash.external.ExternalInterface;
import flash.net.URLRequest;

// What a click on a menu item does: call the page's function when one is named,
// otherwise open the item's link in its target window.
class ItemAction {
    public static function run(url:String, openWindow:String, callName:String, callParam:String):Void {
        if (callName != null && callName != "") {
            if (ExternalInterface.available) {
                try ExternalInterface.call(callName, callParam == null ? "" : callParam) catch (e:Dynamic) {}
            }
            return;
        }
        open(url, openWindow);
    }

    public static function open(url:String, window:String):Void {
        if (url == null || url == "") return;
        // Script URLs would run in the page's context on a click from a menu file.
        if (StringTools.startsWith(StringTools.trim(url).toLowerCase(), "javascript:")) return;
        try flash.Lib.getURL(new URLRequest(url), (window == null || window == "") ? "_self" : window) catch (e:Dynamic) {}
    }
}
