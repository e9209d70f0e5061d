"""Shared drawing and sound helpers for the stand-in art generators.

Each generator beside this file (frontend.py, level1.py, ...) owns the
pictures, sounds and particle files of its own screens and calls these
helpers, so every stand-in looks alike: a flat shape, a darker rim and a
short label. Run `/usr/bin/python3 tools/standins/<generator>.py` (Debian's Python) from the
repository root to regenerate; the outputs are committed and small.
Needs Debian's python3-pil (tools/install-deps --art installs it).
"""
import math
import os
import struct
import wave

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def _out(name):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def _darker(color, f=0.6):
    return tuple(int(c * f) for c in color[:3]) + ((color[3],) if len(color) > 3 else (255,))


def picture(name, width, height, color, label="", shape="box", text_color=(255, 255, 255)):
    """A flat shape with a rim and a centred label, saved as an 8-bit PNG.

    shape: "box", "round" (rounded box), "circle" or "none" (transparent,
    label only)."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fill = tuple(color) + ((255,) if len(color) == 3 else ())
    rim = _darker(fill)
    box = [0, 0, width - 1, height - 1]
    if shape == "box":
        d.rectangle(box, fill=fill, outline=rim, width=max(1, min(width, height) // 16))
    elif shape == "round":
        d.rounded_rectangle(box, radius=min(width, height) // 4, fill=fill, outline=rim,
                            width=max(1, min(width, height) // 16))
    elif shape == "circle":
        d.ellipse(box, fill=fill, outline=rim, width=max(1, min(width, height) // 16))
    if label:
        font = ImageFont.load_default()
        tw, th = d.textbbox((0, 0), label, font=font)[2:]
        d.text(((width - tw) / 2, (height - th) / 2), label, fill=text_color, font=font)
    img = img.convert("P", palette=Image.ADAPTIVE, colors=64) if shape != "none" else img
    img.save(_out(name), optimize=True)


def canvas(width, height):
    """A transparent picture to draw on, and its drawing context."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name):
    img.save(_out(name), optimize=True)


def label(d, xy, text, fill):
    """A short text centred on xy."""
    font = ImageFont.load_default()
    tw, th = d.textbbox((0, 0), text, font=font)[2:]
    d.text((xy[0] - tw / 2, xy[1] - th / 2), text, fill=fill, font=font)


def tone(name, frequency=660, millis=180, volume=0.4, rate=8000):
    """A short beep. Written as WAV data under the game's .mp3 name: the
    audio library recognises the format by its content, not its name."""
    frames = int(rate * millis / 1000)
    with wave.open(_out(name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        fade = max(1, frames // 10)
        data = bytearray()
        for i in range(frames):
            env = min(1.0, i / fade, (frames - i) / fade)
            data.append(int(128 + 127 * volume * env * math.sin(2 * math.pi * frequency * i / rate)))
        w.writeframes(bytes(data))


def particles(name, texture="particles/dot.png", life=0.6, count=40, speed=120, start_size=24,
              end_size=4, color=(1.0, 0.9, 0.3), duration=0.3, gravity=(0, -60), mode=0):
    """A small Particle Designer property list (gravity mode by default)."""
    values = {
        "maxParticles": count, "duration": duration, "particleLifespan": life,
        "particleLifespanVariance": life / 3, "angle": 90, "angleVariance": 180,
        "speed": speed, "speedVariance": speed / 3, "gravityx": gravity[0], "gravityy": gravity[1],
        "startParticleSize": start_size, "startParticleSizeVariance": start_size / 4,
        "finishParticleSize": end_size, "finishParticleSizeVariance": 0,
        "startColorRed": color[0], "startColorGreen": color[1], "startColorBlue": color[2],
        "startColorAlpha": 1.0, "finishColorRed": color[0], "finishColorGreen": color[1],
        "finishColorBlue": color[2], "finishColorAlpha": 0.0, "emitterType": mode,
        "maxRadius": 80, "minRadius": 0, "rotatePerSecond": 90,
        "blendFuncSource": 770, "blendFuncDestination": 1,
    }
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, value in values.items():
        tag = "integer" if isinstance(value, int) else "real"
        lines.append(f"    <key>{key}</key><{tag}>{value}</{tag}>")
    lines.append(f"    <key>textureFileName</key><string>{texture}</string>")
    lines += ["</dict>", "</plist>", ""]
    with open(_out(name), "w") as f:
        f.write("\n".join(lines))
