import flash.events.TextEvent;
import flash.text.StyleSheet;
import flash.text.TextField;

// HTML text of a panel or the footer, styled by the menu's style sheet.
class AccTextField {
    // An HTML text field whose links open through the menu's own link handling.
    public static function create(html:String, css:StyleSheet):TextField {
        var t = new TextField();
        t.styleSheet = css;
        t.multiline = true;
        t.wordWrap = true;
        t.selectable = false;
        var links = [];
        t.htmlText = AccHtml.routeLinks(AccHtml.prepare(html), links);
        t.addEventListener(TextEvent.LINK, function(e:TextEvent) {
            var i = Std.parseInt(e.text);
            if (i != null && i >= 0 && i < links.length) ItemAction.open(links[i].url, links[i].target);
        });
        return t;
    }
}
