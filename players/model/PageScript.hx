// What a menu file may ask of the page's script: calls by plain function name only,
// and no script links.
class PageScript {
    // Calls the page function named n (a dotted name) with p, in the page: only a
    // function the page defines, never a built-in (eval, setTimeout, Function and
    // anything else whose source is native code); none at all where the page says
    // so (the editor's preview). True when it was called.
    public static inline var CALL_JS = "function(n,p){try{"
        + "if(window.LARKSPIRE_NO_PAGE_FUNCTIONS===true)return false;"
        + "var o=null,f=window,s=String(n).split('.');"
        + "for(var i=0;i<s.length;i++){if(f==null)return false;o=f;f=f[s[i]];}"
        + "if(typeof f!=='function'||/\\{\\s*\\[native code\\]\\s*\\}\\s*$/.test(Function.prototype.toString.call(f)))return false;"
        + "f.call(o,p);return true;}catch(e){return false;}}";

#if js
    // The page runtime's form of the same rule: `f` may be called as a page function.
    public static function isPageFunction(f:Dynamic):Bool {
        if (untyped js.Browser.window.LARKSPIRE_NO_PAGE_FUNCTIONS == true) return false;
        if (js.Syntax.typeof(f) != "function") return false;
        var source:String = try js.Syntax.code("Function.prototype.toString.call({0})", f) catch (e:Dynamic) null;
        return source != null && !~/\{\s*\[native code\]\s*\}\s*$/.match(source);
    }
#end

    public static function isFunctionName(name:String):Bool {
        return name != null && ~/^[A-Za-z_$][A-Za-z0-9_$]*(\.[A-Za-z_$][A-Za-z0-9_$]*)*$/.match(name);
    }

    public static function isScriptUrl(url:String):Bool {
        // Browsers ignore blanks and control characters around the scheme.
        var compact = ~/[\x00-\x20]/g.replace(url == null ? "" : url, "").toLowerCase();
        return StringTools.startsWith(compact, "javascript:") || StringTools.startsWith(compact, "vbscript:")
            || StringTools.startsWith(compact, "data:");
    }
}
