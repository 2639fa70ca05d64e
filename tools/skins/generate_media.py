#!/usr/bin/python3
"""Builds the starter skin preset folders under data/templates-/.

Each skin is made from one example menu (tests/fixtures/menus/<type>/): its
open_menu_data.xml is copied, its menu_data.source.xml is written as the
scrambled menu_data.xml container, and every media file the two documents or
MEDIA.txt name is drawn here with PIL; sounds are taken from data/Sounds/
(tools/sounds/make_sounds.py). Also writes description.xml. The 130 x 40
preview.gif thumbnail is rendered from the playing menu by render_thumbnails.mjs.

The output is committed; run again after changing a skin or its example menu:
    /usr/bin/python3 tools/skins/generate_media.py [--cli build/stage/larkspire-cli]
(Debian's python3 with python3-pil; the container is written by larkspire-cli scramble.)
The type's menu.swf is not made here: the build stages it into each folder.
"""
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "menus")
OUT = os.path.join(ROOT, "data", "templates-")

# Palette: base colour of the level-0 bar (light text on it), the light colour
# of submenus (dark text on it), the highlight and the page background.
# Look: "finish" of the buttons (glossy, flat or satin), "corners" (round,
# square or pill), the background pattern ("lines", "dots", "waves", "plain")
# and the icon drawing ("letter", "diamond", "ring").
# "patch" changes attributes of the settings (name@N: the N-th occurrence);
# "texts" renames items of the example menu for the skin's own kind of site.
SKINS = [
    dict(folder="Classic Blue HH", fixture="HorClassic", name="Classic Blue HH",
         comments="Horizontal menu with blue glossy buttons and light drop-down panels.",
         base=(36, 74, 150), light=(232, 240, 252), accent=(255, 196, 40), page=(245, 247, 250)),
    dict(folder="Classic Blue HV", fixture="HorClassic", name="Classic Blue HV",
         comments="The blue horizontal menu with submenus opening vertically.",
         base=(36, 74, 150), light=(232, 240, 252), accent=(255, 196, 40), page=(245, 247, 250),
         patch={"is_hor_vert_style": "1"}),
    dict(folder="Bakery Tabs HH", fixture="HorClassic", name="Bakery Tabs HH",
         sounds={"click": "click_wood.mp3", "over": "hover_tick.mp3", "music": "music_bright.mp3"},
         comments="Flat square tabs in warm crust colours for a bakery; items grow and turn into place.",
         base=(150, 70, 30), light=(252, 240, 220), accent=(255, 214, 120), page=(250, 244, 236),
         finish="flat", corners="square", bg="dots", icon="diamond",
         patch={"colorize_color": "0xCC6633", "appear_effect_pos_type": "0", "appear_effect_scale_type": "1",
                "appear_effect_rotation_type": "1", "color_mouseover": "0xFFE0A0", "color_selected@2": "0x993300"},
         texts=[("Home", "Bakery"), ("Products", "Breads"), ("Software", "Sourdough"), ("Editor", "Rye Loaf"),
                ("Converter &amp; Tools", "Baguette &amp; Rolls"), ("Hardware", "Pastries"),
                ("Support", "Orders"), ("Contact", "Find Us")]),
    dict(folder="Graphite HV", fixture="HorClassic", name="Graphite HV",
         sounds={"click": "click_bright.mp3", "over": "hover_blip.mp3", "music": "music_night.mp3"},
         comments="Dark graphite pills with lime highlights for a photo studio; submenus drop as columns.",
         base=(52, 56, 62), light=(236, 238, 240), accent=(170, 220, 60), page=(28, 30, 34),
         finish="satin", corners="pill", bg="plain", icon="ring",
         patch={"is_hor_vert_style": "1", "colorize_color": "0x333333", "color_mouseover": "0xAADD33",
                "color_selected": "0xCCFF66", "appear_effect_pos_type": "1", "is_physic_enabled": "0"},
         texts=[("Home", "Studio"), ("Products", "Portfolio"), ("Software", "Weddings"), ("Editor", "Ceremonies"),
                ("Converter &amp; Tools", "Receptions"), ("Hardware", "Portraits"), ("Support", "Prices"),
                ("Contact", "Book a Shoot")]),
    dict(folder="Forest Trail", fixture="HorClassic", name="Forest Trail",
         sounds={"click": "click_soft.mp3", "over": "hover_blip.mp3", "music": "music_calm.mp3"},
         comments="Rounded green buttons on a leafy pattern for a travel agency; rows or columns of submenus.",
         base=(46, 110, 60), light=(236, 246, 232), accent=(240, 200, 90), page=(240, 246, 238),
         finish="glossy", corners="round", bg="waves", icon="letter",
         patch={"is_hh_and_hv_available": "1", "colorize_color": "0x336633", "appear_effect_pos_type": "3",
                "color_mouseover": "0xF0D060"},
         texts=[("Products", "Destinations"), ("Software", "Europe"), ("Editor", "The Alps"),
                ("Converter &amp; Tools", "Riviera &amp; Coast"), ("Hardware", "Asia"), ("Support", "Last Minute")]),
    dict(folder="Royal School", fixture="HorClassic", name="Royal School",
         sounds={"click": "click_wood.mp3", "over": "hover_tick.mp3", "music": "music_calm.mp3"},
         comments="Purple and gold for a language school; submenus as columns, rows on request.",
         base=(80, 40, 120), light=(244, 238, 250), accent=(230, 190, 60), page=(248, 246, 252),
         finish="satin", corners="round", bg="lines", icon="diamond",
         patch={"is_hh_and_hv_available": "1", "is_hor_vert_style": "1", "colorize_color": "0x663399",
                "appear_effect_opacity_type": "2", "color_mouseover": "0xE6BE3C"},
         texts=[("Products", "Courses"), ("Software", "Languages"), ("Editor", "English"),
                ("Converter &amp; Tools", "French &amp; German"), ("Hardware", "Sciences"),
                ("Support", "Timetable"), ("Contact", "Enrol")]),
    dict(folder="Slide Ocean", fixture="SlideDown", name="Slide Ocean",
         comments="Vertical slide-down menu in sea blues and sand.",
         base=(18, 96, 128), light=(236, 244, 246), accent=(250, 214, 140), page=(240, 246, 248)),
    dict(folder="Slide Berry", fixture="SlideDown", name="Slide Berry",
         sounds={"click": "click_bright.mp3", "over": "hover_blip.mp3", "music": "music_bright.mp3"},
         comments="Slide-down menu in berry reds with flat square bars for a fruit farm.",
         base=(150, 30, 70), light=(252, 236, 242), accent=(255, 170, 200), page=(252, 246, 248),
         finish="flat", corners="square", bg="dots", icon="ring",
         patch={"appear_effect_pos_type": "0", "appear_effect_opacity_type": "1", "appear_effect_scale_type": "2"},
         texts=[('text="About us"', 'text="Our Farm"'), ('text="Services"', 'text="Fruit"'),
                ('text="Design"', 'text="Berries"'), ('text="Logos"', 'text="Strawberries"'),
                ('text="Web &quot;sites&quot;"', 'text="Raspberries"'), ('text="Hosting"', 'text="Cherries"'),
                ('text="Portfolio"', 'text="Farm Shop"'), ('text="Contact"', 'text="Visit Us"')]),
    dict(folder="Mac Glass", fixture="MacHorSlider", name="Mac Glass", picture_captions=False,
         comments="Mac-style picture slider on smoked glass.",
         base=(58, 62, 74), light=(210, 216, 226), accent=(120, 190, 255), page=(30, 32, 38)),
    dict(folder="Mac Sunrise", fixture="MacHorSlider", name="Mac Sunrise", picture_captions=False,
         sounds={"click": "click_soft.mp3", "over": "hover_tick.mp3", "music": "music_calm.mp3"},
         comments="Picture slider in sunrise colours with a warm glow under the mouse, for a hotel.",
         base=(200, 96, 40), light=(255, 236, 210), accent=(255, 220, 120), page=(60, 24, 20),
         finish="satin", corners="pill", bg="waves",
         patch={"effect_type": "2", "glow_color": "0xFFCC66", "slider_speed": "18", "font_name": "Georgia"},
         texts=[('text="Home"', 'text="Hotel"'), ('text="Products"', 'text="Rooms"'),
                ('text="Cameras"', 'text="Suites"'), ('text="Compact"', 'text="Garden Suite"'),
                ('text="Reflex"', 'text="Sea View"'), ('text="Lenses"', 'text="Family Rooms"'),
                ('text="Gallery"', 'text="Restaurant"'), ('text="Contact"', 'text="Booking"')]),
    dict(folder="Accordion Soft", fixture="Accordion", name="Accordion Soft",
         comments="Accordion panels in soft greens.",
         base=(84, 122, 78), light=(240, 245, 236), accent=(196, 222, 120), page=(246, 248, 242)),
    dict(folder="Accordion Night", fixture="Accordion", name="Accordion Night",
         sounds={"open": "open_swoosh.mp3", "music": "music_night.mp3"},
         comments="Accordion panels in midnight blue with silver titles, for a jazz club.",
         base=(24, 32, 70), light=(226, 230, 244), accent=(150, 170, 230), page=(16, 18, 30),
         finish="satin", corners="square", bg="dots",
         patch={"m_main_bg_image": "menu_data/acc_bg.jpg"},
         logo="Blue Room", menu_texts=[("color: #333333", "color: #1A2046"), ("color: #1E1E1E", "color: #101530"),
                     ("Northwind Studio", "The Blue Room")],
         texts=[(">Welcome<", ">Tonight<"), ("Northwind builds", "The Blue Room plays"),
                ("cameras and lenses</a> since 1998.", "jazz and soul</a> every night since 1998."),
                (">Products<", ">Programme<"), (">Cameras<", ">Concerts<"), (">Compact<", ">Jazz Nights<"),
                (">Reflex<", ">Soul Sundays<"), (">Lenses<", ">Shop<"), (">Contact<", ">Tables<"),
                ("Small cameras for every pocket.", "Live sessions from nine."),
                ("Reflex bodies with <b>interchangeable</b> lenses.", "Guest bands with <b>free</b> entry on Mondays."),
                ("Prime and zoom lenses.", "Records and posters.")]),
]

SOUNDS = os.path.join(ROOT, "data", "Sounds")
DEFAULT_SOUNDS = {"music": "music_calm.mp3", "click": "click_soft.mp3", "open": "open_chime.mp3",
                  "over": "hover_tick.mp3"}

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


def replace_texts(text, pairs, what):
    for old, new in pairs or []:
        if old not in text:
            sys.exit("%s: text %r not found" % (what, old))
        text = text.replace(old, new)
    return text


def menu_element(source_text, patch, menu_texts=None):
    start = source_text.index("<menu")
    text = source_text[start:].strip()
    for key, value in (patch or {}).items():
        attr, _, nth = key.partition("@")
        matches = list(re.finditer(r'(\s%s=")[^"]*(")' % re.escape(attr), text))
        index = int(nth or 1) - 1
        if index >= len(matches):
            sys.exit("attribute %s not found" % key)
        m = matches[index]
        text = text[:m.end(1)] + value + text[m.start(2):]
    return replace_texts(text, menu_texts, "settings")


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


def button(size, colour, skin, radius):
    """A button face in the skin's finish, with its corners."""
    w, h = size
    corners = skin.get("corners", "round")
    radius = 0 if corners == "square" else (h // 2 if corners == "pill" else radius)
    finish = skin.get("finish", "glossy")
    if finish == "flat":
        img = Image.new("RGBA", size, colour + (255,))
        ImageDraw.Draw(img).line([(0, h - 1), (w, h - 1)], fill=shade(colour, -0.3) + (255,))
    elif finish == "satin":
        img = vgradient(size, shade(colour, 0.18), shade(colour, -0.12))
        ImageDraw.Draw(img).line([(0, 0), (w, 0)], fill=shade(colour, 0.5) + (255,))
    else:
        return glossy(size, colour, radius)
    if radius:
        mask = Image.new("L", size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=255)
        img.putalpha(mask)
    return img


def background(size, skin):
    """The menu background: a gradient with the skin's pattern."""
    base = skin["base"]
    w, h = size
    img = vgradient(size, shade(base, 0.15), shade(base, -0.35))
    d = ImageDraw.Draw(img)
    pattern = skin.get("bg", "lines")
    line = shade(base, 0.05) + (255,)
    if pattern == "lines":
        for i in range(0, w + h, 24):  # faint diagonal lines
            d.line([(i, 0), (i - h, h)], fill=line)
    elif pattern == "dots":
        for y in range(6, h, 14):
            for x in range(6 + (y // 14 % 2) * 7, w, 14):
                d.ellipse([x - 1, y - 1, x + 1, y + 1], fill=shade(base, 0.12) + (255,))
    elif pattern == "waves":
        for y0 in range(10, h + 20, 18):
            pts = [(x, y0 + 5 * math.sin(x / 22.0)) for x in range(0, w + 4, 4)]
            d.line(pts, fill=line, width=2)
    return img


def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def glyph(size, colour, kind, on=True, style="letter"):
    """Small round button with a drawn symbol."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fg = (255, 255, 255, 255)
    if style == "diamond":
        d.polygon([(w / 2, 0), (w - 1, h / 2), (w / 2, h - 1), (0, h / 2)], fill=colour + (255,),
                  outline=shade(colour, -0.4) + (255,))
    elif style == "ring":
        d.ellipse([0, 0, w - 1, h - 1], fill=shade(colour, -0.35) + (255,), outline=shade(colour, 0.5) + (255,),
                  width=max(1, w // 8))
    else:
        d.ellipse([0, 0, w - 1, h - 1], fill=colour + (255,), outline=shade(colour, -0.4) + (255,))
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
        return background(size, skin)
    if "_mid_" in stem:
        state = stem.rsplit("_", 1)[1]
        colour = {"normal": bar, "mouseover": mix(bar, accent, 0.45), "selected": mix(bar, accent, 0.8)}.get(state, bar)
        return button(size, colour, dict(skin, corners="square"), 0)
    if stem.endswith(("_left", "_right")):
        img = button((w * 2, h), bar, skin, radius=min(w, h // 2))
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
        # The movie writes the button's text over it.
        return button(size, mix(base, accent, 0.3), skin, radius=h // 3)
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
            return button(size, accent, skin, radius=h // 2)
        return button(size, shade(base, -0.2), skin, radius=h // 2)
    if stem.startswith("title_"):
        return button(size, mix(base, accent, 0.35) if stem.endswith("_on") else shade(base, 0.1), skin, radius=6)
    if "icon" in stem:
        return glyph(size, mix(base, accent, 0.5), stem.split("icon_", 1)[1], style=skin.get("icon", "letter"))
    if stem == "logo":
        img = Image.new("RGBA", size, (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([0, 0, w - 1, h - 1], radius=h // 3, fill=shade(base, -0.2) + (220,))
        d.text((w / 2, h / 2), skin.get("logo", "Northwind"), font=font(max(8, int(h * 0.55))), fill=accent + (255,), anchor="mm")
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


def sound_for(stem, skin):
    """The sample of data/Sounds (tools/sounds/make_sounds.py) a sound of the skin plays."""
    kind = "music" if re.search(r"music|ambient|loop", stem) else "click" if "click" in stem else \
        "open" if stem == "open" else "over"
    return skin.get("sounds", {}).get(kind) or DEFAULT_SOUNDS[kind]


# --- thumbnail and description ------------------------------------------------

def build_skin(skin, cli):
    fixture_dir = os.path.join(FIXTURES, skin["fixture"])
    folder = os.path.join(OUT, skin["folder"])
    # menu.swf comes from the build and preview.gif from render_thumbnails.mjs;
    # keep the rest freshly generated.
    thumbnail = None
    if os.path.isfile(os.path.join(folder, "preview.gif")):
        with open(os.path.join(folder, "preview.gif"), "rb") as f:
            thumbnail = f.read()
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "menu_data"))

    with open(os.path.join(fixture_dir, "menu_data.source.xml"), encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(fixture_dir, "open_menu_data.xml"), encoding="utf-8") as f:
        open_xml = f.read()
    # Item texts of the skin's own example site; attribute values keep their quotes.
    renames = [(o, n) if skin["fixture"] == "Accordion" or '"' in o else ('text="%s"' % o, 'text="%s"' % n)
               for o, n in skin.get("texts", [])]
    open_xml = replace_texts(open_xml, renames, skin["folder"])
    with open(os.path.join(folder, "open_menu_data.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write(open_xml)
    menu_text = menu_element(source, skin.get("patch"), skin.get("menu_texts"))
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
            shutil.copyfile(os.path.join(SOUNDS, sound_for(stem, skin)), path)
        elif ext.lower() in (".png", ".jpg", ".jpeg", ".gif"):
            save_image(draw_media(stem, size or default_size(stem, menu_size), skin), path)
        else:
            sys.exit("%s: no generator for %s files" % (name, ext))

    if thumbnail is not None:
        with open(os.path.join(folder, "preview.gif"), "wb") as f:
            f.write(thumbnail)
    print("%-18s %s" % (skin["folder"], folder))


def main():
    cli = find_cli()
    for skin in SKINS:
        build_skin(skin, cli)


if __name__ == "__main__":
    main()
