#!/usr/bin/env bash
# A command stopped by SIGINT or SIGTERM takes its private working folder (and
# the media stash beside it) along. The command is held mid-way by a menu folder
# whose menu_data.xml is a named pipe: opening it waits for a writer.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$T/menu"
mkfifo "$T/menu/menu_data.xml"
for sig in INT TERM; do
  tmp="$T/tmp-$sig"; mkdir "$tmp"
  TMPDIR="$tmp" "$CLI" --program-folder "$STAGE" info "$T/menu" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    compgen -G "$tmp/larkspire-work-*" >/dev/null && break
    sleep 0.1
  done
  compgen -G "$tmp/larkspire-work-*" >/dev/null || { kill -KILL $pid; fail "$sig: no working folder appeared"; }
  sleep 0.2  # the command is now blocked opening the pipe
  kill -$sig $pid
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; wait $pid; fail "$sig did not stop the command"; fi
  wait $pid; rc=$?
  [ $rc -eq $((128 + $(kill -l $sig))) ] || fail "$sig: exit status $rc"
  left=$(ls -A "$tmp")
  [ -z "$left" ] || fail "$sig left behind: $left"
done
echo ok
