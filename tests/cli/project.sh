#!/usr/bin/env bash
# Project commands end to end on the staged program folder: new, info, export,
# import, apply-behaviour, and the bad inputs that must fail cleanly.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
[ -f "$STAGE/Data/templates-/0000_templates/HorClassic/menu.swf" ] || { echo "players not built"; exit 77; }
T=$(mktemp -d); trap 'chmod -R u+w "$T"; rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$CLI" --program-folder "$STAGE" "$@"; }

skins=$(run skins --json) || fail "skins"
for label in '"HH"' '"Slide"' '"Mac Slider"' '"Accordion"'; do
  grep -q "\"type\":$label" <<<"$skins" || fail "no $label skin in $skins"
done
skin=$(run skins | awk -F'\t' '$2=="Slide"{print $1; exit}')

run new --skin "$skin" --out "$T/shop.menu" >/dev/null || fail "new"
[ -f "$T/shop.lkp" ] || fail "Save As did not apply the .lkp rule"
unzip -l "$T/shop.lkp" | grep -q 'menu_data/$' || fail "no folder entry for menu_data/"
info1=$(run info "$T/shop.lkp" --json) || fail "info on project"
grep -q '"type": *2' <<<"$info1" || fail "unexpected info: $info1"

run export "$T/shop.lkp" "$T/exported" || fail "export"
for f in menu.swf menu_data.xml open_menu_data.xml menu_data; do [ -e "$T/exported/$f" ] || fail "export lacks $f"; done
run import "$T/exported" --out "$T/again.lkp" >/dev/null || fail "import"
info2=$(run info "$T/again.lkp" --json) || fail "info after import"
[ "$info1" = "$info2" ] || fail "import changed the menu"

# Wherever the movie goes, the note that lets pages draw the menu without the Flash
# emulator goes with it, but only beside the very movie it was written for.
note="$STAGE/Data/templates-/0000_templates/SlideDown/menu_html5.json"
has_note() { if unzip -p "$1" menu_html5.json 2>/dev/null | cmp -s - "$note"; then echo yes; else echo no; fi; }
cmp -s "$T/exported/menu_html5.json" "$note" || fail "export lacks the HTML5 note"
[ "$(has_note "$T/shop.lkp")" = yes ] || fail "new project lacks the HTML5 note"
while IFS='|' read -r name change expect; do
  rm -rf "$T/case" && cp -r "$T/exported" "$T/case" && eval "$change"
  run import "$T/case" --out "$T/case.lkp" >/dev/null || fail "import $name"
  [ "$(has_note "$T/case.lkp")" = "$expect" ] || fail "import $name: note in the project is not '$expect'"
done <<'CASES'
an exported folder|true|yes
a folder exported without the note|rm "$T/case/menu_html5.json"|yes
a folder with another movie|rm "$T/case/menu_html5.json"; printf x >>"$T/case/menu.swf"|no
CASES
python3 - "$T/shop.lkp" "$T/old.lkp" <<'PY' || fail "could not build a project without the note"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2], "w") as dst:
    for info in src.infolist():
        if info.filename != "menu_html5.json":
            dst.writestr(info, src.read(info.filename))
PY
run export "$T/old.lkp" "$T/old_out" || fail "export of a project saved without the note"
cmp -s "$T/old_out/menu_html5.json" "$note" || fail "export of a project saved without the note lacks it"

preset=$(run apply-behaviour "$T/again.lkp" --preset "no such preset" 2>&1 | sed -n 's/^  available: //p' | head -1)
[ -n "$preset" ] || fail "no behaviour presets offered"
run apply-behaviour "$T/again.lkp" --preset "$preset" || fail "apply-behaviour"

# Bad inputs: each fails with a message and leaves what was there.
printf 'not a zip' >"$T/junk.lkp"
head -c 300 "$T/shop.lkp" >"$T/cut.lkp"
for bad in "$T/junk.lkp" "$T/cut.lkp" "$T/missing.lkp"; do
  out=$(run info "$bad" 2>&1) && fail "info accepted $bad"
  grep -q "Fail to open menu project!" <<<"$out" || fail "no message for $bad: $out"
done
python3 - "$T/evil.lkp" <<'PY' || fail "could not build the crafted archive"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("menu_data.xml", "x")
    z.writestr("../../escaped.txt", "owned")
PY
out=$(run export "$T/evil.lkp" "$T/evil_out" 2>&1) && fail "crafted archive opened"
grep -q "entry '../../escaped.txt' leaves the project" <<<"$out" || fail "refusal does not say why: $out"
[ ! -e "$T/../escaped.txt" ] && [ ! -e "$T/escaped.txt" ] || fail "crafted archive wrote outside"

# info reads the two XML files of a project and never unpacks its media: a
# damaged picture does not stop it, while opening the whole project fails.
python3 - "$T/shop.lkp" "$T/damaged.lkp" <<'PY' || fail "could not build the damaged archive"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2], "w") as dst:
    for name in ("menu.swf", "menu_data.xml", "open_menu_data.xml"):
        dst.writestr(name, src.read(name))
    dst.writestr("menu_data/pic.png", b"P" * 4000)
data = bytearray(open(sys.argv[2], "rb").read())
at = data.index(b"P" * 4000)
data[at:at + 4] = b"XXXX"  # the stored picture no longer matches its checksum
open(sys.argv[2], "wb").write(bytes(data))
PY
[ "$(run info "$T/damaged.lkp" --json)" = "$info1" ] || fail "info unpacked the media"
run export "$T/damaged.lkp" "$T/damaged_out" 2>/dev/null && fail "a damaged picture went unnoticed on open"

mkdir -p "$T/incomplete" && cp "$T/exported/menu.swf" "$T/incomplete/"
out=$(run import "$T/incomplete" --out "$T/x.lkp" 2>&1) && fail "import of an incomplete folder"
grep -q "Fail to import the project!" <<<"$out" || fail "no import message: $out"

before=$(md5sum <"$T/shop.lkp")
# A target that cannot be created (its folder is a file) fails and touches nothing.
run new --skin "$skin" --out "$T/shop.lkp/inner.lkp" 2>/dev/null && fail "saved under a file"
[ "$(md5sum <"$T/shop.lkp")" = "$before" ] || fail "previous project file changed"
echo "project commands ok"
