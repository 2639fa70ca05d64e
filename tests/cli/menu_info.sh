#!/bin/bash
# info and resave on the horizontal classic and slide-down template folders.
set -u
CLI=$1
FIXTURES=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for t in HorClassic SlideDown; do
    src=$FIXTURES/menus/$t
    out=$("$CLI" info "$src") || fail "info $t"
    grep -q '^program version: pro v 2.0$' <<<"$out" || fail "info $t: version line: $out"

    "$CLI" info "$src" --json >"$TMP/$t.json" || fail "info --json $t"
    [ "$(wc -l <"$TMP/$t.json")" -eq 1 ] || fail "info --json $t: not one line"
    if command -v python3 >/dev/null; then
        python3 - "$TMP/$t.json" "$t" <<'PY' || fail "info --json $t: content"
import json, sys
d = json.load(open(sys.argv[1]))
want = {"HorClassic": (1, "horizontal classic pro v 2.0", 760, 260),
        "SlideDown": (2, "slide down pro v 2.0", 220, 420)}[sys.argv[2]]
assert (d["type"], d["typeName"], d["width"], d["height"]) == want, d
assert d["version"] == "pro v 2.0"
items = d["items"]
assert len(items) == 4, items
sub = items[1]["children"][0]
assert sub["pageCode"] == "1_0" and [c["pageCode"] for c in sub["children"]] == ["1_0_0", "1_0_1"], sub
assert set(items[0]) == {"text", "url", "target", "pageCode", "children"}
PY
    fi

    # Saving into a new folder, then again from there, gives the same bytes.
    "$CLI" resave "$src" "$TMP/$t/a/b" || fail "resave $t"
    [ "$(ls "$TMP/$t/a/b" | tr '\n' ' ')" = "menu_data.xml open_menu_data.xml " ] || fail "resave $t: files"
    "$CLI" resave "$TMP/$t/a/b" "$TMP/$t/c" || fail "resave again $t"
    cmp -s "$TMP/$t/a/b/menu_data.xml" "$TMP/$t/c/menu_data.xml" || fail "resave $t: menu_data.xml differs"
    cmp -s "$TMP/$t/a/b/open_menu_data.xml" "$TMP/$t/c/open_menu_data.xml" || fail "resave $t: open_menu_data.xml differs"
    "$CLI" info "$TMP/$t/c" --json | cmp -s - "$TMP/$t.json" || fail "resaved $t reads differently"
done

# JSON strings are escaped.
grep -q '"text":"Web \\"sites\\""' "$TMP/SlideDown.json" || fail "quote not escaped"

# A folder that is no menu, a menu whose two files disagree, and usage errors.
mkdir -p "$TMP/empty" "$TMP/mixed"
"$CLI" resave "$TMP/empty" "$TMP/out" 2>"$TMP/err"; [ $? -eq 1 ] || fail "resave of empty folder"
[ -e "$TMP/out" ] && fail "resave of empty folder created the target"
cp "$FIXTURES/menus/HorClassic/menu_data.xml" "$FIXTURES/menus/SlideDown/open_menu_data.xml" "$TMP/mixed/"
"$CLI" info "$TMP/mixed" 2>"$TMP/err"; [ $? -eq 1 ] || fail "info of mixed types"
grep -q 'There are different menu types in xml files' "$TMP/err" || fail "mixed types message: $(cat "$TMP/err")"
"$CLI" info 2>/dev/null; [ $? -eq 2 ] || fail "info without folder"
# A named pipe in place of a menu file is refused at once instead of waiting for a writer.
for f in menu_data.xml open_menu_data.xml; do
    rm -rf "$TMP/pipe"; cp -r "$FIXTURES/menus/HorClassic" "$TMP/pipe"; rm "$TMP/pipe/$f"; mkfifo "$TMP/pipe/$f"
    timeout 20 "$CLI" info "$TMP/pipe" 2>"$TMP/err"; rc=$?
    [ $rc -eq 1 ] || fail "info with a pipe as $f: exit $rc"
done
"$CLI" resave "$TMP/mixed" 2>/dev/null; [ $? -eq 2 ] || fail "resave with one folder"
echo ok
