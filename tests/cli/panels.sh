#!/bin/bash
# props and set: the property panels' rows on the command line.
set -u
CLI=$1
FIXTURES=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || exit 77
value() {  # value FILE|FOLDER PATH [--item P]: the shown value of one row
    local menu=$1 path=$2; shift 2
    "$CLI" props "$menu" "$@" --json | python3 -c '
import json, sys
rows = [r for r in json.load(sys.stdin) if r["path"] == sys.argv[1]]
assert len(rows) == 1, rows
print(rows[0]["value"])' "$path"
}

# Rows of a menu folder, in display order, with the JSON fields.
"$CLI" props "$FIXTURES/menus/HorClassic" --json >"$TMP/h.json" || fail "props --json"
python3 - "$TMP/h.json" <<'PY' || fail "props --json content"
import json, sys
rows = json.load(open(sys.argv[1]))
assert all(set(r) == {"id", "path", "caption", "editor", "value", "enabled", "options"} for r in rows)
paths = [r["path"] for r in rows]
assert paths[0] == "General" and rows[0]["editor"] == "category"
assert paths.index("General/Stage width") < paths.index("Root menu/Font/Size") < paths.index("Background")
size = rows[paths.index("Root menu/Font/Size")]
assert size["editor"] == "editspin" and size["caption"] == "Size", size
tile = rows[paths.index("Background/Tiling")]
assert tile["options"] == ["False", "True"] and tile["value"] in ("False", "True"), tile
PY

# set on a project made from a starter skin: values as a user commits them.
"$CLI" new --skin "Slide Ocean" --out "$TMP/s.lkp" >/dev/null || fail "new"
"$CLI" set "$TMP/s.lkp" "Stage width=333" "Submenu/Font/Size=150" "General/Search button=False" \
    "Submenu/Colorize/Normal/Saturation=40" "Preloader/Outer color=0x10ab3c" || fail "set"
[ "$(value "$TMP/s.lkp" "General/Stage width")" = 333 ] || fail "stage width not saved"
[ "$(value "$TMP/s.lkp" "Submenu/Font/Size")" = 100 ] || fail "font size not clamped"
[ "$(value "$TMP/s.lkp" "General/Search button")" = False ] || fail "check box not saved"
[ "$(value "$TMP/s.lkp" "Submenu/Colorize/Use global colorize data")" = False ] || fail "saturation side effect"
[ "$(value "$TMP/s.lkp" "General/Preloader/Outer color")" = "#10AB3C" ] || fail "colour"
"$CLI" set "$TMP/s.lkp" "Transparent background=True" || fail "set transparent"
[ "$(value "$TMP/s.lkp" "Background/Background name")" = inv.gif ] || fail "transparent background picture"
[ "$(value "$TMP/s.lkp" "Background/Stretch along X")" = True ] || fail "transparent background stretch"

# Item rows by position.
"$CLI" set "$TMP/s.lkp" --item 1 "Text=Hello" || fail "set --item"
[ "$(value "$TMP/s.lkp" "General/Text" --item 1)" = Hello ] || fail "item text not saved"
"$CLI" info "$TMP/s.lkp" | grep -q 'Hello' || fail "info does not show the new item text"

# Usage errors (2): ambiguous and unknown names list full paths; a missing item.
cp "$TMP/s.lkp" "$TMP/before.lkp"
"$CLI" set "$TMP/s.lkp" "Size=12" 2>"$TMP/err"; [ $? -eq 2 ] || fail "ambiguous row: exit"
grep -q 'Root menu/Font/Size' "$TMP/err" && grep -q 'Submenu/Font/Size' "$TMP/err" || fail "candidates: $(cat "$TMP/err")"
"$CLI" set "$TMP/s.lkp" "Stage width=1" "Nonexistent row=1" 2>/dev/null; [ $? -eq 2 ] || fail "unknown row: exit"
"$CLI" set "$TMP/s.lkp" --item 9.9 "Text=x" 2>/dev/null; [ $? -eq 2 ] || fail "missing item: exit"
"$CLI" set "$TMP/s.lkp" "Stage width" 2>/dev/null; [ $? -eq 2 ] || fail "no value: exit"
cmp -s "$TMP/s.lkp" "$TMP/before.lkp" || fail "a usage error changed the project"

# Refused values (1) name the row and save nothing.
"$CLI" set "$TMP/s.lkp" "Stage width=wide" 2>"$TMP/err"; [ $? -eq 1 ] || fail "bad number: exit"
grep -q 'General/Stage width' "$TMP/err" || fail "bad number message: $(cat "$TMP/err")"
"$CLI" set "$TMP/s.lkp" "Background clip align X=middle" 2>/dev/null; [ $? -eq 1 ] || fail "bad option: exit"
"$CLI" set "$TMP/s.lkp" "Background name=$TMP/none.png" 2>"$TMP/err"; [ $? -eq 1 ] || fail "disabled row: exit"
grep -q 'disabled' "$TMP/err" || fail "disabled row message: $(cat "$TMP/err")"
[ "$(value "$TMP/s.lkp" "General/Stage width")" = 333 ] || fail "a refused value changed the project"

# A menu folder is written in place.
cp -r "$FIXTURES/menus/Accordion" "$TMP/acc"
"$CLI" set "$TMP/acc" "Menu sel type=mouse_over_type" || fail "set on a folder"
[ "$(value "$TMP/acc" "General/Menu sel type")" = mouse_over_type ] || fail "folder not written"
"$CLI" set "$TMP/acc" --item 1 "Use Image=False" "Rect size=33" || fail "set accordion item"
"$CLI" props "$TMP/acc" --item 1 | grep -q $'^Title Area/Image\tgroup\t.*(disabled)' || fail "image group not disabled"

# Captions follow the interface language.
[ "$("$CLI" --lang 1 props "$FIXTURES/menus/SlideDown" | head -1 | cut -f1)" != General ] || fail "--lang 1 captions"
echo ok
