// Settings shared by the horizontal classic and slide-down menus, read from menu_data.xml
// (the clear `menu` element) and the media list of open_menu_data.xml.
class HorSlideSettings {
    public var width:Int = 0;
    public var height:Int = 0;
    // manual_pos_X/Y or base_shift_x/y, depending on the type.
    public var posX:Int = 0;
    public var posY:Int = 0;

    public var horVertStyle:Bool = false;
    public var stretchDecorClipsLevel0:Bool = false;
    public var baseSpeed:Float = 0;
    public var accelCoef:Float = 0;

    public var searchButton:Bool = false;
    public var searchSite:String = "";
    public var searchButtonText:String = "Go";
    public var searchWindow:String = "_blank";
    public var customSearch:String = "";
    public var useGoogleSearch:Bool = true;

    public var showProductLink:Bool = true;
    public var webmasterText:String = "";
    public var webmasterUrl:String = "";

    public var colorizeColour:Int = 0xFFFFFF;
    public var colorizeSaturation:Int = 0;
    public var colorizeBg:Bool = false;
    public var playSoundMouseover:Bool = true;
    public var fontName:String = "";

    public var physics:Bool = false;
    public var disableEffects:Bool = false;
    public var bgTile:Bool = false;
    public var bgAlignX:String = "left";
    public var bgAlignY:String = "top";
    public var bgStretchX:Bool = false;
    public var bgStretchY:Bool = false;
    public var preloaderOuter:Int = 0x222222;
    public var preloaderInner:Int = 0x999999;

    public var behaviour = new HorSlideBehaviour();
    public var levelTop = new HorSlideLevel();
    public var levelSub = new HorSlideLevel();
    public var illustrationEffect:Null<Xml>;
    // Played when the additional image appears (snd_path of the effect element); "" for none.
    public var illustrationSound:String = "";

    public var musicLoop:Bool = false;
    public var musicPath:String = "";
    public var musicImageOn:String = "";
    public var musicImageOff:String = "";
    public var musicX:Int = 0;
    public var musicY:Int = 0;

    // Media by attribute name of media_to_load (lev0_mid_normal_path, ...).
    public var mediaByName = new Map<String, String>();

    public function new() {}

    public function level(depth:Int):HorSlideLevel {
        return depth <= 1 ? levelTop : levelSub;
    }

    public function path(attribute:String):String {
        var p = mediaByName.get(attribute);
        return p == null ? "" : p;
    }

    // The attributes come from readers generated from the editor's setting
    // tables (HorSlideKeys); what is not one attribute is read here.
    public function read(menu:Xml, open:Xml, slideDown:Bool):Void {
        if (slideDown) {
            HorSlideKeys.readSlideDown(menu, this);
        } else {
            HorSlideKeys.readHorClassic(menu, this);
            illustrationEffect = XmlValues.child(menu, "illustration_clip_eff");
            illustrationSound = illustrationEffect == null ? "" : XmlValues.str(illustrationEffect, "snd_path");
        }
        behaviour.read(menu);

        for (l in XmlValues.children(menu, "level")) {
            var numb = XmlValues.int(l, "numb", 0);
            (numb == 0 ? levelTop : levelSub).read(l);
        }
        HorSlideKeys.readMusic(menu, this);

        var media = XmlValues.child(open, "media_to_load");
        if (media != null) for (a in media.attributes()) mediaByName.set(a, media.get(a));
    }

    // Menu-wide tint; off when its strength is 0.
    public function colorizeOn():Bool {
        return colorizeSaturation > 0;
    }

    // Skin pictures plus the music buttons; sounds are separate so they never hold up drawing.
    public function pictures():Array<String> {
        var out = [];
        for (name => value in mediaByName) if (value != "" && !UrlPath.isSound(value)) out.push(value);
        for (v in [musicImageOn, musicImageOff]) if (v != "") out.push(v);
        return out;
    }

    public function sounds():Array<String> {
        var out = [];
        for (name in ["snd_level0_mouseover_path", "snd_level1_mouseover_path", "snd_click_path"]) {
            var v = path(name);
            if (v != "") out.push(v);
        }
        if (illustrationSound != "") out.push(illustrationSound);
        return out;
    }
}
