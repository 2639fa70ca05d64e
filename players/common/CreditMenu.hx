import flash.display.InteractiveObject;
import flash.events.ContextMenuEvent;
import flash.ui.ContextMenu;
import flash.ui.ContextMenuItem;

// Right-click menu: the webmaster's credit line and, when allowed, the product's own link.
class CreditMenu {
    public static var PRODUCT_TEXT = "Larkspire";
    public static var PRODUCT_URL = "http://www.larkspire.example/";

    public static function install(target:InteractiveObject, webmasterText:String, webmasterUrl:String, showProductLink:Bool):Void {
        var menu = new ContextMenu();
        menu.hideBuiltInItems();
        if (webmasterText != null && webmasterText != "") add(menu, webmasterText, webmasterUrl);
        if (showProductLink) add(menu, PRODUCT_TEXT, PRODUCT_URL);
        target.contextMenu = menu;
    }

    static function add(menu:ContextMenu, caption:String, url:String):Void {
        var item = new ContextMenuItem(caption);
        item.addEventListener(ContextMenuEvent.MENU_ITEM_SELECT, function(_) ItemAction.open(url, "_blank"));
        menu.customItems.push(item);
    }
}
