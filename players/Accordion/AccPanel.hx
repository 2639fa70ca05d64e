import flash.display.Sprite;
import flash.geom.Rectangle;
import flash.text.TextField;

// One panel: its title and, below (or beside) it, the main area that opens and closes.
// The main area holds a background picture and either the panel's HTML text or the
// accordion of its sub-panels.
class AccPanel extends Sprite {
    public var node(default, null):AccNode;
    public var title(default, null):AccTitle;
    public var opening(default, null) = 0.0;
    public var target = 0.0;
    var ctx:AccContext;
    public var length(default, null):Float;
    var horizontal:Bool;
    var mainSize = 0.0;
    var main = new Sprite();
    var text:Null<TextField>;
    public var group(default, null):Null<AccGroup>;
    var velocity = {v: 0.0};
    var shownActive = -1.0;

    public function new(node:AccNode, ctx:AccContext, length:Float, horizontal:Bool) {
        super();
        this.node = node;
        this.ctx = ctx;
        this.length = length;
        this.horizontal = horizontal;
        title = new AccTitle(node, ctx.media, ctx.css, length, horizontal, ctx.effect);
        addChild(main);
        addChild(title);
    }

    // Builds the main area once the stack knows how much room the open panel gets.
    public function setMainSize(size:Float):Void {
        mainSize = Math.max(0, size);
        var w = horizontal ? mainSize : length;
        var h = horizontal ? length : mainSize;
        if (horizontal) main.x = title.size else main.y = title.size;

        var bg = ctx.media.create(node.bgImage);
        if (bg != null) main.addChild(bg);
        var inner = new Rectangle(node.fromLeft, node.fromTop,
            Math.max(0, w - node.fromLeft - node.fromRight), Math.max(0, h - node.fromTop - node.fromBottom));
        if (node.children.length > 0) {
            group = new AccGroup(node.children, ctx, inner.width, inner.height, horizontal);
            group.x = inner.x;
            group.y = inner.y;
            main.addChild(group);
        } else if (node.html != "") {
            var t = AccTextField.create(node.html, ctx.css);
            t.x = inner.x;
            t.y = inner.y;
            t.width = inner.width;
            t.height = inner.height;
            main.addChild(t);
            text = t;
        }
        update();
    }

    public var hasContent(get, never):Bool;
    function get_hasContent():Bool return node.children.length > 0 || node.html != "" || node.bgImage != "";

    // Room the panel takes in the stack right now.
    public var settledExtent(get, never):Float;
    function get_settledExtent():Float return title.size + mainSize * target;

    public var extent(get, never):Float;
    function get_extent():Float return title.size + mainSize * Math.max(0, opening);

    public function jump(open:Bool):Void {
        target = open ? 1 : 0;
        opening = target;
        velocity.v = 0;
        update();
    }

    public function limit(value:Float):Void {
        opening = value;
        velocity.v = 0;
        update();
    }

    public function tick():Void {
        if (opening != target || velocity.v != 0) {
            opening = ctx.motion.step(opening, target, velocity);
            update();
        }
        if (group != null && opening > 0) group.tick();
    }

    function update():Void {
        var shown = Math.max(0, Math.min(1, opening));
        var visible = mainSize * Math.max(0, opening);
        main.visible = visible >= 1;
        main.scrollRect = horizontal ? new Rectangle(0, 0, visible, length) : new Rectangle(0, 0, length, visible);
        if (text != null && node.effectType.toLowerCase() == "fade") text.alpha = AccLook.textFade(shown);
        if (Math.abs(shownActive - shown) > 0.001) {
            shownActive = shown;
            title.setActive(shown);
        }
    }
}
