#!/usr/bin/env python3
"""Writes the behaviour presets and the additional-image effect presets under data/.

Each preset is a menu folder (the two menu XML files and description.xml) made
from the template documents in tests/fixtures/menus with a few behaviour
attributes changed. Run it after changing the templates:

    python3 tools/presets/make_behaviour_presets.py build/stage/larkspire-cli
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "menus")
DATA = os.path.join(ROOT, "data")

# Horizontal classic and slide-down share their behaviour attributes.
HOR_SLIDE = {
    "Smooth Fade": ("Items fade in where they stand.", {
        "is_physic_enabled": "0", "appear_effect_pos_type": "0", "disappear_effect_pos_type": "0",
        "appear_effect_opacity_type": "1", "disappear_effect_opacity_type": "1",
        "appear_effect_scale_type": "0", "disappear_effect_scale_type": "0",
        "appear_effect_rotation_type": "0", "disappear_effect_rotation_type": "0"}),
    "Elastic Drop": ("Submenus drop in on a spring and settle.", {
        "is_physic_enabled": "1", "appear_effect_pos_type": "2", "disappear_effect_pos_type": "1",
        "appear_effect_opacity_type": "1", "disappear_effect_opacity_type": "1",
        "appear_effect_scale_type": "0", "disappear_effect_scale_type": "0",
        "flex_coef": "0.6", "decay_coef": "0.7", "random_coef": "0.15"}),
    "Zoom and Spin": ("Items grow and turn into place.", {
        "is_physic_enabled": "0", "appear_effect_pos_type": "0", "disappear_effect_pos_type": "0",
        "appear_effect_opacity_type": "1", "disappear_effect_opacity_type": "1",
        "appear_effect_scale_type": "1", "disappear_effect_scale_type": "1",
        "appear_effect_rotation_type": "1", "disappear_effect_rotation_type": "1"}),
}

MAC = {
    "Warm Glow": ("A soft glow around the picture under the mouse.", {
        "effect_type": "2", "glow_color": "0xFFCC33", "time_to_select_in": "0.25", "time_to_select_out": "0.5",
        "is_motion_blur_enabled": "1", "slider_speed": "25"}),
    "Colour Wash": ("The picture under the mouse takes on a colour.", {
        "effect_type": "3", "saturation_color": "0x3399FF", "saturation_val": "0.6",
        "is_motion_blur_enabled": "0", "slider_speed": "18"}),
    "Snowfall": ("Slow slider, falling snow, no effect under the mouse.", {
        "effect_type": "1", "is_snow_enabled": "1", "is_motion_blur_enabled": "0", "slider_speed": "12"}),
}

# Each effect names its own sound, played when the additional image appears; the
# sound lives in the preset's menu_data/ (written by tools/sounds/make_sounds.py).
ADD_IMAGE = {
    "Golden Glow": '<illustration_clip_eff snd_path="menu_data/effect_golden_glow.mp3">\n<filter kind="glow" color="0xFFCC66" alpha="0.9" blur_x="10" blur_y="10" strength="2"/>\n</illustration_clip_eff>',
    "Deep Shadow": '<illustration_clip_eff snd_path="menu_data/effect_deep_shadow.mp3">\n<filter kind="drop_shadow" color="0x000000" alpha="0.6" distance="5" angle="45" blur_x="6" blur_y="6"/>\n</illustration_clip_eff>',
    "Soft Focus": '<illustration_clip_eff snd_path="menu_data/effect_soft_focus.mp3">\n<filter kind="blur" blur_x="3" blur_y="3"/>\n</illustration_clip_eff>',
}


def set_attr(text, name, value):
    pattern = re.compile(r'(\s%s=")[^"]*(")' % re.escape(name))
    if not pattern.search(text):
        raise SystemExit("template has no attribute %s" % name)
    return pattern.sub(lambda m: m.group(1) + value + m.group(2), text)


def xml_attr(value):
    return value.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def write_preset(cli, folder, fixture, name, comments, menu_text):
    # menu_data/ holds media made by other generators (the effect sounds): keep it.
    if os.path.isdir(folder):
        for entry in os.listdir(folder):
            if entry != "menu_data":
                path = os.path.join(folder, entry)
                shutil.rmtree(path) if os.path.isdir(path) else os.unlink(path)
    os.makedirs(folder, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as tmp:
        tmp.write(menu_text)
    try:
        subprocess.run([cli, "scramble", tmp.name, os.path.join(folder, "menu_data.xml")], check=True)
    finally:
        os.unlink(tmp.name)
    shutil.copy(os.path.join(FIXTURES, fixture, "open_menu_data.xml"), folder)
    with open(os.path.join(folder, "description.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<description name="%s" comments="%s"/>\n'
                % (xml_attr(name), xml_attr(comments)))


def folder_name(name):
    return name.lower().replace(" ", "_")


def main():
    cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "stage", "larkspire-cli"))
    read = lambda fx: open(os.path.join(FIXTURES, fx, "menu_data.source.xml"), encoding="utf-8").read()

    for sub, vert in (("hor_hor", "0"), ("hor_vert", "1")):
        for name, (comments, attrs) in HOR_SLIDE.items():
            text = set_attr(read("HorClassic"), "is_hor_vert_style", vert)
            for k, v in attrs.items():
                text = set_attr(text, k, v)
            write_preset(cli, os.path.join(DATA, "BehavPresets", "MenuHorClassic", sub, folder_name(name)),
                         "HorClassic", name, comments, text)
    for name, (comments, attrs) in HOR_SLIDE.items():
        text = read("SlideDown")
        for k, v in attrs.items():
            text = set_attr(text, k, v)
        write_preset(cli, os.path.join(DATA, "BehavPresets", "MenuSlideDown", folder_name(name)),
                     "SlideDown", name, comments, text)
    for name, (comments, attrs) in MAC.items():
        text = read("MacHorSlider")
        for k, v in attrs.items():
            text = set_attr(text, k, v)
        write_preset(cli, os.path.join(DATA, "BehavPresets", "MacHorSlider", folder_name(name)),
                     "MacHorSlider", name, comments, text)
    for name, element in ADD_IMAGE.items():
        for media in re.findall(r'"(menu_data/[^"]+)"', element):
            if not os.path.isfile(os.path.join(DATA, "BehavPresetsAddImage", "MenuHorClassic", folder_name(name), media)):
                raise SystemExit("%s names %s, which is missing: run tools/sounds/make_sounds.py first" % (name, media))
        text = re.sub(r"<illustration_clip_eff>.*?</illustration_clip_eff>", lambda m: element, read("HorClassic"),
                      flags=re.S)
        write_preset(cli, os.path.join(DATA, "BehavPresetsAddImage", "MenuHorClassic", folder_name(name)),
                     "HorClassic", name, "Effect of the additional image.", text)


if __name__ == "__main__":
    main()
