#!/usr/bin/env bash
# A save killed halfway (SIGKILL: no handler runs) leaves the project file as
# it was and a hidden temporary file beside it; the next command that opens a
# project from that folder removes it. A save still running in the same folder
# keeps its own, also while the killed one starts. Each save is held at work
# (SIGSTOP) once its file appears; a large picture keeps it busy.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/support/hold.sh"
cli() { TMPDIR="$T/tmp" "$CLI" --program-folder "$STAGE" "$@"; }
mkdir "$T/tmp" "$T/projects"
saving() { ls -A "$T/projects" | grep '^\.lkp-'; }
# Holds a save into projects/$1 once a temporary file other than $2 appears.
save_held() {
  besides=${2:-/}
  hold_when '[ -n "$(saving | grep -vxF "$besides")" ]' env TMPDIR="$T/tmp" "$CLI" --program-folder "$STAGE" \
    import "$T/menu" --out "$T/projects/$1" || fail "the save of $1 was never caught at work"
}

skin=$(dirname "$(grep -l "type=\"horizontal classic" "$STAGE"/Data/templates-/*/open_menu_data.xml | head -1)")
cp -r "$skin" "$T/menu"
# Media are stored as they are: a picture with 96 MiB after its image takes a while to write.
truncate -s +96M "$T/menu/menu_data/icon_home.png"
cli import "$T/menu" --out "$T/projects/shop.lkp" >/dev/null || fail "the first save"
cp "$T/projects/shop.lkp" "$T/before.lkp"

# A save into the same folder is at work all along.
save_held other.lkp
running=$(saving)
running_pid=$HELD_PID
[ -n "$running" ] || fail "the running save has no temporary file"

save_held shop.lkp "$running"
stop_held KILL
killed=$(saving | grep -vxF "$running")
[ -n "$killed" ] || fail "the killed save left no temporary file (nothing was tested)"
cmp -s "$T/projects/shop.lkp" "$T/before.lkp" || fail "the killed save changed the project file"

cli export "$T/projects/shop.lkp" "$T/exported" >/dev/null || fail "opening the project after the kill"
[ "$(saving)" = "$running" ] || fail "after the next open: $(saving | tr '\n' ' ') (expected only $running)"

HELD_PID=$running_pid
stop_held TERM
[ -z "$(saving)" ] || fail "SIGTERM left $(saving)"
echo ok
