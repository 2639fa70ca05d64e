#!/usr/bin/env bash
# Projects and menu folders from someone else: archives that ask too much are
# refused with the reason and leave no working folder behind; a media name that
# is not UTF-8 stops neither a publish nor a sample page and never reaches the
# note; control characters are shown escaped; script links stay out of the site
# map.
set -u
CLI=$1
STAGE=${LK_STAGE_DIR:?}
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cli() { TMPDIR="$T/tmp" "$CLI" --program-folder "$STAGE" "$@"; }
mkdir "$T/tmp"
no_leftovers() { left=$(ls -A "$T/tmp"); [ -z "$left" ] || fail "$1 left behind: $left"; }

skin=$(dirname "$(grep -l "type=\"horizontal classic" "$STAGE"/Data/templates-/*/open_menu_data.xml | head -1)")
cli new --skin "$(basename "$skin")" --out "$T/shop.lkp" >/dev/null || fail "new"

# Archives with one hostile entry each (Python writes them; a Latin-1 name is
# patched into the bytes, as old tools wrote them).
python3 - "$T" <<'PY'
import sys, zipfile, zlib
t = sys.argv[1]
def project(name, entries, patch=None):
    with zipfile.ZipFile(f"{t}/{name}", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("menu.swf", b"FWS")
        for n, data in entries:
            z.writestr(n, data)
    if patch:
        raw = open(f"{t}/{name}", "rb").read().replace(patch[0], patch[1])
        open(f"{t}/{name}", "wb").write(raw)
project("deep.lkp", [("a/" * 2040 + "deep.txt", b"x")])
project("bigxml.lkp", [("menu_data.xml", bytes(65 << 20)), ("open_menu_data.xml", b"<m/>")])
project("latin1.lkp", [("menu_data/cafX.png", b"x")], (b"menu_data/cafX.png", b"menu_data/caf\xe9.png"))
PY
while read -r file reason; do
  for command in info publish; do
    args=("$T/$file"); [ $command = publish ] && args+=(--out "$T/site-$file/index")
    err=$(cli $command "${args[@]}" 2>&1 >/dev/null); rc=$?
    [ $rc -eq 1 ] || fail "$command $file: exit status $rc"
    grep -qF -- "$reason" <<<"$err" || fail "$command $file: no reason in: $err"
    no_leftovers "$command $file"
  done
done <<'EOF'
deep.lkp is longer than 1024 bytes
bigxml.lkp is larger than 64 MiB
latin1.lkp is not valid UTF-8
EOF

# A menu folder whose picture has a Latin-1 name publishes and gives its sample
# page; the note beside the movie leaves the name out.
cp -r "$skin" "$T/folder"
head -c 100 "$(ls "$T"/folder/menu_data/*.png | head -1)" >"$T/folder/menu_data/caf$(printf '\xe9').png"
for command in publish preview-page; do
  out=$T/out-$command
  args=(--out "$out/index"); [ $command = preview-page ] && args=(--style 0 --out "$out")
  cli $command "$T/folder" "${args[@]}" >/dev/null 2>"$T/err" || fail "$command of a Latin-1 name: $(cat "$T/err")"
  python3 -c "import json,sys; n=json.load(open(sys.argv[1])); assert all('caf' not in k for k in n['pictures']), n" \
    "$out/menu_html5.json" || fail "$command: the note names the Latin-1 picture"
  no_leftovers "$command of a Latin-1 name"
done

# Control sequences and a script link in the item texts and addresses.
cp -r "$skin" "$T/ctl"
python3 - "$T/ctl/open_menu_data.xml" <<'PY'
import re, sys
p = sys.argv[1]
s = open(p, encoding="utf-8").read()
s, n = re.subn(r'text="[^"]*"', 'text="Home&#27;]0;owned&#7;&#27;[2J\u009b31m"', s, count=1)
s, m = re.subn(r'url="[^"]*"', 'url=" JavaScript:alert(1)"', s, count=1)
assert n == 1 and m == 1
open(p, "w", encoding="utf-8").write(s)
PY
for form in "" --json; do
  cli info $form "$T/ctl" >"$T/info" 2>&1 || fail "info $form"
  if LC_ALL=C grep -q $'[\x1b\x07]' "$T/info" || LC_ALL=C grep -q $'\xc2\x9b' "$T/info"; then fail "info $form printed control characters raw"; fi
done
grep -qF 'Home\x1b]0;owned\x07\x1b[2J\u009b31m' <(cli info "$T/ctl") || fail "info does not show the escapes"
cli sitemap "$T/ctl" --out "$T/map" --base-url https://example.com/ >/dev/null || fail "sitemap"
python3 -c "import sys; t=open(sys.argv[1],'rb').read().decode('utf-16-le','replace'); sys.exit('avascript' in t.lower())" \
  "$T/map/sitemap.htm" || fail "sitemap.htm keeps the script link"
grep -qi 'javascript' "$T/map/sitemap.xml" && fail "sitemap.xml keeps the script link"

echo ok
