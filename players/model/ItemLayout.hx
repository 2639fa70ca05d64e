// Where the parts of a horizontal classic or slide-down item go: from its level's
// distances, height coefficient, fixed width and alignment, and the measured sizes of its
// text (widest state), icon, submenu arrow and side caps. Positions are from the item's
// top-left corner.
typedef Size = {w:Float, h:Float};

class ItemLayout {
    public var width(default, null):Float;
    public var height(default, null):Float;
    // Width without a fixed width or a minimum: what the content needs.
    public var natural(default, null):Float;
    // A fixed width narrower than the content: the content is cut at the side caps
    // instead of running into the next item.
    public var clipped(default, null):Bool;
    // The stretched middle picture between the side caps.
    public var midWidth(default, null):Float;
    public var iconX(default, null) = 0.0;
    public var iconY(default, null) = 0.0;
    public var labelX(default, null):Float;
    public var labelY(default, null):Float;
    public var arrowX(default, null) = 0.0;
    public var arrowY(default, null) = 0.0;

    // `arrow` is null for an item without children.
    public function new(level:HorSlideLevel, text:Size, icon:Null<Size>, arrow:Null<Size>, leftW:Float, rightW:Float,
            minWidth:Float) {
        var d = level.dist;
        var contentW = text.w + (icon != null ? icon.w + d[1] : 0);
        var arrowSpan = arrow != null ? d[2] + arrow.w : 0;
        height = Math.round(text.h * level.heightCoef);
        if (icon != null) height = Math.max(height, icon.h + 4);
        natural = leftW + d[0] + contentW + arrowSpan + d[3] + rightW;
        // -1 means "no fixed width"; 0 would hide the item, so it means the same.
        width = Math.max(level.fixedWidth > 0 ? level.fixedWidth : natural, minWidth);
        clipped = width + 0.5 < Math.max(natural, minWidth);
        midWidth = Math.max(1, width - leftW - rightW);

        var inner = width - leftW - rightW - d[0] - d[3] - arrowSpan;
        var cx = leftW + d[0];
        switch (level.contentAlign.toLowerCase()) {
            case "center", "centre", "middle": cx += Math.max(0, (inner - contentW) / 2);
            case "right": cx += Math.max(0, inner - contentW);
            default:
        }
        var mid = height / 2 + level.contentOffsetY;
        if (icon != null) {
            iconX = Math.round(cx);
            iconY = Math.round(mid - icon.h / 2);
            cx += icon.w + d[1];
        }
        labelX = Math.round(cx);
        labelY = Math.round(mid - text.h / 2);
        if (arrow != null) {
            arrowX = Math.round(width - rightW - d[3] - arrow.w);
            arrowY = Math.round(mid - arrow.h / 2);
        }
    }

    // Top of a side cap of height capH: centred, or at the top when stretched to the item.
    public function capY(capH:Float, stretched:Bool):Float
        return stretched ? 0 : Math.round((height - capH) / 2);

    // The arrow drawn where the skin has no arrow picture: a triangle pointing right.
    public static function drawnArrow(fontSize:Int):Size {
        var h = Math.max(6, Math.round(fontSize * 0.7));
        return {w: h * 0.6, h: h};
    }

    // The plain bar drawn without a skin picture: dark under light text, light under dark text.
    public static function plainBarColour(textColour:Int):Int {
        var c = textColour;
        var light = ((c >> 16) & 0xFF) * 0.299 + ((c >> 8) & 0xFF) * 0.587 + (c & 0xFF) * 0.114 > 140;
        return light ? 0x4A5866 : 0xEEEEEE;
    }
}
