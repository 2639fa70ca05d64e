// Address of a search: Google restricted to a site, or the menu's own search address
// (which ends where the words go, e.g. ".../search.php?sid=").
class SearchQuery {
    public static function url(words:String, google:Bool, site:String, custom:String):String {
        var q = StringTools.urlEncode(StringTools.trim(words));
        if (google || custom == null || custom == "") {
            var url = "http://www.google.com/search?q=" + q;
            if (site != null && site != "") url += "+site%3A" + StringTools.urlEncode(site);
            return url;
        }
        return custom + q;
    }
}
