"""The pictures on the story and completion cards, and the reward on the
completion card: each story card tells what happened to the level's
patient in one picture, for a child who cannot read its title.

The illustrations draw into the story card's window, STORY_AREA (x, y,
width, height in the card's picture, y down); the top right corner of it
stays clear, as the card's big "go" button sits there. Run nothing here:
levels.py draws the cards (tools/standins/regenerate).
"""
import math

import art
from art import INK, PALETTE as P, ellipse, fill, paint, polygon, rounded_rect, shine, star, stroke, tube
from clinic import germ_blob, pain_lines, slit, turned, xray_screen
from instruments import bone

STORY_AREA = (24, 24, 592, 286)
GROUND_Y = 262
GOLD = (250, 196, 60)


# --- pieces the stories share -------------------------------------------------------------------

def ground(ctx, colour=P["grass"]):
    x, y, w, h = STORY_AREA
    ctx.rectangle(x, GROUND_Y, w, y + h - GROUND_Y)
    paint(ctx, colour, 0)
    ctx.move_to(x, GROUND_Y)
    ctx.line_to(x + w, GROUND_Y)
    stroke(ctx, art.darker(colour, 0.25), 3)


def arm(ctx, shoulder, hand_at, sleeve, skin, width=34):
    """An arm from the shoulder to a round hand: a sleeve, then bare skin."""
    (x0, y0), (x1, y1) = shoulder, hand_at
    elbow = (x0 + (x1 - x0) * 0.4, y0 + (y1 - y0) * 0.4)
    tube(ctx, [(x0, y0), (x1, y1)], width, skin)
    tube(ctx, [(x0, y0), elbow], width + 6, sleeve)
    ellipse(ctx, x1, y1, width * 0.62, width * 0.58)
    paint(ctx, skin)


def motion_lines(ctx, points, spread):
    """Short strokes trailing behind something that flies along `points`'
    direction, `spread` apart."""
    (x0, y0), (x1, y1) = points
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * spread, dx / n * spread
    for k, length in ((-1, 0.7), (0, 1.0), (1, 0.7)):
        tube(ctx, [(x0 + k * nx, y0 + k * ny), (x0 + k * nx + dx * length, y0 + k * ny + dy * length)], 6,
             P["white"], 2.5)


def twist_arrow(ctx, cx, cy, r):
    """A curved arrow over a joint: it turned the wrong way."""
    start, end = math.pi * 1.05, math.pi * 1.85
    art.cord(ctx, lambda ctx: ctx.arc(cx, cy, r, start, end), 8, P["white"], 2.5)
    tip_x, tip_y = cx + r * math.cos(end), cy + r * math.sin(end)
    ux, uy = -math.sin(end), math.cos(end)
    polygon(ctx, [(tip_x - uy * 14, tip_y + ux * 14), (tip_x + uy * 14, tip_y - ux * 14),
                  (tip_x + ux * 20, tip_y + uy * 20)])
    paint(ctx, P["white"], 2.5, shade=False)


def sparkles(ctx, spots, colour=P["yellow"]):
    for x, y, r in spots:
        star(ctx, x, y, r, r * 0.28, points=4)
        paint(ctx, colour, 2, shade=False)


def pendant(ctx, cx, top, size, stone=None, metal=GOLD):
    """A chain of `metal` hanging as a U from (cx, top), a stone at its foot
    (a teal heart unless `stone` draws another at (cx, cy, size)) and
    sparkles round it: the pendant of level 6, `size` high."""
    s = size
    chain(ctx, cx, top, 0.3 * s, 0.4 * s, 0.035 * s, metal)
    ellipse(ctx, cx, top + 0.4 * s, 0.05 * s, 0.05 * s)
    paint(ctx, metal, 2.5)
    (stone or teal_heart)(ctx, cx, top + 0.6 * s, 0.42 * s)


def chain(ctx, cx, top, half_width, depth, width, metal=GOLD):
    art.cord(ctx, lambda ctx: (ctx.move_to(cx - half_width, top),
                               ctx.curve_to(cx - half_width, top + 1.25 * depth, cx + half_width,
                                            top + 1.25 * depth, cx + half_width, top)), width, metal, 2.5)


def teal_heart(ctx, cx, cy, size):
    heart_gem(ctx, cx, cy, size, P["teal"])


def heart_gem(ctx, cx, cy, size, gem):
    """A shining heart-cut stone `size` across, twinkling."""
    cut_stone(ctx, cx, cy, size, gem, art.heart)


def square_gem(ctx, cx, cy, size, gem):
    """A shining square-cut stone with its corners cut off, `size` across:
    the cut of the green stone level 6 polishes."""
    def octagon(ctx, x, y, s):
        a, b = s / 2, s * 0.3
        polygon(ctx, [(x - a, y - b), (x - b, y - a), (x + b, y - a), (x + a, y - b), (x + a, y + b),
                      (x + b, y + a), (x - b, y + a), (x - a, y + b)])
    cut_stone(ctx, cx, cy, size * 0.8, gem, octagon)


def cut_stone(ctx, cx, cy, size, gem, outline):
    """A shining stone `size` across whose shape `outline` draws at
    (cx, cy, size): a lighter table on it, a shine, and twinkles."""
    outline(ctx, cx, cy, size)
    paint(ctx, gem, art.line_for(size * 2.4))
    outline(ctx, cx, cy - 0.05 * size, 0.52 * size)
    fill(ctx, art.lighter(gem, 0.45))
    shine(ctx, cx - 0.14 * size, cy - 0.14 * size, 0.08 * size, 0.05 * size, 0.9)
    sparkles(ctx, [(cx + 0.48 * size, cy - 0.3 * size, 0.19 * size), (cx - 0.52 * size, cy + 0.12 * size, 0.14 * size),
                   (cx + 0.33 * size, cy + 0.48 * size, 0.12 * size)], P["white"])


# --- the six stories ----------------------------------------------------------------------------

def fall(ctx, look):
    """The hero tumbles off the roof's edge, motion lines behind him."""
    ground(ctx)
    house(ctx, 490, 62)
    ctx.set_dash([10, 10])
    ctx.move_to(372, 150)
    ctx.curve_to(320, 120, 270, 130, 240, 170)
    stroke(ctx, P["white"], 5)
    ctx.set_dash([])
    motion_lines(ctx, [(330, 110), (280, 130)], 26)
    with turned(ctx, 196, 160, -0.75):
        art.hero(ctx, 0, -100, 200, look, "crying")
    ellipse(ctx, 200, 285, 70, 10)
    fill(ctx, INK, 0.25)
    for x, y in ((110, 90), (300, 210)):
        pain_lines(ctx, x, y, 16, P["yellow"], count=3, start=-math.pi * 0.8, span=math.pi * 0.6)


def house(ctx, cx, peak_y):
    """A house whose red roof juts out at the left, where the hero slipped."""
    rounded_rect(ctx, cx - 90, peak_y + 88, 180, GROUND_Y - peak_y - 86, 6)
    paint(ctx, P["cream"])
    rounded_rect(ctx, cx - 20, GROUND_Y - 70, 40, 70, 6)
    paint(ctx, P["brown"])
    rounded_rect(ctx, cx + 34, peak_y + 112, 40, 36, 4)
    paint(ctx, P["sky"])
    polygon(ctx, [(cx - 122, peak_y + 94), (cx, peak_y), (cx + 112, peak_y + 94)])
    paint(ctx, P["red"])
    for k in (1, 2):
        ctx.move_to(cx - 122 * k / 3, peak_y + 94 * k / 3)
        ctx.line_to(cx + 112 * k / 3, peak_y + 94 * k / 3)
        stroke(ctx, art.darker(P["red"], 0.25), 3)


def twisted_leg(ctx, look):
    """The hero sits on the floor, crying: the other knee drawn up, the hurt
    leg stretched out in front, its foot turned the wrong way at a swollen
    red ankle, with a twist arrow and pain lines round it."""
    ground(ctx, P["floor"])
    skin, suit, trim = look["skin"], look["costume"], look["trim"]
    leg = art.darker(suit, 0.15)
    if look["cape"]:
        rounded_rect(ctx, 80, 120, 160, 140, 40)
        paint(ctx, look["cape"])
    tube(ctx, [(180, 246), (262, 168), (300, 250)], 42, leg)
    boot(ctx, 306, 254, 0, trim)
    rounded_rect(ctx, 100, 116, 130, 130, 40)
    paint(ctx, suit)
    star(ctx, 165, 172, 24)
    paint(ctx, trim, 3)
    # The hurt foot hangs toe down, turned the way no foot turns.
    boot(ctx, 500, 262, math.pi / 2 + 0.4, trim, toe_down=True)
    tube(ctx, [(150, 236), (440, 232)], 46, leg)
    ellipse(ctx, 458, 230, 36, 33)
    paint(ctx, skin)
    ellipse(ctx, 460, 228, 28, 24)
    fill(ctx, P["red"], 0.75)
    pain_lines(ctx, 460, 230, 50, count=3, start=math.pi * 0.15, span=math.pi * 0.7)
    twist_arrow(ctx, 466, 232, 64)
    art.head(ctx, 165, 86, 120, look, "crying")


def boot(ctx, x, y, angle, colour, toe_down=False):
    """A boot, its shaft's top at -y of `angle` and its toe towards +x;
    `toe_down` mirrors the toe to the other side."""
    with turned(ctx, x, y, angle):
        if toe_down:
            ctx.scale(1, -1)
        rounded_rect(ctx, -16, -26, 36, 52, 14)
        paint(ctx, colour)
        rounded_rect(ctx, 8, 6, 26, 22, 10)
        paint(ctx, colour)


def sore_mouth(ctx, look):
    """A big head with a toothache: a cloth tied round it, a cheek swollen
    red, and the tooth with a germ in it beside."""
    cx, cy, size = 210, 182, 190
    r = size / 2
    art.head(ctx, cx, cy, size, look, "hurting")
    for width, colour in ((0.2 * r, INK), (0.13 * r, P["white"])):
        ellipse(ctx, cx, cy + 0.05 * r, 0.98 * r, 1.1 * r)
        stroke(ctx, colour, width)
    for side in (-1, 1):
        polygon(ctx, [(cx, cy - 1.05 * r), (cx + side * 0.42 * r, cy - 1.38 * r), (cx + side * 0.3 * r, cy - 0.95 * r)])
        paint(ctx, P["white"], 3, shade=False)
    ellipse(ctx, cx, cy - 1.06 * r, 0.12 * r, 0.1 * r)
    paint(ctx, P["white"], 3, shade=False)
    bulge = (cx + 0.78 * r, cy + 0.3 * r)
    ellipse(ctx, *bulge, 0.38 * r, 0.34 * r)
    paint(ctx, look["skin"], art.line_for(size))
    ellipse(ctx, bulge[0] + 0.04 * r, bulge[1], 0.24 * r, 0.2 * r)
    fill(ctx, P["red"], 0.5)
    pain_lines(ctx, *bulge, 0.5 * r, count=4, start=-math.pi * 0.45, span=math.pi * 0.9)
    sore_tooth(ctx, 470, 170, 170)


def sore_tooth(ctx, cx, cy, s):
    """A tooth with a germ in it and a crack: it aches."""
    ctx.move_to(cx - 0.25 * s, cy - 0.2 * s)
    ctx.curve_to(cx - 0.3 * s, cy - 0.45 * s, cx - 0.05 * s, cy - 0.4 * s, cx, cy - 0.32 * s)
    ctx.curve_to(cx + 0.05 * s, cy - 0.4 * s, cx + 0.3 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.2 * s)
    ctx.curve_to(cx + 0.22 * s, cy + 0.05 * s, cx + 0.2 * s, cy + 0.35 * s, cx + 0.1 * s, cy + 0.35 * s)
    ctx.curve_to(cx + 0.02 * s, cy + 0.35 * s, cx + 0.04 * s, cy + 0.1 * s, cx, cy + 0.1 * s)
    ctx.curve_to(cx - 0.04 * s, cy + 0.1 * s, cx - 0.02 * s, cy + 0.35 * s, cx - 0.1 * s, cy + 0.35 * s)
    ctx.curve_to(cx - 0.2 * s, cy + 0.35 * s, cx - 0.22 * s, cy + 0.05 * s, cx - 0.25 * s, cy - 0.2 * s)
    paint(ctx, P["white"])
    tube(ctx, [(cx - 0.12 * s, cy - 0.36 * s), (cx - 0.05 * s, cy - 0.2 * s), (cx - 0.13 * s, cy - 0.08 * s)], 3,
         INK, 0)
    germ_blob(ctx, cx + 0.1 * s, cy - 0.12 * s, 0.3 * s, mood="grumpy")
    pain_lines(ctx, cx, cy - 0.05 * s, 0.42 * s, count=5)


def broken_arm(ctx, look):
    """The hero cries, the broken arm in a white cast in a sling, and the
    x-ray beside shows the bone cracked in two."""
    cx, cy, size = 180, 168, 280
    art.bust(ctx, cx, cy, size, look, "crying")
    polygon(ctx, [(cx - 60, 210), (cx + 80, 226), (cx - 70, 300)])
    paint(ctx, P["white"])
    tube(ctx, [(cx - 70, 236), (cx + 78, 198)], 16, P["white"])
    tube(ctx, [(cx - 90, 258), (cx + 86, 246)], 50, P["white"])
    ellipse(ctx, cx + 104, 244, 24, 22)
    paint(ctx, look["skin"])
    for x in (-50, 0, 50):
        ctx.move_to(cx + x, 236)
        ctx.line_to(cx + x - 6, 280)
        stroke(ctx, P["grey"], 3)
    xray_of_break(ctx, 360, 86)


def xray_of_break(ctx, x, y):
    """A lit x-ray, 200 x 160, its top left at (x, y), hung a little
    askew from a clip like a picture on the wall rather than squared up
    like a button: the bone inside snapped in two, a red crack and pain
    lines at the break."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-0.1)
    xray_screen(ctx, 200, 160, lit=True)
    bone(ctx, 30, 100, 92, 78, 20, P["white"], 2.5)
    bone(ctx, 112, 86, 170, 60, 20, P["white"], 2.5)
    tube(ctx, [(96, 58), (108, 76), (96, 92), (110, 110)], 5, P["red"], 2)
    pain_lines(ctx, 102, 84, 46, count=4, start=math.pi * 0.2, span=math.pi * 0.6)
    rounded_rect(ctx, 84, -10, 32, 24, 6)
    paint(ctx, P["grey"], 3)
    ctx.restore()


def deep_cut(ctx, look):
    """The girl cries and holds out her arm: a long, deep cut gapes across
    it, sore and red round its edges and bleeding, drops falling to the
    floor. Only the cut: what the doctor mends is what the child sees."""
    ground(ctx, P["floor"])
    arm(ctx, (240, 200), (548, 176), look["costume"], look["skin"], 70)
    sore_cut(ctx, 458, 184, 140, 22)
    for k, (x, y) in enumerate(((426, 220), (462, 230), (496, 220))):
        drop(ctx, x, y + 14 * (k % 2), 11)
    for x in (444, 488):
        ellipse(ctx, x, 276, 20, 6)
        paint(ctx, P["blood"], 2, shade=False)
    pain_lines(ctx, 458, 180, 84, count=5)
    art.bust(ctx, 150, 175, 270, look, "crying")


def sore_cut(ctx, cx, cy, length, width):
    """A gaping cut on an angry red patch of skin."""
    ellipse(ctx, cx, cy, length * 0.6, width * 1.5)
    fill(ctx, P["red"], 0.35)
    slit(ctx, cx, cy, length, width)


def drop(ctx, x, y, r):
    ctx.move_to(x, y - 2.2 * r)
    ctx.curve_to(x + r * 0.6, y - r, x + r, y - r * 0.2, x + r, y + r * 0.2)
    ctx.arc(x, y + r * 0.2, r, 0, math.pi)
    ctx.curve_to(x - r, y - r * 0.2, x - r * 0.6, y - r, x, y - 2.2 * r)
    paint(ctx, P["blood"], 2)


FRIEND = {"skin": (198, 140, 100), "hair": (40, 30, 36), "costume": P["blue"], "trim": P["yellow"],
          "cape": None, "mask": None, "long_hair": True}


def pendant_gift(ctx, look):
    """The girl holds out the sparkling pendant she made to her friend,
    who is glad of it: hearts between them."""
    arm(ctx, (236, 214), (326, 118), look["costume"], look["skin"], 30)
    pendant(ctx, 326, 112, 170)
    art.bust(ctx, 160, 180, 250, look, "happy")
    art.bust(ctx, 480, 190, 220, FRIEND, "happy")
    for x, y, s in ((410, 66, 34), (380, 110, 22)):
        art.heart(ctx, x, y, s)
        paint(ctx, P["red"], 3)


# Per level: the story's picture.
STORY_PICTURES = [fall, twisted_leg, sore_mouth, broken_arm, deep_cut, pendant_gift]


def story_art(ctx, n, look):
    """Draws level n's story into STORY_AREA, clipped to its window."""
    x, y, w, h = STORY_AREA
    ctx.save()
    rounded_rect(ctx, x, y, w, h, 22)
    ctx.clip()
    STORY_PICTURES[n - 1](ctx, look)
    ctx.restore()


# --- the completion card ----------------------------------------------------------------------

def medal(ctx, w, h):
    """A gold star medal on a rosette with ribbon tails: a reward to look
    at, with no tick, so that the okay button is the only tick."""
    cx, cy, r = w / 2, h * 0.42, w * 0.3
    for side, colour in ((-1, P["red"]), (1, P["blue"])):
        x = cx + side * 0.32 * r
        polygon(ctx, [(x - 0.34 * r, cy), (x + 0.34 * r, cy), (x + side * 0.4 * r + 0.3 * r, h - 6),
                      (x + side * 0.4 * r, h - 18), (x + side * 0.4 * r - 0.3 * r, h - 6)])
        paint(ctx, colour, 3)
    star(ctx, cx, cy, r * 1.4, r * 1.18, points=16)
    paint(ctx, P["orange"], 3)
    ellipse(ctx, cx, cy, r, r)
    paint(ctx, GOLD, 3.5)
    star(ctx, cx, cy + 2, r * 0.66)
    paint(ctx, P["yellow"], 2.5)
    shine(ctx, cx - r * 0.35, cy - r * 0.5, r * 0.28, r * 0.14, 0.8)


def finished_pendant(ctx, w, h):
    """Level 6's reward: the pendant the child made, its green square stone
    on a silver chain as the girl wears it, on a soft cushion, sparkling."""
    ellipse(ctx, 104, 222, 78, 26)
    paint(ctx, P["purple"])
    pendant(ctx, 104, 80, 170, lambda ctx, cx, cy, size: square_gem(ctx, cx, cy, size, P["green"]), P["steel"])
    sparkles(ctx, [(30, 116, 14), (186, 120, 12), (40, 186, 10), (176, 84, 9)])
