#!/usr/bin/env bash
# The installed sounds are heard: every MP3 of the sound chooser and of the
# skins decodes to a sample that is loud enough, short for clicks and
# mouse-over sounds, several seconds for background music.
set -u
STAGE=${LK_STAGE_DIR:?}
command -v lame >/dev/null || { echo "no lame"; exit 77; }
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

n=0
while IFS= read -r -d '' mp3; do
  n=$((n + 1))
  lame --decode --quiet "$mp3" "$T/$n.wav" || fail "$mp3 does not decode"
  read -r seconds peak < <(/usr/bin/python3 - "$T/$n.wav" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
data = array.array("h", w.readframes(w.getnframes()))
print("%.2f %.3f" % (w.getnframes() / w.getframerate(), max(abs(v) for v in data) / 32768 if data else 0))
PY
)
  name=$(basename "$mp3")
  awk -v p="$peak" 'BEGIN { exit !(p >= 0.3) }' || fail "$mp3 is too quiet (peak $peak)"
  case "$name" in
    *music*|*ambient*|*loop*) awk -v s="$seconds" 'BEGIN { exit !(s >= 4) }' || fail "$mp3: music of $seconds s" ;;
    *) awk -v s="$seconds" 'BEGIN { exit !(s <= 1.5) }' || fail "$mp3: a click of $seconds s" ;;
  esac
done < <(find "$STAGE/Data/Sounds" "$STAGE/Data/templates-" -name '*.mp3' -print0)
[ "$n" -ge 11 ] || fail "only $n sounds"
echo "ok: $n sounds"
