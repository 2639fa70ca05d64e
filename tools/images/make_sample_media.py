#!/usr/bin/python3
"""Draws the installation's sample pictures under data/Images/:

- sample_page.gif: the page-corner picture behind the browser sample pages;
- banner.jpg: the picture the "Layered over image" sample page puts under a menu;
- a few icons and button pictures that the image choosers offer as a start;
- inv.gif: one transparent pixel, the background of a "transparent" menu.

Run from anywhere: /usr/bin/python3 tools/images/make_sample_media.py
"""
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


def inv():
    img = Image.new("P", (1, 1), 0)
    img.putpalette([255, 255, 255] * 2)
    img.save(os.path.join(IMAGES, "inv.gif"), transparency=0)


def main():
    os.makedirs(IMAGES, exist_ok=True)
    sample_page()
    banner()
    icons()
    inv()


if __name__ == "__main__":
    main()
