import flash.display.Sprite;
import flash.events.KeyboardEvent;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFieldType;
import flash.text.TextFormat;

// Search field with its button: a Google search restricted to a site, or the
// menu's own search address with the words appended.
class SearchBox extends Sprite {
    public var field(default, null):TextField;
    var site:String;
    var custom:String;
    var google:Bool;
    var window:String;

    public function new(media:MediaLoader, buttonPath:String, caption:String, fontName:String, embedded:Bool,
            fontSize:Int, fieldWidth:Float, site:String, custom:String, google:Bool, window:String) {
        super();
        name = "search";
        this.site = site;
        this.custom = custom;
        this.google = google;
        this.window = window;
        field = new TextField();
        field.type = TextFieldType.INPUT;
        field.border = true;
        field.borderColor = 0x999999;
        field.background = true;
        field.backgroundColor = 0xFFFFFF;
        field.embedFonts = embedded;
        field.defaultTextFormat = new TextFormat(fontName, fontSize, 0x000000);
        field.width = Math.max(40, fieldWidth);
        field.height = fontSize + 8;
        field.name = "search_field";
        addChild(field);
        field.addEventListener(KeyboardEvent.KEY_DOWN, function(e:KeyboardEvent) if (e.keyCode == 13) go());

        var button = new Sprite();
        button.buttonMode = true;
        button.useHandCursor = true;
        button.mouseChildren = false;
        button.name = "search_button";
        var pic = media.create(buttonPath);
        var label = new TextField();
        label.selectable = false;
        label.embedFonts = embedded;
        label.autoSize = flash.text.TextFieldAutoSize.LEFT;
        label.defaultTextFormat = new TextFormat(fontName, fontSize, 0x000000, true);
        label.text = caption;
        var bw = Math.max(label.width + 10, pic != null ? pic.width : 0);
        var bh = Math.max(field.height, pic != null ? pic.height : 0);
        if (pic != null) {
            pic.width = bw;
            pic.height = bh;
            button.addChild(pic);
        } else {
            button.graphics.lineStyle(1, 0x999999);
            button.graphics.beginFill(0xEEEEEE);
            button.graphics.drawRoundRect(0, 0, bw, bh, 6, 6);
            button.graphics.endFill();
        }
        label.x = Math.round((bw - label.width) / 2);
        label.y = Math.round((bh - label.height) / 2);
        button.addChild(label);
        button.x = field.width + 4;
        field.y = Math.round((bh - field.height) / 2);
        addChild(button);
        button.addEventListener(MouseEvent.CLICK, function(_) go());
    }

    function go():Void {
        var words = StringTools.trim(field.text);
        if (words == "") return;
        ItemAction.open(SearchQuery.url(words, google, site, custom), window == "" ? "_blank" : window);
    }
}
