"""Stand-ins for level 6, the pendant and the dress-up.

Run from the repository root: /usr/bin/python3 tools/standins/level6.py
Writes the pictures, sounds, particle file and scene files (JSON) of the
last level under resources/. The shared level files (story and completion
cards, hand pointer, frame, popup sounds) come from levels.py.

The level is laid out to be played by eye: the stones come up on a board,
each tool slides in at the bottom right and the hand shows the way onto the
stone, the chains lie in a strip at the bottom, the girls stand in a row,
and the chosen girl is drawn large enough, with her pendant, earring and
hand item, for a photo of her to show all of them.

Timeline frames run in the order of play, so that whatever a later
animation shows, an earlier one has already left behind.
"""
import math

import cairo

from art import (INK, LINE, PALETTE, PATIENTS, darker, ellipse, fill, head, heart, lighter, line_for, paint,
                 particles, picture, polygon, rounded_rect, shine, star, stroke, tube)
from frontend import anim, scene, sprite, track
from clinic import drag_arrow, radial_glow, tap_marks
from levels import check_mark, ring, visibility, while_offered
from signs import rub_arrow
from synth import bell, buzz, click, mix, pop, rub, write

# --- drawing ----------------------------------------------------------------------------------

GOLD, SILVER = PALETTE["yellow"], PALETTE["steel"]


def regular(cx, cy, radius, sides, turn=0.0):
    return [(cx + radius * math.cos(turn + 2 * math.pi * k / sides),
             cy + radius * math.sin(turn + 2 * math.pi * k / sides)) for k in range(sides)]


def gem_path(ctx, cut, cx, cy, r):
    """The outline of a cut stone `2r` across."""
    if cut == "heart":
        heart(ctx, cx, cy + r * 0.08, r * 2.1)
    elif cut == "oval":
        ellipse(ctx, cx, cy, r * 0.74, r)
    elif cut == "round":
        ellipse(ctx, cx, cy, r, r)
    elif cut == "drop":
        ctx.move_to(cx, cy - r)
        ctx.curve_to(cx + r * 0.3, cy - r * 0.4, cx + r * 0.8, cy, cx + r * 0.8, cy + r * 0.35)
        ctx.arc(cx, cy + r * 0.35, r * 0.8, 0, math.pi)
        ctx.curve_to(cx - r * 0.8, cy, cx - r * 0.3, cy - r * 0.4, cx, cy - r)
        ctx.close_path()
    elif cut == "square":
        a, b = r * 0.8, r * 0.55
        polygon(ctx, [(cx - a, cy - b), (cx - b, cy - a), (cx + b, cy - a), (cx + a, cy - b), (cx + a, cy + b),
                      (cx + b, cy + a), (cx - b, cy + a), (cx - a, cy + b)])
    else:
        polygon(ctx, regular(cx, cy, r, 6, math.pi / 6))


def gem(ctx, cx, cy, r, colour, cut, line):
    """A shining cut stone: its colour, a smaller facet table, facet lines
    and sparkles."""
    gem_path(ctx, cut, cx, cy, r)
    paint(ctx, colour, line)
    ctx.save()
    gem_path(ctx, cut, cx, cy, r * 0.94)
    ctx.clip()
    gem_path(ctx, cut, cx, cy - r * 0.06, r * 0.55)
    fill(ctx, lighter(colour, 0.35))
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        ctx.move_to(cx + r * 0.35 * math.cos(a), cy - r * 0.06 + r * 0.35 * math.sin(a))
        ctx.line_to(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a))
        stroke(ctx, lighter(colour, 0.55), max(1.0, line * 0.4))
    ctx.restore()
    shine(ctx, cx - r * 0.3, cy - r * 0.38, r * 0.2, r * 0.1, 0.8)
    star(ctx, cx - r * 0.32, cy - r * 0.1, r * 0.16, r * 0.04, 4)
    fill(ctx, PALETTE["white"])
    star(ctx, cx + r * 0.36, cy + r * 0.3, r * 0.1, r * 0.025, 4)
    fill(ctx, PALETTE["white"])


def shining_stone(ctx, w, h, colour, cut):
    gem(ctx, w / 2, h / 2, w * 0.4, colour, cut, line_for(w))


SMUDGE = (120, 110, 100)


def polish_layer(ctx, w, h, colour, cut):
    """The milky dullness and the dirty fingerprints over the stone that
    polishing takes off."""
    gem_path(ctx, cut, w / 2, h / 2, w * 0.4)
    paint(ctx, lighter(colour, 0.6), line_for(w), shade=False)
    ctx.save()
    gem_path(ctx, cut, w / 2, h / 2, w * 0.36)
    ctx.clip()
    for x, y, r in ((0.36, 0.38, 26), (0.62, 0.5, 30), (0.42, 0.66, 22)):
        ellipse(ctx, w * x, h * y, r, r * 0.8)
        fill(ctx, SMUDGE, 0.8)
        for across in (0.35, 0.6, 0.85):
            ellipse(ctx, w * x, h * y, r * across, r * across * 0.8)
            stroke(ctx, darker(SMUDGE, 0.35), 2.5)
    ctx.restore()


def rough_layer(ctx, w, h, colour, cut):
    """The grey rock round the stone before it is drilled out: lumpy, with
    cracks and a broken gap in the middle, where the stone shows through,
    twinkling, big enough to say why the rock is drilled away."""
    points = regular(w / 2, h / 2, w * 0.46, 11, 0.3)
    points = [(x + 7 * math.sin(5 * k), y + 7 * math.cos(3 * k)) for k, (x, y) in enumerate(points)]
    polygon(ctx, points)
    paint(ctx, PALETTE["grey"], line_for(w))
    for x, y, r in ((0.34, 0.36, 16), (0.64, 0.3, 12), (0.7, 0.64, 18), (0.36, 0.7, 13)):
        ellipse(ctx, w * x, h * y, r, r * 0.7)
        fill(ctx, darker(PALETTE["grey"], 0.2))
    for crack in (((0.2, 0.5), (0.34, 0.54), (0.42, 0.46)), ((0.6, 0.8), (0.58, 0.68), (0.68, 0.58))):
        ctx.move_to(w * crack[0][0], h * crack[0][1])
        for x, y in crack[1:]:
            ctx.line_to(w * x, h * y)
        stroke(ctx, INK, 3)
    gap = regular(w * 0.52, h * 0.5, w * 0.26, 9, 0.2)
    polygon(ctx, [(x + 5 * math.sin(7 * k), y + 5 * math.cos(4 * k)) for k, (x, y) in enumerate(gap)])
    paint(ctx, darker(PALETTE["grey"], 0.45), line_for(w), shade=False)
    gem(ctx, w * 0.52, h * 0.5, w * 0.19, colour, cut, line_for(w))
    star(ctx, w * 0.62, h * 0.38, w * 0.07, w * 0.02, 4)
    fill(ctx, PALETTE["white"])


DUST_CRUMBS = 70


def dust(ctx, w, h):
    """Crumbs of rock left on the stone by the drill, scattered with gaps
    between them, so the stone's own colour and cut show through: a stone
    still dusty, not a heap of gravel. There is no hole or mark in it, which
    would read as a spot to touch before the drilling starts."""
    for k in range(DUST_CRUMBS):
        a, r = k * 2.39996, w * 0.42 * math.sqrt((k + 0.5) / DUST_CRUMBS)
        size = 4 + k % 5
        ellipse(ctx, w / 2 + r * math.cos(a), h / 2 + r * math.sin(a), size, size * 0.8)
        paint(ctx, (200, 190, 175) if k % 3 else (150, 140, 130), 1.5, shade=False)


def sheen(ctx, w, h):
    """The gloss that rubbing leaves: white streaks and a twinkle."""
    for k in range(4):
        x = w * (0.2 + 0.18 * k)
        ctx.move_to(x, h * 0.82)
        ctx.line_to(x + w * 0.26, h * 0.18)
        stroke(ctx, PALETTE["white"], 10 - 2 * k)
    star(ctx, w * 0.74, h * 0.26, 22, 5, 4)
    fill(ctx, PALETTE["white"])


def necklace(ctx, w, h, colour, bead):
    """A chain hanging as a U from both top corners to the ring at the
    bottom centre, where the stone hangs."""
    ring_y = h - 14
    points = [(w / 2 + (w / 2 - 10) * math.cos(a), 10 + (ring_y - 20) * math.sin(a))
              for a in (math.pi * (1 - k / 20) for k in range(21))]
    points = [(x, 10 + (ring_y - 20) * (1 - ((x - w / 2) / (w / 2 - 10)) ** 2)) for x, _ in points]
    if bead == "cord":
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        stroke(ctx, INK, 12)
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        stroke(ctx, colour, 7)
    for i, (x, y) in enumerate(points):
        if bead == "link":
            ellipse(ctx, x, y, 8.5, 6)
            stroke(ctx, INK, 8)
            ellipse(ctx, x, y, 8.5, 6)
            stroke(ctx, colour, 4.5)
        elif bead == "pearl":
            ellipse(ctx, x, y, 8, 8)
            paint(ctx, colour, 2)
            shine(ctx, x - 2.5, y - 3, 3, 2, 0.9)
        elif bead == "mixed":
            ellipse(ctx, x, y, 7, 7)
            paint(ctx, (PALETTE["red"], PALETTE["blue"], PALETTE["yellow"], PALETTE["green"])[i % 4], 2)
        elif i % 5 == 0:
            ellipse(ctx, x, y, 5, 5)
            paint(ctx, GOLD, 1.5)
    ellipse(ctx, w / 2, ring_y, 9, 9)
    stroke(ctx, INK, 8)
    ellipse(ctx, w / 2, ring_y, 9, 9)
    stroke(ctx, GOLD, 4)


def earring(ctx, w, h, colour, charm):
    """A gold loop at the top and the charm hanging from it."""
    line = line_for(w)
    # A plain round loop: a hook's point reads as an arrow on the small tiles.
    for ink, width in ((INK, 7), (GOLD, 4)):
        ellipse(ctx, w / 2, 10, 7, 7)
        stroke(ctx, ink, width)
    cx, cy, r = w / 2, 34 + (h - 36) / 2, (h - 40) / 2
    # The stem runs into the charm, down to a heart's dip, so no charm hangs loose.
    tube(ctx, [(w / 2, 17), (w / 2, cy - r * (0.45 if charm == "heart" else 0.8))], 3, GOLD, 1.5)
    if charm == "star":
        star(ctx, cx, cy, r)
        paint(ctx, colour, line)
    elif charm == "hoop":
        ellipse(ctx, cx, cy, r, r)
        ctx.new_sub_path()
        ellipse(ctx, cx, cy, r * 0.7, r * 0.7)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        paint(ctx, colour, line)
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    elif charm == "heart":
        heart(ctx, cx, cy, r * 2)
        paint(ctx, colour, line)
    elif charm == "tassel":
        for k in range(-3, 4):
            tube(ctx, [(cx, cy - r * 0.4), (cx + k * 6, cy + r)], 3, colour, 1.2)
        ellipse(ctx, cx, cy - r * 0.5, 11, 11)
        paint(ctx, GOLD, line)
    elif charm == "moon":
        ctx.arc(cx, cy, r, math.pi * 0.3, math.pi * 1.7)
        ctx.arc_negative(cx + r * 0.5, cy - r * 0.1, r * 0.8, math.pi * 1.45, math.pi * 0.55)
        ctx.close_path()
        paint(ctx, colour, line)
    else:
        gem(ctx, cx, cy, r, colour, "drop", line)
        return
    shine(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.2, r * 0.1, 0.7)


EARRING_SIZE = (80, 110)
HAND_ITEM_SIZE = (110, 110)
EARRING_PAIR_STEP = (50, 15)  # the second of a pair hangs beside the first, a little lower


def earring_pair(ctx, w, h, colour, charm):
    """Two alike earrings, one hanging a little behind the other: a pair
    says earrings where one charm alone could be any trinket."""
    size = (w - EARRING_PAIR_STEP[0], h - EARRING_PAIR_STEP[1])
    for step in (EARRING_PAIR_STEP, (0, 0)):
        ctx.save()
        ctx.translate(*step)
        earring(ctx, *size, colour, charm)
        ctx.restore()


def hand_item(ctx, w, h, colour, kind):
    """A thing to hold, its handle or stem through the picture's middle,
    where the girl's fist closes on it; the rest stands above her hand,
    but for the bag, which hangs from it."""
    s, line = w, line_for(w)
    if kind == "bag":
        tube(ctx, [(s * 0.3, s * 0.64), (s * 0.5, s * 0.4), (s * 0.7, s * 0.64)], 5, darker(colour, 0.2), 2.5,
             curved=True)
        ctx.move_to(s * 0.16, s * 0.6)
        ctx.line_to(s * 0.84, s * 0.6)
        ctx.line_to(s * 0.94, s * 0.97)
        ctx.line_to(s * 0.06, s * 0.97)
        ctx.close_path()
        paint(ctx, colour, line)
        rounded_rect(ctx, s * 0.18, s * 0.6, s * 0.64, s * 0.14, 6)
        paint(ctx, darker(colour, 0.15), line * 0.7)
        ellipse(ctx, s * 0.5, s * 0.74, s * 0.06, s * 0.06)
        paint(ctx, GOLD, 2)
    elif kind == "flower":
        tube(ctx, [(s * 0.5, s * 0.24), (s * 0.5, s * 0.8)], 6, PALETTE["green"], 2)
        ellipse(ctx, s * 0.62, s * 0.7, s * 0.1, s * 0.05)
        paint(ctx, PALETTE["green"], 2)
        for k in range(6):
            a = 2 * math.pi * k / 6
            ellipse(ctx, s * 0.5 + s * 0.11 * math.cos(a), s * 0.2 + s * 0.11 * math.sin(a), s * 0.08, s * 0.08)
            paint(ctx, colour, line * 0.8)
        ellipse(ctx, s * 0.5, s * 0.2, s * 0.07, s * 0.07)
        paint(ctx, PALETTE["yellow"], line * 0.8)
    elif kind == "fan":
        # A folding fan spread wide, its pleats in two shades: a half disc alone reads as a sign.
        tube(ctx, [(s * 0.5, s * 0.36), (s * 0.5, s * 0.76)], 6, PALETTE["wood"], 2)
        pleats = 8
        for k in range(pleats):
            ctx.move_to(s * 0.5, s * 0.4)
            ctx.arc(s * 0.5, s * 0.4, s * 0.36, math.radians(190 + 160 * k / pleats),
                    math.radians(190 + 160 * (k + 1) / pleats))
            ctx.close_path()
            paint(ctx, colour if k % 2 else lighter(colour, 0.45), line * 0.7, shade=False)
        ctx.move_to(s * 0.5, s * 0.4)
        ctx.arc(s * 0.5, s * 0.4, s * 0.36, math.radians(190), math.radians(350))
        ctx.close_path()
        stroke(ctx, INK, line)
        ellipse(ctx, s * 0.5, s * 0.4, s * 0.05, s * 0.05)
        paint(ctx, GOLD, 2)
    elif kind == "wand":
        tube(ctx, [(s * 0.44, s * 0.84), (s * 0.54, s * 0.34)], 6, PALETTE["pink"], 2.5)
        star(ctx, s * 0.56, s * 0.2, s * 0.19)
        paint(ctx, colour, line)
        shine(ctx, s * 0.5, s * 0.14, s * 0.05, s * 0.025, 0.8)
    elif kind == "umbrella":
        tube(ctx, [(s * 0.5, s * 0.06), (s * 0.5, s * 0.76)], 4, PALETTE["dark"], 2)
        ctx.arc(s * 0.42, s * 0.76, s * 0.08, 0, math.pi)
        stroke(ctx, INK, 8)
        ctx.arc(s * 0.42, s * 0.76, s * 0.08, 0, math.pi)
        stroke(ctx, PALETTE["dark"], 4)
        ctx.move_to(s * 0.16, s * 0.32)
        ctx.arc(s * 0.5, s * 0.32, s * 0.34, math.pi, 0)
        for k in range(3):
            ctx.arc_negative(s * (0.724 - 0.227 * k), s * 0.32, s * 0.113, 0, math.pi)
        ctx.close_path()
        paint(ctx, colour, line)
    else:
        tube(ctx, [(s * 0.5, s * 0.36), (s * 0.5, s * 0.8)], 10, colour, line)
        ellipse(ctx, s * 0.5, s * 0.2, s * 0.18, s * 0.19)
        paint(ctx, colour, line)
        ellipse(ctx, s * 0.5, s * 0.2, s * 0.12, s * 0.13)
        paint(ctx, PALETTE["glass"], line * 0.7)
        shine(ctx, s * 0.45, s * 0.14, s * 0.035, s * 0.06, 0.9)


def grid_icon(ctx, w, h, draw, size, colour, kind):
    """The small picture of a wear item in the grid: the item on a tile."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    paint(ctx, PALETTE["white"], 3)
    scale = min((w - 18) / size[0], (h - 18) / size[1])
    ctx.save()
    ctx.translate((w - size[0] * scale) / 2, (h - size[1] * scale) / 2)
    ctx.scale(scale, scale)
    draw(ctx, *size, colour, kind)
    ctx.restore()


# --- the girls --------------------------------------------------------------------------------

# The first girl has the look of level 6's button in level selection.
GIRLS = [  # dress, hair, skin, hairstyle
    (PATIENTS[5]["costume"], PATIENTS[5]["hair"], PATIENTS[5]["skin"], "long"),
    (PALETTE["blue"], (40, 32, 44), (240, 200, 170), "bob"),
    (PALETTE["green"], (110, 66, 40), (255, 222, 200), "pigtails"),
    (PALETTE["purple"], (200, 80, 40), (250, 210, 180), "bun"),
    (PALETTE["orange"], (50, 36, 30), (170, 115, 80), "puffs"),
]
LEGS_SIZE = (200, 280)
TORSO_SIZE = (150, 150)
FACE_SIZE = (170, 180)
EAR = (26, 86)  # the ear in the face picture, from its bottom-left corner
HEAD = (85, 91, 124)  # centre and size of the head in the face picture: its ear falls on EAR


def ears(ctx, cx, cy, r, skin, line):
    """Both ears over the hair, tucked behind the face, so that an earring
    shows on her lobe whatever her hairstyle."""
    for side in (-1, 1):
        ctx.save()
        ctx.rectangle(cx - 2 * r, cy - 2 * r, 4 * r, 4 * r)
        ellipse(ctx, cx, cy + 0.06 * r, r * 0.92, r * 0.86)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.clip()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        x, y = cx + side * r * 0.96, cy + 0.12 * r
        ellipse(ctx, x, y, r * 0.2, r * 0.26)
        paint(ctx, skin, line)
        ctx.arc(x + side * r * 0.03, y, r * 0.1, math.pi * (0.6 if side < 0 else -0.4),
                math.pi * (1.4 if side < 0 else 0.4))
        stroke(ctx, darker(skin, 0.25), line * 0.6)
        ctx.restore()


def girl_head(ctx, cx, cy, size, dress, hair, skin, style):
    """A girl's happy head with her hairstyle; her hair ribbon has her
    dress's colour."""
    r = size / 2
    line = line_for(size)
    if style == "long":
        rounded_rect(ctx, cx - r * 1.05, cy - r * 0.6, r * 2.1, r * 1.9, r * 0.7)
        paint(ctx, hair, line)
    elif style == "pigtails":
        for side in (-1, 1):
            ellipse(ctx, cx + side * r * 1.05, cy + r * 0.3, r * 0.3, r * 0.5)
            paint(ctx, hair, line)
    elif style == "bun":
        ellipse(ctx, cx, cy - r * 1.05, r * 0.42, r * 0.36)
        paint(ctx, hair, line)
    elif style == "puffs":
        for side in (-1, 1):
            ellipse(ctx, cx + side * r * 0.8, cy - r * 0.8, r * 0.42, r * 0.42)
            paint(ctx, hair, line)
    head(ctx, cx, cy, size, {"skin": skin, "hair": hair, "mask": None}, "happy")
    ears(ctx, cx, cy, r, skin, line)
    bow = (cx + r * 0.55, cy - r * 0.8) if style != "bun" else (cx, cy - r * 0.72)
    for side in (-1, 1):
        polygon(ctx, [bow, (bow[0] + side * r * 0.3, bow[1] - r * 0.18), (bow[0] + side * r * 0.3, bow[1] + r * 0.18)])
        paint(ctx, dress, line * 0.8)
    ellipse(ctx, *bow, r * 0.08, r * 0.08)
    paint(ctx, dress, line * 0.8)


def girl_face(ctx, w, h, dress, hair, skin, style):
    cx, cy, size = HEAD
    rounded_rect(ctx, cx - 17, cy + 40, 34, h - cy - 36, 10)
    paint(ctx, skin, line_for(size))
    girl_head(ctx, cx, cy, size, dress, hair, skin, style)


def girl_legs(ctx, w, h, dress, skin):
    """Her legs and shoes under the skirt of her dress."""
    line = line_for(w)
    for x in (w * 0.38, w * 0.62):
        rounded_rect(ctx, x - 13, h * 0.4, 26, h * 0.52, 12)
        paint(ctx, skin, line)
        rounded_rect(ctx, x - 20, h * 0.88, 42, h * 0.11, 10)
        paint(ctx, darker(dress, 0.35), line)
    ctx.move_to(w * 0.28, 3)
    ctx.line_to(w * 0.72, 3)
    ctx.curve_to(w * 0.8, h * 0.3, w * 0.95, h * 0.5, w * 0.98, h * 0.6)
    for k in range(6):
        x0 = w * (0.98 - 0.16 * k)
        ctx.curve_to(x0 - w * 0.04, h * 0.65, x0 - w * 0.12, h * 0.65, x0 - w * 0.16, h * 0.6)
    ctx.curve_to(w * 0.05, h * 0.5, w * 0.2, h * 0.3, w * 0.28, 3)
    ctx.close_path()
    paint(ctx, dress, line)
    for k in range(1, 6):
        ctx.move_to(w * (0.3 + 0.067 * k), 10)
        ctx.line_to(w * (0.02 + 0.16 * k), h * 0.58)
        stroke(ctx, darker(dress, 0.15), 2.5)


def girl_torso(ctx, w, h, dress, skin):
    """The bodice: puffed sleeves at the shoulders, a neckline and a sash."""
    line = line_for(w)
    rounded_rect(ctx, w * 0.16, 4, w * 0.68, h - 6, 24)
    paint(ctx, dress, line)
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.36, 26, 22, 22)
        paint(ctx, lighter(dress, 0.2), line)
    ellipse(ctx, w / 2, 4, 24, 16)
    paint(ctx, skin, line * 0.8)
    rounded_rect(ctx, w * 0.14, h * 0.78, w * 0.72, h * 0.2, 8)
    paint(ctx, PALETTE["white"], line * 0.8)


ARM_WIDTH = 26


def upper_arm(ctx, w, h, skin, sleeve):
    """The upper arm under its puffed sleeve; it runs on square out of its
    bottom edge, where the forearm takes over, so the elbow shows no seam."""
    line = line_for(w * 2)
    x = (w - ARM_WIDTH) / 2
    rounded_rect(ctx, x, 2, ARM_WIDTH, h + ARM_WIDTH, ARM_WIDTH / 2)
    paint(ctx, skin, line)
    rounded_rect(ctx, 2, 1, w - 4, 26, 12)
    paint(ctx, lighter(sleeve, 0.2), line)


def forearm(ctx, w, h, skin):
    """The forearm, open at the top where it overlaps the upper arm."""
    x = (w - ARM_WIDTH) / 2
    rounded_rect(ctx, x, -ARM_WIDTH, ARM_WIDTH, h + ARM_WIDTH - 2, ARM_WIDTH / 2)
    paint(ctx, skin, line_for(w * 2))


def fist(ctx, w, h, skin):
    """A closed hand, its fingers curled round whatever it holds."""
    line = 2.5
    ellipse(ctx, w * 0.2, h * 0.4, w * 0.16, h * 0.2)
    paint(ctx, skin, line)
    rounded_rect(ctx, w * 0.18, h * 0.12, w * 0.66, h * 0.76, w * 0.3)
    paint(ctx, skin, line)
    for y in (0.36, 0.52, 0.68):
        ctx.move_to(w * 0.56, h * y)
        ctx.line_to(w * 0.8, h * y)
        stroke(ctx, darker(skin, 0.3), 1.8)


def portrait(ctx, w, h, dress, hair, skin, style):
    """A girl's button: her head and shoulders on a tile of her colour."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 22)
    paint(ctx, lighter(dress, 0.7), 5, shade=False)
    ctx.save()
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 22)
    ctx.clip()
    rounded_rect(ctx, w * 0.14, h * 0.7, w * 0.72, h * 0.4, 30)
    paint(ctx, dress, 4)
    girl_head(ctx, w / 2, h * 0.42, w * 0.66, dress, hair, skin, style)
    ctx.restore()
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 22)
    stroke(ctx, INK, 5)


def girl_pictures(k, dress, hair, skin, style):
    base = f"misc/last/girl{k}"
    picture(f"{base}/face.png", *FACE_SIZE, girl_face, dress, hair, skin, style)
    picture(f"{base}/legs.png", *LEGS_SIZE, girl_legs, dress, skin)
    picture(f"{base}/torso.png", *TORSO_SIZE, girl_torso, dress, skin)
    picture(f"{base}/armUp.png", 34, 100, upper_arm, skin, dress)
    picture(f"{base}/armDown.png", 30, 96, forearm, skin)
    picture(f"{base}/hand.png", 34, 34, fist, skin)
    picture(f"misc/last/girlbtn{k}.png", 150, 200, portrait, dress, hair, skin, style)


def girl_scene(k):
    """lastgirl<k>.csb: the figure with the nodes the level dresses, each
    reached through its parent: mainB, midB, upBodyB, then the chain, the
    stone, the earring and the hand item."""
    base = f"last/girl{k}"
    # The hand item is drawn behind the fist, which closes over its handle.
    arm = {"name": "armRight", "position": [62, -4], "children": [
        sprite("armUpRight", f"{base}/armUp.png", 0, 0, anchor=[0.5, 1], rotation=-14, children=[
            sprite("armdown", f"{base}/armDown.png", 17, 8, anchor=[0.5, 1], rotation=4, children=[
                sprite("hand", f"{base}/hand.png", 15, 4, z=1, children=[
                    sprite("Hunter", "stoneSelection/AppledItem2/1.png", 17, 17, rotation=10, visible=False,
                           z=-1)])])])]}
    upper_body = {"name": "upBodyB", "position": [TORSO_SIZE[0] / 2, TORSO_SIZE[1] - 6], "children": [
        sprite("armLeft", f"{base}/armUp.png", -62, -4, anchor=[0.5, 1], rotation=12, z=-1, children=[
            sprite("armDownLeft", f"{base}/armDown.png", 17, 8, anchor=[0.5, 1], rotation=-4, children=[
                sprite("handLeft", f"{base}/hand.png", 15, 4, scale=[-1, 1], z=1)])]),
        arm,
        sprite("face", f"{base}/face.png", 0, -8, anchor=[0.5, 0], z=1, children=[
            {"name": "earRingBone", "position": [EAR[0], EAR[1] - 14], "children": [
                sprite("earring", "stoneSelection/AppledItem1/1.png", 0, 0, anchor=[0.5, 1], scale=0.5,
                       visible=False)]}]),
        {"name": "chainBone", "position": [0, -2], "z": 2, "children": [
            sprite("chain", "stoneSelection/chain/1.png", 0, 0, anchor=[0.5, 1], scale=0.45),
            {"name": "stoneBone", "position": [0, -66], "children": [
                sprite("stone", "stoneSelection/stonewithsine/1.png", 0, 0, anchor=[0.5, 1], scale=0.28)]}]},
    ]}
    legs_w, legs_h = LEGS_SIZE
    children = [sprite("mainB", f"{base}/legs.png", 150, 0, anchor=[0.5, 0], children=[
        sprite("midB", f"{base}/torso.png", legs_w / 2, legs_h - 16, anchor=[0.5, 0], children=[upper_body])])]
    breath = [[f, 1, 1.03 if (f // 30) % 2 else 1] for f in range(0, 61, 30)]
    scene(f"lastgirl{k}.csb", children, size=(300, 600), animations=[anim("breathing", 0, 60)],
          tracks=[track("mainB/midB/upBodyB", "scale", breath)])


# --- layout -----------------------------------------------------------------------------------

STONES = [  # colour, cut
    ((220, 40, 70), "heart"), ((50, 110, 230), "oval"), ((40, 180, 110), "square"),
    ((150, 70, 200), "drop"), ((250, 180, 40), "hexagon"), ((190, 230, 250), "round")]
CHAINS = [((230, 190, 60), "link"), ((200, 205, 215), "link"), ((250, 250, 245), "pearl"),
          ((0, 0, 0), "mixed"), ((60, 40, 30), "cord")]
EARRINGS = [((230, 60, 90), "drop"), ((250, 200, 40), "star"), ((230, 190, 60), "hoop"),
            ((240, 90, 150), "heart"), ((60, 170, 230), "tassel"), ((200, 200, 230), "moon")]
HAND_ITEMS = [((200, 60, 90), "bag"), ((240, 110, 170), "flower"), ((90, 160, 230), "fan"),
              ((250, 210, 60), "wand"), ((120, 200, 120), "umbrella"), ((200, 170, 230), "mirror")]

STONE = (430, 360)  # the finished stone and the zones over it
STONE_CHOICES = [(300, 380), (480, 380), (660, 380), (300, 210), (480, 210), (660, 210)]
TOOL_HOMES = [(799.81, 142.67), (797.59, 163.29), (791.69, 151.45), (795, 150)]
OFFSTAGE_X = 1100
RUBBED_TOOLS = range(3)  # dragged onto the stone and rubbed there; the last is tapped
RUB_ARROW_SIZE = (260, 80)
RUB_ARROW_AT = (STONE[0], STONE[1] + 180)  # above the ring round the stone, clear of the dragged tool's way
# Initial opacities: each rubbing stage runs until its node passes 239
# (rising) or 21 (falling), one step a move: about 90 moves each.
DUST_OPACITY = 150
SHEEN_OPACITY = 150
POLISH_OPACITY = 110

GIRL_BUTTONS = [(150 + 165 * k, 300) for k in range(5)]
GIRL_AT = (440, 8)
GIRL_OFFSTAGE = (-420, 8)
TABS = [(275, 430), (275, 290)]
EARRINGS_TAB, HAND_ITEMS_TAB = range(2)
TAB_PICTURES = ["last/tabEarrings.png", "last/tabHandItems.png"]
# The hand taps the hand items' tab, then the earrings' tab above it, as
# either may come first and be chosen again: nothing the level hides for the
# photo knows which one the girl already wears. It hangs from the hand
# items' tab, which is drawn over the other, so it goes with the tabs.
HAND_TAB = HAND_ITEMS_TAB
TAB_TAP = (82, 48)  # on the right of the tab's picture, a little below its middle
TAB_HAND_SCALE = 0.8  # so that the hand on the earrings' tab stays clear of the tab below
GRID_AT = (125, 265)  # the grid's centre; its content starts at (50, 30)
GRID_SIZE = (150, 470)
GRID_SLOT_Y = (394, 253, 96)  # where the level puts the grid's items, from the grid's bottom


def chain_slot_x(i):
    """Where chain i lies in the chain strip, from the strip's left edge."""
    return 66 + 132 * i

def stone_pictures():
    for j, (colour, cut) in enumerate(STONES, start=1):
        picture(f"misc/stoneSelection/stonewithsine/{j}.png", 200, 200, shining_stone, colour, cut)
        picture(f"misc/stoneSelection/PolishStone/{j}.png", 200, 200, polish_layer, colour, cut)
        picture(f"misc/stoneSelection/UnpolishStone/{j}.png", 200, 200, rough_layer, colour, cut)
    for i, (colour, bead) in enumerate(CHAINS, start=1):
        picture(f"misc/stoneSelection/chain/{i}.png", 200, 160, necklace, colour, bead)
    # The list shows each earring as a pair; the girl wears one of them.
    pair_size = (EARRING_SIZE[0] + EARRING_PAIR_STEP[0], EARRING_SIZE[1] + EARRING_PAIR_STEP[1])
    for folder, kinds, worn, listed in (("AppledItem1", EARRINGS, (earring, EARRING_SIZE), (earring_pair, pair_size)),
                                        ("AppledItem2", HAND_ITEMS, (hand_item, HAND_ITEM_SIZE),
                                         (hand_item, HAND_ITEM_SIZE))):
        for n, (colour, kind) in enumerate(kinds, start=1):
            picture(f"misc/stoneSelection/{folder}/{n}.png", *worn[1], worn[0], colour, kind)
            picture(f"misc/stoneSelection/{folder}/Small/{n}.png", 90, 90, grid_icon, *listed, colour, kind)


# The workshop, the dress-up room and the stage curtain.

def workshop(ctx, w, h):
    """A jeweller's workshop: a plain warm wall, so that nothing on it looks
    like a thing to pick, over a big wooden workbench."""
    bench = h * 0.52
    ctx.rectangle(0, 0, w, bench)
    paint(ctx, PALETTE["cream"], 0)
    ctx.rectangle(0, bench, w, h - bench)
    paint(ctx, PALETTE["wood"], 0)
    for y in (bench + 34, bench + 74, bench + 114):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        stroke(ctx, darker(PALETTE["wood"], 0.2), 2.5)
    ctx.rectangle(0, bench - 3, w, 8)
    fill(ctx, darker(PALETTE["wood"], 0.3))


def dress_room(ctx, w, h):
    """The dress-up room: a striped pink wall, a floor and a tall mirror."""
    floor = h * 0.62
    ctx.rectangle(0, 0, w, floor)
    paint(ctx, lighter(PALETTE["pink"], 0.7), 0)
    for x in range(0, w, 40):
        ctx.rectangle(x, 0, 16, floor)
        fill(ctx, lighter(PALETTE["pink"], 0.55))
    ctx.rectangle(0, floor, w, h - floor)
    paint(ctx, PALETTE["floor"], 0)
    ctx.rectangle(0, floor - 3, w, 6)
    fill(ctx, PALETTE["white"])
    rounded_rect(ctx, 370, 40, 80, 160, 38)
    paint(ctx, GOLD, 4)
    rounded_rect(ctx, 380, 50, 60, 140, 29)
    paint(ctx, PALETTE["glass"], 2.5)
    shine(ctx, 398, 90, 6, 26, 0.7)


def drape(ctx, w, h, flip):
    """A stage curtain drawn open: a narrow fold of cloth down the screen's
    edge that the buttons and the shelf stay clear of, gathered by a gold
    tie low down and falling wider to the floor. `flip` draws the right
    one, its cloth against the right edge."""
    if flip:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    tie = h * 0.72
    ctx.move_to(0, 0)
    ctx.line_to(6, 0)
    ctx.curve_to(6, h * 0.3, w * 0.5, tie - 90, w * 0.45, tie)
    ctx.curve_to(w * 0.4, tie + 60, w - 3, h - 60, w - 3, h)
    ctx.line_to(0, h)
    ctx.close_path()
    paint(ctx, PALETTE["red"], 3, shade=False)
    for x in (4, w * 0.25):
        ctx.move_to(x, tie + 10)
        ctx.curve_to(x, tie + 60, x + w * 0.2, h - 60, x + w * 0.25, h)
        stroke(ctx, darker(PALETTE["red"], 0.3), 3)
    rounded_rect(ctx, 0, tie - 7, w * 0.5, 14, 7)
    paint(ctx, GOLD, 2.5)


def valance(ctx, w, h):
    for x in range(0, w, 60):
        ctx.move_to(x, 0)
        ctx.arc_negative(x + 30, 0, 30, math.pi, 0)
        ctx.close_path()
        ctx.new_sub_path()
    ctx.rectangle(0, 0, w, 6)
    paint(ctx, PALETTE["red"], 3)
    ctx.rectangle(0, 0, w, 5)
    fill(ctx, GOLD)


# The four tools, each on a light tile like the other levels' tray tools,
# so it stands out from the bench.

def tool_mat(ctx, w, h):
    rounded_rect(ctx, LINE / 2, LINE / 2, w - LINE, h - LINE, min(w, h) * 0.22)
    paint(ctx, PALETTE["white"], LINE)


def drill(ctx, w, h):
    """A toy electric drill: a pistol grip with a trigger and a battery, the
    body, the chuck and a long twisted bit pointing at the stone to the
    left."""
    tool_mat(ctx, w, h)
    rounded_rect(ctx, 80, 74, 40, 18, 6)
    paint(ctx, PALETTE["dark"], LINE)
    polygon(ctx, [(84, 50), (112, 50), (114, 78), (88, 78)])
    paint(ctx, PALETTE["orange"], LINE)
    rounded_rect(ctx, 74, 50, 10, 16, 4)
    paint(ctx, PALETTE["dark"], LINE * 0.8)
    rounded_rect(ctx, 50, 16, 86, 40, 18)
    paint(ctx, PALETTE["orange"], LINE)
    for x in (112, 120, 128):
        ctx.move_to(x, 26)
        ctx.line_to(x, 46)
        stroke(ctx, darker(PALETTE["orange"], 0.3), 2.5)
    polygon(ctx, [(52, 24), (52, 48), (34, 44), (34, 28)])
    paint(ctx, PALETTE["dark"], LINE)
    rounded_rect(ctx, 6, 32, 30, 8, 4)
    paint(ctx, SILVER, 2.5)
    for x in (12, 20, 28):
        ctx.move_to(x, 31)
        ctx.line_to(x + 5, 41)
        stroke(ctx, darker(SILVER, 0.45), 2)
    shine(ctx, 86, 24, 24, 5, 0.5)


def scrubbing_brush(ctx, w, h):
    """A scrubbing brush, as children know it from the bath and the sink: a
    red wooden back with a grip, and a thick row of white bristle tufts
    underneath, to brush the drill's crumbs off the stone."""
    tool_mat(ctx, w, h)
    for k in range(11):
        x = 22 + 10.6 * k
        rounded_rect(ctx, x - 4, 52, 8, 36, 4)
        paint(ctx, PALETTE["cream"], 2, shade=False)
    rounded_rect(ctx, 12, 36, 126, 22, 10)
    paint(ctx, PALETTE["red"], LINE)
    tube(ctx, [(44, 38), (60, 16), (90, 16), (106, 38)], 9, darker(PALETTE["red"], 0.15), LINE * 0.8)
    shine(ctx, 50, 42, 20, 3.5, 0.6)


def polish(ctx, w, h):
    """Spray and wipe, as children see it at home: a spray bottle puffing
    sparkly mist to the left, and a soft folded cloth lying before it."""
    tool_mat(ctx, w, h)
    polishing_cloth(ctx)
    spray_bottle(ctx)
    for x, y, r in ((56, 22, 5), (46, 30, 4), (60, 34, 3.5), (40, 18, 3)):
        ellipse(ctx, x, y, r, r)
        paint(ctx, lighter(PALETTE["teal"], 0.55), 1.5, shade=False)
    star(ctx, 28, 30, 12, 3.5, 4)
    paint(ctx, PALETTE["yellow"], 2)


def polishing_cloth(ctx):
    rounded_rect(ctx, 14, 56, 72, 32, 10)
    paint(ctx, PALETTE["yellow"], LINE)
    ctx.move_to(20, 70)
    ctx.curve_to(40, 62, 60, 78, 80, 68)
    stroke(ctx, darker(PALETTE["yellow"], 0.3), 3)


def spray_bottle(ctx):
    rounded_rect(ctx, 90, 44, 38, 46, 12)
    paint(ctx, PALETTE["teal"], LINE)
    rounded_rect(ctx, 100, 32, 18, 14, 3)
    paint(ctx, PALETTE["white"], LINE)
    polygon(ctx, [(72, 18), (118, 12), (122, 34), (96, 34), (72, 28)])
    paint(ctx, PALETTE["pink"], LINE)
    tube(ctx, [(98, 34), (92, 50)], 6, PALETTE["pink"], LINE * 0.8)
    star(ctx, 109, 66, 11, 4.5, 4)
    fill(ctx, PALETTE["white"])


def chains_tool(ctx, w, h):
    """A gold chain in a loop: the box of chains."""
    tool_mat(ctx, w, h)
    ctx.save()
    ctx.translate(w / 2 - 60, 4)
    ctx.scale(0.6, 0.57)
    necklace(ctx, 200, 160, GOLD, "link")
    ctx.restore()


def panel(ctx, w, h, colour, frame, slots=(), ground=None):
    """A framed board; each of `slots` (centre and size, from the top left)
    is a lit frame round a thing offered on it, so the things themselves
    glow for as long as the board waits for a pick; on a `ground` of velvet
    when the things are fine and pale, as chains are."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, min(40, h / 4))
    paint(ctx, frame, 5)
    inset = 14
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, min(30, h / 4 - 8))
    paint(ctx, colour, 3, shade=False)
    for slot in slots:
        lit_frame(ctx, *slot, ground)


def lit_frame(ctx, cx, cy, w, h, ground=None):
    radial_glow(ctx, cx, cy, max(w, h) * 0.62, PALETTE["yellow"], 0.85)
    if ground:
        rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 18)
        paint(ctx, ground, 0)
        radial_glow(ctx, cx, cy, max(w, h) * 0.5, PALETTE["white"], 0.3)
    for colour, width in ((INK, 9), (PALETTE["yellow"], 5)):
        rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 18)
        stroke(ctx, colour, width)


CHAIN_PANEL = (660, 150)
VELVET = (70, 105, 180)  # gold, silver, pearls, beads and a dark cord all stand out on it
CHAIN_SLOT_HEIGHT = CHAIN_PANEL[1] - 36
GRID_SLOT_SIZE = 112


def chain_slots(w, h):
    return [(chain_slot_x(i), h / 2, 124, CHAIN_SLOT_HEIGHT) for i in range(5)]


def grid_slots(w, h):
    return [(w / 2, h - y, GRID_SLOT_SIZE, GRID_SLOT_SIZE) for y in GRID_SLOT_Y]


def ribbon(ctx, w, h, colour, emblem):
    """A title ribbon without words: a banner with an emblem in the middle."""
    for side in (-1, 1):
        x = w / 2 + side * (w / 2 - 4)
        polygon(ctx, [(x, 8), (x - side * 40, 8), (x - side * 40, h - 8), (x, h - 8), (x - side * 16, h / 2)])
        paint(ctx, darker(colour, 0.2), 3)
    rounded_rect(ctx, 36, 3, w - 72, h - 6, 12)
    paint(ctx, colour, 3.5)
    emblem(ctx, w, h)


def empty_setting(ctx, x, y, r):
    """A pendant's gold setting with no stone in it yet, and a sparkle where
    the stone will sit: any stone may go there."""
    ellipse(ctx, x, y, r, r)
    paint(ctx, GOLD, 3)
    ellipse(ctx, x, y, r * 0.62, r * 0.62)
    paint(ctx, darker(PALETTE["purple"], 0.35), 2.5, shade=False)
    star(ctx, x, y, r * 0.5, r * 0.14, 4)
    fill(ctx, PALETTE["white"])


def bead_chain(ctx, start, bend, end, count, r):
    """A chain of bold gold beads along the curve from `start` past `bend`
    to `end`: seen from afar, unlike a fine chain of links."""
    for k in range(count + 1):
        t = k / count
        x, y = ((1 - t) ** 2 * a + 2 * t * (1 - t) * b + t * t * c for a, b, c in zip(start, bend, end))
        ellipse(ctx, x, y, r, r)
        paint(ctx, GOLD, r * 0.45, shade=False)


def pendant(ctx, x, top, r):
    """A pendant whose setting, `r` across, waits for its stone: the chain
    hangs from `top` and meets the setting at (x, top + 2.2 r)."""
    setting_y = top + 2.2 * r
    for side in (-1, 1):
        bead_chain(ctx, (x + side * 2.4 * r, top), (x + side * 2.1 * r, setting_y - r * 0.4),
                   (x + side * r * 0.5, setting_y - r * 0.95), 7, r * 0.17)
    empty_setting(ctx, x, setting_y, r)


def stone_wanted_emblem(ctx, w, h):
    """A gold necklace whose setting is still empty: the pendant waits for
    a stone, whichever the child picks."""
    pendant(ctx, w / 2, 8, h * 0.26)


def wearer_emblem(ctx, w, h):
    """The pendant goes to someone: the empty pendant, an arrow, and a plain
    white figure, no girl in particular, so no girl is the wanted one."""
    pendant(ctx, w / 2 - h * 1.1, 10, h * 0.26)
    polygon(ctx, [(w / 2 - h * 0.3, h * 0.42), (w / 2 + h * 0.05, h * 0.42), (w / 2 + h * 0.05, h * 0.28),
                  (w / 2 + h * 0.35, h * 0.52), (w / 2 + h * 0.05, h * 0.76), (w / 2 + h * 0.05, h * 0.62),
                  (w / 2 - h * 0.3, h * 0.62)])
    paint(ctx, PALETTE["white"], 3, shade=False)
    x = w / 2 + h * 1.05
    ctx.move_to(x - h * 0.42, h - 8)
    ctx.curve_to(x - h * 0.42, h * 0.58, x + h * 0.42, h * 0.58, x + h * 0.42, h - 8)
    ctx.close_path()
    paint(ctx, PALETTE["white"], 3)
    ellipse(ctx, x, h * 0.33, h * 0.2, h * 0.22)
    paint(ctx, PALETTE["white"], 3)


def arrow(ctx, w, h, up):
    """A page button: a pink pill with a bold white arrowhead as tall as it."""
    arrow_pill(ctx, w, h)
    arrow_head(ctx, w, h, up)


def arrow_pill(ctx, w, h):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    paint(ctx, PALETTE["pink"], 3.5)


def arrow_head(ctx, w, h, up):
    top, bottom = (6, h - 6) if up else (h - 6, 6)
    half = (h - 12) * 0.75
    polygon(ctx, [(w / 2, top), (w / 2 + half, bottom), (w / 2 - half, bottom)])
    paint(ctx, PALETTE["white"], 3, shade=False)


def round_button(ctx, w, h, colour):
    ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    paint(ctx, colour, line_for(w))
    shine(ctx, w / 2, h * 0.26, w * 0.26, h * 0.08)


# The tab's earrings are hearts, the charm every child knows, from the
# list's second page: the list opens on other earrings, and the down arrow
# leads to them.
TAB_EARRING = 3
TAB_EARRING_SIZE = (0.3, 0.5)  # each earring, in parts of the tab's size


def earrings_tab(ctx, w, h):
    """The earrings' tab: a small girl's head high on a round pink button,
    with a big heart earring hanging from each ear, so that the earrings,
    not her face, fill the button."""
    round_button(ctx, w, h, lighter(PALETTE["pink"], 0.5))
    dress, hair, skin, style = GIRLS[1]
    cx, cy, size = w / 2, h * 0.33, w * 0.42
    girl_head(ctx, cx, cy, size, dress, hair, skin, style)
    ew, eh = w * TAB_EARRING_SIZE[0], h * TAB_EARRING_SIZE[1]
    ctx.save()
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    ctx.clip()
    for side in (-1, 1):
        ctx.save()
        # The earring's loop sits on the ear's lobe.
        ctx.translate(cx + side * size * 0.48 - ew / 2, cy + size * 0.12 - eh * 0.04)
        ctx.scale(ew / EARRING_SIZE[0], eh / EARRING_SIZE[1])
        earring(ctx, *EARRING_SIZE, *EARRINGS[TAB_EARRING])
        ctx.restore()
    ctx.restore()


def hand_items_tab(ctx, w, h):
    """The hand items' tab: a hand holding a flower up and a little bag
    beside it, things to hold, on a round blue button."""
    round_button(ctx, w, h, PALETTE["sky"])
    skin = GIRLS[0][2]
    ctx.save()
    ctx.translate(w * 0.12, h * 0.04)
    ctx.scale(w * 0.56 / 110, h * 0.56 / 110)
    hand_item(ctx, *HAND_ITEM_SIZE, *HAND_ITEMS[1])
    ctx.restore()
    ctx.save()
    ctx.translate(w * 0.52, h * 0.4)
    ctx.scale(w * 0.4 / 110, h * 0.4 / 110)
    hand_item(ctx, *HAND_ITEM_SIZE, *HAND_ITEMS[0])
    ctx.restore()
    ctx.save()
    ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    ctx.clip()
    tube(ctx, [(w * 0.4, h * 1.05), (w * 0.4, h * 0.74)], w * 0.16, skin, 2.5)
    ctx.restore()
    ctx.save()
    ctx.translate(w * 0.27, h * 0.5)
    fist(ctx, w * 0.26, h * 0.28, skin)
    ctx.restore()


CAMERA_BUTTON = 80  # the button itself, in a picture with room round it


def camera(ctx, w, h):
    """The photo button: a round yellow button in a bold rim, filled by a
    chunky camera with a big lens and a flash."""
    ctx.translate((w - CAMERA_BUTTON) / 2, (h - CAMERA_BUTTON) / 2)
    s = CAMERA_BUTTON
    ellipse(ctx, s / 2, s / 2, s * 0.47, s * 0.47)
    paint(ctx, PALETTE["yellow"], 5)
    ellipse(ctx, s / 2, s / 2, s * 0.36, s * 0.36)
    paint(ctx, lighter(PALETTE["yellow"], 0.75), 2.5, shade=False)
    rounded_rect(ctx, s * 0.3, s * 0.22, s * 0.22, s * 0.14, 4)
    paint(ctx, PALETTE["dark"], 2.5)
    rounded_rect(ctx, s * 0.15, s * 0.31, s * 0.7, s * 0.44, 9)
    paint(ctx, PALETTE["dark"], 3)
    ellipse(ctx, s / 2, s * 0.53, s * 0.2, s * 0.2)
    paint(ctx, PALETTE["white"], 3)
    ellipse(ctx, s / 2, s * 0.53, s * 0.11, s * 0.11)
    fill(ctx, PALETTE["navy"])
    shine(ctx, s * 0.46, s * 0.49, s * 0.04, s * 0.03, 0.9)
    star(ctx, s * 0.74, s * 0.25, s * 0.1, s * 0.035, 4)
    paint(ctx, PALETTE["white"], 1.5, shade=False)


def close_mark(ctx, w, h):
    """Close: a red button with a drawn cross."""
    round_button(ctx, w, h, PALETTE["red"])
    for a, b in (((0.33, 0.33), (0.67, 0.67)), ((0.67, 0.33), (0.33, 0.67))):
        ctx.move_to(w * a[0], h * a[1])
        ctx.line_to(w * b[0], h * b[1])
        stroke(ctx, PALETTE["white"], w * 0.12)


def keep_mark(ctx, w, h):
    """Keep the photo: a green button with a bold white tick, the yes that
    children know from every card in the game, beside the red cross's no."""
    round_button(ctx, w, h, PALETTE["green"])
    check_mark(ctx, w / 2, h * 0.52, w * 0.6, w * 0.13)


PHOTO_BUTTON = 56
KEEP_BUTTON = 40  # inside the photo button's picture, below room for its tap marks


def keep_photo(ctx, w, h):
    """The photo's keep button, smaller within its picture under tap marks:
    the photo's way on is to keep it, and the cross beside it stays plain."""
    top = h - KEEP_BUTTON - 1
    tap_marks(ctx, w / 2, top + KEEP_BUTTON / 2, KEEP_BUTTON / 2 + 2)
    ctx.translate((w - KEEP_BUTTON) / 2, top)
    keep_mark(ctx, KEEP_BUTTON, KEEP_BUTTON)


def veil(ctx, w, h):
    """A dark wash stretched over the room behind the open item list, so
    that only the list stays bright while it waits for a pick."""
    ctx.rectangle(0, 0, w, h)
    fill(ctx, INK, 0.45)


def tap_burst(ctx, w, h, r, stretch=1.0, turn=0.0):
    """Tap marks round a spot `r` across at the picture's middle, drawn
    `stretch` times as wide for a wide button and turned by `turn`."""
    ctx.translate(w / 2, h / 2)
    ctx.rotate(turn)
    ctx.scale(stretch, 1)
    tap_marks(ctx, 0, 0, r)


TAP_SPOT_SIZE = (70, 40)
TAP_SIDE_REACH = 30  # a side burst's radius: its strokes start at the edge of what it marks
TAP_SPOT_ANCHOR = [0.5, 0.05]  # the burst's middle, on the top edge of what it marks


def tap_spot(ctx, w, h):
    """A small burst of tap marks fanning up from its bottom middle, to sit
    on the top edge of one of many things offered side by side."""
    tap_marks(ctx, w / 2, h * (1 - TAP_SPOT_ANCHOR[1]), 20)


def hand_sprite(name, x, y, **extra):
    """The guiding hand with its fingertip at (x, y)."""
    return sprite(name, "levels/handPointer.png", x, y, anchor=[0.25, 0.95], **extra)


def tap_spot_sprite(name, x, y, **extra):
    return sprite(name, "last/tapSpot.png", x, y, anchor=TAP_SPOT_ANCHOR, **extra)


def sparkle(ctx, w, h):
    star(ctx, w / 2, h / 2, w / 2, w * 0.14, 4)
    fill(ctx, PALETTE["white"])


def halo(ctx, w, h, corner, strength=0.2):
    """A soft warm light, brightest inside, for what waits to be picked: a
    rounded box of light, or a round one when `corner` is half its size."""
    steps = 14
    for k in range(steps):
        inset = k * min(w, h) / (2.6 * steps)
        rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, max(corner - inset, 1))
        fill(ctx, PALETTE["yellow"], strength)


def ghost_chain(ctx, w, h):
    """Where the chain will hang from the stone: a dashed outline of a
    necklace with its ring at the bottom."""
    ring_y = h - 14
    ctx.set_dash([16, 10])
    for colour, width in ((INK, 11), (PALETTE["white"], 6)):
        ctx.move_to(10, 10)
        ctx.curve_to(10, ring_y * 0.8, w / 2 - 40, ring_y - 8, w / 2 - 9, ring_y)
        ctx.move_to(w - 10, 10)
        ctx.curve_to(w - 10, ring_y * 0.8, w / 2 + 40, ring_y - 8, w / 2 + 9, ring_y)
        stroke(ctx, colour, width)
    ctx.set_dash([])
    for colour, width in ((INK, 9), (PALETTE["white"], 4)):
        ellipse(ctx, w / 2, ring_y, 9, 9)
        stroke(ctx, colour, width)


def scene_pictures():
    picture("misc/last/workshop.png", 480, 320, workshop)
    picture("misc/last/room.png", 480, 320, dress_room)
    picture("misc/last/drape.png", 44, 640, drape, False)
    picture("misc/last/drapeRight.png", 44, 640, drape, True)
    picture("misc/last/valance.png", 960, 36, valance)
    picture("misc/last/dust.png", 200, 200, dust)
    picture("misc/last/sheen.png", 200, 200, sheen)
    for i, draw in enumerate((drill, scrubbing_brush, polish, chains_tool)):
        picture(f"misc/last/tool{i}.png", 150, 100, draw)
    picture("misc/last/board.png", 700, 380, panel, PALETTE["navy"], PALETTE["wood"])
    # The ribbons are the goal of their screen, a pendant and who wears it,
    # so they are drawn big, high over the choices.
    picture("misc/last/stoneTitle.png", 440, 96, ribbon, PALETTE["purple"], stone_wanted_emblem)
    picture("misc/last/chainPanel.png", *CHAIN_PANEL, panel, PALETTE["cream"], PALETTE["wood"], chain_slots(*CHAIN_PANEL),
            VELVET)
    picture("misc/last/girlTitle.png", 460, 96, ribbon, PALETTE["pink"], wearer_emblem)
    picture("misc/last/gridPanel.png", *GRID_SIZE, panel, PALETTE["cream"], PALETTE["pink"], grid_slots(*GRID_SIZE))
    # The down arrow turns to the next page of things, so it is the big
    # one; the up arrow stays slim, clear of the top item's tile.
    picture("misc/last/arrowUp.png", 104, 32, arrow, True)
    # Its head is a picture of its own, that bobs down: there is more below.
    picture("misc/last/arrowDown.png", *DOWN_ARROW, arrow_pill)
    picture("misc/last/arrowHead.png", *DOWN_ARROW, arrow_head, False)
    picture("misc/last/toolGlow.png", 220, 170, halo, 50)
    ring("misc/last/stoneRing.png", 270, PALETTE["yellow"], 14)
    picture("misc/last/roundGlow.png", 160, 160, halo, 80)
    picture("misc/last/cardGlow.png", 200, 250, halo, 40)
    # The tabs stay lit while the girl is dressed, as the timeline cannot
    # tell which is still to be used; so their light is faint.
    picture("misc/last/tabGlow.png", 150, 150, halo, 75, 0.05)
    picture("misc/last/chainSpot.png", 200, 160, ghost_chain)
    picture("misc/last/rubArrow.png", *RUB_ARROW_SIZE, rub_arrow)
    picture("misc/last/chainTap.png", 240, 190, tap_burst, 58, 1.35)
    picture("misc/last/roundTap.png", 180, 180, tap_burst, 58)
    picture("misc/last/tapSpot.png", *TAP_SPOT_SIZE, tap_spot)
    # Beside the page arrow and the items: above each lies another thing.
    picture("misc/last/tapRight.png", 90, 90, tap_burst, TAP_SIDE_REACH, 1.0, math.pi / 2)
    picture("misc/last/tabEarrings.png", 110, 110, earrings_tab)
    picture("misc/last/tabHandItems.png", 110, 110, hand_items_tab)
    picture("misc/capture.png", 104, 104, camera)
    # The photo's two buttons are drawn large, as the photo behind them is busy.
    picture("misc/cross.png", PHOTO_BUTTON, PHOTO_BUTTON, close_mark)
    picture("misc/save.png", PHOTO_BUTTON, PHOTO_BUTTON, keep_photo)
    picture("misc/last/veil.png", 16, 16, veil)
    picture("particles/lastSparkle.png", 14, 14, sparkle)
    particles("particles/lastShine.plist", texture="lastSparkle.png", life=0.8, count=50, speed=90,
              start_size=18, end_size=2, duration=0.6, gravity=(0, 20), color=(1.0, 1.0, 0.85))


# --- scene files ------------------------------------------------------------------------------

def holder(name, file, x=0, y=0, size=(960, 640), **extra):
    return dict({"name": name, "file": file, "position": [x, y], "size": list(size)}, **extra)


def marker(name, x, y, w, h, **extra):
    return dict({"name": name, "position": [x, y], "size": [w, h], "anchor": [0.5, 0.5]}, **extra)


def shown(*changes):
    return [[frame, flag] for frame, flag in changes]


def particle(name, x, y, **extra):
    return dict({"kind": "particle", "name": name, "particle": "particles/lastShine.plist", "position": [x, y]},
                **extra)


# The scene timeline, in play order: the board leaves and the stone comes,
# each tool comes in, pulses, is held in its pose and goes out; the chain
# slides onto the stone, and the workshop gives way to the dress-up room.
TOOL_FRAMES = [  # comes in, highlight, pose, goes out
    ((30, 50), (55, 100), 110, (120, 150)),
    ((130, 150), (155, 200), 210, (220, 250)),
    ((230, 250), (255, 320), 330, (340, 370)),
    ((350, 370), (380, 460), 470, None),
]
STONE_BG_OUT = (10, 50)
CHAIN_MOVE = (480, 530)
ITEM_REMOVE = (540, 600)


def tool_tracks(i):
    (come0, come1), (ani0, ani1), pose, out = TOOL_FRAMES[i]
    x, y = TOOL_HOMES[i]
    position = [[0, OFFSTAGE_X, y], [come0, OFFSTAGE_X, y], [come1, x, y]]
    if out:
        position += [[out[0], x, y], [out[1] - 5, x, -150]]
    middle = (ani0 + ani1) // 2
    scale = [[0, 1, 1], [ani0, 1, 1], [middle, 1.12, 1.12], [ani1, 1, 1], [pose - 4, 1, 1], [pose, 1.2, 1.2]]
    if out:
        scale.append([out[0], 1, 1])
    rotation = [[0, 0], [pose - 4, 0], [pose, -12]] + ([[out[0], 0]] if out else [])
    return [track(f"btn{i}", "position", position), track(f"btn{i}", "scale", scale),
            track(f"btn{i}", "rotation", rotation)]


# The hands on a row of free choices point at the one the tour picks; the
# tap marks on every other one say that any will do.
HINTED_CHAIN = 1
HINTED_GIRL = 2


def chain_taps():
    """Tap marks on each chain's lit frame, a chain is tapped, not dragged
    up, and a hand on one of them. The scene timeline stands still while
    the chains wait, so the hand does too."""
    top = CHAIN_PANEL[1] / 2 + CHAIN_SLOT_HEIGHT / 2
    return [tap_spot_sprite(f"tap{i}", chain_slot_x(i), top) for i in range(5)] + [
        hand_sprite("hand", chain_slot_x(HINTED_CHAIN), CHAIN_PANEL[1] / 2, z=1)]


def last_scene():
    sx, sy = STONE
    stone = sprite("stone1", "stoneSelection/stonewithsine/1.png", sx, sy, visible=False, z=6, children=[
        sprite("chain", "stoneSelection/chain/1.png", 100, 170, anchor=[0.5, 0], visible=False, z=-1),
        sprite("stone2", "stoneSelection/PolishStone/1.png", 100, 100, opacity=POLISH_OPACITY, z=1),
        sprite("stone3", "stoneSelection/UnpolishStone/1.png", 100, 100, z=2),
    ])
    chain_grid = sprite("ChainGrid", "last/chainPanel.png", 60, 20, anchor=[0, 0], visible=False, z=10,
                        children=[sprite(f"btn{i}", f"stoneSelection/chain/{i + 1}.png", chain_slot_x(i), 75,
                                         scale=0.6) for i in range(5)] + chain_taps())
    children = [
        sprite("bg", "last/workshop.png", 0, 0, anchor=[0, 0], scale=2),
        holder("dressUpBg", "lastSceneDressUp.csb", visible=False, z=3),
        holder("stoneSelectionbg", "lastSceneStoneSelection.csb", z=5),
        stone,
        sprite("dummy0", "last/dust.png", sx, sy, opacity=DUST_OPACITY, visible=False, z=7),
        sprite("dummy1", "last/sheen.png", sx, sy, opacity=SHEEN_OPACITY, visible=False, z=7),
        marker("dummy2", sx, sy, 200, 200, z=7),
        marker("dummy3", sx, sy, 10, 10, z=7),
        sprite("stoneRing", "last/stoneRing.png", sx, sy, visible=False, z=8),
        sprite("chainSpot", "last/chainSpot.png", sx, sy + 70, anchor=[0.5, 0], visible=False, z=8),
        sprite("toolGlow", "last/toolGlow.png", *TOOL_HOMES[0], visible=False, z=8),
    ] + work_hints()
    children += [sprite(f"btn{i}", f"last/tool{i}.png", OFFSTAGE_X, TOOL_HOMES[i][1], z=9) for i in range(4)]
    children += [
        chain_grid,
        particle("shinestar", sx, sy, z=11),
        particle("shinestar1", sx, sy, z=11),
        holder("HandPointerBg", "lastSceneHandPointerBg.csb", *TOOL_HOMES[0], size=(0, 0), visible=False, z=12),
        holder("curtingBg", "lastSceneCurtin.csb", z=20),
    ]
    animations = [anim("stoneBgOut", *STONE_BG_OUT)]
    for i, (_, highlight, _, out) in enumerate(TOOL_FRAMES):
        animations.append(anim(f"btnAni{i}", *highlight))
        if out:
            animations.append(anim(f"btnout{i}", *out))
    animations += [anim("chainMove", *CHAIN_MOVE), anim("ItemRemove", *ITEM_REMOVE)]

    gone = ITEM_REMOVE[0]
    tracks = [
        track("stoneSelectionbg", "position", [[0, 0, 0], [STONE_BG_OUT[0], 0, 0], [STONE_BG_OUT[1] - 10, 0, -700]]),
        track("stone1", "visible", shown((0, False), (30, True))),
        track("stone1", "scale", [[0, 0, 0], [30, 0, 0], [45, 1.1, 1.1], [50, 1, 1], [gone, 1, 1],
                                  [ITEM_REMOVE[1] - 10, 0.3, 0.3]]),
        track("stone1", "position", [[0, sx, sy], [gone, sx, sy], [ITEM_REMOVE[1] - 10, sx, 800]]),
        track("stone1/chain", "visible", shown((0, False), (CHAIN_MOVE[0], True))),
        track("stone1/chain", "position", [[0, 100, 700], [CHAIN_MOVE[0], 100, 700], [CHAIN_MOVE[1] - 10, 100, 170]]),
        track("dummy0", "visible", shown((0, False), (50, True), (gone, False))),
        track("dummy1", "visible", shown((0, False), (TOOL_FRAMES[1][1][0], True), (gone, False))),
        track("dressUpBg", "visible", shown((0, False), (ITEM_REMOVE[1] - 20, True))),
    ]
    for i in range(4):
        tracks += tool_tracks(i)
    tracks += hint_tracks() + work_hint_tracks()
    scene("lastScene.csb", children, animations=animations, tracks=tracks)


# After three tools dragged onto the stone, the chains' box is only tapped:
# a hand taps it in place, the way the stones were picked.
CHAIN_TOOL_TAP = TOOL_HOMES[3]


def work_hints():
    """The way each rubbed tool goes onto the stone, the to and fro it is
    rubbed in there, and the tap marks on the chains' box."""
    centre = drag_arrow("last/dragArrow.png", TOOL_HOMES[0], STONE, 0.2, clear=(85, 145))
    return [sprite("dragArrow", "last/dragArrow.png", *centre, visible=False, z=8),
            sprite("rubArrow", "last/rubArrow.png", *RUB_ARROW_AT, visible=False, z=8),
            sprite("chainTap", "last/chainTap.png", *TOOL_HOMES[3], visible=False, z=8),
            hand_sprite("chainHand", *CHAIN_TOOL_TAP, visible=False, z=10)]


def work_hint_tracks():
    """The drag arrow shows while a rubbed tool waits; the rub arrow also
    while it is held, at its pose frame, as the hand rubs."""
    dragged, rubbed = [(0, False)], [(0, False)]
    for i in RUBBED_TOOLS:
        _, (first, last), pose, _ = TOOL_FRAMES[i]
        dragged += [(first, True), (last + 1, False)]
        rubbed += [(first, True), (last + 1, False), (pose, True), (pose + 1, False)]
    chain_offered = while_offered(*TOOL_FRAMES[3][1])
    return [visibility("dragArrow", dragged), visibility("rubArrow", rubbed),
            visibility("chainTap", chain_offered), visibility("chainHand", chain_offered),
            track("chainHand", "position", tapping_hand_keys(*CHAIN_TOOL_TAP, TOOL_FRAMES[3][1][0]))]


def hint_tracks():
    """The glow under each tool from its highlight until it is picked up;
    the ring on the stone while a tool works on it, until that tool goes
    out; and the outline of the chain on the stone from the chains' highlight
    until the chosen chain slides in."""
    glow_shown, glow_at, ring_shown = [(0, False)], [], [(0, False)]
    for i, (_, (first, _), pose, out) in enumerate(TOOL_FRAMES):
        glow_shown += [(first, True), (pose, False)]
        glow_at.append([first, *TOOL_HOMES[i]])
        if out:
            ring_shown += [(first, True), (out[0], False)]
    chain_highlight = TOOL_FRAMES[3][1][0]
    return [track("toolGlow", "visible", shown(*glow_shown)), track("toolGlow", "position", glow_at),
            track("stoneRing", "visible", shown(*ring_shown)),
            track("chainSpot", "visible", shown((0, False), (chain_highlight, True), (CHAIN_MOVE[0], False)))]


def curtain():
    sway = [[0, 1, 1], [60, 1.15, 1], [120, 1, 1]]
    scene("lastSceneCurtin.csb", [
        sprite("drapeLeft", "last/drape.png", 0, 640, anchor=[0, 1]),
        sprite("drapeRight", "last/drapeRight.png", 960, 640, anchor=[1, 1]),
        sprite("valance", "last/valance.png", 480, 640, anchor=[0.5, 1], z=1),
    ], animations=[anim("CurtinAni", 0, 120)],
        tracks=[track("drapeLeft", "scale", sway), track("drapeRight", "scale", sway)])


# The hand's fingertip taps the green stone, the one the tour picks, so
# that the stone it shows is the one worked on next.
HINT_STONE = (STONE_CHOICES[2][0] + 20, STONE_CHOICES[2][1] - 20)
# The hints show from the stones' wobble on and are not hidden by a key: a
# pick pauses the timeline at 140, a frame the resource check expects only
# the stones' own keys to reach, and the board slides away a second later,
# taking the hints with it.
STONES_WAIT = 100


TAP_BEATS = (12, 18, 30)  # from a tap's start: down, still down, lifted again
QUICK_TAP = (8, 14, 20)  # for a hand that taps two things in one turn of its loop


def tap_keys(x, y, first, beats=TAP_BEATS):
    """A hand lifted off (x, y) at `first` that comes down on it and lifts again."""
    up = [x + 14, y + 22]  # lifted up and to the right, clear of the spot
    down, held, lifted = beats
    return [[first, *up], [first + down, x, y], [first + held, x, y], [first + lifted, *up]]


def held_from_start(keys):
    """`keys` with the hand waiting at its first place from frame 0."""
    return [[0, *keys[0][1:]]] + keys


def tapping_hand_keys(x, y, first):
    """One tap on (x, y) in each turn of the loop that starts at `first`."""
    return held_from_start(tap_keys(x, y, first))


def touring_hand_keys(spots, first, turn):
    """A tap on each of `spots` in turn, `turn` frames apart from `first`,
    the hand back over the first spot when the loop starts again."""
    keys = [key for i, (x, y) in enumerate(spots) for key in tap_keys(x, y, first + i * turn, QUICK_TAP)]
    return held_from_start(keys) + [[first + len(spots) * turn, *keys[0][1:]]]


def hint_hand_tracks():
    """The hand taps the stone once in each turn of the stones' wobble."""
    return [track("hintHand", "visible", shown((0, False), (STONES_WAIT, True))),
            track("hintHand", "position", tapping_hand_keys(*HINT_STONE, 100))]


def stone_selection():
    children = [sprite("board", "last/board.png", 480, 300, opacity=0),
                sprite("title", "last/stoneTitle.png", 480, 530, scale=0)]
    # Every stone glows with tap marks while they wait to be picked, any one
    # will do, and a hand taps one of them.
    children.append(hand_sprite("hintHand", *HINT_STONE, visible=False, z=1))
    children += [sprite(f"{hint}{j}", f"last/{picture_name}", x, y, visible=False)
                 for j, (x, y) in enumerate(STONE_CHOICES, start=1)
                 for hint, picture_name in (("glow", "roundGlow.png"), ("tap", "roundTap.png"))]
    children += [sprite(f"stone{j}", f"stoneSelection/stonewithsine/{j}.png", x, y, scale=0)
                 for j, (x, y) in enumerate(STONE_CHOICES, start=1)]
    tracks = [track("board", "opacity", [[0, 0], [20, 255]]),
              track("title", "scale", [[0, 0, 0], [20, 0, 0], [40, 1, 1]])]
    tracks += [track(f"{hint}{j}", "visible", shown((0, False), (STONES_WAIT, True)))
               for j in range(1, 7) for hint in ("glow", "tap")]
    tracks += hint_hand_tracks()
    for j in range(1, 7):
        pop = 10 + 6 * j
        tracks.append(track(f"stone{j}", "scale", [[0, 0, 0], [pop, 0, 0], [pop + 15, 0.7, 0.7], [pop + 22, 0.6, 0.6],
                                                    [100, 0.6, 0.6], [115, 0.66, 0.66], [130, 0.6, 0.6], [140, 0.6, 0.6]]))
        tracks.append(track(f"stone{j}", "rotation", [[0, 0], [100, 0], [108, 6 if j % 2 else -6], [122, 0]]))
    scene("lastSceneStoneSelection.csb", children, animations=[anim("stoneComing", 0, 90), anim("stoneAni", 100, 130)],
          tracks=tracks)


TAB_MIDDLE = (55, 55)


DOWN_ARROW = (110, 52)
DOWN_ARROW_MIDDLE = (DOWN_ARROW[0] / 2, DOWN_ARROW[1] / 2)
HEAD_BOB = 5


def arrow_head_bob():
    """The down arrow's head dips twice in each turn of the tabs' loop,
    which runs on as long as the item list is open."""
    x, y = DOWN_ARROW_MIDDLE
    keys = [[frame, x, y - HEAD_BOB * (k % 2)] for k, frame in enumerate(range(310, 371, 15))]
    return track("grid/gridbtn1/head", "position", [[0, x, y]] + keys)


def item_taps():
    """Tap marks beside each item's tile, on its right: above it lies the
    tile before it, or the page arrow."""
    x = GRID_SIZE[0] / 2 + GRID_SLOT_SIZE / 2 - TAP_SIDE_REACH
    return [sprite(f"tap{s}", "last/tapRight.png", x, y) for s, y in enumerate(GRID_SLOT_Y)]


VEIL_SCALE = 64  # the 16-point veil stretched past every edge of the screen


def list_veil():
    """The veil belongs to the list, so it shows and goes with it; it lies
    behind the list, centred on the screen."""
    gx, gy = GRID_AT
    left, bottom = gx - GRID_SIZE[0] / 2, gy - GRID_SIZE[1] / 2
    return sprite("veil", "last/veil.png", 480 - left, 320 - bottom, scale=VEIL_SCALE, z=-1)


TAB_PULSE = [(0, 1), (310, 1), (340, 1.1), (370, 1)]  # the tabs' scale while they wait


def tab_pulse_keys():
    return [[frame, scale, scale] for frame, scale in TAB_PULSE]


def tab_button(t, pic, y):
    hints = [sprite("glow", "last/tabGlow.png", *TAB_MIDDLE, visible=False, z=-1),
             sprite("tap", "last/roundTap.png", *TAB_MIDDLE, visible=False, z=-1)]
    if t == HAND_TAB:
        hints.append(hand_sprite("hand", *TAB_TAP, scale=TAB_HAND_SCALE, visible=False, z=1))
    return sprite(f"btn{t}", pic, -150, y, z=3, children=hints)


GIRLS_WAIT = 60  # the girls' pulse loops from here until one is picked
GIRLS_OFFERED = shown((0, False), (GIRLS_WAIT, True), (160, False))
GIRL_TAP = (80, 60)  # on the girl's dress, below her face, in her card


def girl_card(k, x):
    """Girl k's card, lit with tap marks while the girls wait to be picked;
    the hinted girl's card also holds the hand."""
    hints = [sprite("glow", "last/cardGlow.png", 75, 100, visible=False, z=-1),
             tap_spot_sprite("tap", 75, 200, visible=False)]
    if k == HINTED_GIRL:
        hints.append(hand_sprite("hand", *GIRL_TAP, visible=False))
    return sprite(f"girlbtn{k}", f"last/girlbtn{k}.png", x, -200, z=1, children=hints)


def dress_up():
    gx, gy = GRID_AT
    grid = sprite("grid", "last/gridPanel.png", gx, gy, visible=False, z=5, children=[
        list_veil(),
        sprite("gridbtn1", "last/arrowDown.png", 75, 18, children=[
            sprite("head", "last/arrowHead.png", *DOWN_ARROW_MIDDLE),
            sprite("tap", "last/tapRight.png", 110 - TAP_SIDE_REACH, 26)]),
        sprite("gridbtn2", "last/arrowUp.png", 75, 455),
    ] + item_taps())
    children = [sprite("roomBg", "last/room.png", 0, 0, anchor=[0, 0], scale=2),
                sprite("title", "last/girlTitle.png", 480, 760)]
    # Every girl glows while they wait to be picked: any one will do.
    children += [girl_card(k, x) for k, (x, _) in enumerate(GIRL_BUTTONS, start=1)]
    children += [holder(f"girl{k}", f"lastgirl{k}.csb", *GIRL_OFFSTAGE, size=(300, 600), visible=False, z=2)
                 for k in range(1, 6)]
    # The tabs glow with tap marks while the girl waits to be dressed; the
    # glow, the marks and the hand are theirs, so they go when the level
    # hides the tabs for the photo. While the item list is open, its veil
    # dims the hand with the rest of the room.
    children += [tab_button(t, pic, y) for t, (pic, (_, y)) in enumerate(zip(TAB_PICTURES, TABS))]
    children.append(grid)

    # btnCome, btnAni, the rest frame 160, btnOut, girlCome, buttonAni, ButtonOut.
    animations = [anim("btnCome", 10, 50), anim("btnAni", 60, 120), anim("btnOut", 170, 220),
                  anim("girlCome", 230, 300), anim("buttonAni", 310, 370), anim("ButtonOut", 380, 420)]
    tracks = [track("title", "position", [[0, 480, 760], [10, 480, 760], [40, 480, 560], [170, 480, 560],
                                          [200, 480, 760]])]
    for k, (x, y) in enumerate(GIRL_BUTTONS, start=1):
        tracks.append(track(f"girlbtn{k}", "position", [[0, x, -200], [6 + 4 * k, x, -200], [30 + 4 * k, x, y],
                                                        [170, x, y], [190 + 5 * k, x, -200]]))
        tracks.append(track(f"girlbtn{k}", "scale", [[0, 1, 1], [60, 1, 1], [90, 1.06, 1.06], [120, 1, 1]]))
        tracks.append(track(f"girl{k}", "position", [[0, *GIRL_OFFSTAGE], [230, *GIRL_OFFSTAGE],
                                                     [290, *GIRL_AT]]))
    for t, (x, y) in enumerate(TABS):
        tracks.append(track(f"btn{t}", "position", [[0, -150, y], [250, -150, y], [290, x, y], [380, x, y],
                                                    [410, -150, y]]))
        tracks.append(track(f"btn{t}", "scale", tab_pulse_keys()))
    tracks += [track(f"girlbtn{k}/{hint}", "visible", GIRLS_OFFERED) for k in range(1, 6) for hint in ("glow", "tap")]
    tracks += [visibility(f"girlbtn{HINTED_GIRL}/hand", GIRLS_OFFERED),
               track(f"girlbtn{HINTED_GIRL}/hand", "position", tapping_hand_keys(*GIRL_TAP, GIRLS_WAIT))]
    dressing = shown((0, False), (310, True), (380, False))
    tracks += [track(f"btn{t}/{hint}", "visible", dressing) for t in range(len(TABS)) for hint in ("glow", "tap")]
    # The earrings' tab, in the space of the hand items' tab that holds the hand.
    earrings_tap = (TAB_TAP[0], TAB_TAP[1] + TABS[EARRINGS_TAB][1] - TABS[HAND_TAB][1])
    hand_turn = (TAB_PULSE[-1][0] - TAB_PULSE[1][0]) // 2
    tracks += [track(f"btn{HAND_TAB}/hand", "visible", dressing),
               track(f"btn{HAND_TAB}/hand", "position",
                     touring_hand_keys([TAB_TAP, earrings_tap], TAB_PULSE[1][0], hand_turn))]
    tracks.append(arrow_head_bob())
    scene("lastSceneDressUp.csb", children, animations=animations, tracks=tracks)


def hand_path():
    """One path: from where the tool waits onto the stone, then a rub."""
    (hx, hy), (sx, sy) = TOOL_HOMES[0], STONE
    scene("lastSceneHandPointerBg.csb", [hand_sprite("HandPointer", 0, 0)],
          size=(0, 0), animations=[anim("HandPosition0", 0, 90)],
          tracks=[track("", "position", [[0, hx, hy], [40, sx, sy], [55, sx + 50, sy + 20], [70, sx, sy],
                                         [90, sx, sy]])])


def sounds():
    sparkle = mix(*((0.07 * k, bell(f, 0.3, 0.1, 0.3)) for k, f in enumerate((1047, 1319, 1568, 2093))))
    jingle = mix(*((0.05 * k, bell(2400 + 330 * (k % 3), 0.15, 0.04, 0.25)) for k in range(6)))
    for name, samples in [
            ("stone-select", bell(1320, 0.35)),  # a ting as the stone is picked up
            ("drill-machine", mix((0, buzz(190, 0.4)), (0, rub(0.4, 0.3, 0.3)))),
            ("polish-rubber", rub(0.3)),
            ("chain-select", jingle),
            ("star-particles-2", sparkle),
            ("camera", mix((0, click()), (0.07, click(seed=2)))),  # the shutter
            ("save", mix((0, bell(784, 0.25)), (0.12, bell(1047, 0.35)))),
            ("DressUp/0", bell(1760, 0.25, 0.08, 0.4)),
            ("DressUp/1", pop()),
            ("Makeselection", mix((0, bell(1568, 0.2, 0.06, 0.4)), (0.06, bell(2093, 0.3, 0.08, 0.4))))]:
        write(f"sounds/{name}.mp3", samples)


if __name__ == "__main__":
    stone_pictures()
    scene_pictures()
    for number, girl in enumerate(GIRLS, start=1):
        girl_pictures(number, *girl)
        girl_scene(number)
    last_scene()
    curtain()
    stone_selection()
    dress_up()
    hand_path()
    sounds()
