#!/bin/sh
# Runs a command on the current X display with openbox managing
# its windows, as a desktop would: stacking, focus, transient tool windows.
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
# Openbox announces itself on the root window once it manages the display. On
# a busy machine it now and then exits at once on a display just made; it is
# started again then, up to three times.
starts=0
managed=no
while [ $managed = no ] && [ $starts -lt 3 ]; do
  starts=$((starts + 1))
  openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
  wm=$!
  tries=0
  while [ $tries -le 600 ] && kill -0 $wm 2>/dev/null; do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      managed=yes
      break
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
  [ $managed = yes ] || kill $wm 2>/dev/null
done
if [ $managed = no ]; then
  echo "openbox did not start on $DISPLAY ($starts tries)" >&2
  exit 1
fi
"$@"
rc=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $rc
