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

    public function read(menu:Xml):Void {
        var p = XmlValues.child(menu, "spec_menu_params");
        if (p == null) return;
        noPhysicsWhileAppearing = XmlValues.bool(p, "disable_physic_when_appear_disappear", noPhysicsWhileAppearing);
        appearPos = XmlValues.int(p, "appear_effect_pos_type", appearPos);
        disappearPos = XmlValues.int(p, "disappear_effect_pos_type", disappearPos);
        appearOpacity = XmlValues.int(p, "appear_effect_opacity_type", appearOpacity);
        disappearOpacity = XmlValues.int(p, "disappear_effect_opacity_type", disappearOpacity);
        appearScale = XmlValues.int(p, "appear_effect_scale_type", appearScale);
        disappearScale = XmlValues.int(p, "disappear_effect_scale_type", disappearScale);
        appearRotation = XmlValues.int(p, "appear_effect_rotation_type", appearRotation);
        disappearRotation = XmlValues.int(p, "disappear_effect_rotation_type", disappearRotation);
        flexCoef = XmlValues.real(p, "flex_coef");
        decayCoef = XmlValues.real(p, "decay_coef");
        randomCoef = XmlValues.real(p, "random_coef");

        var eff = XmlValues.child(menu, "app_disapp_eff");
        var ePos = XmlValues.child(eff, "eff_pos");
        if (ePos == null) return;
        pos.read(ePos, true);
        accelCoef = XmlValues.real(ePos, "accel_coef");
        baseSpeed = XmlValues.real(ePos, "base_speed");
        jumpCoef = XmlValues.real(ePos, "jump_coef");
        evenOddSideDist = XmlValues.real(ePos, "even_odd_side_dist");
        waveCoef0 = XmlValues.real(ePos, "wave_coef0");
        waveCoef1 = XmlValues.real(ePos, "wave_coef1");
        waveY = XmlValues.bool(ePos, "wave_Y", waveY);
        // Each group needs the one before it: reading stops at the first one missing.
        var names = ["eff_opacity", "eff_scale", "eff_rotation"];
        var timings = [opacity, scale, rotation];
        for (i in 0...3) {
            var el = XmlValues.child(eff, names[i]);
            if (el == null) return;
            timings[i].read(el, false);
            if (i == 2) maxRotAmplitude = XmlValues.real(el, "max_rot_amplitude");
        }
    }
}

class EffectTiming {
    public var maxTimeToWait:Float = 0;
    // "by_order" staggers items in turn, "random" at random; anything else starts all at once.
    public var waitMode:String = "";
    public var timeToAppear:Float = 1.0;
    public var timeToDisappear:Float = 1.0;

    public function new() {}

    public function read(el:Xml, keepTimesWhenMissing:Bool):Void {
        maxTimeToWait = XmlValues.real(el, "max_time_to_wait");
        waitMode = XmlValues.str(el, "max_time_to_wait_mode");
        if (keepTimesWhenMissing) {
            timeToAppear = XmlValues.realIfPresent(el, "time_to_appear", timeToAppear);
            timeToDisappear = XmlValues.realIfPresent(el, "time_to_disappear", timeToDisappear);
        } else {
            timeToAppear = XmlValues.real(el, "time_to_appear");
            timeToDisappear = XmlValues.real(el, "time_to_disappear");
        }
    }
}
