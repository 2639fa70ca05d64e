// Appear/disappear animation settings of the horizontal classic and slide-down menus.
class HorSlideBehaviour {
    public var noPhysicsWhileAppearing:Bool = false;
    public var appearPos:Int = 0;
    public var disappearPos:Int = 0;
    public var appearOpacity:Int = 0;
    public var disappearOpacity:Int = 0;
    public var appearScale:Int = 0;
    public var disappearScale:Int = 0;
    public var appearRotation:Int = 0;
    public var disappearRotation:Int = 0;
    public var flexCoef:Float = 0;
    public var decayCoef:Float = 0;
    public var randomCoef:Float = 0;

    public var pos = new EffectTiming();
    public var opacity = new EffectTiming();
    public var scale = new EffectTiming();
    public var rotation = new EffectTiming();
    public var accelCoef:Float = 0;
    public var baseSpeed:Float = 0;
    public var jumpCoef:Float = 0;
    public var evenOddSideDist:Float = 0;
    public var waveCoef0:Float = 0;
    public var waveCoef1:Float = 0;
    public var waveY:Bool = false;
    public var maxRotAmplitude:Float = 0;

    public function new() {}

    // Read by a reader generated from the editor's setting table (HorSlideKeys):
    // a missing element stops the reading there, as each needs the one before it.
    public function read(menu:Xml):Void {
        HorSlideKeys.readBehaviour(menu, this);
    }
}

class EffectTiming {
    public var maxTimeToWait:Float = 0;
    // "by_order" staggers items in turn, "random" at random; anything else starts all at once.
    public var waitMode:String = "";
    public var timeToAppear:Float = 1.0;
    public var timeToDisappear:Float = 1.0;

    public function new() {}
}
