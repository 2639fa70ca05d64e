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

    public function read(menu:Xml, open:Xml, slideDown:Bool):Void {
        var p = XmlValues.child(menu, "spec_menu_params");
        width = XmlValues.int(p, "menu_width", width);
        height = XmlValues.int(p, "menu_height", height);
        if (slideDown) {
            posX = XmlValues.int(p, "base_shift_x", posX);
            posY = XmlValues.int(p, "base_shift_y", posY);
            baseSpeed = XmlValues.real(p, "base_speed");
            accelCoef = XmlValues.real(p, "accel_coef");
            colorizeBg = XmlValues.bool(p, "need_to_colorize_bg", colorizeBg);
            playSoundMouseover = XmlValues.bool(p, "play_snd_mouseover", playSoundMouseover);
        } else {
            posX = XmlValues.int(p, "manual_pos_X", posX);
            posY = XmlValues.int(p, "manual_pos_Y", posY);
            horVertStyle = XmlValues.bool(p, "is_hor_vert_style", horVertStyle);
            stretchDecorClipsLevel0 = XmlValues.bool(p, "need_to_stretch_decor_clips_level0", stretchDecorClipsLevel0);
            illustrationEffect = XmlValues.child(menu, "illustration_clip_eff");
            illustrationSound = illustrationEffect == null ? "" : XmlValues.str(illustrationEffect, "snd_path");
        }
        searchButton = XmlValues.bool(p, "search_button_presents", searchButton);
        searchSite = XmlValues.str(p, "search_site", searchSite);
        searchButtonText = XmlValues.str(p, "search_button_text", searchButtonText);
        searchWindow = XmlValues.str(p, "search_window_method", searchWindow);
        customSearch = XmlValues.str(p, "custom_search_str", customSearch);
        useGoogleSearch = XmlValues.bool(p, "use_google_search", useGoogleSearch);
        showProductLink = XmlValues.bool(p, "show_lkp_link", showProductLink);
        if (XmlValues.str(p, "webmaster_text") != "") {
            webmasterText = XmlValues.str(p, "webmaster_text");
            webmasterUrl = XmlValues.str(p, "webmaster_url");
        }
        colorizeColour = XmlValues.colour(p, "colorize_color", colorizeColour);
        colorizeSaturation = XmlValues.percent(p, "colorize_saturation");
        fontName = XmlValues.str(p, "font_name");
        physics = XmlValues.bool(p, "is_physic_enabled", physics);
        disableEffects = XmlValues.bool(p, "disable_all_app_disapp_effects", disableEffects);
        bgTile = XmlValues.bool(p, "bg_clip_need_to_tile", bgTile);
        bgAlignX = XmlValues.str(p, "bg_clip_align_X", bgAlignX);
        bgAlignY = XmlValues.str(p, "bg_clip_align_Y", bgAlignY);
        bgStretchX = XmlValues.bool(p, "need_to_stretch_bg_clip_X", bgStretchX);
        bgStretchY = XmlValues.bool(p, "need_to_stretch_bg_clip_Y", bgStretchY);
        preloaderOuter = XmlValues.colour(p, "preloader_outer_color", preloaderOuter);
        preloaderInner = XmlValues.colour(p, "preloader_inner_color", preloaderInner);
        behaviour.read(menu);

        for (l in XmlValues.children(menu, "level")) {
            var numb = XmlValues.int(l, "numb", 0);
            (numb == 0 ? levelTop : levelSub).read(l);
        }

        var music = XmlValues.child(menu, "bg_music");
        if (music != null) {
            musicLoop = XmlValues.bool(music, "need_to_loop", musicLoop);
            musicPath = XmlValues.str(music, "path_music");
            musicImageOn = XmlValues.str(music, "path_image_on");
            musicImageOff = XmlValues.str(music, "path_image_off");
            musicX = XmlValues.int(music, "pos_x", musicX);
            musicY = XmlValues.int(music, "pos_y", musicY);
        }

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
