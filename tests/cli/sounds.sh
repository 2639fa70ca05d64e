#!/usr/bin/env bash
# The installed sounds are heard: every MP3 of the sound chooser, of the
# skins and of the image-effect presets decodes to a sample that is loud
# enough, short for clicks, mouse-over and effect sounds, several seconds for
# background music.
set -u
STAGE=${LK_STAGE_DIR:?}
command -v lame >/dev/null || { echo "no lame"; exit 77; }
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

n=0
: >"$T/list"
while IFS= read -r -d '' mp3; do
  n=$((n + 1))
  lame --decode --quiet "$mp3" "$T/$n.wav" || fail "$mp3 does not decode"
  printf '%s\t%s\n' "$T/$n.wav" "$mp3" >>"$T/list"
done < <(find "$STAGE/Data/Sounds" "$STAGE/Data/templates-" "$STAGE/Data/BehavPresetsAddImage" -name '*.mp3' -print0)
[ "$n" -ge 14 ] || fail "only $n sounds"

/usr/bin/python3 - "$T/list" <<'PY' || exit 1
import array, os, re, sys, wave
bad = []
for line in open(sys.argv[1], encoding="utf-8"):
    wav, mp3 = line.rstrip("\n").split("\t")
    w = wave.open(wav)
    data = array.array("h", w.readframes(w.getnframes()))
    seconds = w.getnframes() / w.getframerate()
    peak = max((abs(v) for v in data), default=0) / 32768
    music = re.search(r"music|ambient|loop", os.path.basename(mp3))
    if peak < 0.3:
        bad.append("%s is too quiet (peak %.3f)" % (mp3, peak))
    if music and seconds < 4:
        bad.append("%s: music of %.2f s" % (mp3, seconds))
    if not music and seconds > 1.5:
        bad.append("%s: a click of %.2f s" % (mp3, seconds))
for b in bad:
    print("FAIL:", b)
sys.exit(1 if bad else 0)
PY
echo "ok: $n sounds"
