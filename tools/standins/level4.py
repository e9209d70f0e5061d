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

from art import (INK, LINE, PALETTE as P, PATIENTS, backdrop, darker, ellipse, fill, lighter, line_for, paint,
                 polygon, rounded_rect, save, shine, stroke, tube)
from clinic import (SHOT_AWAY, SHOT_IN, SHOT_TURN, bladed_scalpel, bold_ring, bone, drag_arrow, germ_blob, hero_arm, hero_legs,
                    hero_torso, loose_tool, patient_head, picture_folder, slit, sparkle, sponge, stitch_cross,
                    stitch_frame, stitch_spot, swab, tool_mat, tray, treatment_marks, turned, wrapped_bandage, xray_plate, xray_screen)
from frontend import anim, scene, sprite, track
from instruments import TRAY_TILE, bandage_roll, needle_and_thread, scissors, syringe, tray_tool
from levels import hand_paths, node, visibility, while_offered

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

# --- the hand's paths, by number: where the gesture starts and ends --------------------------

HAND_PATHS = {
    0: (TRAY, STAIN),                           # a tray tool or the needle onto the arm
    1: ((500, 330), INJECTION_SITE),            # tap the syringe
    2: (TOOL_HOMES[3], LAMP_SPOT),              # the lamp over the arm
    # tap the cut line: from its start dot along to its arrow, then back to
    # its middle, where the tap lands
    3: ((WOUND[0] - 81, WOUND[1]), (WOUND[0] + 70, WOUND[1]), WOUND),
    5: (NEW_BONE_HOME, BONE_GAP),               # the new bone piece, then the plaster, into the gap
    6: ((530, 300), BONE_GAP),                  # tap the clamp
}

def start(name):
    return FRAMES[name][0] if isinstance(name, str) else name


def end(name):
    return FRAMES[name][1]


# --- pictures ---------------------------------------------------------------------------------

BASE = "misc/fourthScene"
# Bold rings round the targets: the syringe's spot on the shoulder, the bone
# clamp to tap, and the arm the bandage goes round and whose cast is tapped.
TAP_RINGS = {"shoulderRing": BIG_TARGETS[2][1], "clampRing": (170, 120), "armRing": (300, 140)}
LOOK = PATIENTS[3]
SKIN, SUIT, TRIM = LOOK["skin"], LOOK["costume"], LOOK["trim"]
DIRT = (128, 150, 60)
NEW_BONE = lighter(P["yellow"], 0.6)
BRUISE = (130, 80, 160)
CUT_LINE = (190, 50)
CUT_WIDTHS = [6, 10, 14]   # the cut, then after each snip
CUT_PICTURE = (200, 64)
FLAPS = [(37, -1), (163, 1)]   # the torn skin flaps the scissors trim, in snip order: x, up (-1) or down
THREAD = darker(P["purple"], 0.35)   # the needle's thread, dark enough to show under the lamp


out, draw = picture_folder(BASE)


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


def lamp_dome(ctx):
    ctx.move_to(-48, 28)
    ctx.curve_to(-46, -22, 46, -22, 48, 28)
    ctx.close_path()


def lamp_target(ctx, w, h):
    """Where the lamp hangs: its dome in bold dashes, a pale light inside,
    in a bold ring, so that it reads as the lamp's place and not a mark on
    the face beside it."""
    with turned(ctx, w / 2, h / 2 - 8, 0, 1.1):
        lamp_dome(ctx)
        fill(ctx, lighter(P["yellow"], 0.5), 0.85)
        for width, colour in ((8, INK), (4, P["yellow"])):
            ctx.set_dash([12, 8])
            lamp_dome(ctx)
            stroke(ctx, colour, width)
        ctx.set_dash([])
        ellipse(ctx, 0, 29, 28, 10)
        paint(ctx, P["white"], 3, shade=False)
    bold_ring(ctx, w, h)


def xray_machine(ctx, cx, cy, s):
    """The x-ray machine: a lit blue screen on a stand, the bones of an arm
    glowing white inside the arm's pale shadow."""
    line = line_for(s)
    tube(ctx, [(cx, cy + 0.18 * s), (cx, cy + 0.38 * s)], 0.09 * s, P["steel"], line)
    rounded_rect(ctx, cx - 0.28 * s, cy + 0.34 * s, 0.56 * s, 0.1 * s, 0.05 * s)
    paint(ctx, P["dark"], line)
    rounded_rect(ctx, cx - 0.46 * s, cy - 0.42 * s, 0.92 * s, 0.64 * s, 0.1 * s)
    paint(ctx, P["blue"], line)
    rounded_rect(ctx, cx - 0.37 * s, cy - 0.33 * s, 0.74 * s, 0.46 * s, 0.05 * s)
    paint(ctx, (30, 60, 120), line * 0.6, shade=False)
    arm_y = cy - 0.1 * s
    tube(ctx, [(cx - 0.26 * s, arm_y), (cx + 0.12 * s, arm_y)], 0.26 * s, (80, 130, 200), 0)
    ellipse(ctx, cx + 0.2 * s, arm_y, 0.1 * s, 0.12 * s)
    fill(ctx, (80, 130, 200))
    for dy in (-0.05, 0.05):
        bone(ctx, cx - 0.07 * s, arm_y + dy * s, 0.4 * s, 0.07 * s, 0, P["white"], 1.5)
    for k in range(4):
        tube(ctx, [(cx + 0.2 * s, arm_y), (cx + 0.3 * s, arm_y + (-0.1 + 0.065 * k) * s)], 0.03 * s,
             P["white"], 0)


def examination_lamp(ctx, cx, cy, size):
    """The examination lamp, big: a wide yellow dome with its bright bulb
    and a handle on the rim, on a jointed steel arm that runs up out of the
    picture towards the ceiling. Its bulb sits where the light hangs."""
    with turned(ctx, cx, cy, 0, size / 100):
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
    tray_tool(out("tool4"), swab)
    tray_tool(out("tool5"), bladed_scalpel)
    tray_tool(out("tool6"), scissors)
    tray_tool(out("tool7"), scissors, -math.pi / 4, 0.6)
    tray_tool(out("needle"), needle_and_thread, P["purple"])
    tray_tool(out("bandageButton"), bandage_roll)


def wound_pictures():
    # The blood the sponge wipes away: its opacity is what is left.
    ctx, done = draw("blood", 120, 60)
    for x, y, rx, ry in ((36, 30, 26, 16), (66, 26, 28, 18), (92, 34, 18, 12), (54, 42, 20, 10)):
        ellipse(ctx, x, y, rx, ry)
        fill(ctx, INK)
    for x, y, rx, ry in ((36, 30, 23, 13), (66, 26, 25, 15), (92, 34, 15, 9), (54, 42, 17, 7)):
        ellipse(ctx, x, y, rx, ry)
        fill(ctx, P["blood"])
    shine(ctx, 60, 20, 12, 3, 0.5)
    done()

    # The dirt and germs round the break that the swab cleans off, and the
    # clean, shining skin that shows through instead.
    ctx, done = draw("germs", 150, 60)
    for x, y, r in ((22, 30, 14), (48, 22, 12), (74, 36, 15), (104, 24, 12), (128, 36, 13)):
        ellipse(ctx, x, y, r, r * 0.8)
        fill(ctx, DIRT, 0.7)
    for x, y in ((30, 28), (82, 34), (122, 30)):
        germ_blob(ctx, x, y, 30, P["green"])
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
    cut_guide()

    # The broken splinter taken out: grey and cracked, unlike the new piece.
    ctx, done = draw("brokenBit", 60, 40)
    polygon(ctx, [(6, 10), (22, 4), (40, 12), (54, 8), (50, 30), (30, 36), (8, 30)])
    paint(ctx, P["grey"], 3)
    tube(ctx, [(24, 8), (30, 20), (24, 32)], 2.5, INK, 0)
    done()

    ctx, done = draw("stitch", 34, 52)
    stitch_cross(ctx, 17, 26, 46, THREAD)
    done()

    # Where each stitch still has to go.
    ctx, done = draw("stitchSpot", 34, 52)
    stitch_spot(ctx, 34, 52)
    done()

    name, size, _ = BIG_TARGETS[3]
    ctx, done = draw(name, *size)
    lamp_target(ctx, *size)
    done()

    # The bandage round the forearm, and its three closing straps.
    ctx, done = draw("bandage", 250, 90)
    wrapped_bandage(ctx, 250, 90, 8)
    done()

    ctx, done = draw("strap", 24, 100)
    rounded_rect(ctx, 3, 3, 18, 94, 9)
    paint(ctx, P["pink"], 3)
    ellipse(ctx, 12, 50, 5, 5)
    paint(ctx, P["yellow"], 2)
    done()

    stitch_frame(out("stitchZone"), 180, 50)


def torn_flap(ctx, x, y, side):
    """A ragged flap of skin sticking out of the cut's edge at (x, y), up
    (side -1) or down (+1): the loose bit the scissors trim."""
    teeth = [(x - 20 + 40 * t / 6, y + side * (26 if t % 2 else 16)) for t in range(7)]
    polygon(ctx, [(x - 22, y)] + teeth + [(x + 22, y)])
    paint(ctx, lighter(P["blood"], 0.45), 3, shade=False)
    tube(ctx, [(x - 16, y + side * 5), (x + 16, y + side * 5)], 2.5, P["blood"], 0)


def cut_guide():
    """Over the dashed cut line: a green dot where the cut starts and an
    arrowhead where it ends, the way the scalpel goes."""
    ctx, done = draw("cutGuide", *CUT_LINE)
    height = CUT_LINE[1]
    ellipse(ctx, 14, height / 2, 10, 10)
    paint(ctx, P["green"], 3)
    polygon(ctx, [(CUT_LINE[0] - 30, height / 2 - 16), (CUT_LINE[0] - 4, height / 2),
                  (CUT_LINE[0] - 30, height / 2 + 16)])
    paint(ctx, P["yellow"], 3)
    done()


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
    # wait faintly where they go.
    ctx, done = draw("join", 26, 60)
    screw(ctx, 13, 30)
    done()

    tool_mat(draw, "itemMat", 170, 90)

    # The plaster cast: a short wound strip waiting, then the same wrapping
    # round the mended break, as the cast on her arm looks.
    for name, size, turns in (("plasterItem", (120, 50), 4), ("plaster", (220, 80), 7)):
        ctx, done = draw(name, *size)
        wrapped_bandage(ctx, *size, turns)
        done()

    for name, size in TAP_RINGS.items():
        ctx, done = draw(name, *size)
        bold_ring(ctx, *size)
        done()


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
    loops.update({f"dragArrow{i}": f"btnAni{i}" for i in DRAGGED_FROM_TRAY})
    # Shown through the loop's last frame too, so that it never blinks.
    tracks = [visibility(name, while_offered(*FRAMES[loop])) for name, loop in loops.items()]
    return tracks + [window("needle/glow", "NeedleCome", "stitchApply3")]


# The tray tools dragged onto the arm (the sponge and the swab are rubbed,
# the lamp hangs apart from the tray). Their arrows bow right of the way,
# off the girl's body.
DRAGGED_FROM_TRAY = [1, 2, 5, 6, 7]
ARROW_BEND = -0.2


def target_size(k):
    """How big zone k's target is drawn: its big target's, or its own."""
    return BIG_TARGETS[k][1] if k in BIG_TARGETS else ZONES[k][1]


def drag_arrows():
    """A dashed arrow from each tray tool to the target it is dragged onto,
    shown with its glow: the drag still shows while the hand is not moving."""
    arrows = []
    for i in DRAGGED_FROM_TRAY:
        picture = f"fourthScene/dragArrow{i}.png"
        clear = (70, max(target_size(i)) / 2 + 8)
        centre = drag_arrow(picture, TOOL_HOMES[i], ZONES[i][0], ARROW_BEND, clear=clear)
        arrows.append(sprite(f"dragArrow{i}", picture, *centre, visible=False, z=7))
    return arrows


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
    stitches = [sprite(f"stitch{k}", f"{base}/stitch.png", WOUND[0] - 45 + 30 * k, WOUND[1], visible=False,
                       z=7) for k in range(4)]
    stitches += [sprite(f"stitchSpot{k}", f"{base}/stitchSpot.png", WOUND[0] - 45 + 30 * k, WOUND[1],
                        visible=False, z=7) for k in range(4)]
    straps = [sprite(f"strap{k}", f"{base}/strap.png", 75 + 50 * k, 45, visible=False) for k in range(3)]
    straps += [sprite(f"strapGhost{k}", f"{base}/strap.png", 75 + 50 * k, 45, visible=False, opacity=90)
               for k in range(3)]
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
        sprite("cutGuide", f"{base}/cutGuide.png", *WOUND, visible=False, z=7),
        sprite("cutOpen", f"{base}/cutOpen0.png", *WOUND, visible=False, z=4),
        sprite("stitchNeedle", f"{base}/stitchZone.png", *WOUND, visible=False, z=7),
        sprite("bandage", f"{base}/bandage.png", *WOUND, visible=False, z=7, children=straps),
        sprite("armRing", f"{base}/armRing.png", *WOUND, visible=False, z=7),
        node("bonejoiningBg", 0, 0, file="FourthBonejoining.csb", z=6),
        sprite("brokenBit", f"{base}/brokenBit.png", *BONE_GAP, visible=False, z=7),
        sprite("roundstar", "levels/roundstar.png", *INJECTION_SITE, visible=False, z=5),
        sprite("needle", f"{base}/needle.png", *NEEDLE_REST, opacity=0, z=8, children=[glow(TRAY_TILE)]),
        sprite("bandgebtn", f"{base}/bandageButton.png", *TRAY, opacity=0, z=8, children=[glow(TRAY_TILE)]),
        node("HandPointerBg", *TRAY, visible=False, z=9, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ] + stitches
    children += [zone_sprite(k) for k in range(len(ZONES))] + big_target_sprites()
    children += drag_arrows()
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
    # The stain is ringed while the sponge waits and while it rubs.
    tracks.append(visibility("stainRing", [(0, False), (start("btnAni0"), True), (end("btnAni0") + 1, False),
                                           (POSES[0], True), (POSES[0] + 1, False)]))
    xray_first, xray_last = FRAMES["Xrayworking"]
    inject_first, inject_last = FRAMES["injectionAppy"]
    light_first, light_last = FRAMES["LightMachineWorking"]
    off_first, off_last = FRAMES["Removelight"]
    cut_first, cut_last = FRAMES["CutterWorking"]
    remove_first, remove_last = FRAMES["RemoveCut"]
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
        window("cutterFx", "CutterShow", "CutterWorking"),
        track("cutterFx", "position", [[0, WOUND[0] - 80, WOUND[1]], [cut_first, WOUND[0] - 80, WOUND[1]],
                                       [cut_last, WOUND[0] + 80, WOUND[1]]]),
        # The cut line is drawn on the skin from when the scalpel is offered,
        # so that the cut is seen to be needed.
        visibility("item1", [(0, False), (start("btnAni5"), True), (cut_first, False)]),
        visibility("cutGuide", [(0, False), (start("btnAni5"), True), (cut_first, False)]),
        visibility("cutOpen", [(0, False), (cut_first, True), (bandage_last, False)]),
        track("cutOpen", "scale", [[0, 0, 1], [cut_first, 0, 1], [cut_last, 1, 1]]),
        track("cutOpen", "picture", [[0, f"{base}/cutOpen0.png"]] + [
            [start(f"ScissorShow{k}") + 24, f"{base}/cutOpen{k}.png"] for k in (1, 2)]),
        track("btn6", "rotation", [[0, 0], [start("ScissorShow1"), 0], [start("ScissorShow1") + 12, 25],
                                   [start("ScissorShow1") + 24, -25], [end("ScissorShow1"), 0]]),
        track("btn7", "rotation", [[0, 0], [start("ScissorShow2"), 0], [start("ScissorShow2") + 12, -25],
                                   [start("ScissorShow2") + 24, 25], [end("ScissorShow2"), 0]]),
        # The broken bit leaves the gap in the close-up.
        visibility("brokenBit", [(0, False), (remove_first, True), (remove_last, False)]),
        track("brokenBit", "position", [[0, *BONE_GAP], [remove_first, *BONE_GAP],
                                        [remove_last, BONE_GAP[0] + 330, BONE_GAP[1] - 240]]),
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
    # The straps still to close wait faintly on the cast.
    tracks += [visibility(f"bandage/strapGhost{k}", [(0, False), (bandage_last, True),
                                                      (start(f"bandageClsoe{k}"), False)]) for k in range(3)]
    # The arm is ringed while the bandage waits to go round it and while its
    # cast waits for its straps.
    tracks.append(visibility("armRing", [(0, False), (ring_first, True), (bandage_first, False), (bandage_last, True),
                                         (end("bandageClsoe2"), False)]))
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
        sprite(f"screwGhost{k}", f"{base}/join.png", gx - 35 + 35 * k, gy, visible=False, opacity=90)
        for k in range(3)] + [
        sprite("plaster", f"{base}/plaster.png", gx, gy, visible=False),
        # A mat under the loose pieces, so they read as things to pick up;
        # the one whose turn it is glows.
        sprite("itemMat", f"{base}/itemMat.png", *ITEM_MAT, visible=False),
        sprite("item1", f"{base}/newBoneItem.png", *NEW_BONE_HOME, children=[
            sprite("glow", "levels/indistar.png", 50, 32, scale=[1.0, 0.65], z=-1)]),
        sprite("item2", f"{base}/plasterItem.png", *PLASTER_HOME, visible=False, children=[
            sprite("glow", "levels/indistar.png", 60, 25, scale=[1.15, 0.55], z=-1)]),
    ]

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
    animations = [anim(name, first, last) for name, first, last in BONE_ANIMATIONS]
    scene("FourthBonejoining.csb", children, animations=animations, tracks=tracks)


if __name__ == "__main__":
    level4_pictures()
    fourth_scene()
    fourth_scene_girl()
    fourth_bonejoining()
    hand_paths("fourthHandPointerBg.csb", HAND_PATHS)
