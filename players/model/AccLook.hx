// How an accordion title looks between closed (a = 0) and open (a = 1): its rectangle's
// colour, opacity and blur, its two pictures' opacities, its fading text and the value of
// the menu's active effect.
class AccLook {
    // The rectangle: the mixed colour, or white under a blur.
    public static function colour(n:AccNode, a:Float):Int
        return n.colourAndAlpha ? ColourMath.mix(n.colourNotActive, n.colourActive, a) : 0xFFFFFF;

    public static function alpha(n:AccNode, a:Float):Float return between(n.alphaNotActive, n.alphaActive, a);

    // Blur, in the player's blur units, of a title drawn with blur and alpha; none below 1,
    // and none for a title drawn with colour and alpha.
    public static function blur(n:AccNode, a:Float):Float {
        if (n.colourAndAlpha) return 0;
        var b = between(n.blurNotActive, n.blurActive, a);
        return b >= 1 ? b : 0;
    }

    // The open picture fades in over the closed one; either alone stays as it is.
    public static function activePicture(hasInactive:Bool, a:Float):Float return hasInactive ? a : 1;

    public static function inactivePicture(hasActive:Bool, a:Float):Float return hasActive ? 1 - a : 1;

    // A panel's text with the "fade" effect comes in late as the panel opens.
    public static function textFade(a:Float):Float return a * a;

    // The value of the active effect (alpha, brightness or saturation).
    public static function effect(s:AccSettings, a:Float):Float return between(s.effectNotActive, s.effectActive, a);

    static inline function between(closed:Float, open:Float, a:Float):Float return closed + (open - closed) * a;
}
