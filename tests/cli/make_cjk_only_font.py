#!/usr/bin/env python3
"""Writes a tiny TrueType font whose only character is U+4E00 (a square).

usage: make_cjk_only_font.py OUT.ttf

A real font file (FreeType reads it) that has none of the characters the
converter's script asks for: the missing-glyph box is its glyph 0.
"""
import struct
import sys


def glyph_square(x0, y0, x1, y1):
    # One contour of four on-curve points; coordinates as 16-bit deltas.
    flags = bytes([0x01] * 4)
    xs = [x0, x1, x1, x0]
    ys = [y0, y0, y1, y1]
    dx = [xs[0]] + [xs[i] - xs[i - 1] for i in range(1, 4)]
    dy = [ys[0]] + [ys[i] - ys[i - 1] for i in range(1, 4)]
    data = struct.pack(">hhhhh", 1, x0, y0, x1, y1) + struct.pack(">H", 3) + struct.pack(">H", 0)
    data += flags + struct.pack(">4h", *dx) + struct.pack(">4h", *dy)
    return data + b"\0" * (len(data) % 2)


def name_table(family):
    records, strings = [], b""
    for name_id, text in ((1, family), (2, "Regular"), (4, family)):
        raw = text.encode("utf-16-be")
        records.append(struct.pack(">6H", 3, 1, 0x409, name_id, len(raw), len(strings)))
        strings += raw
    return struct.pack(">3H", 0, len(records), 6 + 12 * len(records)) + b"".join(records) + strings


def cmap_table(code, glyph):
    seg = [(code, code, (glyph - code) & 0xFFFF), (0xFFFF, 0xFFFF, 1)]
    n = len(seg)
    sub = struct.pack(">7H", 4, 16 + 8 * n, 0, 2 * n, 2, 0, 2 * n - 2)
    sub += struct.pack(f">{n}H", *[s[1] for s in seg]) + b"\0\0"
    sub += struct.pack(f">{n}H", *[s[0] for s in seg]) + struct.pack(f">{n}H", *[s[2] for s in seg])
    sub += struct.pack(f">{n}H", *([0] * n))
    return struct.pack(">2H", 0, 1) + struct.pack(">2HI", 3, 1, 12) + sub


def main():
    glyphs = [glyph_square(50, 0, 450, 700), glyph_square(100, -100, 900, 800)]
    glyf = b"".join(glyphs)
    loca = struct.pack(">3H", 0, len(glyphs[0]) // 2, len(glyf) // 2)
    tables = {
        b"cmap": cmap_table(0x4E00, 1),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, 1000,
                             0, 0, 50, -100, 900, 800, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 0, 1000, 50, 50, 900, 1, 0, 0,
                             0, 0, 0, 0, 0, 2),
        b"hmtx": struct.pack(">4H", 500, 50, 1000, 100),
        b"loca": loca,
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, 2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name_table("Only Han"),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x10000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    with open(sys.argv[1], "wb") as f:
        f.write(out + body)


if __name__ == "__main__":
    main()
