#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, unpacked into an
# empty folder made read-only, its desktop entry, metainfo and MIME type
# validated, then the command-line tool and the desktop program run from it as
# an unprivileged user (uid 65534) with a fresh home, under Xvfb with openbox.
# Then, as root, apt installs it into a throw-away layer over this machine and
# the user opens a project as a file manager does (gio open).
# Prints the package's size, its Depends and the validators' output.
#   bash package_install.sh BUILD_FOLDER [PACKAGE.deb]
# (a package given is checked instead of building one).
set -u
# As root the test runs in a mount namespace of its own, where the package is
# also installed with apt into a throw-away layer over this machine's root.
if [ "$(id -u)" = 0 ] && [ -z "${LK_PACKAGE_TEST_NS:-}" ] && unshare -m true 2>/dev/null; then
  exec env LK_PACKAGE_TEST_NS=1 unshare -m --propagation private bash "$0" "$@"
fi
BUILD=$(cd "$1" && pwd)
T=$(mktemp -d)
chmod 755 "$T"  # the unprivileged user walks through it
pids=()
layer=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  # The layer holds this machine's own /tmp, /dev, /proc and /sys: never walk into it.
  if [ -n "$layer" ]; then
    # What still runs in it (started there by this test) ends first.
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$layer/root" ] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    for _ in 1 2 3 4 5; do umount -R "$layer" 2>/dev/null; mountpoint -q "$layer" || break; sleep 1; done
  fi
  if findmnt -rn -o TARGET | grep -q "^$T/"; then
    echo "left $T in place: something is still mounted in it"
    return
  fi
  chmod -R u+w "$T" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $*"; }
# The programs run as nobody; without root, as the one running the test.
if [ "$(id -u)" = 0 ]; then USER_ID=65534; else USER_ID=$(id -u); fi

step "package"
if [ -n "${2:-}" ]; then
  deb=$2
else
  # cpack itself rather than the package target: a build step here would restage
  # Data/ under the tests running beside this one.
  (cd "$BUILD" && cpack -G DEB --config CPackConfig.cmake -B "$T/pkg") >"$T/cpack.log" 2>&1 \
    || { cat "$T/cpack.log"; fail "cpack failed"; }
  deb=$(ls "$T"/pkg/larkspire_*_amd64.deb 2>/dev/null | head -1)
fi
[ -n "$deb" ] || fail "no larkspire_<version>_amd64.deb: $(ls "$T/pkg")"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
for need in libqt6webenginecore6-bin libqt6webenginewidgets6 libqt6widgets6 libminizip1 libfreetype6 libc6; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need"
done
grep -qi chromium <<<"$depends" && fail "Depends names chromium"

step "contents"
root="$T/root"
mkdir "$root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
share="$root/usr/share"
desktop="$share/applications/larkspire.desktop"
metainfo="$share/metainfo/example.larkspire.Larkspire.metainfo.xml"
mime="$share/mime/packages/larkspire.xml"
for f in usr/lib/larkspire/larkspire usr/lib/larkspire/larkspire-cli usr/lib/larkspire/Data/Fonts/larkspire-fontconv \
         usr/lib/larkspire/Data/per-user usr/lib/larkspire/Data/News/2.08.html usr/lib/larkspire/Data/Preview/host.html \
         usr/lib/larkspire/Data/Scripts/ruffle/ruffle.js; do
  [ -f "$root/$f" ] || fail "missing $f"
done
for p in larkspire larkspire-cli; do
  [ "$(readlink "$root/usr/bin/$p")" = "../lib/larkspire/$p" ] || fail "/usr/bin/$p is not a link to the program"
done
for f in "$desktop" "$metainfo" "$mime"; do [ -f "$f" ] || fail "missing ${f#$root}"; done
# Nothing that runs from the stage left behind is packaged.
leftovers=$(cd "$root/usr/lib/larkspire/Data" && find tmp tmp_html_preview -mindepth 1 ! -path tmp/curr_template)
[ -z "$leftovers" ] || fail "stage leftovers packaged: $leftovers"
/usr/bin/python3 - "$share/icons/hicolor" <<'PY' || fail "icons"
import sys, os
from PIL import Image
theme = sys.argv[1]
for kind, name in (("apps", "larkspire"), ("mimetypes", "application-x-larkspire-project")):
    for size in (16, 24, 32, 48, 64, 128, 256, 512):
        path = os.path.join(theme, "%dx%d" % (size, size), kind, name + ".png")
        with Image.open(path) as im:
            assert im.size == (size, size), (path, im.size)
            assert im.mode == "RGBA" and im.getextrema()[3][1] == 255, (path, "no opaque pixel")
    assert os.path.getsize(os.path.join(theme, "scalable", kind, name + ".svg")) > 0
print("icons: 16 to 512 px and scalable, for the program and its projects")
PY

step "validators"
out=$(desktop-file-validate "$desktop" 2>&1); rc=$?
echo "desktop-file-validate: exit $rc${out:+; $out}"
[ $rc -eq 0 ] && [ -z "$out" ] || fail "desktop entry"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1); rc=$?
echo "appstreamcli validate --no-net: exit $rc"; echo "$out" | sed 's/^/  /'
[ $rc -eq 0 ] || fail "metainfo"
out=$(xmllint --noout "$metainfo" "$mime" "$share/icons/hicolor/scalable/apps/larkspire.svg" 2>&1); rc=$?
echo "xmllint --noout (metainfo, MIME type, SVG icon): exit $rc${out:+; $out}"
[ $rc -eq 0 ] || fail "xmllint"
grep -q '<release version="2.08"' "$metainfo" || fail "no release notes for 2.08"

# From here on the installation is read-only, and the user is nobody.
chmod -R a-w "$root"
home="$T/home"
mkdir -p "$home/run"
chmod 700 "$home/run"
touch "$T/before-runs"
user_env=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8)
if [ "$(id -u)" = 0 ]; then
  chown -R $USER_ID:$USER_ID "$home"
  user_env=(setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups "${user_env[@]}")
fi
as_user() { "${user_env[@]}" "$@"; }

step "larkspire-cli as uid $USER_ID"
cli="$root/usr/bin/larkspire-cli"
skin=$(as_user "$cli" skins --json | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin)[0]["name"])') \
  || fail "skins"
as_user "$cli" new --skin "$skin" --out "$home/shop.lkp" >/dev/null || fail "new"
as_user "$cli" info "$home/shop.lkp" >/dev/null || fail "info"
as_user "$cli" publish "$home/shop.lkp" --out "$home/site/index" >/dev/null || fail "publish"
for f in index.htm menu.swf menu_data.xml open_menu_data.xml swfobject.js ruffle/ruffle.js; do
  [ -f "$home/site/$f" ] || fail "published folder lacks $f"
done
# Without a runtime folder the sessions live in the cache folder: private, and empty after the runs.
sessions="$home/.cache/larkspire/sessions"
[ "$(stat -c %a "$sessions")" = 700 ] || fail "$sessions is not private"
[ "$(ls -A "$sessions")" = ".lock" ] || fail "sessions left behind: $(ls -A "$sessions")"
echo "skins, new, info, publish: ok (sessions in ~/.cache/larkspire/sessions)"

step "larkspire as uid $USER_ID, opening the project"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -ac 3>"$T/display" 2>"$T/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$T/display" ] && break; sleep 0.1; done
[ -s "$T/display" ] || { cat "$T/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(cat "$T/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
# The web engine's sandbox needs user namespaces; where this machine forbids
# them to an ordinary user, the preview runs without it (as it must as root).
sandbox=()
if ! as_user unshare --user true 2>/dev/null; then
  sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
  echo "(no user namespaces for uid $USER_ID here: the web engine runs without its sandbox)"
fi
user_display=(DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/run" QT_LOGGING_RULES="larkspire.preview.info=true" "${sandbox[@]}")

# Windows of the program PID: the editor and its preview, no message box. (The
# display is this test's own; the program's windows carry its process id.)
windows() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    xprop -id "$w" _NET_WM_PID | grep -q "= $1\$" || continue
    echo "$w $(xprop -id "$w" _NET_WM_WINDOW_TYPE | sed 's/.*= //') $(xprop -id "$w" WM_NAME | sed 's/.*= //')"
  done
}
# The program PID, writing to ERRORS, shows shop.lkp in its editor and the
# menu in its preview, with no message box open.
editor_shows_project() {  # PID ERRORS
  local shown
  for _ in $(seq 1800); do
    grep -q "menu ready" "$2" && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "menu ready" "$2" || { tail -30 "$2"; fail "the preview never showed the menu"; }
  grep "larkspire.preview" "$2" | head -3
  grep -q "cannot start" "$2" && fail "the preview fell back to the detect page"
  # The preview may be ready while the splash still stands before the editor:
  # the editor window is waited for, as it is mapped.
  for _ in $(seq 600); do
    shown=$(windows "$1")
    grep -q "_NET_WM_WINDOW_TYPE_DIALOG" <<<"$shown" && break
    main=$(grep "_NET_WM_WINDOW_TYPE_NORMAL" <<<"$shown" | grep "shop" | cut -d' ' -f1 | head -1)
    [ -n "$main" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo "$shown" | sed 's/^/  window /'
  grep -q "_NET_WM_WINDOW_TYPE_DIALOG" <<<"$shown" && fail "a message box is open"
  main=$(grep "_NET_WM_WINDOW_TYPE_NORMAL" <<<"$shown" | grep "shop" | cut -d' ' -f1 | head -1)
  [ -n "$main" ] || fail "no editor window named after the project"
}
# Closes the editor `main` of the program PID as the user does; the opened
# project asks whether to save it: No.
close_editor() {  # PID
  xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
  for _ in $(seq 300); do
    grep -q "_NET_WM_WINDOW_TYPE_DIALOG" <<<"$(windows "$1")" && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  local asked
  asked=$(windows "$1" | grep "_NET_WM_WINDOW_TYPE_DIALOG")
  [ -n "$asked" ] || kill -0 "$1" 2>/dev/null || return 0
  [ -n "$asked" ] || { windows "$1" | sed 's/^/  window /'; fail "closing the editor asked nothing"; }
  xdotool key --clearmodifiers alt+n
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    echo "  asked: $asked"; windows "$1" | sed 's/^/  still shown: /'
    tail -20 "$T/gui.err"
    fail "the program did not end after its window was closed"
  fi
}

# Started directly (setpriv and env exec the program), so $! is the program's own process id.
"${user_env[@]}" "${user_display[@]}" "$root/usr/bin/larkspire" "$home/shop.lkp" >"$T/gui.out" 2>"$T/gui.err" &
gui=$!
pids+=($gui)
editor_shows_project $gui "$T/gui.err"

# The working files are the user's, in the runtime folder.
work=$(ls -d "$home"/run/larkspire/larkspire-$gui-*/work 2>/dev/null | head -1)
[ -n "$work" ] || fail "no session of the program under $home/run/larkspire: $(ls -A "$home/run/larkspire" 2>&1)"
for f in menu.swf menu_data.xml open_menu_data.xml; do [ -f "$work/$f" ] || fail "working folder lacks $f"; done
[ "$(stat -c %u "$work")" = $USER_ID ] || fail "the working folder is not the user's"
grep -q "^project $home/shop.lkp$" "${work%work}state" || fail "the state file does not name the project"

close_editor $gui
wait $gui; rc=$?
[ $rc -eq 0 ] || { tail -20 "$T/gui.err"; fail "the program ended with status $rc"; }

[ -s "$home/.config/larkspire/options.dat" ] || fail "no settings in ~/.config/larkspire/"
[ "$(stat -c %a "$home/.config/larkspire")" = 700 ] || fail "the settings folder is not private"
[ "$(ls -A "$home/run/larkspire")" = ".lock" ] || fail "left in the runtime folder: $(ls -A "$home/run/larkspire")"
changed=$(find "$root" -newer "$T/before-runs" | head -5)
[ -z "$changed" ] || fail "the installation changed: $changed"
echo "editor and preview: ok; settings in ~/.config/larkspire/options.dat, nothing left in ~/run/larkspire"

step "apt install, then a double click on the project"
if [ -z "${LK_PACKAGE_TEST_NS:-}" ] || ! { grep -qw overlay /proc/filesystems || modprobe overlay 2>/dev/null; }; then
  echo "(not checked: installing into a throw-away layer needs root and overlay mounts)"
  echo ok; exit 0
fi
# This machine's root with a private writable layer on top, seen only in this
# test's mount namespace: apt installs there as on a fresh machine, with its
# triggers (MIME database, desktop entries, icons).
mkdir "$T/layer"
mount -t tmpfs tmpfs "$T/layer" && layer="$T/layer" && mkdir "$layer/upper" "$layer/work" "$layer/root" \
  && mount -t overlay overlay -o lowerdir=/,upperdir="$layer/upper",workdir="$layer/work" "$layer/root" \
  || fail "no layer over the root folder"
R="$layer/root"
for d in proc sys dev; do mount --rbind /$d "$R/$d" || fail "mount /$d"; done
mount --bind /tmp "$R/tmp" || fail "mount /tmp"  # this test's files and the display's socket
[ -e "$R/usr/bin/larkspire" ] && fail "this machine already has larkspire installed"
chroot "$R" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >"$T/apt.log" 2>&1 \
  || { cat "$T/apt.log"; fail "apt-get install ./$(basename "$deb")"; }
chroot "$R" dpkg-query -W -f='${Status} ${Version}\n' larkspire
in_layer() { chroot "$R" "${user_env[@]}" "$@"; }
# What the file manager asks: the file's type and the program for it.
type=$(in_layer gio info -a standard::content-type "$home/shop.lkp" | sed -n 's/.*standard::content-type: //p')
[ "$type" = application/x-larkspire-project ] || fail "shop.lkp is taken for $type"
opener=$(in_layer gio mime application/x-larkspire-project | head -1)
echo "$opener"
grep -q "larkspire.desktop" <<<"$opener" || fail "projects do not open with Larkspire"
# The double click: the desktop's default handler starts the program from its desktop entry.
in_layer "${user_display[@]}" gio open "$home/shop.lkp" 2>"$T/opened.err" || fail "gio open"
opened=""
for _ in $(seq 600); do
  for w in $(xdotool search --onlyvisible --name "^shop" 2>/dev/null); do
    opened=$(xprop -id "$w" _NET_WM_PID | sed -n 's/.*= //p')
  done
  [ -n "$opened" ] && break
  sleep 0.1
done
[ -n "$opened" ] || { tail -20 "$T/opened.err"; fail "no editor window after opening the project"; }
pids+=($opened)
[ "$(readlink "/proc/$opened/exe")" = "$R/usr/lib/larkspire/larkspire" ] || fail "the project opened in $(readlink "/proc/$opened/exe")"
editor_shows_project "$opened" "$T/opened.err"
close_editor "$opened"
echo "apt install and opening a project from the desktop: ok"
echo ok
