#!/usr/bin/env bash
# Every program has a session folder of its own; a start of the command line
# removes the sessions of programs that are gone, but never a living one nor
# one of the desktop program that holds unsaved work (the desktop program
# offers that one back at its next start).
set -u
CLI=$1
FIXTURES=$2
T=$(mktemp -d); trap 'kill $holder 2>/dev/null; rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/installed_program.bash"
make_installed "$T/installed"
mkdir -m 700 "$T/run"
root="$T/run/larkspire"
mkdir -m 700 "$root"

# A session as a program leaves it: state, lock file, working folder.
plant() {  # name program modified [working copy]
  mkdir -p "$root/$1/work"
  printf 'larkspire-session 1\npid 999999\nprogram %s\nmodified %s\nproject \n' "$2" "$3" >"$root/$1/state"
  : >"$root/$1/lock"
  [ -z "${4:-}" ] || echo '<menu/>' >"$root/$1/work/open_menu_data.xml"
}
plant gui-unsaved larkspire 1 copy
plant gui-saved larkspire 0 copy
plant cli-gone larkspire-cli 1 copy
plant living larkspire 0 copy
mkdir "$root/half-made"            # its start died before taking the lock
# A living program: its lock held (by a sleep that holds the descriptor itself).
(exec 9>"$root/living/lock"; flock 9; exec sleep 600) >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$root/living/lock" true || break; sleep 0.1; done

out=$(XDG_RUNTIME_DIR="$T/run" "$CLI" --program-folder "$T/installed" info "$FIXTURES/menus/HorClassic" 2>&1) \
  || fail "info failed: $out"
left=$(cd "$root" && ls -A | sort | tr '\n' ' ')
# The command's own session (made here, see interrupt.sh) is gone after its normal end too.
[ "$left" = ".lock gui-unsaved living " ] || fail "left in the sessions folder: $left"
[ -f "$root/gui-unsaved/work/open_menu_data.xml" ] || fail "the unsaved menu was touched"
echo ok
