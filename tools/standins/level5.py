"""Stand-ins for level 5, the deep cut in the arm.

Run from the repository root: /usr/bin/python3 tools/standins/level5.py
Writes the pictures, sound and scene files (JSON) of the fifth level under
resources/. The shared level files (story and completion cards, hand
pointer, story and tick pictures, popup and treatment sounds) come from
levels.py.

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
import os

from PIL import Image

from frontend import anim, backdrop, scene, sprite, track
from standin import ROOT, canvas, label, picture, save, tone

# --- layout -----------------------------------------------------------------------------------

GIRL_AT = (250, 300)
WOUND = (540, 360)  # on the forearm; every tray tool and the needle go here
TOOL_HOMES = [(757.86, 126.61), (779.88, 145.67), (772.54, 126.84), (784.79, 121.36), (774.19, 132.32),
              (762.09, 131.88), (770, 128)]
NEEDLE_HOME = (767.25, 117.28)
TRAY = (770, 128)
TOOL_NAMES = ["Cotton", "X-ray", "Swab", "Scalpel", "Scissors", "Snips", "Plasters"]
TOOL_COLOURS = [(250, 250, 250), (150, 160, 185), (250, 220, 150), (200, 205, 215), (240, 120, 120),
                (120, 190, 240), (250, 200, 120)]

CLOSE_UP = (480, 360)
BONE_GAP = (485, 360)  # the close-up's drop area and the clamp over it
CLAMP_HOME = (389.82, 86.88)
STRIP_HOME = (398.37, 111.24)

GRID_AT = (420, 440)  # the plaster strip's lower-left corner
GRID_SIZE = (500, 150)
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


def _darker(color, f=0.6):
    return tuple(int(c * f) for c in color[:3]) + (255,)


def _rgba(color):
    return tuple(color[:3]) + (255,)


SKIN = (255, 212, 180)
HAIR = (110, 60, 35)
DRESS = (170, 110, 220)


def face(name, mood, size=150):
    """The patient's head: calm, hurting (screwed-up eyes, a tear) or happy."""
    img, d = canvas(size, size)
    s = size
    d.ellipse([s * 0.06, s * 0.0, s * 0.94, s * 0.9], fill=_rgba(HAIR))
    d.ellipse([s * 0.14, s * 0.1, s * 0.86, s * 0.92], fill=_rgba(SKIN), outline=_darker(SKIN, 0.8), width=2)
    d.chord([s * 0.12, s * 0.02, s * 0.88, s * 0.52], 180, 360, fill=_rgba(HAIR))
    for ex in (0.36, 0.64):
        x, y = s * ex, s * 0.52
        if mood == "ouch":
            d.line([x - 10, y - 6, x + 10, y], fill=(40, 30, 30, 255), width=4)
            d.line([x - 10, y + 6, x + 10, y], fill=(40, 30, 30, 255), width=4)
        elif mood == "blink":
            d.line([x - 10, y, x + 10, y], fill=(40, 30, 30, 255), width=4)
        else:
            d.ellipse([x - 8, y - 10, x + 8, y + 10], fill=(40, 30, 30, 255))
            d.ellipse([x - 4, y - 7, x + 1, y - 2], fill=(255, 255, 255, 255))
    for cx in (0.26, 0.74):
        d.ellipse([s * cx - 10, s * 0.62, s * cx + 10, s * 0.68], fill=(250, 150, 150, 220))
    if mood == "ouch":
        d.ellipse([s * 0.42, s * 0.7, s * 0.58, s * 0.82], fill=(150, 40, 50, 255))
    elif mood == "happy":
        d.pieslice([s * 0.34, s * 0.6, s * 0.66, s * 0.84], 0, 180, fill=(190, 60, 70, 255))
    else:
        d.arc([s * 0.4, s * 0.64, s * 0.6, s * 0.78], 20, 160, fill=(190, 60, 70, 255), width=4)
    save(img, name)


def body(name, size=(170, 220)):
    w, h = size
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=40, fill=_rgba(DRESS), outline=_darker(DRESS), width=4)
    d.chord([w * 0.32, -h * 0.1, w * 0.68, h * 0.12], 0, 180, fill=_rgba(SKIN))
    label(d, (w / 2, h * 0.55), "Patient", (255, 255, 255))
    save(img, name)


def legs(name, size=(150, 150)):
    w, h = size
    img, d = canvas(w, h)
    for x in (0.3, 0.7):
        d.rectangle([w * x - 16, 0, w * x + 16, h * 0.85], fill=_rgba(SKIN))
        d.rounded_rectangle([w * x - 24, h * 0.82, w * x + 26, h - 1], radius=8, fill=(120, 50, 60, 255))
    save(img, name)


def arm(name, length, thick=46):
    """An arm lying along the x axis, shoulder at the left, hand at the right."""
    img, d = canvas(length, thick + 20)
    d.rounded_rectangle([0, 10, length - 30, 10 + thick], radius=thick // 2, fill=_rgba(SKIN),
                        outline=_darker(SKIN, 0.8), width=2)
    d.ellipse([length - 60, 0, length - 1, thick + 19], fill=_rgba(SKIN), outline=_darker(SKIN, 0.8), width=2)
    save(img, name)


def splotches(name, size, colour, count, seed):
    """Dirt or blood: a cloud of blotches of one colour."""
    w, h = size
    img, d = canvas(w, h)
    for i in range(count):
        a = seed + i * 2.39996
        r = 0.42 * math.sqrt((i % 23) / 23)
        x, y = w / 2 + w * r * math.cos(a), h / 2 + h * r * math.sin(a)
        s = 7 + (i * 7) % 13
        d.ellipse([x - s, y - s * 0.8, x + s, y + s * 0.8], fill=tuple(colour) + (235,))
    save(img, name)


def clean_patch(name, size=(150, 70)):
    """The disinfected skin round the wound, with the wound's line on it."""
    w, h = size
    img, d = canvas(w, h)
    d.ellipse([0, 0, w - 1, h - 1], fill=(235, 150, 90, 170))
    d.line([w * 0.2, h / 2, w * 0.8, h / 2], fill=(190, 40, 50, 255), width=5)
    save(img, name)


def dashed_line(name, size=(190, 34)):
    w, h = size
    img, d = canvas(w, h)
    for x in range(6, w - 6, 22):
        d.line([x, h / 2, x + 12, h / 2], fill=(30, 90, 200, 255), width=5)
    label(d, (w / 2, 6), "cut here", (30, 90, 200))
    save(img, name)


def slit(name, size=(180, 26)):
    w, h = size
    img, d = canvas(w, h)
    d.ellipse([0, 0, w - 1, h - 1], fill=(150, 20, 35, 255), outline=(100, 10, 20, 255), width=3)
    save(img, name)


def torn_edge(name, size=(50, 30)):
    w, h = size
    img, d = canvas(w, h)
    d.polygon([(0, h * 0.4), (w * 0.3, 0), (w * 0.55, h * 0.35), (w * 0.8, 0), (w - 1, h * 0.5),
               (w * 0.7, h - 1), (w * 0.2, h * 0.8)], fill=(230, 150, 140, 255), outline=(150, 60, 60, 255))
    save(img, name)


def stitch(name, size=(14, 40)):
    w, h = size
    img, d = canvas(w, h)
    d.line([2, 2, w - 3, h - 3], fill=(30, 30, 60, 255), width=4)
    d.line([w - 3, 2, 2, h - 3], fill=(30, 30, 60, 255), width=4)
    save(img, name)


def tool_icon(name, kind, colour, caption, size=88):
    """A tool on a tile, drawn so it reads without its label."""
    img, d = canvas(size, size)
    s = size
    d.rounded_rectangle([0, 0, s - 1, s - 1], radius=16, fill=(255, 255, 250, 235), outline=_darker(colour),
                        width=4)
    fill, rim = _rgba(colour), _darker(colour)
    if kind == "cotton":
        for cx, cy in ((0.38, 0.42), (0.6, 0.38), (0.5, 0.55), (0.34, 0.58), (0.66, 0.56)):
            d.ellipse([s * cx - 16, s * cy - 16, s * cx + 16, s * cy + 16], fill=(255, 255, 255, 255),
                      outline=(200, 200, 210, 255), width=2)
    elif kind == "xray":
        d.rounded_rectangle([s * 0.18, s * 0.14, s * 0.82, s * 0.62], radius=6, fill=rim)
        d.rectangle([s * 0.26, s * 0.22, s * 0.74, s * 0.54], fill=(40, 60, 120, 255))
        d.line([s * 0.34, s * 0.38, s * 0.66, s * 0.38], fill=(240, 240, 255, 255), width=5)
        d.rectangle([s * 0.44, s * 0.62, s * 0.56, s * 0.74], fill=rim)
    elif kind == "swab":
        d.line([s * 0.2, s * 0.7, s * 0.72, s * 0.28], fill=(240, 240, 240, 255), width=6)
        d.ellipse([s * 0.62, s * 0.14, s * 0.86, s * 0.38], fill=(200, 110, 40, 255))
    elif kind == "scalpel":
        d.line([s * 0.16, s * 0.72, s * 0.5, s * 0.42], fill=(90, 90, 110, 255), width=9)
        d.polygon([(s * 0.5, s * 0.42), (s * 0.84, s * 0.16), (s * 0.62, s * 0.46)], fill=(230, 235, 245, 255),
                  outline=(120, 120, 140, 255))
    elif kind in ("scissors", "snips"):
        for ry in (0.6, 0.78):
            d.ellipse([s * 0.14, s * ry - 10, s * 0.36, s * ry + 10], outline=fill, width=5)
        d.line([s * 0.34, s * 0.6, s * 0.86, s * 0.3], fill=(150, 150, 165, 255), width=6)
        d.line([s * 0.34, s * 0.78, s * 0.86, s * (0.42 if kind == "scissors" else 0.5)],
               fill=(150, 150, 165, 255), width=6)
    elif kind == "plasters":
        d.rounded_rectangle([s * 0.16, s * 0.2, s * 0.84, s * 0.66], radius=8, fill=fill, outline=rim, width=3)
        d.rounded_rectangle([s * 0.3, s * 0.3, s * 0.7, s * 0.56], radius=8, fill=(255, 240, 230, 255))
        d.line([s * 0.5, s * 0.32, s * 0.5, s * 0.54], fill=(220, 50, 60, 255), width=5)
        d.line([s * 0.4, s * 0.43, s * 0.6, s * 0.43], fill=(220, 50, 60, 255), width=5)
    label(d, (s / 2, s * 0.86), caption, (40, 40, 40))
    save(img, name)


def needle(name, size=(110, 40)):
    w, h = size
    img, d = canvas(w, h)
    d.line([8, h * 0.7, w - 10, h * 0.3], fill=(170, 175, 190, 255), width=5)
    d.ellipse([2, h * 0.7 - 6, 14, h * 0.7 + 6], outline=(120, 120, 140, 255), width=3)
    d.arc([-30, 0, 30, h * 1.6], 270, 360, fill=(40, 40, 120, 255), width=3)
    save(img, name)


def plaster(name, colour, pattern, size=(170, 70)):
    """A sticking plaster: a strip with a pad in the middle and a pattern."""
    w, h = size
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=h // 2, fill=_rgba(colour), outline=_darker(colour), width=3)
    d.rounded_rectangle([w * 0.34, h * 0.18, w * 0.66, h * 0.82], radius=8, fill=(255, 250, 240, 255))
    for k in range(6):
        x = w * (0.1 + 0.16 * k) if k < 3 else w * (0.72 + 0.09 * (k - 3))
        y = h * (0.35 if k % 2 else 0.65)
        c = _darker(colour, 0.75)
        if pattern == "hearts":
            d.polygon([(x, y + 7), (x - 7, y - 1), (x - 4, y - 6), (x, y - 3), (x + 4, y - 6), (x + 7, y - 1)], fill=c)
        elif pattern == "stars":
            d.polygon([(x + 7 * math.cos(-math.pi / 2 + math.pi * i / 5) * (1 if i % 2 == 0 else 0.45),
                        y + 7 * math.sin(-math.pi / 2 + math.pi * i / 5) * (1 if i % 2 == 0 else 0.45))
                       for i in range(10)], fill=(255, 255, 255, 255))
        elif pattern == "dots":
            d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=(250, 120, 60, 255))
        elif pattern == "stripes":
            d.line([x - 6, h * 0.15, x + 6, h * 0.85], fill=(255, 255, 255, 255), width=4)
        elif k < 3:
            d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=c)
    save(img, name)


def choice_tile(name, plaster_file, size=86):
    img, d = canvas(size, size)
    d.rounded_rectangle([0, 0, size - 1, size - 1], radius=14, fill=(255, 250, 240, 255),
                        outline=(190, 140, 90, 255), width=4)
    strip = Image.open(os.path.join(ROOT, plaster_file)).convert("RGBA").rotate(30, expand=True)
    strip.thumbnail((size - 12, size - 12))
    img.alpha_composite(strip, ((size - strip.width) // 2, (size - strip.height) // 2))
    save(img, name)


def xray_view(name, size, broken=True):
    """A dark blue x-ray film with the forearm's bone, broken in two."""
    w, h = size
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=20, fill=(25, 40, 90, 235), outline=(120, 160, 230, 255),
                        width=4)
    d.rounded_rectangle([w * 0.05, h * 0.3, w * 0.95, h * 0.7], radius=int(h * 0.2), fill=(60, 90, 160, 255))
    bone = (235, 240, 255, 255)
    d.rounded_rectangle([w * 0.1, h * 0.42, w * 0.47, h * 0.58], radius=8, fill=bone)
    d.polygon([(w * 0.53, h * 0.38), (w * 0.9, h * 0.44), (w * 0.9, h * 0.6), (w * 0.55, h * 0.56)], fill=bone)
    if broken:
        label(d, (w / 2, h * 0.15), "broken bone!", (255, 230, 120))
    save(img, name)


def bone(name, flip, size=(160, 46)):
    w, h = size
    img, d = canvas(w, h)
    white, rim = (240, 240, 250, 255), (150, 160, 190, 255)
    end = 0 if not flip else w - 40
    d.rounded_rectangle([10, h * 0.25, w - 10, h * 0.75], radius=8, fill=white, outline=rim, width=2)
    for dy in (0.02, 0.5):
        d.ellipse([end, h * dy, end + 36, h * dy + h * 0.48], fill=white, outline=rim, width=2)
    jag = w - 10 if not flip else 10
    d.polygon([(jag, h * 0.25), (jag + (-8 if not flip else 8), h * 0.5), (jag, h * 0.75)], fill=(25, 40, 90, 255))
    save(img, name)


def clamp(name, caption, size=(100, 70)):
    w, h = size
    img, d = canvas(w, h)
    d.arc([w * 0.1, h * 0.05, w * 0.9, h * 0.95], 200, 340, fill=(200, 205, 220, 255), width=9)
    d.arc([w * 0.1, h * 0.05, w * 0.9, h * 0.95], 20, 160, fill=(200, 205, 220, 255), width=9)
    d.ellipse([w * 0.44, h * 0.4, w * 0.56, h * 0.6], fill=(120, 120, 140, 255))
    label(d, (w / 2, h / 2 + 16), caption, (255, 255, 255))
    save(img, name)


def ring(name, size, colour, thickness):
    w, h = size
    img, d = canvas(w, h)
    d.ellipse([thickness // 2, thickness // 2, w - 1 - thickness // 2, h - 1 - thickness // 2],
              outline=_rgba(colour), width=thickness)
    save(img, name)


def pictures():
    backdrop("misc/fifthScene/room.png", (225, 240, 235), (190, 210, 200))
    base = "misc/fifthScene"
    for mood in ("calm", "ouch", "happy", "blink"):
        face(f"{base}/face_{mood}.png", mood)
    body(f"{base}/body.png")
    legs(f"{base}/legs.png")
    arm(f"{base}/armRight.png", 400)
    picture(f"{base}/armLeft.png", 46, 170, SKIN, "", "round")
    picture(f"{base}/tear.png", 12, 18, (120, 190, 250), "", "circle")
    splotches(f"{base}/mud.png", (220, 110), (120, 85, 45), 90, 0.3)
    splotches(f"{base}/blood.png", (150, 66), (190, 25, 35), 60, 1.7)
    clean_patch(f"{base}/clean.png")
    dashed_line(f"{base}/cutLine.png")
    slit(f"{base}/cutOpen.png")
    torn_edge(f"{base}/torn.png")
    stitch(f"{base}/stitch.png")
    needle(f"{base}/needle.png")
    xray_view(f"{base}/xrayScreen.png", (300, 170))
    picture(f"{base}/xrayScan.png", 8, 150, (150, 255, 180), "", "box")
    picture(f"{base}/tray.png", 190, 150, (200, 215, 230), "", "round")
    ring(f"{base}/zone.png", (100, 100), (255, 255, 255), 6)
    ring(f"{base}/roundstar.png", (120, 120), (255, 120, 200), 8)
    picture(f"{base}/plasterPanel.png", *GRID_SIZE, (255, 245, 230), "Pick a plaster", "round", (150, 100, 60))
    for j, (colour, pattern) in enumerate(PLASTERS, start=1):
        plaster(f"misc/AppliedPlaster/{j}.png", colour, pattern)
        choice_tile(f"{base}/plasterChoice{j}.png", f"misc/AppliedPlaster/{j}.png")
    kinds = ["cotton", "xray", "swab", "scalpel", "scissors", "snips", "plasters"]
    for i, (kind, colour, caption) in enumerate(zip(kinds, TOOL_COLOURS, TOOL_NAMES)):
        tool_icon(f"{base}/tool{i}.png", kind, colour, caption)
    xray_view(f"{base}/closeUp.png", (460, 300), broken=False)
    bone(f"{base}/boneLeft.png", False)
    bone(f"{base}/boneRight.png", True)
    clamp(f"{base}/clampTool.png", "clamp")
    clamp(f"{base}/clampOn.png", "tap!")
    plaster(f"{base}/boneStrip.png", (250, 250, 250), "plain", (150, 54))
    plaster(f"{base}/boneWrap.png", (250, 250, 250), "plain", (200, 80))
    ring(f"{base}/flash.png", (120, 120), (255, 240, 150), 10)
    picture(f"{base}/shelf.png", 150, 90, (60, 80, 130), "", "round")


def sounds():
    tone("sounds/scissor0dragged.mp3", 1300, 160)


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


def zone_ring(name, x, y, w, h):
    """A target ring over the wound; the scene timeline shows it while its step waits."""
    return sprite(name, "fifthScene/zone.png", x, y, scale=[w / 100, h / 100], opacity=110, visible=False, z=6)


# The ring of each tool's zone shows from its highlight until its step fires.
ZONE_WINDOWS = {1: (110, 165), 2: (290, 335), 3: (375, 440), 4: (620, 710), 5: (765, 810)}


def fifth_scene():
    wx, wy = WOUND
    children = [
        sprite("room", "fifthScene/room.png", 0, 0, anchor=[0, 0], scale=10),
        {"name": "Girl", "position": list(GIRL_AT), "file": "fifthGirl.csb", "z": 1},
        sprite("item3", "fifthScene/clean.png", wx, wy, opacity=0, z=2),
        sprite("item2", "fifthScene/blood.png", wx, wy, z=3),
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
        marker("dummy6", wx, wy, 10, 10),
        zone_ring("stitchNeedle", wx, wy, 190, 70),
        sprite("AppledPluster", "AppliedPlaster/1.png", wx, wy, visible=False, z=8),
        sprite("xrayScreen", "fifthScene/xrayScreen.png", wx, wy + 10, visible=False, z=9),
        sprite("xrayScan", "fifthScene/xrayScan.png", wx - 130, wy + 10, visible=False, z=9),
        sprite("cutterFx", "fifthScene/tool3.png", wx - 90, wy + 40, visible=False, scale=0.8, z=9),
        sprite("roundstar", "fifthScene/roundstar.png", wx, wy, visible=False, z=9),
        sprite("tray", "fifthScene/tray.png", *TRAY, z=9),
    ]
    children += [sprite(f"stitch{k}", "fifthScene/stitch.png", wx - 60 + 40 * k, wy, visible=False, z=7)
                 for k in range(4)]
    children += [sprite(f"btn{i}", f"fifthScene/tool{i}.png", x, y, z=10) for i, (x, y) in enumerate(TOOL_HOMES)]
    children += [
        sprite("needle", "fifthScene/needle.png", *NEEDLE_HOME, visible=False, z=10),
        {"name": "bonejoiningBg", "position": [0, 0], "size": [960, 640], "file": "fifthBonejoining.csb", "z": 12},
        {"name": "plastergrid", "position": list(GRID_AT), "size": list(GRID_SIZE), "visible": False, "z": 13,
         "children": [sprite("panel", "fifthScene/plasterPanel.png", GRID_SIZE[0] / 2, GRID_SIZE[1] / 2)] + [
             sprite(f"btn{j}", f"fifthScene/plasterChoice{j + 1}.png", 60 + 95 * j, 62, z=1) for j in range(5)]},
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
        visibility("tornLeft", (0, False), (555, True)),
        visibility("tornRight", (0, False), (555, True)),
        # The scissors snip where they were dropped and the torn edges fall away.
        track("btn4", "rotation", [[0, 0], [710, 0], [722, -25], [734, 15], [746, -25], [758, 0]]),
        track("tornLeft", "position", [[0, wx - 70, wy + 10], [720, wx - 70, wy + 10], [760, wx - 100, wy - 160]]),
        track("tornLeft", "opacity", [[0, 255], [720, 255], [760, 0]]),
        track("btn5", "rotation", [[0, 0], [810, 0], [822, 25], [834, -15], [846, 25], [858, 0]]),
        track("tornRight", "position", [[0, wx + 70, wy + 10], [820, wx + 70, wy + 10], [860, wx + 100, wy - 160]]),
        track("tornRight", "opacity", [[0, 255], [820, 255], [860, 0]]),
        # Under the close-up the scissors are cleared away.
        track("btn4", "opacity", [[0, 255], [870, 255], [900, 0]]),
        track("btn5", "opacity", [[0, 255], [870, 255], [900, 0]]),
        # The needle shows only outside the stitches, when the game shows it too.
        visibility("needle", (0, False), (920, True), (STITCH_FRAMES[0][0], False), (NEEDLE_OUT[0], True),
                   (NEEDLE_OUT[1], False)),
        track("needle", "opacity", [[0, 0], [920, 0], [950, 255], [NEEDLE_OUT[0], 255], [NEEDLE_OUT[1] - 5, 0]]),
        visibility("stitchNeedle", (0, False), (920, True), (NEEDLE_OUT[0], False)),
    ]
    tracks += [visibility(f"stitch{k}", (0, False), (first, True)) for k, (first, _) in enumerate(STITCH_FRAMES)]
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
                                  [300, "fifthScene/face_calm.png"], [340, "fifthScene/face_blink.png"],
                                  [346, "fifthScene/face_calm.png"], [410, "fifthScene/face_happy.png"]]),
        track("face", "rotation", [[0, 0], [200, 0], [215, -6], [230, 6], [245, -6], [260, 0], [275, 6],
                                   [290, 0]]),
        track("face", "position", [[0, 0, 180], [410, 0, 180], [430, 0, 195], [455, 0, 180], [480, 0, 195],
                                   [500, 0, 180]]),
        visibility("face/tear", (0, False), (200, True), (290, False)),
        track("face/tear", "position", [[0, 50, 70], [200, 50, 70], [290, 52, 30]]),
    ]
    scene("fifthGirl.csb", children, size=(0, 0), fps=FPS,
          animations=[anim("Expe2", 200, 290), anim("Expe1", 300, 400), anim("Expe3", 410, 500)], tracks=tracks)


def fifth_bonejoining():
    gx, gy = BONE_GAP
    cx, cy = CLOSE_UP
    children = [
        sprite("xrayBg", "fifthScene/closeUp.png", cx, cy, visible=False),
        sprite("shelf", "fifthScene/shelf.png", 394, 100, visible=False),
        {"name": "bones", "position": [0, 0], "visible": False, "z": 1, "children": [
            sprite("boneLeft", "fifthScene/boneLeft.png", 400, gy, rotation=-20),
            sprite("boneRight", "fifthScene/boneRight.png", 575, gy, rotation=20)]},
        sprite("dummy", "fifthScene/zone.png", gx, gy, scale=[1.2, 1.0], opacity=150, visible=False, z=2),
        sprite("Scissor", "fifthScene/clampOn.png", gx, gy, visible=False, z=3),
        sprite("joinFlash", "fifthScene/flash.png", gx, gy, visible=False, z=4),
        sprite("plasterWrap", "fifthScene/boneWrap.png", gx, gy, visible=False, z=4),
        sprite("item0", "fifthScene/clampTool.png", *CLAMP_HOME, scale=0, z=5),
        sprite("item1", "fifthScene/boneStrip.png", *STRIP_HOME, scale=0, z=5),
    ]
    animations = [anim("XrayBgCome", 1, 40), anim("itemAni0", 100, 150), anim("ScissorShow", 170, 220)]
    animations += [anim(f"BoneJoin{k}", 230 + 40 * k, 260 + 40 * k) for k in range(3)]
    animations += [anim("plasterCome", 350, 390), anim("itemAni1", 400, 470), anim("plasterApply", 490, 530),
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
        visibility("dummy", (0, False), (40, True), (170, False), (390, True), (490, False)),
        # The clamp closes on the break; each tap squeezes the bones closer.
        visibility("Scissor", (0, False), (170, True), (530, False)),
        track("Scissor", "scale", [[0, 0, 0], [170, 0, 0], [195, 1.2, 1.2], [220, 1, 1]] + [
            key for k in range(3) for key in ([230 + 40 * k, 1, 1], [240 + 40 * k, 0.8, 0.8], [260 + 40 * k, 1, 1])]),
        track("bones/boneLeft", "rotation", [[0, -20], [230, -20], [260, -13], [270, -13], [300, -6], [310, -6],
                                             [340, 0]]),
        track("bones/boneRight", "rotation", [[0, 20], [230, 20], [260, 13], [270, 13], [300, 6], [310, 6],
                                              [340, 0]]),
        track("bones/boneLeft", "position", [[0, 400, gy], [230, 400, gy], [340, 410, gy]]),
        track("bones/boneRight", "position", [[0, 575, gy], [230, 575, gy], [340, 560, gy]]),
        visibility("joinFlash", (0, False), (310, True), (345, False)),
        track("joinFlash", "scale", [[0, 0.3, 0.3], [310, 0.3, 0.3], [340, 1.6, 1.6]]),
        visibility("plasterWrap", (0, False), (490, True), (575, False)),
        track("plasterWrap", "scale", [[0, 0, 1], [490, 0, 1], [530, 1, 1]]),
    ]
    scene("fifthBonejoining.csb", children, fps=FPS, animations=animations, tracks=tracks)


# The paths, by number: from where the gesture starts to where it ends.
HAND_PATHS = [
    (TRAY, WOUND),                               # 0 a tool (or the needle) onto the wound
    ((WOUND[0] + 80, WOUND[1] - 60), (WOUND[0], WOUND[1] + 4)),  # 1 tap the line to cut
    (CLAMP_HOME, BONE_GAP),                      # 2 the clamp (then the strip) onto the break
    ((BONE_GAP[0] + 70, BONE_GAP[1] - 80), BONE_GAP),  # 3 tap the clamp
]
HAND_SPAN = 70


def fifth_hand_pointer():
    animations, keys = [], []
    for k, ((x0, y0), (x1, y1)) in enumerate(HAND_PATHS):
        first = k * HAND_SPAN
        animations.append(anim(f"HandPosition{k}", first, first + 60))
        keys += [[first, x0, y0], [first + 8, x0, y0], [first + 48, x1, y1], [first + 60, x1, y1]]
    scene("fifthHandPointerBg.csb", [], fps=FPS, animations=animations, tracks=[track("", "position", keys)])


if __name__ == "__main__":
    pictures()
    sounds()
    fifth_scene()
    fifth_girl()
    fifth_bonejoining()
    fifth_hand_pointer()
