import flash.display.DisplayObject;
import flash.display.Graphics;
import flash.display.Shape;
import flash.display.Sprite;
import flash.filters.BitmapFilter;
import flash.filters.BlurFilter;
import flash.text.StyleSheet;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;

// The title area of a panel: a picture pair or a rounded rectangle, with the title text.
// `setActive` blends between the closed (0) and open (1) looks.
class AccTitle extends Sprite {
    static inline var DEFAULT_SIZE = 26;

    // Thickness across the stacking direction: the height of a vertical accordion's title.
    public var size(default, null):Float;
    var node:AccNode;
    var length:Float;
    var horizontal:Bool;
    var on:Null<DisplayObject>;
    var off:Null<DisplayObject>;
    var rect = new Shape();
    var label = new TextField();
    var look = new Sprite();
    var effect:AccEffect;

    public function new(node:AccNode, media:MediaLoader, css:StyleSheet, length:Float, horizontal:Bool, effect:AccEffect) {
        super();
        this.node = node;
        this.length = length;
        this.horizontal = horizontal;
        this.effect = effect;
        addChild(look);

        size = node.rectSize > 0 ? node.rectSize : DEFAULT_SIZE;
        if (node.useImage) {
            on = media.create(node.imageActive);
            off = media.create(node.imageNotActive);
            var sample = off != null ? off : on;
            if (sample != null) {
                size = horizontal ? sample.width : sample.height;
                for (p in [off, on]) if (p != null) {
                    // Pictures fill the title's length so the stack lines up.
                    if (horizontal) p.height = length else p.width = length;
                    look.addChild(p);
                }
            } else {
                // Neither picture loaded: fall back to a plain bar.
                node.useImage = false;
            }
        }
        if (!node.useImage) look.addChild(rect);

        label.styleSheet = css;
        label.autoSize = TextFieldAutoSize.LEFT;
        label.selectable = false;
        label.mouseEnabled = false;
        label.multiline = false;
        var plain = StringTools.htmlEscape(node.titleText);
        if (horizontal) {
            // Side-by-side titles are narrow: the letters stand one under another, since
            // the player cannot turn text drawn with device fonts.
            label.multiline = true;
            plain = [for (i in 0...node.titleText.length) StringTools.htmlEscape(node.titleText.charAt(i))].join("<br/>");
        }
        label.htmlText = '<p class="title">' + plain + '</p>';
        label.x = node.titleX;
        label.y = node.titleY;
        look.addChild(label);

        buttonMode = true;
        useHandCursor = true;
        mouseChildren = false;
        setActive(0);
    }

    public function setActive(a:Float):Void {
        if (node.useImage) {
            if (on != null) on.alpha = AccLook.activePicture(off != null, a);
            if (off != null) off.alpha = AccLook.inactivePicture(on != null, a);
        } else {
            var w = horizontal ? size : length;
            var h = horizontal ? length : size;
            var g = rect.graphics;
            g.clear();
            g.beginFill(AccLook.colour(node, a), 1);
            roundRect(g, 0, 0, w, h, node.radiusLeftTop, node.radiusRightBottom);
            g.endFill();
            rect.alpha = AccLook.alpha(node, a);
            if (!node.colourAndAlpha) {
                var blur = AccLook.blur(node, a);
                look.filters = blur > 0 ? [new BlurFilter(blur, blur, 2)] : [];
                look.alpha = rect.alpha;
                rect.alpha = 1;
            }
        }
        effect.apply(this, a);
    }

    // A rectangle with its top-left and bottom-right corners rounded.
    public static function roundRect(g:Graphics, x:Float, y:Float, w:Float, h:Float, lt:Float, rb:Float):Void {
        var m = Math.min(w, h) / 2;
        lt = Math.max(0, Math.min(lt, m));
        rb = Math.max(0, Math.min(rb, m));
        g.moveTo(x + lt, y);
        g.lineTo(x + w, y);
        g.lineTo(x + w, y + h - rb);
        if (rb > 0) g.curveTo(x + w, y + h, x + w - rb, y + h);
        g.lineTo(x, y + h);
        g.lineTo(x, y + lt);
        if (lt > 0) g.curveTo(x, y, x + lt, y);
    }
}
