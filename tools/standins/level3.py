"""Stand-ins for level 3, the hero with the sore mouth.

Run from the repository root: /usr/bin/python3 tools/standins/level3.py
Writes the pictures, sounds and scene files (JSON) of the third level under
resources/. The shared level files (story and completion cards, hand
pointer, particles, the story and tick pictures, popup sounds) come from
levels.py, the heartbeat strip from level 1's pictures.

The level is laid out to be played by eye: every tool waits on the tray at
the bottom right, one at a time, and fades in when its turn comes; the
blood-pressure machine stands left of the patient's arm, the heart monitor
at the bottom left under its bar, and everything the mouth needs (the
close-up, the openers, the mask) goes to her mouth, where the hand shows
the way. The game hides, shows, moves and pulses the tools, the tweezers,
the germs and the markers itself, so the timelines only fade and scale the
tools and never touch the others.
"""
import math

from art import (INK, LINE, PALETTE as P, PATIENTS, backdrop, canvas, darker, ellipse, fill, heart, lighter,
                 line_for, paint, polygon, rounded_rect, save, shine, sound, stroke, tube)
from clinic import (drag_arrow, germ_blob, hero_arm, hero_legs, hero_torso, pain_lines, patient_head, picture_folder,
                    tool_glow, tool_mat, tray, turned)
from frontend import anim, scene, sprite, track
from instruments import TRAY_TILE, stethoscope, syringe, tray_tool, tweezers
from levels import node, shown, visibility, while_offered
from signs import count_dots, tap_counter, tap_sign

FPS = 60
ART = "thirdScene"

# --- where things stand, in the layer's space -----------------------------------------------

TRAY = (776, 120)          # every tool waits here (their homes are all about this point)
GIRL = (450, 290)
MOUTH = (450, 462)
CHEST = (450, 345)
ARM = (320, 330)           # her right arm, on the left of the screen
CUFF_ZONE = ((320, 380), (100, 110))
INJECTION_ZONE = ((320, 290), (90, 90))
BP_MACHINE = (170, 330)
BULB = (170, 245)
SYRINGE = (250, 290)
# The plunger's thumb rest, where a thumb pushes a syringe, drawn at the
# left end of the barrel (inside the syringe's box, which takes the tap).
PLUNGER_PUSH = (SYRINGE[0] - 76, SYRINGE[1])
LISTENING = (780, 440)
CUP = (560, 380)           # in her right hand, over the side of her chest
STONE_DISH = (700, 300)
HEART_MACHINE = (115, 215)
TWEEZERS_REST = (443.25, 63.34)
GERMS = [(300, 470), (600, 470), (265, 200), (615, 200)]  # "germ1" to "germ4"
GERM_TRAY = (600, 62)
CLOSE_UP = (450, 345)
TIP = [0.92, 0.5]  # the tweezers are held, and stand, at their tips
TWEEZERS_MAT = (385, 63)   # under the tweezers at rest, so they read as a tool to pick up
# The germs one after the other, as the marks lead the child to them: the
# top left, the bottom left, the top right, the bottom right.
PLUCK_ORDER = [0, 2, 1, 3]
GERM_SIZE = 64

ZONES = [CUFF_ZONE, INJECTION_ZONE,
         ((470, 370), (90, 80)),   # 2 stethoscope, her heart
         (MOUTH, (100, 60)),       # 3 the mouth close-up
         (MOUTH, (100, 60)),       # 4 first opener
         (MOUTH, (100, 60)),       # 5 second opener
         (MOUTH, (100, 60)),       # 6 the stone
         ((450, 340), (240, 100)),  # 7 monitor pads, her chest up to the cup
         ((450, 475), (120, 80))]  # 8 gas mask, mouth and nose

TOOLS = ["BP cuff", "Syringe", "Stetho", "Look in", "Opener", "Gag", "Forceps", "Pads", "Gas mask"]
# Near the homes the level puts the tools back at.
TOOL_AT = [(775.73, 126.65), (777.13, 138.91), (751.91, 122.82), (762.99, 127.88), (775.81, 113.34),
           (776.81, 114.34), (764.02, 120.98), (797.08, 118.71), (776, 120)]

# --- the scene timeline, in the order of play -----------------------------------------------

POSES = [60, 180, 360, 380, 610, 720, 860, 1290, 1430]
HIGHLIGHTS = [(1, 41), (136, 176), (295, 335), (420, 460), (505, 545), (660, 700), (770, 810),
              (1190, 1230), (1385, 1425)]
STEPS = {
    "MachineShow": (65, 105), "MachineOut": (110, 135),
    "InjectionShow": (185, 225), "injectionAppy": (230, 290),
    "statscopeOut": (385, 415), "pulkerCome": (465, 500),
    "MouthOpen1": (615, 655), "MouthOpen2": (725, 765),
    "stoneDropinTray": (865, 945),
    "SplashWorking0": (950, 1010), "SplashWorking1": (1015, 1075), "SplashWorking2": (1080, 1140),
    "heartBeatMachine": (1145, 1185),
    "HeartBeatShow": (1295, 1335), "HeartBeatOut": (1340, 1380),
    "MaskShow": (1435, 1475), "MaskOut": (1480, 1520),
}
# Each tool's opacity on the tray: it fades in when its turn comes and out
# once it has done its work. Tool 2 leaves the tray while tool 3 is held
# (their poses are 20 frames apart) and comes back for its way out.
TOOL_OPACITY = [
    None,
    [[0, 0], [120, 0], [135, 255]],
    [[0, 0], [270, 0], [290, 255], [360, 255], [361, 0], [384, 0], [385, 255], [400, 0]],
    [[0, 0], [361, 0], [362, 255], [384, 255], [385, 0], [400, 0], [415, 255]],
    [[0, 0], [465, 0], [500, 255], [640, 255], [655, 0]],
    [[0, 0], [640, 0], [655, 255], [745, 255], [760, 0]],
    [[0, 0], [750, 0], [765, 255], [865, 255], [880, 0]],
    [[0, 0], [1160, 0], [1185, 255]],
    [[0, 0], [1365, 0], [1380, 255]],
]


# The rings that show where each tool goes, while it waits on the tray or
# is held: on the zone, but oval rather than stretched wide, so the ring
# keeps its bold edge.
RINGS = [CUFF_ZONE, INJECTION_ZONE, ZONES[2]] + [(MOUTH, (110, 70))] * 4 + [
    ((450, 345), (170, 110)), ((450, 470), (120, 80))]
# The tap targets' rings with their tap marks, shown while the timeline
# rests on the end of the step that arms them: the pump, then the syringe in
# her arm.
TAP_RINGS = {"pumpRing": ((BULB, (90, 100)), "MachineShow", "MachineOut"),
             "syringeRing": (((PLUNGER_PUSH[0] + 26, SYRINGE[1]), (110, 90)), "InjectionShow", "injectionAppy")}
# Her cheek stays swollen until the rinses wash the sore tooth out: each
# rinse takes a third of the swelling away, and the cup empties with it.
SWELLING = (510, 467)   # over the cheek of her face picture
# The straw, in the layer's space: from in the water up past the rim, then
# across under her swollen cheek to the corner of her mouth.
STRAW = [(566, 388), (576, 420), (520, 440), (486, 447)]
STRAW_BOX = ((474, 376), (588, 458))
CUP_SIZE = (76, 96)
# The pads' wire, from the left pad on her chest sagging down to the side
# of the heart monitor, so the pads read as the monitor's.
PAD_WIRE = [(405, 345), (300, 170), (229, 200)]
PAD_WIRE_BOX = ((220, 166), (414, 354))
PADS_SIZE = (130, 60)
RINSE_LEFT = [1, 2 / 3, 1 / 3, 0]
CUP_TAPS = (100, 100)   # round the cup, whose ring the game shows
# The dots that count the rinses, right of her face and above the bowl,
# where neither the hand under the cup nor the tap marks above it hide them.
RINSE_COUNT = (680, 445)
CUP_COMES = (930, 945)     # the frames the cup fades in over, as the tooth lands in the bowl


def art(name):
    return f"{ART}/{name}.png"


out, draw = picture_folder(f"misc/{ART}")


# --- drawing --------------------------------------------------------------------------------

LOOK = PATIENTS[2]
SKIN, SUIT, TRIM = LOOK["skin"], LOOK["costume"], LOOK["trim"]
MOUTH_RED, GUM, TONGUE, LIPS = (150, 36, 62), (242, 140, 160), (236, 108, 130), (214, 74, 96)
STICK, PROP = lighter(P["wood"], 0.45), P["purple"]   # the two mouth openers: pale birch, and rubber


def body_pictures():
    """The hero standing, arms down; her head comes from the faces."""
    ctx, done = draw("cape", 280, 300)
    ctx.move_to(80, 8)
    ctx.line_to(200, 8)
    ctx.curve_to(240, 120, 270, 230, 272, 292)
    ctx.curve_to(190, 270, 90, 270, 8, 292)
    ctx.curve_to(10, 230, 40, 120, 80, 8)
    ctx.close_path()
    paint(ctx, LOOK["cape"], LINE)
    done()

    hero_torso(out("torso"), LOOK)
    hero_arm(out("arm"), LOOK)
    hero_legs(out("legs"), LOOK)

    for n, expression in ((1, "worried"), (2, "hurting"), (3, "happy"), (4, "rinse")):
        patient_head(out(f"face{n}"), LOOK, expression, 200)
    swelling()


def swelling(s=152):
    """Her swollen cheek, apart from the face so that it can go down: it
    bulges past the face's outline, sore lines beside it (`s` is the size
    of the face it sits on)."""
    ctx, done = draw("swelling", 90, 90)
    ellipse(ctx, 40, 45, 0.15 * s, 0.13 * s)
    paint(ctx, SKIN, 0.03 * s)
    ellipse(ctx, 41.5, 45, 0.09 * s, 0.07 * s)
    fill(ctx, P["red"], 0.45)
    pain_lines(ctx, 40, 45, 0.2 * s, count=3, start=-0.6, span=1.2)
    done()


def tool_pictures():
    tray(out("tray"), 200, 140)
    draws = [bp_cuff, syringe, stethoscope, torch, tongue_stick, mouth_prop, forceps, monitor_pads, gas_mask]
    for i, how in enumerate(draws):
        tray_tool(out(f"tool{i}"), how)


def bp_cuff(ctx, cx, cy, size):
    """The blood-pressure set: the blue cuff, a tube from it up to its
    dial and another down to its squeeze bulb."""
    with turned(ctx, cx, cy, 0, size / 100):
        tube(ctx, [(0, -8), (18, -14), (26, -24)], 4.5, P["dark"], 2, curved=True)
        tube(ctx, [(0, 10), (20, 12), (28, 22)], 4.5, P["dark"], 2, curved=True)
        rounded_rect(ctx, -48, -22, 50, 46, 12)
        paint(ctx, P["blue"], 3.5)
        for x in (-38, -26, -14):
            ctx.move_to(x, -17)
            ctx.line_to(x, 19)
            stroke(ctx, darker(P["blue"], 0.25), 2)
        gauge_face(ctx, 30, -28, 19)
        rounded_rect(ctx, 24, 18, 10, 10, 3)
        paint(ctx, P["steel"], 2)
        ellipse(ctx, 29, 38, 13, 12)
        paint(ctx, P["dark"], 3.5)


def gauge_face(ctx, cx, cy, r, turn=-0.6):
    """A round pressure dial with ticks and its red needle."""
    ellipse(ctx, cx, cy, r, r)
    paint(ctx, P["white"], line_for(2 * r) * 1.2, shade=False)
    for k in range(7):
        a = math.pi * (0.75 + 1.5 * k / 6)
        ctx.move_to(cx + 0.7 * r * math.cos(a), cy + 0.7 * r * math.sin(a))
        ctx.line_to(cx + 0.88 * r * math.cos(a), cy + 0.88 * r * math.sin(a))
        stroke(ctx, INK, max(1.5, r * 0.08))
    ctx.move_to(cx, cy)
    ctx.line_to(cx + 0.7 * r * math.sin(turn), cy - 0.7 * r * math.cos(turn))
    stroke(ctx, P["red"], max(2, r * 0.12))
    ellipse(ctx, cx, cy, r * 0.12, r * 0.12)
    fill(ctx, INK)


def torch(ctx, cx, cy, size):
    """A little torch shining: let us look inside."""
    with turned(ctx, cx, cy, -math.pi / 4, size / 100):
        polygon(ctx, [(22, -12), (50, -28), (50, 28), (22, 12)])
        ctx.set_source_rgba(1, 0.95, 0.55, 0.75)
        ctx.fill()
        rounded_rect(ctx, -46, -10, 50, 20, 8)
        paint(ctx, P["red"], 3.5)
        rounded_rect(ctx, 2, -15, 22, 30, 7)
        paint(ctx, P["steel"], 3.5)
        ellipse(ctx, 24, 0, 4, 12)
        paint(ctx, (255, 250, 190), 2.5)
        rounded_rect(ctx, -30, -4, 10, 8, 3)
        fill(ctx, P["yellow"])


def tongue_stick(ctx, cx, cy, size, angle=-math.pi / 4):
    """The doctor's "say aah" stick: a long, flat strip of pale wood with
    round ends and a fine straight grain, the length of the tile, so it
    reads as a tongue depressor and not as a loaf; with a pink tongue at
    its end it was taken for a lolly."""
    with turned(ctx, cx, cy, angle, size / 110):
        rounded_rect(ctx, -56, -12, 112, 24, 12)
        paint(ctx, STICK, 3.5)
        for y in (-4, 4):
            ctx.move_to(-44, y)
            ctx.line_to(44, y)
            stroke(ctx, darker(STICK, 0.15), 1.2)
        shine(ctx, 0, -7, 40, 2, 0.7)


def mouth_prop(ctx, cx, cy, size, angle=0.0):
    """A mouth held wide open by a purple rubber bite block standing
    between her top and bottom teeth: no handle, which read as a key."""
    with turned(ctx, cx, cy, angle, size / 104):
        ellipse(ctx, 0, 0, 44, 36)
        paint(ctx, LIPS, 4)
        ellipse(ctx, 0, 0, 34, 26)
        fill(ctx, MOUTH_RED)
        ellipse(ctx, -4, 14, 18, 8)
        fill(ctx, TONGUE)
        for side in (-1, 1):
            for x in (-22, -8, 6):
                rounded_rect(ctx, x - 6, side * 19 - 6, 12, 12, 4)
                paint(ctx, P["white"], 2)
        rounded_rect(ctx, 14, -17, 20, 34, 6)
        paint(ctx, PROP, 3)


def forceps(ctx, cx, cy, size):
    """Dental pliers, chunky enough to read on a tile: two fat handles, a
    broad steel head and beaked jaws holding the rotten tooth they pull."""
    with turned(ctx, cx, cy, -math.pi / 4, size / 130):
        ctx.translate(-8, 0)   # the tooth at the tip needs room too
        for side in (-1, 1):
            tube(ctx, [(-50, side * 22), (-6, side * 7)], 16, P["teal"], 3.5)
            ctx.move_to(-8, side * 2)
            ctx.curve_to(10, side * 18, 28, side * 18, 38, side * 9)
            ctx.curve_to(28, side * 5, 12, side * 4, -8, side * 2)
            ctx.close_path()
            paint(ctx, P["steel"], 3.5)
        ellipse(ctx, -6, 0, 9, 9)
        paint(ctx, P["yellow"], 3)
        with turned(ctx, 50, 0, math.pi / 2, 0.85):
            ctx.translate(-22, -23)
            rotten_tooth(ctx)


def monitor_pads(ctx, cx, cy, size):
    """Two round sticky pads, each with its snap, wired to the side of a
    heart monitor that shows a heart and its beat: the monitor is drawn
    big, as it is what a child knows from hospital pictures."""
    with turned(ctx, cx, cy, 0, size / 100):
        pads = [(-34, 22), (-8, 40)]
        for x, y in pads:
            tube(ctx, [(x, y), (x + 12, y - 20), (-4, -10)], 4, P["dark"], 2, curved=True)
        heart_monitor(ctx, 10, -16, 76, 60)
        for x, y in pads:
            ellipse(ctx, x, y, 14, 14)
            paint(ctx, P["white"], 3.5)
            ellipse(ctx, x, y, 6, 6)
            paint(ctx, P["steel"], 2)


def heart_monitor(ctx, cx, cy, width, height):
    """A small heart monitor: a white case, a dark screen with a green
    heartbeat and a red heart."""
    w, h = width / 2, height / 2
    rounded_rect(ctx, cx - w, cy - h, width, height, 8)
    paint(ctx, P["white"], 3)
    rounded_rect(ctx, cx - w + 5, cy - h + 5, width - 10, height - 10, 4)
    fill(ctx, (16, 46, 34))
    ctx.move_to(cx - w + 7, cy + 4)
    for dx, dy in ((0.3, 4), (0.4, -12), (0.5, 10), (0.6, 4), (0.93, 4)):
        ctx.line_to(cx - w + dx * width, cy + dy)
    stroke(ctx, P["green"], 2.5)
    heart(ctx, cx + w * 0.55, cy - h * 0.4, height * 0.3)
    paint(ctx, P["red"], 1.5)


def gas_mask(ctx, cx, cy, size):
    """The oxygen mask to pick up: its clear cup with the elastic band that
    goes round the head, and the ribbed hose down to a little green oxygen
    bottle. Drawn on her face it read as what will happen, not as a thing
    to take; without the bottle, a mask alone reads as a cup."""
    with turned(ctx, cx, cy, 0, size / 100):
        oxygen_bottle(ctx, 30, 18)
        hose = [(-12, 22), (-6, 46), (22, 40)]
        tube(ctx, hose, 9, lighter(P["green"], 0.35), 2.5, curved=True)
        for t in (0.25, 0.5, 0.75):
            x, y = bezier([hose[0], hose[1], hose[1], hose[2]], t)
            ellipse(ctx, x, y, 4, 4)
            stroke(ctx, darker(P["green"], 0.3), 1.5)
        for width, colour in ((7, INK), (3.5, P["green"])):
            ctx.new_sub_path()
            ctx.arc(-14, -16, 34, math.pi * 0.95, math.pi * 2.05)
            stroke(ctx, colour, width)
        mask_shape(ctx, -14, -8, 58, 54, alpha=0.85)


def oxygen_bottle(ctx, cx, cy):
    """A small green gas bottle, its steel valve on top, its foot at
    (cx, cy + 30)."""
    rounded_rect(ctx, cx - 12, cy - 18, 24, 48, 10)
    paint(ctx, P["green"], 3)
    rounded_rect(ctx, cx - 5, cy - 28, 10, 12, 3)
    paint(ctx, P["steel"], 2.5)
    shine(ctx, cx - 5, cy, 3, 12, 0.6)


def bezier(points, t):
    """A point along the cubic curve through four control points."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def mask_shape(ctx, cx, cy, width, height, alpha=0.55):
    """The mask's clear plastic cup, narrow over the nose and round over the
    mouth, with its soft rim and the round valve the hose plugs into."""
    w, h = width / 2, height / 2

    def cup(scale):
        ctx.move_to(cx, cy - h * scale)
        ctx.curve_to(cx + w * 0.55 * scale, cy - h * scale, cx + w * scale, cy + h * 0.3 * scale,
                     cx + w * 0.85 * scale, cy + h * 0.65 * scale)
        ctx.curve_to(cx + w * 0.55 * scale, cy + h * scale, cx - w * 0.55 * scale, cy + h * scale,
                     cx - w * 0.85 * scale, cy + h * 0.65 * scale)
        ctx.curve_to(cx - w * scale, cy + h * 0.3 * scale, cx - w * 0.55 * scale, cy - h * scale, cx, cy - h * scale)
        ctx.close_path()

    cup(1)
    ctx.set_source_rgba(*(c / 255 for c in lighter(P["green"], 0.45)), alpha)
    ctx.fill_preserve()
    stroke(ctx, INK, line_for(width))
    cup(0.8)
    stroke(ctx, lighter(P["green"], 0.2), line_for(width) * 0.9)
    ellipse(ctx, cx, cy + h * 0.45, w * 0.26, h * 0.2)
    paint(ctx, P["green"], line_for(width) * 0.8)
    ellipse(ctx, cx, cy + h * 0.45, w * 0.12, h * 0.09)
    fill(ctx, darker(P["green"], 0.35))
    shine(ctx, cx - w * 0.35, cy - h * 0.15, w * 0.12, h * 0.25, 0.85)


def blood_pressure_pictures():
    ctx, done = draw("bpCase", 140, 200)
    rounded_rect(ctx, 4, 4, 132, 192, 26)
    paint(ctx, P["white"], LINE)
    rounded_rect(ctx, 20, 150, 100, 26, 10)
    paint(ctx, P["blue"], LINE * 0.8)
    done()

    ctx, done = draw("gauge", 110, 110)
    ellipse(ctx, 55, 55, 51, 51)
    paint(ctx, P["steel"], LINE)
    ellipse(ctx, 55, 55, 42, 42)
    paint(ctx, P["white"], 3, shade=False)
    for k in range(9):
        a = math.pi * (0.75 + 1.5 * k / 8)
        ctx.move_to(55 + 30 * math.cos(a), 55 + 30 * math.sin(a))
        ctx.line_to(55 + 39 * math.cos(a), 55 + 39 * math.sin(a))
        stroke(ctx, INK, 3)
    done()

    ctx, done = draw("needle", 10, 50)
    polygon(ctx, [(5, 1), (9, 44), (1, 44)])
    paint(ctx, P["red"], 1.5, shade=False)
    ellipse(ctx, 5, 45, 4.5, 4.5)
    fill(ctx, INK)
    done()

    ctx, done = draw("bulb", 70, 84)
    rounded_rect(ctx, 28, 2, 14, 18, 4)
    paint(ctx, P["dark"], 3)
    ctx.move_to(35, 14)
    ctx.curve_to(72, 18, 72, 82, 35, 82)
    ctx.curve_to(-2, 82, -2, 18, 35, 14)
    ctx.close_path()
    paint(ctx, P["dark"], LINE)
    shine(ctx, 24, 38, 7, 12, 0.45)
    done()

    ctx, done = draw("tube", 200, 10)
    tube(ctx, [(4, 5), (196, 5)], 7, P["dark"], 1.5)
    done()

    ctx, done = draw("cuff", 84, 64)
    rounded_rect(ctx, 4, 4, 76, 56, 14)
    paint(ctx, P["blue"], LINE)
    for x in (20, 34, 48, 62):
        ctx.move_to(x, 10)
        ctx.line_to(x, 54)
        stroke(ctx, darker(P["blue"], 0.25), 2.5)
    done()


def treatment_pictures():
    # The syringe's barrel and needle; its plunger is a child that slides in
    # from the left end.
    ctx, done = draw("syringe", 130, 44)
    rounded_rect(ctx, 22, 8, 74, 28, 7)
    paint(ctx, lighter(P["glass"], 0.2), 3)
    rounded_rect(ctx, 44, 11, 50, 22, 5)
    fill(ctx, P["teal"])
    rounded_rect(ctx, 18, 2, 9, 40, 4)
    paint(ctx, P["blue"], 3)
    polygon(ctx, [(96, 14), (106, 18), (106, 26), (96, 30)])
    paint(ctx, P["blue"], 2.5)
    tube(ctx, [(106, 22), (127, 22)], 3, P["steel"], 1.5)
    shine(ctx, 58, 14, 20, 2.5, 0.7)
    done()

    ctx, done = draw("plunger", 30, 20)
    rounded_rect(ctx, 1, 1, 8, 18, 3)
    paint(ctx, P["blue"], 2)
    rounded_rect(ctx, 8, 6, 21, 8, 2)
    paint(ctx, P["steel"], 2)
    done()

    # The stethoscope lets her heart be heard: a bubble with sound waves
    # round the pulsing heart, its tail towards her.
    ctx, done = draw("listening", 190, 150)
    ctx.move_to(40, 128)
    ctx.line_to(8, 146)
    ctx.line_to(58, 118)
    ctx.close_path()
    paint(ctx, P["white"], LINE)
    rounded_rect(ctx, 6, 6, 178, 124, 50)
    paint(ctx, P["white"], LINE)
    for k, r in enumerate((44, 58)):
        for side in (-1, 1):
            ctx.arc(95, 80, r, math.pi * (0.5 - side * 0.5) - 0.5, math.pi * (0.5 - side * 0.5) + 0.5)
            ctx.new_sub_path()
        stroke(ctx, P["pink"], 5 - k)
    done()

    ctx, done = draw("heart", 60, 60)
    heart(ctx, 30, 31, 54)
    paint(ctx, P["red"], 3.5)
    shine(ctx, 20, 20, 6, 4, 0.8)
    done()

    open_mouth("mouthOpen1", 70, 40, [STICK])
    open_mouth("mouthOpen2", 96, 60, [STICK, PROP])

    bad_tooth()

    bowl("stoneDish", 140, 60)
    dish_stand()

    for k in range(4):
        cup(f"cup{k}", (3 - k) / 3)
    # The bendy straw reaches her mouth, so that a tap on the glass reads as a sip.
    cord_picture("straw", STRAW, STRAW_BOX, 6, P["pink"])
    cord_picture("padWire", PAD_WIRE, PAD_WIRE_BOX, 4, P["dark"], curved=True)

    ctx, done = draw("splash", 150, 40)
    for x, y, r in ((20, 26, 8), (44, 14, 10), (70, 24, 9), (96, 12, 11), (122, 22, 9), (140, 10, 6)):
        drop(ctx, x, y, r)
    done()

    # The monitor's dark screen lies right under the heartbeat bar; the
    # picture leaves its left strip empty, which falls off narrow screens.
    ctx, done = draw("heartMachine", 230, 170)
    rounded_rect(ctx, 46, 3, 181, 164, 22)
    paint(ctx, P["white"], LINE)
    rounded_rect(ctx, 54, 69, 149, 62, 8)
    paint(ctx, (16, 46, 34), 3, shade=False)
    heart(ctx, 80, 36, 30)
    paint(ctx, P["red"], 3)
    for y, colour in ((84, P["green"]), (112, P["yellow"])):
        ellipse(ctx, 216, y, 7, 7)
        paint(ctx, colour, 2.5)
    done()

    ctx, done = draw("pads", 130, 60)
    tube(ctx, [(32, 30), (65, 54), (98, 30)], 4, P["dark"], 2, curved=True)
    for x in (32, 98):
        ellipse(ctx, x, 28, 25, 24)
        paint(ctx, P["white"], LINE)
        ellipse(ctx, x, 28, 8, 8)
        paint(ctx, P["steel"], 2)
    done()

    ctx, done = draw("mask", 110, 80)
    mask_shape(ctx, 55, 38, 92, 72)
    done()


# A molar from its crown round its two roots, as curves from (6, 14).
TOOTH_OUTLINE = [(6, 0, 38, 0, 38, 14), (38, 26, 36, 42, 31, 42), (26, 42, 25, 30, 22, 30),
                 (19, 30, 18, 42, 13, 42), (8, 42, 6, 26, 6, 14)]


def bad_tooth():
    """The sore tooth the pliers pull: dark and rotten, with a black hole,
    big enough to see in her open mouth."""
    ctx, done = draw("stone", 44, 46)
    rotten_tooth(ctx)
    done()


def rotten_tooth(ctx):
    """The rotten tooth in a 44 by 46 box, also drawn in the pliers' jaws."""
    ctx.move_to(6, 14)
    for curve in TOOTH_OUTLINE:
        ctx.curve_to(*curve)
    ctx.close_path()
    paint(ctx, (120, 96, 70), 3)
    ellipse(ctx, 17, 14, 6, 5)
    fill(ctx, INK)
    shine(ctx, 28, 9, 4, 3, 0.5)


def cup(name, full):
    """The glass of water, `full` of water (0 to 1), a mark on its side for
    each of the three rinses; its straw is a picture of its own that
    reaches her mouth."""
    ctx, done = draw(name, 76, 96)
    polygon(ctx, [(6, 18), (70, 18), (60, 92), (16, 92)])
    paint(ctx, P["sky"], LINE)
    if full:
        top = 84 - 50 * full
        slant = 6 * (top - 34) / 50
        polygon(ctx, [(12 + slant, top), (64 - slant, top), (58, 84), (18, 84)])
        fill(ctx, P["blue"], 0.55)
    for left in RINSE_LEFT[:3]:
        y = 84 - 50 * left
        side = 70 - 10 * (y - 18) / 74
        ctx.move_to(side - 3, y)
        ctx.line_to(side - 13, y)
        stroke(ctx, INK, 2.5)
    shine(ctx, 22, 44, 5, 14, 0.7)
    done()


def cord_picture(name, points, box, width, colour, curved=False):
    """A straw or a wire through `points` of the layer, in a picture of its
    own that covers `box` there."""
    (x0, y0), (x1, y1) = box
    ctx, done = draw(name, x1 - x0, y1 - y0)
    tube(ctx, [(x - x0, y1 - y) for x, y in points], width, colour, 2.5, curved=curved)
    done()


def bowl(name, width, height):
    """A round blue bowl seen a little from above, as on a kitchen table: its
    deep side, a white band round it, and the dark hollow inside its rim,
    where what comes out of her mouth lies."""
    ctx, done = draw(name, width, height)
    rim_y, rim_ry = height * 0.32, height * 0.22
    ctx.move_to(4, rim_y)
    ctx.curve_to(8, height + 6, width - 8, height + 6, width - 4, rim_y)
    ctx.close_path()
    paint(ctx, P["blue"], LINE)
    ctx.move_to(12, height * 0.58)
    ctx.curve_to(width * 0.3, height * 0.78, width * 0.7, height * 0.78, width - 12, height * 0.58)
    stroke(ctx, P["white"], 5)
    ellipse(ctx, width / 2, rim_y, width / 2 - 4, rim_ry)
    paint(ctx, lighter(P["blue"], 0.4), LINE, shade=False)
    ellipse(ctx, width / 2, rim_y + 1, width / 2 - 14, rim_ry - 6)
    fill(ctx, darker(P["blue"], 0.45))
    shine(ctx, width * 0.2, height * 0.62, width * 0.05, height * 0.1, 0.7)
    done()


def dish_stand():
    """The little steel stand the tooth's bowl sits on, so that it stands
    by her rather than floating in the air."""
    ctx, done = draw("dishStand", 90, 110)
    tube(ctx, [(45, 4), (45, 96)], 10, P["steel"], LINE)
    rounded_rect(ctx, 8, 92, 74, 14, 7)
    paint(ctx, P["dark"], LINE)
    done()


def drop(ctx, cx, cy, r):
    """A drop of water."""
    ctx.move_to(cx, cy - r * 1.5)
    ctx.curve_to(cx + r, cy - r * 0.3, cx + r, cy + r, cx, cy + r)
    ctx.curve_to(cx - r, cy + r, cx - r, cy - r * 0.3, cx, cy - r * 1.5)
    ctx.close_path()
    paint(ctx, P["tear"], 2.5)
    shine(ctx, cx - r * 0.3, cy, r * 0.25, r * 0.35, 0.8)


def open_mouth(name, width, height, openers):
    """Her mouth held open, with the openers standing in its corners,
    short blocks between her teeth: drawn from lip to lip they read as
    tears running down."""
    ctx, done = draw(name, width, height)
    ellipse(ctx, width / 2, height / 2, width / 2 - 3, height / 2 - 3)
    paint(ctx, MOUTH_RED, 3, shade=False)
    rounded_rect(ctx, width * 0.24, 4, width * 0.52, height * 0.2, 4)
    fill(ctx, P["white"])
    ellipse(ctx, width / 2, height * 0.72, width * 0.26, height * 0.18)
    fill(ctx, TONGUE)
    for k, colour in enumerate(openers):
        x = width * (0.2 if k == 0 else 0.8)
        rounded_rect(ctx, x - 6, height * 0.24, 12, height * 0.4, 4)
        paint(ctx, colour, 2)
    done()


def inner_mouth():
    """The close-up: inside her mouth, a row of teeth above and below."""
    w, h = 600, 420
    ctx, done = draw("innerMouth", w, h)
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 140)
    paint(ctx, P["pink"], 10)
    rounded_rect(ctx, 30, 30, w - 60, h - 60, 120)
    paint(ctx, MOUTH_RED, 0)
    for row_y, top in ((60, True), (310, False)):
        rounded_rect(ctx, 70, row_y - 14 if top else row_y + 36, 460, 26, 12)
        paint(ctx, GUM, 3)
        for k in range(8):
            x = 90 + k * 55
            rounded_rect(ctx, x, row_y, 48, 50, 14)
            paint(ctx, P["white"], 3)
    ellipse(ctx, 300, 250, 135, 70)
    paint(ctx, TONGUE, 4)
    ctx.move_to(300, 200)
    ctx.line_to(300, 290)
    stroke(ctx, darker(TONGUE, 0.2), 4)
    done()


def uvula_frames(count=11):
    for k in range(count):
        sway = 10 * math.sin(2 * math.pi * k / count)
        surface, ctx = canvas(70, 100)
        ctx.move_to(22, 0)
        ctx.line_to(48, 0)
        ctx.curve_to(46, 40, 40 + sway, 60, 35 + sway, 66)
        ctx.curve_to(30 + sway, 60, 24, 40, 22, 0)
        ctx.close_path()
        paint(ctx, darker(TONGUE, 0.1), 2.5)
        ellipse(ctx, 35 + sway, 74, 12, 14)
        paint(ctx, TONGUE, 2.5)
        save(surface, f"misc/MouthInnerAni/{k}.png")


def germ(name, size=64):
    ctx, done = draw(name, size, size)
    germ_blob(ctx, size / 2, size / 2, size * 0.92, P["green"], "grumpy")
    done()


# The tweezers stand at their tips, the picture's right end.
def tweezer_picture(name, with_germ):
    ctx, done = draw(name, 150, 46)
    tweezers(ctx, 75.6, 23, 130, 0)
    if with_germ:
        germ_blob(ctx, 136, 23, 26, P["green"], "hurting")
    done()


def level3_pictures():
    backdrop(out("room"), (225, 245, 240), (190, 220, 210))
    body_pictures()
    tool_pictures()
    blood_pressure_pictures()
    treatment_pictures()
    inner_mouth()
    uvula_frames()
    germ("germ")
    tool_mat(draw, "tweezersMat", 200, 66)
    tweezer_picture("tweezers", False)
    tweezer_picture("tweezersGerm", True)
    bowl("germTray", 150, 56)
    for name, ((_, size), _, _) in TAP_RINGS.items():
        tap_sign(draw, name, *size)
    tap_sign(draw, "cupTaps", *CUP_TAPS, ringed=False)
    count_dots(draw)
    ctx, done = draw("dishGlow", 200, 100)
    tool_glow(ctx, 200, 100)
    done()


def level3_sounds():
    # A squeeze of the pump, water swishing, a clink in the steel tray, slow
    # breaths in the mask, and a pop for each germ, higher every time.
    sound("sounds/bp-sound.mp3", "synth 0.45 pinknoise vol 0.7 lowpass 700 fade q 0.05 0.45 0.3", peak=None)
    sound("sounds/water-splash.mp3",
          "synth 0.7 whitenoise vol 0.5 lowpass 2500 highpass 300 tremolo 14 60 fade 0.02 0.7 0.5", peak=None)
    sound("sounds/drop-germ-in-tray.mp3", "synth 0.35 pluck 1760 pluck 2640 vol 0.6", peak=None)
    sound("sounds/gas_mask_breath.mp3", "synth 1.6 pinknoise vol 0.5 lowpass 900 tremolo 0.625 100", peak=None)
    for k in range(4):
        sound(f"sounds/GermKilling/{k}.mp3",
              f"synth 0.18 sine {400 + 120 * k}:{1400 + 200 * k} fade 0 0.18 0.1 vol 0.5", peak=None)


# --- scene files ----------------------------------------------------------------------------


def box_centre(box):
    (x0, y0), (x1, y1) = box
    return (x0 + x1) / 2, (y0 + y1) / 2


def inside(point, centre, size):
    """A point of the layer in the own space of a picture standing at
    `centre`, whose origin is the picture's bottom left corner."""
    return point[0] - centre[0] + size[0] / 2, point[1] - centre[1] + size[1] / 2


def zone(k):
    (x, y), (w, h) = ZONES[k]
    return node(f"dummy{k}", x, y, size=[w, h], anchor=[0.5, 0.5])


def tool_tracks(i):
    first, last = HIGHLIGHTS[i]
    middle = (first + last) // 2
    pose = POSES[i]
    tracks = [track(f"btn{i}", "scale", [[0, 1, 1], [first, 1, 1], [middle, 1.15, 1.15], [last, 1, 1],
                                         [pose - 1, 1, 1], [pose, 1.2, 1.2], [pose + 1, 1, 1]])]
    if TOOL_OPACITY[i]:
        tracks.append(track(f"btn{i}", "opacity", TOOL_OPACITY[i]))
    return tracks


def dish_glow(x, y):
    """The light on a dish while something is on its way into it, so the
    dish reads as where it goes."""
    return sprite("glow", art("dishGlow"), x, y, visible=False, z=-1)


def tray_glow():
    """The ring round a tool on the tray, shown while it waits to be picked;
    as the tool's child it stays centred on it through its pulse."""
    half = TRAY_TILE / 2
    return sprite("glow", "levels/indistar.png", half, half, visible=False, z=-1)


def ring(name, centre, size):
    (x, y), (w, h) = centre, size
    return sprite(name, "levels/zone.png", x, y, scale=[w / 100, h / 100], visible=False, z=4)


# Which side of the straight way each tool's arrow bows to: those going up
# to her chest and mouth pass right of her rather than over her; the
# forceps' runs nearly straight, left of the bowl standing by then on that
# side, which it would otherwise cross as if the bowl were the target.
FORCEPS = 6
ARROW_BEND = [0.2, 0.2, -0.2] + [-0.25] * 6
ARROW_BEND[FORCEPS] = 0.06


def drag_arrows():
    """A dashed arrow from each tool on the tray to the ring it goes onto:
    drawn here, it shows the drag even when the hand is not moving."""
    arrows = []
    for i, ((x, y), (w, h)) in enumerate(RINGS):
        centre = drag_arrow(f"{ART}/dragArrow{i}.png", TOOL_AT[i], (x, y), ARROW_BEND[i], clear=(70, max(w, h) / 2 + 8))
        arrows.append(sprite(f"dragArrow{i}", art(f"dragArrow{i}"), *centre, visible=False, z=4))
    return arrows


def waiting(i):
    """The frames tool i waits in: its highlight loop, and its pose while
    it is held."""
    (first, last), pose = HIGHLIGHTS[i], POSES[i]
    return [(0, False)] + sorted([(first, True), (last + 1, False), (pose, True), (pose + 1, False)])


def marker_tracks():
    """Each target's ring shows while its step waits; the glow on the tray
    and the arrow to the target while a tool waits to be picked."""
    tracks = [visibility(f"ring{i}", waiting(i)) for i in range(len(RINGS))]
    tracks += [visibility(name, [(0, False), (STEPS[armed_by][1], True), (STEPS[ends][0], False)])
               for name, (_, armed_by, ends) in TAP_RINGS.items()]
    tracks.append(visibility("cupTaps", rinse_waits()))
    for i, (first, last) in enumerate(HIGHLIGHTS):
        tracks += [visibility(f"btn{i}/glow", while_offered(first, last)),
                   visibility(f"dragArrow{i}", while_offered(first, last))]
    return tracks


def rinse_waits():
    """The frames the cup waits for its next tap: once the stone is in the
    bowl, and after each rinse but the last."""
    waits = [(0, False), (STEPS["stoneDropinTray"][1], True)]
    for k in range(3):
        first, last = STEPS[f"SplashWorking{k}"]
        waits += [(first, False)] + ([(last, True)] if k < 2 else [])
    return waits


def rinse_tracks():
    """The swelling goes down and the cup empties, a third at each rinse."""
    opacity, scale, cup = [[0, 255]], [[0, 1, 1]], [[0, art("cup0")]]
    for k in range(3):
        first, last = STEPS[f"SplashWorking{k}"]
        for frame, left in ((first, RINSE_LEFT[k]), (last, RINSE_LEFT[k + 1])):
            opacity.append([frame, round(255 * left)])
            scale.append([frame, 0.5 + left / 2, 0.5 + left / 2])
        cup.append([first + 20, art(f"cup{k + 1}")])
    return [track("swelling", "opacity", opacity), track("swelling", "scale", scale),
            track("item3", "picture", cup)]


def fade(name, come, go):
    """Shown from `come` on, faded in over its first frames and out over
    the frames of `go`."""
    (c0, c1), (g0, g1) = come, go
    return [track(name, "visible", shown([(0, False), (c0, True), (g1, False)])),
            track(name, "opacity", [[0, 0], [c0, 0], [c1, 255], [g0, 255], [g1, 0]])]


def splash_tracks():
    visible, scale = [(0, False)], [[0, 0.3, 1]]
    for k in range(3):
        first, last = STEPS[f"SplashWorking{k}"]
        visible += [(first, True), (last, False)]
        scale += [[first, 0.3, 1], [first + 20, 1.1, 1.1], [last - 10, 1, 1], [last, 0.3, 1]]
    return [track("splash", "visible", shown(visible)), track("splash", "scale", scale)]


def rinse_counter():
    """A dot for each rinse, lit as the water swishes, from when the cup
    comes until the last rinse is done."""
    lit_at = [STEPS[f"SplashWorking{k}"][0] + 20 for k in range(3)]
    shown_while = [(0, False), (STEPS["stoneDropinTray"][1], True), (STEPS["SplashWorking2"][1], False)]
    return tap_counter("rinseCount", ART, RINSE_COUNT, shown_while, lit_at, z=4)


def zarezi_rizo_injuries():
    (ox, oy) = MOUTH
    counter, counter_tracks = rinse_counter()
    children = [
        sprite("room", art("room"), 0, 0, anchor=[0, 0], scale=10),
        sprite("tray", art("tray"), *TRAY),
        node("Girl", *GIRL, file="ZareziRizo.csb", z=1),
        node("bloodPresurMachine", *BP_MACHINE, file="ZareziRizoBloodPresMachine.csb", visible=False, z=2),
        sprite("cuff", art("cuff"), 320, 385, visible=False, z=2),
        node("item0", *BULB, size=[90, 100], anchor=[0.5, 0.5], z=2),
        # Drawn larger at the hand than in the tray: at tray size the
        # pointing finger hid most of it, and it no longer read as a syringe.
        sprite("item1", art("syringe"), *SYRINGE, visible=False, z=2, scale=1.4, children=[
            sprite("plunger", art("plunger"), 10, 22)]),
        sprite("item2", art("listening"), *LISTENING, visible=False, z=2, children=[
            sprite("heart", art("heart"), 95, 70)]),
        sprite("swelling", art("swelling"), *SWELLING, z=2),
        sprite("mouthOpen1", art("mouthOpen1"), ox, oy, visible=False, z=2),
        sprite("mouthOpen2", art("mouthOpen2"), ox, oy, visible=False, z=2),
        sprite("stoneDish", art("stoneDish"), *STONE_DISH, visible=False, z=2, children=[
            dish_glow(70, 30), sprite("stand", art("dishStand"), 70, -40, z=-2)]),
        # Drawn a size up, so that the sore tooth shows in her open mouth.
        sprite("stone", art("stone"), ox, oy - 4, scale=1.3, visible=False, z=3),
        sprite("item3", art("cup0"), *CUP, visible=False, z=2, children=[
            sprite("straw", art("straw"), *inside(box_centre(STRAW_BOX), CUP, CUP_SIZE))]),
        sprite("splash", art("splash"), ox + 55, oy - 20, visible=False, z=3),
        sprite("heartMachine", art("heartMachine"), *HEART_MACHINE, visible=False, z=2),
        sprite("pads", art("pads"), *CHEST, visible=False, z=3, children=[
            sprite("wire", art("padWire"), *inside(box_centre(PAD_WIRE_BOX), CHEST, PADS_SIZE), z=-1)]),
        sprite("mask", art("mask"), 450, 478, visible=False, z=3),
        sprite("roundstar", "levels/roundstar.png", *INJECTION_ZONE[0], visible=False, z=4),
        sprite("roundstar1", "levels/roundstar.png", *CUP, visible=False, z=4),
        node("mouthcleaingBg", 0, 0, file="zarezirizoMouthWashing.csb", z=5),
        node("HandPointerBg", *TRAY, visible=False, z=8, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone(k) for k in range(len(ZONES))]
    children += [ring(f"ring{k}", *spot) for k, spot in enumerate(RINGS)]
    children += [sprite(name, art(name), *centre, visible=False, z=4)
                 for name, ((centre, _), _, _) in TAP_RINGS.items()]
    children.append(sprite("cupTaps", art("cupTaps"), *CUP, visible=False, z=4))
    children.append(counter)
    children += drag_arrows()
    children += [sprite(f"btn{i}", art(f"tool{i}"), x, y, z=6, children=[tray_glow()])
                 for i, (x, y) in enumerate(TOOL_AT)]

    animations = [anim(f"btnAni{i}", *frames) for i, frames in enumerate(HIGHLIGHTS)]
    animations += [anim(name, *frames) for name, frames in STEPS.items()]
    s = STEPS
    tracks = []
    for i in range(len(TOOLS)):
        tracks += tool_tracks(i)
    tracks += fade("cuff", s["MachineShow"], s["MachineOut"])
    tracks += fade("bloodPresurMachine", s["MachineShow"], s["MachineOut"])
    tracks += [track("bloodPresurMachine", "scale", [[0, 0.3, 0.3], [65, 0.3, 0.3], [95, 1, 1], [110, 1, 1],
                                                      [135, 0.3, 0.3]])]
    tracks += fade("item1", s["InjectionShow"], (270, 290))
    tracks += [track("item1", "position", [[0, SYRINGE[0] - 40, SYRINGE[1]], [185, SYRINGE[0] - 40, SYRINGE[1]],
                                           [225, *SYRINGE]]),
               track("item1/plunger", "position", [[0, 10, 22], [230, 10, 22], [260, 50, 22]])]
    tracks += fade("mouthOpen1", s["MouthOpen1"], (750, 765))
    # The openers come out once the bad tooth is in the bowl, as the cup
    # comes: left in her mouth through the rinses, they looked forgotten.
    tracks += fade("mouthOpen2", s["MouthOpen2"], CUP_COMES)
    tracks += fade("stoneDish", s["MouthOpen2"], (1120, 1140))
    tracks += fade("stone", (750, 751), (1120, 1140))
    tracks += [track("stone", "position", [[0, ox, oy - 4], [880, ox, oy - 4], [905, 545, 420],
                                           [930, STONE_DISH[0], STONE_DISH[1] + 10]])]
    tracks += [visibility("stoneDish/glow", [(0, False), (s["stoneDropinTray"][0], True),
                                             (s["stoneDropinTray"][1], False)])]
    tracks += fade("item3", CUP_COMES, (1125, 1140))
    tracks += splash_tracks()
    tracks += rinse_tracks()
    tracks += marker_tracks() + counter_tracks
    # The monitor comes only with its pads on her chest: standing blank
    # while the pads wait in the tray, it looked like a second tool to drag.
    tracks += fade("heartMachine", s["HeartBeatShow"], s["HeartBeatOut"])
    tracks += fade("pads", s["HeartBeatShow"], s["HeartBeatOut"])
    tracks += fade("mask", s["MaskShow"], s["MaskOut"])
    tracks += [track("roundstar1", "position", [[0, *CUP], [1145, *CUP], [1180, *ZONES[7][0]]])]
    scene("ZareziRizoInjuries.csb", children, animations=animations, tracks=tracks)


def zarezi_rizo():
    # The face timeline keeps her breathing through every face; Expe4 (the
    # rinse) plays once and the level goes back to Expe1.
    breath = [[f, 1, 1.03 if (f // 30) % 2 else 1] for f in range(0, 241, 30)]
    scene("ZareziRizo.csb", [
        sprite("cape", art("cape"), 0, 60),
        sprite("legs", art("legs"), 0, -150),
        sprite("armLeft", art("arm"), -122, 40),
        sprite("armRight", art("arm"), 122, 40),
        sprite("torso", art("torso"), 0, 30),
        sprite("face", art("face1"), 0, 212),
    ], size=(0, 0), fps=FPS, animations=[anim("Expe1", 0, 59), anim("Expe2", 60, 119), anim("Expe3", 120, 179),
                                         anim("Expe4", 180, 239)], tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, art("face1")], [60, art("face2")], [120, art("face3")],
                                  [180, art("face4")]]),
        # Her head sways sideways rather than tilting: a turned picture
        # loses its thin outlines to the renderer, which looks broken.
        track("face", "position", [[f, dx, 212] for f, dx in (
            (0, 0), (15, -3), (45, 3), (59, 0), (60, 0), (70, -8), (80, 8), (90, 0), (120, 0), (140, 6), (160, -6),
            (179, 0), (180, 0), (200, 4), (220, -4), (239, 0))]),
    ])


def blood_pressure_machine():
    bx, by = BULB[0] - BP_MACHINE[0], BULB[1] - BP_MACHINE[1]
    scene("ZareziRizoBloodPresMachine.csb", [
        sprite("case", art("bpCase"), 0, 30),
        sprite("gauge", art("gauge"), 0, 70),
        sprite("needle", art("needle"), 0, 70, anchor=[0.5, 0.1], rotation=-70),
        sprite("tube", art("tube"), 75, -15, rotation=-43, z=-1),
        sprite("bulb", art("bulb"), bx, by),
    ], size=(0, 0), fps=FPS, animations=[anim("bloodPresAni", 0, 90)], tracks=[
        track("bulb", "scale", [[0, 1, 1], [12, 0.75, 0.8], [24, 1, 1], [36, 0.75, 0.8], [48, 1, 1]]),
        track("needle", "rotation", [[0, -70], [50, 45], [70, 45], [90, -70]]),
    ])


def germ_marks(k):
    """The ring round germ k and the dashed way from the tweezers to it,
    shown while it is the germ to pluck; as the germ's children they go
    when the game takes the germ away."""
    half = GERM_SIZE / 2
    (x, y) = GERMS[k]
    start = (TWEEZERS_REST[0] - 60, TWEEZERS_REST[1] + 10)
    centre = drag_arrow(f"{ART}/germWay{k}.png", start, (x, y), 0.15, clear=(40, 52))
    return [sprite("ring", "levels/zone.png", half, half, scale=0.9, visible=False),
            sprite("way", art(f"germWay{k}"), centre[0] - x + half, centre[1] - y + half, visible=False)]


def germ_mark_tracks(carry):
    """One germ is marked at a time, in PLUCK_ORDER: the first once the
    close-up is open, each next one as the germ before it lands in the tray
    (the timeline rests on the end of that germ's carry)."""
    marked_after = {PLUCK_ORDER[0]: [(25, True), (carry[0][0], False)]}
    for before, germ_k in zip(PLUCK_ORDER, PLUCK_ORDER[1:]):
        last = carry[before][1]
        marked_after[germ_k] = [(last - 10, True), (last + 1, False)]
    return [visibility(f"germ{k + 1}/{mark}", [(0, False)] + marked_after[k])
            for k in range(len(GERMS)) for mark in ("ring", "way")]


def mouth_washing():
    """The close-up's root sits at the layer's origin, unscaled, so the
    tweezers and germs stand in the layer's own coordinates."""
    come = (1, 40)
    carry = [(45 + 60 * k, 100 + 60 * k) for k in range(4)]
    remove = (285, 365)
    gx, gy = GERM_TRAY
    children = [
        sprite("shade", "levels/shade.png", 0, 0, anchor=[0, 0], scale=10, opacity=120),
        sprite("bg", art("innerMouth"), *CLOSE_UP, children=[
            sprite("innerAni", "MouthInnerAni/0.png", 300, 280)]),
    ]
    children += [sprite(f"germ{k + 1}", art("germ"), x, y, z=1, children=germ_marks(k))
                 for k, (x, y) in enumerate(GERMS)]
    children += [
        sprite("tray2", art("germTray"), gx, gy, z=1, children=[dish_glow(75, 28)] + [
            sprite(f"traygerm{k}", art("germ"), 30 + 30 * k, 32, scale=0.45, visible=False) for k in range(4)]),
        sprite("tweezersMat", art("tweezersMat"), *TWEEZERS_MAT, z=1),
        # The tweezers glow, so a child sees them, not the dish, as the
        # thing to pick; the glow goes where they go.
        sprite("pulker", art("tweezers"), *TWEEZERS_REST, anchor=TIP, z=2, children=[
            sprite("glow", "levels/indistar.png", 75, 23, scale=[1.35, 0.55], z=-1)]),
        sprite("carrier", art("tweezersGerm"), *TWEEZERS_REST, anchor=TIP, visible=False, z=2),
    ]
    animations = [anim("bgCome", *come)]
    animations += [anim(f"fallenpulker{k}", *frames) for k, frames in enumerate(carry)]
    animations += [anim("RemoveTray", *remove)]

    carrier_visible, carrier_position = [(0, False)], [[0, *TWEEZERS_REST]]
    for (first, last), (x, y) in zip(carry, GERMS):
        carrier_visible += [(first, True), (last, False)]
        carrier_position += [[first, x, y], [last - 10, gx, gy + 10], [last, gx, gy + 10]]
    appear = [[0, 0], [25, 0], [40, 255]]
    tracks = [
        track("", "visible", shown([(0, False), (come[0], True), (remove[1], False)])),
        track("bg", "scale", [[0, 0.2, 0.2], [come[0], 0.2, 0.2], [30, 1, 1], [remove[0] + 45, 1, 1],
                              [remove[1], 0.2, 0.2]]),
        track("shade", "opacity", [[0, 0], [come[0], 0], [20, 120], [remove[0] + 45, 120], [remove[1], 0]]),
        track("tray2", "position", [[0, gx, gy], [remove[0], gx, gy], [remove[0] + 40, 1100, gy]]),
        track("pulker", "opacity", appear + [[remove[0], 255], [remove[0] + 20, 0]]),
        track("tweezersMat", "opacity", appear + [[remove[0], 255], [remove[0] + 20, 0]]),
        track("carrier", "visible", shown(carrier_visible)),
        track("carrier", "position", carrier_position),
        visibility("tray2/glow", carrier_visible),
    ]
    tracks += germ_mark_tracks(carry)
    tracks += [track(f"germ{k + 1}", "opacity", appear) for k in range(4)]
    tracks += [track("tray2", "opacity", appear)]
    scene("zarezirizoMouthWashing.csb", children, fps=FPS, animations=animations, tracks=tracks)


# The paths, by number: from where the gesture starts to where it ends.
# Every tool starts on the tray; the hand waits at the end of the path, on
# the spot the next gesture is for.
HAND_PATHS = [
    (TRAY, ARM),               # 0 cuff onto the arm (and, after the pumps, the syringe)
    ((250, 320), BULB),        # 1 tap the pump
    ((300, 330), PLUNGER_PUSH),  # 2 push the syringe's plunger in, its barrel and needle left in sight
    (TRAY, (470, 370)),        # 3 stethoscope onto her heart
    (TRAY, MOUTH),             # 4 onto her mouth: the close-up, the openers, the forceps, the mask
    ((500, 520), (548, 365)),  # 5 tap the cup to rinse; the pads go here too
]
HAND_SPAN = 70


def wonder_hand_pointer():
    animations, keys = [], []
    for k, ((x0, y0), (x1, y1)) in enumerate(HAND_PATHS):
        first = k * HAND_SPAN
        animations.append(anim(f"HandPosition{k}", first, first + 60))
        keys += [[first, x0, y0], [first + 8, x0, y0], [first + 48, x1, y1], [first + 60, x1, y1]]
    scene("wonderHandPointer.csb", [], fps=FPS, animations=animations, tracks=[track("", "position", keys)])


if __name__ == "__main__":
    level3_pictures()
    level3_sounds()
    zarezi_rizo_injuries()
    zarezi_rizo()
    blood_pressure_machine()
    mouth_washing()
    wonder_hand_pointer()
