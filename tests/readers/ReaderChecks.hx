// Reads each sample the editor's table writer made with the movies' generated
// settings reader and compares every field with the value the editor wrote.
import sys.io.File;

class ReaderChecks {
    static function main() {
        var folder = Sys.args()[0];
        var readers:Array<{name:String, read:Xml->Dynamic}> = [
            {name: "HorClassic", read: x -> { var s = new HorSlideSettings(); HorSlideKeys.readHorClassic(x, s); s; }},
            {name: "SlideDown", read: x -> { var s = new HorSlideSettings(); HorSlideKeys.readSlideDown(x, s); s; }},
            {name: "HorSlideMusic", read: x -> { var s = new HorSlideSettings(); HorSlideKeys.readMusic(x, s); s; }},
            {name: "MacGeneral", read: x -> { var s = new MacSettings(); MacKeys.readGeneral(x, s); s; }},
            {name: "MacLevel", read: x -> { var s:MacSettings.MacLevelStyle = {size: 0, colour: 0, offsetY: 0}; MacKeys.readLevel(x, s); s; }},
            {name: "MacMusic", read: x -> { var s = new MacSettings(); MacKeys.readMusic(x, s); s; }},
            {name: "MacMedia", read: x -> { var s = new MacSettings(); MacKeys.readMedia(x, s); s; }},
            {name: "MacBehaviour", read: x -> { var s = new MacSettings(); MacKeys.readBehaviour(x, s); s; }},
            {name: "AccGeneral", read: x -> { var s = new AccSettings(); AccKeys.readGeneral(x, s); s; }},
            {name: "HorSlideLevel", read: x -> { var s = new HorSlideLevel(); s.read(x); s; }},
            {name: "HorSlideBehaviour", read: x -> { var s = new HorSlideBehaviour(); s.read(x); s; }},
        ];
        var failures = 0;
        for (r in readers) {
            var doc = Xml.parse(File.getContent('$folder/${r.name}.xml')).firstElement();
            var settings = r.read(doc);
            var lines = File.getContent('$folder/${r.name}.expected').split("\n").filter(l -> l != "");
            if (lines.length == 0) {
                Sys.println('${r.name}: no settings to check');
                failures++;
            }
            for (line in lines) {
                var eq = line.indexOf("=");
                var field = line.substr(0, eq);
                var want = line.substr(eq + 1);
                var got = Std.string(valueAt(settings, field));
                if (got != want) {
                    Sys.println('${r.name}.$field: the editor wrote $want, the movie read $got');
                    failures++;
                }
            }
        }
        Sys.println(failures == 0 ? "all readers match the tables" : '$failures mismatches');
        Sys.exit(failures == 0 ? 0 : 1);
    }

    // The value at a field path of the tables: "a", "a.b" or "a[2]".
    static function valueAt(settings:Dynamic, path:String):Dynamic {
        var value:Dynamic = settings;
        for (step in path.split(".")) {
            var bracket = step.indexOf("[");
            if (bracket < 0) {
                value = Reflect.getProperty(value, step);
                continue;
            }
            var list:Array<Dynamic> = Reflect.getProperty(value, step.substr(0, bracket));
            value = list == null ? null : list[Std.parseInt(step.substr(bracket + 1))];
        }
        return value;
    }
}
