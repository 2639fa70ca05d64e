// Delays of the menus' pointer behaviour, the same in the movies and the page runtime.
class MenuTimings {
    // A horizontal menu's submenus close this long after the pointer leaves an item, so
    // crossing the gap between an item and its submenu keeps them open.
    public static inline var CLOSE_DELAY_MS = 450;
    // A column opens a submenu once the pointer has rested on its item this long, so
    // sweeping the pointer across the column does not open everything.
    public static inline var HOVER_DELAY_MS = 180;
}
