#!/usr/bin/python3
"""Builds the starter skin preset folders under data/templates-/.

Each skin is made from one example menu (tests/fixtures/menus/<type>/): its
open_menu_data.xml is copied, its menu_data.source.xml is written as the
scrambled menu_data.xml container, and every media file the two documents or
MEDIA.txt name is drawn here (pictures with PIL; sounds as short silent MP3s).
Also writes description.xml and the 130 x 40 preview.gif thumbnail.

The output is committed; run again after changing a skin or its example menu:
    /usr/bin/python3 tools/skins/generate_media.py [--cli build/stage/larkspire-cli]
(Debian's python3 with python3-pil; the container is written by larkspire-cli scramble.)
The type's menu.swf is not made here: the build stages it into each folder.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "menus")
OUT = os.path.join(ROOT, "data", "templates-")

# Palette: base colour of the level-0 bar (light text on it), the light colour
# of submenus (dark text on it), the highlight and the page background.
SKINS = [
    dict(folder="Classic Blue HH", fixture="HorClassic", name="Classic Blue HH",
         comments="Horizontal menu with blue glossy buttons and light drop-down panels.",
         base=(36, 74, 150), light=(232, 240, 252), accent=(255, 196, 40), page=(245, 247, 250)),
    dict(folder="Classic Blue HV", fixture="HorClassic", name="Classic Blue HV",
         comments="The blue horizontal menu with submenus opening vertically.",
         base=(36, 74, 150), light=(232, 240, 252), accent=(255, 196, 40), page=(245, 247, 250),
         patch={"is_hor_vert_style": "1"}),
    dict(folder="Slide Ocean", fixture="SlideDown", name="Slide Ocean",
         comments="Vertical slide-down menu in sea blues and sand.",
         base=(18, 96, 128), light=(236, 244, 246), accent=(250, 214, 140), page=(240, 246, 248)),
    dict(folder="Mac Glass", fixture="MacHorSlider", name="Mac Glass", picture_captions=False,
         comments="Mac-style picture slider on smoked glass.",
         base=(58, 62, 74), light=(210, 216, 226), accent=(120, 190, 255), page=(30, 32, 38)),
    dict(folder="Accordion Soft", fixture="Accordion", name="Accordion Soft",
         comments="Accordion panels in soft greens.",
         base=(84, 122, 78), light=(240, 245, 236), accent=(196, 222, 120), page=(246, 248, 242)),
]

XML_DECL = '<?xml version="1.0" encoding="UTF-8"?>'


# --- the scrambled container -------------------------------------------------

def find_cli():
    """The larkspire-cli that writes the container: --cli PATH, $LK_CLI, or a build."""
    if "--cli" in sys.argv:
        return sys.argv[sys.argv.index("--cli") + 1]
    if os.environ.get("LK_CLI"):
        return os.environ["LK_CLI"]
    for build in sorted(glob.glob(os.path.join(ROOT, "build*", "stage", "larkspire-cli"))):
        return build
    sys.exit("larkspire-cli not found: build it, or pass --cli PATH")


def write_container(cli, menu_element_text, path):
    """Writes menu_data.xml with the program's own scrambler."""
    with tempfile.NamedTemporaryFile("w", suffix=".xml", encoding="utf-8", delete=False) as f:
        f.write(XML_DECL + "\n" + menu_element_text + "\n")
        clear = f.name
    try:
        subprocess.run([cli, "scramble", clear, path], check=True)
    finally:
        os.unlink(clear)


def menu_element(source_text, patch):
    start = source_text.index("<menu")
    text = source_text[start:].strip()
    for attr, value in (patch or {}).items():
        text, n = re.subn(r'(\s%s=")[^"]*(")' % re.escape(attr), r"\g<1>%s\g<2>" % value, text, count=1)
        if n != 1:
            sys.exit("attribute %s not found" % attr)
    return text


# --- media -----------------------------------------------------------------

def media_list(fixture_dir, xml_texts):
    """Media names with an optional size: from MEDIA.txt and from the XML."""
    found = {}
    with open(os.path.join(fixture_dir, "MEDIA.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if parts[0] in ("image", "sound"):
                parts = parts[1:]
            size = None
            if len(parts) > 1 and re.fullmatch(r"\d+x\d+", parts[1]):
                size = tuple(int(v) for v in parts[1].split("x"))
            found[parts[0]] = size
    for text in xml_texts:
        for name in re.findall(r"menu_data/[^\"<>\s]+", text):
            found.setdefault(name, None)
    return found


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    return mix(c, (255, 255, 255), f) if f > 0 else mix(c, (0, 0, 0), -f)


def vgradient(size, top, bottom, alpha=255):
    w, h = size
    img = Image.new("RGBA", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)) + (alpha,))
    return img


def glossy(size, colour, radius=0):
    """A bar with a lighter upper half, like a glass button."""
    img = vgradient(size, shade(colour, 0.35), shade(colour, -0.25))
    w, h = size
    hi = vgradient((w, max(1, h // 2)), shade(colour, 0.55), shade(colour, 0.2))
    img.paste(hi, (0, 0))
    if radius:
        mask = Image.new("L", size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=255)
        img.putalpha(mask)
    return img


def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def glyph(size, colour, kind, on=True):
    """Small round button with a drawn symbol."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([0, 0, w - 1, h - 1], fill=colour + (255,), outline=shade(colour, -0.4) + (255,))
    fg = (255, 255, 255, 255)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2
    if kind == "speaker":
        d.rectangle([cx - r * 0.55, cy - r * 0.2, cx - r * 0.25, cy + r * 0.2], fill=fg)
        d.polygon([(cx - r * 0.25, cy - r * 0.2), (cx + r * 0.1, cy - r * 0.5),
                   (cx + r * 0.1, cy + r * 0.5), (cx - r * 0.25, cy + r * 0.2)], fill=fg)
        if on:
            d.arc([cx - r * 0.1, cy - r * 0.45, cx + r * 0.5, cy + r * 0.45], -50, 50, fill=fg, width=max(1, int(r / 6)))
        else:
            d.line([cx + r * 0.2, cy - r * 0.3, cx + r * 0.6, cy + r * 0.3], fill=fg, width=max(1, int(r / 6)))
    elif kind == "arrow_right":
        d.polygon([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.45, cy), (cx - r * 0.3, cy + r * 0.45)], fill=fg)
    elif kind == "arrow_left":
        d.polygon([(cx + r * 0.3, cy - r * 0.45), (cx - r * 0.45, cy), (cx + r * 0.3, cy + r * 0.45)], fill=fg)
    else:  # a letter
        f = font(max(6, int(h * 0.6)))
        d.text((cx, cy), kind[:1].upper(), font=f, fill=fg, anchor="mm")
    return img


def triangle(size, colour, down=False):
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pts = [(1, 1), (w - 2, 1), (w / 2, h - 2)] if down else [(1, 1), (w - 2, h / 2), (1, h - 2)]
    d.polygon(pts, fill=colour + (255,))
    return img


def picture(size, skin, label):
    """An illustration: sky-like gradient, hills, a sun and a caption."""
    w, h = size
    img = vgradient(size, shade(skin["accent"], 0.5), shade(skin["base"], 0.3))
    d = ImageDraw.Draw(img)
    d.ellipse([w * 0.62, h * 0.12, w * 0.62 + h * 0.3, h * 0.42], fill=shade(skin["accent"], 0.2) + (255,))
    d.polygon([(0, h), (0, h * 0.7), (w * 0.3, h * 0.5), (w * 0.6, h * 0.72), (w, h * 0.55), (w, h)],
              fill=shade(skin["base"], -0.2) + (255,))
    # Slider skins show the item text under the picture themselves.
    if h >= 40 and skin.get("picture_captions", True):
        f = font(max(8, h // 8))
        d.text((w / 2, h * 0.86), label, font=f, fill=(255, 255, 255, 255), anchor="mm")
    d.rectangle([0, 0, w - 1, h - 1], outline=shade(skin["base"], -0.4) + (255,))
    return img


def default_size(stem, menu_size):
    if "bg" in stem:
        return menu_size
    if stem.endswith(("_left", "_right")):
        return (10, 28)
    if stem.endswith(("_top", "_bottom")):
        return (160, 6)
    if "_mid_" in stem:
        return (24, 28)
    if stem.endswith("_arrow"):
        return (9, 9)
    if "search" in stem:
        return (64, 22)
    if stem.startswith(("music_", "sound_", "snd_")):
        return (20, 20)
    if "icon" in stem:
        return (16, 16)
    if stem.endswith("_ill"):
        return (120, 80)
    return (64, 48)


def draw_media(stem, size, skin):
    base, light, accent = skin["base"], skin["light"], skin["accent"]
    level1 = "lev1" in stem
    bar = light if level1 else base
    w, h = size
    if re.search(r"(^|_)(bg|panel_bg|compact_bg|footer_bg|acc_bg|mac_bg)$", stem) or stem.endswith("_bg"):
        img = vgradient(size, shade(base, 0.15), shade(base, -0.35))
        d = ImageDraw.Draw(img)
        for i in range(0, w + h, 24):  # faint diagonal lines
            d.line([(i, 0), (i - h, h)], fill=shade(base, 0.05) + (255,))
        return img
    if "_mid_" in stem:
        state = stem.rsplit("_", 1)[1]
        colour = {"normal": bar, "mouseover": mix(bar, accent, 0.45), "selected": mix(bar, accent, 0.8)}.get(state, bar)
        return glossy(size, colour)
    if stem.endswith(("_left", "_right")):
        img = glossy((w * 2, h), bar, radius=min(w, h // 2))
        return img.crop((0, 0, w, h)) if stem.endswith("_left") else img.crop((w, 0, 2 * w, h))
    if stem.endswith(("_top", "_bottom")):
        img = vgradient(size, shade(bar, 0.2), shade(bar, -0.2))
        d = ImageDraw.Draw(img)
        edge = shade(bar, -0.45) + (255,)
        d.line([(0, 0 if stem.endswith("_top") else h - 1), (w, 0 if stem.endswith("_top") else h - 1)], fill=edge)
        return img
    if stem.endswith("_arrow"):
        return triangle(size, shade(accent, -0.1) if not level1 else shade(base, -0.1), down=not level1)
    if "search" in stem:
        img = glossy(size, mix(base, accent, 0.3), radius=h // 3)
        ImageDraw.Draw(img).text((w / 2, h / 2), "Go", font=font(max(8, h // 2)), fill=(255, 255, 255, 255), anchor="mm")
        return img
    if stem.startswith(("music_", "sound_", "snd_")):
        return glyph(size, mix(base, accent, 0.35) if stem.endswith("_on") else shade(base, 0.3), "speaker",
                     on=stem.endswith("_on"))
    if stem.startswith("slider_"):
        part = stem[len("slider_"):]
        if part == "left":
            return glyph(size, shade(base, 0.2), "arrow_left")
        if part == "right":
            return glyph(size, shade(base, 0.2), "arrow_right")
        if part == "button":
            return glossy(size, accent, radius=h // 2)
        return glossy(size, shade(base, -0.2), radius=h // 2)
    if stem.startswith("title_"):
        img = glossy(size, mix(base, accent, 0.35) if stem.endswith("_on") else shade(base, 0.1), radius=6)
        return img
    if "icon" in stem:
        return glyph(size, mix(base, accent, 0.5), stem.split("icon_", 1)[1])
    if stem == "logo":
        img = Image.new("RGBA", size, (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([0, 0, w - 1, h - 1], radius=h // 3, fill=shade(base, -0.2) + (220,))
        d.text((w / 2, h / 2), "Northwind", font=font(max(8, int(h * 0.55))), fill=accent + (255,), anchor="mm")
        return img
    label = re.sub(r"^(pic_|s_)|_ill$", "", stem).replace("_", " ").title()
    return picture(size, skin, label)


def save_image(img, path):
    ext = os.path.splitext(path)[1].lower()
    if ext in (".jpg", ".jpeg"):
        img.convert("RGB").save(path, quality=88)
    elif ext == ".gif":
        img.convert("RGB").convert("P", palette=Image.ADAPTIVE).save(path)
    else:
        img.save(path, optimize=True)


def silent_mp3(seconds=0.5):
    # MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono; zero side information
    # decodes as silence. 417 bytes per frame of 1152 samples.
    frame = bytes([0xFF, 0xFB, 0x90, 0xC4]) + bytes(417 - 4)
    return frame * max(1, int(seconds * 44100 / 1152))


# --- thumbnail and description ------------------------------------------------

def top_texts(open_xml):
    """Texts of the top-level items (accordion titles or the text attribute)."""
    structure = ET.fromstring(open_xml.encode("utf-8")).find("menu_structure")
    items = structure.findall("item") if structure is not None else []
    if items and items[0].find("title_area") is not None:
        return [(i.findtext("title_area/text") or "").strip() for i in items]
    if len(items) == 1 and "text" not in items[0].attrib:
        items = items[0].findall("item")
    return [i.get("text", "") for i in items]


def preview_gif(skin, texts, style):
    img = Image.new("RGBA", (130, 40), skin["page"] + (255,))
    d = ImageDraw.Draw(img)
    f = font(8)
    if style == "slider":
        for i, t in enumerate(texts[:4]):
            x = 4 + i * 31
            img.alpha_composite(picture((28, 22), skin, ""), (x, 3))
            while t and d.textlength(t, font=f) > 29:
                t = t[:-1]
            d.text((x + 14, 31), t, font=f, fill=skin["light"] + (255,), anchor="mm")
    elif style == "vertical":
        y = 3
        for t in texts[:3]:
            img.alpha_composite(glossy((70, 10), skin["base"], radius=3), (4, y))
            d.text((8, y + 5), t[:12], font=f, fill=(255, 255, 255, 255), anchor="lm")
            y += 12
        img.alpha_composite(picture((48, 34), skin, ""), (78, 3))
    else:
        img.alpha_composite(glossy((124, 14), skin["base"], radius=4), (3, 4))
        shown = texts[:4]
        step = 120 // max(1, len(shown))
        for i, t in enumerate(shown):
            while t and d.textlength(t, font=f) > step - 3:
                t = t[:-1]
            d.text((7 + i * step, 11), t, font=f, fill=(255, 255, 255, 255), anchor="lm")
        # The submenu below the second item: a row (HH) or a column (HV).
        edge = shade(skin["base"], -0.2) + (255,)
        boxes = [(34 + i * 30, 21, 28, 8) for i in range(3)] if style == "horizontal" else \
                [(34, 20 + i * 6, 44, 5) for i in range(3)]
        for x, y, w, h in boxes:
            img.alpha_composite(vgradient((w, h), skin["light"], shade(skin["light"], -0.15)), (x, y))
            d.rectangle([x, y, x + w - 1, y + h - 1], outline=edge)
    return img


def build_skin(skin, cli):
    fixture_dir = os.path.join(FIXTURES, skin["fixture"])
    folder = os.path.join(OUT, skin["folder"])
    # menu.swf comes from the build; keep the rest freshly generated.
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "menu_data"))

    with open(os.path.join(fixture_dir, "menu_data.source.xml"), encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(fixture_dir, "open_menu_data.xml"), encoding="utf-8") as f:
        open_xml = f.read()
    shutil.copyfile(os.path.join(fixture_dir, "open_menu_data.xml"), os.path.join(folder, "open_menu_data.xml"))
    menu_text = menu_element(source, skin.get("patch"))
    write_container(cli, menu_text, os.path.join(folder, "menu_data.xml"))
    with open(os.path.join(folder, "description.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write('%s\n<description name=%s comments=%s/>\n' % (XML_DECL, quoteattr(skin["name"]), quoteattr(skin["comments"])))

    # A background without a stated size covers the whole menu.
    w = re.search(r'\smenu_width="(\d+)"', menu_text)
    h = re.search(r'\smenu_height="(\d+)"', menu_text)
    menu_size = (int(w.group(1)), int(h.group(1))) if w and h else (300, 200)
    for name, size in sorted(media_list(fixture_dir, [menu_text, open_xml]).items()):
        path = os.path.join(folder, *name.split("/"))
        stem, ext = os.path.splitext(os.path.basename(name))
        if ext.lower() == ".mp3":
            with open(path, "wb") as f:
                f.write(silent_mp3(2.0 if "music" in stem or "ambient" in stem or "loop" in stem else 0.3))
        elif ext.lower() in (".png", ".jpg", ".jpeg", ".gif"):
            save_image(draw_media(stem, size or default_size(stem, menu_size), skin), path)
        else:
            sys.exit("%s: no generator for %s files" % (name, ext))

    if skin["fixture"] == "MacHorSlider":
        style = "slider"
    elif skin["fixture"] in ("SlideDown", "Accordion"):
        style = "vertical"
    elif (skin.get("patch") or {}).get("is_hor_vert_style") == "1":
        style = "hor_vert"
    else:
        style = "horizontal"
    save_image(preview_gif(skin, top_texts(open_xml), style), os.path.join(folder, "preview.gif"))
    print("%-18s %s" % (skin["folder"], folder))


def main():
    cli = find_cli()
    for skin in SKINS:
        build_skin(skin, cli)


if __name__ == "__main__":
    main()
