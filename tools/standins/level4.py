"""Stand-ins for level 4, the broken arm.

Run from the repository root: /usr/bin/python3 tools/standins/level4.py
Writes the pictures and scene files (JSON) of the fourth level under
resources/. The shared level files (story and completion cards, hand
pointer, story and tick pictures, popup and treatment sounds) come from
levels.py.

The patient sits on the left and holds her hurt arm out to the right; every
tool goes onto that arm. The tools wait one at a time in the tray at the
bottom right (they all share one spot there, so each shows only while it is
its turn), the lamp hangs at the top right, and the close-up of the bone
opens over the middle with its new bone piece and plaster below it. Each
"HandPosition" + k path runs from where the next gesture starts to where it
ends.

The game moves the tools, the needle, the close-up's items and the hand,
hides some of them and fades the rubbed layers; the timelines never move
those nodes, and show or fade them only in frames where the game agrees.
Timeline frames run in the order of play.
"""
import math

from art import (INK, LINE, PALETTE as P, PATIENTS, backdrop, darker, ellipse, fill, heart, lighter, line_for,
                 paint, polygon, rounded_rect, save, shine, star, stroke, tube)
from clinic import (SHOT_AWAY, SHOT_IN, SHOT_TURN, bladed_scalpel, bold_ring, bone, drag_arrow, germ_blob, hero_arm, hero_legs,
                    hero_torso, loose_tool, patient_head, picture_folder, slit, sparkle, sponge, stitch_cross,
                    stitch_frame, tool_mat, tray, treatment_marks, turned, wrapped_bandage, xray_plate, xray_screen)
from frontend import anim, scene, sprite, track
from instruments import TRAY_TILE, bandage_roll, needle_and_thread, scissors, syringe, tray_tool
from levels import hand_paths, node, visibility, while_offered
from signs import count_dots, rub_sign, tap_counter, tap_sign

# --- layout, in the layer's space -----------------------------------------------------------

GIRL = (330, 320)
WOUND = (560, 400)          # the middle of the hurt forearm
STAIN = (585, 400)
INJECTION_SITE = (470, 405)
SYRINGE_IN = (INJECTION_SITE[0] + SHOT_IN[0], INJECTION_SITE[1] + SHOT_IN[1])
SYRINGE_AWAY = (INJECTION_SITE[0] + SHOT_AWAY[0], INJECTION_SITE[1] + SHOT_AWAY[1])
LAMP_SPOT = (450, 525)      # the lamp meets it once it hangs over the wound
LAMP_SIZE = 120
TRAY = (770, 130)
TOOL_HOMES = [(757.86, 126.61), (779.88, 145.67), (777.13, 138.91), (846.31, 472.42), (772.54, 126.84),
              (784.79, 121.36), (774.19, 132.32), (762.09, 131.88)]
NEEDLE_REST = (767.25, 117.28)
BONE_GAP = (480, 370)       # the close-up's zone
NEW_BONE_HOME = (389.82, 86.88)
PLASTER_HOME = (397.64, 82.09)
ITEM_MAT = (394, 84)        # under both homes
CAST_ITEM = (150, 62)       # the cast waiting on the mat, as big as the mat allows

TOOLS = ["Sponge", "X-ray", "Syringe", "Lamp", "Swab", "Cutter", "Scissors", "Snips"]
POSES = [60, 160, 330, 520, 650, 750, 960, 1080]

# --- the scene timeline, frame by frame in the order of play ---------------------------------

SCENE_ANIMATIONS = [
    ("btnAni0", 1, 50), ("btnout0", 70, 100),
    ("btnAni1", 110, 150), ("Xrayworking", 170, 250),
    ("btnAni2", 260, 300), ("InjectionShow", 340, 370), ("injectionAppy", 380, 430),
    ("btnAni3", 440, 500), ("LightMachineWorking", 530, 600),
    ("btnAni4", 605, 640), ("btn4out", 660, 690),
    ("btnAni5", 700, 740), ("CutterShow", 760, 790), ("CutterWorking", 800, 860),
    ("ScissorCome", 870, 900), ("btnAni6", 905, 950), ("ScissorShow1", 965, 1000),
    ("btnAni7", 1005, 1070), ("ScissorShow2", 1085, 1120), ("RemoveCut", 1125, 1160),
    ("NeedleCome", 1165, 1195),
    ("stitchApply0", 1200, 1215), ("stitchApply1", 1220, 1235), ("stitchApply2", 1240, 1255),
    ("stitchApply3", 1260, 1275), ("NeedleOut", 1280, 1310),
    ("bandgeAni", 1315, 1355), ("BandageApply", 1360, 1400),
    ("bandageClsoe0", 1405, 1425), ("bandageClsoe1", 1430, 1450), ("bandageClsoe2", 1455, 1475),
    ("Removelight", 1480, 1520),
]
FRAMES = {name: (first, last) for name, first, last in SCENE_ANIMATIONS}

# When each tool shows (its opacity): from the frame it comes in to the
# frame it has gone. The lamp stays over the arm until the light goes.
TOOL_WINDOWS = [(0, "btnout0"), ("btnAni1", "Xrayworking"), ("btnAni2", "InjectionShow"),
                ("btnAni3", "Removelight"), ("btnAni4", "btn4out"), ("btnAni5", "CutterShow"),
                ("ScissorCome", "ScissorShow1"), ("btnAni7", "ScissorShow2")]

# Each zone's outline shows while its tool is offered or held.
ZONES = [  # centre, size, test window (first animation, the one that ends it)
    (STAIN, (120, 60), None),
    (WOUND, (220, 120), ("btnAni1", "Xrayworking")),
    (INJECTION_SITE, (70, 70), ("btnAni2", "InjectionShow")),
    (LAMP_SPOT, (160, 90), ("btnAni3", "LightMachineWorking")),
    (WOUND, (160, 80), ("btnAni4", "btn4out")),
    (WOUND, (120, 60), ("btnAni5", "CutterShow")),
    (WOUND, (120, 60), ("btnAni6", "ScissorShow1")),
    (WOUND, (120, 60), ("btnAni7", "ScissorShow2")),
]
# Zones whose target is drawn bigger than the zone, by a sprite of its own
# over the zone's centre: the zone itself stays hidden. Each shows from its
# zone's first animation to the end of the one named here: the syringe's
# ring stays up while the syringe waits in the arm for its press.
BIG_TARGETS = {2: ("shoulderRing", (150, 150), "injectionAppy"), 3: ("lampTarget", (200, 140), "LightMachineWorking")}

# --- the close-up's timeline -------------------------------------------------------------------

BONE_ANIMATIONS = [("XrayBgCome", 1, 40), ("itemAni0", 100, 150), ("ScissorShow", 170, 210),
                   ("BoneJoin0", 220, 250), ("BoneJoin1", 260, 290), ("BoneJoin2", 300, 330),
                   ("plasterCome", 340, 380), ("itemAni1", 420, 470), ("plasterApply", 490, 540),
                   ("XrayBgOut", 550, 590)]
BONE_FRAMES = {name: (first, last) for name, first, last in BONE_ANIMATIONS}
NEW_BONE_POSE = 160
PLASTER_POSE = 480

# The dashed line the scalpel cuts along, across the bruise over the
# break, and the end it starts from.
CUT_REACH = 36
CUT_START = (WOUND[0] - CUT_REACH, WOUND[1])

# --- the hand's paths, by number: where the gesture starts and ends --------------------------

HAND_PATHS = {
    0: (TRAY, STAIN),                           # a tray tool or the needle onto the arm
    # tap the syringe, the fingertip low on the spot, where it leaves the
    # needle and the spot in sight
    1: ((500, 330), (INJECTION_SITE[0] + 16, INJECTION_SITE[1] - 18)),
    2: (TOOL_HOMES[3], LAMP_SPOT),              # the lamp over the arm
    # tap the start of the cut line, where its tap marks are, the rest of
    # the line left in sight: the scalpel then cuts along it by itself
    3: ((CUT_START[0], CUT_START[1] - 60), CUT_START),
    5: (NEW_BONE_HOME, BONE_GAP),               # the new bone piece, then the plaster, into the gap
    # tap the clamp at the foot of its screws, which the finger leaves in sight
    6: ((530, 300), (BONE_GAP[0], BONE_GAP[1] - 30)),
}

def start(name):
    return FRAMES[name][0] if isinstance(name, str) else name


def end(name):
    return FRAMES[name][1]


# --- pictures ---------------------------------------------------------------------------------

BASE = "misc/fourthScene"
# A bold ring round the syringe's spot on the shoulder. The bandage roll is
# tapped, not dragged, so the arm it goes round has no ring to drag it to.
BIG_RINGS = {"shoulderRing": BIG_TARGETS[2][1]}
# The spots tapped, with tap marks while each waits: name, size, and
# whether it needs a ring of its own.
TAP_SIGNS = {"shoulderTaps": (BIG_TARGETS[2][1], False), "cutTaps": ((64, 64), True),
             "clampRing": ((170, 120), True), "rollTaps": ((TRAY_TILE, TRAY_TILE), False),
             "castTaps": ((300, 130), True)}
# Long enough for both tips to stand out past the ring round the spot.
RUB_SIGN_WIDTH = 230
LOOK = PATIENTS[3]
SKIN, SUIT, TRIM = LOOK["skin"], LOOK["costume"], LOOK["trim"]
DIRT = (128, 150, 60)
GERM = darker(P["green"], 0.2)
NEW_BONE = lighter(P["yellow"], 0.6)
BRUISE = (130, 80, 160)
CUT_LINE = (190, 50)
BIT_GONE = 6   # frames the broken bit takes to fly out of the gap
CUT_WIDTHS = [6, 10, 14]   # the cut, then after each snip
CUT_PICTURE = (200, 100)   # tall enough for the flaps that stick out
FLAPS = [(37, -1), (163, 1)]   # the torn skin flaps the scissors trim, in snip order: x, up (-1) or down
THREAD = darker(P["purple"], 0.35)   # the needle's thread, dark enough to show under the lamp
# Where each strap closes across the bandage, in closing order. The hand
# waits where the needle's way left it for all three taps, so the first
# strap sits right under its finger; any tap on the bandage closes the next
# strap, so one ring round the whole cast, with the hand in it, says "tap
# the cast", and the dots below count the straps left.
BANDAGE = (250, 90)
STRAP = (24, 100)
UNDER_HAND = STAIN[0] - WOUND[0] + BANDAGE[0] / 2   # across the bandage, centred on the wound
STRAP_XS = tuple(UNDER_HAND + side for side in (0, -50, 50))
# How strongly the screws and straps still to come show where they go:
# half there, so the child sees how many are left, and which are done.
GHOST = 140
# The dots that count the taps: the screws' at the foot of the close-up,
# below the hand; the straps' below the forearm, left of the hand.
SCREW_COUNT = (BONE_GAP[0], BONE_GAP[1] - 150)
STRAP_COUNT = (WOUND[0] - 70, WOUND[1] - 88)


out, draw = picture_folder(BASE)


def buckled_strap(ctx, w, h):
    """A strong blue strap across the white bandage with a yellow buckle in
    its middle: pale pink bands were not seen as something that fastens."""
    rounded_rect(ctx, 3, 3, w - 6, h - 6, (w - 6) / 2)
    paint(ctx, P["blue"], 3)
    rounded_rect(ctx, 1, h / 2 - 13, w - 2, 26, 5)
    paint(ctx, P["yellow"], 3)
    rounded_rect(ctx, 6, h / 2 - 7, w - 12, 14, 3)
    paint(ctx, darker(P["blue"], 0.3), 2, shade=False)
    ctx.move_to(w / 2, h / 2 - 7)
    ctx.line_to(w / 2, h / 2 + 7)
    stroke(ctx, P["yellow"], 3)


def open_strap(ctx, w, h):
    """A strap still to close: its band comes down over the top of the
    bandage and stops short of its buckle, which waits open at the bottom,
    so the gap shows what the tap will close. Drawn faint, the straps to
    come were taken for ghosts."""
    rounded_rect(ctx, 3, 3, w - 6, h * 0.4, (w - 6) / 2)
    paint(ctx, P["blue"], 3)
    rounded_rect(ctx, 3, h * 0.74, w - 6, h * 0.26 - 3, (w - 6) / 2)
    paint(ctx, P["blue"], 3)
    rounded_rect(ctx, 1, h * 0.72, w - 2, 16, 5)
    paint(ctx, P["yellow"], 3)
    rounded_rect(ctx, 6, h * 0.72 + 5, w - 12, 6, 2)
    fill(ctx, darker(P["blue"], 0.3))


def body_pictures():
    """The hero standing, her hurt arm held out to the right."""
    hero_torso(out("torso"), LOOK)
    hero_legs(out("legs"), LOOK)
    hero_arm(out("armHanging"), LOOK)

    # From the shoulder (left) to the wrist: a short sleeve, then bare skin,
    # where the injection, the wound and the bandage go.
    ctx, done = draw("armHurt", 290, 64)
    rounded_rect(ctx, 30, 8, 256, 48, 24)
    paint(ctx, SKIN, LINE)
    rounded_rect(ctx, 4, 4, 66, 56, 24)
    paint(ctx, SUIT, LINE)
    shine(ctx, 180, 18, 70, 4, 0.4)
    done()

    ctx, done = draw("hand", 60, 60)
    ellipse(ctx, 28, 30, 24, 24)
    paint(ctx, TRIM, LINE)
    rounded_rect(ctx, 36, 8, 18, 28, 9)
    paint(ctx, TRIM, LINE)
    done()

    for mood, expression in (("calm", "worried"), ("ouch", "hurting"), ("happy", "happy")):
        patient_head(out(f"face_{mood}"), LOOK, expression, 200)


def cotton_bud(ctx, cx, cy, size):
    """A doctor's swab: a long thin blue stick with one fluffy white cotton
    head, lumpy all round. With a head at each end it was seen as a bone."""
    line = line_for(size) * 0.9
    with turned(ctx, cx, cy, -math.pi / 4, size / 100):
        tube(ctx, [(-44, 0), (26, 0)], 8, P["blue"], line)
        fluffy_head(ctx, 30, line)


def fluffy_head(ctx, x, line):
    """A lumpy ball of cotton round (x, 0): a ring of small puffs, outlined
    together, then filled white over the lines inside."""
    puffs = [(x + 9 * math.cos(a), 7 * math.sin(a)) for a in (k * math.pi / 3 for k in range(6))]
    for width in (2 * line, 0):   # the fill covers half of each outline
        for px, py in puffs:
            ellipse(ctx, px, py, 8, 8)
            paint(ctx, P["white"], width, shade=False)
    shine(ctx, x - 3, -5, 5, 2, 0.8)


def lamp_dome(ctx):
    ctx.move_to(-48, 28)
    ctx.curve_to(-46, -22, 46, -22, 48, 28)
    ctx.close_path()


# How far right of its zone's middle the lamp's place is drawn: over the
# arm, where the game hangs the lamp, and clear of the face on the left.
LAMP_PLACE_SHIFT = 40
LAMP_PLACE_RING = (124, 104)


def lamp_target(ctx, w, h):
    """Where the lamp hangs: its dome in bold dashes, a pale light inside,
    in a bold ring, so that it reads as the lamp's place and not a mark on
    the face beside it."""
    cx = w / 2 + LAMP_PLACE_SHIFT
    with turned(ctx, cx, h / 2 - 6, 0, 1.0):
        lamp_dome(ctx)
        fill(ctx, lighter(P["yellow"], 0.5), 0.85)
        for width, colour in ((8, INK), (4, P["yellow"])):
            ctx.set_dash([12, 8])
            lamp_dome(ctx)
            stroke(ctx, colour, width)
        ctx.set_dash([])
        ellipse(ctx, 0, 29, 28, 10)
        paint(ctx, P["white"], 3, shade=False)
    ring_w, ring_h = LAMP_PLACE_RING
    ctx.translate(cx - ring_w / 2, (h - ring_h) / 2)
    bold_ring(ctx, ring_w, ring_h)


def xray_machine(ctx, cx, cy, s):
    """The x-ray machine: a screen on a stand showing the white bones of a
    hand, fingers spread, the picture of an x-ray every child has seen."""
    line = line_for(s)
    tube(ctx, [(cx, cy + 0.22 * s), (cx, cy + 0.38 * s)], 0.09 * s, P["steel"], line)
    rounded_rect(ctx, cx - 0.28 * s, cy + 0.34 * s, 0.56 * s, 0.1 * s, 0.05 * s)
    paint(ctx, P["dark"], line)
    rounded_rect(ctx, cx - 0.44 * s, cy - 0.46 * s, 0.88 * s, 0.7 * s, 0.1 * s)
    paint(ctx, P["blue"], line)
    rounded_rect(ctx, cx - 0.36 * s, cy - 0.38 * s, 0.72 * s, 0.54 * s, 0.05 * s)
    paint(ctx, (20, 34, 70), line * 0.6, shade=False)
    hand_bones(ctx, cx, cy + 0.13 * s, 0.56 * s)


# The hand's fingers, from the thumb: where each one's long palm bone
# starts, how far it leans out (radians), and its bones' lengths, all in
# units of the hand's size.
FINGERS = [((-0.12, -0.12), -0.8, [0.2, 0.16, 0.13]),
           ((-0.09, -0.16), -0.25, [0.3, 0.16, 0.12, 0.1]),
           ((-0.03, -0.17), -0.08, [0.32, 0.18, 0.13, 0.1]),
           ((0.03, -0.17), 0.08, [0.3, 0.17, 0.12, 0.1]),
           ((0.09, -0.16), 0.25, [0.26, 0.13, 0.1, 0.09])]


def hand_bones(ctx, cx, wrist_y, size):
    """The white bones of a hand standing up from its wrist at (cx, wrist_y),
    fingers spread: each finger a row of bones, longest at the palm."""
    width = 0.09 * size
    for dx in (-0.05, 0.05):
        bone(ctx, cx + dx * size, wrist_y + 0.02 * size, 0.26 * size, width * 1.3, math.pi / 2, P["white"], 1.5)
    for (x, y), lean, lengths in FINGERS:
        x, y = cx + x * size, wrist_y + y * size
        for length in lengths:
            reach = (length - 0.03) * size
            mid = x + reach / 2 * math.sin(lean), y - reach / 2 * math.cos(lean)
            bone(ctx, *mid, reach, width, lean - math.pi / 2, P["white"], 1.5)
            x, y = x + length * size * math.sin(lean), y - length * size * math.cos(lean)


def examination_lamp(ctx, cx, cy, size):
    """The examination lamp, big: a wide yellow dome with its bright bulb
    and a handle on the rim, on a jointed steel arm that runs up out of the
    picture towards the ceiling, shining down in short rays: unlit, the
    dome was taken for a bowl or a hat. Its bulb sits where the light
    hangs."""
    with turned(ctx, cx, cy, 0, size / 100):
        for k in range(5):
            angle = math.pi * (0.22 + 0.14 * k)
            tube(ctx, [(34 * math.cos(angle), 30 + 12 * math.sin(angle)),
                       (46 * math.cos(angle), 30 + 22 * math.sin(angle))], 4.5, P["yellow"], 2)
        tube(ctx, [(46, -56), (40, -30), (14, -12)], 7, P["steel"], 3)
        for x, y in ((40, -30), (14, -12)):
            ellipse(ctx, x, y, 6, 6)
            paint(ctx, P["dark"], 3)
        tube(ctx, [(44, 26), (52, 36)], 7, P["blue"], 3)
        lamp_dome(ctx)
        paint(ctx, P["yellow"], 3.5)
        shine(ctx, -18, -2, 16, 6)
        ellipse(ctx, 0, 29, 28, 10)
        paint(ctx, (255, 252, 200), 3)
        ellipse(ctx, -7, 27, 9, 3)
        fill(ctx, P["white"], 0.9)


def tool_pictures():
    tray(out("tray"), 200, 126)
    for i, how in enumerate([sponge, xray_machine, syringe]):
        tray_tool(out(f"tool{i}"), how)
    loose_tool(out("tool3"), examination_lamp, size=LAMP_SIZE)
    tray_tool(out("tool4"), cotton_bud)
    tray_tool(out("tool5"), bladed_scalpel)
    tray_tool(out("tool6"), scissors)
    tray_tool(out("tool7"), scissors, -math.pi / 4, 0.6)
    tray_tool(out("needle"), needle_and_thread, P["purple"])
    tray_tool(out("bandageButton"), bandage_roll)


def wound_pictures():
    ctx, done = draw("blood", 120, 60)
    graze(ctx, 120, 60)
    done()

    # The dirt and germs round the break that the swab cleans off, and the
    # clean, shining skin that shows through instead.
    ctx, done = draw("germs", 150, 60)
    for x, y, r in ((22, 30, 14), (48, 22, 12), (74, 36, 15), (104, 24, 12), (128, 36, 13)):
        ellipse(ctx, x, y, r, r * 0.8)
        fill(ctx, DIRT, 0.8)
    # Bigger and darker than the lamp's light, which would wash out pale ones.
    for x, y in ((28, 30), (75, 31), (122, 30)):
        germ_blob(ctx, x, y, 46, GERM, "grumpy")
    done()

    # Clean, but still hurt: the bruise over the break shows why the cut
    # comes next.
    ctx, done = draw("clean", 150, 60)
    ellipse(ctx, 75, 30, 30, 17)
    fill(ctx, BRUISE, 0.55)
    ellipse(ctx, 75, 30, 17, 9)
    fill(ctx, darker(BRUISE, 0.2), 0.6)
    for x, y, s in ((18, 22, 20), (132, 24, 20)):
        sparkle(ctx, x, y, s, P["yellow"])
    done()

    surface, _ = xray_plate(280, 170, [(88, 86, 118, 30, -0.12), (192, 86, 118, 30, 0.12)],
                            (140, 86, 44))
    save(surface, out("xrayPlate"))

    # The node turns the syringe 30 degrees; its barrel comes in from the
    # upper right so that it never lies over her face, down on the left.
    treatment_marks(out, (150, 110), ("cutLine", *CUT_LINE), barrel_towards=-math.pi / 3)
    # Drawn over the shared round spot: a target on the skin was not seen
    # as a place to cut, a dashed line is, as on a paper to cut out.
    ctx, done = draw("cutLine", *CUT_LINE)
    cut_here(ctx, *CUT_LINE)
    done()

    # The cut, opened wider by each snip of the scissors, each snip trimming
    # one torn flap away; where it was, the edge is clean and shines.
    w, h = CUT_PICTURE
    for k, width in enumerate(CUT_WIDTHS):
        ctx, done = draw(f"cutOpen{k}", w, h)
        slit(ctx, w / 2, h / 2, 166, width)
        for x, side in FLAPS[k:]:
            torn_flap(ctx, x, h / 2 + side * width * 0.6, side)
        for x, side in FLAPS[:k]:
            sparkle(ctx, x, h / 2 + side * (width + 10), 16, P["white"])
        done()

    # The broken splinter taken out: grey and cracked, unlike the new piece.
    ctx, done = draw("brokenBit", 60, 40)
    polygon(ctx, [(6, 10), (22, 4), (40, 12), (54, 8), (50, 30), (30, 36), (8, 30)])
    paint(ctx, P["grey"], 3)
    tube(ctx, [(24, 8), (30, 20), (24, 32)], 2.5, INK, 0)
    done()

    ctx, done = draw("stitch", 34, 52)
    stitch_cross(ctx, 17, 26, 46, THREAD)
    done()

    # Where each stitch still has to go: dots big enough to see on the cut.
    ctx, done = draw("stitchSpot", 34, 52)
    for k in range(3):
        ellipse(ctx, 17, 13 * (k + 1), 6, 6)
        paint(ctx, P["white"], 2.5, shade=False)
    done()

    name, size, _ = BIG_TARGETS[3]
    ctx, done = draw(name, *size)
    lamp_target(ctx, *size)
    done()

    # The bandage round the forearm, and its three closing straps.
    ctx, done = draw("bandage", *BANDAGE)
    wrapped_bandage(ctx, *BANDAGE, 8)
    done()

    ctx, done = draw("strap", *STRAP)
    buckled_strap(ctx, *STRAP)
    done()
    ctx, done = draw("strapOpen", *STRAP)
    open_strap(ctx, *STRAP)
    done()

    stitch_frame(out("stitchZone"), 180, 50)


def cut_here(ctx, w, h):
    """A dashed line across the middle of a picture `w` by `h`, dark over a
    white edge so it shows on skin and bruise, with a dot at each end."""
    ends = [(w / 2 - CUT_REACH, h / 2), (w / 2 + CUT_REACH, h / 2)]
    for width, colour in ((10, P["white"]), (5, INK)):
        ctx.set_dash([12, 7])
        ctx.move_to(*ends[0])
        ctx.line_to(*ends[1])
        stroke(ctx, colour, width)
    ctx.set_dash([])
    for x, y in ends:
        ellipse(ctx, x, y, 6, 6)
        paint(ctx, INK, 2.5, shade=False)


def midway(a, b):
    return (a[0] + b[0]) / 2, (a[1] + b[1]) / 2


# The graze's scratches: from, to (in its picture), and how thick.
SCRATCHES = [((20, 22), (70, 14), 9), ((28, 34), (98, 26), 11), ((40, 44), (86, 40), 7)]


def graze(ctx, w, h):
    """The fresh scrape the sponge wipes away (the game fades it as it is
    rubbed): sore pink skin round a few rough red scratches, and drops of
    blood running down from them, so it reads as a hurt and not as jam."""
    ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 5)
    fill(ctx, lighter(P["red"], 0.55), 0.9)
    for start, end, width in SCRATCHES:
        tube(ctx, [start, end], width, P["blood"], 2.5)
        tube(ctx, [start, midway(start, end)], width * 0.3, darker(P["blood"], 0.3), 0)
    for x, y, r in ((44, 50, 5), (80, 50, 4)):
        blood_drop(ctx, x, y, r)


def blood_drop(ctx, cx, cy, r):
    ctx.move_to(cx, cy - r * 1.8)
    ctx.curve_to(cx + r, cy - r * 0.4, cx + r, cy + r, cx, cy + r)
    ctx.curve_to(cx - r, cy + r, cx - r, cy - r * 0.4, cx, cy - r * 1.8)
    ctx.close_path()
    paint(ctx, P["blood"], 2, shade=False)


def torn_flap(ctx, x, y, side):
    """A ragged flap of skin sticking out of the cut's edge at (x, y), up
    (side -1) or down (+1): the loose bit the scissors trim."""
    teeth = [(x - 22 + 44 * t / 6, y + side * (32 if t % 2 else 22)) for t in range(7)]
    polygon(ctx, [(x - 24, y)] + teeth + [(x + 24, y)])
    paint(ctx, darker(SKIN, 0.12), 3.5, shade=False)
    tube(ctx, [(x - 16, y + side * 4), (x + 16, y + side * 4)], 3, P["blood"], 0)
    # Where the snip goes: a dashed line across the flap's root.
    ctx.set_dash([5, 4])
    ctx.move_to(x - 20, y + side * 10)
    ctx.line_to(x + 20, y + side * 10)
    stroke(ctx, INK, 2.5)
    ctx.set_dash([])


def screw(ctx, cx, cy):
    """A steel screw standing upright, its slotted head at the top."""
    rounded_rect(ctx, cx - 5, cy - 18, 10, 44, 4)
    paint(ctx, P["steel"], 2.5)
    for k in range(4):
        ctx.move_to(cx - 5, cy - 8 + 9 * k)
        ctx.line_to(cx + 5, cy - 4 + 9 * k)
        stroke(ctx, INK, 2)
    ellipse(ctx, cx, cy - 20, 11, 8)
    paint(ctx, P["steel"], 2.5)
    ctx.move_to(cx - 6, cy - 20)
    ctx.line_to(cx + 6, cy - 20)
    stroke(ctx, INK, 2.5)


def close_up_pictures():
    ctx, done = draw("xrayBg", 500, 340)
    xray_screen(ctx, 500, 340, lit=True)
    done()

    ctx, done = draw("bone", 170, 44)
    bone(ctx, 85, 22, 164, 38, 0, P["bone"], 3)
    done()

    ctx, done = draw("newBone", 70, 40)
    bone(ctx, 35, 20, 66, 24, 0, NEW_BONE, 2.5)
    done()

    # The new bone piece waiting below the close-up, big enough to pick.
    ctx, done = draw("newBoneItem", 100, 64)
    bone(ctx, 50, 32, 94, 36, -0.15, NEW_BONE)
    sparkle(ctx, 86, 12, 20)
    done()

    # The clamp that holds the bones while each tap fixes them.
    ctx, done = draw("clamp", 100, 60)
    for x in (18, 82):
        rounded_rect(ctx, x - 12, 4, 24, 52, 10)
        paint(ctx, P["blue"], 3.5)
    rounded_rect(ctx, 14, 22, 72, 16, 6)
    paint(ctx, P["steel"], 3.5)
    ellipse(ctx, 50, 30, 10, 10)
    paint(ctx, P["yellow"], 3)
    done()

    # Each tap drives in a screw across the break; the screws still to come
    # wait faintly where they go. Drawn a size up: at their first size they
    # were missed on the dark screen.
    ctx, done = draw("join", 34, 78)
    with turned(ctx, 17, 39, 0, 1.3):
        screw(ctx, 0, 0)
    done()

    tool_mat(draw, "itemMat", 170, 90)

    # The cast: waiting with fingers peeping out of its end, as on a
    # friend's arm (a bare white sleeve was taken for a tube or a sweet),
    # then round the mended break.
    ctx, done = draw("plasterItem", *CAST_ITEM)
    cast_with_fingers(ctx, *CAST_ITEM)
    done()
    ctx, done = draw("plaster", 220, 80)
    cast(ctx, 220, 80)
    done()

    for name, size in BIG_RINGS.items():
        ctx, done = draw(name, *size)
        bold_ring(ctx, *size)
        done()
    for name, (size, ringed) in TAP_SIGNS.items():
        tap_sign(draw, name, *size, ringed)
    for i, (_, tool) in RUBBED.items():
        rub_sign(draw, f"rubArrow{i}", RUB_SIGN_WIDTH, tool)
    count_dots(draw)


def cast(ctx, w, h):
    """A white arm cast as children know it from a friend's arm: a stiff
    sleeve, open at its end to show it is hollow, with a heart and a star
    drawn on it."""
    rounded_rect(ctx, 4, 6, w - 8, h - 12, (h - 12) * 0.4)
    paint(ctx, P["white"], LINE)
    for x in (w * 0.3, w * 0.55):
        ctx.move_to(x, 8)
        ctx.curve_to(x + 6, h / 2, x + 6, h / 2, x, h - 8)
        stroke(ctx, lighter(P["grey"], 0.3), 2.5)
    ellipse(ctx, w - 4 - h * 0.18, h / 2, h * 0.16, h / 2 - 8)
    paint(ctx, P["white"], LINE * 0.8, shade=False)
    ellipse(ctx, w - 4 - h * 0.18, h / 2, h * 0.08, h / 2 - 14)
    fill(ctx, P["grey"])
    heart(ctx, w * 0.18, h / 2, h * 0.32)
    paint(ctx, P["red"], 2, shade=False)
    star(ctx, w * 0.43, h / 2, h * 0.17)
    paint(ctx, P["yellow"], 2, shade=False)


# Room at the cast's end for the fingers that peep out of it.
FINGERS_ROOM = 30


def cast_with_fingers(ctx, w, h):
    """The cast with her hand coming out of its open end: the thumb on top,
    four fingertips in a row."""
    hand_x, finger = w - FINGERS_ROOM, h * 0.16
    for k in range(4):
        rounded_rect(ctx, hand_x - 4, h / 2 - 1.5 * finger + 0.88 * finger * k, FINGERS_ROOM, finger, finger / 2)
        paint(ctx, SKIN, 2.5)
    tube(ctx, [(hand_x - 4, h / 2 - 1.5 * finger), (hand_x + 10, h / 2 - 2.3 * finger)], finger, SKIN, 2.5)
    cast(ctx, hand_x + 4, h)


def level4_pictures():
    backdrop(out("room"), (240, 235, 250), (215, 205, 230))
    body_pictures()
    tool_pictures()
    wound_pictures()
    close_up_pictures()


# --- scene files -------------------------------------------------------------------------------


def zone_sprite(k):
    (x, y), (w, h), _ = ZONES[k]
    if k == 0:
        return sprite("dummy0", "fourthScene/blood.png", x, y, z=3)
    return sprite(f"dummy{k}", "levels/zone.png", x, y, scale=[w / 100, h / 100], z=7, visible=False)


def big_target_sprites():
    """The big targets over their zones; the lamp's lies above the lamp and
    its light, which would wash it out."""
    return [sprite(name, f"fourthScene/{name}.png", *ZONES[k][0], visible=False, z=7)
            for k, (name, _, _) in BIG_TARGETS.items()]


def zone_tracks():
    """Each zone's outline, or its big target, shows in the zone's window."""
    tracks = [window(f"dummy{k}", *ZONES[k][2]) for k in range(1, len(ZONES)) if k not in BIG_TARGETS]
    return tracks + [window(name, ZONES[k][2][0], last) for k, (name, _, last) in BIG_TARGETS.items()]


def glow(size):
    """The ring round a tool while it waits to be picked; as the tool's
    child it stays centred on it through its pulse and goes where it goes."""
    return sprite("glow", "levels/indistar.png", size / 2, size / 2, scale=size / TRAY_TILE, visible=False,
                  z=-1)


def glow_tracks():
    """Each tool glows in its highlight loop, the needle while it stitches
    (the game hides it between stitches), the bandage roll in its loop."""
    loops = {f"btn{i}/glow": f"btnAni{i}" for i in range(len(TOOLS))}
    loops["bandgebtn/glow"] = "bandgeAni"
    loops.update({f"dragArrow{i}": f"btnAni{i}" for i in range(len(TOOLS))})
    loops["bandgebtn/taps"] = "bandgeAni"
    loops["bandgebtn/hand"] = "bandgeAni"
    # Shown through the loop's last frame too, so that it never blinks.
    tracks = [visibility(name, while_offered(*FRAMES[loop])) for name, loop in loops.items()]
    return tracks + [window("needle/glow", "NeedleCome", "stitchApply3"), roll_hand_taps()]


# The roll is the one tray tool that is tapped, and the level's own hand is
# hidden while it waits: without a hand tapping it the child drags it like
# every tool before it. It taps low on the roll's right, so that its own
# fingers leave the roll in sight, and lifts this far off between taps.
ROLL_TOUCH = (TRAY_TILE * 0.64, TRAY_TILE * 0.32)
HAND_LIFT = (14, 22)


def roll_hand():
    return sprite("hand", "levels/handPointer.png", *lifted(ROLL_TOUCH), anchor=[0.25, 0.95], visible=False)


def lifted(spot):
    return [spot[0] + HAND_LIFT[0], spot[1] + HAND_LIFT[1]]


def roll_hand_taps():
    """The hand comes down on the roll and lifts again once a turn of the
    roll's highlight loop."""
    first, last = FRAMES["bandgeAni"]
    beat = (last - first) // 4
    up, down = lifted(ROLL_TOUCH), list(ROLL_TOUCH)
    return track("bandgebtn/hand", "position", [[0, *up], [first, *up], [first + beat, *down],
                                                [first + 2 * beat, *down], [first + 3 * beat, *up], [last, *up]])


# The tools' arrows bow right of the way, off the girl's body.
ARROW_BEND = -0.2
LAMP = 3


def target(k):
    """Where zone k's target is drawn, and how big: the lamp's place right
    of its zone's middle, a big target's own size, or the zone's."""
    (x, y), size, _ = ZONES[k]
    if k == LAMP:
        return (x + LAMP_PLACE_SHIFT, y), LAMP_PLACE_RING
    return (x, y), BIG_TARGETS[k][1] if k in BIG_TARGETS else size


def way(name, start, end, end_size):
    """A dashed arrow sprite from `start` to a target of `end_size` at `end`."""
    picture = f"fourthScene/{name}.png"
    centre = drag_arrow(picture, start, end, ARROW_BEND, clear=(70, max(end_size) / 2 + 8))
    return sprite(name, picture, *centre, visible=False, z=7)


def drag_arrows():
    """A dashed arrow from each tool to the target it is dragged onto, shown
    with its glow: the drag still shows while the hand is not moving."""
    return [way(f"dragArrow{i}", TOOL_HOMES[i], *target(i)) for i in range(len(TOOLS))]


def offered_or_held(i):
    """The frames tool i is offered in, and its pose while it is held."""
    first, last = FRAMES[f"btnAni{i}"]
    return [(0, False), (first, True), (last + 1, False), (POSES[i], True), (POSES[i] + 1, False)]


RUBBED = {0: (STAIN, sponge), 4: (WOUND, cotton_bud)}   # the spots rubbed, and what rubs them


def rub_signs():
    # Right on the spot rubbed and above its ring, so the child rubs where
    # the arrow goes.
    return [sprite(f"rubArrow{i}", f"fourthScene/rubArrow{i}.png", *spot, visible=False, z=8)
            for i, (spot, _) in RUBBED.items()]


def stitch_spots():
    """Where each stitch goes (x of the layer), the first at the left."""
    return [WOUND[0] - 45 + 30 * k for k in range(4)]


def next_stitch_marks():
    """A ring on the spot the next stitch goes to and the needle's way to it."""
    marks = []
    for k, x in enumerate(stitch_spots()):
        marks.append(sprite(f"stitchRing{k}", "levels/zone.png", x, WOUND[1], scale=[0.5, 0.7], visible=False, z=7))
        marks.append(way(f"needleWay{k}", NEEDLE_REST, (x, WOUND[1]), (50, 70)))
    return marks


def next_stitch_tracks():
    """Stitch k is next from the end of the step before it to its own start;
    the spots after it wait faintly, so that only the next one stands out."""
    tracks = []
    for k in range(4):
        after = "NeedleCome" if k == 0 else f"stitchApply{k - 1}"
        for name in (f"stitchRing{k}", f"needleWay{k}"):
            tracks.append(visibility(name, [(0, False), (end(after), True), (start(f"stitchApply{k}"), False)]))
        tracks.append(track(f"stitchSpot{k}", "opacity", [[0, GHOST], [end(after) - 1, GHOST], [end(after), 255]]))
    return tracks


def tap_sign_tracks():
    """The tap marks show while their spot waits for its tap."""
    waits = {"shoulderTaps": ("InjectionShow", "injectionAppy"), "cutTaps": ("CutterShow", "CutterWorking")}
    tracks = [visibility(name, [(0, False), (end(after), True), (start(until), False)])
              for name, (after, until) in waits.items()]
    cast_waits = [(0, False)]
    for k in range(3):
        after = "BandageApply" if k == 0 else f"bandageClsoe{k - 1}"
        cast_waits += [(end(after), True), (start(f"bandageClsoe{k}"), False)]
    return tracks + [visibility("bandage/castTaps", cast_waits)]


def strap_counter():
    """A dot for each strap, lit as it closes, from when the bandage is on
    until the lamp goes."""
    lit_at = [start(f"bandageClsoe{k}") + 10 for k in range(3)]
    shown_while = [(0, False), (end("BandageApply"), True), (end("Removelight"), False)]
    return tap_counter("strapCount", "fourthScene", STRAP_COUNT, shown_while, lit_at, z=8)


def screw_counter():
    """A dot for each screw, lit as it goes in, while the clamp is on."""
    lit_at = [BONE_FRAMES[f"BoneJoin{k}"][0] + 15 for k in range(3)]
    shown_while = [(0, False), (BONE_FRAMES["ScissorShow"][1], True), (BONE_FRAMES["BoneJoin2"][1], False)]
    return tap_counter("screwCount", "fourthScene", SCREW_COUNT, shown_while, lit_at)


def tool_tracks(i):
    """Tool i shows in its window; its highlight pulses and its pose lifts it."""
    first, last = TOOL_WINDOWS[i]
    come, gone = start(first), end(last)
    fade = [[0, 0], [come - 1, 0], [come, 255]] if come else [[0, 255]]
    fade += [[gone - 30, 255], [gone, 0]]
    pulse_first, pulse_last = FRAMES[f"btnAni{i}"]
    middle = (pulse_first + pulse_last) // 2
    pose = POSES[i]
    return [track(f"btn{i}", "opacity", fade),
            track(f"btn{i}", "scale", [[0, 1, 1], [pulse_first, 1, 1], [middle, 1.15, 1.15],
                                       [pulse_last, 1, 1], [pose - 1, 1, 1], [pose, 1.15, 1.15],
                                       [pose + 1, 1, 1]])]


def window(name, first, last):
    """`name` shows from the start of `first` to the end of `last`."""
    return visibility(name, [(0, False), (start(first), True), (end(last), False)])


def fourth_scene():
    base = "fourthScene"
    stitches = [sprite(f"stitch{k}", f"{base}/stitch.png", x, WOUND[1], visible=False, z=7)
                for k, x in enumerate(stitch_spots())]
    stitches += [sprite(f"stitchSpot{k}", f"{base}/stitchSpot.png", x, WOUND[1], visible=False, z=7)
                 for k, x in enumerate(stitch_spots())]
    straps = [sprite(f"strap{k}", f"{base}/strap.png", x, 45, visible=False) for k, x in enumerate(STRAP_XS)]
    straps += [sprite(f"strapOpen{k}", f"{base}/strapOpen.png", x, 45, visible=False)
               for k, x in enumerate(STRAP_XS)]
    straps.append(sprite("castTaps", f"{base}/castTaps.png", BANDAGE[0] / 2, BANDAGE[1] / 2, visible=False, z=1))
    children = [
        sprite("room", f"{base}/room.png", 0, 0, anchor=[0, 0], scale=10),
        sprite("tray", f"{base}/tray.png", *TRAY),
        node("Girl", *GIRL, file="FourthSceneGirl.csb", z=1),
        sprite("item3", f"{base}/clean.png", *WOUND, opacity=0, visible=False, z=2),
        sprite("item2", f"{base}/germs.png", *WOUND, visible=False, z=2),
        sprite("xrayPlate", f"{base}/xrayPlate.png", *WOUND, visible=False, z=5),
        sprite("syringeFx", f"{base}/syringeFx.png", *SYRINGE_AWAY, rotation=SHOT_TURN, visible=False, z=5),
        sprite("item0", f"{base}/tapHere.png", *INJECTION_SITE, visible=False, z=5),
        sprite("cutterFx", f"{base}/cutterFx.png", WOUND[0] - 80, WOUND[1], visible=False, z=5),
        # What is drawn on the arm after the lamp comes lies above its light.
        sprite("item1", f"{base}/cutLine.png", *WOUND, visible=False, z=7),
        sprite("cutOpen", f"{base}/cutOpen0.png", *WOUND, visible=False, z=4),
        sprite("stitchNeedle", f"{base}/stitchZone.png", *WOUND, visible=False, z=7),
        sprite("bandage", f"{base}/bandage.png", *WOUND, visible=False, z=7, children=straps),
        sprite("shoulderTaps", f"{base}/shoulderTaps.png", *INJECTION_SITE, visible=False, z=7),
        sprite("cutTaps", f"{base}/cutTaps.png", *CUT_START, visible=False, z=7),
        node("bonejoiningBg", 0, 0, file="FourthBonejoining.csb", z=6),
        sprite("brokenBit", f"{base}/brokenBit.png", *BONE_GAP, visible=False, z=7),
        sprite("roundstar", "levels/roundstar.png", *INJECTION_SITE, visible=False, z=5),
        sprite("needle", f"{base}/needle.png", *NEEDLE_REST, opacity=0, z=8, children=[glow(TRAY_TILE)]),
        sprite("bandgebtn", f"{base}/bandageButton.png", *TRAY, opacity=0, z=8, children=[
            glow(TRAY_TILE), sprite("taps", f"{base}/rollTaps.png", TRAY_TILE / 2, TRAY_TILE / 2, visible=False),
            roll_hand()]),
        node("HandPointerBg", *TRAY, visible=False, z=9, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ] + stitches
    children += [zone_sprite(k) for k in range(len(ZONES))] + big_target_sprites()
    children += drag_arrows() + rub_signs() + next_stitch_marks()
    counter, counter_tracks = strap_counter()
    children.append(counter)
    children.append(sprite("stainRing", "levels/zone.png", *STAIN, scale=[1.4, 0.8], z=7, visible=False))
    # The lamp's light hangs under it, so it shines wherever the lamp was
    # dropped; the close-up of the bone hides both.
    lamp_light = [sprite("lightBeam", f"{base}/lightBeam.png", 60, -25, opacity=0, visible=False, z=-1)]
    children += [sprite(f"btn{i}", f"{base}/tool{i}.png", *TOOL_HOMES[i], z=5 if i == 3 else 8,
                        children=[glow(LAMP_SIZE if i == 3 else TRAY_TILE)] + (lamp_light if i == 3 else []))
                 for i in range(len(TOOLS))]

    tracks = [t for i in range(len(TOOLS)) for t in tool_tracks(i)]
    tracks += zone_tracks()
    tracks += glow_tracks()
    # The stain is ringed while the sponge waits and while it rubs; the
    # rubbed spots show which way to rub.
    tracks.append(visibility("stainRing", offered_or_held(0)))
    tracks += [visibility(f"rubArrow{i}", offered_or_held(i)) for i in RUBBED]
    tracks += next_stitch_tracks() + tap_sign_tracks() + counter_tracks
    xray_first, xray_last = FRAMES["Xrayworking"]
    inject_first, inject_last = FRAMES["injectionAppy"]
    light_first, light_last = FRAMES["LightMachineWorking"]
    off_first, off_last = FRAMES["Removelight"]
    cut_first, cut_last = FRAMES["CutterWorking"]
    remove_first = start("RemoveCut")
    bandage_first, bandage_last = FRAMES["BandageApply"]
    ring_first, ring_last = FRAMES["bandgeAni"]
    tracks += [
        window("xrayPlate", "Xrayworking", "Xrayworking"),
        track("xrayPlate", "scale", [[0, 0, 0], [xray_first, 0, 0], [xray_first + 20, 1, 1],
                                     [xray_last - 15, 1, 1], [xray_last, 0, 0]]),
        window("syringeFx", "InjectionShow", "injectionAppy"),
        track("syringeFx", "opacity", [[0, 0], [start("InjectionShow"), 0], [end("InjectionShow"), 255]]),
        track("syringeFx", "position", [[0, *SYRINGE_AWAY], [inject_first, *SYRINGE_AWAY],
                                        [inject_last, *SYRINGE_IN]]),
        visibility("item0", [(0, False), (end("InjectionShow"), True), (inject_first, False)]),
        # The lamp's light shows the germs round the break, and stays on
        # until the arm is bandaged.
        visibility("btn3/lightBeam", [(0, False), (light_first, True), (off_last, False)]),
        track("btn3/lightBeam", "opacity", [[0, 0], [light_first, 0], [light_first + 30, 255], [off_first, 255],
                                       [off_last, 0]]),
        visibility("item2", [(0, False), (light_first + 30, True)]),
        visibility("item3", [(0, False), (light_first + 30, True)]),
        # The scalpel comes back only to make the cut: waiting at the end
        # of the cut line, it read as a tool to pick up and drag again.
        window("cutterFx", "CutterWorking", "CutterWorking"),
        track("cutterFx", "position", [[0, WOUND[0] - 80, WOUND[1]], [cut_first, WOUND[0] - 80, WOUND[1]],
                                       [cut_last, WOUND[0] + 80, WOUND[1]]]),
        # The cut line is drawn on the skin from when the scalpel is offered,
        # so that the cut is seen to be needed.
        visibility("item1", [(0, False), (start("btnAni5"), True), (cut_first, False)]),
        visibility("cutOpen", [(0, False), (cut_first, True), (bandage_last, False)]),
        track("cutOpen", "scale", [[0, 0, 1], [cut_first, 0, 1], [cut_last, 1, 1]]),
        track("cutOpen", "picture", [[0, f"{base}/cutOpen0.png"]] + [
            [start(f"ScissorShow{k}") + 24, f"{base}/cutOpen{k}.png"] for k in (1, 2)]),
        track("btn6", "rotation", [[0, 0], [start("ScissorShow1"), 0], [start("ScissorShow1") + 12, 25],
                                   [start("ScissorShow1") + 24, -25], [end("ScissorShow1"), 0]]),
        track("btn7", "rotation", [[0, 0], [start("ScissorShow2"), 0], [start("ScissorShow2") + 12, -25],
                                   [start("ScissorShow2") + 24, 25], [end("ScissorShow2"), 0]]),
        # The broken bit leaves the gap in the close-up, quickly and
        # shrinking, so that it is gone before the new piece is offered
        # and is not taken for the piece to move.
        visibility("brokenBit", [(0, False), (remove_first, True), (remove_first + BIT_GONE, False)]),
        track("brokenBit", "position", [[0, *BONE_GAP], [remove_first, *BONE_GAP],
                                        [remove_first + BIT_GONE, BONE_GAP[0] + 330, BONE_GAP[1] - 240]]),
        track("brokenBit", "scale", [[0, 1, 1], [remove_first, 1, 1], [remove_first + BIT_GONE, 0.2, 0.2]]),
        track("needle", "opacity", [[0, 0], [start("NeedleCome"), 0], [end("NeedleCome"), 255],
                                    [start("NeedleOut"), 255], [end("NeedleOut"), 0]]),
        window("stitchNeedle", "NeedleCome", "stitchApply3"),
        track("bandgebtn", "opacity", [[0, 0], [ring_first - 1, 0], [ring_first, 255]]),
        track("bandgebtn", "scale", [[0, 1, 1], [ring_first, 1, 1], [(ring_first + ring_last) // 2, 1.15, 1.15],
                                     [ring_last, 1, 1]]),
        visibility("bandage", [(0, False), (bandage_first, True)]),
        track("bandage", "scale", [[0, 0.2, 1], [bandage_first, 0.2, 1], [bandage_last, 1, 1]]),
    ]
    tracks += [visibility(f"stitch{k}", [(0, False), (start(f"stitchApply{k}"), True), (bandage_last, False)])
               for k in range(4)]
    tracks += [visibility(f"stitchSpot{k}", [(0, False), (start("NeedleCome"), True), (start(f"stitchApply{k}"), False)])
               for k in range(4)]
    tracks += [visibility(f"bandage/strap{k}", [(0, False), (start(f"bandageClsoe{k}"), True)]) for k in range(3)]
    # The straps still to close wait open on the cast.
    tracks += [visibility(f"bandage/strapOpen{k}", [(0, False), (bandage_last, True),
                                                      (start(f"bandageClsoe{k}"), False)]) for k in range(3)]
    tracks += [track(f"bandage/strap{k}", "scale", [[0, 1, 0], [start(f"bandageClsoe{k}"), 1, 0],
                                                    [end(f"bandageClsoe{k}"), 1, 1]]) for k in range(3)]
    animations = [anim(name, first, last) for name, first, last in SCENE_ANIMATIONS]
    scene("FourthScene.csb", children, animations=animations, tracks=tracks)


def fourth_scene_girl():
    # Both timelines of the patient hold every track; the torso breathes over
    # the faces' frames, and each face loop ends a frame before the next
    # face's key.
    base = "fourthScene"
    breath = [[f, 1, 1.03 if (f // 30) % 2 else 1] for f in range(0, 421, 30)]
    scene("FourthSceneGirl.csb", [
        sprite("legs", f"{base}/legs.png", 0, -150),
        sprite("armLeft", f"{base}/armHanging.png", -122, 40),
        sprite("torso", f"{base}/torso.png", 0, 30),
        sprite("armRight", f"{base}/armHurt.png", WOUND[0] - GIRL[0] - 10, WOUND[1] - GIRL[1]),
        sprite("hand", f"{base}/hand.png", WOUND[0] - GIRL[0] + 150, WOUND[1] - GIRL[1]),
        sprite("face", f"{base}/face_calm.png", 0, 210),
    ], size=(0, 0), animations=[anim("Expe2", 240, 299), anim("Expe1", 300, 359), anim("Expe3", 360, 419)],
        tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, f"{base}/face_calm.png"], [240, f"{base}/face_ouch.png"],
                                  [300, f"{base}/face_calm.png"], [360, f"{base}/face_happy.png"]]),
    ])


def fourth_bonejoining():
    base = "fourthScene"
    come_first, come_last = BONE_FRAMES["XrayBgCome"]
    out_first, out_last = BONE_FRAMES["XrayBgOut"]
    show_first, show_last = BONE_FRAMES["ScissorShow"]
    plaster_first, plaster_last = BONE_FRAMES["plasterCome"]
    apply_first, apply_last = BONE_FRAMES["plasterApply"]
    gx, gy = BONE_GAP
    waiting_for_piece = [(0, True), (show_first, False), (plaster_first, True), (apply_first, False)]
    children = [
        sprite("xrayBg", f"{base}/xrayBg.png", gx, gy - 20),
        sprite("boneLeft", f"{base}/bone.png", gx - 120, gy, rotation=-8),
        sprite("boneRight", f"{base}/bone.png", gx + 120, gy, rotation=8),
        sprite("newBone", f"{base}/newBone.png", gx, gy, visible=False),
        sprite("dummy", "levels/zone.png", gx, gy, scale=[0.9, 0.8]),
        sprite("Scissor", f"{base}/clamp.png", gx, gy, visible=False, opacity=200),
        sprite("clampRing", f"{base}/clampRing.png", gx, gy, visible=False),
    ] + [sprite(f"join{k}", f"{base}/join.png", gx - 35 + 35 * k, gy, visible=False) for k in range(3)] + [
        sprite(f"screwGhost{k}", f"{base}/join.png", gx - 35 + 35 * k, gy, visible=False, opacity=GHOST)
        for k in range(3)] + [
        sprite("plaster", f"{base}/plaster.png", gx, gy, visible=False),
        # A mat under the loose pieces, so they read as things to pick up;
        # the one whose turn it is glows.
        sprite("itemMat", f"{base}/itemMat.png", *ITEM_MAT, visible=False),
        sprite("item1", f"{base}/newBoneItem.png", *NEW_BONE_HOME, children=[
            sprite("glow", "levels/indistar.png", 50, 32, scale=[1.0, 0.65], z=-1)]),
        sprite("item2", f"{base}/plasterItem.png", *PLASTER_HOME, visible=False, children=[
            sprite("glow", "levels/indistar.png", CAST_ITEM[0] / 2, CAST_ITEM[1] / 2, scale=[1.4, 0.68], z=-1)]),
        way("itemWay", ITEM_MAT, BONE_GAP, (90, 80)),
    ]
    counter, counter_tracks = screw_counter()
    children.append(counter)

    def item_pulse(name, pulse, pose):
        first, last = BONE_FRAMES[pulse]
        middle = (first + last) // 2
        return track(name, "scale", [[0, 1, 1], [first, 1, 1], [middle, 1.15, 1.15], [last, 1, 1],
                                     [pose - 1, 1, 1], [pose, 1.15, 1.15], [pose + 1, 1, 1]])

    tracks = [
        visibility("", [(0, False), (come_first, True), (out_last, False)]),
        track("xrayBg", "scale", [[0, 0.2, 0.2], [come_first, 0.2, 0.2], [come_last, 1, 1], [out_first, 1, 1],
                                  [out_last, 0.2, 0.2]]),
        # The new bone piece waits below the close-up until it is dropped.
        visibility("item1", [(0, True), (show_first, False)]),
        item_pulse("item1", "itemAni0", NEW_BONE_POSE),
        visibility("newBone", [(0, False), (show_first, True)]),
        # The zone's ring, and the mat, show while a piece waits to go in.
        visibility("dummy", waiting_for_piece),
        visibility("itemMat", waiting_for_piece),
        visibility("itemWay", [(0, False), (come_last, True), (show_first, False), (plaster_last, True),
                               (apply_first, False)]),
        visibility("Scissor", [(0, False), (show_first, True), (BONE_FRAMES["BoneJoin2"][1], False)]),
        track("Scissor", "scale", [[0, 0, 0], [show_first, 0, 0], [show_last, 1, 1]] + [
            key for k in range(3) for key in
            ([BONE_FRAMES[f"BoneJoin{k}"][0], 1, 1], [BONE_FRAMES[f"BoneJoin{k}"][0] + 15, 0.8, 0.8],
             [BONE_FRAMES[f"BoneJoin{k}"][1], 1, 1])]),
        track("boneLeft", "rotation", [[0, -8], [BONE_FRAMES["BoneJoin2"][1], 0]]),
        track("boneRight", "rotation", [[0, 8], [BONE_FRAMES["BoneJoin2"][1], 0]]),
        visibility("item2", [(0, False), (plaster_first, True), (apply_first, False)]),
        track("item2", "opacity", [[0, 0], [plaster_first, 0], [plaster_last, 255]]),
        item_pulse("item2", "itemAni1", PLASTER_POSE),
        visibility("plaster", [(0, False), (apply_first, True)]),
        track("plaster", "scale", [[0, 0.2, 1], [apply_first, 0.2, 1], [apply_last, 1, 1]]),
    ]
    driven = [BONE_FRAMES[f"BoneJoin{k}"][0] + 15 for k in range(3)]
    tracks += [visibility(f"join{k}", [(0, False), (driven[k], True)]) for k in range(3)]
    tracks += [visibility(f"screwGhost{k}", [(0, False), (show_last, True), (driven[k], False)]) for k in range(3)]
    # The clamp is ringed from when it is on until the last screw is in.
    tracks.append(visibility("clampRing", [(0, False), (show_last, True), (BONE_FRAMES["BoneJoin2"][1], False)]))
    tracks += counter_tracks
    animations = [anim(name, first, last) for name, first, last in BONE_ANIMATIONS]
    scene("FourthBonejoining.csb", children, animations=animations, tracks=tracks)


if __name__ == "__main__":
    level4_pictures()
    fourth_scene()
    fourth_scene_girl()
    fourth_bonejoining()
    hand_paths("fourthHandPointerBg.csb", HAND_PATHS)
