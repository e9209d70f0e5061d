"""Stand-ins for level 2, the twisted leg.

Run from the repository root: /usr/bin/python3 tools/standins/level2.py
Writes the pictures, sounds and scene files (JSON) of the second level under
resources/. The shared level files (story and completion cards, hand
pointer, story and tick pictures, popup and treatment sounds, the bandage
pictures) come from levels.py.

The patient sits on the left with her hurt leg stretched out to the right,
a purple swelling on the knee. The ice pack, the x-ray and the syringe wait
one at a time in the tray at the bottom right, the light machine hangs at
the top right. The leg close-up and then the bone close-up open over the
middle; their tools wait one at a time just below them, where the game
puts them back. Each "HandPosition" + k path runs from where the next
gesture starts to where it ends. Paths 6 and 7 serve twice: played once
they bring the hand to where the second scissors and the first bone item
go, where it shows when they are picked; looped they show the two bandage
wraps, the roll to the left and back to the right.

The game moves the tools, the close-up items, the needle, the roll and the
hand, hides some of them, scales the needle and the bandages and fades the
swelling; the timelines never move those nodes, and show or fade them only
through their opacity. Timeline frames run in the order of play.
"""
import math

from art import (INK, LINE, PALETTE as P, PATIENTS, backdrop, darker, ellipse, fill, lighter, paint, polygon,
                 rounded_rect, save, shine, sound, star, stroke, tube)
from clinic import (LOOSE_TOOL, SHOT_AWAY, SHOT_IN, SHOT_TURN, arrow_head, bold_ring, bone, crack, dashes, ice_pack,
                    lamp, loose_tool, magnifier_handle_at, pain_lines, patient_head, picture_folder,
                    slit, sparkle, stitch_cross, stitch_spot, tool_glow, tray, treatment_marks, turned, union,
                    wrapped_bandage, xray_plate, xray_screen)
from frontend import anim, scene, sprite, track
from instruments import bandage_roll, needle_and_thread, scalpel, scissors, syringe, tray_tool, xray_viewer
from level1 import CHOICE_GLOW, STRIP, bandage_grid, choice_glow, drag_hints, tap_hints
from levels import (frame_after, hand_paths, node, tapping_hand, visibility, waiting, while_offered,
                    while_offered_or_held)
from signs import rub_sign

# --- layout, in the layer's space -----------------------------------------------------------

GIRL = (230, 330)
KNEE = (470, 256)           # the swelling
LEG = (470, 255)            # the hurt leg, hip to foot
THIGH = (350, 258)          # where the syringe goes
SYRINGE_IN = (THIGH[0] + SHOT_IN[0], THIGH[1] + SHOT_IN[1])
SYRINGE_AWAY = (THIGH[0] + SHOT_AWAY[0], THIGH[1] + SHOT_AWAY[1])
LAMP_SPOT = (470, 400)      # where the light machine hangs over the knee
TRAY = (770, 130)
TOOL_HOMES = [(757.86, 126.61), (779.88, 145.67), (777.13, 138.91), (846.31, 472.42)]
LAMP_HOOK = (846, 480)
LAMP_ARM = (97, 240)        # the arm's middle, from the lamp picture's lower left
CLOSE_UP = (480, 330)       # the middle of both close-ups
FRAME_ROUND = 48            # how round the leg close-up's frame is at its corners
# The frame's lower left corner, in its own picture's space (y up), where
# the magnifier's handle goes on.
FRAME_CORNER = (4 + FRAME_ROUND * (1 - math.sqrt(0.5)),) * 2
CUT = (490, 330)            # the cut along the leg in the close-up
CUT_START = (CUT[0] - 98, CUT[1])  # the cut line's left end, where the scalpel goes
CUT_TAP = (CUT[0] - 80, CUT[1])    # the spot to tap under the scalpel's tip, inside the cut line's touch box
CUT_END = (CUT[0] + 100, CUT[1])   # where the scalpel's tip has run to once the cut is made
SNIP = [(410, 330), (570, 330)]    # the two ends of the cut, one for each scissors
SURGERY_HOMES = [(455.56, 94.23), (475.56, 104.71), (462.91, 105.19)]
NEEDLE_REST = (444.98, 91.47)
BANDAGE_TOOL = (470, 100)
ROLL_START = (600, 326)
ROLL_AGAIN = (286.87, 326.01)
MAT = (462, 100)            # under the close-ups' loose tools
ROLL_PATH = 445             # the middle of the bandage's way across the cut
BONE_HOMES = [(455.80, 125.23), (455.84, 109.56), (455.80, 125.23), (455.84, 109.56)]
BREAKS = [(450, 330), (550, 330)]  # the bone close-up's two zones

TOOLS = [("Ice pack", (150, 210, 250)), ("X-ray", (150, 150, 170)), ("Syringe", (120, 220, 220)),
         ("Light", (250, 210, 90))]
POSES = [60, 160, 330, 380]
RUB_ARROW_WIDTH = 150       # over the swelling, a little wider than it

# --- the scene timeline, frame by frame in the order of play ---------------------------------

SCENE_ANIMATIONS = [
    ("btnAni0", 1, 50), ("btnout0", 70, 100),
    ("btnAni1", 110, 150), ("Xrayworking", 170, 250),
    ("btnAni2", 260, 320), ("InjectionShow", 334, 352), ("injectionAppy", 355, 378),
    ("btnAni3", 390, 430), ("LightMachineWorking", 440, 500),
    ("CutterShow", 510, 540), ("CutterWorking", 550, 600),
]
FRAMES = {name: (first, last) for name, first, last in SCENE_ANIMATIONS}

# When each tool shows (its opacity): the frame it comes in, the frames it fades out.
TOOL_WINDOWS = [(0, FRAMES["btnout0"]), (110, None), (260, None), (379, FRAMES["CutterShow"])]

# The zones stay unseen (the swelling, zone 0, is a picture of its own);
# the targets of zones 1 to 3 show as bold rings while their tool is
# offered or held, and the close-ups draw their own rings.
ZONES = [  # centre, size
    (KNEE, (120, 70)),
    (LEG, (320, 110)),
    (THIGH, (70, 70)),
    (LAMP_SPOT, (160, 90)),
    (SNIP[0], (70, 70)),
    (SNIP[1], (70, 70)),
    (CUT, (240, 70)),
]
TARGET_RINGS = [  # name, picture, centre, shown from, hidden at
    # The swelling to rub: its ring goes when the ice pack is done.
    ("iceRing", "kneeRing", KNEE, FRAMES["btnAni0"][0], FRAMES["btnout0"][0]),
    ("xrayRing", "legRing", LEG, 110, 170),
    ("shotRing", "thighRing", THIGH, 260, 334),
    # The lamp hangs in the air over the knee: its ring points its light there.
    ("lampRing", "lampMark", (LAMP_SPOT[0], LAMP_SPOT[1] - 70), 379, 440),
]

# --- the leg close-up's timeline ----------------------------------------------------------------

LEG_ANIMATIONS = [
    ("bgCome", 1, 30), ("surgeryitemAni0", 40, 90), ("CutOpen", 110, 150), ("itemCome0", 160, 190),
    ("surgeryitemAni1", 200, 240), ("scissorShow1", 260, 300), ("surgeryitemAni2", 310, 350),
    ("scissorShow2", 370, 410), ("RemovelegBg", 420, 450), ("bgComeAgain", 460, 490),
    ("stitchApply0", 500, 515), ("stitchApply1", 520, 535), ("stitchApply2", 540, 555),
    ("stitchApply3", 560, 590), ("surgeryitemAni4", 800, 850), ("BandgeGridShow", 870, 900),
    ("cutbgOut1", 910, 950),
]
LEG_FRAMES = {name: (first, last) for name, first, last in LEG_ANIMATIONS}
SURGERY_POSES = [100, 250, 360]
BANDAGE_POSE = 860

# --- the bone close-up's timeline ---------------------------------------------------------------

BONE_ANIMATIONS = [
    ("bgCome", 1, 30), ("itemAni0", 40, 90), ("CutterBone1", 110, 150), ("itemAni1", 200, 250),
    ("BoneJone1", 270, 310), ("itemAni2", 340, 390), ("CutterBone2", 410, 450), ("itemAni3", 500, 550),
    ("BoneJone2", 570, 610), ("legBgOut", 620, 650),
]
BONE_FRAMES = {name: (first, last) for name, first, last in BONE_ANIMATIONS}
BONE_POSES = [100, 260, 400, 560]

# --- the hand's paths, by number: the points each gesture passes ------------------------------

HAND_PATHS = {
    0: (TRAY, KNEE),                                # the ice pack onto the swelling
    1: (TRAY, THIGH),                               # the syringe onto the thigh
    2: ((THIGH[0] + 60, THIGH[1] + 70), THIGH),     # tap the syringe
    3: (TOOL_HOMES[3], LAMP_SPOT),                  # the light machine over the knee
    4: ((CUT_TAP[0], CUT_TAP[1] + 90), CUT_TAP),    # tap the cutter's tip
    5: (SURGERY_HOMES[0], SNIP[0]),                 # cutter, first scissors, needle onto the cut
    6: (ROLL_START, (360, 330), SNIP[1]),           # the roll left; ends where the second scissors go
    7: ((300, 330), BREAKS[0]),                     # the roll back right; ends on the first break
}


def start(frames, name):
    return frames[name][0]


def end(frames, name):
    return frames[name][1]


# --- pictures and sounds ----------------------------------------------------------------------

BASE = "misc/secondScene"
LOOK = PATIENTS[1]
SKIN, SUIT, TRIM = LOOK["skin"], LOOK["costume"], LOOK["trim"]
SWELLING = (196, 60, 120)
SORE_FLAP = (250, 172, 172)
SORE_KNEE = (225, 95, 105)


out, draw = picture_folder(BASE)


def body_pictures():
    """The patient sitting with both legs stretched out to the right."""
    ctx, done = draw("torso", 170, 170)
    rounded_rect(ctx, 6, 6, 158, 158, 52)
    paint(ctx, SUIT, LINE)
    rounded_rect(ctx, 8, 122, 154, 20, 8)
    paint(ctx, TRIM, LINE * 0.8)
    star(ctx, 85, 66, 36)
    paint(ctx, TRIM, LINE)
    shine(ctx, 52, 28, 22, 7)
    done()

    ctx, done = draw("cape", 220, 64)
    ctx.move_to(12, 12)
    ctx.curve_to(70, 0, 150, 0, 208, 12)
    ctx.curve_to(216, 36, 196, 56, 172, 54)
    ctx.curve_to(136, 38, 84, 38, 48, 54)
    ctx.curve_to(24, 56, 4, 36, 12, 12)
    ctx.close_path()
    paint(ctx, LOOK["cape"], LINE)
    ellipse(ctx, 110, 28, 13, 13)
    paint(ctx, P["yellow"], LINE * 0.8)
    done()

    ctx, done = draw("arm", 60, 170)
    tube(ctx, [(30, 18), (30, 128)], 38, SUIT, LINE)
    ellipse(ctx, 30, 142, 23, 22)
    paint(ctx, TRIM, LINE)
    done()

    ctx, done = draw("shorts", 160, 150)
    rounded_rect(ctx, 6, 6, 148, 138, 46)
    paint(ctx, darker(SUIT, 0.25), LINE)
    done()

    ctx, done = draw("leg", 360, 66)
    leg_shape(ctx, 360, 66)
    done()

    # The far leg, with its boot on, lies lower down and is not hurt.
    ctx, done = draw("otherLeg", 430, 96)
    leg_shape(ctx, 360, 66, dy=15)
    boot(ctx, 392, 48)
    done()

    ctx, done = draw("foot", 80, 96)
    boot(ctx, 40, 48)
    done()

    ctx, done = draw("legBandage", 170, 84)
    wrapped_bandage(ctx, 170, 84, 5)
    done()

    # The knee stays sore, as on the story card, until it is bandaged.
    ctx, done = draw("soreKnee", 84, 52)
    ellipse(ctx, 42, 26, 34, 18)
    paint(ctx, SORE_KNEE, 2.5, shade=False)
    for x in (28, 40, 52):
        ctx.move_to(x - 5, 18)
        ctx.line_to(x + 5, 34)
    stroke(ctx, P["blood"], 3)
    done()

    for mood, expression in (("calm", "worried"), ("ouch", "hurting"), ("happy", "happy")):
        patient_head(out(f"face_{mood}"), LOOK, expression, 200)


def leg_shape(ctx, width, height, dy=0.0):
    """A bare leg from the hip (left) to the ankle (right): a round thigh,
    a knee in the middle, a slimmer shin."""
    top, bottom = dy + LINE, dy + height - LINE
    ctx.move_to(20, top)
    ctx.curve_to(width * 0.3, top - 2, width * 0.42, top + 6, width * 0.5, top + 4)
    ctx.curve_to(width * 0.62, top + 2, width * 0.75, top + 12, width - LINE, top + height * 0.2)
    ctx.line_to(width - LINE, bottom - height * 0.12)
    ctx.curve_to(width * 0.75, bottom - 2, width * 0.6, bottom, width * 0.5, bottom)
    ctx.curve_to(width * 0.35, bottom, width * 0.2, bottom + 2, 20, bottom)
    ctx.curve_to(2, bottom, 2, top, 20, top)
    ctx.close_path()
    paint(ctx, SKIN, LINE)
    ctx.arc(width * 0.5, dy + height * 0.5, height * 0.2, -0.45 * math.pi, 0.45 * math.pi)
    stroke(ctx, darker(SKIN, 0.3), 3)
    shine(ctx, width * 0.25, top + 10, width * 0.12, 3.5, 0.35)


def boot(ctx, cx, cy):
    """A hero's boot on a stretched leg: a cuff round the ankle and the
    foot standing up, its sole to the right."""
    ctx.move_to(cx - 28, cy - 6)
    ctx.curve_to(cx - 30, cy - 44, cx + 20, cy - 50, cx + 22, cy - 20)
    ctx.line_to(cx + 22, cy + 38)
    ctx.line_to(cx - 28, cy + 38)
    ctx.close_path()
    paint(ctx, TRIM, LINE)
    rounded_rect(ctx, cx + 14, cy - 34, 18, 76, 8)
    paint(ctx, darker(TRIM, 0.35), LINE)
    rounded_rect(ctx, cx - 34, cy + 6, 22, 36, 8)
    paint(ctx, lighter(TRIM, 0.3), LINE)
    shine(ctx, cx - 10, cy - 28, 8, 6)


def swelling(name, width=120, height=70):
    """The bump on the knee that the ice pack cools away: its opacity is
    what is left of it."""
    ctx, done = draw(name, width, height)
    cx, cy = width / 2, height * 0.6
    ellipse(ctx, cx, cy, width * 0.44, height * 0.36)
    paint(ctx, lighter(SWELLING, 0.35), LINE)
    ellipse(ctx, cx, cy + height * 0.04, width * 0.26, height * 0.2)
    fill(ctx, darker(SWELLING, 0.15), 0.85)
    shine(ctx, width * 0.36, height * 0.44, width * 0.12, height * 0.06, 0.7)
    pain_lines(ctx, cx, cy, height * 0.42, start=-math.pi * 0.85, span=math.pi * 0.7, count=3)
    done()


def treatment_pictures():
    tray(out("tray"), 200, 126)
    tray_tool(out("tool0"), ice_pack)
    tray_tool(out("tool1"), xray_viewer)
    tray_tool(out("tool2"), syringe)
    # The lamp's head and its light fill its picture; the start of its arm
    # leaves it at the top, where the arm's own picture goes on.
    ctx, done = draw("tool3", 120, 120)
    lamp(ctx, 60, 50, 100)
    done()
    ctx, done = draw("lampArm", 110, 260)
    lamp_arm(ctx)
    done()
    swelling("swelling")
    rub_sign(draw, "rubArrow", RUB_ARROW_WIDTH)

    # Thigh bone and shin bone, the knee cap between them, the shin cracked.
    surface, ctx = xray_plate(340, 150, [(103, 75, 126, 26, 0), (237, 75, 126, 26, 0)],
                              (216, 75, 34))
    ellipse(ctx, 170, 75, 14, 14)
    paint(ctx, P["white"], 2.5)
    save(surface, out("xrayPlate"))

    # The scalpel by the cut is as long as a tray tool, not small and flat.
    treatment_marks(out, (170, 130), ("cutHere", 220, 40), scalpel_size=130, cut_tap_dx=CUT_TAP[0] - CUT[0])

    ring_picture("kneeRing", 160, 110)
    ring_picture("legRing", 350, 140)
    ring_picture("thighRing", 104, 104)
    lamp_mark()


def lamp_arm(ctx):
    """The lamp's jointed steel arm, from its head up to the ceiling, long
    enough to leave the room wherever the lamp hangs: it meets the head
    at the picture's bottom left corner."""
    joints = [(12, 248), (80, 170), (30, 90), (70, 4)]
    tube(ctx, joints, 10, P["steel"], LINE)
    for x, y in joints[1:3]:
        ellipse(ctx, x, y, 8, 8)
        paint(ctx, P["dark"], LINE)


def ring_picture(name, width, height):
    ctx, done = draw(name, width, height)
    bold_ring(ctx, width, height)
    done()


def lamp_mark():
    """Where the lamp hangs: a ring in the air with a pale lamp in it, so
    that the ring says "the lamp goes here" rather than floating empty,
    and dashed rays from it down onto the knee, where its light falls."""
    ctx, done = draw("lampMark", 200, 250)
    for x in (50, 100, 150):
        dashes(ctx, 100 + (x - 100) * 0.3, 100, x, 215, P["yellow"], 6, 12)
    ctx.push_group()
    lamp(ctx, 100, 64, 74, shine_on=False)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.55)
    ctx.translate(15, 10)
    bold_ring(ctx, 170, 100)
    done()


def close_up_pictures():
    ctx, done = draw("closeUp", 560, 360)
    rounded_rect(ctx, 4, 4, 552, 352, FRAME_ROUND)
    paint(ctx, P["sky"], 8)
    rounded_rect(ctx, 22, 22, 516, 316, 34)
    paint(ctx, P["cream"], 3, shade=False)
    done()

    # The knee, close up: the cut runs 5 points above the middle.
    ctx, done = draw("closeSkin", 480, 170)
    rounded_rect(ctx, 4, 4, 472, 162, 60)
    paint(ctx, SKIN, LINE)
    ellipse(ctx, 240, 90, 150, 48)
    fill(ctx, SWELLING, 0.45)
    shine(ctx, 150, 34, 70, 8, 0.3)
    done()

    ring_picture("cutRing", 290, 90)

    # Both wraps, to the left and back: a dashed way with an arrow at each end.
    ctx, done = draw("rollPath", 340, 50)
    dashes(ctx, 24, 25, 316, 25, P["yellow"], 7, 14)
    for x, towards in ((6, -1), (334, 1)):
        arrow_head(ctx, x, 25, 22, towards, P["yellow"])
    done()

    for name, (width, height), glow in (("toolGlow", (150, 130), tool_glow),
                                        ("choiceGlow", CHOICE_GLOW, choice_glow)):
        ctx, done = draw(name, width, height)
        glow(ctx, width, height)
        done()
    tray(out("mat"), 250, 130)

    # Wide open, so that it reads as a cut and not as a red cord.
    ctx, done = draw("cutOpen", 230, 52)
    slit(ctx, 115, 26, 224, 26)
    done()

    # Stitches big enough that each one shows as it comes.
    ctx, done = draw("stitch", 40, 70)
    stitch_cross(ctx, 20, 35, 60)
    done()
    ctx, done = draw("stitchSpot", 40, 70)
    stitch_spot(ctx, 20, 35, 60)
    done()

    ring_picture("snipMark", 84, 84)

    # A loose, sore flap of skin torn at the cut's end, its raw pink side
    # up, bright against the leg, for the scissors to trim.
    ctx, done = draw("flap", 64, 64)
    ctx.scale(64 / 50, 64 / 50)
    polygon(ctx, [(42, 20), (22, 4), (26, 16), (4, 10), (16, 25), (4, 40), (24, 35), (42, 32)])
    paint(ctx, SORE_FLAP, LINE * 0.8)
    ctx.move_to(36, 24)
    ctx.curve_to(26, 20, 18, 22, 12, 24)
    stroke(ctx, darker(SORE_FLAP, 0.25), 2.5)
    tube(ctx, [(42, 20), (42, 32)], 5, P["blood"], 1.5)
    done()

    ctx, done = draw("snipFx", 70, 70)
    sparkle(ctx, 35, 35, 60, P["white"])
    sparkle(ctx, 35, 35, 30, P["yellow"])
    done()

    ring_picture("stitchMark", 300, 120)

    loose_tool(out("cutter"), scalpel)
    loose_tool(out("scissors1"), scissors)
    loose_tool(out("scissors2"), scissors, -math.pi / 4, 0.6)
    loose_tool(out("needle"), needle_and_thread)
    loose_tool(out("bandageTool"), bandage_roll)

    ctx, done = draw("panel", 180, 420)
    rounded_rect(ctx, 4, 4, 172, 412, 30)
    paint(ctx, P["cream"], LINE)
    done()


def bone_pictures():
    ctx, done = draw("boneBg", 520, 340)
    xray_screen(ctx, 520, 340, lit=True)
    done()

    for name, knob_left in (("boneLeft", True), ("boneRight", False)):
        ctx, done = draw(name, 150, 64)
        broken_bone(ctx, 150, 64, knob_left)
        done()

    ctx, done = draw("boneMiddle", 72, 64)
    rounded_rect(ctx, 3, 16, 66, 32, 6)
    paint(ctx, P["bone"], LINE)
    done()

    ctx, done = draw("crack", 50, 60)
    crack(ctx, 25, 30, 52, P["red"])
    done()

    ctx, done = draw("newBone", 60, 44)
    rounded_rect(ctx, 3, 6, 54, 32, 8)
    paint(ctx, lighter(P["yellow"], 0.6), LINE)
    shine(ctx, 24, 14, 14, 3, 0.9)
    done()

    loose_tool(out("boneCutter"), bone_saw)

    ctx, done = draw("boneItem", 100, 84)
    bone(ctx, 50, 42, 88, 34, -0.2, lighter(P["yellow"], 0.6))
    sparkle(ctx, 84, 16, 22)
    done()

    ctx, done = draw("sawFx", 70, 44)
    for x, y, s in ((20, 22, 22), (46, 16, 16), (50, 32, 12)):
        sparkle(ctx, x, y, s, P["white"])
    done()

    # The bone close-up's zones themselves: their size is the zone's.
    ring_picture("breakMark", 80, 80)


def broken_bone(ctx, width, height, knob_left):
    """A bone half: round knobs at its outer end, broken off at the inner."""
    top, bottom, middle = height * 0.25, height * 0.75, height / 2
    knob = 22 if knob_left else width - 22
    jag = [(width - 4, top), (width - 14, middle - 6), (width - 4, middle + 4), (width - 14, bottom)]
    if not knob_left:
        jag = [(width - x, y) for x, y in jag]
    edge = 26 if knob_left else width - 26
    shapes = [lambda: polygon(ctx, [(edge, top)] + jag + [(edge, bottom)]),
              lambda: ellipse(ctx, knob, middle - 13, 18, 16), lambda: ellipse(ctx, knob, middle + 13, 18, 16)]
    union(ctx, shapes, P["bone"], LINE / 2)


def bone_saw(ctx, cx, cy, size):
    """A little round-handled saw for bone."""
    with turned(ctx, cx, cy, -math.pi / 5, size / 100):
        polygon(ctx, [(-10, -14)] + [(x, 14 if k % 2 else 6) for k, x in enumerate(range(-10, 52, 6))] +
                [(50, -6)])
        paint(ctx, P["steel"], 3.5)
        rounded_rect(ctx, -50, -16, 42, 30, 12)
        paint(ctx, P["red"], 3.5)
        rounded_rect(ctx, -40, -7, 22, 12, 6)
        fill(ctx, INK)
        shine(ctx, 18, -6, 18, 2.5, 0.8)


def pictures():
    backdrop(out("room"), P["mint"], P["floor"])
    body_pictures()
    treatment_pictures()
    close_up_pictures()
    bone_pictures()


def sounds():
    # Ice scraping over skin, the x-ray machine's hum, a little saw.
    sound("sounds/ice-cube-rubbing.mp3",
          "synth 0.3 whitenoise vol 0.35 highpass 2500 tremolo 25 70 fade 0.02 0.3 0.1", peak=None)
    sound("sounds/x-ray2.mp3", "synth 1.5 sine 180 sine 270 tremolo 9 30 fade 0.1 1.5 0.3 vol 0.3", peak=None)
    sound("sounds/bone-cut.mp3",
          "synth 1.4 sawtooth 120 vol 0.35 tremolo 7 90 lowpass 1800 fade 0.05 1.4 0.2", peak=None)


# --- scene files -------------------------------------------------------------------------------


def window(name, frames, first, last):
    """`name` shows from the start of `first` to the end of `last`."""
    return visibility(name, [(0, False), (start(frames, first), True), (end(frames, last), False)])


def pulse_and_pose(name, frames, pulse, pose):
    """The scale track of something that waits: its highlight pulses, its pose lifts it."""
    first, last = frames[pulse]
    middle = (first + last) // 2
    return track(name, "scale", [[0, 1, 1], [first, 1, 1], [middle, 1.15, 1.15], [last, 1, 1],
                                 [pose - 1, 1, 1], [pose, 1.15, 1.15], [pose + 1, 1, 1]])


def fade_in(name, at, out=None):
    """Opacity 0 until `at`, then fully there, fading over the frames `out`."""
    keys = [[0, 0], [at - 1, 0], [at, 255]] if at else [[0, 255]]
    if out:
        keys += [[out[0], 255], [out[1], 0]]
    return track(name, "opacity", keys)


def zone_sprite(k):
    (x, y), (w, h) = ZONES[k]
    if k == 0:
        return sprite("dummy0", "secondScene/swelling.png", x, y, z=2)
    return sprite(f"dummy{k}", "levels/zone.png", x, y, scale=[w / 100, h / 100], opacity=160, z=2,
                  visible=False)


def scond_scene_injuries():
    base = "secondScene"
    children = [
        sprite("room", f"{base}/room.png", 0, 0, anchor=[0, 0], scale=10),
        sprite("tray", f"{base}/tray.png", *TRAY),
        node("Girl", *GIRL, file="hero2.csb", z=1),
        sprite("xrayPlate", f"{base}/xrayPlate.png", *LEG, visible=False, z=3),
        sprite("lightBeam", f"{base}/lightBeam.png", LAMP_SPOT[0], 310, visible=False, z=2),
        sprite("syringeFx", f"{base}/syringeFx.png", *SYRINGE_AWAY, rotation=SHOT_TURN, visible=False, z=3),
        sprite("item0", f"{base}/tapHere.png", *THIGH, visible=False, z=3),
        node("legsurgeryBg", 0, 0, file="SecondScenelegInjury.csb", z=5),
        node("BoneJoiningBg", 0, 0, file="SecondSceneBoneJoining.csb", z=6),
        # The scalpel's ring, over the close-up: it goes as the scalpel is
        # dropped (the close-up's timeline holds one frame from the pick
        # until the cut), so only the tap's mark is left on the cut.
        sprite("cutRing", f"{base}/cutRing.png", *CUT, visible=False, z=7),
        sprite("item1", f"{base}/cutHere.png", *CUT, visible=False, z=7),
        sprite("cutterFx", f"{base}/cutterFx.png", *CUT_TAP, visible=False, z=7),
        sprite("roundstar", "levels/roundstar.png", *THIGH, visible=False, z=3),
        node("HandPointerBg", *TRAY, visible=False, z=9, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone_sprite(k) for k in range(len(ZONES))]
    # The ice pack is rubbed to and fro over the swelling, not only dropped
    # on it: the rub sign lies on the swelling, above its ring.
    children += [sprite("rubArrow", f"{base}/rubArrow.png", *KNEE, visible=False, z=3)]
    children += [sprite(name, f"{base}/{picture}.png", x, y, visible=False, z=2)
                 for name, picture, (x, y), _, _ in TARGET_RINGS]
    # The tool on offer glows, as in every level's tray.
    children += [sprite(f"toolGlow{i}", "levels/indistar.png", *(TRAY if i < 3 else LAMP_HOOK), visible=False,
                        z=3) for i in range(len(TOOLS))]
    # The tray tools wait at the tray's centre and the light machine at its
    # hook; a drop outside its zone sends each to its own home near there.
    children += [sprite(f"btn{i}", f"{base}/tool{i}.png", *(TRAY if i < 3 else LAMP_HOOK), z=4)
                 for i in range(len(TOOLS) - 1)]
    arrows, arrow_tracks = drag_hints(base, tray_drags(), z=3)
    marks, mark_tracks = tap_hints(base, scene_taps(), z=7)
    children += arrows + marks
    # The lamp's arm goes where the lamp goes, up out of the room.
    children += [sprite("btn3", f"{base}/tool3.png", *LAMP_HOOK, z=4, children=[
        sprite("lampArm", f"{base}/lampArm.png", LAMP_ARM[0], LAMP_ARM[1])])]

    # The syringe is the tray's last tool: the tray goes as the syringe
    # reaches the thigh, so no empty box is left beside the leg for the
    # rest of play.
    tracks = [visibility("tray", [(0, True), (start(FRAMES, "InjectionShow"), False)])]
    for i, (come, out) in enumerate(TOOL_WINDOWS):
        tracks += [fade_in(f"btn{i}", come, out), pulse_and_pose(f"btn{i}", FRAMES, f"btnAni{i}", POSES[i])]
    tracks += [visibility(name, [(0, False), (shown, True), (hidden, False)])
               for name, _, _, shown, hidden in TARGET_RINGS]
    tracks += [visibility(f"toolGlow{i}", while_offered(*FRAMES[f"btnAni{i}"])) for i in range(len(TOOLS))]
    tracks += [visibility("rubArrow", while_offered_or_held(*FRAMES["btnAni0"], POSES[0]))]
    tracks += arrow_tracks + mark_tracks
    xray_first, xray_last = FRAMES["Xrayworking"]
    inject_first, inject_last = FRAMES["injectionAppy"]
    light_first = start(FRAMES, "LightMachineWorking")
    cutter_show, cutter_gone = FRAMES["CutterShow"]
    cut_first, cut_last = FRAMES["CutterWorking"]
    tracks += [
        window("xrayPlate", FRAMES, "Xrayworking", "Xrayworking"),
        track("xrayPlate", "scale", [[0, 0, 0], [xray_first, 0, 0], [xray_first + 20, 1, 1],
                                     [xray_last - 15, 1, 1], [xray_last, 0, 0]]),
        window("syringeFx", FRAMES, "InjectionShow", "injectionAppy"),
        track("syringeFx", "opacity", [[0, 0], [start(FRAMES, "InjectionShow"), 0],
                                       [end(FRAMES, "InjectionShow"), 255]]),
        track("syringeFx", "position", [[0, *SYRINGE_AWAY], [inject_first, *SYRINGE_AWAY],
                                        [inject_last, *SYRINGE_IN]]),
        visibility("item0", [(0, False), (end(FRAMES, "InjectionShow"), True), (inject_first, False)]),
        # The light stays on the knee until the surgery begins.
        visibility("lightBeam", [(0, False), (light_first, True), (cutter_gone, False)]),
        track("lightBeam", "opacity", [[0, 0], [light_first, 0], [light_first + 30, 255], [cutter_show, 255],
                                       [cutter_gone, 0]]),
        window("cutterFx", FRAMES, "CutterShow", "CutterWorking"),
        track("cutterFx", "position", [[0, *CUT_TAP], [cut_first, *CUT_TAP], [cut_last, *CUT_END]]),
        visibility("item1", [(0, False), (cutter_gone, True), (cut_first, False)]),
        visibility("cutRing", [(0, False), (end(FRAMES, "LightMachineWorking"), True), (cutter_show, False)]),
    ]
    animations = [anim(name, first, last) for name, first, last in SCENE_ANIMATIONS]
    scene("ScondSceneInjuries.csb", children, animations=animations, tracks=tracks)


def hero2():
    # Both timelines of the patient hold every track; the torso breathes
    # over the faces' frames, each face loop ends a frame before the next
    # face's key, and the happy face comes with her leg bandaged.
    base = "secondScene"
    breath = [[f, 1, 1.03 if (f // 30) % 2 else 1] for f in range(0, 421, 30)]
    leg = (LEG[0] - GIRL[0], LEG[1] - GIRL[1])
    scene("hero2.csb", [
        sprite("shorts", f"{base}/shorts.png", 40, -85),
        sprite("otherLeg", f"{base}/otherLeg.png", leg[0] + 35, leg[1] - 80),
        sprite("leg", f"{base}/leg.png", *leg),
        sprite("foot", f"{base}/foot.png", leg[0] + 200, leg[1] + 10),
        sprite("soreKnee", f"{base}/soreKnee.png", KNEE[0] - GIRL[0], KNEE[1] - GIRL[1]),
        sprite("legBandage", f"{base}/legBandage.png", KNEE[0] - GIRL[0], KNEE[1] - GIRL[1], visible=False),
        sprite("armLeft", f"{base}/arm.png", -100, 40),
        sprite("armRight", f"{base}/arm.png", 100, 40),
        sprite("torso", f"{base}/torso.png", 0, 45),
        sprite("cape", f"{base}/cape.png", 0, 122),
        sprite("face", f"{base}/face_calm.png", 0, 205),
    ], size=(0, 0), animations=[anim("Expe2", 240, 299), anim("Expe1", 300, 359), anim("Expe3", 360, 419)],
        tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, f"{base}/face_calm.png"], [240, f"{base}/face_ouch.png"],
                                  [300, f"{base}/face_calm.png"], [360, f"{base}/face_happy.png"]]),
        visibility("legBandage", [(0, False), (360, True)]),
        visibility("soreKnee", [(0, True), (360, False)]),
    ])


def surgery_glows():
    """The leg close-up's glows: name, where the tool waits, and when it
    glows (while its highlight loops; the needle between its stitches)."""
    f = LEG_FRAMES
    glows = [(f"surgeryGlow{c}", SURGERY_HOMES[c], while_offered(*f[f"surgeryitemAni{c}"])) for c in range(3)]
    needle = [(0, False), (end(f, "bgComeAgain"), True)]
    for k in range(3):
        needle += [(start(f, f"stitchApply{k}"), False), (end(f, f"stitchApply{k}"), True)]
    needle += [(start(f, "stitchApply3"), False)]
    return glows + [("needleGlow", NEEDLE_REST, needle),
                    ("bandageGlow", BANDAGE_TOOL, while_offered(*f["surgeryitemAni4"]))]


def tray_drags():
    """Each tray tool's drag: from the tray (the lamp from its hook) onto its zone."""
    return [(f"trayDrag{i}", TRAY if i < 3 else LAMP_HOOK, ZONES[i][0], while_offered(*FRAMES[f"btnAni{i}"]))
            for i in range(len(TOOLS))]


def surgery_drags():
    """The leg close-up's drags, each shown with its tool's glow: the
    scalpel to the cut line's left end, the scissors to the cut's ends, the needle
    onto the cut (the bandage is tapped)."""
    targets = [CUT_START, SNIP[0], SNIP[1], CUT]
    return [(f"legDrag{c}", home, target, changes)
            for c, ((_, home, changes), target) in enumerate(zip(surgery_glows(), targets))]


def scene_taps():
    """The spots of the main scene the child taps, marked from where the
    timeline stands when the tap opens (a second after the syringe's hit,
    two after the cutter's) until the tap: the injection site, the cut's start."""
    return [("injectionTap", THIGH, 38, waiting((frame_after(FRAMES["InjectionShow"], 1),
                                                 start(FRAMES, "injectionAppy")))),
            ("cutTap", CUT_TAP, 28, waiting((frame_after(FRAMES["CutterShow"], 2), start(FRAMES, "CutterWorking"))))]


def bone_drags():
    """The bone close-up's drags: saw, then new bone, into each break in turn."""
    return [(f"boneDrag{d}", BONE_HOMES[d], BREAKS[d // 2], while_offered(*BONE_FRAMES[f"itemAni{d}"]))
            for d in range(4)]


# The two strips, over the cut's upper and lower halves, and the sizes the
# game scales them to as each wrap is done.
FIRST_STRIP_Y, SECOND_STRIP_Y = CUT[1] + 20, CUT[1] - 12
FIRST_STRIP_SCALE, SECOND_STRIP_SCALE = 0.69, 0.67


def second_strip_mark():
    """The mark of what the second wrap still has to cover, a child of the
    first strip: it comes with the first strip, lies where the second
    will lie, as big, and the second covers it."""
    width, height = STRIP
    below = (SECOND_STRIP_Y - FIRST_STRIP_Y) / FIRST_STRIP_SCALE
    return sprite("stripToCome", "bandage/stripToCome.png", width / 2, height / 2 + below,
                  scale=SECOND_STRIP_SCALE / FIRST_STRIP_SCALE)


def second_scene_leg_injury():
    base = "secondScene"
    f = LEG_FRAMES
    bandage_hand, hand_tracks = tapping_hand("surgeryitem4", (LOOSE_TOOL / 2, LOOSE_TOOL / 2), f["surgeryitemAni4"])
    stitches = [sprite(f"{kind}{k}", f"{base}/{kind}.png", CUT[0] - 75 + 50 * k, CUT[1], visible=False)
                for kind in ("stitchSpot", "stitch") for k in range(4)]
    children = [
        sprite("closeBg", f"{base}/closeUp.png", *CLOSE_UP, children=[
            sprite("handle", "levels/lensHandle.png", *magnifier_handle_at(*FRAME_CORNER))]),
        node("legbg", 0, 0, children=[
            sprite("mat", f"{base}/mat.png", *MAT),
            sprite("skin", f"{base}/closeSkin.png", CLOSE_UP[0], CLOSE_UP[1] + 5),
            sprite("cutOpen", f"{base}/cutOpen.png", *CUT, visible=False),
            sprite("flap1", f"{base}/flap.png", *SNIP[0], visible=False),
            sprite("flap2", f"{base}/flap.png", *SNIP[1], visible=False, scale=[-1, 1]),
            sprite("snipMark1", f"{base}/snipMark.png", *SNIP[0], visible=False),
            sprite("snipFx1", f"{base}/snipFx.png", *SNIP[0], visible=False),
            sprite("snipMark2", f"{base}/snipMark.png", *SNIP[1], visible=False),
            sprite("snipFx2", f"{base}/snipFx.png", *SNIP[1], visible=False),
            sprite("stitchMark", f"{base}/stitchMark.png", *CUT, visible=False),
        ] + stitches + [
            # The first wrap's strip covers the cut's upper half, so that it
            # plainly worked while the lower half still waits for the wrap
            # back, which covers the rest.
            sprite("bandage1", "bandage/lower/1.png", CUT[0], FIRST_STRIP_Y, scale=0, children=[second_strip_mark()]),
            sprite("bandage2", "bandage/lower/1.png", CUT[0], SECOND_STRIP_Y, scale=0),
            sprite("rollPath", f"{base}/rollPath.png", ROLL_PATH, ROLL_START[1], visible=False),
        ]),
    ] + [sprite(name, f"{base}/toolGlow.png", *home, visible=False) for name, home, _ in surgery_glows()] + [
        sprite("surgeryitem0", f"{base}/cutter.png", *SURGERY_HOMES[0], opacity=0),
        sprite("surgeryitem1", f"{base}/scissors1.png", *SURGERY_HOMES[1], opacity=0),
        sprite("surgeryitem2", f"{base}/scissors2.png", *SURGERY_HOMES[2], opacity=0),
        sprite("surgeryitem3", f"{base}/needle.png", *NEEDLE_REST, opacity=0),
        sprite("surgeryitem4", f"{base}/bandageTool.png", *BANDAGE_TOOL, opacity=0, children=[bandage_hand]),
        bandage_grid(775, 110, f"{base}/panel.png", f"{base}/choiceGlow.png", opacity=0),
        sprite("bandaheRole", "bandage/ApplyRole/1.png", *ROLL_START, visible=False),
    ]
    arrows, arrow_tracks = drag_hints(base, surgery_drags())
    marks, mark_tracks = tap_hints(base, [("bandageTap", BANDAGE_TOOL, 58, while_offered(*f["surgeryitemAni4"]))])
    children += arrows + marks
    away_first, away_last = f["RemovelegBg"]
    again_first, again_last = f["bgComeAgain"]
    out_first, out_last = f["cutbgOut1"]
    snip1 = f["scissorShow1"]
    snip2 = f["scissorShow2"]
    tracks = [
        visibility("", [(0, False), (1, True), (away_last, False), (again_first, True), (out_last, False)]),
        track("closeBg", "scale", [[0, 0.2, 0.2], [1, 0.2, 0.2], [30, 1, 1], [away_first, 1, 1],
                                   [away_last, 0.2, 0.2], [again_first, 0.2, 0.2], [again_last, 1, 1],
                                   [out_first, 1, 1], [out_last, 0.2, 0.2]]),
        track("legbg", "opacity", [[0, 0], [15, 0], [30, 255], [away_first, 255], [away_first + 15, 0],
                                   [again_first + 15, 0], [again_last, 255], [out_first, 255],
                                   [out_first + 20, 0]]),
        visibility("legbg/cutOpen", [(0, False), (start(f, "CutOpen"), True)]),
        track("legbg/cutOpen", "scale", [[0, 0, 1], [start(f, "CutOpen"), 0, 1], [end(f, "CutOpen"), 1, 1]]),
        visibility("legbg/snipMark1", [(0, False), (start(f, "surgeryitemAni1"), True), (snip1[0], False)]),
        visibility("legbg/snipFx1", [(0, False), (snip1[0], True), (snip1[1], False)]),
        # A ragged flap of skin at each end of the cut, for the scissors to
        # trim: each goes as its scissors close.
        visibility("legbg/flap1", [(0, False), (end(f, "CutOpen"), True), (snip1[0] + 12, False)]),
        visibility("legbg/flap2", [(0, False), (end(f, "CutOpen"), True), (snip2[0] + 12, False)]),
        visibility("legbg/snipMark2", [(0, False), (start(f, "surgeryitemAni2"), True), (snip2[0], False)]),
        visibility("legbg/snipFx2", [(0, False), (snip2[0], True), (snip2[1], False)]),
        visibility("legbg/stitchMark", [(0, False), (again_last, True), (end(f, "stitchApply3") - 10, False)]),
        # The mat is away while the scalpel is out and the scissors have not
        # come, so it never lies there empty beside the cut; it goes for
        # good with its last tool, the bandage.
        visibility("legbg/mat", [(0, True), (SURGERY_POSES[0], False), (start(f, "itemCome0"), True),
                                 (BANDAGE_POSE, False)]),
        visibility("legbg/rollPath", [(0, False), (end(f, "BandgeGridShow"), True), (out_first, False)]),
        fade_in("surgeryitem0", start(f, "surgeryitemAni0")),
        pulse_and_pose("surgeryitem0", f, "surgeryitemAni0", SURGERY_POSES[0]),
        # The scissors snip where they were dropped and fade away there.
        fade_in("surgeryitem1", start(f, "itemCome0"), snip1),
        pulse_and_pose("surgeryitem1", f, "surgeryitemAni1", SURGERY_POSES[1]),
        track("surgeryitem1", "rotation", [[0, 0], [snip1[0], 0], [snip1[0] + 12, 25], [snip1[0] + 24, -25],
                                           [snip1[1], 0]]),
        fade_in("surgeryitem2", start(f, "surgeryitemAni2"), snip2),
        pulse_and_pose("surgeryitem2", f, "surgeryitemAni2", SURGERY_POSES[2]),
        track("surgeryitem2", "rotation", [[0, 0], [snip2[0], 0], [snip2[0] + 12, -25], [snip2[0] + 24, 25],
                                           [snip2[1], 0]]),
        # The needle waits from the leg's return until the bandage comes.
        fade_in("surgeryitem3", again_last, (start(f, "surgeryitemAni4") - 1, start(f, "surgeryitemAni4"))),
        fade_in("surgeryitem4", start(f, "surgeryitemAni4")),
        pulse_and_pose("surgeryitem4", f, "surgeryitemAni4", BANDAGE_POSE),
        track("bandageGrid", "opacity", [[0, 0], [start(f, "BandgeGridShow"), 0],
                                         [end(f, "BandgeGridShow"), 255]]),
    ]
    tracks += [visibility(f"legbg/stitch{k}", [(0, False), (start(f, f"stitchApply{k}"), True)])
               for k in range(4)]
    # The pale stitches show how many are still to come, and where.
    tracks += [visibility(f"legbg/stitchSpot{k}", [(0, False), (again_last, True),
                                                    (start(f, f"stitchApply{k}"), False)]) for k in range(4)]
    tracks += [visibility(name, changes) for name, _, changes in surgery_glows()]
    tracks += arrow_tracks + mark_tracks + hand_tracks
    animations = [anim(name, first, last) for name, first, last in LEG_ANIMATIONS]
    scene("SecondScenelegInjury.csb", children, animations=animations, tracks=tracks)


def second_scene_bone_joining():
    base = "secondScene"
    f = BONE_FRAMES
    cx, cy = CLOSE_UP
    children = [
        sprite("mat", f"{base}/mat.png", *MAT),
        sprite("boneBg", f"{base}/boneBg.png", cx, cy),
        sprite("boneLeft", f"{base}/boneLeft.png", BREAKS[0][0] - 80, cy),
        sprite("boneMiddle", f"{base}/boneMiddle.png", (BREAKS[0][0] + BREAKS[1][0]) / 2, cy),
        sprite("boneRight", f"{base}/boneRight.png", BREAKS[1][0] + 80, cy),
    ]
    for k, (x, y) in enumerate(BREAKS, start=1):
        children += [sprite(f"crack{k}", f"{base}/crack.png", x, y),
                     sprite(f"sawFx{k}", f"{base}/sawFx.png", x, y + 40, visible=False),
                     sprite(f"newBone{k}", f"{base}/newBone.png", x, y, visible=False)]
    children += [sprite(f"dummy{k}", f"{base}/breakMark.png", x, y, visible=False) for k, (x, y) in
                 enumerate(BREAKS)]
    pictures_of = [f"{base}/boneCutter.png", f"{base}/boneItem.png"] * 2
    children += [sprite(f"boneGlow{d}", f"{base}/toolGlow.png", *BONE_HOMES[d], visible=False) for d in range(4)]
    children += [sprite(f"item{d}", pictures_of[d], *BONE_HOMES[d], opacity=0) for d in range(4)]
    arrows, arrow_tracks = drag_hints(base, bone_drags())
    children += arrows

    come_first, come_last = f["bgCome"]
    out_first, out_last = f["legBgOut"]
    tracks = [
        visibility("", [(0, False), (come_first, True), (out_last, False)]),
        track("boneBg", "scale", [[0, 0.2, 0.2], [come_first, 0.2, 0.2], [come_last, 1, 1], [out_first, 1, 1],
                                  [out_last, 0.2, 0.2]]),
    ]
    # Each break: its cutter saws the crack away, then its new bone goes in.
    for k, (cut, join) in enumerate([("CutterBone1", "BoneJone1"), ("CutterBone2", "BoneJone2")], start=1):
        cut_first, cut_last = f[cut]
        join_first = f[join][0]
        tracks += [
            visibility(f"crack{k}", [(0, True), (cut_last, False)]),
            visibility(f"sawFx{k}", [(0, False), (cut_first, True), (cut_last, False)]),
            track(f"sawFx{k}", "rotation", [[cut_first, -15], [cut_first + 10, 15], [cut_first + 20, -15],
                                            [cut_first + 30, 15], [cut_last, 0]]),
            visibility(f"newBone{k}", [(0, False), (join_first, True)]),
            track(f"newBone{k}", "scale", [[0, 0, 0], [join_first, 0, 0], [f[join][1], 1, 1]]),
        ]
    zone_windows = [[(0, False), (start(f, "itemAni0"), True), (start(f, "CutterBone1"), False),
                     (start(f, "itemAni1"), True), (start(f, "BoneJone1"), False)],
                    [(0, False), (start(f, "itemAni2"), True), (start(f, "CutterBone2"), False),
                     (start(f, "itemAni3"), True), (start(f, "BoneJone2"), False)]]
    tracks += [visibility(f"dummy{k}", changes) for k, changes in enumerate(zone_windows)]
    comes = [come_last, start(f, "itemAni1"), start(f, "itemAni2"), start(f, "itemAni3")]
    for d in range(4):
        tracks += [fade_in(f"item{d}", comes[d]), pulse_and_pose(f"item{d}", f, f"itemAni{d}", BONE_POSES[d]),
                   visibility(f"boneGlow{d}", while_offered(*f[f"itemAni{d}"]))]
    tracks += arrow_tracks
    animations = [anim(name, first, last) for name, first, last in BONE_ANIMATIONS]
    scene("SecondSceneBoneJoining.csb", children, animations=animations, tracks=tracks)


if __name__ == "__main__":
    pictures()
    sounds()
    scond_scene_injuries()
    hero2()
    second_scene_leg_injury()
    second_scene_bone_joining()
    hand_paths("ScondSceneHandPointer.csb", HAND_PATHS)
