#!/usr/bin/env bash
# Every installed skin comes through a load and save unchanged: the settings
# (unscrambled) and the item document are written back as they were read, and
# the media they name are all there.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$CLI" --program-folder "$STAGE" "$@"; }

count=0
while IFS=$'\t' read -r name type folder; do
  count=$((count + 1))
  out="$T/$count"
  run resave "$folder" "$out" || fail "$name: resave"
  diff <(run unscramble "$folder/menu_data.xml") <(run unscramble "$out/menu_data.xml") >/dev/null ||
    fail "$name: menu_data.xml changed on resave"
  cmp -s "$folder/open_menu_data.xml" "$out/open_menu_data.xml" || fail "$name: open_menu_data.xml changed on resave"
  for media in $(cat "$folder/open_menu_data.xml" <(run unscramble "$folder/menu_data.xml") |
                 grep -o 'menu_data/[^"<> ]*' | sort -u); do
    [ -f "$folder/$media" ] || fail "$name: $media is named but missing"
  done
  [ -f "$folder/preview.gif" ] || fail "$name: no preview.gif"
done < <(run skins)
[ "$count" -ge 12 ] || fail "only $count skins"
echo "ok: $count skins"
