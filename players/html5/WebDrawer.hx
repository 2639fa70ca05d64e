import js.lib.Promise;

// What every menu type does on the page.
interface WebDrawer {
    // Reads the settings and loads what the layout of the top-level items needs
    // (picture sizes, fonts); the other pictures start loading once that is in.
    function prepare(pageCode:String):Promise<Dynamic>;
    // Draws into the kit's root what fixes the top-level items' boxes and returns the
    // ready event's text.
    function draw(pageCode:String):String;
    // Draws the rest, right after the ready event.
    function complete():Void;
    // Pictures have arrived since the drawing: corrects what was laid out without their size.
    function refresh():Void;
}
