import flash.media.Sound;
import flash.media.SoundChannel;

// Short interface sounds; a missing or unplayable sound is simply silent.
class SoundFx {
    public static function play(s:Null<Sound>):Null<SoundChannel> {
        if (s == null) return null;
        try return s.play() catch (e:Dynamic) return null;
    }
}
