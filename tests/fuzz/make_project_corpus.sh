#!/bin/bash
# Writes the starter corpus of fuzz_open_project: small project files made from
# the menu fixtures, in the shapes the reader meets (deflated and stored entries,
# folder entries, a zip64 size field, a data descriptor), so mutations start
# from archives that open. Usage: make_project_corpus.sh [OUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/corpus_fuzz_open_project}
mkdir -p "$out"
python3 - "$here/../fixtures/menus" "$out" <<'PY'
import io, os, sys, zipfile
menus, out = sys.argv[1], sys.argv[2]

def entry(name, method):
    info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
    info.compress_type = method
    return info

for menu in sorted(os.listdir(menus)):
    files = {n: open(os.path.join(menus, menu, n), "rb").read() for n in ("menu_data.xml", "open_menu_data.xml")}
    # As the program saves a project: folders as entries, XML deflated, media stored.
    with zipfile.ZipFile(os.path.join(out, menu + ".lkp"), "w") as z:
        z.writestr(entry("menu.swf", zipfile.ZIP_STORED), b"FWS\x08")
        z.writestr(entry("menu_data/", zipfile.ZIP_STORED), b"")
        z.writestr(entry("menu_data/pic.png", zipfile.ZIP_STORED), b"\x89PNG\r\n\x1a\n")
        for name, data in files.items():
            z.writestr(entry(name, zipfile.ZIP_DEFLATED), data)
    if menu != "SlideDown":
        continue
    # Everything stored, so the XML text is in the clear.
    with zipfile.ZipFile(os.path.join(out, menu + "-stored.lkp"), "w") as z:
        for name, data in files.items():
            z.writestr(entry(name, zipfile.ZIP_STORED), data)
    # Sizes in a zip64 extra field, and streamed entries (sizes after the data).
    with zipfile.ZipFile(os.path.join(out, menu + "-zip64.lkp"), "w") as z:
        for name, data in files.items():
            with z.open(entry(name, zipfile.ZIP_DEFLATED), "w", force_zip64=True) as f:
                f.write(data)
    # Written to a stream that cannot seek, zipfile uses data descriptors.
    class NoSeek(io.RawIOBase):
        def __init__(self): self.data = bytearray()
        def writable(self): return True
        def write(self, b): self.data += b; return len(b)
    sink = NoSeek()
    with zipfile.ZipFile(sink, "w") as z:
        for name, data in files.items():
            with z.open(entry(name, zipfile.ZIP_DEFLATED), "w") as f:
                f.write(data)
    open(os.path.join(out, menu + "-streamed.lkp"), "wb").write(bytes(sink.data))
PY
