class Main {
    static function main() {
        flash.Lib.current.addChild(new HorClassicMenu());
    }
}
