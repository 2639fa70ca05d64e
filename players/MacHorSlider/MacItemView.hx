import flash.display.Bitmap;
import flash.display.BitmapData;
import flash.display.DisplayObject;
import flash.display.Sprite;
import flash.display.Shape;
import flash.geom.ColorTransform;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import MacSettings;

// One picture of the strip: the picture standing on the floor line, its reflection
// below it and the item text. The origin is the picture's bottom-left corner.
class MacItemView extends Sprite {
    public static inline var EFFECT_ZOOM = 1;
    public static inline var EFFECT_GLOW = 2;
    public static inline var EFFECT_TINT = 3;
    static inline var ZOOM = 0.2;

    public var node(default, null):MacNode;
    public var itemWidth(default, null):Int;
    public var itemHeight(default, null):Int;
    // Layout position the view glides to, and how far it has appeared (submenus grow out).
    public var targetX:Float = 0;
    public var posX:Float = 0;
    public var appear:Float = 0;
    public var leaving = false;
    public var hovered = false;
    public var selected = false;

    var settings:MacSettings;
    var body = new Sprite();
    var hit = new Sprite();
    var mirror = new Sprite();
    var halo = new Shape();
    var label = new TextField();
    var effect = 0.0;

    // `picture` is the item's bitmap; a picture that is a movie clip comes as `clip` and
    // `mirrorClip` (a second instance) instead, with its size.
    public function new(node:MacNode, picture:Null<BitmapData>, clip:Null<DisplayObject>, mirrorClip:Null<DisplayObject>,
            clipWidth:Float, clipHeight:Float, settings:MacSettings, font:String, embedded:Bool) {
        super();
        this.node = node;
        this.settings = settings;
        itemWidth = picture != null ? picture.width : Std.int(clipWidth);
        itemHeight = picture != null ? picture.height : Std.int(clipHeight);

        addChild(body);
        body.x = itemWidth / 2;
        body.addChild(mirror);
        body.addChild(halo);
        body.addChild(hit);
        var pic:DisplayObject = picture != null
            ? new Bitmap(MacPicture.fadedBorder(picture, settings.fadeWidth), flash.display.PixelSnapping.AUTO, true)
            : clip;
        pic.x = -itemWidth / 2;
        pic.y = -itemHeight;
        hit.addChild(pic);
        // The whole picture box reacts, also where a clip is transparent.
        hit.graphics.beginFill(0, 0);
        hit.graphics.drawRect(-itemWidth / 2, -itemHeight, itemWidth, itemHeight);
        hit.graphics.endFill();
        hit.buttonMode = true;
        hit.useHandCursor = true;
        hit.mouseChildren = false;
        if (settings.reflection) {
            if (picture != null) {
                var r = new Bitmap(MacPicture.reflection(cast(pic, Bitmap).bitmapData), flash.display.PixelSnapping.AUTO, true);
                r.x = -itemWidth / 2;
                mirror.addChild(r);
            } else if (mirrorClip != null) {
                // A clip cannot be copied into pixels everywhere; a dimmed upside-down
                // instance, cut to the reflection's height, stands in.
                var holder = new Sprite();
                mirrorClip.scaleY = -1;
                mirrorClip.y = itemHeight;
                holder.addChild(mirrorClip);
                holder.scrollRect = new flash.geom.Rectangle(0, 0, itemWidth, Math.max(1, itemHeight * MacPicture.REFLECTION_SHARE));
                holder.x = -itemWidth / 2;
                holder.alpha = MacPicture.REFLECTION_ALPHA * 0.5;
                mirror.addChild(holder);
            }
        }
        if (settings.effectType == EFFECT_GLOW) drawHalo(settings.glowColour);
        halo.visible = false;
        mirror.mouseEnabled = false;
        mirror.mouseChildren = false;

        var style:MacLevelStyle = settings.levelStyle(node.depth);
        label.defaultTextFormat = new TextFormat(font, style.size, style.colour);
        label.embedFonts = embedded;
        label.autoSize = TextFieldAutoSize.LEFT;
        label.selectable = false;
        label.mouseEnabled = false;
        label.text = node.text;
        label.x = Math.round((itemWidth - label.width) / 2);
        label.y = style.offsetY;
        addChild(label);
    }

    public function addInitial(font:String, embedded:Bool):Void {
        var t = node.text == null ? "" : StringTools.trim(node.text);
        if (t == "") return;
        var tf = new TextField();
        tf.defaultTextFormat = new TextFormat(font, Std.int(Math.max(8, itemHeight * 0.45)), 0xFFFFFF, true);
        tf.embedFonts = embedded;
        tf.autoSize = TextFieldAutoSize.LEFT;
        tf.selectable = false;
        tf.mouseEnabled = false;
        tf.text = t.charAt(0).toUpperCase();
        tf.x = Math.round(-tf.width / 2);
        tf.y = Math.round(-itemHeight / 2 - tf.height / 2);
        hit.addChild(tf);
    }

    public var target(get, never):Sprite;
    function get_target():Sprite return hit;

    // Advances the mouseover effect toward on or off; dt in seconds.
    public function tick(dt:Float):Void {
        var want = (hovered || selected) ? 1.0 : 0.0;
        if (effect != want) {
            var time = want > effect ? settings.timeIn : settings.timeOut;
            var step = time <= 0 ? 1.0 : dt / time;
            effect = want > effect ? Math.min(want, effect + step) : Math.max(want, effect - step);
            showEffect();
        }
        scaleX = scaleY = MacGlide.growScale(appear);
        alpha = appear;
    }

    // The glow is drawn, not filtered, so it shows in every renderer.
    function drawHalo(colour:Int):Void {
        var g = halo.graphics;
        var steps = 7;
        for (i in 0...steps) {
            var grow = (steps - i) * 2.5;
            g.beginFill(colour, 0.07 + 0.05 * i / steps);
            g.drawRoundRect(-itemWidth / 2 - grow, -itemHeight - grow, itemWidth + grow * 2, itemHeight + grow * 2,
                12 + grow * 2, 12 + grow * 2);
            g.endFill();
        }
    }

    function showEffect():Void {
        switch (settings.effectType) {
            case EFFECT_ZOOM:
                body.scaleX = body.scaleY = 1 + ZOOM * effect;
            case EFFECT_GLOW:
                halo.visible = effect > 0;
                halo.alpha = effect;
            case EFFECT_TINT:
                // Blend toward the tint colour; a colour transform works in every renderer.
                var k = settings.tintPercent / 100 * effect;
                var c = settings.tintColour;
                var ct = new ColorTransform(1 - k, 1 - k, 1 - k, 1, ((c >> 16) & 0xFF) * k, ((c >> 8) & 0xFF) * k, (c & 0xFF) * k, 0);
                hit.transform.colorTransform = ct;
                mirror.transform.colorTransform = ct;
            default:
        }
    }
}
