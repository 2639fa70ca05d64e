class Main {
    static function main() {
        flash.Lib.current.addChild(new SlideDownMenu());
    }
}
