import flash.display.DisplayObject;
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;

// One drawn menu item: background in three states, icon, text and submenu arrow,
// laid out with its level's distances, height coefficient, width and alignment.
class ItemView extends Sprite {
    public var data(default, null):MenuItemData;
    public var level(default, null):HorSlideLevel;
    // Place in its parent once laid out; x and y differ while an effect moves the item.
    public var homeX:Float = 0;
    public var homeY:Float = 0;
    public var itemWidth(default, null):Float = 0;
    public var itemHeight(default, null):Float = 0;
    public var state(default, null):Int = HorSlideLevel.NORMAL;
    public var selected(default, set):Bool = false;
    public var hovered(default, set):Bool = false;
    // Its submenu is open: shown like the mouseover state.
    public var expanded(default, set):Bool = false;

    var movie:HorSlideMovie;
    var skin:ItemSkin;
    var back = new Sprite();
    var mids:Array<Null<Sprite>> = [];
    var caps:Array<Sprite> = [];
    var label:TextField;
    var icon:Null<Sprite>;
    var arrow:Null<Sprite>;
    var content = new Sprite();

    public function new(movie:HorSlideMovie, data:MenuItemData, level:HorSlideLevel, skin:ItemSkin, minWidth:Float = 0) {
        super();
        this.movie = movie;
        this.data = data;
        this.level = level;
        this.skin = skin;
        buttonMode = true;
        useHandCursor = true;
        mouseChildren = false;
        name = "item_" + data.pageCode();
        build(minWidth);
        applyState();
    }

    function build(minWidth:Float):Void {
        var media = movie.media;
        label = new TextField();
        label.selectable = false;
        label.mouseEnabled = false;
        label.autoSize = TextFieldAutoSize.LEFT;
        label.embedFonts = movie.fontEmbedded;
        label.defaultTextFormat = format(HorSlideLevel.NORMAL);
        label.text = data.text;
        // Measure with the widest state so a bold mouseover does not spill out.
        var textW = label.width;
        var textH = label.height;
        for (st in [HorSlideLevel.MOUSEOVER, HorSlideLevel.SELECTED]) {
            label.setTextFormat(format(st));
            textW = Math.max(textW, label.width);
            textH = Math.max(textH, label.height);
        }

        icon = media.create(data.icon);
        arrow = data.children.length > 0 ? media.create(skin.arrow) : null;
        if (arrow == null && data.children.length > 0) arrow = drawnArrow(level.fontColour[HorSlideLevel.NORMAL], level.fontSize);
        var d = level.dist;
        var contentW = textW;
        if (icon != null) contentW += icon.width + d[1];
        var arrowW = arrow != null ? d[2] + arrow.width : 0;

        itemHeight = Math.round(textH * level.heightCoef);
        if (icon != null) itemHeight = Math.max(itemHeight, icon.height + 4);
        var leftW = media.width(skin.left);
        var rightW = media.width(skin.right);
        var natural = leftW + d[0] + contentW + arrowW + d[3] + rightW;
        // -1 means "no fixed width"; 0 would hide the item, so it means the same.
        itemWidth = level.fixedWidth > 0 ? level.fixedWidth : natural;
        itemWidth = Math.max(itemWidth, minWidth);

        addChild(back);
        var midW = Math.max(1, itemWidth - leftW - rightW);
        for (i in 0...3) {
            var m = media.create(skin.midPaths[i]);
            if (m == null && i > 0) m = media.create(skin.midPaths[0]);
            if (m != null) {
                m.x = leftW;
                m.width = midW;
                m.height = itemHeight;
                back.addChild(m);
            }
            mids.push(m);
        }
        if (mids[0] == null) {
            // No skin picture: a plain bar, dark under light text and light under dark text.
            var c = level.fontColour[HorSlideLevel.NORMAL];
            var light = ((c >> 16) & 0xFF) * 0.299 + ((c >> 8) & 0xFF) * 0.587 + (c & 0xFF) * 0.114 > 140;
            back.graphics.beginFill(light ? 0x4A5866 : 0xEEEEEE);
            back.graphics.drawRect(leftW, 0, midW, itemHeight);
            back.graphics.endFill();
        }
        for (side in [skin.left, skin.right]) {
            var c = media.create(side);
            if (c == null) continue;
            if (skin.stretchSides) c.height = itemHeight else c.y = Math.round((itemHeight - c.height) / 2);
            c.x = side == skin.left ? 0 : itemWidth - c.width;
            back.addChild(c);
            caps.push(c);
        }

        if (itemWidth + 0.5 < Math.max(natural, minWidth)) {
            // A fixed width narrower than the text: cut the content at the item's inner edges
            // instead of letting it run into the next item.
            var clip = new Sprite();
            clip.x = leftW;
            clip.scrollRect = new flash.geom.Rectangle(leftW, 0, Math.max(1, itemWidth - leftW - rightW), itemHeight);
            clip.addChild(content);
            addChild(clip);
        } else addChild(content);
        var inner = itemWidth - leftW - rightW - d[0] - d[3] - arrowW;
        var cx = leftW + d[0];
        switch (level.contentAlign.toLowerCase()) {
            case "center", "centre", "middle": cx += Math.max(0, (inner - contentW) / 2);
            case "right": cx += Math.max(0, inner - contentW);
            default:
        }
        var mid = itemHeight / 2 + level.contentOffsetY;
        if (icon != null) {
            icon.x = Math.round(cx);
            icon.y = Math.round(mid - icon.height / 2);
            content.addChild(icon);
            cx += icon.width + d[1];
        }
        label.x = Math.round(cx);
        label.y = Math.round(mid - textH / 2);
        content.addChild(label);
        if (arrow != null) {
            arrow.x = Math.round(itemWidth - rightW - d[3] - arrow.width);
            arrow.y = Math.round(mid - arrow.height / 2);
            content.addChild(arrow);
        }
        // Hit area covers the whole item, even transparent parts of the skin.
        graphics.beginFill(0, 0);
        graphics.drawRect(0, 0, itemWidth, itemHeight);
        graphics.endFill();
    }

    static function drawnArrow(colour:Int, size:Int):Sprite {
        var a = new Sprite();
        var h = Math.max(6, Math.round(size * 0.7));
        a.graphics.beginFill(colour);
        a.graphics.moveTo(0, 0);
        a.graphics.lineTo(h * 0.6, h / 2);
        a.graphics.lineTo(0, h);
        a.graphics.lineTo(0, 0);
        a.graphics.endFill();
        return a;
    }

    function format(st:Int):TextFormat {
        var f = new TextFormat(movie.fontName, level.fontSize, level.fontColour[st], level.bold[st], false, level.underline[st]);
        return f;
    }

    function set_selected(v:Bool):Bool {
        selected = v;
        applyState();
        return v;
    }

    function set_hovered(v:Bool):Bool {
        hovered = v;
        applyState();
        if (movie.settings.physics) nudge(v ? 4 : 0);
        return v;
    }

    // With physical effects on, the content springs aside under the pointer and back;
    // flex_coef sets the spring, decay_coef how long it swings.
    var nudgeTarget = 0.0;
    var nudgeSpeed = 0.0;
    var nudging = false;

    function nudge(to:Float):Void {
        nudgeTarget = to;
        if (nudging) return;
        nudging = true;
        addEventListener(flash.events.Event.ENTER_FRAME, nudgeStep);
    }

    function nudgeStep(_):Void {
        var b = movie.settings.behaviour;
        var k = 0.08 + 0.5 * Math.min(Math.max(b.flexCoef, 0), 1);
        var keep = Math.min(Math.max(b.decayCoef, 0.3), 0.95);
        nudgeSpeed = (nudgeSpeed + (nudgeTarget - content.x) * k) * keep;
        content.x += nudgeSpeed;
        if (Math.abs(nudgeTarget - content.x) < 0.05 && Math.abs(nudgeSpeed) < 0.05) {
            content.x = nudgeTarget;
            nudgeSpeed = 0;
            nudging = false;
            removeEventListener(flash.events.Event.ENTER_FRAME, nudgeStep);
        }
    }

    function set_expanded(v:Bool):Bool {
        expanded = v;
        applyState();
        return v;
    }

    function applyState():Void {
        if (label == null) return;
        state = (hovered || expanded) ? HorSlideLevel.MOUSEOVER : selected ? HorSlideLevel.SELECTED : HorSlideLevel.NORMAL;
        for (i in 0...3) if (mids[i] != null) mids[i].visible = (i == state);
        label.setTextFormat(format(state));
        var tint = movie.tintFor(data, level, state);
        Tint.apply(back, tint.colour, tint.percent);
    }
}
