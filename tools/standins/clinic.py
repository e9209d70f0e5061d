"""The clinic's instruments and the marks of a treatment, drawn once for the
levels that use them (2, 3 and 4), in the art kit's style.

Each draw function paints one object into a cairo context, centred on
(cx, cy) and about `size` points across, pointing along `angle` (radians,
clockwise, 0 = to the right), as the kit's instruments.py does for the
tools every level has; instruments.tray_tool() puts one on a tray tile,
loose_tool() draws one lying by a close-up. The game's pictures are y
down, like cairo; the scene files are y up.
"""
import math

import cairo

import art
import instruments
from art import (INK, LINE, PALETTE, canvas, darker, ellipse, fill, head, lighter, line_for, paint, polygon,
                 rounded_rect, save, shine, star, stroke, tube)

P = PALETTE
LOOSE_TOOL = 104  # a loose tool's picture, square: well over a child's fingertip


class turned:
    """Draws about (cx, cy), turned by `angle`, in units of `size`."""

    def __init__(self, ctx, cx, cy, angle=0.0, scale=1.0):
        self.ctx, self.args = ctx, (cx, cy, angle, scale)

    def __enter__(self):
        cx, cy, angle, scale = self.args
        self.ctx.save()
        self.ctx.translate(cx, cy)
        self.ctx.rotate(angle)
        self.ctx.scale(scale, scale)
        return self.ctx

    def __exit__(self, *_):
        self.ctx.restore()


def picture_folder(base):
    """A level's `out`, the resource name of one of its pictures under
    `base`, and `draw`, a blank picture and the function that saves it."""
    def out(name):
        return f"{base}/{name}.png"

    def draw(name, width, height):
        surface, ctx = canvas(width, height)
        return ctx, lambda: save(surface, out(name))

    return out, draw


def loose_tool(name, draw, *args, size=LOOSE_TOOL):
    """A tool lying loose by a close-up, where the game puts it back:
    drawn to fill most of its picture, without the tray's tile."""
    surface, ctx = canvas(size, size)
    draw(ctx, size / 2, size / 2, size * 0.92, *args)
    save(surface, name)


# --- instruments ------------------------------------------------------------------------------

def ice_pack(ctx, cx, cy, size, angle=0.0):
    """A round blue ice bag with its cap on, cold enough to frost."""
    line = line_for(size)
    with turned(ctx, cx, cy, angle, size / 100):
        ctx.move_to(-16, -30)
        ctx.curve_to(-52, -22, -50, 40, 0, 42)
        ctx.curve_to(50, 40, 52, -22, 16, -30)
        ctx.close_path()
        paint(ctx, P["sky"], line)
        rounded_rect(ctx, -20, -40, 40, 16, 6)
        paint(ctx, P["blue"], line)
        for x, y, r in ((-14, 8, 0.2), (12, 2, -0.15), (0, 24, 0.1)):
            with turned(ctx, x, y, r):
                rounded_rect(ctx, -10, -10, 20, 20, 5)
                paint(ctx, lighter(P["glass"], 0.5), line * 0.7)
                shine(ctx, -3, -4, 4.5, 2.5, 0.9)
        snowflake(ctx, 24, -12, 8, line * 0.6)
        snowflake(ctx, -26, -10, 6, line * 0.5)
        shine(ctx, -18, -16, 8, 5)


def snowflake(ctx, cx, cy, r, width):
    for k in range(3):
        a = k * math.pi / 3
        ctx.move_to(cx - r * math.cos(a), cy - r * math.sin(a))
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    stroke(ctx, P["white"], width)


def sponge(ctx, cx, cy, size, angle=0.0):
    """A soapy yellow sponge with bubbles."""
    line = line_for(size)
    with turned(ctx, cx, cy, angle, size / 100):
        rounded_rect(ctx, -42, -24, 84, 56, 16)
        paint(ctx, P["yellow"], line)
        for x, y, r in ((-24, -6, 6), (-4, 8, 7), (18, -4, 5), (28, 14, 4), (-20, 16, 4), (6, -12, 4)):
            ellipse(ctx, x, y, r, r * 0.8)
            fill(ctx, darker(P["yellow"], 0.25))
        for x, y, r in ((-26, -34, 9), (-8, -38, 7), (12, -32, 10), (30, -36, 6)):
            ellipse(ctx, x, y, r, r)
            paint(ctx, lighter(P["sky"], 0.6), line * 0.6, shade=False)
            shine(ctx, x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.3, 0.9)


def swab(ctx, cx, cy, size, angle=-math.pi / 4, tip=P["white"]):
    """A big cotton bud soaked in yellow cleaning liquid at one end."""
    line = line_for(size) * 0.9
    with turned(ctx, cx, cy, angle, size / 100):
        rounded_rect(ctx, -40, -5, 70, 10, 5)
        paint(ctx, P["wood"], line)
        for x, colour in ((-38, tip), (34, (255, 226, 120))):
            ellipse(ctx, x, 0, 14, 12)
            paint(ctx, colour, line)
            for dx, dy in ((-5, -4), (4, 3), (3, -5)):
                ellipse(ctx, x + dx, dy, 3, 2)
                fill(ctx, P["white"], 0.8)


def wrapped_bandage(ctx, width, height, turns):
    """A white bandage wound round a limb, filling the picture, its turns
    slanting across."""
    rounded_rect(ctx, 5, 5, width - 10, height - 10, height * 0.3)
    paint(ctx, P["white"], LINE)
    step = (width - 40) / max(1, turns - 1)
    for k in range(turns):
        x = 20 + step * k
        ctx.move_to(x - 10, 10)
        ctx.line_to(x + 10, height - 10)
        stroke(ctx, P["grey"], 2.5)
    shine(ctx, width * 0.35, height * 0.25, width * 0.2, 4, 0.5)


def plaster_strip(ctx, cx, cy, width, height, angle=0.0):
    """A sticking plaster: a skin-pink strip with a white pad and air holes."""
    line = line_for(min(width, height) * 2)
    with turned(ctx, cx, cy, angle):
        rounded_rect(ctx, -width / 2 + line, -height / 2 + line, width - 2 * line, height - 2 * line,
                     height / 2)
        paint(ctx, (246, 196, 160), line)
        rounded_rect(ctx, -width * 0.18, -height * 0.32, width * 0.36, height * 0.64, height * 0.16)
        paint(ctx, P["white"], line * 0.7, shade=False)
        for k in range(-3, 4):
            if abs(k) < 2:
                continue
            for dy in (-0.15, 0.15):
                ellipse(ctx, k * width * 0.1, dy * height, 1.6, 1.6)
                fill(ctx, darker((246, 196, 160), 0.3))


def lamp(ctx, cx, cy, size, angle=0.0, shine_on=True):
    """A surgery lamp filling its `size`: a wide white dish seen a little
    from below, a ring of bright bulbs round a handle in its glass, a beam
    of light falling from it, on a jointed steel arm that runs up out of
    the picture. White and steel, not yellow, so that the dish never
    passes for a helmet or a bell."""
    line = line_for(size)
    with turned(ctx, cx, cy, angle, size / 100):
        tube(ctx, [(0, -12), (-18, -30), (-6, -52)], 8, P["steel"], line)
        ellipse(ctx, -18, -30, 6, 6)
        paint(ctx, P["dark"], line)
        if shine_on:
            beam(ctx)
        ctx.move_to(-48, 10)
        ctx.curve_to(-44, -30, 44, -30, 48, 10)
        ctx.close_path()
        paint(ctx, P["white"], line)
        shine(ctx, -18, -8, 16, 5)
        ellipse(ctx, 0, 12, 48, 13)
        paint(ctx, P["steel"], line)
        ellipse(ctx, 0, 13, 40, 9)
        paint(ctx, (255, 250, 200) if shine_on else P["cream"], line * 0.7, shade=False)
        for k in range(6):
            a = 2 * math.pi * k / 6
            ellipse(ctx, 24 * math.cos(a), 13 + 5 * math.sin(a), 6, 2.6)
            fill(ctx, (255, 200, 40) if shine_on else P["grey"])
        ellipse(ctx, 0, 13, 6, 4)
        paint(ctx, P["blue"], line * 0.6)


def beam(ctx):
    """The lamp's light, in its own units: widening down from the dish."""
    gradient = cairo.LinearGradient(0, 14, 0, 52)
    gradient.add_color_stop_rgba(0, 1, 0.97, 0.6, 0.85)
    gradient.add_color_stop_rgba(1, 1, 0.95, 0.55, 0)
    polygon(ctx, [(-40, 14), (40, 14), (58, 52), (-58, 52)])
    ctx.set_source(gradient)
    ctx.fill()
    for k in (-1, 0, 1):
        tube(ctx, [(k * 16, 30), (k * 28, 48)], 4, (255, 200, 40), 2)


def union(ctx, shapes, colour, line):
    """Several shapes filled as one, outlined only round the outside:
    `shapes` are functions that each add one path."""
    for shape in shapes:
        shape()
        stroke(ctx, INK, 2 * line)
    for shape in shapes:
        shape()
    _, top, _, bottom = ctx.path_extents()
    ctx.new_path()
    gradient = cairo.LinearGradient(0, top, 0, bottom)
    for stop, tint in ((0, lighter(colour, 0.3)), (0.55, colour), (1, darker(colour, 0.18))):
        gradient.add_color_stop_rgb(stop, *(c / 255 for c in tint))
    for shape in shapes:
        shape()
        ctx.set_source(gradient)
        ctx.fill()


def bone(ctx, cx, cy, length, thick, angle=0.0, colour=P["bone"], line=None):
    """The kit's cartoon bone lying centred on (cx, cy), `length` long and
    `thick` across its knobs, turned by `angle`."""
    width = thick / 2.1
    half = length / 2 - 0.55 * width
    dx, dy = half * math.cos(angle), half * math.sin(angle)
    instruments.bone(ctx, cx - dx, cy - dy, cx + dx, cy + dy, width, colour, line)

# --- marks of a treatment ------------------------------------------------------------------------

def germ_blob(ctx, cx, cy, size, colour=P["green"], mood="calm"):
    """A round cartoon germ with bumps and a cheeky face."""
    r = size / 2
    line = line_for(size * 1.4)
    for k in range(8):
        a = 2 * math.pi * k / 8
        ellipse(ctx, cx + r * 0.82 * math.cos(a), cy + r * 0.82 * math.sin(a), r * 0.24, r * 0.24)
        paint(ctx, colour, line * 0.8)
    ellipse(ctx, cx, cy, r * 0.78, r * 0.74)
    paint(ctx, colour, line)
    for side in (-1, 1):
        ellipse(ctx, cx + side * r * 0.26, cy - r * 0.12, r * 0.17, r * 0.2)
        fill(ctx, P["white"])
        ellipse(ctx, cx + side * r * 0.24, cy - r * 0.08, r * 0.09, r * 0.11)
        fill(ctx, INK)
    if mood == "hurting":
        ellipse(ctx, cx, cy + r * 0.3, r * 0.15, r * 0.12)
        fill(ctx, INK)
    elif mood == "grumpy":
        for side in (-1, 1):
            ctx.move_to(cx + side * r * 0.46, cy - r * 0.4)
            ctx.line_to(cx + side * r * 0.08, cy - r * 0.24)
            stroke(ctx, INK, max(1.5, r * 0.12))
        ctx.move_to(cx - r * 0.26, cy + r * 0.36)
        ctx.curve_to(cx - r * 0.1, cy + r * 0.18, cx + r * 0.1, cy + r * 0.18, cx + r * 0.26, cy + r * 0.36)
        stroke(ctx, INK, max(1.2, r * 0.1))
    else:
        ctx.arc(cx, cy + r * 0.12, r * 0.28, 0.15 * math.pi, 0.85 * math.pi)
        stroke(ctx, INK, max(1.2, r * 0.1))


def target_ring(ctx, cx, cy, size, colour=P["yellow"]):
    """The "touch here" mark: a bright ring round a glowing dot."""
    r = size / 2
    for k, alpha in ((1.0, 0.25), (0.8, 0.35)):
        ellipse(ctx, cx, cy, r * k, r * k)
        fill(ctx, P["white"], alpha)
    ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    stroke(ctx, INK, r * 0.2)
    ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    stroke(ctx, colour, r * 0.12)
    ellipse(ctx, cx, cy, r * 0.28, r * 0.28)
    paint(ctx, P["pink"], line_for(size))
    shine(ctx, cx - r * 0.08, cy - r * 0.1, r * 0.1, r * 0.07, 0.9)


def ring(ctx, cx, cy, rx, ry, colour=P["yellow"], width=5):
    """A hollow outlined ring or oval that shows a spot without hiding it."""
    ellipse(ctx, cx, cy, rx, ry)
    stroke(ctx, INK, width + 3)
    ellipse(ctx, cx, cy, rx, ry)
    stroke(ctx, colour, width)


def stitch_frame(name, width, height):
    """A dashed frame round the stretch of a cut that the stitches close."""
    surface, ctx = canvas(width, height)
    ctx.set_dash([14, 10])
    for line, colour in ((8, INK), (5, P["yellow"])):
        rounded_rect(ctx, 6, 6, width - 12, height - 12, height * 0.3)
        stroke(ctx, colour, line)
    ctx.set_dash([])
    save(surface, name)


def dashes(ctx, x0, y0, x1, y1, colour, width, dash=12):
    """A dashed cut line with an ink edge."""
    for w, c in ((width + 3, INK), (width, colour)):
        ctx.set_dash([dash, dash * 0.7])
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        stroke(ctx, c, w)
    ctx.set_dash([])


def slit(ctx, cx, cy, length, width):
    """An open cut: a dark red lens-shaped slit."""
    ctx.move_to(cx - length / 2, cy)
    ctx.curve_to(cx - length / 4, cy - width, cx + length / 4, cy - width, cx + length / 2, cy)
    ctx.curve_to(cx + length / 4, cy + width, cx - length / 4, cy + width, cx - length / 2, cy)
    ctx.close_path()
    paint(ctx, P["blood"], line_for(width * 3), shade=False)
    ctx.move_to(cx - length * 0.4, cy)
    ctx.curve_to(cx - length / 5, cy - width * 0.3, cx + length / 5, cy - width * 0.3, cx + length * 0.4, cy)
    stroke(ctx, (120, 10, 30), max(1.5, width * 0.25))


def stitch_cross(ctx, cx, cy, height, colour=P["blue"]):
    """One stitch across a cut: a bold thread crossing it."""
    for w, c in ((height * 0.3 + 3, INK), (height * 0.3, colour)):
        ctx.move_to(cx - height * 0.15, cy - height * 0.4)
        ctx.line_to(cx + height * 0.15, cy + height * 0.4)
        stroke(ctx, c, w)


def sparkle(ctx, cx, cy, size, colour=P["yellow"]):
    """A four-pointed twinkle: something happened here."""
    star(ctx, cx, cy, size / 2, size / 7, points=4)
    paint(ctx, colour, line_for(size))


def pain_lines(ctx, cx, cy, r, colour=P["red"], count=5, start=-math.pi * 0.9, span=math.pi * 0.8):
    """Short bold strokes round a sore spot: it hurts here."""
    for k in range(count):
        a = start + span * k / max(1, count - 1)
        points = [(cx + r * math.cos(a), cy + r * math.sin(a)),
                  (cx + r * 1.35 * math.cos(a), cy + r * 1.35 * math.sin(a))]
        tube(ctx, points, 4, colour, 2)


def patient_head(name, look, expression, size=160):
    """A patient's head picture. Besides the kit's expressions: "worried",
    the patient still waiting for help (open eyes under worried brows and a
    small sad mouth, never a smile over a wound); "sore", worried with a
    swollen cheek; "rinse", cheeks puffed round a mouthful of water."""
    surface, ctx = canvas(size, size)
    cx, cy, head_size = size / 2, size * 0.52, size * 0.8
    if expression in ("worried", "sore", "rinse"):
        head(ctx, cx, cy, head_size, look, "calm")
        mouth = _without_smile(ctx, cx, cy, head_size, look["skin"])
        if expression == "rinse":
            _puffed(ctx, cx, mouth, head_size * 0.95)
        else:
            _worry(ctx, cx, mouth, head_size * 0.95, look["skin"] if expression == "sore" else None)
    else:
        head(ctx, cx, cy, head_size, look, expression)
    save(surface, name)


def _without_smile(ctx, cx, cy, size, skin):
    """Paints the kit's calm smile over in the skin's own shade; gives the
    face's centre."""
    r = size / 2
    face_cy, s = cy + 0.08 * r, size * 0.95
    top, bottom = cy + 0.06 * r - 0.86 * r, cy + 0.06 * r + 0.86 * r
    gradient = cairo.LinearGradient(0, top, 0, bottom)
    for stop, tint in ((0, lighter(skin, 0.3)), (0.55, skin), (1, darker(skin, 0.18))):
        gradient.add_color_stop_rgb(stop, *(c / 255 for c in tint))
    ellipse(ctx, cx, face_cy + 0.19 * s, 0.16 * s, 0.075 * s)
    ctx.set_source(gradient)
    ctx.fill()
    return face_cy


def _worry(ctx, cx, cy, s, swollen_skin):
    """Worried brows and a small sad mouth; with `swollen_skin`, a cheek
    that bulges out past the face's outline, sore lines beside it."""
    for side in (-1, 1):
        x = cx + side * 0.2 * s
        ctx.move_to(x - side * 0.1 * s, cy - 0.27 * s)
        ctx.line_to(x + side * 0.07 * s, cy - 0.21 * s)
        stroke(ctx, INK, 0.035 * s)
    y = cy + 0.22 * s
    ctx.move_to(cx - 0.09 * s, y)
    ctx.curve_to(cx - 0.04 * s, y - 0.06 * s, cx + 0.04 * s, y - 0.06 * s, cx + 0.09 * s, y)
    stroke(ctx, INK, 0.04 * s)
    if swollen_skin:
        ellipse(ctx, cx + 0.36 * s, cy + 0.16 * s, 0.15 * s, 0.13 * s)
        paint(ctx, swollen_skin, 0.03 * s)
        ellipse(ctx, cx + 0.37 * s, cy + 0.16 * s, 0.09 * s, 0.07 * s)
        fill(ctx, P["red"], 0.45)
        pain_lines(ctx, cx + 0.36 * s, cy + 0.16 * s, 0.2 * s, count=3, start=-0.6, span=1.2)


def _puffed(ctx, cx, cy, s):
    for side in (-1, 1):
        ellipse(ctx, cx + side * 0.27 * s, cy + 0.16 * s, 0.13 * s, 0.11 * s)
        fill(ctx, P["blush"], 0.6)
        ctx.arc(cx + side * 0.27 * s, cy + 0.16 * s, 0.13 * s, math.pi * (0.5 - side * 0.35),
                math.pi * (0.5 - side * 0.05))
        ctx.new_sub_path()
        stroke(ctx, INK, 0.025 * s)
    ellipse(ctx, cx, cy + 0.2 * s, 0.07 * s, 0.05 * s)
    paint(ctx, (200, 70, 90), 0.03 * s, shade=False)


def tray(name, width, height, colour=darker(P["teal"], 0.45)):
    """The tool tray: a deep-coloured dish, so every tool on it stands out."""
    surface, ctx = canvas(width, height)
    line = line_for(min(width, height))
    rounded_rect(ctx, line, line + 6, width - 2 * line, height - 2 * line - 6, 26)
    paint(ctx, colour, line)
    rounded_rect(ctx, 16, 20, width - 32, height - 40, 16)
    paint(ctx, lighter(colour, 0.12), line * 0.5, shade=False)
    shine(ctx, width / 2, 14, width * 0.35, 3, 0.35)
    save(surface, name)


def radial_glow(ctx, cx, cy, r, colour, alpha):
    gradient = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    gradient.add_color_stop_rgba(0, *(c / 255 for c in colour), alpha)
    gradient.add_color_stop_rgba(1, *(c / 255 for c in colour), 0)
    ctx.set_source(gradient)
    ellipse(ctx, cx, cy, r, r)
    ctx.fill()


# --- pictures that more than one level shows ---------------------------------------------------

def hero_torso(name, look, width=200, height=220):
    """A standing hero's body: the costume with its belt and star."""
    surface, ctx = canvas(width, height)
    rounded_rect(ctx, 4, 6, width - 8, height - 12, width * 0.3)
    paint(ctx, look["costume"], LINE)
    rounded_rect(ctx, 6, height * 0.76, width - 12, 22, 8)
    paint(ctx, look["trim"], LINE * 0.8)
    star(ctx, width / 2, height * 0.39, width * 0.22)
    paint(ctx, P["yellow"], LINE)
    shine(ctx, width * 0.3, 34, 28, 8)
    save(surface, name)


def hero_arm(name, look, height=200):
    """An arm hanging down: the costume's sleeve and a glove."""
    surface, ctx = canvas(60, height)
    tube(ctx, [(30, 20), (30, height - 40)], 44, look["costume"], LINE)
    ellipse(ctx, 30, height - 28, 25, 24)
    paint(ctx, look["trim"], LINE)
    save(surface, name)


def hero_legs(name, look):
    """Both legs in the costume's tights, and boots."""
    surface, ctx = canvas(160, 150)
    for x in (52, 108):
        rounded_rect(ctx, x - 20, 6, 40, 110, 16)
        paint(ctx, darker(look["costume"], 0.2), LINE)
        rounded_rect(ctx, x - 26, 96, 52, 48, 18)
        paint(ctx, look["trim"], LINE)
        shine(ctx, x - 10, 108, 8, 5)
    save(surface, name)


# The syringe that gives an injection points down onto the spot at 30
# degrees; these offsets from the spot put its needle's tip a little away,
# then in.
SHOT_TURN = 30
SHOT_AWAY = (-86, 50)
SHOT_IN = (-56, 32)


def bladed_scalpel(ctx, cx, cy, s, angle=instruments.DIAGONAL):
    """A doctor's knife that reads as one: a broad, shiny, pointed steel
    blade with a curved cutting edge on a ridged handle; the blade's tip
    lies at +x of `angle`, half the size from the centre."""
    line = line_for(s)
    with turned(ctx, cx, cy, angle, s / 100):
        ctx.move_to(2, -7)
        ctx.line_to(26, -9)
        ctx.curve_to(40, -10, 48, -4, 50, 1)
        ctx.curve_to(40, 12, 18, 15, 2, 10)
        ctx.close_path()
        paint(ctx, lighter(PALETTE["steel"], 0.2), line)
        ctx.move_to(8, 8)
        ctx.curve_to(22, 10, 38, 7, 48, 1)
        stroke(ctx, PALETTE["white"], 2)
        shine(ctx, 22, -2, 12, 3, 0.85)
        rounded_rect(ctx, -6, -8, 10, 18, 3)
        paint(ctx, PALETTE["steel"], line)
        rounded_rect(ctx, -50, -7, 46, 16, 7)
        paint(ctx, PALETTE["blue"], line)
        for x in (-40, -32, -24, -16):
            ctx.move_to(x, -3)
            ctx.line_to(x, 5)
            stroke(ctx, darker(PALETTE["blue"], 0.3), 2)


def syringe_shot(out, barrel_towards):
    """The syringe that gives the injection: its needle's tip lies where a
    plain lying syringe's would, 67 points right of the middle, and its
    barrel runs from there towards `barrel_towards` (radians, pi straight
    back), so that it can keep clear of the patient's face."""
    reach, half = 132, 66
    dx, dy = math.cos(barrel_towards), math.sin(barrel_towards)
    if barrel_towards == math.pi:
        width, height = 140, 60
    else:
        width = 2 * math.ceil(max(70, abs(67 + reach * dx) + 22))
        height = 2 * math.ceil(max(30, abs(reach * dy) + 22))
    surface, ctx = canvas(width, height)
    tip_x, tip_y = width / 2 + 67, height / 2
    instruments.syringe(ctx, tip_x + half * dx, tip_y + half * dy, reach, angle=barrel_towards + math.pi)
    save(surface, out("syringeFx"))


def treatment_marks(out, beam, cut_line, barrel_towards=math.pi, scalpel_size=90, cut_tap_dx=0):
    """The pictures of the steps levels 2 and 4 share: the syringe giving
    the injection (its barrel towards `barrel_towards`) and the spot to tap,
    the lamp's light, the scalpel (`scalpel_size` long) cutting and the cut
    line (name, width, height) to tap, its spot `cut_tap_dx` right of its
    middle (left of it where the scalpel's tip waits at the cut's start)."""
    syringe_shot(out, barrel_towards)

    surface, ctx = canvas(70, 70)
    target_ring(ctx, 35, 35, 70)
    save(surface, out("tapHere"))

    surface, ctx = canvas(*beam)
    light_cone(ctx, *beam)
    save(surface, out("lightBeam"))

    cutting_scalpel(out("cutterFx"), scalpel_size)

    # The cut line is only tapped (the scalpel then runs along it by
    # itself), so it shows the same spot to touch and no line to trace.
    name, width, height = cut_line
    surface, ctx = canvas(width, height)
    target_ring(ctx, width / 2 + cut_tap_dx, height / 2, height)
    save(surface, out(name))


def cutting_scalpel(name, scalpel_size):
    """The scalpel that makes a cut, `scalpel_size` long, held slanting
    down onto the skin as a knife cuts: the blade's tip lies at the
    picture's middle, so that its sprite's position is where the tip
    touches, and the picture reaches a whole scalpel's length out from it."""
    tilt = math.pi / 5
    width, height = round(150 * scalpel_size / 90), round(110 * scalpel_size / 90)
    surface, ctx = canvas(width, height)
    bladed_scalpel(ctx, width / 2 - scalpel_size / 2 * math.cos(tilt), height / 2 - scalpel_size / 2 * math.sin(tilt),
                   scalpel_size, tilt)
    save(surface, name)


def xray_plate(width, height, bones, broken_at):
    """An x-ray picture: white bones, given as (x, y, length, thickness,
    turn), and a red crack circled where one is broken, (x, y, height)."""
    surface, ctx = canvas(width, height)
    xray_screen(ctx, width, height)
    for x, y, length, thick, turn in bones:
        bone(ctx, x, y, length, thick, turn, P["white"], 2.5)
    x, y, size = broken_at
    crack(ctx, x, y, size, P["red"])
    ring(ctx, x, y, size * 0.7, size * 0.9, P["red"], 4)
    return surface, ctx


def xray_screen(ctx, width, height, lit=False):
    """The dark blue glass of an x-ray picture, framed; `lit` glows from
    behind, as a close-up does."""
    rounded_rect(ctx, 3, 3, width - 6, height - 6, 18)
    paint(ctx, P["dark"], LINE)
    rounded_rect(ctx, 12, 12, width - 24, height - 24, 12)
    paint(ctx, darker(P["navy"], 0.35), 0)
    if lit:
        radial_glow(ctx, width / 2, height / 2, min(width, height) * 0.63, P["sky"], 0.35)


def crack(ctx, cx, cy, height, colour):
    """A jagged crack across a bone."""
    points = [(cx - 3, cy - height / 2), (cx + 5, cy - height / 5), (cx - 5, cy + height / 8),
              (cx + 4, cy + height / 2)]
    tube(ctx, points, 4, colour, 1.5)


def light_cone(ctx, width, height):
    """Warm light, narrow at the lamp and wide where it falls."""
    gradient = cairo.LinearGradient(0, 0, 0, height)
    gradient.add_color_stop_rgba(0, 1, 0.98, 0.7, 0.75)
    gradient.add_color_stop_rgba(1, 1, 0.95, 0.55, 0.25)
    polygon(ctx, [(width * 0.36, 0), (width * 0.64, 0), (width, height), (0, height)])
    ctx.set_source(gradient)
    ctx.fill()
    for x, y, s in ((0.3, 0.6, 16), (0.7, 0.45, 12), (0.55, 0.82, 14)):
        sparkle(ctx, width * x, height * y, s, P["white"])


def arrow_head(ctx, x, y, size, towards, colour):
    """A fat arrow tip at (x, y), pointing along `towards` (+1 right, -1 left)."""
    polygon(ctx, [(x, y), (x - towards * size, y - size * 0.7), (x - towards * size, y + size * 0.7)])
    paint(ctx, colour, 3, shade=False)


def stitch_spot(ctx, cx, cy, height):
    """Where a stitch still has to go: the stitch that stitch_cross() draws
    there, as a pale see-through thread in dashes, so that it reads as a
    stitch to come."""
    dx, dy = height * 0.15, height * 0.4
    width = height * 0.28
    with turned(ctx, cx, cy, math.atan2(dy, dx)):
        length = 2 * math.hypot(dx, dy)
        rounded_rect(ctx, -length / 2, -width / 2, length, width, width / 2)
        fill(ctx, P["white"], 0.6)
        ctx.set_dash([7, 5])
        rounded_rect(ctx, -length / 2, -width / 2, length, width, width / 2)
        stroke(ctx, INK, 3)
        ctx.set_dash([])


def bold_ring(ctx, w, h):
    """A target ring as wide and tall as its picture, thick enough to see
    from across a table: dark edge, bright yellow, a white core."""
    for width, colour in ((17, INK), (12, PALETTE["yellow"]), (4, PALETTE["white"])):
        ellipse(ctx, w / 2, h / 2, w / 2 - 10, h / 2 - 10)
        stroke(ctx, colour, width)


def tap_marks(ctx, cx, cy, r, colour=PALETTE["yellow"]):
    """Five short strokes bursting out round the top of a spot, as a comic
    draws a finger's tap: touch here and let go, nothing to drag."""
    for k in range(5):
        angle = math.pi * (1.1 + 0.2 * k)
        start, end = r, r * 1.4
        tube(ctx, [(cx + start * math.cos(angle), cy + start * math.sin(angle)),
                   (cx + end * math.cos(angle), cy + end * math.sin(angle))], max(5, r * 0.12), colour, 2.5)


def tap_burst(picture, centre, r):
    """The tap marks round a spot of radius `r` as a picture of their own
    (a name under misc/), to lay over a spot that the game draws or moves
    by itself; returns where its sprite's centre goes: the spot's."""
    half = math.ceil(1.4 * r + 8)
    art.picture("misc/" + picture, 2 * half, 2 * half, lambda ctx, w, h: tap_marks(ctx, w / 2, h / 2, r))
    return centre


def tool_glow(ctx, w, h):
    """The light round a loose tool whose turn it is."""
    radial_glow(ctx, w / 2, h / 2, h / 2, PALETTE["yellow"], 0.9)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / h, 1)
    radial_glow(ctx, 0, 0, h / 2 - 2, PALETTE["yellow"], 0.75)
    ctx.restore()
    bold_ring(ctx, w, h)


MAGNIFIER_HANDLE = 130  # its picture, square


def magnifier_handle(name):
    """The handle of a magnifying glass, from the top right corner of its
    picture, where its steel neck meets a close-up's rim, down to the left:
    the close-up reads as a glass held over the patient, looking closer at
    the same spot, not as a new picture."""
    surface, ctx = canvas(MAGNIFIER_HANDLE, MAGNIFIER_HANDLE)
    end = MAGNIFIER_HANDLE - 22
    tube(ctx, [(end + 4, 18), (end - 26, 48)], 22, P["steel"], LINE)
    # A dark grip: bright, it would pass for one more tool's handle.
    tube(ctx, [(end - 30, 52), (22, end)], 32, P["dark"], LINE)
    tube(ctx, [(end - 40, 54), (40, end - 14)], 6, lighter(P["dark"], 0.4), 0)
    save(surface, name)


def magnifier_handle_at(rim_x, rim_y):
    """Where a magnifier handle's sprite goes, as a child of its close-up,
    so that its neck starts on the rim point (rim_x, rim_y) of the
    close-up's own space (y up)."""
    neck = MAGNIFIER_HANDLE / 2 - 22
    return rim_x - neck, rim_y - neck


def tool_mat(draw, name, width, height):
    """A soft cloth mat a loose tool lies on, drawn with a level's `draw`."""
    ctx, done = draw(name, width, height)
    rounded_rect(ctx, 4, 4, width - 8, height - 8, height * 0.35)
    paint(ctx, lighter(P["sky"], 0.45), LINE)
    ctx.set_dash([8, 6])
    rounded_rect(ctx, 12, 12, width - 24, height - 24, height * 0.25)
    stroke(ctx, P["sky"], 2.5)
    ctx.set_dash([])
    done()


def _towards(point, target, distance):
    """`point` moved `distance` towards `target`."""
    dx, dy = target[0] - point[0], target[1] - point[1]
    t = min(1.0, distance / max(1e-6, math.hypot(dx, dy)))
    return point[0] + t * dx, point[1] + t * dy


def drag_arrow(picture, start, end, bend=0.2, clear=(60, 50)):
    """A dashed arc with an arrow tip from where a tool waits (`start`) to
    where it goes (`end`), both in the layer's space (y up): the way to drag
    it, still there in the moments the hand is not showing it. Draws the
    picture (a name under misc/) and returns where its sprite's centre goes
    in that space. It stays `clear` points off the tool and the target, so
    that neither is hidden."""
    (x0, y0), (x1, y1) = start, end
    # The arc bows to one side of the straight way, by `bend` of its length.
    bow = (x0 + x1) / 2 - bend * (y1 - y0), (y0 + y1) / 2 + bend * (x1 - x0)
    margin = 30
    left = min(x0, x1, bow[0]) - margin
    right = max(x0, x1, bow[0]) + margin
    bottom = min(y0, y1, bow[1]) - margin
    top = max(y0, y1, bow[1]) + margin

    def draw(ctx, w, h):
        def at(x, y):
            return x - left, top - y
        b = at(*bow)
        a, c = (_towards(at(x0, y0), b, clear[0]), _towards(at(x1, y1), b, clear[1]))
        tip = 26
        heading = math.atan2(c[1] - b[1], c[0] - b[0])
        stop = c[0] - tip * math.cos(heading), c[1] - tip * math.sin(heading)

        def build(ctx):
            ctx.move_to(*a)
            ctx.curve_to(*b, *b, *stop)
        ctx.set_dash([18, 12])
        art.cord(ctx, build, 9, P["yellow"], LINE)
        ctx.set_dash([])
        ctx.save()
        ctx.translate(*c)
        ctx.rotate(heading)
        arrow_head(ctx, 0, 0, tip, 1, P["yellow"])
        ctx.restore()

    width, height = round(right - left), round(top - bottom)
    art.picture("misc/" + picture, width, height, draw)
    return (left + right) / 2, (bottom + top) / 2
