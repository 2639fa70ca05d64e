#!/bin/sh
# Runs a command on the current X display with openbox managing
# its windows, as a desktop would: stacking, focus, transient tool windows.
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
wm=$!
# Openbox announces itself on the root window once it manages the display.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ $tries -gt 600 ] || ! kill -0 $wm 2>/dev/null; then
    echo "openbox did not start on $DISPLAY" >&2
    kill $wm 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
rc=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $rc
