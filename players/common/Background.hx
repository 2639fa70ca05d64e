import flash.display.Sprite;
import flash.geom.Matrix;

// The menu's background picture inside the movie area: aligned, tiled or stretched.
class Background {
    // Alignment words: left/center/right and top/middle/bottom ("centre" and "center" too).
    public static function offset(word:String, free:Float):Float {
        return switch (word == null ? "" : word.toLowerCase()) {
            case "center", "centre", "middle": Math.round(free / 2);
            case "right", "bottom": free;
            default: 0;
        }
    }

    public static function create(media:MediaLoader, path:String, areaW:Float, areaH:Float,
            alignX:String, alignY:String, tile:Bool, stretchX:Bool, stretchY:Bool):Null<Sprite> {
        if (path == null || path == "" || !media.has(path)) return null;
        var holder = new Sprite();
        holder.mouseEnabled = false;
        holder.mouseChildren = false;
        var bd = media.bitmapData(path);
        if (tile && bd != null) {
            // Tiles start at the aligned position so a centred pattern stays centred.
            var ox = offset(alignX, areaW - bd.width) % bd.width;
            var oy = offset(alignY, areaH - bd.height) % bd.height;
            var m = new Matrix();
            m.translate(ox, oy);
            holder.graphics.beginBitmapFill(bd, m, true, true);
            holder.graphics.drawRect(0, 0, areaW, areaH);
            holder.graphics.endFill();
            return holder;
        }
        var pic = media.create(path);
        if (pic == null) return null;
        var w = stretchX ? areaW : pic.width;
        var h = stretchY ? areaH : pic.height;
        pic.width = w;
        pic.height = h;
        pic.x = stretchX ? 0 : offset(alignX, areaW - w);
        pic.y = stretchY ? 0 : offset(alignY, areaH - h);
        holder.addChild(pic);
        return holder;
    }
}
