#!/usr/bin/env bash
# A publish stopped halfway leaves the earlier published menu in place: Ctrl+C
# (SIGINT) takes its staging folder along, a kill (SIGKILL) leaves one that the
# next publish into that folder removes. The publish is held at work (SIGSTOP)
# as soon as its staging folder appears; a large media file keeps it busy.
set -u
[ -n "${LK_DEBUG:-}" ] && set -x
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/support/hold.sh"
publish() { TMPDIR="$T/tmp" "$CLI" --program-folder "$STAGE" publish "$T/menu" --out "$T/site/index" --title "$1"; }
mkdir "$T/tmp"
staging() { ls -A "$T/site" | grep '^\.lk-'; }

skin=$(dirname "$(grep -l "type=\"horizontal classic" "$STAGE"/Data/templates-/*/open_menu_data.xml | head -1)")
cp -r "$skin" "$T/menu"
truncate -s 128M "$T/menu/menu_data/film.mp3"
publish First >/dev/null || fail "the first publish"

for sig in INT KILL; do
  hold_when '[ -n "$(staging)" ]' env TMPDIR="$T/tmp" "$CLI" --program-folder "$STAGE" publish "$T/menu" \
    --out "$T/site/index" --title "Second $sig" || fail "$sig: the publish was never caught at work"
  stop_held $sig
  # The page is the earlier one or, when the stop came after the last move, the new one.
  grep -q -e "<title>First</title>" -e "<title>Second $sig</title>" "$T/site/index.htm" || fail "$sig: no page"
  [ "$(stat -c %s "$T/site/menu_data/film.mp3")" -eq $((128 << 20)) ] || fail "$sig: a media file is cut"
  if [ $sig = INT ]; then
    [ -z "$(staging)" ] || fail "SIGINT left $(staging)"
  fi
  left=$(ls -A "$T/tmp"); [ $sig = KILL ] || [ -z "$left" ] || fail "$sig left a working folder: $left"
done

# After the kill, the next publish removes what it left and writes its own set.
publish Third >/dev/null || fail "the publish after the kill"
[ -z "$(staging)" ] || fail "leftovers stay: $(staging)"
grep -q "<title>Third</title>" "$T/site/index.htm" || fail "the last publish is not in place"
echo ok
