#!/usr/bin/env bash
# A command stopped by SIGINT or SIGTERM takes its session folder (the working
# folder and the media stash in it) along. The command is held mid-way by a
# reader that takes none of its output: printing a big menu fills the pipe and waits.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'kill $holder 2>/dev/null; rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/installed_program.bash"
make_installed "$T/installed"

# A menu with a few thousand items prints far more than a pipe holds.
skin=$(dirname "$(grep -l "type=\"horizontal classic" "$STAGE"/Data/templates-/*/open_menu_data.xml | head -1)")
cp -r "$skin" "$T/menu"
python3 - "$T/menu/open_menu_data.xml" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
items = "".join('<item text="Item %d" url="page%d.html"/>' % (i, i) for i in range(5000))
text, n = re.subn(r"(<menu_structure>\s*<item[^>]*>)", lambda m: m.group(1) + items, text, count=1)
assert n == 1, "no menu structure"
open(path, "w", encoding="utf-8").write(text)
PY
mkfifo "$T/out"
sleep 600 <"$T/out" &
holder=$!
for sig in INT TERM; do
  run="$T/run-$sig"; mkdir -m 700 "$run"
  XDG_RUNTIME_DIR="$run" "$CLI" --program-folder "$T/installed" info --json "$T/menu" >"$T/out" 2>/dev/null &
  pid=$!
  for _ in $(seq 100); do
    compgen -G "$run/larkspire/larkspire-cli-$pid-*/work" >/dev/null && break
    sleep 0.1
  done
  compgen -G "$run/larkspire/larkspire-cli-$pid-*/work" >/dev/null || { kill -KILL $pid; fail "$sig: no working folder appeared"; }
  sleep 0.5  # the command is now blocked writing into the full pipe
  kill -$sig $pid
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; wait $pid; fail "$sig did not stop the command"; fi
  wait $pid; rc=$?
  [ $rc -eq $((128 + $(kill -l $sig))) ] || fail "$sig: exit status $rc"
  left=$(ls -A "$run/larkspire")
  [ "$left" = ".lock" ] || fail "$sig left behind: $left"
done
echo ok
