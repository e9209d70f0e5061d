"""Stand-ins for the treatment levels: the files every level shares (story
card, completion card, hand pointer, particles, story and tick pictures,
popup sounds) and level 1.

Run from the repository root: /usr/bin/python3 tools/standins/levels.py
Writes pictures, sounds, particle files and the scene files (JSON) under
resources/. Level 1 is laid out so that following the hand pointer
finishes it: each "HandPosition" + k path runs from where the next tool
waits to where it must go.
"""
import math
import os

import cairo
from PIL import Image, ImageDraw

import art
from frontend import anim, backdrop, scene, sparkle, sprite, track
from standin import ROOT, particles, picture, tone


def outline(name, width, height, color, thickness, shape="ellipse"):
    """A hollow ring or frame: markers and zones that must not hide what
    lies under them."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    box = [thickness // 2, thickness // 2, width - 1 - thickness // 2, height - 1 - thickness // 2]
    if shape == "ellipse":
        d.ellipse(box, outline=tuple(color) + (255,), width=thickness)
    else:
        d.rectangle(box, outline=tuple(color) + (255,), width=thickness)
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def node(name, x, y, **extra):
    return dict({"name": name, "position": [x, y]}, **extra)


def particle(name, plist, x, y):
    return {"kind": "particle", "name": name, "particle": plist, "position": [x, y]}


def shown(frames_and_flags):
    return [[frame, flag] for frame, flag in frames_and_flags]


# --- shared by the six levels ---------------------------------------------------------------

LEVEL_COLOURS = [(230, 90, 90), (90, 160, 230), (120, 200, 100), (240, 170, 60), (170, 110, 220),
                 (240, 120, 190)]
STORIES = ["A fall from the roof", "A twisted leg", "A sore mouth", "A broken arm", "A deep cut",
           "A pendant for a friend"]


def check_mark(ctx, cx, cy, size, width):
    art.tube(ctx, [(cx - 0.4 * size, cy), (cx - 0.12 * size, cy + 0.3 * size), (cx + 0.42 * size, cy - 0.32 * size)],
             width, art.PALETTE["white"], art.LINE)


def ring(name, size, colour, thickness):
    """A hollow glowing ring: markers and zones must not hide what lies under them."""
    surface, ctx = art.canvas(size, size)
    r = size / 2 - thickness / 2 - 2
    for width, c, alpha in ((thickness + 4, art.INK, 0.6), (thickness, colour, 1.0),
                            (thickness * 0.35, art.PALETTE["white"], 0.6)):
        ctx.new_sub_path()
        ctx.arc(size / 2, size / 2, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*(v / 255 for v in c), alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    art.save(surface, name)


def picture_frame(name, w, h, border):
    """A wooden frame round the whole screen, for the photo."""
    surface, ctx = art.canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(border, border, w - 2 * border, h - 2 * border)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    art.paint(ctx, art.PALETTE["wood"], art.LINE)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(border * 0.45, border * 0.45, w - border * 0.9, h - border * 0.9)
    art.stroke(ctx, art.darker(art.PALETTE["wood"], 0.3), 3)
    art.save(surface, name)


def simple_picture(name, w, h, draw):
    surface, ctx = art.canvas(w, h)
    draw(ctx, w, h)
    art.save(surface, name)


def close_button(ctx, w, h):
    art.button(ctx, 0, 0, w, h, art.PALETTE["red"])
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        art.tube(ctx, [(w / 2 + a[0] * w * 0.18, h / 2 + a[1] * h * 0.18),
                       (w / 2 + b[0] * w * 0.18, h / 2 + b[1] * h * 0.18)], w * 0.11, art.PALETTE["white"], 3)


def ok_button(ctx, w, h):
    art.button(ctx, 0, 0, w, h, art.PALETTE["green"])
    check_mark(ctx, w / 2, h / 2, h * 0.6, h * 0.12)


def tick_badge(ctx, w, h):
    art.star(ctx, w / 2, h / 2 + 4, w / 2 - 3, w * 0.34, points=8)
    art.paint(ctx, art.PALETTE["yellow"], art.LINE)
    art.ellipse(ctx, w / 2, h / 2 + 2, w * 0.3, h * 0.3)
    art.paint(ctx, art.PALETTE["green"], art.LINE)
    check_mark(ctx, w / 2, h / 2 + 2, w * 0.34, w * 0.07)


def hand_picture(ctx, w, h):
    art.hand(ctx, 0, 0, w, h)


def bandage_panel(ctx, w, h):
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    art.paint(ctx, art.PALETTE["cream"], art.LINE)


def little_star(ctx, w, h):
    art.star(ctx, w / 2, h / 2 + 0.5, w / 2 - 1)
    art.paint(ctx, art.PALETTE["yellow"], 1.2)


def shared_pictures():
    picture("misc/levels/shade.png", 96, 64, (0, 0, 0))
    simple_picture("misc/levels/cross.png", 70, 70, close_button)
    simple_picture("misc/levels/okButton.png", 150, 70, ok_button)
    simple_picture("misc/levels/tickMark.png", 120, 120, tick_badge)
    simple_picture("misc/levels/handPointer.png", 56, 72, hand_picture)
    simple_picture("misc/levels/panel.png", 180, 420, bandage_panel)
    ring("misc/levels/indistar.png", 110, art.PALETTE["yellow"], 9)
    ring("misc/levels/roundstar.png", 120, art.PALETTE["pink"], 9)
    ring("misc/levels/zone.png", 100, art.PALETTE["white"], 6)
    picture_frame("misc/frame.png", 960, 640, 36)
    for n, story in enumerate(STORIES, start=1):
        story_picture(n, story)
        completion_picture(n)


# --- story and completion cards: the level's patient and what happened ----------------------

def roof(ctx, cx, cy, s):
    """A house whose roof the hero fell from, with a star of the bump."""
    art.rounded_rect(ctx, cx - 0.35 * s, cy - 0.05 * s, 0.7 * s, 0.5 * s, 0.05 * s)
    art.paint(ctx, art.PALETTE["cream"], art.LINE)
    art.rounded_rect(ctx, cx - 0.1 * s, cy + 0.2 * s, 0.2 * s, 0.25 * s, 0.04 * s)
    art.paint(ctx, art.PALETTE["brown"], art.LINE)
    art.polygon(ctx, [(cx - 0.48 * s, cy), (cx, cy - 0.38 * s), (cx + 0.48 * s, cy)])
    art.paint(ctx, art.PALETTE["red"], art.LINE)
    for k in range(3):
        ctx.move_to(cx + 0.3 * s + 0.08 * k * s, cy - 0.42 * s + 0.1 * k * s)
        ctx.line_to(cx + 0.42 * s + 0.08 * k * s, cy - 0.2 * s + 0.1 * k * s)
        art.stroke(ctx, art.INK, 4)


def pain_marks(ctx, cx, cy, s):
    """Red zigzags round a sore spot: it hurts here."""
    for angle in (-0.9, -0.3, 0.3, 0.9):
        x, y = cx + math.sin(angle) * s, cy - math.cos(angle) * s
        dx, dy = math.sin(angle) * s * 0.35, -math.cos(angle) * s * 0.35
        art.tube(ctx, [(x, y), (x + dx * 0.5 + dy * 0.2, y + dy * 0.5 - dx * 0.2), (x + dx, y + dy)], 5,
                 art.PALETTE["red"], 2)


def sore_leg(ctx, cx, cy, s, look):
    art.tube(ctx, [(cx - 0.4 * s, cy - 0.1 * s), (cx + 0.05 * s, cy), (cx + 0.3 * s, cy + 0.3 * s)], 0.22 * s,
             look["costume"], art.LINE)
    art.ellipse(ctx, cx + 0.05 * s, cy, 0.16 * s, 0.13 * s)
    art.paint(ctx, (240, 120, 120), art.LINE)
    art.rounded_rect(ctx, cx + 0.22 * s, cy + 0.26 * s, 0.24 * s, 0.14 * s, 0.06 * s)
    art.paint(ctx, look["trim"], art.LINE)
    pain_marks(ctx, cx + 0.05 * s, cy, 0.22 * s)


def sore_tooth(ctx, cx, cy, s, look):
    ctx.move_to(cx - 0.25 * s, cy - 0.2 * s)
    ctx.curve_to(cx - 0.3 * s, cy - 0.45 * s, cx - 0.05 * s, cy - 0.4 * s, cx, cy - 0.32 * s)
    ctx.curve_to(cx + 0.05 * s, cy - 0.4 * s, cx + 0.3 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.2 * s)
    ctx.curve_to(cx + 0.22 * s, cy + 0.05 * s, cx + 0.2 * s, cy + 0.35 * s, cx + 0.1 * s, cy + 0.35 * s)
    ctx.curve_to(cx + 0.02 * s, cy + 0.35 * s, cx + 0.04 * s, cy + 0.1 * s, cx, cy + 0.1 * s)
    ctx.curve_to(cx - 0.04 * s, cy + 0.1 * s, cx - 0.02 * s, cy + 0.35 * s, cx - 0.1 * s, cy + 0.35 * s)
    ctx.curve_to(cx - 0.2 * s, cy + 0.35 * s, cx - 0.22 * s, cy + 0.05 * s, cx - 0.25 * s, cy - 0.2 * s)
    art.paint(ctx, art.PALETTE["white"], art.LINE)
    germ(ctx, cx + 0.12 * s, cy - 0.12 * s, 0.16 * s)
    pain_marks(ctx, cx, cy - 0.1 * s, 0.42 * s)


def germ(ctx, cx, cy, r):
    """A little green germ with spikes and a cheeky face."""
    art.star(ctx, cx, cy, r * 1.3, r, points=9)
    art.paint(ctx, art.PALETTE["green"], 3)
    for side in (-1, 1):
        art.ellipse(ctx, cx + side * r * 0.35, cy - r * 0.15, r * 0.2, r * 0.24)
        art.paint(ctx, art.PALETTE["white"], 2, shade=False)
        art.ellipse(ctx, cx + side * r * 0.3, cy - r * 0.1, r * 0.1, r * 0.12)
        art.fill(ctx, art.INK)
    ctx.arc(cx, cy + r * 0.2, r * 0.3, 0.15 * math.pi, 0.85 * math.pi)
    art.stroke(ctx, art.INK, 2.5)


def bone_piece(ctx, x0, y0, x1, y1, width):
    """A cartoon bone from (x0, y0) to (x1, y1) with knobbly ends."""
    art.tube(ctx, [(x0, y0), (x1, y1)], width, art.PALETTE["bone"], art.LINE)
    for x, y in ((x0, y0), (x1, y1)):
        dx, dy = (y1 - y0), -(x1 - x0)
        n = math.hypot(dx, dy) or 1
        for side in (-1, 1):
            art.ellipse(ctx, x + side * dx / n * width * 0.45, y + side * dy / n * width * 0.45, width * 0.5,
                        width * 0.5)
            art.paint(ctx, art.PALETTE["bone"], art.LINE)
    art.tube(ctx, [(x0, y0), (x1, y1)], width, art.PALETTE["bone"], 0)


def broken_arm(ctx, cx, cy, s, look):
    bone_piece(ctx, cx - 0.42 * s, cy + 0.05 * s, cx - 0.06 * s, cy - 0.02 * s, 0.12 * s)
    bone_piece(ctx, cx + 0.06 * s, cy + 0.06 * s, cx + 0.42 * s, cy - 0.06 * s, 0.12 * s)
    art.polygon(ctx, [(cx - 0.04 * s, cy - 0.2 * s), (cx + 0.06 * s, cy - 0.08 * s), (cx - 0.02 * s, cy - 0.02 * s),
                      (cx + 0.08 * s, cy + 0.12 * s)])
    pain_marks(ctx, cx, cy, 0.3 * s)


def cut_arm(ctx, cx, cy, s, look):
    art.tube(ctx, [(cx - 0.45 * s, cy + 0.1 * s), (cx + 0.4 * s, cy - 0.05 * s)], 0.26 * s, look["skin"], art.LINE)
    art.ellipse(ctx, cx + 0.44 * s, cy - 0.06 * s, 0.11 * s, 0.11 * s)
    art.paint(ctx, look["skin"], art.LINE)
    art.tube(ctx, [(cx - 0.18 * s, cy + 0.06 * s), (cx + 0.16 * s, cy)], 0.05 * s, art.PALETTE["blood"], 2)
    for k in range(3):
        art.ellipse(ctx, cx - 0.1 * s + 0.1 * k * s, cy + 0.1 * s + 0.03 * k * s, 0.02 * s, 0.03 * s)
        art.fill(ctx, art.PALETTE["blood"])
    pain_marks(ctx, cx, cy, 0.32 * s)


def pendant(ctx, cx, cy, s, look):
    ctx.move_to(cx - 0.32 * s, cy - 0.4 * s)
    ctx.curve_to(cx - 0.3 * s, cy + 0.05 * s, cx + 0.3 * s, cy + 0.05 * s, cx + 0.32 * s, cy - 0.4 * s)
    art.stroke(ctx, art.INK, 7)
    ctx.move_to(cx - 0.32 * s, cy - 0.4 * s)
    ctx.curve_to(cx - 0.3 * s, cy + 0.05 * s, cx + 0.3 * s, cy + 0.05 * s, cx + 0.32 * s, cy - 0.4 * s)
    art.stroke(ctx, art.PALETTE["yellow"], 3)
    art.polygon(ctx, [(cx, cy - 0.08 * s), (cx + 0.17 * s, cy + 0.1 * s), (cx, cy + 0.38 * s),
                      (cx - 0.17 * s, cy + 0.1 * s)])
    art.paint(ctx, art.PALETTE["teal"], art.LINE)
    art.shine(ctx, cx - 0.05 * s, cy + 0.06 * s, 0.04 * s, 0.07 * s, 0.8)
    for dx, dy in ((-0.3, 0.1), (0.3, 0.2), (0.22, -0.15)):
        art.star(ctx, cx + dx * s, cy + dy * s, 0.06 * s, 0.02 * s, points=4)
        art.paint(ctx, art.PALETTE["yellow"], 0, shade=False)


def fall(ctx, cx, cy, s, look):
    roof(ctx, cx, cy, s)


# Per level: what happened, drawn beside the patient, and the patient's face.
STORY_ART = [(fall, "crying"), (sore_leg, "hurting"), (sore_tooth, "hurting"), (broken_arm, "crying"),
             (cut_arm, "hurting"), (pendant, "happy")]


def card(ctx, w, h, colour):
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 34)
    art.paint(ctx, art.PALETTE["cream"], 6)
    art.rounded_rect(ctx, 22, 22, w - 44, h - 130, 24)
    art.paint(ctx, art.lighter(colour, 0.55), 4)


def story_picture(n, story):
    """The story card: the patient and what happened, with the story's name."""
    w, h = 640, 420
    colour, look = LEVEL_COLOURS[n - 1], art.PATIENTS[n - 1]
    what, expression = STORY_ART[n - 1]
    surface, ctx = art.canvas(w, h)
    card(ctx, w, h, colour)
    ctx.save()
    art.rounded_rect(ctx, 24, 24, w - 48, h - 134, 22)
    ctx.clip()
    art.bust(ctx, 190, 170, 270, look, expression)
    ctx.restore()
    what(ctx, 450, 160, 240, look)
    art.title(ctx, story, w / 2, h - 56, 44, colour=colour, max_width=w - 80)
    art.save(surface, f"misc/Story/{n}.png")


def completion_picture(n):
    """The completion card: the patient, well again and happy, under confetti."""
    w, h = 420, 300
    colour, look = LEVEL_COLOURS[n - 1], art.PATIENTS[n - 1]
    surface, ctx = art.canvas(w, h)
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 30)
    art.paint(ctx, art.lighter(colour, 0.55), 6)
    for k, (x, y) in enumerate([(40, 110), (300, 170), (260, 120), (60, 200), (380, 200), (230, 210)]):
        art.star(ctx, x, y, 12, 5)
        art.paint(ctx, (art.PALETTE["yellow"], art.PALETTE["pink"], art.PALETTE["teal"])[k % 3], 2)
    ctx.save()
    art.rounded_rect(ctx, 6, 6, w - 12, h - 12, 27)
    ctx.clip()
    art.bust(ctx, 150, 185, 190, look, "happy")
    ctx.restore()
    art.title(ctx, "Well done!", 150, 42, 40, colour=art.PALETTE["yellow"], max_width=250)
    art.save(surface, f"misc/tick/{n}.png")


def shared_particles():
    sparkle("particles/levelSpark.png", 12, (255, 255, 210))
    simple_picture("particles/levelStar.png", 18, 18, little_star)
    particles("particles/NewExplosion2.plist", texture="levelStar.png", life=0.9, count=90, speed=260,
              start_size=30, end_size=4, duration=0.3, color=(1.0, 0.8, 0.3))
    particles("particles/tinyExp.plist", texture="levelSpark.png", life=0.35, count=16, speed=110,
              start_size=12, end_size=2, duration=0.1, color=(1.0, 1.0, 0.8))
    particles("particles/moveParticle.plist", texture="levelSpark.png", life=0.5, count=40, speed=30,
              start_size=14, end_size=2, duration=-1, gravity=(0, 0), color=(0.7, 0.9, 1.0))
    particles("particles/completionStar.plist", texture="levelStar.png", life=1.0, count=30, speed=140,
              start_size=22, end_size=4, duration=0.6, color=(1.0, 0.95, 0.4))
    particles("particles/completionEnd.plist", texture="levelStar.png", life=1.2, count=80, speed=220,
              start_size=26, end_size=6, duration=1.0, color=(0.5, 1.0, 0.6))


def story_card():
    scene("StoryBg.csb", [
        sprite("shade", "levels/shade.png", 0, 0, anchor=[0, 0], scale=10, opacity=150),
        sprite("bg", "Story/1.png", 480, 320),
        sprite("cross", "levels/cross.png", 775, 505, visible=False, z=1),
    ], animations=[anim("crossbtnCome", 1, 20)], tracks=[
        track("cross", "visible", shown([(0, False), (1, True)])),
        track("cross", "scale", [[0, 0, 0], [1, 0, 0], [14, 1.2, 1.2], [20, 1, 1]]),
    ])


def completion_card():
    # Frame 0 shows nothing: the card stays in the level from its creation.
    scene("CompletionEffect.csb", [
        sprite("shade", "levels/shade.png", 0, 0, anchor=[0, 0], scale=10, opacity=150, visible=False),
        sprite("bg", "tick/1.png", 480, 330, visible=False, scale=0, children=[
            sprite("okbtn", "levels/okButton.png", 210, 45),
            sprite("tick", "levels/tickMark.png", 340, 230, scale=0),
        ]),
        particle("EndPar", "particles/completionEnd.plist", 480, 330),
    ] + [particle(f"Star{k}", "particles/completionStar.plist", x, y)
         for k, (x, y) in enumerate([(300, 480), (390, 520), (480, 540), (570, 520), (660, 480)], start=1)],
        animations=[anim("CompletionComing", 1, 30), anim("TickAni", 31, 60)], tracks=[
            track("shade", "visible", shown([(0, False), (1, True)])),
            track("bg", "visible", shown([(0, False), (1, True)])),
            track("bg", "scale", [[0, 0, 0], [1, 0, 0], [22, 1.1, 1.1], [30, 1, 1]]),
            track("bg/tick", "scale", [[0, 0, 0], [31, 0, 0], [50, 1.25, 1.25], [60, 1, 1]]),
    ])


def hand_pointer():
    # A tap in place; the level's hand file carries it along the paths.
    scene("HandPointer.csb", [], animations=[anim("HandPointerAni", 0, 30)],
          tracks=[track("", "scale", [[0, 1, 1], [15, 0.85, 0.85], [30, 1, 1]])])


def shared_sounds():
    for n in range(1, 7):
        tone(f"sounds/popup{n}.mp3", 500 + 40 * n, 260)
    tone("sounds/completion.mp3", 990, 300)
    tone("sounds/when-star-particles-show.mp3", 1320, 420)
    # Treatment sounds that more than one level plays.
    for name, frequency, millis in [("cleaning-blood", 880, 160), ("machine-dragged", 240, 600),
                                    ("apply-new-bone", 520, 300), ("plaster-locked", 700, 220)]:
        tone(f"sounds/{name}.mp3", frequency, millis)


# --- level 1 --------------------------------------------------------------------------------

TRAY = [(110 + 105 * i, 62) for i in range(8)]
TOOLS = ["Shock", "Stetho", "Syringe", "X-ray", "Magnet", "Cutter", "Needle", "Bandage"]
TOOL_COLOURS = [(250, 200, 40), (90, 170, 230), (120, 220, 220), (150, 150, 170), (220, 70, 70),
                (200, 200, 210), (240, 150, 200), (250, 245, 230)]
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
INJECTION_SITE = (280, 400)
CUT_SITE = (410, 365)
TWEEZERS_HOME = (600, 470)
SCISSORS_HOME = (600, 250)
ROLL_START = (613.59, 365.27)


def level1_pictures():
    backdrop("misc/firstScene/room.png", (235, 245, 250), (205, 215, 225))
    for i, (name, colour) in enumerate(zip(TOOLS, TOOL_COLOURS)):
        picture(f"misc/firstScene/tool{i}.png", 84, 84, colour, name, "round", (40, 40, 40))
    picture("misc/firstScene/torso.png", 200, 220, (250, 170, 140), "Patient", "round", (90, 40, 30))
    picture("misc/firstScene/arm.png", 60, 200, (245, 180, 150), "", "round")
    picture("misc/firstScene/legs.png", 160, 150, (80, 90, 170), "", "round")
    for n, mood in enumerate(["calm", "ouch", "happy"], start=1):
        picture(f"misc/firstScene/face{n}.png", 120, 120, (255, 205, 170), mood, "circle", (90, 40, 30))
    picture("misc/firstScene/heartbeat.png", 500, 140, (20, 60, 30), "~^~~^~~^~ beat", "box", (120, 255, 120))
    picture("misc/firstScene/shockPads.png", 150, 60, (250, 210, 60), "pads", "round", (60, 40, 0))
    picture("misc/firstScene/heartMonitor.png", 180, 150, (240, 250, 255), "listening", "round", (40, 60, 90))
    picture("misc/firstScene/heart.png", 60, 60, (230, 40, 70), "", "circle")
    picture("misc/firstScene/injectionSite.png", 50, 50, (255, 120, 120), "here", "circle")
    picture("misc/firstScene/cutSite.png", 200, 40, (200, 60, 60), "cut here", "round")
    picture("misc/firstScene/syringeFx.png", 120, 40, (120, 220, 220), "syringe", "round", (20, 60, 60))
    picture("misc/firstScene/xrayScreen.png", 260, 330, (30, 40, 70), "X-RAY: metal inside!", "round",
            (200, 230, 255))
    picture("misc/firstScene/metal.png", 40, 40, (160, 160, 180), "Fe", "box")
    picture("misc/firstScene/cutterFx.png", 90, 40, (200, 200, 210), "cutter", "round", (40, 40, 40))
    picture("misc/firstScene/closeUp.png", 480, 340, (255, 225, 215), "close-up", "circle", (150, 80, 70))
    picture("misc/firstScene/skin.png", 400, 220, (250, 190, 165), "", "round")
    picture("misc/firstScene/woundOpen.png", 220, 30, (170, 20, 40), "", "round")
    picture("misc/firstScene/stitch.png", 20, 50, (40, 40, 40), "", "box")
    picture("misc/firstScene/bone.png", 100, 40, (245, 240, 220), "bone", "round", (90, 80, 60))
    picture("misc/firstScene/glass.png", 40, 40, (150, 230, 255), "glass", "box", (20, 60, 90))
    picture("misc/firstScene/tweezers.png", 110, 40, (180, 180, 200), "tweezers", "round", (30, 30, 40))
    picture("misc/firstScene/scissors.png", 110, 40, (180, 200, 180), "scissors", "round", (30, 40, 30))
    picture("misc/firstScene/tweezersFx.png", 100, 30, (180, 180, 200), "pluck", "round", (30, 30, 40))
    picture("misc/firstScene/scissorsFx.png", 100, 30, (180, 200, 180), "snip", "round", (30, 40, 30))
    for n, colour in enumerate([(250, 250, 250), (250, 200, 210), (200, 230, 250), (210, 250, 200),
                                (250, 240, 170)], start=1):
        picture(f"misc/bandage/ApplyRole/{n}.png", 80, 110, colour, f"roll {n}", "round", (80, 60, 60))
        picture(f"misc/bandage/lower/{n}.png", 420, 70, colour, "", "round")
        picture(f"misc/bandage/Upper/{n}.png", 420, 70, colour, "", "round")


def level1_sounds():
    for name, frequency, millis in [("electric-shock", 180, 500), ("stethoscope", 90, 600),
                                    ("injection", 760, 200), ("x-ray", 300, 700), ("pick-steel", 1500, 120),
                                    ("cut", 420, 400), ("bone-fine", 640, 200), ("stitch", 1100, 120),
                                    ("bandage-apply", 560, 260)]:
        tone(f"sounds/{name}.mp3", frequency, millis)


def zone(k):
    (x, y), (w, h) = ZONES[k]
    return sprite(f"dummy{k}", "levels/zone.png", x, y, scale=[w / 100, h / 100], opacity=90, z=4,
                  visible=False)


def pose_and_pulse(i):
    """The scale track of tool i: its highlight pulses, its pose lifts it."""
    first, last = BUTTON_ANIMATIONS[i]
    middle = (first + last) // 2
    pose = POSES[i]
    return track(f"btn{i}", "scale", [[0, 1, 1], [first, 1, 1], [middle, 1.15, 1.15], [last, 1, 1],
                                      [pose - 1, 1, 1], [pose, 1.15, 1.15], [pose + 1, 1, 1]])


def visibility(name, changes):
    return track(name, "visible", shown(changes))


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
        sprite("metalPiece", "firstScene/metal.png", 410, 365, visible=False, z=5),
        sprite("cutterFx", "firstScene/cutterFx.png", 300, 365, visible=False, z=5),
        sprite("indistar", "levels/indistar.png", *TRAY[0], visible=False, z=5),
        sprite("roundstar", "levels/roundstar.png", *ZONES[2][0], visible=False, z=5),
        node("bandageGrid", 740, 150, size=[180, 420], visible=False, z=7, children=[
            sprite("panel", "levels/panel.png", 90, 210)] + [
            sprite(f"btn{j}", f"bandage/ApplyRole/{j + 1}.png", 90, 50 + 80 * j, scale=0.6)
            for j in range(5)]),
        node("HandPointerBg", *TRAY[0], visible=False, z=8, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone(k) for k in range(len(ZONES))]
    children += [sprite(f"btn{i}", f"firstScene/tool{i}.png", x, y, z=6) for i, (x, y) in enumerate(TRAY)]

    animations = [anim(f"btnAni{i}", first, last) for i, (first, last) in enumerate(BUTTON_ANIMATIONS)]
    animations += [anim("InjectionShow", 190, 230), anim("injectionAppy", 240, 300),
                   anim("xrayCome", 390, 430), anim("XrayOut", 440, 470), anim("MagnatWorking", 610, 660),
                   anim("CutterShow", 740, 780), anim("CutterWorking", 790, 850)]
    tracks = [pose_and_pulse(i) for i in range(len(TRAY))]
    # Each zone shows while its step waits for the tool (the close-up's
    # zones from the end of the cut to the stitches).
    zone_windows = {0: [(0, True), (90, False)], 1: [(0, False), (90, True), (136, False)],
                    2: [(0, False), (136, True), (190, False)], 3: [(0, False), (330, True), (390, False)],
                    4: [(0, False), (540, True), (610, False), (680, True), (740, False), (855, True),
                        (900, False)],
                    5: [(0, False), (850, True), (855, False)], 6: [(0, False), (850, True), (855, False)]}
    tracks += [visibility(f"dummy{k}", changes) for k, changes in zone_windows.items()]
    tracks += [
        visibility("item2", [(0, False), (190, True), (300, False)]),
        visibility("syringeFx", [(0, False), (190, True), (300, False)]),
        track("syringeFx", "opacity", [[190, 0], [230, 255]]),
        track("syringeFx", "position", [[0, 220, 430], [240, 220, 430], [290, 255, 410]]),
        visibility("xrayScreen", [(0, False), (390, True), (470, False)]),
        track("xrayScreen", "scale", [[0, 0, 0], [390, 0, 0], [430, 1, 1], [440, 1, 1], [470, 0, 0]]),
        visibility("metalPiece", [(0, False), (440, True), (660, False)]),
        track("metalPiece", "position", [[0, 410, 365], [610, 410, 365], [660, 410, 480]]),
        track("btn4", "opacity", [[0, 255], [640, 255], [660, 0]]),
        visibility("item3", [(0, False), (740, True), (850, False)]),
        visibility("cutterFx", [(0, False), (740, True), (850, False)]),
        track("cutterFx", "position", [[0, 300, 365], [790, 300, 365], [850, 520, 365]]),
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


def first_scene_inner_working():
    stitches = [sprite(f"stitch{k}", "firstScene/stitch.png", 350 + 40 * k, 365, visible=False)
                for k in range(4)]
    children = [
        sprite("closeBg", "firstScene/closeUp.png", 410, 360, visible=False),
        node("inside", 0, 0, visible=False, children=[
            sprite("boneA", "firstScene/bone.png", 415, 320, rotation=-15),
            sprite("boneB", "firstScene/bone.png", 525, 320, rotation=15),
            sprite("glass", "firstScene/glass.png", 300, 430),
            sprite("tweezersFx", "firstScene/tweezersFx.png", 300, 430, visible=False),
            sprite("scissorsFx", "firstScene/scissorsFx.png", 470, 320, visible=False),
        ]),
        node("cutbg", 0, 0, visible=False, children=[
            sprite("skin", "firstScene/skin.png", 410, 360),
            sprite("cutOpen", "firstScene/woundOpen.png", 410, 365, visible=False),
        ] + stitches + [
            sprite("bandagelower", "bandage/lower/1.png", 407, 335, scale=0),
            sprite("bandageupper", "bandage/Upper/1.png", 407, 395, scale=0),
        ]),
        sprite("item0", "firstScene/tweezers.png", *TWEEZERS_HOME, visible=False),
        sprite("item1", "firstScene/scissors.png", *SCISSORS_HOME, visible=False),
        sprite("BandageRoleApply", "bandage/ApplyRole/1.png", *ROLL_START, visible=False),
    ]
    animations = [anim("BgShow", 1, 30), anim("CutOpen", 40, 80), anim("cutbgOut", 90, 120),
                  anim("ItemCome", 130, 160), anim("itemAni0", 165, 205), anim("TuzerWorking", 215, 270),
                  anim("itemAni1", 275, 305), anim("ScissorShow", 315, 360), anim("BoneWorking1", 370, 400),
                  anim("BoneWorking2", 410, 440), anim("BoneWorking3", 450, 480), anim("cutbgCome", 490, 520)]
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
        track("item0", "scale", [[0, 0, 0], [130, 0, 0], [160, 1, 1], [165, 1, 1], [185, 1.15, 1.15],
                                 [205, 1, 1], [209, 1, 1], [210, 1.15, 1.15], [211, 1, 1]]),
        track("item1", "scale", [[0, 0, 0], [130, 0, 0], [160, 1, 1], [275, 1, 1], [290, 1.15, 1.15],
                                 [305, 1, 1], [309, 1, 1], [310, 1.15, 1.15], [311, 1, 1]]),
        visibility("inside/tweezersFx", [(0, False), (215, True), (270, False)]),
        track("inside/tweezersFx", "position", [[0, 300, 430], [225, 300, 430], [265, 250, 530]]),
        visibility("inside/glass", [(0, True), (270, False)]),
        track("inside/glass", "position", [[0, 300, 430], [225, 300, 430], [265, 250, 530]]),
        visibility("inside/scissorsFx", [(0, False), (315, True), (360, False)]),
        track("inside/scissorsFx", "rotation", [[315, 0], [330, 25], [345, -25], [360, 0]]),
        track("inside/boneA", "rotation", [[0, -15], [370, -15], [400, -10], [410, -10], [440, -5], [450, -5],
                                           [480, 0]]),
        track("inside/boneB", "rotation", [[0, 15], [370, 15], [400, 10], [410, 10], [440, 5], [450, 5],
                                           [480, 0]]),
        track("inside/boneB", "position", [[0, 525, 320], [450, 525, 320], [480, 515, 320]]),
    ]
    tracks += [visibility(f"cutbg/stitch{k}", [(0, False), (530 + 20 * k, True)]) for k in range(4)]
    scene("FirstSceneInnerWorking.csb", children, animations=animations, tracks=tracks)


# The paths, by number: from where the gesture starts to where it ends.
HAND_PATHS = [
    (TRAY[0], ZONES[0][0]),                   # 0 shock pads onto the chest
    (TRAY[1], ZONES[1][0]),                   # 1 stethoscope onto the heart
    (TRAY[2], ZONES[2][0]),                   # 2 syringe onto the arm
    ((330, 330), INJECTION_SITE),             # 3 tap the injection site
    (TRAY[3], ZONES[3][0]),                   # 4 x-ray over the torso
    (TRAY[4], ZONES[4][0]),                   # 5 magnet (then the cutter) onto the wound
    ((480, 300), CUT_SITE),                   # 6 tap the cut site
    (TWEEZERS_HOME, ZONES[5][0]),             # 7 tweezers onto the splinter
    (SCISSORS_HOME, ZONES[6][0]),             # 8 scissors onto the bone
    ((520, 280), ZONES[6][0]),                # 9 tap the bone
    (TRAY[6], ZONES[4][0]),                   # 10 needle onto the wound
    (ROLL_START, (200, ROLL_START[1])),       # 11 roll the bandage to the left
    ((200, ROLL_START[1]), (480, 120)),       # 12 away, the work is done
]
HAND_SPAN = 70


def hand_paths(name, paths):
    """A level's hand file: "HandPosition" + k carries the hand from the
    first point of paths[k] through the others to its last, for each number
    k the level uses."""
    animations, keys = [], []
    for k, points in sorted(paths.items()):
        first = k * HAND_SPAN
        animations.append(anim(f"HandPosition{k}", first, first + 60))
        legs = len(points) - 1
        keys.append([first, *points[0]])
        keys += [[first + 8 + 40 * n // legs, *points[n]] for n in range(legs + 1)]
        keys.append([first + 60, *points[-1]])
    scene(name, [], animations=animations, tracks=[track("", "position", keys)])


def first_scene_hand_pointer():
    hand_paths("FirstSceneHandPointer.csb", dict(enumerate(HAND_PATHS)))


if __name__ == "__main__":
    shared_pictures()
    shared_particles()
    story_card()
    completion_card()
    hand_pointer()
    shared_sounds()
    level1_pictures()
    level1_sounds()
    first_scene_injuries()
    hero1()
    first_scene_inner_working()
    first_scene_hand_pointer()
