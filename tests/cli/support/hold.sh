# Sourced by the command tests that stop a command halfway.
#
# hold_when CHECK COMMAND...: starts COMMAND in the background and holds it at
# work (SIGSTOP) as soon as the shell test CHECK succeeds; up to three tries
# when the command ends before that. The command is started as it stands, not
# through a function or subshell, so signals sent to HELD_PID reach it.
# Returns 1 when it was never caught.
hold_when() {
  local check=$1 attempt
  shift
  for attempt in 1 2 3; do
    "$@" >/dev/null 2>&1 &
    HELD_PID=$!
    for _ in $(seq 3000); do
      if eval "$check"; then kill -STOP "$HELD_PID"; return 0; fi
      kill -0 "$HELD_PID" 2>/dev/null || break
      sleep 0.01
    done
    wait "$HELD_PID"
  done
  return 1
}

# stop_held SIGNAL: sends SIGNAL to the held command, lets it go on and waits;
# fails unless it ended by that signal.
stop_held() {
  kill "-$1" "$HELD_PID"
  kill -CONT "$HELD_PID" 2>/dev/null
  wait "$HELD_PID"
  local rc=$?
  [ $rc -eq $((128 + $(kill -l "$1"))) ] || fail "$1: exit status $rc"
}
