import flash.external.ExternalInterface;
import flash.net.URLRequest;

// What a click on a menu item does: call the page's function when one is named,
// otherwise open the item's link in its target window.
class ItemAction {
    public static function run(url:String, openWindow:String, callName:String, callParam:String):Void {
        if (callName != null && callName != "") {
            // Only a plain (dotted) function name, and only a function the page itself
            // defines: the name comes from a menu file, and a built-in such as eval or
            // setTimeout would run the parameter as script.
            if (ExternalInterface.available && PageScript.isFunctionName(callName)) {
                try ExternalInterface.call(PageScript.CALL_JS, callName, callParam == null ? "" : callParam) catch (e:Dynamic) {}
            }
            return;
        }
        open(url, openWindow);
    }

    // Opens the link through the page's own script when it can: the web player drops
    // the query part of links it opens itself. The link and target travel as data.
    static inline var OPEN_JS = "function(u,t){try{"
        + "if(t==='_self'){window.location.href=u;}"
        + "else if(t==='_top'){window.top.location.href=u;}"
        + "else if(t==='_parent'){window.parent.location.href=u;}"
        + "else{window.open(u,t);}return true;}catch(e){return false;}}";

    public static function open(url:String, window:String):Void {
        if (url == null || url == "") return;
        // Script URLs would run in the page's context on a click from a menu file.
        if (PageScript.isScriptUrl(url)) return;
        var target = (window == null || window == "") ? "_self" : window;
        if (ExternalInterface.available) {
            try if (ExternalInterface.call(OPEN_JS, url, target) == true) return catch (e:Dynamic) {}
        }
        try flash.Lib.getURL(new URLRequest(url), target) catch (e:Dynamic) {}
    }
}
