import flash.display.Sprite;
import flash.text.TextField;

// The strip under the accordion: a background picture, an HTML line and the music button.
class AccFooter extends Sprite {
    var text:Null<TextField>;
    var fade:Bool;

    public function new(s:AccSettings, ctx:AccContext) {
        super();
        x = s.footerX;
        y = s.footerY;
        var bg = ctx.media.create(s.footerBg);
        var w = bg != null ? bg.width : s.menuWidth;
        var h = bg != null ? bg.height : 30.0;
        if (bg != null) addChild(bg);

        if (s.footerHtml != "") {
            var t = AccTextField.create(s.footerHtml, ctx.css);
            t.x = s.footerLeft;
            t.y = s.footerTop;
            t.width = Math.max(10, w - s.footerLeft - s.footerRight);
            t.height = Math.max(10, h - s.footerTop - s.footerBottom);
            addChild(t);
            text = t;
            fade = s.footerEffect.toLowerCase() == "fade";
            if (fade) t.alpha = 0;
        }

        if (s.sound != "") {
            var m = new MusicButton(ctx.media, ctx.files, s.sound, s.soundOn, s.soundOff, true);
            m.x = s.soundX;
            m.y = s.soundY;
            addChild(m);
        }
    }

    public function tick(dt:Float):Void {
        if (fade && text != null && text.alpha < 1) text.alpha = Math.min(1, text.alpha + dt);
    }
}
