import flash.text.StyleSheet;

// What every panel of the menu shares: the settings, the loaded media, the style sheet,
// the open/close effect and the motion, and the menu's reaction to a panel opening.
class AccContext {
    public var settings:AccSettings;
    public var media:MediaLoader;
    public var files:MenuFiles;
    public var css:StyleSheet;
    public var effect:AccEffect;
    public var motion:AccMotion;
    public var onOpen:AccNode->Void;

    public function new(settings:AccSettings, media:MediaLoader, files:MenuFiles) {
        this.settings = settings;
        this.media = media;
        this.files = files;
        css = new StyleSheet();
        try css.parseCSS(settings.css) catch (e:Dynamic) {}
        effect = new AccEffect(settings);
        motion = new AccMotion(settings.motionType, settings.motionSpeed);
    }
}
