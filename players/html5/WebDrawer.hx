import js.lib.Promise;

// What every menu type does on the page.
interface WebDrawer {
    // Loads what drawing needs (pictures, fonts).
    function prepare():Promise<Dynamic>;
    // Draws into the kit's root and returns the ready event's text.
    function draw(pageCode:String):String;
}

