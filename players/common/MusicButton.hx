import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.MouseEvent;
import flash.media.Sound;
import flash.media.SoundChannel;
import flash.net.URLRequest;

// Background music with an on/off button; the music streams, so drawing never waits for it.
class MusicButton extends Sprite {
    var sound:Sound;
    var channel:Null<SoundChannel>;
    var onPic:Null<Sprite>;
    var offPic:Null<Sprite>;
    var loop:Bool;
    public var playing(default, null):Bool = false;
    var pausedAt:Float = 0;

    public function new(media:MediaLoader, files:MenuFiles, musicPath:String, imageOn:String, imageOff:String, loop:Bool) {
        super();
        this.loop = loop;
        buttonMode = true;
        useHandCursor = true;
        name = "music_button";
        onPic = media.create(imageOn);
        offPic = media.create(imageOff);
        if (onPic == null && offPic == null) {
            // Drawn fallback: a small speaker mark.
            onPic = drawn(true);
            offPic = drawn(false);
        }
        if (onPic != null) addChild(onPic);
        if (offPic != null) addChild(offPic);
        sound = new Sound();
        sound.addEventListener(IOErrorEvent.IO_ERROR, function(_) {});
        try sound.load(new URLRequest(files.resolve(musicPath))) catch (e:Dynamic) {}
        addEventListener(MouseEvent.CLICK, function(_) toggle());
        start();
    }

    function drawn(on:Bool):Sprite {
        var s = new Sprite();
        var g = s.graphics;
        g.beginFill(0xFFFFFF, 0.6);
        g.drawRoundRect(0, 0, 18, 18, 6, 6);
        g.endFill();
        g.beginFill(0x333333);
        g.moveTo(4, 7); g.lineTo(7, 7); g.lineTo(11, 3); g.lineTo(11, 15); g.lineTo(7, 11); g.lineTo(4, 11); g.lineTo(4, 7);
        g.endFill();
        if (!on) { g.lineStyle(2, 0xCC0000); g.moveTo(3, 15); g.lineTo(15, 3); }
        return s;
    }

    public function toggle():Void {
        if (playing) stopMusic() else start();
    }

    function start():Void {
        playing = true;
        show();
        try {
            channel = sound.play(pausedAt, loop ? 0x7FFFFFFF : 0);
            if (channel != null) channel.addEventListener(Event.SOUND_COMPLETE, function(_) {
                pausedAt = 0;
                playing = false;
                show();
            });
        } catch (e:Dynamic) channel = null;
    }

    function stopMusic():Void {
        playing = false;
        if (channel != null) {
            pausedAt = loop ? 0 : channel.position;
            channel.stop();
            channel = null;
        }
        show();
    }

    function show():Void {
        if (onPic != null) onPic.visible = playing || offPic == null;
        if (offPic != null) offPic.visible = !playing;
    }
}
