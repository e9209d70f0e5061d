"""Stand-ins for level 5, the deep cut in the arm.

Run from the repository root: /usr/bin/python3 tools/standins/level5.py
Writes the pictures, sound and scene files (JSON) of the fifth level under
resources/. The shared level files (story and completion cards, hand
pointer, target rings, story and tick pictures, popup and treatment sounds)
come from levels.py.

The patient stands on the left and holds her hurt arm out to the right; the
wound lies on her forearm and every tool goes onto it. The tools wait one
at a time on the tray at the bottom right (they all share one spot there,
so each shows only while it is its turn). The x-ray close-up of the broken
bone opens over the middle, with its clamp and plaster strip waiting below
it, and the plaster choices come up in a strip above the arm. Each
"HandPosition" + k path runs from where its gesture starts to where it
ends, and rests there.

The game moves the tools, the needle, the close-up's items and the hand,
hides some of them and fades the cleaned layers; the timelines never move
those nodes, and show or fade them only in frames where the game agrees.
Timeline frames run in the order of play.
"""
import math

from art import (INK, LINE, PALETTE, PATIENTS, canvas, darker, ellipse, fill, head, heart, lighter, line_for,
                 paint, polygon, rounded_rect, save, shine, star, stroke, tube)
from clinic import bladed_scalpel, bold_ring, drag_arrow, radial_glow, tap_marks, tool_glow
from frontend import anim, scene, sprite, track
from levels import hand_paths, while_offered
from instruments import TRAY_TILE, bone, needle_and_thread, scissors, tray_tool
from signs import rub_arrow
from synth import bell, click, mix, write

# --- layout -----------------------------------------------------------------------------------

GIRL_AT = (250, 300)
WOUND = (540, 360)  # on the forearm; every tray tool and the needle go here
TOOL_HOMES = [(757.86, 126.61), (779.88, 145.67), (772.54, 126.84), (784.79, 121.36), (774.19, 132.32),
              (762.09, 131.88), (770, 128)]
NEEDLE_HOME = (767.25, 117.28)
TRAY = (770, 128)

CLOSE_UP = (480, 360)
BONE_GAP = (485, 360)  # the close-up's drop area and the clamp over it
CLAMP_HOME = (389.82, 86.88)
STRIP_HOME = (398.37, 111.24)

GRID_AT = (420, 440)  # the plaster strip's lower-left corner
GRID_SIZE = (500, 150)
PLASTER_SLOT, PLASTER_SLOT_Y = 104, 62  # a plaster's lit place on the strip, and its height from the bottom


def plaster_slot_x(j):
    return 60 + 95 * j


PLASTERS = [  # colour, pattern
    ((240, 210, 170), "plain"), ((255, 170, 200), "hearts"), ((140, 190, 250), "stars"),
    ((150, 220, 140), "stripes"), ((250, 225, 90), "dots")]

FPS = 60

# The scene timeline's tools: the frames in which each comes onto the tray,
# its highlight, its pose while held, and the frames in which it leaves.
TOOL_FRAMES = [
    (None, (10, 50), 60, (65, 90)),
    ((88, 100), (110, 150), 160, None),
    ((272, 285), (290, 325), 330, (335, 360)),
    ((358, 370), (375, 425), 430, None),
    ((590, 610), (620, 690), 700, None),
    ((748, 760), (765, 795), 800, None),
    ((1212, 1230), (1240, 1300), 1320, None),
]
SCENE_ANIMATIONS = [
    ("btnout0", 65, 100), ("Xrayworking", 165, 285), ("btn2out", 335, 370), ("CutterShow", 440, 480),
    ("CutterWorking", 490, 560), ("ScissorCome", 570, 610), ("ScissorShow1", 710, 760),
    ("ScissorShow2", 810, 860), ("RemoveCut", 870, 910), ("NeedleCome", 920, 960)]
STITCH_FRAMES = [(970 + 50 * k, 1010 + 50 * k) for k in range(4)]
NEEDLE_OUT = (1170, 1230)

# --- drawing ----------------------------------------------------------------------------------

LOOK = PATIENTS[4]
SKIN, SUIT, TRIM = LOOK["skin"], LOOK["costume"], LOOK["trim"]
STEEL = PALETTE["steel"]
THREAD = PALETTE["navy"]
FILM, FILM_EDGE = (34, 52, 104), (120, 170, 240)


def picture(name, width, height, draw, *args):
    """Draws one picture with `draw(ctx, width, height, *args)` and saves it."""
    surface, ctx = canvas(width, height)
    draw(ctx, width, height, *args)
    save(surface, name)


def blob(ctx, cx, cy, rx, ry, bumps, seed):
    """A lumpy round splash: mud, blood, a cotton puff."""
    points = []
    for k in range(bumps * 4):
        a = 2 * math.pi * k / (bumps * 4)
        wobble = 1 + 0.16 * math.sin(bumps * a + seed) + 0.07 * math.sin(3 * bumps * a + 2 * seed)
        points.append((cx + rx * wobble * math.cos(a), cy + ry * wobble * math.sin(a)))
    n = len(points)
    ctx.move_to(*points[0])
    for k in range(n):
        (ax, ay), (bx, by), (cx_, cy_), (dx, dy) = (points[(k + i) % n] for i in (-1, 0, 1, 2))
        ctx.curve_to(bx + (cx_ - ax) / 6, by + (cy_ - ay) / 6, cx_ - (dx - bx) / 6, cy_ - (dy - by) / 6, cx_, cy_)
    ctx.close_path()


# The patient: the face pictures are her head; the arm lies along x, shoulder left.

def _bow(ctx, x, y, s):
    for side in (-1, 1):
        polygon(ctx, [(x, y), (x + side * s, y - s * 0.6), (x + side * s, y + s * 0.6)])
        paint(ctx, TRIM, line_for(s * 2))
    ellipse(ctx, x, y, s * 0.3, s * 0.3)
    paint(ctx, TRIM, line_for(s * 2))


HEAD = (75, 72, 118)  # centre and size of the head in the face picture


def _retouch(ctx, box):
    """Paints the face's own shaded skin again inside `box`, so another
    feature can be drawn there."""
    cx, cy, size = HEAD
    r = size / 2
    ctx.save()
    ctx.rectangle(*box)
    ctx.clip()
    ellipse(ctx, cx, cy + 0.06 * r, r * 0.92, r * 0.86)
    paint(ctx, SKIN, 0)
    ctx.restore()


def sore_features(ctx, blink):
    """Her face while the arm still hurts: worried brows and a small sad
    mouth, never a smile; `blink` shuts the eyes."""
    cx, cy, size = HEAD
    fx, fy, s = cx, cy + 0.04 * size, size * 0.95
    _retouch(ctx, (fx - 0.22 * s, fy + 0.08 * s, 0.44 * s, 0.22 * s))
    if blink:
        _retouch(ctx, (fx - 0.3 * s, fy - 0.17 * s, 0.6 * s, 0.22 * s))
        for side in (-1, 1):
            ctx.arc(fx + side * 0.2 * s, fy - 0.09 * s, 0.075 * s, 0.15 * math.pi, 0.85 * math.pi)
            stroke(ctx, INK, 0.04 * s)
    for side in (-1, 1):
        x = fx + side * 0.2 * s
        ctx.move_to(x - side * 0.08 * s, fy - 0.25 * s)
        ctx.line_to(x + side * 0.08 * s, fy - 0.2 * s)
        stroke(ctx, INK, 0.035 * s)
    y = fy + 0.22 * s
    ctx.move_to(fx - 0.09 * s, y + 0.03 * s)
    ctx.curve_to(fx - 0.04 * s, y - 0.03 * s, fx + 0.04 * s, y - 0.03 * s, fx + 0.09 * s, y + 0.03 * s)
    stroke(ctx, INK, 0.035 * s)


def face_picture(ctx, w, h, mood):
    """calm and blink: sore but brave; ouch: it hurts; happy: all better."""
    cx, cy, size = HEAD
    rounded_rect(ctx, cx - 16, cy + 40, 32, h - cy - 38, 10)
    paint(ctx, SKIN, line_for(size))
    head(ctx, cx, cy, size, LOOK, {"ouch": "hurting", "happy": "happy"}.get(mood, "calm"))
    _bow(ctx, cx + 38, cy - 52, 16)
    if mood in ("calm", "blink"):
        sore_features(ctx, mood == "blink")


def tear(ctx, w, h):
    ctx.move_to(w / 2, 1.5)
    ctx.curve_to(w / 2 - 6, h * 0.55, w / 2 - 5, h - 1.5, w / 2, h - 1.5)
    ctx.curve_to(w / 2 + 5, h - 1.5, w / 2 + 6, h * 0.55, w / 2, 1.5)
    paint(ctx, PALETTE["tear"], 1.5, shade=False)


def body(ctx, w, h):
    """Her costume from the neck down: a cape behind, the suit with a star
    on the chest, a belt and a little skirt."""
    line = line_for(w)
    rounded_rect(ctx, 6, 26, w - 12, h - 40, 30)
    paint(ctx, LOOK["cape"], line)
    ctx.move_to(34, 8)
    ctx.line_to(w - 34, 8)
    ctx.curve_to(w - 10, 14, w - 18, 60, w - 28, 150)
    ctx.line_to(w - 8, h - 8)
    ctx.line_to(8, h - 8)
    ctx.line_to(28, 150)
    ctx.curve_to(18, 60, 10, 14, 34, 8)
    ctx.close_path()
    paint(ctx, SUIT, line)
    ellipse(ctx, w / 2, 8, 26, 14)
    paint(ctx, SKIN, line * 0.8)
    rounded_rect(ctx, 26, 140, w - 52, 20, 8)
    paint(ctx, TRIM, line * 0.8)
    star(ctx, w / 2, 74, 30)
    paint(ctx, TRIM, line)
    shine(ctx, w / 2 - 26, 44, 18, 10, 0.3)


def legs(ctx, w, h):
    line = line_for(w)
    for x in (w * 0.34, w * 0.66):
        rounded_rect(ctx, x - 15, 0, 30, h * 0.78, 12)
        paint(ctx, SKIN, line)
        rounded_rect(ctx, x - 19, h * 0.58, 38, h * 0.4, 14)
        paint(ctx, TRIM, line)
        shine(ctx, x - 5, h * 0.66, 8, 5, 0.4)


def arm_right(ctx, w, h):
    """The arm she holds out: a sleeve at the shoulder, then the forearm
    with the wound halfway, and her hand."""
    line = line_for(h)
    top, thick = 10, h - 20
    rounded_rect(ctx, 2, top, w - 40, thick, thick / 2)
    paint(ctx, SKIN, line)
    ellipse(ctx, w - 34, h / 2, 28, h / 2 - 4)
    paint(ctx, SKIN, line)
    ellipse(ctx, w - 50, h / 2 - 16, 11, 8)
    paint(ctx, SKIN, line * 0.8)
    rounded_rect(ctx, 2, top - 4, 70, thick + 8, thick / 2)
    paint(ctx, SUIT, line)
    rounded_rect(ctx, 62, top - 5, 14, thick + 10, 6)
    paint(ctx, TRIM, line * 0.8)


def arm_left(ctx, w, h):
    line = line_for(w * 2)
    rounded_rect(ctx, 6, 4, w - 12, h - 30, (w - 12) / 2)
    paint(ctx, SKIN, line)
    ellipse(ctx, w / 2, h - 24, w / 2 - 3, 21)
    paint(ctx, SKIN, line)
    rounded_rect(ctx, 3, 2, w - 6, 56, 18)
    paint(ctx, SUIT, line)
    rounded_rect(ctx, 2, 48, w - 4, 12, 5)
    paint(ctx, TRIM, line * 0.8)


# The wound and what covers it, all centred on the wound.

def mud(ctx, w, h):
    blob(ctx, w / 2, h / 2, w * 0.42, h * 0.36, 5, 0.7)
    paint(ctx, PALETTE["brown"], 3)
    for k, (x, y, r) in enumerate(((0.3, 0.4, 16), (0.62, 0.34, 13), (0.5, 0.66, 14), (0.76, 0.58, 10),
                                   (0.2, 0.62, 9))):
        blob(ctx, w * x, h * y, r, r * 0.75, 3, k)
        fill(ctx, darker(PALETTE["brown"], 0.3))
    for x, y in ((0.06, 0.3), (0.94, 0.62), (0.12, 0.85), (0.9, 0.2)):
        ellipse(ctx, w * x, h * y, 6, 5)
        paint(ctx, PALETTE["brown"], 2, shade=False)
    # Blades of grass and little stones stuck in it: dirt from a fall outside, not a bruise.
    for x, y, lean in ((0.3, 0.3, -0.3), (0.58, 0.24, 0.2), (0.7, 0.68, 0.35)):
        for blade in (-1, 0, 1):
            ctx.move_to(w * x + blade * 5, h * y + 4)
            ctx.line_to(w * x + blade * 9 + lean * 14, h * y - 16 + abs(blade) * 5)
            ctx.line_to(w * x + blade * 5 + 4, h * y + 4)
            paint(ctx, PALETTE["green"], 1.5, shade=False)
    for x, y, r in ((0.44, 0.52, 7), (0.62, 0.5, 5), (0.26, 0.72, 6)):
        ellipse(ctx, w * x, h * y, r, r * 0.75)
        paint(ctx, PALETTE["grey"], 1.5)
    shine(ctx, w * 0.42, h * 0.28, 22, 6, 0.25)


def blood(ctx, w, h):
    """Blood smeared over the cut, with a few drops beside it."""
    blob(ctx, w * 0.48, h * 0.5, w * 0.36, h * 0.3, 3, 1.9)
    paint(ctx, PALETTE["blood"], 2.5)
    for x, y, r in ((0.1, 0.3, 7), (0.9, 0.62, 8), (0.8, 0.2, 5), (0.2, 0.84, 5)):
        blob(ctx, w * x, h * y, r, r * 0.85, 2, x * 7)
        paint(ctx, PALETTE["blood"], 2, shade=False)
    shine(ctx, w * 0.38, h * 0.34, 16, 5, 0.4)


def _gash(ctx, cx, cy, half, thick):
    ctx.move_to(cx - half, cy)
    ctx.curve_to(cx - half / 2, cy - thick, cx + half / 2, cy - thick, cx + half, cy)
    ctx.curve_to(cx + half / 2, cy + thick, cx - half / 2, cy + thick, cx - half, cy)
    ctx.close_path()
    paint(ctx, (120, 10, 30), 2, shade=False)


def antiseptic_stain(ctx, w, h):
    ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    fill(ctx, (230, 150, 60), 0.45)


def clean_skin(ctx, w, h):
    """The washed skin round the cut, stained with antiseptic, and the cut
    itself still gaping red and sore: washing it does not close it, the
    stitches do."""
    antiseptic_stain(ctx, w, h)
    ellipse(ctx, w / 2, h / 2, w * 0.4, h * 0.3)
    fill(ctx, PALETTE["red"], 0.35)
    raw_cut(ctx, w / 2, h / 2, w * 0.34, h * 0.2)


def healed_skin(ctx, w, h):
    """The same skin once stitched: the cut closed to a thin line, laid
    over the washed cut as the stitches close it."""
    ellipse(ctx, w / 2, h / 2, w * 0.42, h * 0.34)
    fill(ctx, SKIN)
    antiseptic_stain(ctx, w, h)
    _gash(ctx, w / 2, h / 2, w * 0.3, 3)


def raw_cut(ctx, cx, cy, half, gape):
    """An open cut `half` long each way from (cx, cy): dark red lips round
    a bright red inside."""
    _gash(ctx, cx, cy, half, gape)
    ctx.move_to(cx - half * 0.8, cy)
    ctx.curve_to(cx - half * 0.4, cy - gape * 0.5, cx + half * 0.4, cy - gape * 0.5, cx + half * 0.8, cy)
    ctx.curve_to(cx + half * 0.4, cy + gape * 0.5, cx - half * 0.4, cy + gape * 0.5, cx - half * 0.8, cy)
    fill(ctx, (220, 70, 80))


def cut_line(ctx, w, h):
    """Where the scalpel cuts: a soft yellow glow along the cut, a spot to
    tap rather than a path to trace, so that the tap marks and the hand
    over its middle are the one cue."""
    for k in range(2):
        ellipse(ctx, w / 2, h / 2, w / 2 - 2 - 20 * k, h / 2 - 2 - 5 * k)
        fill(ctx, PALETTE["yellow"], 0.22)


def cut_open(ctx, w, h):
    raw_cut(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 1)


def torn_flap(ctx, w, h):
    """A loose flap of her skin at an end of the cut, peeled up off the arm
    like a plaster's corner: skin coloured as her arm on top, its ragged
    torn edge curled back so its paler underside shows, and the raw red
    strip it tore from beneath. Low and wide, lying along the arm, so it
    reads as skin and not as a fin. Its foot lies on the cut, in the middle
    of the picture."""
    base = h * 0.62
    line = line_for(w)
    ctx.move_to(w * 0.04, base)
    ctx.curve_to(w * 0.08, h * 0.36, w * 0.26, h * 0.2, w * 0.46, h * 0.16)
    ragged_edge(ctx, (w * 0.46, h * 0.16), (w * 0.9, h * 0.42), 4, h * 0.06)
    ctx.line_to(w * 0.96, base)
    ctx.close_path()
    paint(ctx, SKIN, line)
    # The curl: the torn end rolled back, its underside to us.
    ctx.move_to(w * 0.46, h * 0.16)
    ctx.curve_to(w * 0.56, h * 0.02, w * 0.8, h * 0.06, w * 0.9, h * 0.42)
    ctx.curve_to(w * 0.78, h * 0.3, w * 0.6, h * 0.22, w * 0.46, h * 0.16)
    ctx.close_path()
    paint(ctx, lighter(SKIN, 0.35), line * 0.8)
    rounded_rect(ctx, 4, base - 5, w - 8, 10, 5)
    paint(ctx, PALETTE["blood"], 2, shade=False)


def ragged_edge(ctx, start, end, teeth, depth):
    """A torn zigzag from `start` to `end`, continuing the current path."""
    (x0, y0), (x1, y1) = start, end
    for k in range(1, 2 * teeth + 1):
        t = k / (2 * teeth)
        out = depth if k % 2 else 0
        ctx.line_to(x0 + (x1 - x0) * t + out, y0 + (y1 - y0) * t - out)


def stitch(ctx, w, h):
    """One stitch across the cut: a cross of thread."""
    for a, b in (((3, 4), (w - 3, h - 4)), ((w - 3, 4), (3, h - 4))):
        tube(ctx, [a, b], 3.5, THREAD, 1.5)


def stitch_guide(ctx, w, h):
    """Where a stitch is still to go: the stitch's cross, dashed in white."""
    ctx.set_dash([6, 4])
    for colour, width in ((INK, 5), (PALETTE["white"], 2.5)):
        for a, b in (((3, 4), (w - 3, h - 4)), ((w - 3, 4), (3, h - 4))):
            ctx.move_to(*a)
            ctx.line_to(*b)
            stroke(ctx, colour, width)
    ctx.set_dash([])


# The x-ray: a blue film with the forearm's bones, broken in the middle.

def _film(ctx, w, h):
    """The film on its light box, with the glowing shape of the forearm
    and hand across it, coming out of the girl's own purple sleeve, so
    that the film reads as her arm seen inside."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 18)
    paint(ctx, FILM, 5, ink=INK)
    rounded_rect(ctx, 10, 10, w - 20, h - 20, 12)
    stroke(ctx, FILM_EDGE, 2)
    # Outlined first and filled over, so the hand and the arm glow as one shape.
    _forearm(ctx, w, h)
    stroke(ctx, FILM_EDGE, 5)
    _forearm(ctx, w, h)
    fill(ctx, (74, 108, 178))
    _sleeve(ctx, w, h)


def _sleeve(ctx, w, h):
    """The end of her sleeve at the film's left, its cuff band as on her arm."""
    cuff = w * 0.1
    rounded_rect(ctx, 4, h * 0.24, cuff, h * 0.52, 10)
    paint(ctx, SUIT, 3)
    rounded_rect(ctx, cuff - 4, h * 0.22, 12, h * 0.56, 6)
    paint(ctx, TRIM, 3)


def _forearm(ctx, w, h):
    rounded_rect(ctx, 14, h * 0.3, w - 60, h * 0.4, h * 0.2)
    ellipse(ctx, w - 48, h / 2, 34, h * 0.24)


def broken_bone(ctx, x0, x1, cy, thick, knob_left):
    """A piece of broken bone from x0 to x1 along cy: a knobbly end and a
    jagged one."""
    r = thick * 0.8
    knob, end = (x0, x1) if knob_left else (x1, x0)
    dir_ = 1 if knob_left else -1
    top, bottom = cy - thick / 2, cy + thick / 2
    ctx.move_to(knob + dir_ * r, top)
    ctx.line_to(end, top)
    ctx.line_to(end - dir_ * thick * 0.35, cy - thick * 0.1)
    ctx.line_to(end, cy + thick * 0.15)
    ctx.line_to(end - dir_ * thick * 0.25, bottom)
    ctx.line_to(knob + dir_ * r, bottom)
    ctx.close_path()
    for side in (-1, 1):
        ellipse(ctx, knob + dir_ * r * 0.6, cy + side * r * 0.45, r * 0.55, r * 0.55)
    paint(ctx, PALETTE["bone"], line_for(thick * 2.5))


def xray_screen(ctx, w, h):
    _film(ctx, w, h)
    cy, thick = h / 2, h * 0.16
    broken_bone(ctx, 24, w / 2 - 6, cy, thick, True)
    broken_bone(ctx, w / 2 + 6, w - 24, cy, thick, False)
    crack = [(w / 2 - 12, 22), (w / 2 + 6, 40), (w / 2 - 8, 54), (w / 2 + 10, 70)]
    tube(ctx, crack, 5, PALETTE["red"], 2)
    tube(ctx, [(w / 2 - 12, h - 22), (w / 2 + 6, h - 40), (w / 2 - 8, h - 54), (w / 2 + 10, h - 70)], 5,
         PALETTE["red"], 2)


def close_up(ctx, w, h):
    """The close-up's film: the forearm without its bones, which lie on it."""
    _film(ctx, w, h)


def bone_piece(ctx, w, h, knob_left):
    broken_bone(ctx, 4, w - 4, h / 2, h * 0.56, knob_left)


def scan_line(ctx, w, h):
    rounded_rect(ctx, 0, 0, w, h, w / 2)
    fill(ctx, (120, 255, 170), 0.9)
    rounded_rect(ctx, w / 2 - 1.5, 2, 3, h - 4, 1.5)
    fill(ctx, PALETTE["white"])


def clamp(ctx, w, h, closed):
    """A bone clamp, chunky as a toy tool: a thick red C open to the left,
    a soft teal jaw on its lower arm and another on a screw through its
    upper arm, turned by a T-handle with round yellow knobs, that presses
    the jaws together on the bone. `closed` is the clamp screwed tight on
    the break. Drawn on a 100 x 70 grid, stretched to the picture; the
    bone runs through the middle, between the jaws."""
    ctx.scale(w / 100, h / 70)
    press = 20 if closed else 14  # the top of the screw's jaw
    tube(ctx, [(32, 9), (88, 9), (88, 61), (32, 61)], 10, PALETTE["red"], 3)
    rounded_rect(ctx, 22, 46, 38, 10, 5)
    paint(ctx, PALETTE["teal"], 2.5)
    tube(ctx, [(44, 6), (44, press + 2)], 6, PALETTE["dark"], 2)
    rounded_rect(ctx, 25, press, 38, 9, 4.5)
    paint(ctx, PALETTE["teal"], 2.5)
    tube(ctx, [(29, 5), (59, 5)], 5, PALETTE["dark"], 2)
    for x in (26, 62):
        ellipse(ctx, x, 5, 4.5, 4.5)
        paint(ctx, PALETTE["yellow"], 2)
    shine(ctx, 74, 7.5, 9, 2, 0.6)


CAST = PALETTE["sky"]


def cast_roll(ctx, w, h):
    """A roll of cast bandage with its loose end laid out to the right."""
    rounded_rect(ctx, h * 0.5, h * 0.3, w - h * 0.5 - 4, h * 0.5, 6)
    paint(ctx, CAST, 3)
    for x in range(int(h * 0.9), w - 10, 16):
        ctx.move_to(x, h * 0.34)
        ctx.line_to(x - 6, h * 0.76)
        stroke(ctx, darker(CAST, 0.2), 2)
    ellipse(ctx, h * 0.5, h / 2, h * 0.44, h * 0.46)
    paint(ctx, CAST, 3)
    for r in (0.3, 0.18):
        ellipse(ctx, h * 0.5, h / 2, h * r, h * r)
        stroke(ctx, darker(CAST, 0.25), 2)
    ellipse(ctx, h * 0.5, h / 2, h * 0.08, h * 0.08)
    paint(ctx, PALETTE["white"], 2)


def cast_on(ctx, w, h):
    """The cast round her arm at the mended break: as tall as the arm's
    glowing shape on the film, so it is wound round the arm and not round
    the bone alone; a padded sleeve wound in turns, soft white cuffs at
    both ends and a heart sticker."""
    for x in (6, w - 22):
        rounded_rect(ctx, x, h * 0.1, 16, h * 0.8, 7)
        paint(ctx, PALETTE["white"], 3)
    rounded_rect(ctx, 16, 4, w - 32, h - 8, h * 0.2)
    paint(ctx, CAST, 3.5)
    ctx.save()
    rounded_rect(ctx, 16, 4, w - 32, h - 8, h * 0.2)
    ctx.clip()
    for x in range(0, w, 22):
        ctx.move_to(x, 2)
        ctx.curve_to(x + 10, h * 0.4, x + 10, h * 0.6, x - 2, h - 2)
        stroke(ctx, darker(CAST, 0.22), 3)
    ctx.restore()
    heart(ctx, w / 2, h / 2, h * 0.3)
    paint(ctx, PALETTE["red"], 2.5)
    shine(ctx, w * 0.3, h * 0.18, w * 0.14, h * 0.05, 0.5)


def flash(ctx, w, h):
    star(ctx, w / 2, h / 2, w / 2 - 4, w * 0.22, 8)
    paint(ctx, PALETTE["yellow"], 3)
    ellipse(ctx, w / 2, h / 2, w * 0.14, w * 0.14)
    fill(ctx, PALETTE["white"])


# The tray and its tools, each drawn as the object on a clear ground.

def tray(ctx, w, h):
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 30)
    paint(ctx, PALETTE["navy"], 5)
    rounded_rect(ctx, 18, 18, w - 36, h - 36, 20)
    paint(ctx, lighter(PALETTE["navy"], 0.18), 2.5)


def glow(ctx, w, h):
    """The warm light round a tool that waits to be picked up, strongest
    where it meets the tool's tile."""
    for _ in range(2):
        radial_glow(ctx, w / 2, h / 2, w / 2, PALETTE["yellow"], 1.0)


def shelf(ctx, w, h):
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 22)
    paint(ctx, PALETTE["navy"], 4)
    rounded_rect(ctx, 14, 14, w - 28, h - 28, 14)
    paint(ctx, lighter(PALETTE["navy"], 0.18), 2)


def centred(draw):
    """Gives a drawing made in a box from 0 to s the instruments' form,
    centred on (cx, cy) and s across, so that tray_tool() can draw it."""
    def centred_draw(ctx, cx, cy, s):
        ctx.save()
        ctx.translate(cx - s / 2, cy - s / 2)
        draw(ctx, s)
        ctx.restore()
    return centred_draw


ANTISEPTIC = (196, 110, 36)


def drop(ctx, x, y, r, colour):
    """A falling drop, `r` round at the bottom, its point up."""
    ctx.move_to(x, y - r * 1.8)
    ctx.curve_to(x + r, y, x + r, y + r, x, y + r)
    ctx.curve_to(x - r, y + r, x - r, y, x, y - r * 1.8)
    paint(ctx, colour, 2.5)


SPONGE = (250, 214, 70)


@centred
def wet_sponge(ctx, s):
    """A soft yellow sponge full of holes, soaked with water: its wet lower
    half is darker, and drops fall from it."""
    rounded_rect(ctx, s * 0.1, s * 0.18, s * 0.8, s * 0.52, s * 0.14)
    paint(ctx, SPONGE, LINE)
    ctx.save()
    rounded_rect(ctx, s * 0.1, s * 0.18, s * 0.8, s * 0.52, s * 0.14)
    ctx.clip()
    ctx.rectangle(0, s * 0.5, s, s)
    fill(ctx, PALETTE["tear"], 0.45)
    ctx.restore()
    for x, y, r in ((0.24, 0.3, 0.05), (0.46, 0.26, 0.035), (0.68, 0.32, 0.055), (0.34, 0.46, 0.04),
                    (0.58, 0.5, 0.05), (0.78, 0.52, 0.035), (0.2, 0.58, 0.035), (0.44, 0.62, 0.03)):
        ellipse(ctx, s * x, s * y, s * r, s * r * 0.8)
        fill(ctx, darker(SPONGE, 0.35))
    shine(ctx, s * 0.3, s * 0.22, s * 0.12, s * 0.025, 0.7)
    for x, y, r in ((0.28, 0.84, 0.05), (0.5, 0.93, 0.055), (0.72, 0.84, 0.045)):
        drop(ctx, s * x, s * y, s * r, PALETTE["tear"])


@centred
def xray_lens(ctx, s):
    """An x-ray lens held by its handle, like a magnifying glass: through
    its dark blue glass the bone inside the arm glows white, so it reads
    as the glass that looks inside."""
    tube(ctx, [(s * 0.62, s * 0.62), (s * 0.9, s * 0.9)], s * 0.15, PALETTE["teal"])
    for t in (0.72, 0.79, 0.86):
        ctx.move_to(s * (t - 0.05), s * (t + 0.05))
        ctx.line_to(s * (t + 0.05), s * (t - 0.05))
        stroke(ctx, darker(PALETTE["teal"], 0.3), 2.5)
    cx = cy = s * 0.42
    ellipse(ctx, cx, cy, s * 0.38, s * 0.38)
    paint(ctx, STEEL, LINE)
    ellipse(ctx, cx, cy, s * 0.29, s * 0.29)
    paint(ctx, FILM, LINE * 0.8, shade=False)
    radial_glow(ctx, cx, cy, s * 0.27, FILM_EDGE, 0.6)
    # The arm's glowing shape round the bone, as on the x-ray film.
    ctx.save()
    ellipse(ctx, cx, cy, s * 0.29, s * 0.29)
    ctx.clip()
    tube(ctx, [(cx - s * 0.34, cy + s * 0.21), (cx + s * 0.34, cy - s * 0.21)], s * 0.2, (104, 146, 214), 0)
    ctx.restore()
    bone(ctx, cx - s * 0.2, cy + s * 0.12, cx + s * 0.2, cy - s * 0.12, s * 0.12, PALETTE["white"])
    shine(ctx, cx - s * 0.12, cy - s * 0.18, s * 0.08, s * 0.03, 0.7)


@centred
def antiseptic(ctx, s):
    """A brown bottle of antiseptic with a white cross on it and a fat
    cotton bud standing in it, its tip soaked brown and dripping."""
    ctx.save()
    ctx.translate(s * 0.42, s * 0.5)
    ctx.rotate(0.55)
    tube(ctx, [(0, 0.1 * s), (0, -0.36 * s)], s * 0.08, PALETTE["white"])
    blob(ctx, 0, -0.42 * s, s * 0.13, s * 0.2, 6, 0.4)
    paint(ctx, ANTISEPTIC, LINE)
    shine(ctx, -0.04 * s, -0.5 * s, s * 0.035, s * 0.06, 0.7)
    ctx.restore()
    drop(ctx, s * 0.9, s * 0.46, s * 0.07, ANTISEPTIC)
    rounded_rect(ctx, s * 0.24, s * 0.36, s * 0.24, s * 0.12, s * 0.03)
    paint(ctx, darker(ANTISEPTIC, 0.3), LINE * 0.8)
    rounded_rect(ctx, s * 0.04, s * 0.44, s * 0.64, s * 0.54, s * 0.14)
    paint(ctx, ANTISEPTIC, LINE)
    rounded_rect(ctx, s * 0.13, s * 0.55, s * 0.46, s * 0.34, s * 0.07)
    paint(ctx, PALETTE["white"], LINE * 0.6, shade=False)
    for x, y, w, h in ((0.31, 0.58, 0.1, 0.28), (0.22, 0.67, 0.28, 0.1)):
        ctx.rectangle(s * x, s * y, s * w, s * h)
    fill(ctx, PALETTE["red"])
    shine(ctx, s * 0.1, s * 0.52, s * 0.03, s * 0.1, 0.6)


@centred
def plasters(ctx, s):
    """Two sticking plasters crossed over each other."""
    colour, pattern = PLASTERS[0]
    for turn in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.translate(s / 2, s / 2)
        ctx.rotate(turn)
        ctx.translate(-s * 0.52, -s * 0.18)
        plaster(ctx, round(s * 1.04), round(s * 0.36), colour, pattern)
        ctx.restore()


TOOLS = [wet_sponge, xray_lens, antiseptic, bladed_scalpel, scissors, scissors, plasters]  # in tray order


def sticker(name, size, draw):
    """Saves a tool without a tile, edged in white like a sticker, so it
    stands out on the tray and on the skin alike."""
    tool, tool_ctx = canvas(size, size)
    draw(tool_ctx, size / 2, size / 2, size * 0.9)
    surface, ctx = canvas(size, size)
    ctx.set_source_rgb(1, 1, 1)
    for k in range(16):
        a = k * math.pi / 8
        ctx.mask_surface(tool, 4 * math.cos(a), 4 * math.sin(a))
    ctx.set_source_surface(tool)
    ctx.paint()
    save(surface, name)


def loose(ctx, w, h, draw):
    """A tool without its tray tile, as it works on the arm."""
    draw(ctx, w / 2, h / 2, w * 0.88)


# The plasters the player picks from, and the one stuck on the arm.

def plaster(ctx, w, h, colour, pattern):
    line = line_for(h)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    paint(ctx, colour, line)
    for x in list(range(14, int(w * 0.3), 12)) + list(range(int(w * 0.72), w - 10, 12)):
        for y in (h * 0.35, h * 0.65):
            ellipse(ctx, x, y, 1.6, 1.6)
            fill(ctx, darker(colour, 0.25))
    rounded_rect(ctx, w * 0.34, h * 0.16, w * 0.32, h * 0.68, 8)
    paint(ctx, PALETTE["cream"], line * 0.6, shade=False)
    motif = PALETTE["white"] if pattern != "dots" else PALETTE["orange"]
    for k, x in enumerate((0.2, 0.8)):
        cx, cy = w * x, h / 2
        if pattern == "hearts":
            heart(ctx, cx, cy, h * 0.34)
            paint(ctx, PALETTE["red"], 1.5, shade=False)
        elif pattern == "stars":
            star(ctx, cx, cy, h * 0.2)
            paint(ctx, PALETTE["yellow"], 1.5, shade=False)
        elif pattern == "dots":
            for dx, dy in ((-8, -8), (8, 6), (-4, 10)):
                ellipse(ctx, cx + dx, cy + dy, 5, 5)
                fill(ctx, motif)
        elif pattern == "stripes":
            for dx in (-10, 0, 10):
                ctx.move_to(cx + dx - 5, h * 0.18)
                ctx.line_to(cx + dx + 5, h * 0.82)
                stroke(ctx, motif, 4)


def plaster_tile(ctx, w, h, colour, pattern):
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    paint(ctx, PALETTE["white"], 3)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 5)
    ctx.translate(-40, -17)
    plaster(ctx, 80, 34, colour, pattern)
    ctx.restore()


def panel(ctx, w, h):
    """The plaster strip; each plaster lies in its own light and ring, as
    the strip waits for the child to pick any one of them."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 30)
    paint(ctx, PALETTE["cream"], 5)
    rounded_rect(ctx, 12, 12, w - 24, h - 24, 22)
    stroke(ctx, PALETTE["wood"], 3)
    for j in range(len(PLASTERS)):
        ctx.save()
        ctx.translate(plaster_slot_x(j) - PLASTER_SLOT / 2, h - PLASTER_SLOT_Y - PLASTER_SLOT / 2)
        tool_glow(ctx, PLASTER_SLOT, PLASTER_SLOT)
        ctx.restore()
        # Any plaster is picked with one tap, so each has its own burst.
        tap_marks(ctx, plaster_slot_x(j), h - PLASTER_SLOT_Y, PLASTER_SLOT / 2 - 4)


def room(ctx, w, h):
    """The clinic: a mint wall with a sunny window over a floor. The window
    is drawn soft and pale, without the bold outline of things to touch,
    and with curtains, so that it reads as part of the wall."""
    floor = h * 0.7
    ctx.rectangle(0, 0, w, floor)
    paint(ctx, PALETTE["mint"], 0)
    ctx.rectangle(0, floor, w, h - floor)
    paint(ctx, PALETTE["floor"], 0)
    ctx.rectangle(0, floor - 4, w, 8)
    fill(ctx, PALETTE["white"])
    x, y, ww, wh = w * 0.68 - 40, h * 0.2 - 30, 80, 60
    rounded_rect(ctx, x, y, ww, wh, 8)
    fill(ctx, lighter(PALETTE["mint"], 0.6))
    rounded_rect(ctx, x + 6, y + 6, ww - 12, wh - 12, 4)
    fill(ctx, lighter(PALETTE["sky"], 0.45))
    ellipse(ctx, x + ww - 22, y + 20, 8, 8)
    fill(ctx, lighter(PALETTE["yellow"], 0.4))
    for dx, dy, r in ((18, 36, 7), (27, 33, 9), (36, 37, 6)):
        ellipse(ctx, x + dx, y + dy, r, r * 0.8)
        fill(ctx, PALETTE["white"])
    ctx.rectangle(x + ww / 2 - 2, y + 6, 4, wh - 12)
    fill(ctx, lighter(PALETTE["mint"], 0.6))
    for side in (0, 1):
        cx = x - 6 + side * (ww + 12)
        ctx.move_to(cx - 10, y - 6)
        ctx.line_to(cx + 10, y - 6)
        ctx.curve_to(cx + 4, y + wh * 0.5, cx + 12, y + wh, cx + 8, y + wh + 8)
        ctx.line_to(cx - 8, y + wh + 8)
        ctx.curve_to(cx - 12, y + wh, cx - 4, y + wh * 0.5, cx - 10, y - 6)
        fill(ctx, darker(PALETTE["mint"], 0.12))


def pictures():
    base = "misc/fifthScene"
    picture(f"{base}/room.png", 480, 320, room)
    for mood in ("calm", "ouch", "happy", "blink"):
        picture(f"{base}/face_{mood}.png", 150, 150, face_picture, mood)
    picture(f"{base}/body.png", 170, 220, body)
    picture(f"{base}/legs.png", 150, 150, legs)
    picture(f"{base}/armRight.png", 400, 66, arm_right)
    picture(f"{base}/armLeft.png", 46, 170, arm_left)
    picture(f"{base}/tear.png", 12, 18, tear)
    picture(f"{base}/mud.png", 220, 110, mud)
    picture(f"{base}/blood.png", 150, 66, blood)
    picture(f"{base}/clean.png", 150, 70, clean_skin)
    picture(f"{base}/healed.png", 150, 70, healed_skin)
    picture(f"{base}/cutLine.png", 190, 34, cut_line)
    picture(f"{base}/cutOpen.png", 180, 26, cut_open)
    picture(f"{base}/torn.png", 76, 96, torn_flap)
    picture(f"{base}/stitch.png", 14, 40, stitch)
    picture(f"{base}/stitchGuide.png", 14, 40, stitch_guide)
    tray_tool(f"{base}/needle.png", needle_and_thread)
    picture(f"{base}/scalpel.png", TRAY_TILE, TRAY_TILE, loose, bladed_scalpel)
    picture(f"{base}/xrayScreen.png", 300, 170, xray_screen)
    picture(f"{base}/xrayScan.png", 8, 150, scan_line)
    picture(f"{base}/tray.png", 190, 150, tray)
    picture(f"{base}/plasterPanel.png", *GRID_SIZE, panel)
    for j, (colour, pattern) in enumerate(PLASTERS, start=1):
        picture(f"misc/AppliedPlaster/{j}.png", 170, 70, plaster, colour, pattern)
        picture(f"{base}/plasterChoice{j}.png", 90, 90, plaster_tile, colour, pattern)
    for i, draw in enumerate(TOOLS):
        if draw is scissors:
            # They lie on the arm after their snip, so they are the tool itself, not a card.
            sticker(f"{base}/tool{i}.png", TRAY_TILE, draw)
        else:
            tray_tool(f"{base}/tool{i}.png", draw)
    picture(f"{base}/closeUp.png", 460, 300, close_up)
    picture(f"{base}/boneLeft.png", 160, 46, bone_piece, True)
    picture(f"{base}/boneRight.png", 160, 46, bone_piece, False)
    picture(f"{base}/clampTool.png", 124, 86, clamp, False)
    picture(f"{base}/clampOn.png", 124, 86, clamp, True)
    picture(f"{base}/boneStrip.png", 150, 54, cast_roll)
    picture(f"{base}/boneWrap.png", 200, 136, cast_on)
    picture(f"{base}/flash.png", 120, 120, flash)
    picture(f"{base}/tapRing.png", 190, 150, bold_ring)
    picture(f"{base}/stitchRing.png", 76, 76, bold_ring)
    picture(f"{base}/stitchZone.png", 100, 100, soft_zone)
    picture(f"{base}/rubArrow.png", 240, 70, rub_arrow)
    picture(f"{base}/starOpen.png", 52, 52, counter_star, PALETTE["white"])
    picture(f"{base}/starFull.png", 52, 52, counter_star, PALETTE["yellow"])
    picture(f"{base}/shelf.png", 150, 90, shelf)
    picture(f"{base}/glow.png", 180, 180, glow)


def sounds():
    # Two quick snips of a pair of scissors: a click and a short metallic ring each.
    snip = mix((0, click(0.12, 0.006, 0.55)), (0, bell(3100, 0.12, 0.03, 0.25)))
    write("sounds/scissor0dragged.mp3", mix((0, snip), (0.16, snip)))


# --- scene files ------------------------------------------------------------------------------

def marker(name, x, y, w, h, **extra):
    """An invisible area: a plain node with a size, centred on (x, y)."""
    return dict({"name": name, "position": [x, y], "size": [w, h], "anchor": [0.5, 0.5]}, **extra)


def shown(*changes):
    return [[frame, flag] for frame, flag in changes]


def visibility(name, *changes):
    return track(name, "visible", shown(*changes))


def tool_tracks(i):
    """The scale of tool i: it grows onto the tray, pulses while it waits,
    lifts while held and, for tools that leave, shrinks away. The game moves
    and hides the tools itself, so nothing else of theirs is keyed."""
    come, (ani0, ani1), pose, out = TOOL_FRAMES[i]
    keys = [[0, 1, 1]] if come is None else [[0, 0, 0], [come[0], 0, 0], [come[1], 1, 1]]
    middle = (ani0 + ani1) // 2
    keys += [[ani0, 1, 1], [middle, 1.15, 1.15], [ani1, 1, 1], [pose - 2, 1, 1], [pose, 1.15, 1.15]]
    if out:
        keys += [[out[0], 1.15, 1.15], [out[1], 0, 0]]
    else:
        keys += [[pose + 10, 1, 1]]
    return track(f"btn{i}", "scale", keys)


def zone_ring(name, x, y, w, h, ring="levels/zone.png"):
    """A target ring over the wound, drawn 100 points across; the scene
    timeline shows it while its step waits."""
    return sprite(name, ring, x, y, scale=[w / 100, h / 100], visible=False, z=6)


# The ring of each tool's zone shows from its highlight until its step fires.
ZONE_WINDOWS = {1: (110, 165), 2: (290, 335), 3: (375, 440)}
# Rings that are not zones. The scissors' zones lie over the whole cut, but
# each pair snips one flap, so their rings sit on the flap still to go; the
# plaster has none, as it is tapped on the tray, not dragged.
FLAP_RINGS = {"flapRingLeft": -70, "flapRingRight": 70}
RING_WINDOWS = {"mudRing": (10, 60), "flapRingLeft": (620, 710), "flapRingRight": (765, 810)}


def needle_waits():
    """The frames from each time the needle is back on the tray until its next stitch."""
    needle_back = [SCENE_ANIMATIONS[-1][2]] + [last for _, last in STITCH_FRAMES[:-1]]
    return list(zip(needle_back, [first for first, _ in STITCH_FRAMES]))


def glow_windows():
    """The frames in which the tray's glow marks the tool waiting there:
    from each tool's highlight until it is picked up, and while the needle
    waits for its next stitch."""
    windows = [(first, pose) for _, (first, _), pose, _ in TOOL_FRAMES] + needle_waits()
    changes = [(0, False)]
    for first, last in sorted(windows):
        changes += [(first, True), (last, False)]
    return changes



# --- guides: how each step is done ------------------------------------------------------------

ARROW_BEND = -0.2  # the drag arrows bow right of the way, off the girl
STITCH_AT = [(WOUND[0] - 60 + 40 * k, WOUND[1]) for k in range(4)]
FLAP_AT = [(WOUND[0] + dx, WOUND[1] + 22) for dx in FLAP_RINGS.values()]  # the left flap, then the right
RUBBED = (0, 2)  # the sponge and the antiseptic's swab are rubbed over the wound
RUB_AT = (WOUND[0], WOUND[1] + 42)  # on the ring round the wound, where the drag arrow ends: bring it, then rub
SCENE_FRAMES = {name: (first, last) for name, first, last in SCENE_ANIMATIONS}


def soft_zone(ctx, w, h):
    """The stitches' zone, only a faint dashed edge round the cut, so
    that the bold ring on the next stitch inside it is the one to follow."""
    ctx.set_dash([12, 9])
    ellipse(ctx, w / 2, h / 2, w / 2 - 5, h / 2 - 5)
    stroke(ctx, lighter(PALETTE["yellow"], 0.5), 4)
    ctx.set_dash([])


def counter_star(ctx, w, h, colour):
    """A tap counter's star: pale while its tap is still to come, gold once
    it is done, like the stars a child earns."""
    star(ctx, w / 2, h / 2 + 1, w / 2 - 3, w / 5)
    paint(ctx, colour, 3)


def burst(ctx, w, h, r):
    tap_marks(ctx, w / 2, h - 12, r)


def tap_burst(name, spot, r, changes, z=9):
    """Tap marks round the top of `spot` (y up), `r` from it: the sprite
    and its visibility track, shown at `changes`."""
    reach = r * 1.4 + 12
    w, h = round(2 * reach), round(reach + 12)
    picture(f"misc/fifthScene/{name}.png", w, h, burst, r)
    x, y = spot
    return sprite(name, f"fifthScene/{name}.png", x, y + h / 2 - 12, visible=False, z=z), visibility(name, *changes)


def arrow(name, start, end, changes, clear=(70, 60), z=9):
    """A drag arrow from `start` to `end`: the sprite and its visibility
    track, shown at `changes`."""
    path = f"fifthScene/{name}.png"
    centre = drag_arrow(path, start, end, ARROW_BEND, clear=clear)
    return sprite(name, path, *centre, visible=False, z=z), visibility(name, *changes)


def offered(i):
    """While tool i's highlight loops on the tray."""
    return while_offered(*TOOL_FRAMES[i][1])


def waiting(first, last):
    return [(0, False), (first, True), (last, False)]


def scene_guides():
    """The arrows, rings and tap marks of the arm scene, each shown while its
    step waits: (sprites, tracks)."""
    guides = [arrow(f"dragArrow{i}", TOOL_HOMES[i], WOUND, offered(i)) for i in (0, 1, 2, 3)]
    guides += [arrow(f"dragArrow{i}", TOOL_HOMES[i], FLAP_AT[i - 4], offered(i), clear=(70, 50)) for i in (4, 5)]
    for k, window in enumerate(needle_waits()):
        guides.append(arrow(f"needleArrow{k}", NEEDLE_HOME, STITCH_AT[k], waiting(*window), clear=(70, 40)))
        # The ring round the one stitch to make next, inside the stitches' zone.
        ring = f"stitchRing{k}"
        guides.append((sprite(ring, "fifthScene/stitchRing.png", *STITCH_AT[k], visible=False, z=7),
                       visibility(ring, *waiting(*window))))
    guides += [(sprite(f"rubArrow{i}", "fifthScene/rubArrow.png", *RUB_AT, visible=False, z=9),
                visibility(f"rubArrow{i}", *waiting(TOOL_FRAMES[i][1][0], TOOL_FRAMES[i][3][0]))) for i in RUBBED]
    cut_waits = (SCENE_FRAMES["CutterShow"][1], SCENE_FRAMES["CutterWorking"][0])
    guides.append(tap_burst("tapCut", CUT_AT, 30, waiting(*cut_waits)))
    # The same ring as round the clamp's taps: tap inside it.
    guides.append((sprite("cutRing", "fifthScene/tapRing.png", *CUT_AT, scale=0.8, visible=False, z=7),
                   visibility("cutRing", *waiting(*cut_waits))))
    guides.append(tap_burst("tapPlaster", TOOL_HOMES[6], TRAY_TILE * 0.58, offered(6), z=11))
    # The plaster is the one tray tool that is tapped, and the level hides
    # its own hand there: without this one the child drags it like the rest.
    hand, hand_tracks = tapping_hand("plasterHand", TOOL_HOMES[6], TOOL_FRAMES[6][1])
    return [sprite_ for sprite_, _ in guides] + [hand], [track_ for _, track_ in guides] + hand_tracks


def tapping_hand(name, spot, highlight):
    """A pointing hand that taps `spot` once in each turn of a highlight
    loop (first, last), shown while it loops: the sprite and its tracks."""
    first, last = highlight
    x, y = spot
    up = [x + 14, y + 22]
    beat = (last - first) // 4
    return (sprite(name, "levels/handPointer.png", *up, anchor=[0.25, 0.95], visible=False, z=11),
            [visibility(name, *while_offered(first, last)),
             track(name, "position", [[first, *up], [first + beat, x, y], [first + 2 * beat, x, y],
                                      [first + 3 * beat, *up], [last, *up]])])


def fifth_scene():
    wx, wy = WOUND
    children = [
        sprite("room", "fifthScene/room.png", 0, 0, anchor=[0, 0], scale=2),
        {"name": "Girl", "position": list(GIRL_AT), "file": "fifthGirl.csb", "z": 1},
        sprite("item3", "fifthScene/clean.png", wx, wy, opacity=0, z=2),
        sprite("item2", "fifthScene/blood.png", wx, wy, z=3),
        sprite("healed", "fifthScene/healed.png", wx, wy, opacity=0, z=4),
        sprite("dummy0", "fifthScene/mud.png", wx, wy + 5, z=4),
        sprite("cutOpen", "fifthScene/cutOpen.png", wx, wy, visible=False, z=5),
        sprite("tornLeft", "fifthScene/torn.png", wx - 70, wy + 10, visible=False, z=6),
        sprite("tornRight", "fifthScene/torn.png", wx + 70, wy + 10, visible=False, z=6),
        sprite("item1", "fifthScene/cutLine.png", wx, wy + 4, visible=False, z=6),
        marker("item0", wx, wy, 10, 10),
        zone_ring("dummy1", wx, wy, 240, 120),
        zone_ring("dummy2", wx, wy, 160, 90),
        zone_ring("dummy3", wx, wy, 160, 90),
        zone_ring("dummy4", wx, wy, 160, 100),
        zone_ring("dummy5", wx, wy, 160, 100),
        *(zone_ring(name, wx + dx, wy + 22, 110, 110) for name, dx in FLAP_RINGS.items()),
        zone_ring("mudRing", wx, wy + 5, 250, 140),
        marker("dummy6", wx, wy, 10, 10),
        zone_ring("stitchNeedle", wx, wy, 190, 70, "fifthScene/stitchZone.png"),
        sprite("AppledPluster", "AppliedPlaster/1.png", wx, wy, visible=False, z=8),
        sprite("xrayScreen", "fifthScene/xrayScreen.png", wx, wy + 10, visible=False, z=9),
        sprite("xrayScan", "fifthScene/xrayScan.png", wx - 130, wy + 10, visible=False, z=9),
        sprite("cutterFx", "fifthScene/scalpel.png", wx - 90, wy + 40, visible=False, scale=1.1, z=9),
        sprite("roundstar", "levels/roundstar.png", wx, wy, visible=False, z=9),
        sprite("tray", "fifthScene/tray.png", *TRAY, z=9),
        sprite("trayGlow", "fifthScene/glow.png", *TRAY, visible=False, z=9),
    ]
    for k in range(4):
        children += [sprite(f"{name}{k}", f"fifthScene/{name}.png", wx - 60 + 40 * k, wy, visible=False, z=7)
                     for name in ("stitch", "stitchGuide")]
    children += [sprite(f"btn{i}", f"fifthScene/tool{i}.png", x, y, z=10) for i, (x, y) in enumerate(TOOL_HOMES)]
    children += [
        sprite("needle", "fifthScene/needle.png", *NEEDLE_HOME, visible=False, z=10),
        {"name": "bonejoiningBg", "position": [0, 0], "size": [960, 640], "file": "fifthBonejoining.csb", "z": 12},
        {"name": "plastergrid", "position": list(GRID_AT), "size": list(GRID_SIZE), "visible": False, "z": 13,
         "children": [sprite("panel", "fifthScene/plasterPanel.png", GRID_SIZE[0] / 2, GRID_SIZE[1] / 2)] + [
             sprite(f"btn{j}", f"fifthScene/plasterChoice{j + 1}.png", plaster_slot_x(j), PLASTER_SLOT_Y, z=1) for j in range(5)] + [
             # The level shows no hand on its last step; this one, shown and
             # hidden with the strip, says to tap a plaster, not drag it.
             sprite("choiceHand", "levels/handPointer.png", plaster_slot_x(2) + 8, PLASTER_SLOT_Y - 14,
                    anchor=[0.25, 0.95], z=2)]},
        {"name": "HandPointerBg", "position": list(TRAY), "visible": False, "z": 14, "children": [
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]},
    ]

    animations = []
    for i, (_, highlight, _, out) in enumerate(TOOL_FRAMES):
        animations.append(anim(f"btnAni{i}", *highlight))
    animations += [anim(name, first, last) for name, first, last in SCENE_ANIMATIONS]
    animations += [anim(f"stitchApply{k}", first, last) for k, (first, last) in enumerate(STITCH_FRAMES)]
    animations.append(anim("NeedleOut", *NEEDLE_OUT))

    tracks = [tool_tracks(i) for i in range(len(TOOL_FRAMES))]
    tracks += [visibility(f"dummy{k}", (0, False), (first, True), (last, False))
               for k, (first, last) in ZONE_WINDOWS.items()]
    tracks += [visibility(name, (0, False), (first, True), (last, False))
               for name, (first, last) in RING_WINDOWS.items()]
    tracks.append(track("trayGlow", "visible", shown(*glow_windows())))
    guides, guide_tracks = scene_guides()
    children += guides
    tracks += guide_tracks
    tracks += [
        # The x-ray: the film comes up over the arm and a scan line runs across it.
        visibility("xrayScreen", (0, False), (165, True), (285, False)),
        track("xrayScreen", "scale", [[0, 0, 0], [165, 0, 0], [185, 1, 1], [265, 1, 1], [285, 0, 0]]),
        visibility("xrayScan", (0, False), (185, True), (265, False)),
        track("xrayScan", "position", [[0, wx - 130, wy + 10], [185, wx - 130, wy + 10], [225, wx + 130, wy + 10],
                                       [265, wx - 130, wy + 10]]),
        # The scalpel waits at the line's start, then runs along it and opens the cut.
        visibility("item1", (0, False), (440, True), (560, False)),
        track("item1", "scale", [[0, 0, 1], [440, 0, 1], [470, 1, 1]]),
        visibility("cutterFx", (0, False), (440, True), (560, False)),
        track("cutterFx", "position", [[0, wx - 90, wy + 40], [490, wx - 90, wy + 40], [555, wx + 90, wy + 40]]),
        track("cutterFx", "rotation", [[0, 0], [440, 0], [460, -20], [480, 0]]),
        visibility("cutOpen", (0, False), (490, True)),
        track("cutOpen", "scale", [[0, 0, 1], [490, 0, 1], [555, 1, 1]]),
        # Each stitch closes a quarter of the cut.
        track("cutOpen", "opacity", [[0, 255]] + [key for k, (first, last) in enumerate(STITCH_FRAMES)
                                                  for key in ([first, 255 - 60 * k], [last, 195 - 60 * k])]),
        # Under the fading cut, the skin closes as the stitches go in.
        track("healed", "opacity", [[0, 0]] + [key for k, (first, last) in enumerate(STITCH_FRAMES)
                                               for key in ([first, 64 * k], [last, min(255, 64 * (k + 1))])]),
        visibility("tornLeft", (0, False), (555, True)),
        visibility("tornRight", (0, False), (555, True)),
        # The scissors snip where they were dropped and the torn edges fall away.
        track("btn4", "rotation", [[0, 0], [710, 0], [722, -25], [734, 15], [746, -25], [758, 0]]),
        track("tornLeft", "position", [[0, wx - 70, wy + 10], [720, wx - 70, wy + 10], [760, wx - 100, wy - 160]]),
        track("tornLeft", "opacity", [[0, 255], [720, 255], [760, 0]]),
        track("btn5", "rotation", [[0, 0], [810, 0], [822, 25], [834, -15], [846, 25], [858, 0]]),
        track("tornRight", "position", [[0, wx + 70, wy + 10], [820, wx + 70, wy + 10], [860, wx + 100, wy - 160]]),
        track("tornRight", "opacity", [[0, 255], [820, 255], [860, 0]]),
        # One pair of scissors: the first leaves the arm as the second comes onto the tray, and that
        # one is cleared away under the close-up.
        track("btn4", "opacity", [[0, 255], [TOOL_FRAMES[5][0][0], 255], [TOOL_FRAMES[5][0][1], 0]]),
        track("btn5", "opacity", [[0, 255], [870, 255], [900, 0]]),
        # The needle shows only outside the stitches, when the game shows it too.
        visibility("needle", (0, False), (920, True), (STITCH_FRAMES[0][0], False), (NEEDLE_OUT[0], True),
                   (NEEDLE_OUT[1], False)),
        track("needle", "opacity", [[0, 0], [920, 0], [950, 255], [NEEDLE_OUT[0], 255], [NEEDLE_OUT[1] - 5, 0]]),
        visibility("stitchNeedle", (0, False), (920, True), (NEEDLE_OUT[0], False)),
    ]
    tracks += [visibility(f"stitch{k}", (0, False), (first, True)) for k, (first, _) in enumerate(STITCH_FRAMES)]
    # The stitches still to make show dashed, so the count left is there to see.
    tracks += [visibility(f"stitchGuide{k}", (0, False), (SCENE_ANIMATIONS[-1][1], True), (first, False))
               for k, (first, _) in enumerate(STITCH_FRAMES)]
    tracks += [track(f"stitch{k}", "scale", [[0, 0, 0], [first, 0, 0], [first + 20, 1.3, 1.3], [last, 1, 1]])
               for k, (first, last) in enumerate(STITCH_FRAMES)]
    scene("fifthScene.csb", children, fps=FPS, animations=animations, tracks=tracks)


def fifth_girl():
    """The patient; both her timelines hold every track. Expe2 is the face
    that hurts (frame 260 inside it), Expe1 the calm one (frame 355 inside
    it) and Expe3 the happy one at the end."""
    children = [
        sprite("legs", "fifthScene/legs.png", 0, -175),
        sprite("armLeft", "fifthScene/armLeft.png", -100, -10, rotation=8),
        sprite("body", "fifthScene/body.png", 0, 0),
        sprite("armRight", "fifthScene/armRight.png", 60, 60, anchor=[0, 0.5]),
        sprite("face", "fifthScene/face_calm.png", 0, 180, z=1, children=[
            sprite("tear", "fifthScene/tear.png", 50, 70, visible=False)]),
    ]
    tracks = [
        track("face", "picture", [[0, "fifthScene/face_calm.png"], [200, "fifthScene/face_ouch.png"],
                                  [300, "fifthScene/face_calm.png"], [392, "fifthScene/face_blink.png"],
                                  [396, "fifthScene/face_calm.png"], [410, "fifthScene/face_happy.png"]]),
        track("face", "rotation", [[0, 0], [200, 0], [215, -6], [230, 6], [245, -6], [260, 0], [275, 6],
                                   [290, 0]]),
        track("face", "position", [[0, 0, 180], [410, 0, 180], [430, 0, 195], [455, 0, 180], [480, 0, 195],
                                   [500, 0, 180]]),
        visibility("face/tear", (0, False), (200, True), (290, False)),
        track("face/tear", "position", [[0, 50, 70], [200, 50, 70], [290, 52, 30]]),
    ]
    scene("fifthGirl.csb", children, size=(0, 0), fps=FPS,
          animations=[anim("Expe2", 200, 290), anim("Expe1", 300, 400), anim("Expe3", 410, 500)], tracks=tracks)


# Where the broken bones lie before the clamp's taps and after each: the
# left and right piece's centres and how far each is tilted. Each tap plays
# one squeeze, "BoneJoin" + k, that takes them from step k to step k + 1.
BONE_STEPS = [(355, 620, 20), (375, 600, 13), (393, 579, 6), (410, 560, 0)]
BONE_JOINS = [(230 + 40 * k, 260 + 40 * k) for k in range(3)]
CLAMP_ON = 220  # the end of "ScissorShow", the clamp closing on the break


ITEM_OFFERS = [(100, 150), (400, 470)]  # the clamp's and the strip's highlight loops


def close_up_guides():
    """A ring and tap marks round the clamp while it waits for its taps:
    tap here, and the bones' gap shrinking with each tap shows how far there
    is to go; and the arrow each item is dragged along: (sprites, tracks)."""
    taps = waiting(CLAMP_ON, BONE_JOINS[-1][0])
    guides = [(sprite("tapRing", "fifthScene/tapRing.png", *BONE_GAP, visible=False, z=4), visibility("tapRing", *taps)),
              tap_burst("tapClamp", BONE_GAP, 78, taps, z=4)]
    guides += [arrow(f"itemArrow{n}", home, BONE_GAP, while_offered(*ITEM_OFFERS[n]), clear=(80, 70), z=4)
               for n, home in enumerate((CLAMP_HOME, STRIP_HOME))]
    sprites, tracks = tap_counter()
    return [sprite_ for sprite_, _ in guides] + sprites, [track_ for _, track_ in guides] + tracks


def tap_counter():
    """A row of stars just under the clamp's tap marks, one for each tap
    it wants: the star whose tap comes next glows, and each pops and turns
    gold as its tap squeezes, so a tap plainly fills a star; how many taps
    are left, without a number."""
    sprites, tracks = [], []
    waits = [CLAMP_ON] + [last for _, last in BONE_JOINS[:-1]]
    for k, ((first, last), wait) in enumerate(zip(BONE_JOINS, waits)):
        name, glow_name = f"tapStar{k}", f"tapStarGlow{k}"
        x, y = BONE_GAP[0] + 60 * (k - (len(BONE_JOINS) - 1) / 2), BONE_GAP[1] - 110
        sprites += [sprite(glow_name, "fifthScene/glow.png", x, y, scale=0.5, visible=False, z=4),
                    sprite(name, "fifthScene/starOpen.png", x, y, visible=False, z=4)]
        tracks += [visibility(glow_name, *waiting(wait, first)),
                   visibility(name, *waiting(CLAMP_ON, BONE_JOINS[-1][1])),
                   track(name, "picture", [[0, "fifthScene/starOpen.png"], [first, "fifthScene/starFull.png"]]),
                   track(name, "scale", [[0, 1, 1], [first, 1, 1], [first + 10, 1.5, 1.5], [last, 1, 1]])]
    return sprites, tracks


def bone_tracks():
    """The bones rest at each step from the end of one squeeze to the start
    of the next."""
    gy = BONE_GAP[1]
    rests = [0] + [last for _, last in BONE_JOINS]
    starts = [first for first, _ in BONE_JOINS] + [None]
    keys = {"position": ([], []), "rotation": ([], [])}
    for (left, right, tilt), rest, start in zip(BONE_STEPS, rests, starts):
        for frame in [rest] + ([start] if start is not None else []):
            keys["position"][0].append([frame, left, gy])
            keys["position"][1].append([frame, right, gy])
            keys["rotation"][0].append([frame, -tilt])
            keys["rotation"][1].append([frame, tilt])
    return [track(f"bones/{bone}", prop, sides[n]) for prop, sides in keys.items()
            for n, bone in enumerate(("boneLeft", "boneRight"))]


def fifth_bonejoining():
    gx, gy = BONE_GAP
    cx, cy = CLOSE_UP
    children = [
        sprite("xrayBg", "fifthScene/closeUp.png", cx, cy, visible=False),
        sprite("shelf", "fifthScene/shelf.png", 394, 100, visible=False),
        sprite("shelfGlow", "fifthScene/glow.png", *CLAMP_HOME, scale=[1.1, 0.8], visible=False),
        {"name": "bones", "position": [0, 0], "visible": False, "z": 1, "children": [
            sprite("boneLeft", "fifthScene/boneLeft.png", BONE_STEPS[0][0], gy, rotation=-BONE_STEPS[0][2]),
            sprite("boneRight", "fifthScene/boneRight.png", BONE_STEPS[0][1], gy, rotation=BONE_STEPS[0][2])]},
        # A faint cast round the whole arm where the strip goes: the bandage
        # wraps her arm, not the bone alone.
        sprite("castGuide", "fifthScene/boneWrap.png", gx, gy, opacity=120, visible=False, z=1),
        sprite("dummy", "levels/zone.png", gx, gy, scale=[1.2, 1.0], visible=False, z=2),
        sprite("Scissor", "fifthScene/clampOn.png", gx, gy, visible=False, z=3),
        sprite("joinFlash", "fifthScene/flash.png", gx, gy, visible=False, z=4),
        sprite("plasterWrap", "fifthScene/boneWrap.png", gx, gy, visible=False, z=4),
        sprite("item0", "fifthScene/clampTool.png", *CLAMP_HOME, scale=0, z=5),
        sprite("item1", "fifthScene/boneStrip.png", *STRIP_HOME, scale=0, z=5),
    ]
    animations = [anim("XrayBgCome", 1, 40), anim("itemAni0", *ITEM_OFFERS[0]), anim("ScissorShow", 170, CLAMP_ON)]
    animations += [anim(f"BoneJoin{k}", first, last) for k, (first, last) in enumerate(BONE_JOINS)]
    animations += [anim("plasterCome", 350, 390), anim("itemAni1", *ITEM_OFFERS[1]), anim("plasterApply", 490, 530),
                   anim("XrayBgOut", 540, 580)]
    tracks = [
        visibility("xrayBg", (0, False), (1, True), (580, False)),
        track("xrayBg", "scale", [[0, 0.2, 0.2], [1, 0.2, 0.2], [30, 1, 1], [540, 1, 1], [575, 0.2, 0.2]]),
        visibility("shelf", (0, False), (20, True), (560, False)),
        visibility("bones", (0, False), (20, True), (575, False)),
        # Both items grow in, pulse while they wait and lift while held
        # (frames 160 and 480); the game hides each once it is dropped.
        track("item0", "scale", [[0, 0, 0], [20, 0, 0], [40, 1, 1], [100, 1, 1], [125, 1.15, 1.15], [150, 1, 1],
                                 [158, 1, 1], [160, 1.2, 1.2]]),
        track("item1", "scale", [[0, 0, 0], [350, 0, 0], [390, 1, 1], [400, 1, 1], [435, 1.15, 1.15], [470, 1, 1],
                                 [478, 1, 1], [480, 1.2, 1.2]]),
        # The shelf glows under the item that waits there.
        visibility("shelfGlow", (0, False), (100, True), (160, False), (400, True), (480, False)),
        track("shelfGlow", "position", [[0, *CLAMP_HOME], [390, *CLAMP_HOME], [391, *STRIP_HOME]]),
        # The drop ring is empty each time: the clamp has let go of the
        # mended bone before the cast comes.
        visibility("dummy", (0, False), (40, True), (170, False), (390, True), (490, False)),
        visibility("castGuide", (0, False), (390, True), (490, False)),
        # The clamp closes on the break; each tap squeezes the bones a big step closer.
        visibility("Scissor", (0, False), (170, True), (BONE_JOINS[-1][1] + 5, False)),
        track("Scissor", "scale", [[0, 0, 0], [170, 0, 0], [195, 1.2, 1.2], [220, 1, 1]] + [
            key for first, last in BONE_JOINS for key in ([first, 1, 1], [first + 10, 0.8, 0.8], [last, 1, 1])]),
        *bone_tracks(),
        visibility("joinFlash", (0, False), (310, True), (345, False)),
        track("joinFlash", "scale", [[0, 0.3, 0.3], [310, 0.3, 0.3], [340, 1.6, 1.6]]),
        visibility("plasterWrap", (0, False), (490, True), (575, False)),
        track("plasterWrap", "scale", [[0, 0, 1], [490, 0, 1], [530, 1, 1]]),
    ]
    guides, guide_tracks = close_up_guides()
    scene("fifthBonejoining.csb", children + guides, fps=FPS, animations=animations, tracks=tracks + guide_tracks)


# The cut line's middle, where the tap goes.
CUT_AT = (WOUND[0], WOUND[1] + 4)
# The paths, by number: from where the gesture starts to where it ends.
HAND_PATHS = {
    0: (TRAY, WOUND),                                  # a tool (or the needle) onto the wound
    1: ((CUT_AT[0] + 70, CUT_AT[1] - 80), CUT_AT),        # tap the line to cut
    2: (CLAMP_HOME, BONE_GAP),                         # the clamp (then the strip) onto the break
    3: ((BONE_GAP[0] + 70, BONE_GAP[1] - 80), BONE_GAP),  # tap the clamp
}


if __name__ == "__main__":
    pictures()
    sounds()
    fifth_scene()
    fifth_girl()
    fifth_bonejoining()
    hand_paths("fifthHandPointerBg.csb", HAND_PATHS)
