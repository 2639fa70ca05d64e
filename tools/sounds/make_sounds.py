#!/usr/bin/python3
"""Synthesises the sound samples under data/Sounds/ and encodes them as MP3 with lame.

Clicks, mouse-over ticks, opening sounds and short background-music loops,
all made here from sine waves, plucked strings and seeded noise, so a rerun
writes the same bytes. The skins (tools/skins/generate_media.py) take their
sounds from this folder.

It also writes the sound of each additional-image effect preset into that
preset's own menu_data/ folder, under the name its effect element gives
(tools/presets/make_behaviour_presets.py): applying the preset imports it.

    /usr/bin/python3 tools/sounds/make_sounds.py      (needs Debian's lame)
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Sounds")
EFFECT_PRESETS = os.path.join(ROOT, "data", "BehavPresetsAddImage", "MenuHorClassic")
RATE = 22050


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else -1 if name[1] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, part, at):
    start = int(at * RATE)
    if start + len(part) > len(buf):
        buf.extend([0.0] * (start + len(part) - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v


def tone(freq, seconds, decay=8.0, harmonics=(1.0,), attack=0.005, sweep_to=None):
    """A decaying tone; `harmonics` are the amplitudes of the overtones."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / n
        env = min(1.0, t / attack) * math.exp(-decay * t) if attack else math.exp(-decay * t)
        v = 0.0
        for k, a in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * (k + 1) / RATE
            v += a * math.sin(phase[k])
        out.append(v * env)
    return out


def pluck(freq, seconds, seed, brightness=0.5):
    """A plucked string (Karplus-Strong) with a seeded excitation."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    damp = 0.5 + 0.49 * brightness
    for i in range(int(seconds * RATE)):
        v = ring[i % period]
        nxt = ring[(i + 1) % period]
        ring[i % period] = damp * 0.5 * (v + nxt) + (1 - damp) * 0.5 * v
        out.append(v)
    return out


def noise(seconds, seed, decay=20.0, smooth=0.6):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last * math.exp(-decay * i / RATE))
    return out


def pad(freqs, seconds, level=0.18):
    """A soft chord that swells and fades."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f in freqs:
        for i in range(n):
            t = i / RATE
            env = math.sin(math.pi * t / seconds) ** 2
            out[i] += level * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
    return out


def normalise(buf, peak=0.85):
    top = max(1e-9, max(abs(v) for v in buf))
    # Short fades at both ends: no clicks when a loop restarts.
    fade = min(len(buf) // 4, int(0.004 * RATE))
    for i in range(fade):
        buf[i] *= i / fade
        buf[-1 - i] *= i / fade
    return [v * peak / top for v in buf]


# --- the samples ---------------------------------------------------------------

def click_soft():
    return tone(1800, 0.08, decay=70, harmonics=(1.0, 0.2)) 


def click_bright():
    b = tone(2600, 0.06, decay=90, harmonics=(1.0, 0.5, 0.2))
    mix_into(b, noise(0.02, 1, decay=200, smooth=0.1), 0)
    return b


def click_wood():
    b = tone(820, 0.09, decay=55, harmonics=(1.0, 0.0, 0.35))
    mix_into(b, tone(1230, 0.05, decay=90), 0)
    return b


def hover_tick():
    return [0.5 * v for v in tone(3200, 0.035, decay=140)]


def hover_blip():
    return tone(600, 0.07, decay=25, sweep_to=1300, harmonics=(1.0, 0.15))


def open_chime():
    b = tone(note("E6"), 0.45, decay=7, harmonics=(1.0, 0.0, 0.25))
    mix_into(b, tone(note("B6"), 0.35, decay=8, harmonics=(1.0, 0.0, 0.2)), 0.08)
    return b


def open_swoosh():
    n = noise(0.32, 7, decay=0, smooth=0.85)
    return [v * math.sin(math.pi * i / len(n)) ** 2 for i, v in enumerate(n)]


def open_bell():
    return tone(note("G5"), 0.6, decay=5, harmonics=(1.0, 0.6, 0.0, 0.3, 0.0, 0.15))


def music_calm():
    """Four soft chords (C, Am, F, G) with a slow arpeggio: an 8-second loop."""
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    buf = silence(8.0)
    for k, chord in enumerate(chords):
        mix_into(buf, pad([note(n) for n in chord], 2.0), 2.0 * k)
        for j, n in enumerate(chord + (chord[1],)):
            mix_into(buf, [0.35 * v for v in tone(2 * note(n), 0.5, decay=6, harmonics=(1.0, 0.2))], 2.0 * k + 0.5 * j)
    return buf


def music_bright():
    """A plucked pentatonic tune over a bass at 120 beats a minute: 8 seconds."""
    tune = ["C5", "D5", "E5", "G5", "A5", "G5", "E5", "D5", "C5", "E5", "G5", "C6", "A5", "G5", "E5", "G5"]
    buf = silence(8.0)
    for i, n in enumerate(tune):
        mix_into(buf, [0.5 * v for v in pluck(note(n), 0.5, seed=i, brightness=0.7)], 0.5 * i)
    for i, n in enumerate(["C3", "G3", "A3", "E3", "F3", "C3", "G3", "G3"]):
        mix_into(buf, [0.6 * v for v in pluck(note(n), 1.0, seed=100 + i, brightness=0.3)], 1.0 * i)
    return buf


def music_night():
    """Minor seventh chords over a walking bass, slow swing: 8 seconds."""
    buf = silence(8.0)
    bass = ["D3", "F3", "A3", "C4", "G3", "Bb3", "D4", "F3", "C3", "E3", "G3", "Bb3", "A2", "C#3", "E3", "G3"]
    for i, n in enumerate(bass):
        mix_into(buf, [0.55 * v for v in pluck(note(n), 0.6, seed=200 + i, brightness=0.25)], 0.5 * i)
    for k, chord in enumerate([("F4", "A4", "C5"), ("Bb4", "D5", "F5"), ("E4", "G4", "Bb4"), ("C#5", "E5", "G5")]):
        mix_into(buf, pad([note(n) for n in chord], 2.0, level=0.12), 2.0 * k)
        mix_into(buf, [0.25 * v for v in noise(0.05, 300 + k, decay=60, smooth=0.2)], 2.0 * k + 1.0)
    return buf


# --- the sounds of the additional-image effects: each must be told apart at once ---

def lowpass(buf, smooth):
    out, last = [], 0.0
    for v in buf:
        last = smooth * last + (1 - smooth) * v
        out.append(last)
    return out


def effect_golden_glow():
    """A bright chime: a rising E major arpeggio of bell tones with a shimmer on top."""
    buf = silence(0.7)
    for k, n in enumerate(["E6", "G#6", "B6"]):
        mix_into(buf, [0.6 * v for v in tone(note(n), 0.55, decay=6, harmonics=(1.0, 0.0, 0.3, 0.0, 0.12))], 0.06 * k)
    mix_into(buf, [0.15 * v for v in tone(note("E7"), 0.4, decay=9, attack=0.03)], 0.15)
    return buf


def effect_deep_shadow():
    """A low thud: a falling sine from 120 to 45 Hz with a short dull knock."""
    buf = tone(120, 0.4, decay=11, harmonics=(1.0, 0.25), attack=0.003, sweep_to=45)
    mix_into(buf, [0.5 * v for v in lowpass(noise(0.06, 11, decay=60, smooth=0.3), 0.9)], 0)
    return buf


def effect_soft_focus():
    """A soft airy swell: breathy noise that rises and fades under a faint high fifth."""
    n = lowpass(noise(0.9, 23, decay=0, smooth=0.5), 0.55)
    buf = [v * math.sin(math.pi * i / len(n)) ** 2 for i, v in enumerate(n)]
    mix_into(buf, pad([note("A5"), note("E6")], 0.9, level=0.05), 0)
    return buf


# (preset folder, function): written as <preset>/menu_data/effect_<preset>.mp3.
EFFECT_SOUNDS = [
    ("golden_glow", effect_golden_glow), ("deep_shadow", effect_deep_shadow), ("soft_focus", effect_soft_focus),
]


SAMPLES = [
    ("click_soft", click_soft, 64), ("click_bright", click_bright, 64), ("click_wood", click_wood, 64),
    ("hover_tick", hover_tick, 64), ("hover_blip", hover_blip, 64),
    ("open_chime", open_chime, 64), ("open_swoosh", open_swoosh, 64), ("open_bell", open_bell, 64),
    ("music_calm", music_calm, 48), ("music_bright", music_bright, 48), ("music_night", music_night, 48),
]


def write_mp3(samples, bitrate, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))
        # -t: no encoder tag, so the bytes depend only on the samples.
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-t", "-m", "m", "-b", str(bitrate), wav, path],
                       check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make, bitrate in SAMPLES:
        path = os.path.join(OUT, name + ".mp3")
        write_mp3(normalise(make()), bitrate, path)
        print("%-14s %6d bytes" % (name + ".mp3", os.path.getsize(path)))
    for preset, make in EFFECT_SOUNDS:
        folder = os.path.join(EFFECT_PRESETS, preset, "menu_data")
        os.makedirs(folder, exist_ok=True)
        samples = normalise(make())
        path = os.path.join(folder, "effect_%s.mp3" % preset)
        write_mp3(samples, 64, path)
        print("%-24s %6d bytes %5.2f s" % (os.path.relpath(path, EFFECT_PRESETS), os.path.getsize(path),
                                          len(samples) / RATE))


if __name__ == "__main__":
    sys.exit(main())
