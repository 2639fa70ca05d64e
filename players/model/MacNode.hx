import XmlValues as X;

// One item of the strip and its submenu.
class MacNode {
    public var text:String;
    public var url:String;
    public var image:String;
    public var openWindow:String;
    public var callName:String;
    public var callParam:String;
    public var depth:Int;
    public var code:String;
    public var parent:Null<MacNode>;
    public var children:Array<MacNode> = [];

    public function new(el:Xml, parent:Null<MacNode>, index:Int) {
        this.parent = parent;
        text = X.str(el, "text");
        url = X.str(el, "url");
        image = X.str(el, "image");
        openWindow = X.str(el, "open_window", "_self");
        callName = X.str(el, "call_function_name");
        callParam = X.str(el, "call_function_parameter");
        depth = parent == null ? 1 : parent.depth + 1;
        code = parent == null ? Std.string(index) : parent.code + "_" + index;
        var i = 0;
        for (c in el.elementsNamed("item")) children.push(new MacNode(c, this, i++));
    }

    public function count():Int {
        var n = 1;
        for (c in children) n += c.count();
        return n;
    }
}
