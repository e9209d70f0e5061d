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
import os

from PIL import Image, ImageDraw, ImageFont

from frontend import anim, scene, sprite, track
from standin import ROOT, particles, picture, tone

# --- drawing ----------------------------------------------------------------------------------


def _canvas(width, height):
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def _save(img, name):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def _mix(a, b, f):
    return tuple(int(x + (y - x) * f) for x, y in zip(a[:3], b[:3]))


def _darker(color, f=0.6):
    return tuple(int(c * f) for c in color[:3])


def _label(d, xy, text, fill):
    font = ImageFont.load_default()
    tw, th = d.textbbox((0, 0), text, font=font)[2:]
    d.text((xy[0] - tw / 2, xy[1] - th / 2), text, fill=fill, font=font)


def _polygon(cx, cy, radius, sides, turn=0.0):
    return [(cx + radius * math.cos(turn + 2 * math.pi * k / sides),
             cy + radius * math.sin(turn + 2 * math.pi * k / sides)) for k in range(sides)]


def _gem_outline(shape, size):
    """The outline of a cut stone centred in a square of `size`."""
    c, r = size / 2, size * 0.42
    if shape == "round":
        return _polygon(c, c, r, 32)
    if shape == "oval":
        return [(c + r * 0.72 * math.cos(a), c + r * math.sin(a))
                for a in (2 * math.pi * k / 32 for k in range(32))]
    if shape == "heart":
        points = []
        for k in range(40):
            t = 2 * math.pi * k / 40
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            points.append((c + x * r / 17, c - y * r / 17 + r * 0.1))
        return points
    if shape == "drop":
        points = [(c, c - r)]
        for k in range(25):
            a = math.pi * k / 24
            points.append((c + r * 0.75 * math.cos(a), c + r * 0.3 + r * 0.7 * math.sin(a)))
        return points[:1] + points[1:][::-1]
    if shape == "square":
        return _polygon(c, c, r, 4, math.pi / 4)
    return _polygon(c, c, r, 6)


def gem(name, color, shape, finish, size=200):
    """A cut stone: "shine" sparkles, "polish" is its milky matte layer and
    "rough" the grey rock round it before drilling."""
    img, d = _canvas(size, size)
    outline = _gem_outline(shape, size)
    c = size / 2
    if finish == "rough":
        rock = [(c + (x - c) * 1.12 + 6 * math.sin(7 * i), c + (y - c) * 1.12 + 6 * math.cos(5 * i))
                for i, (x, y) in enumerate(outline)]
        d.polygon(rock, fill=_mix(color, (120, 115, 110), 0.75) + (255,), outline=(80, 75, 70, 255))
        for i in range(60):
            x = c + (size * 0.36) * math.sin(i * 2.4) * ((i % 7) / 7)
            y = c + (size * 0.36) * math.cos(i * 1.7) * ((i % 5) / 5)
            d.ellipse([x - 3, y - 3, x + 3, y + 3], fill=(90, 85, 80, 255))
        _label(d, (c, c), "rough", (240, 240, 240))
    elif finish == "polish":
        d.polygon(outline, fill=_mix(color, (230, 230, 230), 0.55) + (255,))
        _label(d, (c, c + size * 0.2), "matte", (90, 90, 90))
    else:
        d.polygon(outline, fill=tuple(color) + (255,), outline=_darker(color) + (255,), width=5)
        inner = [(c + (x - c) * 0.55, c + (y - c) * 0.55) for x, y in outline]
        d.polygon(inner, fill=_mix(color, (255, 255, 255), 0.35) + (255,))
        for (x0, y0), (x1, y1) in zip(outline[::4], inner[::4]):
            d.line([x0, y0, x1, y1], fill=_mix(color, (255, 255, 255), 0.5) + (255,), width=2)
        for sx, sy, s in ((0.36, 0.34, 12), (0.62, 0.6, 7)):
            x, y = size * sx, size * sy
            d.polygon([(x, y - s), (x + s / 3, y - s / 3), (x + s, y), (x + s / 3, y + s / 3), (x, y + s),
                       (x - s / 3, y + s / 3), (x - s, y), (x - s / 3, y - s / 3)], fill=(255, 255, 255, 255))
    _save(img, name)


def dust(name, size=200):
    """Drill dust over the stone; its opacity is the drilling's progress."""
    img, d = _canvas(size, size)
    for i in range(220):
        a, r = i * 2.39996, size * 0.45 * math.sqrt((i % 97) / 97)
        x, y = size / 2 + r * math.cos(a), size / 2 + r * math.sin(a)
        s = 2 + i % 4
        d.ellipse([x - s, y - s, x + s, y + s], fill=(160, 140, 110, 230))
    d.ellipse([size / 2 - 12, size * 0.12 - 12, size / 2 + 12, size * 0.12 + 12], fill=(60, 50, 40, 255))
    _save(img, name)


def sheen(name, size=200):
    """The wet gloss that rubbing leaves."""
    img, d = _canvas(size, size)
    for k in range(5):
        x = size * (0.15 + 0.17 * k)
        d.line([x, size * 0.85, x + size * 0.3, size * 0.15], fill=(255, 255, 255, 200), width=9 - k)
    _save(img, name)


def necklace(name, color, bead, size=(200, 160)):
    """A chain hanging as a U from both top corners to a bail at the bottom
    centre, where the stone hangs."""
    w, h = size
    img, d = _canvas(w, h)
    points = [(w * t, 4 + (h - 26) * (1 - (2 * t - 1) ** 2)) for t in (k / 18 for k in range(19))]
    d.line(points, fill=_darker(color) + (255,), width=4)
    for i, (x, y) in enumerate(points):
        r = 7 if bead == "pearl" else 6
        if bead == "link":
            d.ellipse([x - 8, y - 5, x + 8, y + 5], outline=tuple(color) + (255,), width=3)
        elif bead == "mixed":
            c = [(230, 60, 80), (60, 160, 230), (250, 210, 60)][i % 3]
            d.ellipse([x - r, y - r, x + r, y + r], fill=c + (255,))
        elif bead == "cord":
            d.ellipse([x - 3, y - 3, x + 3, y + 3], fill=tuple(color) + (255,))
        else:
            d.ellipse([x - r, y - r, x + r, y + r], fill=tuple(color) + (255,), outline=_darker(color) + (255,))
    d.ellipse([w / 2 - 9, h - 20, w / 2 + 9, h - 2], outline=(230, 190, 60, 255), width=4)
    _save(img, name)


def earring(name, color, charm, size=(80, 110)):
    w, h = size
    img, d = _canvas(w, h)
    d.arc([w / 2 - 12, 0, w / 2 + 12, 24], 180, 360 + 90, fill=(230, 190, 60, 255), width=4)
    d.line([w / 2, 12, w / 2, 34], fill=(230, 190, 60, 255), width=4)
    cx, cy, r = w / 2, 34 + (h - 34) / 2, (h - 38) / 2
    fill, rim = tuple(color) + (255,), _darker(color) + (255,)
    if charm == "star":
        star = [(cx + (r if k % 2 == 0 else r * 0.45) * math.cos(-math.pi / 2 + math.pi * k / 5),
                 cy + (r if k % 2 == 0 else r * 0.45) * math.sin(-math.pi / 2 + math.pi * k / 5)) for k in range(10)]
        d.polygon(star, fill=fill, outline=rim)
    elif charm == "hoop":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=fill, width=10)
    elif charm == "heart":
        side = 2.3 * r
        d.polygon([(x - side / 2 + cx, y - side / 2 + cy) for x, y in _gem_outline("heart", side)], fill=fill)
    elif charm == "tassel":
        for k in range(-3, 4):
            d.line([cx, cy - r, cx + k * 7, cy + r], fill=fill, width=4)
        d.ellipse([cx - 10, cy - r - 10, cx + 10, cy - r + 10], fill=rim)
    elif charm == "moon":
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill)
        d.ellipse([cx - r * 0.4, cy - r, cx + r * 1.4, cy + r * 0.9], fill=(0, 0, 0, 0))
    else:
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill, outline=rim, width=4)
        d.ellipse([cx - r * 0.5, cy - r * 0.6, cx - r * 0.1, cy - r * 0.2], fill=(255, 255, 255, 255))
    _save(img, name)


def hand_item(name, color, kind, size=110):
    img, d = _canvas(size, size)
    s, fill, rim = size, tuple(color) + (255,), _darker(color) + (255,)
    if kind == "bag":
        d.arc([s * 0.3, s * 0.05, s * 0.7, s * 0.5], 180, 360, fill=rim, width=6)
        d.rounded_rectangle([s * 0.12, s * 0.3, s * 0.88, s * 0.95], radius=12, fill=fill, outline=rim, width=4)
        _label(d, (s / 2, s * 0.62), "bag", (255, 255, 255))
    elif kind == "flower":
        d.line([s / 2, s * 0.45, s / 2, s], fill=(60, 150, 60, 255), width=6)
        for k in range(6):
            a = 2 * math.pi * k / 6
            x, y = s / 2 + s * 0.2 * math.cos(a), s * 0.3 + s * 0.2 * math.sin(a)
            d.ellipse([x - s * 0.13, y - s * 0.13, x + s * 0.13, y + s * 0.13], fill=fill)
        d.ellipse([s * 0.4, s * 0.2, s * 0.6, s * 0.4], fill=(250, 220, 60, 255))
    elif kind == "fan":
        d.pieslice([s * 0.02, s * 0.05, s * 0.98, s * 1.0], 200, 340, fill=fill, outline=rim, width=3)
        for k in range(7):
            a = math.radians(200 + 140 * k / 6)
            d.line([s / 2, s * 0.52, s / 2 + s * 0.48 * math.cos(a), s * 0.52 + s * 0.48 * math.sin(a)],
                   fill=rim, width=2)
        d.line([s / 2, s * 0.52, s / 2, s], fill=rim, width=6)
    elif kind == "wand":
        d.line([s * 0.5, s * 0.4, s * 0.5, s], fill=(150, 100, 60, 255), width=6)
        star = [(s / 2 + (s * 0.3 if k % 2 == 0 else s * 0.13) * math.cos(-math.pi / 2 + math.pi * k / 5),
                 s * 0.3 + (s * 0.3 if k % 2 == 0 else s * 0.13) * math.sin(-math.pi / 2 + math.pi * k / 5))
                for k in range(10)]
        d.polygon(star, fill=fill, outline=rim)
    elif kind == "umbrella":
        d.pieslice([s * 0.05, s * 0.05, s * 0.95, s * 0.75], 180, 360, fill=fill, outline=rim, width=3)
        d.line([s / 2, s * 0.4, s / 2, s * 0.95], fill=rim, width=5)
        d.arc([s * 0.5, s * 0.85, s * 0.7, s * 1.0], 0, 180, fill=rim, width=5)
    else:
        d.line([s / 2, s * 0.6, s / 2, s], fill=rim, width=8)
        d.ellipse([s * 0.2, s * 0.05, s * 0.8, s * 0.65], fill=fill, outline=rim, width=5)
        d.ellipse([s * 0.3, s * 0.15, s * 0.7, s * 0.55], fill=(220, 240, 255, 255))
    _save(img, name)


def grid_icon(name, source, size=90):
    """The small picture of a wear item in the grid: the item on a tile."""
    img, d = _canvas(size, size)
    d.rounded_rectangle([0, 0, size - 1, size - 1], radius=14, fill=(255, 250, 240, 255),
                        outline=(200, 150, 170, 255), width=4)
    item = Image.open(os.path.join(ROOT, source)).convert("RGBA")
    item.thumbnail((size - 16, size - 16))
    img.alpha_composite(item, ((size - item.width) // 2, (size - item.height) // 2))
    _save(img, name)


# --- the girls --------------------------------------------------------------------------------

GIRLS = [  # name, dress, hair, skin
    ("Lily", (240, 110, 160), (120, 70, 40), (255, 214, 185)),
    ("Zoe", (70, 130, 230), (30, 30, 40), (240, 200, 170)),
    ("Mia", (90, 190, 110), (240, 200, 90), (255, 222, 200)),
    ("Ana", (160, 90, 210), (200, 70, 40), (250, 210, 180)),
    ("Ivy", (250, 150, 50), (60, 40, 30), (170, 115, 80)),
]
LEGS_SIZE = (200, 280)
TORSO_SIZE = (150, 150)
FACE_SIZE = (170, 180)
EAR = (26, 86)  # the ear in the face picture, from its bottom-left corner


def girl_face(name, hair, skin, size=FACE_SIZE):
    w, h = size
    img, d = _canvas(w, h)
    skin, hair = tuple(skin) + (255,), tuple(hair) + (255,)
    d.ellipse([w * 0.12, h * 0.02, w * 0.88, h * 0.78], fill=hair)  # hair behind the head
    d.rectangle([w * 0.38, h * 0.7, w * 0.62, h], fill=skin)  # neck
    ear_x, ear_y = EAR[0], h - EAR[1]
    d.ellipse([ear_x - 12, ear_y - 16, ear_x + 12, ear_y + 16], fill=skin, outline=_darker(skin) + (255,))
    d.ellipse([w - ear_x - 12, ear_y - 16, w - ear_x + 12, ear_y + 16], fill=skin)
    d.ellipse([w * 0.18, h * 0.12, w * 0.82, h * 0.8], fill=skin, outline=_darker(skin, 0.8) + (255,), width=2)
    d.chord([w * 0.16, h * 0.04, w * 0.84, h * 0.5], 180, 360, fill=hair)  # fringe
    for ex in (0.38, 0.62):
        x, y = w * ex, h * 0.48
        d.ellipse([x - 9, y - 11, x + 9, y + 11], fill=(40, 30, 30, 255))
        d.ellipse([x - 4, y - 7, x + 1, y - 2], fill=(255, 255, 255, 255))
    for cx in (0.3, 0.7):
        d.ellipse([w * cx - 10, h * 0.58, w * cx + 10, h * 0.64], fill=(250, 150, 150, 200))
    d.arc([w * 0.4, h * 0.55, w * 0.6, h * 0.68], 20, 160, fill=(190, 60, 70, 255), width=4)
    _save(img, name)


def girl_legs(name, girl, dress, skin, size=LEGS_SIZE):
    w, h = size
    img, d = _canvas(w, h)
    skin = tuple(skin) + (255,)
    for x in (0.38, 0.62):
        d.rectangle([w * x - 13, h * 0.2, w * x + 13, h * 0.72], fill=skin)
        d.rounded_rectangle([w * x - 20, h * 0.9, w * x + 22, h - 1], radius=8, fill=(120, 50, 60, 255))
        d.rectangle([w * x - 13, h * 0.72, w * x + 13, h * 0.92], fill=skin)
    d.polygon([(w * 0.28, 0), (w * 0.72, 0), (w * 0.98, h * 0.62), (w * 0.02, h * 0.62)],
              fill=tuple(dress) + (255,), outline=_darker(dress) + (255,))
    for k in range(1, 6):
        d.line([w * (0.28 + 0.073 * k), 4, w * (0.02 + 0.16 * k), h * 0.6], fill=_darker(dress, 0.8) + (255,),
               width=2)
    _label(d, (w / 2, h * 0.3), girl, (255, 255, 255))
    _save(img, name)


def girl_torso(name, dress, skin, size=TORSO_SIZE):
    w, h = size
    img, d = _canvas(w, h)
    d.rounded_rectangle([w * 0.06, 0, w * 0.94, h - 1], radius=26, fill=tuple(dress) + (255,),
                        outline=_darker(dress) + (255,), width=3)
    d.chord([w * 0.3, -h * 0.2, w * 0.7, h * 0.22], 0, 180, fill=tuple(skin) + (255,))  # neckline
    d.rectangle([w * 0.06, h * 0.82, w * 0.94, h], fill=_darker(dress, 0.8) + (255,))  # waist band
    _save(img, name)


def girl_pictures(k, girl, dress, hair, skin):
    base = f"misc/last/girl{k}"
    girl_face(f"{base}/face.png", hair, skin)
    girl_legs(f"{base}/legs.png", girl, dress, skin)
    girl_torso(f"{base}/torso.png", dress, skin)
    picture(f"{base}/armUp.png", 34, 100, skin, "", "round")
    picture(f"{base}/armDown.png", 30, 96, skin, "", "round")
    picture(f"{base}/hand.png", 34, 34, skin, "", "circle")
    portrait(f"misc/last/girlbtn{k}.png", girl, dress, hair, skin)


def portrait(name, girl, dress, hair, skin, size=(150, 200)):
    w, h = size
    img, d = _canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=18, fill=(255, 248, 235, 255), outline=_darker(dress) + (255,),
                        width=5)
    d.pieslice([w * 0.12, h * 0.62, w * 0.88, h * 1.3], 180, 360, fill=tuple(dress) + (255,))
    d.ellipse([w * 0.2, h * 0.1, w * 0.8, h * 0.62], fill=tuple(hair) + (255,))
    d.ellipse([w * 0.27, h * 0.17, w * 0.73, h * 0.62], fill=tuple(skin) + (255,))
    d.chord([w * 0.25, h * 0.12, w * 0.75, h * 0.38], 180, 360, fill=tuple(hair) + (255,))
    for ex in (0.41, 0.59):
        d.ellipse([w * ex - 5, h * 0.4 - 6, w * ex + 5, h * 0.4 + 6], fill=(40, 30, 30, 255))
    d.arc([w * 0.42, h * 0.45, w * 0.58, h * 0.53], 20, 160, fill=(190, 60, 70, 255), width=3)
    _label(d, (w / 2, h * 0.86), girl, (255, 255, 255))
    _save(img, name)


def girl_scene(k):
    """lastgirl<k>.csb: the figure with the nodes the level dresses, each
    reached through its parent: mainB, midB, upBodyB, then the chain, the
    stone, the earring and the hand item."""
    base = f"last/girl{k}"
    arm = {"name": "armRight", "position": [62, -4], "children": [
        sprite("armUpRight", f"{base}/armUp.png", 0, 0, anchor=[0.5, 1], rotation=-14, children=[
            sprite("armdown", f"{base}/armDown.png", 17, 8, anchor=[0.5, 1], rotation=4, children=[
                sprite("hand", f"{base}/hand.png", 15, 4, z=1, children=[
                    sprite("Hunter", "stoneSelection/AppledItem2/1.png", 17, 17, anchor=[0.5, 0.8],
                           rotation=10, visible=False)])])])]}
    upper_body = {"name": "upBodyB", "position": [TORSO_SIZE[0] / 2, TORSO_SIZE[1] - 6], "children": [
        sprite("armLeft", f"{base}/armUp.png", -62, -4, anchor=[0.5, 1], rotation=12, z=-1),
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
TOOL_NAMES = ["Drill", "Sandpaper", "Polish", "Chains"]
TOOL_COLOURS = [(150, 160, 175), (230, 190, 120), (140, 200, 230), (200, 120, 170)]
OFFSTAGE_X = 1100
# Initial opacities: each rubbing stage runs until its node passes 239
# (rising) or 21 (falling), one step a move: about 90 moves each.
DUST_OPACITY = 150
SHEEN_OPACITY = 150
POLISH_OPACITY = 110

GIRL_BUTTONS = [(150 + 165 * k, 300) for k in range(5)]
GIRL_AT = (440, 8)
GIRL_OFFSTAGE = (-420, 8)
TABS = [(275, 430), (275, 290)]
GRID_AT = (125, 265)  # the grid's centre; its content starts at (50, 30)
GRID_SIZE = (150, 470)

FPS = 60


def stone_pictures():
    for j, (colour, cut) in enumerate(STONES, start=1):
        gem(f"misc/stoneSelection/stonewithsine/{j}.png", colour, cut, "shine")
        gem(f"misc/stoneSelection/PolishStone/{j}.png", colour, cut, "polish")
        gem(f"misc/stoneSelection/UnpolishStone/{j}.png", colour, cut, "rough")
    for i, (colour, bead) in enumerate(CHAINS, start=1):
        necklace(f"misc/stoneSelection/chain/{i}.png", colour, bead)
    for folder, kinds, draw in (("AppledItem1", EARRINGS, earring), ("AppledItem2", HAND_ITEMS, hand_item)):
        for n, (colour, kind) in enumerate(kinds, start=1):
            draw(f"misc/stoneSelection/{folder}/{n}.png", colour, kind)
            grid_icon(f"misc/stoneSelection/{folder}/Small/{n}.png", f"misc/stoneSelection/{folder}/{n}.png")


def scene_pictures():
    workshop = Image.new("RGBA", (96, 64), (120, 80, 50, 255))
    d = ImageDraw.Draw(workshop)
    d.rectangle([0, 0, 95, 30], fill=(235, 220, 200, 255))
    for y in range(34, 64, 7):
        d.line([0, y, 95, y], fill=(100, 65, 40, 255))
    _save(workshop, "misc/last/workshop.png")

    room, d = _canvas(480, 320)
    d.rectangle([0, 0, 479, 200], fill=(250, 215, 225, 255))
    for x in range(0, 480, 40):
        d.line([x, 0, x, 200], fill=(245, 200, 215, 255), width=8)
    d.rectangle([0, 200, 479, 319], fill=(200, 150, 110, 255))
    d.rounded_rectangle([370, 40, 450, 200], radius=30, fill=(210, 235, 250, 255), outline=(200, 160, 60, 255),
                        width=6)
    _save(room, "misc/last/room.png")

    drape, d = _canvas(50, 640)
    d.rectangle([0, 0, 49, 639], fill=(170, 30, 50, 255))
    for x in (10, 25, 40):
        d.line([x, 0, x, 639], fill=(120, 15, 35, 255), width=4)
    _save(drape, "misc/last/drape.png")
    valance, d = _canvas(960, 36)
    for x in range(0, 960, 60):
        d.pieslice([x, -36, x + 60, 34], 0, 180, fill=(170, 30, 50, 255), outline=(230, 190, 60, 255))
    _save(valance, "misc/last/valance.png")

    dust("misc/last/dust.png")
    sheen("misc/last/sheen.png")
    for i, (name, colour) in enumerate(zip(TOOL_NAMES, TOOL_COLOURS)):
        picture(f"misc/last/tool{i}.png", 150, 100, colour, name, "round", (40, 40, 40))
    picture("misc/last/board.png", 700, 380, (250, 240, 220), "", "round")
    picture("misc/last/stoneTitle.png", 300, 60, (120, 70, 150), "Pick a stone", "round")
    picture("misc/last/chainPanel.png", 660, 150, (250, 240, 220), "", "round")
    picture("misc/last/girlTitle.png", 360, 60, (220, 80, 140), "Who wears the pendant?", "round")
    picture("misc/last/gridPanel.png", *GRID_SIZE, (255, 240, 245), "", "round")
    picture("misc/last/arrowUp.png", 56, 30, (220, 80, 140), "^", "round")
    picture("misc/last/arrowDown.png", 56, 30, (220, 80, 140), "v", "round")
    picture("misc/last/tabEarrings.png", 110, 110, (250, 200, 220), "Earrings", "circle", (120, 30, 70))
    picture("misc/last/tabHandItems.png", 110, 110, (210, 230, 250), "Hand items", "circle", (30, 60, 120))
    picture("misc/capture.png", 80, 80, (60, 60, 70), "Photo", "round")
    picture("misc/cross.png", 40, 40, (220, 50, 50), "X", "circle")
    picture("misc/save.png", 40, 40, (60, 170, 90), "Save", "circle")
    picture("particles/lastSparkle.png", 14, 14, (255, 255, 255), "", "circle")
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


def last_scene():
    sx, sy = STONE
    stone = sprite("stone1", "stoneSelection/stonewithsine/1.png", sx, sy, visible=False, z=6, children=[
        sprite("chain", "stoneSelection/chain/1.png", 100, 170, anchor=[0.5, 0], visible=False, z=-1),
        sprite("stone2", "stoneSelection/PolishStone/1.png", 100, 100, opacity=POLISH_OPACITY, z=1),
        sprite("stone3", "stoneSelection/UnpolishStone/1.png", 100, 100, z=2),
    ])
    chain_grid = sprite("ChainGrid", "last/chainPanel.png", 60, 20, anchor=[0, 0], visible=False, z=10,
                        children=[sprite(f"btn{i}", f"stoneSelection/chain/{i + 1}.png", 66 + 132 * i, 75,
                                         scale=0.6) for i in range(5)])
    children = [
        sprite("bg", "last/workshop.png", 0, 0, anchor=[0, 0], scale=10),
        holder("dressUpBg", "lastSceneDressUp.csb", visible=False, z=3),
        holder("stoneSelectionbg", "lastSceneStoneSelection.csb", z=5),
        stone,
        sprite("dummy0", "last/dust.png", sx, sy, opacity=DUST_OPACITY, visible=False, z=7),
        sprite("dummy1", "last/sheen.png", sx, sy, opacity=SHEEN_OPACITY, visible=False, z=7),
        marker("dummy2", sx, sy, 200, 200, z=7),
        marker("dummy3", sx, sy, 10, 10, z=7),
    ]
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
    scene("lastScene.csb", children, animations=animations, tracks=tracks)


def curtain():
    sway = [[0, 1, 1], [60, 1.15, 1], [120, 1, 1]]
    scene("lastSceneCurtin.csb", [
        sprite("drapeLeft", "last/drape.png", 0, 640, anchor=[0, 1]),
        sprite("drapeRight", "last/drape.png", 960, 640, anchor=[1, 1]),
        sprite("valance", "last/valance.png", 480, 640, anchor=[0.5, 1], z=1),
    ], animations=[anim("CurtinAni", 0, 120)],
        tracks=[track("drapeLeft", "scale", sway), track("drapeRight", "scale", sway)])


def stone_selection():
    children = [sprite("board", "last/board.png", 480, 300, opacity=0),
                sprite("title", "last/stoneTitle.png", 480, 530, scale=0)]
    children += [sprite(f"stone{j}", f"stoneSelection/stonewithsine/{j}.png", x, y, scale=0)
                 for j, (x, y) in enumerate(STONE_CHOICES, start=1)]
    tracks = [track("board", "opacity", [[0, 0], [20, 255]]),
              track("title", "scale", [[0, 0, 0], [20, 0, 0], [40, 1, 1]])]
    for j in range(1, 7):
        pop = 10 + 6 * j
        tracks.append(track(f"stone{j}", "scale", [[0, 0, 0], [pop, 0, 0], [pop + 15, 0.7, 0.7], [pop + 22, 0.6, 0.6],
                                                    [100, 0.6, 0.6], [115, 0.66, 0.66], [130, 0.6, 0.6], [140, 0.6, 0.6]]))
        tracks.append(track(f"stone{j}", "rotation", [[0, 0], [100, 0], [108, 6 if j % 2 else -6], [122, 0]]))
    scene("lastSceneStoneSelection.csb", children, animations=[anim("stoneComing", 0, 90), anim("stoneAni", 100, 130)],
          tracks=tracks)


def dress_up():
    gx, gy = GRID_AT
    grid = sprite("grid", "last/gridPanel.png", gx, gy, visible=False, z=5, children=[
        sprite("gridbtn1", "last/arrowDown.png", 75, 18),
        sprite("gridbtn2", "last/arrowUp.png", 75, 455),
    ])
    children = [sprite("roomBg", "last/room.png", 0, 0, anchor=[0, 0], scale=2),
                sprite("title", "last/girlTitle.png", 480, 760)]
    children += [sprite(f"girlbtn{k}", f"last/girlbtn{k}.png", x, -200, z=1)
                 for k, (x, _) in enumerate(GIRL_BUTTONS, start=1)]
    children += [holder(f"girl{k}", f"lastgirl{k}.csb", *GIRL_OFFSTAGE, size=(300, 600), visible=False, z=2)
                 for k in range(1, 6)]
    children += [sprite(f"btn{t}", pic, -150, y, z=3)
                 for t, (pic, (_, y)) in enumerate(zip(["last/tabEarrings.png", "last/tabHandItems.png"], TABS))]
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
        tracks.append(track(f"btn{t}", "scale", [[0, 1, 1], [310, 1, 1], [340, 1.1, 1.1], [370, 1, 1]]))
    scene("lastSceneDressUp.csb", children, animations=animations, tracks=tracks)


def hand_path():
    """One path: from where the tool waits onto the stone, then a rub."""
    (hx, hy), (sx, sy) = TOOL_HOMES[0], STONE
    scene("lastSceneHandPointerBg.csb", [sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])],
          size=(0, 0), animations=[anim("HandPosition0", 0, 90)],
          tracks=[track("", "position", [[0, hx, hy], [40, sx, sy], [55, sx + 50, sy + 20], [70, sx, sy],
                                         [90, sx, sy]])])


def sounds():
    for name, frequency, millis in [("stone-select", 900, 200), ("drill-machine", 140, 300),
                                    ("polish-rubber", 260, 250), ("chain-select", 1250, 220),
                                    ("star-particles-2", 1500, 360), ("camera", 2000, 90), ("save", 700, 260),
                                    ("DressUp/0", 1050, 160), ("DressUp/1", 820, 160), ("Makeselection", 1400, 140)]:
        tone(f"sounds/{name}.mp3", frequency, millis)


if __name__ == "__main__":
    stone_pictures()
    scene_pictures()
    for number, (girl_name, dress_colour, hair_colour, skin_colour) in enumerate(GIRLS, start=1):
        girl_pictures(number, girl_name, dress_colour, hair_colour, skin_colour)
        girl_scene(number)
    last_scene()
    curtain()
    stone_selection()
    dress_up()
    hand_path()
    sounds()
