import js.Browser;

// Background music with its on/off button. The browser lets it start only after the
// visitor's first gesture, so it begins then (as the movie begins at once).
class WebMusic {
    public static function add(kit:WebKit, path:String, onPic:String, offPic:String, loop:Bool, x:Float, y:Float):Void {
        var audio:Dynamic = Browser.document.createElement("audio");
        audio.src = kit.url(path);
        audio.loop = loop;
        audio.preload = "none";
        var button = WebKit.el("button", "lk-p");
        button.setAttribute("type", "button");
        button.setAttribute("aria-label", "Music");
        button.style.cssText = "pointer-events:auto;border:0;padding:0;background:none;cursor:pointer";
        var on = kit.pic(onPic, 0, 0), off = kit.pic(offPic, 0, 0);
        var w = Math.max(kit.pw(onPic), kit.pw(offPic)), h = Math.max(kit.ph(onPic), kit.ph(offPic));
        if (on == null && off == null) { w = h = 18; button.textContent = "\u266B"; }
        WebKit.place(button, x, y, w, h);
        for (p in [on, off]) if (p != null) {
            button.appendChild(p);
            // A picture still arriving sizes the button when it comes.
            p.addEventListener("load", function(_) {
                var img:Dynamic = p;
                w = Math.max(w, img.naturalWidth);
                h = Math.max(h, img.naturalHeight);
                WebKit.place(button, x, y, w, h);
            });
        }
        var playing = true;
        var wanted = true;
        var show = function() {
            if (on != null) on.style.visibility = playing || off == null ? "visible" : "hidden";
            if (off != null) off.style.visibility = playing ? "hidden" : "visible";
            button.setAttribute("aria-pressed", playing ? "true" : "false");
        };
        var start = function() {
            playing = true;
            show();
            try audio.play().catchError(function(_) {}) catch (e:Dynamic) {}
        };
        audio.addEventListener("ended", function(_) { playing = false; show(); });
        button.addEventListener("click", function(e:Dynamic) {
            e.stopPropagation();
            wanted = !playing;
            if (playing) { playing = false; audio.pause(); show(); } else start();
        });
        var first:Dynamic = null;
        first = function(_) {
            for (k in ["pointerdown", "keydown"]) Browser.document.removeEventListener(k, first, true);
            if (wanted && audio.paused) start();
        };
        for (k in ["pointerdown", "keydown"]) Browser.document.addEventListener(k, first, true);
        show();
        kit.root.appendChild(button);
    }
}
