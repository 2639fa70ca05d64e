// One item of the menu tree as the structure file gives it.
class MenuItemData {
    public var text:String = "";
    public var url:String = "";
    public var icon:String = "";
    public var openWindow:String = "_self";
    public var callName:String = "";
    public var callParam:String = "";
    public var illustrationPath:String = "";
    public var illustrationX:Int = 0;
    public var illustrationY:Int = 0;
    // Own tint per state, used when takeLevelColorize is off.
    public var takeLevelColorize:Bool = true;
    public var colorize:Array<Int> = [0xFFFFFF, 0xFFFFFF, 0xFFFFFF];
    public var saturation:Array<Int> = [0, 0, 0];

    public var parent(default, null):Null<MenuItemData>;
    public var children(default, null):Array<MenuItemData> = [];
    public var index(default, null):Int = 0;

    public function new() {}

    public function addChild(item:MenuItemData):Void {
        item.parent = this;
        item.index = children.length;
        children.push(item);
    }

    // 0 for the invisible root, 1 for a top-level item.
    public function depth():Int {
        var d = 0;
        var p = parent;
        while (p != null) { d++; p = p.parent; }
        return d;
    }

    // Position code: zero-based positions from the top level down, joined by "_".
    public function pageCode():String {
        var parts = [];
        var it = this;
        while (it.parent != null) { parts.unshift(Std.string(it.index)); it = it.parent; }
        return parts.join("_");
    }

    public function countAll():Int {
        var n = 0;
        for (c in children) n += 1 + c.countAll();
        return n;
    }

    public function find(code:String):Null<MenuItemData> {
        if (code == null || code == "") return null;
        var it = this;
        for (part in code.split("_")) {
            if (!~/^\d+$/.match(part)) return null;
            var i = Std.parseInt(part);
            if (i >= it.children.length) return null;
            it = it.children[i];
        }
        return it;
    }

    public function isAncestorOf(other:Null<MenuItemData>):Bool {
        var p = other;
        while (p != null) {
            if (p == this) return true;
            p = p.parent;
        }
        return false;
    }

    // Every icon and illustration below this item.
    public function collectMedia(out:Array<String>):Void {
        for (c in children) {
            if (c.icon != "") out.push(c.icon);
            if (c.illustrationPath != "") out.push(c.illustrationPath);
            c.collectMedia(out);
        }
    }

    // Root of the tree under menu_structure: its first item is a wrapper for the invisible root.
    public static function readStructure(openRoot:Xml):MenuItemData {
        var root = new MenuItemData();
        var structure = XmlValues.child(openRoot, "menu_structure");
        var wrapper = XmlValues.child(structure, "item");
        if (wrapper != null) readChildren(wrapper, root);
        return root;
    }

    static function readChildren(el:Xml, parent:MenuItemData):Void {
        for (c in el.elements()) {
            if (c.nodeName != "item") continue;
            var it = read(c);
            parent.addChild(it);
            readChildren(c, it);
        }
    }

    static function read(el:Xml):MenuItemData {
        var it = new MenuItemData();
        it.text = XmlValues.str(el, "text");
        it.url = XmlValues.str(el, "url");
        it.icon = XmlValues.str(el, "icon");
        it.openWindow = XmlValues.str(el, "open_window", "_self");
        it.callName = XmlValues.str(el, "call_function_name");
        it.callParam = XmlValues.str(el, "call_function_parameter");
        it.illustrationPath = XmlValues.str(el, "illustration_clip_path");
        it.illustrationX = XmlValues.int(el, "illustration_clip_pos_x", 0);
        it.illustrationY = XmlValues.int(el, "illustration_clip_pos_y", 0);
        it.takeLevelColorize = XmlValues.bool(el, "take_level_colorize_data", true);
        var states = ["normal", "mouseover", "selected"];
        for (i in 0...3) {
            it.colorize[i] = XmlValues.colour(el, "colorize_color_" + states[i], 0xFFFFFF);
            it.saturation[i] = XmlValues.percent(el, "colorize_saturation_" + states[i]);
        }
        return it;
    }
}
