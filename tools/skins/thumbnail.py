#!/usr/bin/python3
"""Crops a shot of a playing menu to what the movie drew and scales it to the
130 x 40 thumbnail of the skin list (GIF, adaptive palette).

    thumbnail.py SHOT.png OUT.gif

The crop starts at the top left of the drawing, keeps the thumbnail's shape
(13:4) and is at most 520 x 160 (a quarter of its size in each direction),
so wide menus show their first items large enough to tell apart and tall
ones their first rows.
"""
import sys

from PIL import Image, ImageChops

W, H = 130, 40


def main(shot, out):
    img = Image.open(shot).convert("RGB")
    # What differs from the page's white background.
    diff = ImageChops.difference(img, Image.new("RGB", img.size, (255, 255, 255))).convert("L")
    box = diff.point(lambda v: 255 if v > 12 else 0).getbbox() or (0, 0, img.width, img.height)
    x0, y0, x1, y1 = box
    w, h = min(x1 - x0, 4 * W), min(y1 - y0, 4 * H)
    if w * H > h * W:  # wider than 13:4: keep the height, take the left part
        w = max(W, (h * W) // H)
    else:  # taller: keep the width, take the top part
        h = max(H, (w * H) // W)
    crop = img.crop((x0, y0, x0 + w, y0 + h))
    small = crop.resize((W, H), Image.LANCZOS)
    small.convert("P", palette=Image.ADAPTIVE, colors=255).save(out, optimize=False)


if __name__ == "__main__":
    main(*sys.argv[1:3])
