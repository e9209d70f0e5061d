"""The old flat-tile helpers, kept until every generator draws with art.py.

Each generator beside this file (frontend.py, level1.py, ...) owns the
pictures, sounds and particle files of its own screens and calls these
helpers, so every stand-in looks alike: a flat shape, a darker rim and a
short label. Run `/usr/bin/python3 tools/standins/<generator>.py` (Debian's Python) from the
repository root to regenerate; the outputs are committed and small.
Needs Debian's python3-pil (tools/install-deps --art installs it).
"""
import os

from PIL import Image, ImageDraw, ImageFont

from art import particles, tone  # noqa: F401  (generators still import them from here)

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
