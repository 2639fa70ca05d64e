import flash.display.DisplayObject;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;

// The scroll bar under the strip: left arrow, track, knob, right arrow.
// It reports where the user wants the strip (0 = start, 1 = end) and which arrow is held.
class MacSliderBar extends Sprite {
    public var onSeek:Float->Void;
    // -1 while the left arrow is held, 1 for the right one, 0 otherwise.
    public var held(default, null) = 0;

    var field:Sprite = new Sprite();
    var knob:Sprite = new Sprite();
    var left:Sprite = new Sprite();
    var right:Sprite = new Sprite();
    var fieldLeft = 0.0;
    var fieldWidth = 0.0;
    var knobWidth = 0.0;
    var dragOffset = -1.0;
    var active = true;

    public function new(media:MediaLoader, s:MacSettings, areaX:Float) {
        super();
        var lArrow = pictureOr(media, s.leftArrowPath, function() return arrowShape(-1));
        var rArrow = pictureOr(media, s.rightArrowPath, function() return arrowShape(1));
        var knobPic = pictureOr(media, s.knobPath, function() return knobShape());
        left.addChild(lArrow);
        right.addChild(rArrow);
        knob.addChild(knobPic);

        var rowHeight = Math.max(lArrow.height, Math.max(rArrow.height, knobPic.height));
        left.x = areaX;
        right.x = areaX + s.areaWidth - rArrow.width;
        fieldLeft = areaX + lArrow.width + s.arrowShift;
        fieldWidth = Math.max(10, right.x - s.arrowShift - fieldLeft);
        var track = pictureOr(media, s.fieldPath, function() return trackShape(fieldWidth));
        track.width = fieldWidth;
        field.addChild(track);
        field.x = fieldLeft;
        rowHeight = Math.max(rowHeight, track.height);

        left.y = (rowHeight - lArrow.height) / 2;
        right.y = (rowHeight - rArrow.height) / 2;
        field.y = (rowHeight - track.height) / 2;
        knob.y = (rowHeight - knobPic.height) / 2;
        knobWidth = knobPic.width;
        y = s.sliderY;

        for (b in [left, right, knob, field]) { b.buttonMode = true; b.mouseChildren = false; }
        addChild(left);
        addChild(right);
        addChild(field);
        addChild(knob);
        setPosition(0);

        left.addEventListener(MouseEvent.MOUSE_DOWN, function(_) held = -1);
        right.addEventListener(MouseEvent.MOUSE_DOWN, function(_) held = 1);
        knob.addEventListener(MouseEvent.MOUSE_DOWN, function(e:MouseEvent) dragOffset = mouseX - knob.x);
        field.addEventListener(MouseEvent.MOUSE_DOWN, function(_) {
            dragOffset = knobWidth / 2;
            seekToMouse();
        });
        addEventListener(Event.ADDED_TO_STAGE, function(_) {
            stage.addEventListener(MouseEvent.MOUSE_UP, release);
            stage.addEventListener(Event.MOUSE_LEAVE, release);
            stage.addEventListener(MouseEvent.MOUSE_MOVE, function(_) if (dragOffset >= 0) seekToMouse());
        });
    }

    function release(_):Void {
        held = 0;
        dragOffset = -1;
    }

    function seekToMouse():Void {
        if (!active) return;
        var range = fieldWidth - knobWidth;
        if (range <= 0) return;
        var f = (mouseX - dragOffset - fieldLeft) / range;
        f = Math.max(0, Math.min(1, f));
        if (onSeek != null) onSeek(f);
    }

    public var dragging(get, never):Bool;
    function get_dragging():Bool return dragOffset >= 0;

    // Knob position for a strip position 0-1; a strip that fits needs no slider.
    public function setPosition(f:Float):Void {
        knob.x = fieldLeft + Math.max(0, fieldWidth - knobWidth) * Math.max(0, Math.min(1, f));
    }

    public function setActive(on:Bool):Void {
        active = on;
        knob.visible = on;
        alpha = on ? 1 : 0.5;
    }

    static function pictureOr(media:MediaLoader, path:String, fallback:Void->DisplayObject):DisplayObject {
        var pic = media.create(path);
        return pic != null ? pic : fallback();
    }

    static function arrowShape(dir:Int):DisplayObject {
        var s = new Shape();
        var g = s.graphics;
        g.beginFill(0x000000, 0.01);
        g.drawRect(0, 0, 16, 16);
        g.endFill();
        g.beginFill(0xDDDDDD);
        if (dir < 0) { g.moveTo(11, 3); g.lineTo(4, 8); g.lineTo(11, 13); }
        else { g.moveTo(5, 3); g.lineTo(12, 8); g.lineTo(5, 13); }
        g.endFill();
        return s;
    }

    static function trackShape(w:Float):DisplayObject {
        var s = new Shape();
        s.graphics.beginFill(0x000000, 0.35);
        s.graphics.lineStyle(1, 0xFFFFFF, 0.35);
        s.graphics.drawRoundRect(0, 0, w, 10, 10, 10);
        s.graphics.endFill();
        return s;
    }

    static function knobShape():DisplayObject {
        var s = new Shape();
        s.graphics.beginFill(0xEEEEEE);
        s.graphics.lineStyle(1, 0x666666);
        s.graphics.drawRoundRect(0, 0, 40, 10, 10, 10);
        s.graphics.endFill();
        return s;
    }
}
