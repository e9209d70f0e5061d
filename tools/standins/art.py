"""The art kit: one look for every stand-in picture of the game.

Flat rounded shapes with a bold dark outline, a bright palette with soft
shading, round characters with big faces. Every generator draws with these
helpers, so the levels look like one game.

Use it from a generator beside this file, run by Debian's Python (it has
pycairo) from the repository root; tools/standins/regenerate runs every
generator in order:

    from art import PALETTE, canvas, ellipse, paint, save

    surface, ctx = canvas(120, 120)          # a transparent picture, y down
    ellipse(ctx, 60, 60, 50, 50)             # build a path ...
    paint(ctx, PALETTE["red"])              # ... fill it shaded, outline it
    save(surface, "misc/example/ball.png")   # under resources/, repeatable

- Colours are (r, g, b) tuples of 0..255; PALETTE names the game's colours,
  INK is the outline colour, line_for(size) the outline weight for an
  object of that size (LINE for a tray tool).
- Paths: rounded_rect, ellipse, polygon, star, heart; paint() fills the
  current path with a soft top-to-bottom shade and outlines it; shine()
  adds a highlight; tube() and cord() draw bold outlined strokes;
  button() a toy button plate for an icon; backdrop() a screen background.
- Faces: face() draws the features of one of EXPRESSIONS (calm, hurting,
  crying, relieved, happy) over a head of any size; head() draws a whole
  head of a patient's look; bust() head and shoulders in the costume;
  hero() the patient standing.
  PATIENTS holds the six levels' looks (skin, hair, costume...), index 0
  for level 1: level buttons and level generators use the same entry.
- hand(): the pointing cartoon hand of the hint.
- title(): card text in DejaVu Sans Bold, outlined.
- picture() draws and saves one picture with a drawing function;
  svg_picture() renders an SVG file of tools/standins/svg/ with librsvg.
- save() writes a PNG byte for byte the same on every run: a palette PNG
  when the picture has at most 256 colours, RGBA otherwise.
- sound() synthesises a stand-in sound with sox; particles() writes a
  particle file.

The tools every level shares (syringe, stethoscope, scissors...) are drawn
in instruments.py, on these helpers.
"""
import io
import math
import os
import struct
import subprocess
import tempfile
import zlib

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "resources")
SVG_DIR = os.path.join(HERE, "svg")


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


PALETTE = {name: hex_colour(value) for name, value in {
    "red": "#ef4a4a", "orange": "#ff9a2e", "yellow": "#ffd23f", "green": "#5cc85a",
    "teal": "#3cc7c0", "blue": "#3f8fe8", "navy": "#2c4f9e", "purple": "#9b62d9",
    "pink": "#ff7eb6", "white": "#ffffff", "cream": "#fff4dc", "grey": "#b9c0cc",
    "steel": "#c9d3df", "dark": "#5b6475", "brown": "#a0643a", "wood": "#d8a25e",
    "blood": "#d3213b", "bone": "#fbf3dc", "glass": "#bfeeff", "sky": "#8fd3f7",
    "grass": "#8fd16a", "wall": "#fdf1e4", "floor": "#e9d2b6", "mint": "#bdf0d8",
    "blush": "#ff8fa3", "tear": "#5fc3ff", "black": "#2b2233",
}.items()}
INK = hex_colour("#2b2233")
LINE = 4.0


def line_for(size):
    """The outline weight of an object `size` points across: bold, yet
    never swallowing a small piece."""
    return max(1.5, min(6.0, size / 24))


def lighter(colour, amount=0.35):
    return tuple(round(c + (255 - c) * amount) for c in colour[:3])


def darker(colour, amount=0.25):
    return tuple(round(c * (1 - amount)) for c in colour[:3])


def _rgb(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0] / 255, colour[1] / 255, colour[2] / 255, alpha)


# --- pictures and files ----------------------------------------------------------------------

def _out(name):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def canvas(width, height):
    """A transparent picture and its drawing context (origin top left, y down)."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def _palette_png(width, height, pixels, colours):
    """A PNG with one byte a pixel; `pixels` are cairo's premultiplied ARGB words."""
    order = sorted(colours)
    index = {p: i for i, p in enumerate(order)}
    plte, trns = bytearray(), bytearray()
    for p in order:
        a = p >> 24
        rgb = [(p >> shift) & 255 for shift in (16, 8, 0)]
        plte += bytes(min(255, (c * 255 + a // 2) // a) if a else 0 for c in rgb)
        trns.append(a)
    indices = bytes(map(index.__getitem__, pixels))
    rows = b"".join(b"\0" + indices[y * width:(y + 1) * width] for y in range(height))
    return b"".join([b"\x89PNG\r\n\x1a\n",
                     _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)),
                     _chunk(b"PLTE", bytes(plte)), _chunk(b"tRNS", bytes(trns)),
                     _chunk(b"IDAT", zlib.compress(rows, 9)), _chunk(b"IEND", b"")])


def save(surface, name):
    """Writes the picture under resources/ as `name`: the same bytes on
    every run, a palette PNG when it has at most 256 colours."""
    surface.flush()
    width, height = surface.get_width(), surface.get_height()
    pixels = memoryview(bytes(surface.get_data())).cast("I")
    colours = set()
    for p in pixels:
        colours.add(p)
        if len(colours) > 256:
            surface.write_to_png(_out(name))
            return
    with open(_out(name), "wb") as f:
        f.write(_palette_png(width, height, pixels, colours))


def picture(name, width, height, draw, *args):
    """Draws a picture with draw(ctx, width, height, *args) and saves it."""
    surface, ctx = canvas(width, height)
    draw(ctx, width, height, *args)
    save(surface, name)


def svg_picture(name, source, width, height):
    """Renders tools/standins/svg/`source` at width x height with librsvg
    and saves it as `name`."""
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                          os.path.join(SVG_DIR, source)], check=True, capture_output=True).stdout
    save(cairo.ImageSurface.create_from_png(io.BytesIO(png)), name)


# --- shapes ----------------------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, outer, inner=None, points=5, turn=0.0):
    inner = outer * 0.45 if inner is None else inner
    polygon(ctx, [(cx + (outer if k % 2 == 0 else inner) * math.sin(turn + k * math.pi / points),
                   cy - (outer if k % 2 == 0 else inner) * math.cos(turn + k * math.pi / points))
                  for k in range(2 * points)])


def heart(ctx, cx, cy, size):
    """A heart `size` across, centred on (cx, cy)."""
    s = size / 2
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.7, cy - s * 1.2, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def paint(ctx, colour, line=LINE, shade=True, ink=INK):
    """Fills the current path with `colour`, lighter at the top and darker
    at the bottom when `shade`, and outlines it with `ink` (no outline when
    line is 0). Clears the path."""
    if shade:
        _, top, _, bottom = ctx.fill_extents()
        gradient = cairo.LinearGradient(0, top, 0, bottom)
        for stop, tint in ((0, lighter(colour, 0.3)), (0.55, colour), (1, darker(colour, 0.18))):
            gradient.add_color_stop_rgb(stop, *(c / 255 for c in tint))
        ctx.set_source(gradient)
    else:
        _rgb(ctx, colour)
    if line:
        ctx.fill_preserve()
        _rgb(ctx, ink)
        ctx.set_line_width(line)
        ctx.stroke()
    else:
        ctx.fill()


def fill(ctx, colour, alpha=1.0):
    """Fills the current path flat, without an outline: details, shadows."""
    _rgb(ctx, colour, alpha)
    ctx.fill()


def shine(ctx, cx, cy, rx, ry, alpha=0.55):
    """A soft white highlight: the gloss of a toy."""
    ellipse(ctx, cx, cy, rx, ry)
    fill(ctx, PALETTE["white"], alpha)


def stroke(ctx, colour, width):
    _rgb(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()


def cord(ctx, build, width, colour, line=LINE):
    """A bold outlined stroke along the path that build(ctx) makes (a
    curved cord, a sound wave, a shackle): built once for the outline,
    once for the colour over it. No outline when line is 0."""
    for w, c in ((width + 2 * line, INK), (width, colour)) if line else ((width, colour),):
        build(ctx)
        stroke(ctx, c, w)


def tube(ctx, points, width, colour, line=LINE, curved=False):
    """A bold outlined stroke through `points` (a handle, a limb); `curved`
    smooths it through the middle one of three points."""
    def build(ctx):
        ctx.move_to(*points[0])
        if curved and len(points) == 3:
            ctx.curve_to(*points[1], *points[1], *points[2])
        else:
            for p in points[1:]:
                ctx.line_to(*p)
    cord(ctx, build, width, colour, line)


def button(ctx, x, y, w, h, colour, round_=None):
    """A chunky toy button plate filling (x, y, w, h): shaded, outlined,
    with a gloss along its top. An icon goes on top of it."""
    line = line_for(min(w, h))
    r = min(w, h) / 2 if round_ is None else round_
    rounded_rect(ctx, x + line / 2, y + line / 2, w - line, h - line, r)
    paint(ctx, colour, line)
    shine(ctx, x + w / 2, y + h * 0.24, w * 0.32, h * 0.1, 0.45)


def backdrop(name, sky, ground, width=96, height=64):
    """A rimless screen background, small and stretched over the design
    area: a softly shaded wall or sky over a floor or meadow."""
    surface, ctx = canvas(width, height)
    horizon = height * 0.69
    ctx.rectangle(0, 0, width, horizon)
    paint(ctx, sky, 0)
    ctx.rectangle(0, horizon, width, height - horizon)
    paint(ctx, ground, 0)
    ctx.rectangle(0, horizon - 0.5, width, 1)
    fill(ctx, darker(ground, 0.2))
    save(surface, name)


# --- faces and patients ----------------------------------------------------------------------

EXPRESSIONS = ("calm", "worried", "hurting", "crying", "relieved", "happy")


def _brows(ctx, cx, cy, s, worried):
    for side in (-1, 1):
        x = cx + side * 0.2 * s
        inner, outer = (cy - 0.25 * s, cy - 0.2 * s) if worried else (cy - 0.22 * s, cy - 0.23 * s)
        ctx.move_to(x - side * 0.08 * s, inner)
        ctx.line_to(x + side * 0.08 * s, outer)
        stroke(ctx, INK, 0.035 * s)


def _open_eyes(ctx, cx, cy, s, sparkle):
    for side in (-1, 1):
        x = cx + side * 0.2 * s
        ellipse(ctx, x, cy - 0.06 * s, 0.085 * s, 0.1 * s)
        paint(ctx, PALETTE["white"], 0.025 * s, shade=False)
        ellipse(ctx, x + 0.01 * s, cy - 0.04 * s, 0.05 * s, 0.06 * s)
        fill(ctx, INK)
        if sparkle:
            ellipse(ctx, x + 0.03 * s, cy - 0.07 * s, 0.018 * s, 0.018 * s)
            fill(ctx, PALETTE["white"])


def _shut_eyes(ctx, cx, cy, s, shape):
    """Closed eyes: "squeeze" > <, "down" sad arcs, "content" smiling arcs."""
    for side in (-1, 1):
        x, y = cx + side * 0.2 * s, cy - 0.05 * s
        if shape == "squeeze":
            ctx.move_to(x - side * 0.08 * s, y - 0.06 * s)
            ctx.line_to(x + side * 0.06 * s, y)
            ctx.line_to(x - side * 0.08 * s, y + 0.06 * s)
        elif shape == "down":
            ctx.arc(x, y - 0.04 * s, 0.075 * s, 0.15 * math.pi, 0.85 * math.pi)
        else:
            ctx.arc_negative(x, y + 0.04 * s, 0.075 * s, -0.15 * math.pi, -0.85 * math.pi)
        stroke(ctx, INK, 0.04 * s)


def _cheeks(ctx, cx, cy, s, alpha=0.5):
    for side in (-1, 1):
        ellipse(ctx, cx + side * 0.3 * s, cy + 0.1 * s, 0.07 * s, 0.045 * s)
        fill(ctx, PALETTE["blush"], alpha)


def _tears(ctx, cx, cy, s):
    for side in (-1, 1):
        x = cx + side * 0.24 * s
        ctx.move_to(x, cy)
        ctx.curve_to(x - 0.06 * s, cy + 0.16 * s, x - 0.04 * s, cy + 0.26 * s, x, cy + 0.26 * s)
        ctx.curve_to(x + 0.04 * s, cy + 0.26 * s, x + 0.06 * s, cy + 0.16 * s, x, cy)
        paint(ctx, PALETTE["tear"], 0.02 * s, shade=False)


def _sweat(ctx, cx, cy, s):
    x, y = cx + 0.36 * s, cy - 0.28 * s
    ctx.move_to(x, y)
    ctx.curve_to(x - 0.05 * s, y + 0.09 * s, x - 0.03 * s, y + 0.14 * s, x, y + 0.14 * s)
    ctx.curve_to(x + 0.03 * s, y + 0.14 * s, x + 0.05 * s, y + 0.09 * s, x, y)
    paint(ctx, PALETTE["tear"], 0.02 * s, shade=False)


def _smile(ctx, cx, cy, s, wide, open_mouth):
    y = cy + 0.16 * s
    if open_mouth:
        ctx.move_to(cx - wide * s, y)
        ctx.curve_to(cx - wide * s, y + 0.2 * s, cx + wide * s, y + 0.2 * s, cx + wide * s, y)
        ctx.close_path()
        paint(ctx, (150, 40, 60), 0.03 * s, shade=False)
        ellipse(ctx, cx, y + 0.1 * s, wide * 0.5 * s, 0.04 * s)
        fill(ctx, PALETTE["pink"])
    else:
        ctx.move_to(cx - wide * s, y)
        ctx.curve_to(cx - wide * 0.5 * s, y + 0.08 * s, cx + wide * 0.5 * s, y + 0.08 * s, cx + wide * s, y)
        stroke(ctx, INK, 0.04 * s)


def _frown(ctx, cx, cy, s, open_mouth):
    y = cy + 0.22 * s
    if open_mouth:
        ellipse(ctx, cx, y, 0.12 * s, 0.09 * s)
        paint(ctx, (150, 40, 60), 0.03 * s, shade=False)
    else:
        # A wobbly grimace: it hurts.
        ctx.move_to(cx - 0.13 * s, y + 0.02 * s)
        for k in range(1, 5):
            ctx.line_to(cx - 0.13 * s + k * 0.065 * s, y + (-0.03 if k % 2 else 0.02) * s)
        stroke(ctx, INK, 0.035 * s)


def _sad_mouth(ctx, cx, cy, s):
    y = cy + 0.22 * s
    ctx.move_to(cx - 0.09 * s, y)
    ctx.curve_to(cx - 0.04 * s, y - 0.06 * s, cx + 0.04 * s, y - 0.06 * s, cx + 0.09 * s, y)
    stroke(ctx, INK, 0.04 * s)


def face(ctx, cx, cy, size, expression):
    """The eyes, brows, mouth and tears of `expression` for a head `size`
    across centred on (cx, cy): calm (open eyes, a still mouth), worried
    (open eyes under worried brows, a small sad mouth), hurting
    (squeezed eyes, worried brows, a grimace, a drop of sweat), crying
    (shut eyes, tears, an open sad mouth), relieved (closed smiling eyes,
    a soft smile) or happy (sparkling eyes, a big open smile)."""
    if expression not in EXPRESSIONS:
        raise ValueError(f"unknown expression {expression!r}")
    s = size
    if expression == "calm":
        # Awake and still, not smiling: the patient waits for the doctor.
        _open_eyes(ctx, cx, cy, s, sparkle=True)
        _cheeks(ctx, cx, cy, s, 0.35)
        ctx.move_to(cx - 0.07 * s, cy + 0.19 * s)
        ctx.line_to(cx + 0.07 * s, cy + 0.19 * s)
        stroke(ctx, INK, 0.04 * s)
    elif expression == "worried":
        # Waiting for help with a wound: never a smile.
        _brows(ctx, cx, cy, s, worried=True)
        _open_eyes(ctx, cx, cy, s, sparkle=False)
        _sad_mouth(ctx, cx, cy, s)
    elif expression == "hurting":
        _brows(ctx, cx, cy, s, worried=True)
        _shut_eyes(ctx, cx, cy, s, "squeeze")
        _frown(ctx, cx, cy, s, open_mouth=False)
        _sweat(ctx, cx, cy, s)
    elif expression == "crying":
        _brows(ctx, cx, cy, s, worried=True)
        _shut_eyes(ctx, cx, cy, s, "down")
        _frown(ctx, cx, cy, s, open_mouth=True)
        _tears(ctx, cx, cy, s)
    elif expression == "relieved":
        _brows(ctx, cx, cy, s, worried=False)
        _shut_eyes(ctx, cx, cy, s, "content")
        _cheeks(ctx, cx, cy, s)
        _smile(ctx, cx, cy, s, 0.12, open_mouth=False)
    else:
        _open_eyes(ctx, cx, cy, s, sparkle=True)
        _cheeks(ctx, cx, cy, s, 0.6)
        _smile(ctx, cx, cy, s, 0.16, open_mouth=True)


# The six levels' patients, index 0 for level 1: the same look on the
# level button and in the level. mask: the hero's eye mask colour, or None;
# long_hair: hair down to the shoulders.
PATIENTS = [
    {"skin": (255, 214, 180), "hair": (120, 72, 40), "costume": PALETTE["red"],
     "trim": PALETTE["yellow"], "cape": PALETTE["blue"], "mask": PALETTE["blue"]},
    {"skin": (150, 96, 66), "hair": (40, 30, 36), "costume": PALETTE["blue"],
     "trim": PALETTE["orange"], "cape": PALETTE["orange"], "mask": PALETTE["orange"]},
    {"skin": (236, 188, 150), "hair": (210, 90, 40), "costume": PALETTE["green"],
     "trim": PALETTE["purple"], "cape": PALETTE["purple"], "mask": PALETTE["purple"], "long_hair": True},
    {"skin": (255, 222, 196), "hair": (245, 200, 80), "costume": PALETTE["orange"],
     "trim": PALETTE["navy"], "cape": PALETTE["navy"], "mask": PALETTE["navy"]},
    {"skin": (198, 140, 100), "hair": (60, 40, 30), "costume": PALETTE["purple"],
     "trim": PALETTE["pink"], "cape": PALETTE["pink"], "mask": None, "long_hair": True},
    {"skin": (255, 218, 190), "hair": (250, 196, 90), "costume": PALETTE["pink"],
     "trim": PALETTE["white"], "cape": None, "mask": None, "long_hair": True},
]


def head(ctx, cx, cy, size, look, expression):
    """A round head `size` across, with the look's hair and mask and the
    face of `expression`."""
    r = size / 2
    line = line_for(size)
    if look.get("long_hair"):
        rounded_rect(ctx, cx - 1.08 * r, cy - 0.6 * r, 2.16 * r, 1.75 * r, 0.6 * r)
        paint(ctx, look["hair"], line)
    ellipse(ctx, cx, cy - 0.12 * r, r * 1.02, r * 0.98)
    paint(ctx, look["hair"], line)
    for side in (-1, 1):
        ellipse(ctx, cx + side * r * 0.95, cy + 0.05 * r, r * 0.16, r * 0.2)
        paint(ctx, look["skin"], line)
    ellipse(ctx, cx, cy + 0.06 * r, r * 0.92, r * 0.86)
    paint(ctx, look["skin"], line)
    # The fringe over the forehead.
    ctx.move_to(cx - r * 0.9, cy - 0.1 * r)
    ctx.curve_to(cx - r * 0.7, cy - 0.95 * r, cx + r * 0.7, cy - 0.95 * r, cx + r * 0.9, cy - 0.1 * r)
    ctx.curve_to(cx + r * 0.4, cy - 0.45 * r, cx - r * 0.2, cy - 0.5 * r, cx - r * 0.9, cy - 0.1 * r)
    paint(ctx, look["hair"], line)
    if look["mask"]:
        rounded_rect(ctx, cx - 0.75 * r, cy - 0.38 * r, 1.5 * r, 0.42 * r, 0.2 * r)
        paint(ctx, look["mask"], line)
    face(ctx, cx, cy + 0.08 * r, size * 0.95, expression)


def bust(ctx, cx, cy, size, look, expression="happy"):
    """Head and shoulders in the costume, `size` high, centred on (cx, cy):
    the patient on a level button."""
    line = line_for(size)
    top = cy - size / 2
    if look["cape"]:
        rounded_rect(ctx, cx - 0.46 * size, top + 0.5 * size, 0.92 * size, 0.5 * size, 0.2 * size)
        paint(ctx, look["cape"], line)
    rounded_rect(ctx, cx - 0.36 * size, top + 0.58 * size, 0.72 * size, 0.5 * size, 0.18 * size)
    paint(ctx, look["costume"], line)
    star(ctx, cx, top + 0.8 * size, 0.11 * size)
    paint(ctx, look["trim"], line * 0.7)
    head(ctx, cx, top + 0.34 * size, 0.62 * size, look, expression)


def hero(ctx, cx, top, height, look, expression="happy"):
    """The patient standing, `height` tall, its head's top at `top`:
    cape, costume with its star, boots and a big round head."""
    h = height
    line = line_for(h * 0.4)
    skin, suit, trim = look["skin"], look["costume"], look["trim"]
    if look["cape"]:
        polygon(ctx, [(cx - 0.2 * h, top + 0.36 * h), (cx + 0.2 * h, top + 0.36 * h),
                      (cx + 0.3 * h, top + 0.86 * h), (cx - 0.3 * h, top + 0.86 * h)])
        paint(ctx, look["cape"], line)
    for side in (-1, 1):
        rounded_rect(ctx, cx + side * 0.1 * h - 0.07 * h, top + 0.66 * h, 0.14 * h, 0.28 * h, 0.05 * h)
        paint(ctx, darker(suit, 0.15), line)
        rounded_rect(ctx, cx + side * 0.1 * h - 0.085 * h, top + 0.88 * h, 0.17 * h, 0.1 * h, 0.04 * h)
        paint(ctx, trim, line)
        tube(ctx, [(cx + side * 0.16 * h, top + 0.42 * h), (cx + side * 0.27 * h, top + 0.55 * h),
                   (cx + side * 0.25 * h, top + 0.66 * h)], 0.08 * h, suit, line, curved=True)
        ellipse(ctx, cx + side * 0.25 * h, top + 0.67 * h, 0.055 * h, 0.055 * h)
        paint(ctx, skin, line)
    rounded_rect(ctx, cx - 0.18 * h, top + 0.37 * h, 0.36 * h, 0.36 * h, 0.12 * h)
    paint(ctx, suit, line)
    rounded_rect(ctx, cx - 0.18 * h, top + 0.62 * h, 0.36 * h, 0.06 * h, 0.03 * h)
    paint(ctx, trim, line * 0.8)
    star(ctx, cx, top + 0.5 * h, 0.075 * h)
    paint(ctx, trim, line * 0.8)
    head(ctx, cx, top + 0.2 * h, 0.4 * h, look, expression)


# --- the hand --------------------------------------------------------------------------------

HAND_SKIN = (255, 214, 180)
HAND_CUFF = PALETTE["blue"]


def hand(ctx, x, y, w, h):
    """A cartoon hand pointing up with its index finger, in the box (x, y,
    w, h): the fingertip at a quarter of the width, at the top."""
    line = line_for(min(w, h)) * 1.2
    finger = w * 0.27
    tip = x + w * 0.25
    rounded_rect(ctx, x + w * 0.22, y + h * 0.84, w * 0.62, h * 0.15, h * 0.04)
    paint(ctx, HAND_CUFF, line)
    # The index finger, then the fist over its root, then the thumb.
    rounded_rect(ctx, tip - finger / 2, y + h * 0.02, finger, h * 0.6, finger / 2)
    paint(ctx, HAND_SKIN, line)
    ellipse(ctx, tip, y + h * 0.09, finger * 0.26, h * 0.03)
    fill(ctx, PALETTE["white"], 0.7)
    rounded_rect(ctx, x + w * 0.1, y + h * 0.42, w * 0.84, h * 0.45, w * 0.2)
    paint(ctx, HAND_SKIN, line)
    for k in range(2):
        ctx.move_to(x + w * (0.5 + 0.2 * k), y + h * 0.44)
        ctx.line_to(x + w * (0.5 + 0.2 * k), y + h * 0.58)
        stroke(ctx, INK, line * 0.8)
    rounded_rect(ctx, x + w * 0.04, y + h * 0.6, w * 0.5, h * 0.15, h * 0.075)
    paint(ctx, HAND_SKIN, line)


# --- text ------------------------------------------------------------------------------------

TITLE_FONT = "DejaVu Sans"


def title(ctx, text, cx, cy, size, colour=PALETTE["white"], ink=INK, max_width=None):
    """`text` in DejaVu Sans Bold, `size` points high (shrunk to fit
    max_width), centred on (cx, cy), with a thick outline."""
    ctx.select_font_face(TITLE_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    extents = ctx.text_extents(text)
    if max_width and extents.width > max_width:
        ctx.set_font_size(size * max_width / extents.width)
        extents = ctx.text_extents(text)
    ctx.move_to(cx - extents.x_bearing - extents.width / 2, cy - extents.y_bearing - extents.height / 2)
    ctx.text_path(text)
    ctx.set_line_width(size / 5)
    _rgb(ctx, ink)
    ctx.stroke_preserve()
    _rgb(ctx, colour)
    ctx.fill()


# --- sounds and particle files ---------------------------------------------------------------

def sound(name, *parts, rate=16000, peak=-3):
    """A stand-in sound synthesised by sox (Debian's sox), the same bytes on
    every run: each part is a string of sox effects that makes one piece
    from nothing ("synth 0.1 pluck C5"), and the pieces play one after the
    other, brought to `peak` dB at their loudest; with peak None the
    effects' own volume stays. WAV data under the game's .mp3 name: the
    audio library knows the format by its content, not its name."""
    path = _out(name)
    with tempfile.TemporaryDirectory() as scratch:
        pieces = []
        for k, effects in enumerate(parts):
            piece = os.path.join(scratch, f"{k}.wav")
            # Pieces in floating point: no effect clips before the end's norm.
            subprocess.run(["sox", "-R", "-D", "-n", "-r", str(rate), "-e", "floating-point", "-b", "32", "-c", "1",
                            piece] + effects.split(), check=True)
            pieces.append(piece)
        loudest = [] if peak is None else ["norm", str(peak)]
        subprocess.run(["sox", "-R", "-D"] + pieces + ["-b", "16", "-t", "wav", path] + loudest, check=True)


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
