"""Stand-ins for level 1: the hero who fell from the roof.

Run from the repository root: /usr/bin/python3 tools/standins/level1.py
(tools/standins/regenerate runs every generator). Writes the level's
pictures, sounds and scene files (JSON) under resources/; the pictures all
levels share come from levels.py. The level is laid out so that following
the hand pointer finishes it: each "HandPosition" + k path runs from where
the next tool waits to where it must go.
"""
import math

import art
from art import INK, PALETTE, ellipse, paint, rounded_rect
from frontend import anim, scene, sprite, track
from clinic import (arrow_head, bladed_scalpel, bold_ring, cutting_scalpel, dashes, drag_arrow, magnifier_handle_at,
                    picture_folder, stitch_cross, stitch_spot, tap_burst, tap_marks, tool_glow, tray, turned)
from instruments import (TRAY_TILE, bandage_roll, bone, lightning, magnet, needle_and_thread, scissors,
                         stethoscope, syringe, tray_tool, xray_viewer)
from levels import frame_after, hand_paths, node, tapping_hand, visibility, waiting, while_offered
from signs import count_dots, tap_counter
from art import sound

LOOK = art.PATIENTS[0]
# The faces of "Expe1" to "Expe3": waiting, the injection's sting, well again.
FACES = ["worried", "hurting", "happy"]

TRAY = [(110 + 105 * i, 62) for i in range(8)]
# The needle and the bandage, which the game's tool marker never moves to.
UNMARKED_TOOLS = (6, 7)
# The tray tools that stay in the tray once used (the magnet goes with its
# screw): each is veiled from the next tool's turn, so that only the tools
# still to come look ready.
USED_IN_TRAY = (0, 1, 2, 3, 5, 6)
# The knife is done once its cut is made, long before the needle's turn:
# the close-up's steps come between, and it must not look ready through them.
KNIFE = 5
# The bandage, the one tray tool that is tapped.
BANDAGE = 7
POSES = [80, 130, 180, 380, 600, 730, 880, 1030]
BUTTON_ANIMATIONS = [(1, 41), (90, 126), (136, 176), (330, 370), (540, 580), (680, 720), (855, 875),
                     (900, 940)]

# Zones in the layer's space (centre, size), one per "dummy" + k.
ZONES = [((410, 425), (140, 70)),  # 0 shock pads, chest
         ((450, 440), (80, 70)),   # 1 stethoscope, heart
         ((280, 380), (60, 120)),  # 2 injection, left arm
         ((410, 360), (200, 200)),  # 3 x-ray, torso
         ((410, 365), (160, 70)),  # 4 wound: magnet, cutter, stitches
         ((300, 430), (70, 70)),   # 5 glass splinter, in the close-up
         ((470, 320), (130, 70))]  # 6 bone, in the close-up
# Zone 1 in the torso picture's own space (the torso's middle is at
# (410, 360) in the layer's).
HEART_ON_TORSO = (ZONES[1][0][0] - 410 + 100, 470 - ZONES[1][0][1])
INJECTION_SITE = (280, 400)
CUT_SITE = (410, 365)
# Where the cut starts: the spot to tap, the scalpel's tip resting on it,
# inside the cut site's touch box; the tip then runs to the cut's end.
CUT_START, CUT_END = (CUT_SITE[0] - 78, CUT_SITE[1]), (CUT_SITE[0] + 110, CUT_SITE[1])
# The hand shows when the cut's tap opens, half way along its path: it comes
# from close by, so that it is on the spot by then.
CUT_APPROACH = (CUT_START[0] + 12, CUT_START[1] - 12)
# The screw's point sits in the wound, its head out to the upper right.
SCREW_IN = (440, 395)
# The wound's opening, in the layer's space, and its half width and height.
WOUND_OPENING = (410, 363, 22, 7)
LIP = (64, 30)
TWEEZERS_HOME = (600, 470)
# The glass, where it is stuck and where the tweezers pull it out to.
GLASS, GLASS_OUT = ZONES[5][0], (250, 530)
# The close-up's loose tools, and how far their tips reach left of their middle.
LOOSE = (120, 64)
TIP_REACH = 0.95 * LOOSE[0] / 2
SCISSORS_HOME = (600, 250)
# How far the scissors' arrow bows off the straight way, by its length.
SCISSORS_SWING = -0.9
ROLL_START = (613.59, 365.27)
ROLL_PICTURE = (80, 110)
# The two strips of the bandage, below and above the wound's middle.
LOWER_STRIP_Y, UPPER_STRIP_Y = CUT_SITE[1] - 33, CUT_SITE[1] + 25
# The scene timeline's animations round the two taps of the main scene.
INJECTION_SHOW, INJECTION_APPLY = (190, 230), (240, 300)
CUTTER_SHOW, CUTTER_WORKING = (740, 780), (790, 850)
# The zone each dragged tray tool goes to (the bandage is tapped).
DRAG_ZONES = [0, 1, 2, 3, 4, 4, 4]


def torso(ctx, w, h):
    """The costume's top with its star, and a torn patch over the scrape
    where the metal went in."""
    line = art.LINE
    rounded_rect(ctx, line, line, w - 2 * line, h - 2 * line, 34)
    paint(ctx, LOOK["costume"], line)
    rounded_rect(ctx, line, h - 48, w - 2 * line, 30, 12)
    paint(ctx, LOOK["trim"], line)
    # The star sits low in a corner, clear of the heart, the wound and the
    # stethoscope's arrow, so that each ring holds one thing only.
    art.star(ctx, w * 0.82, 150, 16)
    paint(ctx, LOOK["trim"], line)
    # A little heart where the stethoscope's ring is, for it to listen to.
    art.heart(ctx, *HEART_ON_TORSO, 28)
    paint(ctx, PALETTE["pink"], 3)
    # The tear, where the cut site and the wound zone sit.
    art.polygon(ctx, [(w / 2 - 38, 98), (w / 2 - 20, 92), (w / 2, 100), (w / 2 + 22, 90), (w / 2 + 40, 100),
                      (w / 2 + 30, 122), (w / 2 + 8, 116), (w / 2 - 14, 124), (w / 2 - 34, 118)])
    paint(ctx, LOOK["skin"], 3)
    ellipse(ctx, w / 2, 107, *WOUND_OPENING[2:])
    art.fill(ctx, (225, 110, 110))


def arm(ctx, w, h):
    # As wide as the picture: the sleeve meets the torso beside it.
    line = art.LINE
    rounded_rect(ctx, line / 2, 4, w - line, h - 8, 26)
    paint(ctx, LOOK["costume"], line)
    rounded_rect(ctx, 6, h * 0.58, w - 12, 22, 10)
    paint(ctx, LOOK["trim"], line)
    ellipse(ctx, w / 2, h - 28, 22, 24)
    paint(ctx, LOOK["skin"], line)


def legs(ctx, w, h):
    line = art.LINE
    for x in (w * 0.3, w * 0.7):
        rounded_rect(ctx, x - 30, 4, 60, h - 30, 22)
        paint(ctx, art.darker(LOOK["costume"], 0.15), line)
        rounded_rect(ctx, x - 36, h - 48, 72, 44, 18)
        paint(ctx, LOOK["trim"], line)


def patient_face(ctx, w, h, expression):
    art.head(ctx, w / 2, h / 2 + 2, w * 0.86, LOOK, expression)


def heartbeat(ctx, w, h):
    """The heart monitor's strip: a green trace on a dark screen."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 22)
    paint(ctx, (24, 60, 48), 6)
    points = []
    for k in range(3):
        x0 = 30 + k * 150
        points += [(x0, 75), (x0 + 40, 75), (x0 + 55, 40), (x0 + 70, 110), (x0 + 85, 20), (x0 + 100, 75),
                   (x0 + 150, 75)]
    art.tube(ctx, points, 8, (110, 255, 140), 0)


def paddle(ctx, x, y, size, tilt=0.0):
    """One shock paddle, `size` across, standing on its pad: a chunky
    orange grip with a red button for the thumb, on a short neck over a
    big round steel pad that goes on the chest. (x, y) is the grip's top,
    where its cable goes in; `tilt` turns it about there."""
    line = art.line_for(size)
    with turned(ctx, x, y, tilt, size / 100):
        rounded_rect(ctx, -12, 34, 24, 30, 6)
        paint(ctx, PALETTE["dark"], line)
        ellipse(ctx, 0, 74, 40, 18)
        paint(ctx, art.darker(PALETTE["steel"], 0.25), line)
        ellipse(ctx, 0, 69, 27, 8)
        art.fill(ctx, PALETTE["white"], 0.6)
        rounded_rect(ctx, -30, 0, 60, 40, 17)
        paint(ctx, PALETTE["orange"], line)
        rounded_rect(ctx, -9, -8, 18, 12, 5)
        paint(ctx, PALETTE["red"], line)
        art.shine(ctx, -10, 12, 12, 5)


def defibrillator(ctx, cx, cy, s):
    """The heart-starter, unmistakable in a tray tile: two big paddles
    standing on their round pads and a lightning bolt between them over a
    little red heart. Upright, so that the two pads never read as a face's
    eyes."""
    line = art.line_for(s)
    top = cy - 0.44 * s
    for side in (-1, 1):
        paddle(ctx, cx + side * 0.29 * s, top, 0.56 * s)
    art.heart(ctx, cx, cy + 0.33 * s, 0.3 * s)
    paint(ctx, PALETTE["red"], line * 0.8)
    lightning(ctx, cx, cy - 0.06 * s, 0.5 * s)


def shock_pads(ctx, w, h):
    """The two paddles pressed on the chest, a spark between them."""
    for x in (38, w - 38):
        paddle(ctx, x, 8, 72)
    lightning(ctx, w / 2, h / 2 + 6, 56)


def listening(ctx, w, h):
    """What the stethoscope hears: a heart (the child "heart") and its beat."""
    art.rounded_rect(ctx, 4, 4, w - 8, h - 8, 30)
    paint(ctx, PALETTE["white"], art.LINE)
    for side in (-1, 1):
        for r in (46, 62):
            ctx.new_sub_path()
            ctx.arc(w / 2, h / 2, r, (0.5 - side * 0.5) * math.pi - 0.5, (0.5 - side * 0.5) * math.pi + 0.5)
            art.stroke(ctx, PALETTE["pink"], 5)


def big_heart(ctx, w, h):
    art.heart(ctx, w / 2, h / 2 + 2, w - 8)
    paint(ctx, PALETTE["red"], art.LINE)
    art.shine(ctx, w * 0.35, h * 0.35, 6, 4, 0.7)


def target(ctx, w, h, dx=0):
    """A spot to tap: rings round a dot, `dx` right of the picture's
    middle. The cut site shows the same spot at the cut's start, under
    the scalpel's tip, and no line along the wound, since the child only
    taps it and the scalpel runs along by itself."""
    size = min(w, h) / 2
    for r, colour in ((size - 2, PALETTE["white"]), (size - 9, PALETTE["red"]), (size - 16, PALETTE["white"])):
        ellipse(ctx, w / 2 + dx, h / 2, r, r)
        paint(ctx, colour, 3, shade=False)


# How far the tweezers' arms spring apart along their length.
SPREAD = 0.25


def chunky_tweezers(ctx, cx, cy, s, angle=0.0):
    """Tweezers for a small hand, their tips towards +x of `angle`: two
    steel arms joined in a flat back end and sprung open in a wide V, finger
    ridges on each arm and tips bent in to pinch. No grips or joint ring,
    which made them read as pliers."""
    line = art.line_for(s)
    with turned(ctx, cx, cy, angle, s / 100):
        def arm(side, x, off=0.0):
            return x, side * (SPREAD * (x + 36) + 4 + off)
        for side in (-1, 1):
            art.tube(ctx, [arm(side, -36), arm(side, 24), (48, side * 4)], 11, PALETTE["steel"], line * 0.8)
            for x in (-14, -6, 2):
                ctx.move_to(*arm(side, x, -3))
                ctx.line_to(*arm(side, x, 3))
                art.stroke(ctx, art.darker(PALETTE["steel"], 0.35), 2.5)
        art.tube(ctx, [(-50, 0), (-32, 0)], 20, PALETTE["steel"], line * 0.8)


def lying(draw, angle=0.0):
    """Draws a tool along the picture's length, its working end to the right."""
    def along(ctx, w, h, *args):
        draw(ctx, w / 2, h / 2, min(w * 0.95, h * 2.2), *args, angle=angle)
    return along


# The syringe's way in, in its picture: the game turns "syringeFx" a
# twelfth of a turn to the left and slides it down to the right into the
# arm, so the needle lies along that slide, its tip where the injection
# site sits once the slide is done; before it, the tip touches the sleeve.
SYRINGE_IN = math.atan2(35, 20)
SYRINGE_TIP = (17, 21)


def syringe_into_arm(ctx, w, h):
    s = 100
    along = 0.48 * s
    tip_x, tip_y = w / 2 + SYRINGE_TIP[0], h / 2 + SYRINGE_TIP[1]
    syringe(ctx, tip_x - along * math.cos(SYRINGE_IN), tip_y - along * math.sin(SYRINGE_IN), s, angle=SYRINGE_IN)


def xray_screen(ctx, w, h):
    """The x-ray: ribs and spine, and the metal piece glowing in the belly."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 24)
    paint(ctx, PALETTE["navy"], 6)
    glow = (200, 230, 255)
    art.tube(ctx, [(w / 2, 40), (w / 2, h - 40)], 14, glow, 0)
    for k in range(5):
        y = 70 + 30 * k
        for side in (-1, 1):
            ctx.move_to(w / 2, y)
            ctx.curve_to(w / 2 + side * 60, y - 16, w / 2 + side * 95, y + 4, w / 2 + side * 90, y + 24)
            art.stroke(ctx, glow, 8)
    bone(ctx, 40, h - 50, w - 40, h - 50, 16, glow, 0)
    # The metal piece, where "metalPiece" shows after the x-ray.
    art.star(ctx, w / 2, h / 2 + 15, 40, 18, points=8)
    paint(ctx, PALETTE["orange"], 0, shade=False)
    metal_piece(ctx, w / 2, h / 2 + 15, 56)


def metal_piece(ctx, cx, cy, s):
    """A big shiny steel screw, its point down to the left where it went
    in, its slotted head up to the right: plainly metal, so that the
    magnet makes sense."""
    line = art.line_for(s) * 1.4
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    art.polygon(ctx, [(-0.48 * s, 0), (-0.3 * s, -0.1 * s), (0.26 * s, -0.1 * s), (0.26 * s, 0.1 * s),
                      (-0.3 * s, 0.1 * s)])
    paint(ctx, PALETTE["steel"], line)
    # The thread: slanted grooves down the shaft.
    for k in range(6):
        x = -0.28 * s + 0.09 * k * s
        ctx.move_to(x, 0.1 * s)
        ctx.line_to(x + 0.05 * s, -0.1 * s)
    art.stroke(ctx, PALETTE["dark"], line * 0.7)
    ctx.move_to(0.26 * s, -0.1 * s)
    ctx.curve_to(0.5 * s, -0.24 * s, 0.5 * s, 0.24 * s, 0.26 * s, 0.1 * s)
    ctx.close_path()
    ellipse(ctx, 0.3 * s, 0, 0.08 * s, 0.24 * s)
    paint(ctx, PALETTE["grey"], line)
    rounded_rect(ctx, 0.28 * s, -0.16 * s, 0.04 * s, 0.32 * s, 0.02 * s)
    art.fill(ctx, PALETTE["dark"])
    art.shine(ctx, -0.02 * s, -0.05 * s, 0.24 * s, 0.025 * s, 0.95)
    ctx.restore()
    glint(ctx, cx + 0.2 * s, cy - 0.28 * s, 0.16 * s)


def wound_lip(ctx, w, h):
    """The near lip of the wound's opening, laid over the screw's point, so
    that the screw goes into the cut instead of lying on the costume: skin
    up to the opening's lower edge, which is drawn again over the screw."""
    _, _, rx, ry = WOUND_OPENING
    cx, cy = w / 2, ry + 1
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx, cy + ry * 1.33, cx + rx, cy + ry * 1.33, cx + rx, cy)
    ctx.curve_to(cx + rx * 1.2, h - 2, cx - rx * 1.2, h - 2, cx - rx, cy)
    art.fill(ctx, LOOK["skin"])
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx, cy + ry * 1.33, cx + rx, cy + ry * 1.33, cx + rx, cy)
    art.stroke(ctx, (190, 70, 80), 3)


def glint(ctx, cx, cy, size):
    art.star(ctx, cx, cy, size, size * 0.28, points=4)
    paint(ctx, PALETTE["white"], 2, shade=False)


def metal(ctx, w, h):
    metal_piece(ctx, w / 2, h / 2, w * 0.92)


CLOSE_UP = (480, 340)


def close_up(ctx, w, h):
    """The magnifying lens over the wound: a thick rim round the view."""
    ellipse(ctx, w / 2, h / 2, w / 2 - 10, h / 2 - 10)
    paint(ctx, (255, 226, 214), 0)
    for width, colour in ((18, INK), (12, PALETTE["steel"])):
        ellipse(ctx, w / 2, h / 2, w / 2 - 10, h / 2 - 10)
        art.stroke(ctx, colour, width)


def lens_rim_low_left():
    """The lens's rim at its lower left, in the close-up picture's own
    space (y up), where the magnifier's handle goes on."""
    w, h = CLOSE_UP
    return w / 2 - (w / 2 - 10) * math.sqrt(0.5), h / 2 - (h / 2 - 10) * math.sqrt(0.5)


def skin(ctx, w, h):
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 60)
    paint(ctx, LOOK["skin"], art.LINE)
    ellipse(ctx, w / 2, h / 2 + 5, 100, 22)
    art.fill(ctx, (235, 130, 120), 0.6)


def wound_open(ctx, w, h):
    ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    paint(ctx, PALETTE["blood"], 3)
    ellipse(ctx, w / 2, h / 2, w / 2 - 20, h / 2 - 10)
    art.fill(ctx, (120, 10, 30))


def stitch(ctx, w, h):
    # A bold thread, so that each stitch shows as it comes.
    stitch_cross(ctx, w / 2, h / 2, h - 12)


def stitch_to_come(ctx, w, h):
    stitch_spot(ctx, w / 2, h / 2, h - 12)


def bone_picture(ctx, w, h):
    bone(ctx, 16, h / 2, w - 16, h / 2, h * 0.42)


def glass(ctx, w, h):
    """A big jagged shard of clear glass stuck in a sore red spot: pale
    blue, see-through, light streaks across it, its broken foot sunk in the
    skin under a lip of the sore, and a twinkle."""
    ellipse(ctx, w * 0.5, h * 0.8, w * 0.4, h * 0.13)
    art.fill(ctx, (225, 80, 95), 0.8)
    shard = [(w * 0.24, h * 0.8), (w * 0.3, h * 0.46), (w * 0.2, h * 0.32), (w * 0.56, h * 0.04),
             (w * 0.8, h * 0.38), (w * 0.7, h * 0.5), (w * 0.78, h * 0.8)]
    art.polygon(ctx, shard)
    art.fill(ctx, PALETTE["glass"], 0.7)
    art.polygon(ctx, shard)
    art.stroke(ctx, (30, 90, 160), 5)
    for (x0, y0), (x1, y1) in (((0.38, 0.62), (0.52, 0.2)), ((0.5, 0.7), (0.62, 0.36))):
        ctx.move_to(w * x0, h * y0)
        ctx.line_to(w * x1, h * y1)
        art.stroke(ctx, PALETTE["white"], 5)
    # The sore's near lip over the shard's foot: it is in, not lying on top.
    ctx.move_to(w * 0.16, h * 0.8)
    ctx.curve_to(w * 0.3, h * 0.96, w * 0.7, h * 0.96, w * 0.84, h * 0.8)
    ctx.curve_to(w * 0.7, h * 0.88, w * 0.3, h * 0.88, w * 0.16, h * 0.8)
    paint(ctx, (225, 80, 95), 2.5, shade=False)
    glint(ctx, w * 0.82, h * 0.16, w * 0.13)


def bone_crack(ctx, w, h):
    """The break between the bone's halves: a bold red zigzag."""
    art.tube(ctx, [(w * 0.4, 6), (w * 0.7, h * 0.35), (w * 0.3, h * 0.6), (w * 0.6, h - 6)], 8, PALETTE["red"],
             2.5)


def used_veil(ctx, w, h):
    """A floor-coloured veil over a tray tool that has done its work."""
    line = art.LINE
    rounded_rect(ctx, line / 2, line / 2, w - line, h - line, w * 0.22)
    art.fill(ctx, PALETTE["floor"], 0.65)


# The roll's way: from its left side to where the wrap ends, a little past
# where the hand's path ends, so that the hand at either end of its path
# sits on the arrow.
ROLL_WAY = (190, 565)
ROLL_ARROW = (ROLL_WAY[1] - ROLL_WAY[0], 54)


def roll_arrow(ctx, w, h):
    """Which way the bandage rolls: a dashed track with a big tip, as long
    as the whole wrap, the same way for both wraps."""
    dashes(ctx, h * 0.6, h / 2, w - 6, h / 2, PALETTE["yellow"], 10, 16)
    arrow_head(ctx, 4, h / 2, h * 0.62, -1, PALETTE["yellow"])


def strip_to_come(ctx, w, h):
    """Where the second wrap goes, once the first is on: a pale see-through
    strip in the targets' yellow dashes, the stitches still showing under it."""
    rounded_rect(ctx, 5, 5, w - 10, h - 10, 14)
    art.fill(ctx, PALETTE["white"], 0.35)
    ctx.set_dash([16, 10])
    for width, colour in ((9, INK), (5, PALETTE["yellow"])):
        rounded_rect(ctx, 5, 5, w - 10, h - 10, 14)
        art.stroke(ctx, colour, width)
    ctx.set_dash([])


# A bandage choice's glow: wider than the choice, to hold the tap marks
# out to the left of its roll, where the rolls packed above and below
# leave room.
CHOICE = (170, 76)
CHOICE_GLOW = (236, 86)


def choice_glow(ctx, w, h):
    """The light round a bandage choice, and tap marks bursting out of its
    roll's round face: a colour is chosen by a tap."""
    margin = (w - CHOICE[0]) / 2
    ctx.save()
    ctx.translate(margin - 3, 0)
    tool_glow(ctx, CHOICE[0] + 6, h)
    ctx.restore()
    # The kit's roll shows its round face 0.3 of its size left of its middle.
    x, y = choice_roll(*CHOICE)
    ctx.translate(margin + x - 0.3 * CHOICE_ROLL * CHOICE[1], y + (h - CHOICE[1]) / 2)
    ctx.rotate(-math.pi / 2)
    tap_marks(ctx, 0, 0, 28)


# A choice's roll, by the choice's height.
CHOICE_ROLL = 1.15


def choice_roll(w, h):
    """Where a choice's roll lies in its picture."""
    return w * 0.28, h * 0.4


def choice(ctx, w, h, colour, spots):
    """A bandage to choose: its roll on the left, a length of it unrolled
    to the right, so each colour shows big."""
    rounded_rect(ctx, w * 0.4, h * 0.3, w * 0.57, h * 0.44, 10)
    paint(ctx, colour, art.LINE)
    for k in range(3):
        ellipse(ctx, w * (0.55 + 0.13 * k), h * 0.52, 5, 5)
        art.fill(ctx, spots)
    bandage_roll(ctx, *choice_roll(w, h), h * CHOICE_ROLL, colour, spots)


ROLL_COLOURS = [(PALETTE["white"], PALETTE["red"]), ((255, 200, 215), PALETTE["white"]),
                ((190, 225, 255), PALETTE["white"]), ((200, 245, 190), PALETTE["yellow"]),
                ((255, 238, 160), PALETTE["orange"])]


def roll(ctx, w, h, colour, spots):
    """The kit's gauze roll, as big as the picture allows: its loose end
    hangs below it as it rolls to the left."""
    s = (w - 2) / 0.98
    bandage_roll(ctx, w / 2 - 0.02 * s, h / 2 - 0.12 * s, s, colour, spots)


STRIP = (420, 70)


def strip(ctx, w, h, colour, spots):
    """A bandage wrapped across the wound, in the chosen colour."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 14)
    paint(ctx, colour, art.LINE)
    for x in range(30, w - 20, 40):
        ellipse(ctx, x, h / 2, 5, 5)
        art.fill(ctx, spots)


# The tray, in the order of play.
TOOLS = [defibrillator, stethoscope, syringe, xray_viewer, magnet, bladed_scalpel, needle_and_thread, bandage_roll]

# The level's own pictures: name, size and what draws them.
PICTURES = [
    ("torso", 200, 220, torso), ("arm", 60, 200, arm), ("legs", 160, 150, legs),
    ("heartbeat", 500, 140, heartbeat), ("shockPads", 170, 84, shock_pads), ("heartMonitor", 180, 150, listening),
    ("heart", 60, 60, big_heart), ("injectionSite", 50, 50, target),
    ("cutSite", 200, 40, target, CUT_START[0] - CUT_SITE[0]),
    ("syringeFx", 140, 180, syringe_into_arm), ("xrayScreen", 260, 330, xray_screen), ("metal", 150, 150, metal),
    ("closeUp", *CLOSE_UP, close_up), ("skin", 400, 220, skin),
    ("woundOpen", 220, 30, wound_open), ("stitch", 28, 70, stitch), ("bone", 100, 40, bone_picture),
    ("glass", 96, 96, glass), ("woundLip", *LIP, wound_lip), ("boneCrack", 36, 80, bone_crack),
    ("splinterRing", 130, 130, bold_ring), ("boneRing", 200, 110, bold_ring),
    ("stitchSpot", 36, 70, stitch_to_come), ("toolGlow", 160, 100, tool_glow), ("choiceGlow", *CHOICE_GLOW, choice_glow),
    ("rollArrow", *ROLL_ARROW, roll_arrow),
    ("stitchRing", 260, 110, bold_ring), ("usedVeil", TRAY_TILE, TRAY_TILE, used_veil),
    # Big enough for a finger in the close-up; the tips point at the target.
    ("tweezers", *LOOSE, lying(chunky_tweezers, math.pi)), ("scissors", *LOOSE, lying(scissors, math.pi)),
]


def level1_pictures():
    art.backdrop("misc/firstScene/room.png", PALETTE["mint"], PALETTE["floor"])
    for i, draw in enumerate(TOOLS):
        tray_tool(f"misc/firstScene/tool{i}.png", draw)
    for name, width, height, draw, *args in PICTURES:
        art.picture(f"misc/firstScene/{name}.png", width, height, draw, *args)
    cutting_scalpel("misc/firstScene/cutterFx.png", 110)
    for n, expression in enumerate(FACES, start=1):
        # A big round face, as children draw one.
        art.picture(f"misc/firstScene/face{n}.png", 150, 150, patient_face, expression)
    tray("misc/firstScene/mat.png", 150, 96)
    for k, (_, (width, height)) in enumerate(ZONES):
        art.picture(f"misc/firstScene/zone{k}.png", width, height, bold_ring)
    for n, (colour, spots) in enumerate(ROLL_COLOURS, start=1):
        art.picture(f"misc/bandage/ApplyRole/{n}.png", *ROLL_PICTURE, roll, colour, spots)
        art.picture(f"misc/bandage/lower/{n}.png", *STRIP, strip, colour, spots)
        art.picture(f"misc/bandage/Upper/{n}.png", *STRIP, strip, colour, spots)
        art.picture(f"misc/bandage/choice/{n}.png", *CHOICE, choice, colour, spots)
    art.picture("misc/bandage/stripToCome.png", *STRIP, strip_to_come)
    count_dots(picture_folder("misc/firstScene")[1])


def level1_sounds():
    sound("sounds/electric-shock.mp3", "synth 0.5 square 70 gain -6 tremolo 23 90 lowpass 2500 fade 0 0.5 0.2")
    # The heart, lub-dub, looped while the stethoscope listens.
    sound("sounds/stethoscope.mp3", "synth 0.1 sine 95 fade 0.01 0.1 0.08", "synth 0.07 sine 0",
          "synth 0.09 sine 80 fade 0.01 0.09 0.07", "synth 0.4 sine 0")
    sound("sounds/injection.mp3", "synth 0.25 pinknoise highpass 3000 fade 0.02 0.25 0.2 gain -6")
    sound("sounds/x-ray.mp3", "synth 0.7 sine 220-330 tremolo 14 40 fade 0.05 0.7 0.1")
    sound("sounds/pick-steel.mp3", "synth 0.2 pluck 2600 fade 0 0.2 0.15")
    # A saw going to and fro.
    sound("sounds/cut.mp3", "synth 0.4 pinknoise bandpass 2500 1500h tremolo 7 90 gain -6")
    sound("sounds/bone-fine.mp3", "synth 0.04 brownnoise lowpass 1500", "synth 0.16 pluck 220 fade 0 0.16 0.12")
    sound("sounds/stitch.mp3", "synth 0.12 sine 600-1800 fade 0 0.12 0.03")
    sound("sounds/bandage-apply.mp3", "synth 0.3 pinknoise bandpass 1500 1200h fade 0.05 0.3 0.2 gain -6")


def zone(k):
    # Each zone's ring is drawn at the zone's own size, so that it is as
    # bold on the thin arm as round the wide chest.
    (x, y), _ = ZONES[k]
    return sprite(f"dummy{k}", f"firstScene/zone{k}.png", x, y, z=4, visible=False)


# How much the screen dims behind the colour panel.
CHOICE_SHADE = 170


def bandage_grid(x, y, panel, glow, **extra):
    """The colour panel, its bottom left corner at (x, y): every roll glows
    while the panel is up, since any of them is a right choice, and the
    rest of the screen dims behind it, so that no cue for the wrap to come
    reads as the thing to do before a colour is picked."""
    children = [sprite("shade", "levels/shade.png", -x, -y, anchor=[0, 0], scale=10, opacity=CHOICE_SHADE),
                sprite("panel", panel, 90, 210)]
    for j in range(5):
        children += [sprite(f"glow{j}", glow, 90, 50 + 80 * j),
                     sprite(f"btn{j}", f"bandage/choice/{j + 1}.png", 90, 50 + 80 * j)]
    return node("bandageGrid", x, y, size=[180, 420], children=children, **extra)


def hints(folder, marks, draw, **extra):
    """A sprite for each of `marks` (name, what `draw` needs, when it
    shows), its picture made by draw(picture, ...), which says where the
    sprite goes; and the tracks that show each one."""
    sprites, tracks = [], []
    for name, *where, changes in marks:
        picture = f"{folder}/{name}.png"
        sprites.append(sprite(name, picture, *draw(picture, *where), visible=False, **extra))
        tracks.append(visibility(name, changes))
    return sprites, tracks


def drag_hints(folder, drags, **extra):
    """A dashed arrow for each drag, from where the tool waits to where it
    goes, shown while the tool waits (with its glow): the way is there
    before the hand shows it at the pick. drags: (name, from, to, when),
    or (name, from, to, bend, when) for an arrow that bows more."""
    return hints(folder, drags, drag_arrow, **extra)


def tap_hints(folder, taps, **extra):
    """Tap marks round each spot the child taps, shown while the tap
    waits, so that a spot to tap never reads as a tool to drag.
    taps: (name, centre, radius, when)."""
    return hints(folder, taps, tap_burst, **extra)


def tray_taps():
    """The spots of the main scene the child taps: the injection site, the
    cut's start under the scalpel's tip, and the bandage in the tray."""
    return [("injectionTap", INJECTION_SITE, 32, waiting((frame_after(INJECTION_SHOW, 1), INJECTION_APPLY[0]))),
            ("cutTap", CUT_START, 28, waiting((frame_after(CUTTER_SHOW, 0.5), CUTTER_WORKING[0]))),
            ("bandageTap", TRAY[BANDAGE], 66, while_offered(*BUTTON_ANIMATIONS[BANDAGE]))]


def tray_drags():
    return [(f"trayDrag{i}", TRAY[i], ZONES[k][0], while_offered(*BUTTON_ANIMATIONS[i]))
            for i, k in enumerate(DRAG_ZONES)]


def veiled_from(i):
    """The frame from which used tray tool i looks spent."""
    return CUTTER_WORKING[1] if i == KNIFE else BUTTON_ANIMATIONS[i + 1][0]


def pose_and_pulse(i):
    """The scale track of tool i: its highlight pulses, its pose lifts it."""
    first, last = BUTTON_ANIMATIONS[i]
    middle = (first + last) // 2
    pose = POSES[i]
    return track(f"btn{i}", "scale", [[0, 1, 1], [first, 1, 1], [middle, 1.15, 1.15], [last, 1, 1],
                                      [pose - 1, 1, 1], [pose, 1.15, 1.15], [pose + 1, 1, 1]])


def lip_position():
    """Where the lip's sprite goes: its picture holds the opening's middle
    a little above its own."""
    x, y, _, ry = WOUND_OPENING
    return x, y - (LIP[1] / 2 - ry - 1)


def first_scene_injuries():
    children = [
        sprite("room", "firstScene/room.png", 0, 0, anchor=[0, 0], scale=10),
        node("Girl", 410, 330, file="hero1.csb", z=1),
        sprite("item0", "firstScene/shockPads.png", 410, 425, visible=False, z=2),
        sprite("item1", "firstScene/heartMonitor.png", 770, 450, visible=False, z=2, children=[
            sprite("heart", "firstScene/heart.png", 90, 75)]),
        sprite("item2", "firstScene/injectionSite.png", *INJECTION_SITE, visible=False, z=2),
        node("innerWorkingBg", 0, 0, file="FirstSceneInnerWorking.csb", z=3),
        sprite("item3", "firstScene/cutSite.png", *CUT_SITE, visible=False, z=5),
        sprite("syringeFx", "firstScene/syringeFx.png", 220, 430, rotation=-30, visible=False, z=5),
        sprite("xrayScreen", "firstScene/xrayScreen.png", 410, 380, visible=False, opacity=230, z=5),
        sprite("metalPiece", "firstScene/metal.png", *SCREW_IN, visible=False, z=5),
        sprite("woundLip", "firstScene/woundLip.png", *lip_position(), visible=False, z=5),
        sprite("cutterFx", "firstScene/cutterFx.png", *CUT_START, visible=False, z=5),
        sprite("indistar", "levels/indistar.png", *TRAY[0], visible=False, z=5),
    ] + [sprite(f"toolGlow{i}", "levels/indistar.png", *TRAY[i], visible=False, z=5) for i in UNMARKED_TOOLS] + [
        sprite("roundstar", "levels/roundstar.png", *ZONES[2][0], visible=False, z=5),
        bandage_grid(740, 150, "levels/panel.png", "firstScene/choiceGlow.png", visible=False, z=7),
        node("HandPointerBg", *TRAY[0], visible=False, z=8, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone(k) for k in range(len(ZONES))]
    children += [sprite("stitchRing", "firstScene/stitchRing.png", *ZONES[4][0], visible=False, z=4)]
    arrows, arrow_tracks = drag_hints("firstScene", tray_drags(), z=5)
    marks, mark_tracks = tap_hints("firstScene", tray_taps(), z=5)
    children += arrows + marks
    hand, hand_tracks = tapping_hand(f"btn{BANDAGE}", (TRAY_TILE / 2, TRAY_TILE / 2), BUTTON_ANIMATIONS[BANDAGE])
    buttons = [sprite(f"btn{i}", f"firstScene/tool{i}.png", x, y, z=6) for i, (x, y) in enumerate(TRAY)]
    buttons[BANDAGE]["children"] = [hand]
    children += buttons
    children += [sprite(f"usedVeil{i}", "firstScene/usedVeil.png", *TRAY[i], visible=False, z=7)
                 for i in USED_IN_TRAY]

    animations = [anim(f"btnAni{i}", first, last) for i, (first, last) in enumerate(BUTTON_ANIMATIONS)]
    animations += [anim("InjectionShow", *INJECTION_SHOW), anim("injectionAppy", *INJECTION_APPLY),
                   anim("xrayCome", 390, 430), anim("XrayOut", 440, 470), anim("MagnatWorking", 610, 660),
                   anim("CutterShow", *CUTTER_SHOW), anim("CutterWorking", *CUTTER_WORKING)]
    tracks = [pose_and_pulse(i) for i in range(len(TRAY))]
    # Each zone shows while its step waits for the tool; the close-up
    # rings its own targets.
    zone_windows = {0: [(0, True), (90, False)], 1: [(0, False), (90, True), (136, False)],
                    2: [(0, False), (136, True), (190, False)], 3: [(0, False), (330, True), (390, False)],
                    4: [(0, False), (540, True), (610, False), (680, True), (740, False)]}
    tracks += [visibility(f"dummy{k}", changes) for k, changes in zone_windows.items()]
    tracks += [visibility(f"toolGlow{i}", while_offered(*BUTTON_ANIMATIONS[i])) for i in UNMARKED_TOOLS]
    # The stitches go inside the wound's ring, drawn round the wound
    # wider than its zone so that each stitch shows as it comes.
    tracks += [visibility("stitchRing", [(0, False), (BUTTON_ANIMATIONS[6][0], True), (900, False)])]
    tracks += arrow_tracks + mark_tracks + hand_tracks
    tracks += [visibility(f"usedVeil{i}", [(0, False), (veiled_from(i), True)]) for i in USED_IN_TRAY]
    tracks += [
        visibility("item2", [(0, False), (190, True), (300, False)]),
        visibility("syringeFx", [(0, False), (190, True), (300, False)]),
        track("syringeFx", "opacity", [[190, 0], [230, 255]]),
        track("syringeFx", "position", [[0, 220, 430], [240, 220, 430], [290, 255, 410]]),
        visibility("xrayScreen", [(0, False), (390, True), (470, False)]),
        track("xrayScreen", "scale", [[0, 0, 0], [390, 0, 0], [430, 1, 1], [440, 1, 1], [470, 0, 0]]),
        visibility("metalPiece", [(0, False), (440, True), (660, False)]),
        visibility("woundLip", [(0, False), (440, True), (610, False)]),
        track("metalPiece", "position", [[0, *SCREW_IN], [610, *SCREW_IN], [660, SCREW_IN[0], SCREW_IN[1] + 115]]),
        track("btn4", "opacity", [[0, 255], [640, 255], [660, 0]]),
        visibility("item3", [(0, False), (740, True), (850, False)]),
        visibility("cutterFx", [(0, False), (740, True), (850, False)]),
        track("cutterFx", "position", [[0, *CUT_START], [CUTTER_WORKING[0], *CUT_START],
                                       [CUTTER_WORKING[1], *CUT_END]]),
    ]
    scene("FirstSceneInjuries.csb", children, animations=animations, tracks=tracks)


def hero1():
    # Both timelines of the patient hold every track; the breathing keys
    # repeat over the whole length so the face timeline keeps her breathing,
    # and each face loop ends a frame before the next face's key.
    breath = [[f, 1, 1.03 if (f // 30) % 2 else 1] for f in range(0, 241, 30)]
    scene("hero1.csb", [
        sprite("legs", "firstScene/legs.png", 0, -150),
        sprite("armLeft", "firstScene/arm.png", -130, 40),
        sprite("armRight", "firstScene/arm.png", 130, 40),
        sprite("torso", "firstScene/torso.png", 0, 30),
        sprite("face", "firstScene/face1.png", 0, 210),
    ], size=(0, 0), animations=[anim("breathing", 0, 60), anim("Expe1", 60, 119), anim("Expe2", 120, 179),
                                anim("Expe3", 180, 239)], tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, "firstScene/face1.png"], [120, "firstScene/face2.png"],
                                  [180, "firstScene/face3.png"]]),
    ])


# The broken bone mends a step at each of the three taps: per stage, the
# left half's x and tilt, the right half's x, and the size of the crack.
# Each tap takes a big step, so that the child sees it working; until the
# last a gap and some of the crack stay, so it still looks broken while a
# tap is to come.
MENDING = [(382, -32, 558, 1.0), (392, -22, 548, 0.8), (402, -12, 538, 0.6), (415, 0, 515, 0.0)]
SCISSOR_SHOW = (315, 360)
BONE_TAPS = [(370, 400), (410, 440), (450, 480)]
BONE_JOINT = ZONES[6][0]
# The row of dots that counts the bone taps, above the tap marks.
BONE_COUNT = (BONE_JOINT[0], BONE_JOINT[1] + 110)


def bone_tap_counter():
    """A dot for each bone tap, lit as the tap lands, from when the
    scissors are on the bone until the last tap is done."""
    shown_while = [(0, False), (SCISSOR_SHOW[0], True), (BONE_TAPS[-1][1], False)]
    return tap_counter("boneCount", "firstScene", BONE_COUNT, shown_while, [first for first, _ in BONE_TAPS])


def mending(pick):
    """Timeline keys that hold each mending stage until the next tap and
    move to the next stage during that tap's animation."""
    keys = [[0, *pick(MENDING[0])]]
    for (first, last), stage in zip(BONE_TAPS, MENDING[1:]):
        keys += [[first, *keys[-1][1:]], [last, *pick(stage)]]
    return keys


def bone_tap_opens():
    """Where the close-up's timeline stands when each bone tap opens: two
    thirds of a second into the scissors' work, then a second after each
    tap but the last."""
    opens = [frame_after(SCISSOR_SHOW, 0.6666)] + [frame_after(tap, 1) for tap in BONE_TAPS[:-1]]
    return zip(opens, [first for first, _ in BONE_TAPS])


def tips_on(spot):
    """Where a loose tool goes to work with its tips on `spot`."""
    return spot[0] + TIP_REACH, spot[1]


def offered(name, first, last):
    """A close-up tool's glow: on while its highlight loops."""
    return visibility(name, while_offered(first, last))


def first_scene_inner_working():
    stitches = [sprite(f"{kind}{k}", f"firstScene/{kind}.png", 350 + 40 * k, 365, visible=False)
                for kind in ("stitchSpot", "stitch") for k in range(4)]
    (a_x, a_tilt, b_x, _), bone_y = MENDING[0], BONE_JOINT[1]
    children = [
        sprite("closeBg", "firstScene/closeUp.png", 410, 360, visible=False, children=[
            sprite("handle", "levels/lensHandle.png", *magnifier_handle_at(*lens_rim_low_left()))]),
        node("inside", 0, 0, visible=False, children=[
            sprite("boneA", "firstScene/bone.png", a_x, bone_y, rotation=a_tilt),
            sprite("boneB", "firstScene/bone.png", b_x, bone_y, rotation=-a_tilt),
            sprite("boneCrack", "firstScene/boneCrack.png", *BONE_JOINT),
            sprite("glass", "firstScene/glass.png", *GLASS),
            sprite("splinterRing", "firstScene/splinterRing.png", *ZONES[5][0], visible=False),
            sprite("boneRing", "firstScene/boneRing.png", *BONE_JOINT, visible=False),
            sprite("tweezersFx", "firstScene/tweezers.png", *tips_on(GLASS), visible=False),
            sprite("scissorsFx", "firstScene/scissors.png", *tips_on(BONE_JOINT), visible=False),
        ]),
        node("cutbg", 0, 0, visible=False, children=[
            sprite("skin", "firstScene/skin.png", 410, 360),
            sprite("cutOpen", "firstScene/woundOpen.png", 410, 365, visible=False),
        ] + stitches + [
            # The first strip covers the wound's lower half, so that it
            # plainly worked, and brings with it a mark of the upper half
            # that the second wrap still has to cover; the second strip
            # covers that mark.
            sprite("bandagelower", "bandage/lower/1.png", 407, LOWER_STRIP_Y, scale=0, children=[
                sprite("stripToCome", "bandage/stripToCome.png", STRIP[0] / 2,
                       STRIP[1] / 2 + UPPER_STRIP_Y - LOWER_STRIP_Y)]),
            sprite("bandageupper", "bandage/Upper/1.png", 407, UPPER_STRIP_Y, scale=0),
        ]),
        # The two loose tools lie on mats, and the one whose turn it is glows.
        sprite("tweezersMat", "firstScene/mat.png", *TWEEZERS_HOME, visible=False),
        sprite("scissorsMat", "firstScene/mat.png", *SCISSORS_HOME, visible=False),
        sprite("tweezersGlow", "firstScene/toolGlow.png", *TWEEZERS_HOME, visible=False),
        sprite("scissorsGlow", "firstScene/toolGlow.png", *SCISSORS_HOME, visible=False),
        sprite("item0", "firstScene/tweezers.png", *TWEEZERS_HOME, visible=False),
        sprite("item1", "firstScene/scissors.png", *SCISSORS_HOME, visible=False),
        # The roll starts both wraps at the same spot, so its arrow, its
        # child, is right for both.
        sprite("BandageRoleApply", "bandage/ApplyRole/1.png", *ROLL_START, visible=False, children=[
            sprite("rollArrow", "firstScene/rollArrow.png", sum(ROLL_WAY) / 2 - (ROLL_START[0] - ROLL_PICTURE[0] / 2),
                   62)]),
    ]
    arrows, arrow_tracks = drag_hints("firstScene", [
        ("tweezersDrag", TWEEZERS_HOME, ZONES[5][0], while_offered(165, 205)),
        # The scissors wait close to the bone: the arrow swings out above
        # them, so that its way is long enough to see.
        ("scissorsDrag", SCISSORS_HOME, BONE_JOINT, SCISSORS_SWING, while_offered(275, 305))])
    marks, mark_tracks = tap_hints("firstScene", [("boneTap", BONE_JOINT, 58, waiting(*bone_tap_opens()))])
    counter, counter_tracks = bone_tap_counter()
    children += arrows + marks + [counter]
    animations = [anim("BgShow", 1, 30), anim("CutOpen", 40, 80), anim("cutbgOut", 90, 120),
                  anim("ItemCome", 130, 160), anim("itemAni0", 165, 205), anim("TuzerWorking", 215, 270),
                  anim("itemAni1", 275, 305), anim("ScissorShow", *SCISSOR_SHOW)]
    animations += [anim(f"BoneWorking{k}", first, last) for k, (first, last) in enumerate(BONE_TAPS, start=1)]
    animations += [anim("cutbgCome", 490, 520)]
    animations += [anim(f"stitchApply{k}", 530 + 20 * k, 545 + 20 * k) for k in range(4)]
    animations += [anim("cutbgOut1", 640, 680)]
    tracks = [
        visibility("closeBg", [(0, False), (1, True), (680, False)]),
        track("closeBg", "scale", [[0, 0.2, 0.2], [30, 1, 1], [640, 1, 1], [680, 0.2, 0.2]]),
        visibility("cutbg", [(0, False), (1, True), (120, False), (490, True), (680, False)]),
        track("cutbg", "opacity", [[0, 255], [90, 255], [120, 0], [490, 0], [520, 255], [640, 255], [680, 0]]),
        visibility("cutbg/cutOpen", [(0, False), (40, True)]),
        track("cutbg/cutOpen", "scale", [[0, 0, 1], [40, 0, 1], [80, 1, 1]]),
        visibility("inside", [(0, False), (90, True), (520, False)]),
        visibility("item0", [(0, False), (130, True), (215, False)]),
        visibility("item1", [(0, False), (130, True), (315, False)]),
        visibility("tweezersMat", [(0, False), (130, True), (215, False)]),
        visibility("scissorsMat", [(0, False), (130, True), (315, False)]),
        offered("tweezersGlow", 165, 205),
        offered("scissorsGlow", 275, 305),
        # The splinter's ring waits with the tweezers, the bone's from the
        # scissors to the last tap.
        offered("inside/splinterRing", 165, 214),
        visibility("inside/boneRing", [(0, False), (275, True), (BONE_TAPS[-1][0], False)]),
    ] + [
        track("item0", "scale", [[0, 0, 0], [130, 0, 0], [160, 1, 1], [165, 1, 1], [185, 1.15, 1.15],
                                 [205, 1, 1], [209, 1, 1], [210, 1.15, 1.15], [211, 1, 1]]),
        track("item1", "scale", [[0, 0, 0], [130, 0, 0], [160, 1, 1], [275, 1, 1], [290, 1.15, 1.15],
                                 [305, 1, 1], [309, 1, 1], [310, 1.15, 1.15], [311, 1, 1]]),
        visibility("inside/tweezersFx", [(0, False), (215, True), (270, False)]),
        track("inside/tweezersFx", "position", [[0, *tips_on(GLASS)], [225, *tips_on(GLASS)],
                                                [265, *tips_on(GLASS_OUT)]]),
        visibility("inside/glass", [(0, True), (270, False)]),
        track("inside/glass", "position", [[0, *GLASS], [225, *GLASS], [265, *GLASS_OUT]]),
        visibility("inside/scissorsFx", [(0, False), (315, True), (360, False)]),
        track("inside/scissorsFx", "rotation", [[315, 0], [330, 25], [345, -25], [360, 0]]),
        track("inside/boneA", "rotation", mending(lambda stage: [stage[1]])),
        track("inside/boneB", "rotation", mending(lambda stage: [-stage[1]])),
        track("inside/boneA", "position", mending(lambda stage: [stage[0], BONE_JOINT[1]])),
        track("inside/boneB", "position", mending(lambda stage: [stage[2], BONE_JOINT[1]])),
        track("inside/boneCrack", "scale", mending(lambda stage: [stage[3], stage[3]])),
    ]
    tracks += arrow_tracks + mark_tracks + counter_tracks
    tracks += [visibility(f"cutbg/stitch{k}", [(0, False), (530 + 20 * k, True)]) for k in range(4)]
    # The pale stitches show how many are still to come, and where.
    tracks += [visibility(f"cutbg/stitchSpot{k}", [(0, False), (490, True), (530 + 20 * k, False)]) for k in range(4)]
    scene("FirstSceneInnerWorking.csb", children, animations=animations, tracks=tracks)


# The paths, by number: from where the gesture starts to where it ends.
HAND_PATHS = [
    (TRAY[0], ZONES[0][0]),                   # 0 shock pads onto the chest
    (TRAY[1], ZONES[1][0]),                   # 1 stethoscope onto the heart
    (TRAY[2], ZONES[2][0]),                   # 2 syringe onto the arm
    ((330, 330), INJECTION_SITE),             # 3 tap the injection site
    (TRAY[3], ZONES[3][0]),                   # 4 x-ray over the torso
    (TRAY[4], ZONES[4][0]),                   # 5 magnet (then the cutter) onto the wound
    (CUT_APPROACH, CUT_START),                # 6 tap the cut's start
    (TWEEZERS_HOME, ZONES[5][0]),             # 7 tweezers onto the splinter
    (SCISSORS_HOME, ZONES[6][0]),             # 8 scissors onto the bone
    ((520, 280), ZONES[6][0]),                # 9 tap the bone
    (TRAY[6], ZONES[4][0]),                   # 10 needle onto the wound
    (ROLL_START, (200, ROLL_START[1])),       # 11 roll the bandage to the left
    ((200, ROLL_START[1]), (480, 120)),       # 12 away, the work is done
]
def first_scene_hand_pointer():
    hand_paths("FirstSceneHandPointer.csb", dict(enumerate(HAND_PATHS)))


if __name__ == "__main__":
    level1_pictures()
    level1_sounds()
    first_scene_injuries()
    hero1()
    first_scene_inner_working()
    first_scene_hand_pointer()
