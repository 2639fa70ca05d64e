import flash.display.DisplayObject;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.media.Sound;
import flash.media.SoundChannel;

// Background music with an on/off button: the "on" picture shows while it plays.
// Without pictures a small speaker is drawn, so the music can always be switched off.
class SoundButton extends Sprite {
    var sound:Null<Sound>;
    var loop:Bool;
    var channel:Null<SoundChannel>;
    var onPic:DisplayObject;
    var offPic:DisplayObject;
    var position = 0.0;
    public var playing(default, null) = false;

    public function new(media:MediaLoader, soundPath:String, onPath:String, offPath:String, loop:Bool) {
        super();
        sound = media.sound(soundPath);
        this.loop = loop;
        onPic = media.create(onPath);
        offPic = media.create(offPath);
        if (onPic == null) onPic = speaker(true);
        if (offPic == null) offPic = speaker(false);
        addChild(onPic);
        addChild(offPic);
        buttonMode = true;
        mouseChildren = false;
        addEventListener(MouseEvent.CLICK, function(_) toggle());
        show();
    }

    public var hasSound(get, never):Bool;
    function get_hasSound():Bool return sound != null;

    public function toggle():Void {
        if (playing) stop() else play();
    }

    public function play():Void {
        if (sound == null || playing) return;
        try {
            channel = sound.play(position, loop ? 0x7FFFFFFF : 0);
        } catch (e:Dynamic) channel = null;
        playing = channel != null;
        if (channel != null) channel.addEventListener(Event.SOUND_COMPLETE, function(_) {
            playing = false;
            position = 0;
            show();
        });
        show();
    }

    public function stop():Void {
        if (channel != null) {
            // A looping sound restarts from its beginning; a single play resumes.
            position = loop ? 0 : channel.position;
            channel.stop();
            channel = null;
        }
        playing = false;
        show();
    }

    function show():Void {
        onPic.visible = playing;
        offPic.visible = !playing;
    }

    static function speaker(on:Bool):DisplayObject {
        var s = new Shape();
        var g = s.graphics;
        g.beginFill(0x000000, 0.25);
        g.drawRoundRect(0, 0, 22, 22, 6, 6);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.9);
        g.moveTo(4, 8); g.lineTo(8, 8); g.lineTo(13, 4); g.lineTo(13, 18); g.lineTo(8, 14); g.lineTo(4, 14);
        g.endFill();
        g.lineStyle(1.5, 0xFFFFFF, 0.9);
        if (on) {
            g.moveTo(15, 8); g.curveTo(17, 11, 15, 14);
            g.moveTo(17, 6); g.curveTo(20, 11, 17, 16);
        } else {
            g.moveTo(15, 8); g.lineTo(19, 14);
            g.moveTo(19, 8); g.lineTo(15, 14);
        }
        return s;
    }
}
