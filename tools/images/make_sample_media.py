#!/usr/bin/python3
"""Draws the installation's sample pictures under data/Images/:

- sample_page.gif: the page-corner picture behind the browser sample pages;
- banner.jpg: the picture the "Layered over image" sample page puts under a menu;
- icons, button faces, arrows and pictures that the image choosers offer as a
  start: item icons (16-20 px), submenu arrows, button faces to stretch, and
  pictures for the Mac slider and for additional images;
- inv.gif: one transparent pixel, the background of a "transparent" menu.

Run from anywhere: /usr/bin/python3 tools/images/make_sample_media.py
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
IMAGES = os.path.join(ROOT, "data", "Images")


def gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def sample_page():
    # Soft grey corner that fades into the page background (#d8d8d8).
    img = Image.new("RGB", (420, 260), (0xD8, 0xD8, 0xD8))
    d = ImageDraw.Draw(img)
    for r in range(260, 0, -4):
        shade = 0xD8 - int(40 * (1 - r / 260))
        d.ellipse([-r, -r, r, r], fill=(shade, shade, shade + 6))
    d.text((18, 14), "Larkspire sample page", fill=(0x60, 0x60, 0x70))
    img.convert("P", palette=Image.ADAPTIVE, colors=64).save(os.path.join(IMAGES, "sample_page.gif"))


def banner():
    img = gradient((1000, 180), (0x1D, 0x3B, 0x6E), (0x6A, 0x9B, 0xD1))
    d = ImageDraw.Draw(img)
    for i in range(14):
        x = i * 80 - 40
        d.polygon([(x, 180), (x + 60, 60 + (i % 3) * 20), (x + 140, 180)], fill=(0x24 + i * 4, 0x4A + i * 3, 0x80))
    img = img.filter(ImageFilter.GaussianBlur(1.5))
    ImageDraw.Draw(img).text((24, 20), "Your banner here", fill=(255, 255, 255))
    img.save(os.path.join(IMAGES, "banner.jpg"), quality=85)


def icons():
    colours = {"home": (0xE0, 0x7A, 0x2E), "info": (0x2E, 0x86, 0xE0), "mail": (0x3C, 0xB0, 0x5A),
               "star": (0xD8, 0xB0, 0x20), "cart": (0xB0, 0x40, 0xC0)}
    for name, colour in colours.items():
        img = Image.new("RGBA", (20, 20), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.ellipse([1, 1, 18, 18], fill=colour + (255,), outline=(255, 255, 255, 200))
        d.text((6, 4), name[0].upper(), fill=(255, 255, 255, 255))
        img.save(os.path.join(IMAGES, "icon_%s.png" % name))
    for name, (top, bottom) in {"button_blue": ((0x6A, 0x9B, 0xD1), (0x1D, 0x3B, 0x6E)),
                                "button_grey": ((0xF0, 0xF0, 0xF0), (0xA0, 0xA0, 0xA8))}.items():
        gradient((120, 28), top, bottom).save(os.path.join(IMAGES, name + ".png"))


def pictogram(name, colour):
    """A 20 x 20 round icon with a drawn symbol."""
    img = Image.new("RGBA", (80, 80), (0, 0, 0, 0))  # drawn large, scaled down smoothly
    d = ImageDraw.Draw(img)
    d.ellipse([2, 2, 77, 77], fill=colour + (255,), outline=(255, 255, 255, 200), width=3)
    w = (255, 255, 255, 255)
    if name == "phone":
        d.rounded_rectangle([28, 16, 52, 64], radius=6, fill=w)
        d.rectangle([32, 22, 48, 52], fill=colour + (255,))
    elif name == "search":
        d.ellipse([18, 16, 50, 48], outline=w, width=7)
        d.line([(46, 44), (62, 62)], fill=w, width=9)
    elif name == "user":
        d.ellipse([29, 14, 51, 36], fill=w)
        d.pieslice([16, 38, 64, 86], 180, 360, fill=w)
    elif name == "calendar":
        d.rectangle([18, 22, 62, 60], fill=w)
        d.rectangle([18, 22, 62, 32], fill=(200, 40, 40, 255))
        for x in range(24, 60, 10):
            for y in range(38, 58, 9):
                d.rectangle([x, y, x + 5, y + 4], fill=colour + (255,))
    elif name == "download":
        d.rectangle([34, 14, 46, 40], fill=w)
        d.polygon([(22, 38), (58, 38), (40, 58)], fill=w)
        d.rectangle([20, 60, 60, 66], fill=w)
    elif name == "gear":
        for k in range(8):
            a = k * math.pi / 4
            cx, cy = 40 + 22 * math.cos(a), 40 + 22 * math.sin(a)
            d.ellipse([cx - 7, cy - 7, cx + 7, cy + 7], fill=w)
        d.ellipse([20, 20, 60, 60], fill=w)
        d.ellipse([32, 32, 48, 48], fill=colour + (255,))
    return img.resize((20, 20), Image.LANCZOS)


def more_icons():
    colours = {"phone": (0x2E, 0xA0, 0x90), "search": (0x40, 0x60, 0xC0), "user": (0x80, 0x50, 0xA0),
               "calendar": (0x50, 0x70, 0x80), "download": (0x30, 0x90, 0x40), "gear": (0x70, 0x70, 0x78)}
    for name, colour in colours.items():
        pictogram(name, colour).save(os.path.join(IMAGES, "icon_%s.png" % name))
    # Submenu arrows: right-pointing for columns, down-pointing for rows.
    for name, points in {"arrow_right": [(2, 1), (8, 5), (2, 9)], "arrow_down": [(1, 2), (9, 2), (5, 8)]}.items():
        img = Image.new("RGBA", (10, 10), (0, 0, 0, 0))
        ImageDraw.Draw(img).polygon(points, fill=(60, 60, 70, 255))
        img.save(os.path.join(IMAGES, name + ".png"))
    for name, (top, bottom) in {"button_green": ((0x9C, 0xD8, 0x7A), (0x2E, 0x7D, 0x32)),
                                "button_orange": ((0xFF, 0xC8, 0x7A), (0xD8, 0x6A, 0x10)),
                                "button_dark": ((0x60, 0x64, 0x6C), (0x20, 0x22, 0x28))}.items():
        img = gradient((120, 28), top, bottom)
        ImageDraw.Draw(img).line([(0, 0), (120, 0)], fill=tuple(min(255, c + 40) for c in top))
        img.save(os.path.join(IMAGES, name + ".png"))


def pictures():
    """Four 160 x 120 pictures: sea, hills, city and forest."""
    scenes = {
        "picture_sea": ((0x8C, 0xC8, 0xF0), (0x1E, 0x5A, 0x96), (0x14, 0x46, 0x78)),
        "picture_hills": ((0xFF, 0xD8, 0x9C), (0x6A, 0xA0, 0x4A), (0x3C, 0x6E, 0x32)),
        "picture_city": ((0x2A, 0x2E, 0x50), (0x5A, 0x4A, 0x7A), (0x1C, 0x1C, 0x2A)),
        "picture_forest": ((0xC8, 0xE6, 0xC8), (0x2E, 0x6E, 0x3C), (0x1A, 0x40, 0x22)),
    }
    for name, (sky, land, dark) in scenes.items():
        img = gradient((160, 120), sky, tuple((a + b) // 2 for a, b in zip(sky, land)))
        d = ImageDraw.Draw(img)
        if name == "picture_sea":
            d.ellipse([110, 14, 140, 44], fill=(0xFF, 0xF0, 0xB0))
            for y in range(70, 120, 6):
                d.line([(0, y), (160, y)], fill=land, width=4)
        elif name == "picture_hills":
            d.ellipse([20, 16, 48, 44], fill=(0xFF, 0xF8, 0xD0))
            d.ellipse([-40, 70, 110, 170], fill=land)
            d.ellipse([60, 80, 220, 180], fill=dark)
        elif name == "picture_city":
            for i, (x, h) in enumerate([(4, 60), (30, 80), (58, 50), (80, 95), (110, 70), (134, 55)]):
                d.rectangle([x, 120 - h, x + 22, 120], fill=dark)
                for y in range(124 - h, 116, 10):
                    d.rectangle([x + 5, y, x + 9, y + 4], fill=(0xFF, 0xE0, 0x80))
        else:
            for i, x in enumerate(range(-10, 170, 22)):
                top = 40 + (i % 3) * 12
                d.polygon([(x, 120), (x + 14, top), (x + 28, 120)], fill=dark if i % 2 else land)
        img.save(os.path.join(IMAGES, name + ".jpg"), quality=88)


def inv():
    img = Image.new("P", (1, 1), 0)
    img.putpalette([255, 255, 255] * 2)
    img.save(os.path.join(IMAGES, "inv.gif"), transparency=0)


def main():
    os.makedirs(IMAGES, exist_ok=True)
    sample_page()
    banner()
    icons()
    more_icons()
    pictures()
    inv()


if __name__ == "__main__":
    main()
