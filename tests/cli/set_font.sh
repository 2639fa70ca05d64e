#!/usr/bin/env bash
# set-font: a TrueType font becomes the project's font movie and font name; a
# font that cannot be converted or has none of the characters the converter's
# script asks for, or a menu without fonts, leaves the project file as it was.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
SERIF=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
[ -x "$STAGE/Data/Fonts/larkspire-fontconv" ] || { echo "converter not built"; exit 77; }
[ -f "$SERIF" ] || { echo "no $SERIF"; exit 77; }
T=$(mktemp -d); trap 'chmod -R u+w "$T"; rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$CLI" --program-folder "$STAGE" "$@"; }
skin_of() { run skins | awk -F'\t' -v t="$1" '$2==t{print $1; exit}'; }

run new --skin "$(skin_of HH)" --out "$T/a.lkp" >/dev/null || fail "new"
out=$(run set-font "$T/a.lkp" "$SERIF") || fail "set-font: $out"
grep -q 'External custom_font.swf: font "DejaVu Serif"' <<<"$out" || fail "unexpected output: $out"
run export "$T/a.lkp" "$T/a" || fail "export"
[ "$(head -c 3 "$T/a/menu_data/custom_font.swf")" = CWS ] || fail "no font movie in the project"
run unscramble "$T/a/menu_data.xml" | grep -q 'font_name="External custom_font.swf"' || fail "font name not saved"

# Failures: the message names the font; the project file keeps its bytes.
printf 'not a font' >"$T/Broken Font.ttf"
cp "$T/a.lkp" "$T/before.lkp"
msg=$(run set-font "$T/a.lkp" "$T/Broken Font.ttf" 2>&1) && fail "a broken font was accepted"
grep -q "could not be converted: Broken Font.ttf" <<<"$msg" || fail "message: $msg"
grep -q "not a font file" <<<"$msg" || fail "the converter's reason is missing: $msg"
cmp -s "$T/a.lkp" "$T/before.lkp" || fail "a failed conversion changed the project"
run set-font "$T/a.lkp" "$T/missing.ttf" >/dev/null 2>&1 && fail "a missing font was accepted"
cmp -s "$T/a.lkp" "$T/before.lkp" || fail "a missing font changed the project"
# A real font without any character the script asks for: the converter would
# still write a movie (its missing-glyph box as the space); it is refused.
python3 "$(dirname "$0")/make_cjk_only_font.py" "$T/Only Han.ttf" || fail "cannot make the test font"
msg=$(run set-font "$T/a.lkp" "$T/Only Han.ttf" 2>&1) && fail "a font without the script's characters was accepted: $msg"
grep -q "could not be converted: Only Han.ttf" <<<"$msg" || fail "message: $msg"
grep -q "none of the characters" <<<"$msg" || fail "the reason is missing: $msg"
cmp -s "$T/a.lkp" "$T/before.lkp" || fail "a font without the script's characters changed the project"

run new --skin "$(skin_of Accordion)" --out "$T/acc.lkp" >/dev/null || fail "new accordion"
cp "$T/acc.lkp" "$T/acc-before.lkp"
run set-font "$T/acc.lkp" "$SERIF" >/dev/null 2>&1 && fail "the accordion took a font"
cmp -s "$T/acc.lkp" "$T/acc-before.lkp" || fail "the accordion project changed"
run set-font "$T/a.lkp" >/dev/null 2>&1; [ $? -eq 2 ] || fail "a missing argument is not a usage error"
echo ok
