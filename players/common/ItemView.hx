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
        var hasKids = data.children.length > 0;
        arrow = hasKids ? media.create(skin.arrow) : null;
        if (arrow == null && hasKids) arrow = drawnArrow(level.fontColour[HorSlideLevel.NORMAL], ItemLayout.drawnArrow(level.fontSize));
        var leftW = media.width(skin.left);
        var rightW = media.width(skin.right);
        var lay = new ItemLayout(level, {w: textW, h: textH}, icon == null ? null : {w: icon.width, h: icon.height},
            arrow == null ? null : {w: arrow.width, h: arrow.height}, leftW, rightW, minWidth);
        itemHeight = lay.height;
        itemWidth = lay.width;

        addChild(back);
        for (i in 0...3) {
            var m = media.create(skin.midPaths[i]);
            if (m == null && i > 0) m = media.create(skin.midPaths[0]);
            if (m != null) {
                m.x = leftW;
                m.width = lay.midWidth;
                m.height = itemHeight;
                back.addChild(m);
            }
            mids.push(m);
        }
        if (mids[0] == null) {
            back.graphics.beginFill(ItemLayout.plainBarColour(level.fontColour[HorSlideLevel.NORMAL]));
            back.graphics.drawRect(leftW, 0, lay.midWidth, itemHeight);
            back.graphics.endFill();
        }
        for (side in [skin.left, skin.right]) {
            var c = media.create(side);
            if (c == null) continue;
            c.y = lay.capY(c.height, skin.stretchSides);
            if (skin.stretchSides) c.height = itemHeight;
            c.x = side == skin.left ? 0 : itemWidth - c.width;
            back.addChild(c);
            caps.push(c);
        }

        if (lay.clipped) {
            var clip = new Sprite();
            clip.x = leftW;
            clip.scrollRect = new flash.geom.Rectangle(leftW, 0, lay.midWidth, itemHeight);
            clip.addChild(content);
            addChild(clip);
        } else addChild(content);
        if (icon != null) {
            icon.x = lay.iconX;
            icon.y = lay.iconY;
            content.addChild(icon);
        }
        label.x = lay.labelX;
        label.y = lay.labelY;
        content.addChild(label);
        if (arrow != null) {
            arrow.x = lay.arrowX;
            arrow.y = lay.arrowY;
            content.addChild(arrow);
        }
        // Hit area covers the whole item, even transparent parts of the skin.
        graphics.beginFill(0, 0);
        graphics.drawRect(0, 0, itemWidth, itemHeight);
        graphics.endFill();
    }

    static function drawnArrow(colour:Int, size:ItemLayout.Size):Sprite {
        var a = new Sprite();
        a.graphics.beginFill(colour);
        a.graphics.moveTo(0, 0);
        a.graphics.lineTo(size.w, size.h / 2);
        a.graphics.lineTo(0, size.h);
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
