"""Stand-ins for the start screens, the main menu and level selection.

Run from the repository root: /usr/bin/python3 tools/standins/frontend.py
Writes pictures, sounds, particle files and the scene files (JSON) of
these screens under resources/.
"""
import json
import math
import os

import art
import cards
from art import ROOT, particles, sound

SKY = (120, 190, 235)
FPS = 60


def scene(name, children, size=(960, 640), fps=FPS, animations=(), tracks=()):
    document = {"size": list(size), "children": children}
    if animations or tracks:
        length = max([a["to"] for a in animations] + [0])
        document["timeline"] = {"fps": fps, "length": length, "animations": list(animations),
                                "tracks": list(tracks)}
    path = os.path.join(ROOT, "scenes", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def sprite(name, pic, x, y, **extra):
    return dict({"kind": "sprite", "name": name, "picture": pic, "position": [x, y]}, **extra)


def holder(name, file, x, y, w, h, **extra):
    """A node that loads another scene file and has a size to be hit."""
    return dict({"name": name, "file": file, "position": [x, y], "size": [w, h], "anchor": [0.5, 0.5]},
                **extra)


def background(pic, scale=10):
    # A small picture stretched over the design area keeps the file tiny;
    # one with curves on it is drawn at full size, as stretching blocks them.
    return sprite("bg", pic, 0, 0, anchor=[0, 0], scale=scale)


def anim(name, first, last):
    return {"name": name, "from": first, "to": last}


def track(node, prop, keys):
    return {"node": node, "property": prop, "keys": keys}


def house(ctx, cx, cy, size):
    """A little house: the way home."""
    line = art.line_for(size) * 1.3
    s = size
    art.rounded_rect(ctx, cx - 0.3 * s, cy - 0.05 * s, 0.6 * s, 0.45 * s, 0.05 * s)
    art.paint(ctx, art.PALETTE["cream"], line)
    art.rounded_rect(ctx, cx - 0.09 * s, cy + 0.12 * s, 0.18 * s, 0.28 * s, 0.04 * s)
    art.paint(ctx, art.PALETTE["brown"], line * 0.8)
    ctx.move_to(cx - 0.45 * s, cy + 0.02 * s)
    ctx.line_to(cx, cy - 0.4 * s)
    ctx.line_to(cx + 0.45 * s, cy + 0.02 * s)
    ctx.close_path()
    art.paint(ctx, art.PALETTE["red"], line)


def speaker(ctx, cx, cy, size, on):
    """A loudspeaker, with sound waves when on and a red cross when off."""
    line = art.line_for(size) * 1.3
    s = size
    art.polygon(ctx, [(cx - 0.38 * s, cy - 0.13 * s), (cx - 0.2 * s, cy - 0.13 * s), (cx + 0.02 * s, cy - 0.34 * s),
                      (cx + 0.02 * s, cy + 0.34 * s), (cx - 0.2 * s, cy + 0.13 * s), (cx - 0.38 * s, cy + 0.13 * s)])
    art.paint(ctx, art.PALETTE["white"], line)
    if on:
        for r in (0.16, 0.3):
            art.cord(ctx, lambda ctx: ctx.arc(cx + 0.06 * s, cy, r * s, -0.3 * math.pi, 0.3 * math.pi),
                     0.055 * s, art.PALETTE["white"], 0.0275 * s)
    else:
        for a, b in (((0.14, -0.14), (0.4, 0.14)), ((0.14, 0.14), (0.4, -0.14))):
            art.tube(ctx, [(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)], 0.07 * s,
                     art.PALETTE["red"], line * 0.7)


def icon_button(name, size, colour, icon, *icon_args):
    surface, ctx = art.canvas(size, size)
    art.button(ctx, 0, 0, size, size, colour)
    icon(ctx, size / 2, size / 2 + 1, size * 0.72, *icon_args)
    art.save(surface, name)


def shared_pictures():
    icon_button("misc/soundOn.png", 80, art.PALETTE["green"], speaker, True)
    icon_button("misc/soundOff.png", 80, art.PALETTE["grey"], speaker, False)
    # 80 wide at most: level 2 puts its home button 40 points from the left edge.
    icon_button("misc/home.png", 80, art.PALETTE["orange"], house)
    surface, ctx = art.canvas(100, 64)
    ctx.paint()
    art.save(surface, "misc/black.png")


def logo(name, w, h):
    """The game's name beside a red cross on a white badge: the one picture
    with a word, for the parents."""
    surface, ctx = art.canvas(w, h)
    art.button(ctx, 0, 0, w, h, art.PALETTE["pink"], round_=h * 0.3)
    art.ellipse(ctx, h * 0.55, h / 2, h * 0.36, h * 0.36)
    art.paint(ctx, art.PALETTE["white"], art.LINE)
    for rect in ((h * 0.55 - 10, h / 2 - 28, 20, 56), (h * 0.55 - 28, h / 2 - 10, 56, 20)):
        art.rounded_rect(ctx, *rect, 4)
    art.paint(ctx, art.PALETTE["red"], 0)
    left, right = h * 0.98, w - 18
    art.title(ctx, "Pocket Clinic", (left + right) / 2, h / 2, 44, max_width=right - left)
    art.save(surface, name)


def bar(name, w, h, colour, line):
    surface, ctx = art.canvas(w, h)
    art.rounded_rect(ctx, line / 2, line / 2, w - line, h - line, (h - line) / 2)
    art.paint(ctx, colour, line)
    if not line:
        art.shine(ctx, w / 2, h * 0.3, w * 0.46, h * 0.12)
    art.save(surface, name)


def waiting_dots(name, w, h):
    """Three dots that blink: the game is on its way, no word needed."""
    surface, ctx = art.canvas(w, h)
    for k, colour in enumerate((art.PALETTE["red"], art.PALETTE["yellow"], art.PALETTE["blue"])):
        art.ellipse(ctx, w / 2 + (k - 1) * 40, h / 2, 12, 12)
        art.paint(ctx, colour, 3)
    art.save(surface, name)


def sparkle(name, size, colour):
    surface, ctx = art.canvas(size, size)
    art.star(ctx, size / 2, size / 2, size / 2 - 0.5, size * 0.16, points=4)
    art.paint(ctx, colour, 0, shade=False)
    art.save(surface, name)


def play_button(name, w, h):
    surface, ctx = art.canvas(w, h)
    art.button(ctx, 0, 0, w, h, art.PALETTE["green"])
    art.polygon(ctx, [(w / 2 - 22, h / 2 - 30), (w / 2 + 32, h / 2), (w / 2 - 22, h / 2 + 30)])
    art.paint(ctx, art.PALETTE["white"], 5)
    art.save(surface, name)


def more_games_button(name, w, h):
    """Four little app tiles: more games from the same makers."""
    surface, ctx = art.canvas(w, h)
    art.button(ctx, 0, 0, w, h, art.PALETTE["orange"])
    colours = (art.PALETTE["red"], art.PALETTE["blue"], art.PALETTE["green"], art.PALETTE["purple"])
    for k, colour in enumerate(colours):
        x, y = w / 2 - 27 + 29 * (k % 2), h / 2 - 27 + 29 * (k // 2)
        art.rounded_rect(ctx, x, y, 25, 25, 7)
        art.paint(ctx, colour, 3)
    art.save(surface, name)


MENU_HEROES = [art.PATIENTS[1], art.PATIENTS[0]]


def meadow(ctx, w, h):
    """The main menu's sky, sun and rolling hills, soft behind the heroes."""
    horizon = h * 0.69
    ctx.rectangle(0, 0, w, h)
    art.paint(ctx, SKY, 0)
    art.ellipse(ctx, w * 0.88, h * 0.14, 48, 48)
    art.paint(ctx, art.PALETTE["yellow"], 0)
    for cx, rx, colour in ((w * 0.2, w * 0.4, art.lighter(art.PALETTE["grass"], 0.25)),
                           (w * 0.85, w * 0.35, art.lighter(art.PALETTE["grass"], 0.15))):
        art.ellipse(ctx, cx, horizon + 20, rx, h * 0.16)
        art.paint(ctx, colour, 0)
    ctx.rectangle(0, horizon, w, h - horizon)
    art.paint(ctx, art.PALETTE["grass"], 0)


def loading_screen():
    art.backdrop("misc/loading/bg.png", (255, 222, 234), (246, 200, 218))
    logo("misc/loading/logo.png", 420, 140)
    bar("misc/loading/barBack.png", 520, 44, (120, 80, 100), art.LINE)
    bar("misc/loading/barFill.png", 500, 28, art.PALETTE["green"], 0)
    waiting_dots("misc/loading/text.png", 200, 40)
    sparkle("Adloading/titleStar.png", 16, (255, 240, 120))
    particles("Adloading/title.plist", texture="titleStar.png", life=1.2, count=60, speed=60,
              start_size=14, end_size=2, duration=-1, gravity=(0, 10), color=(1.0, 0.95, 0.5))
    scene("loadingSc.csb", [
        background("loading/bg.png"),
        sprite("logo", "loading/logo.png", 480, 426),
        sprite("LoadingBar", "loading/barBack.png", 480, 170, kind="loadingBar", percent=100),
        sprite("LoadingBar_0", "loading/barFill.png", 480, 170, kind="loadingBar", percent=0, z=1),
        sprite("loadingText", "loading/text.png", 480, 110),
    ], animations=[anim("blink", 0, 60)],
        tracks=[track("loadingText", "opacity", [[0, 255], [30, 90], [60, 255]])])


def main_menu():
    art.picture("misc/menu/bg.png", 960, 640, meadow)
    logo("misc/menu/title.png", 440, 130)
    for k, look in enumerate(MENU_HEROES):
        surface, ctx = art.canvas(170, 260)
        art.hero(ctx, 85, 6, 248, look, "happy")
        art.save(surface, f"misc/menu/hero{k}.png")
    play_button("misc/menu/play.png", 220, 110)
    more_games_button("misc/menu/moreFun.png", 200, 80)
    surface, ctx = art.canvas(20, 20)
    art.heart(ctx, 10, 10.5, 17)
    art.paint(ctx, art.PALETTE["pink"], 1.5)
    art.save(surface, "particles/heart.png")
    sparkle("particles/clickSpark.png", 12, (255, 255, 200))
    particles("particles/playHeart.plist", texture="heart.png", life=1.0, count=30, speed=150,
              start_size=26, end_size=6, duration=0.5, color=(1.0, 0.4, 0.6))
    particles("particles/click_1.plist", texture="clickSpark.png", life=0.4, count=20, speed=160,
              start_size=14, end_size=2, duration=0.1, color=(1.0, 1.0, 0.7))
    particles("particles/playSparkle.plist", texture="clickSpark.png", life=0.6, count=30, speed=120,
              start_size=16, end_size=2, duration=0.4, color=(0.6, 1.0, 0.6))

    scene("mainMenu.csb", [
        background("menu/bg.png", scale=1),
        holder("vardo0", "mainChar_0.csb", 190, 250, 170, 260),
        holder("vardo1", "mainChar_1.csb", 770, 250, 170, 260),
        holder("title", "title.csb", 480, 530, 440, 130, z=2),
        holder("playBtn", "playBtn.csb", 480, 290, 220, 110, z=2),
        holder("moreFun", "moreFun.csb", 480, 140, 200, 80, z=2),
    ], animations=[anim("mainAni", 0, 40)], tracks=[
        track("vardo0", "scale", [[0, 1, 1], [20, 1.06, 1.06], [40, 1, 1]]),
        track("vardo1", "scale", [[0, 1, 1], [20, 1.06, 1.06], [40, 1, 1]]),
    ])
    # Inner art sits at the holder's centre; it is what the timelines move.
    for name, pic in (("mainChar_0.csb", "menu/hero0.png"), ("mainChar_1.csb", "menu/hero1.png")):
        scene(name, [sprite("body", pic, 85, 130)], size=(170, 260), animations=[anim("ani", 0, 60)],
              tracks=[track("body", "position", [[0, 85, 130], [30, 85, 142], [60, 85, 130]])])
    scene("title.csb", [sprite("titleArt", "menu/title.png", 220, 65, scale=0)], size=(440, 130),
          animations=[anim("inComing", 0, 40), anim("ani", 50, 110), anim("click", 120, 150)],
          tracks=[
              track("titleArt", "scale", [[0, 0, 0], [30, 1.1, 1.1], [40, 1, 1], [50, 1, 1], [80, 1.04, 1.04],
                                          [110, 1, 1], [120, 1, 1], [135, 1.15, 0.9], [150, 1, 1]]),
              track("titleArt", "rotation", [[0, -20], [40, 0], [120, 0], [130, 6], [140, -6], [150, 0]]),
          ])
    scene("playBtn.csb", [
        sprite("button", "menu/play.png", 110, 55, scale=0),
        {"kind": "particle", "name": "Particle_1", "particle": "particles/playSparkle.plist",
         "position": [110, 55]},
    ], size=(220, 110), animations=[anim("inComing", 0, 40), anim("ani", 50, 100), anim("outGoing", 110, 130)],
        tracks=[track("button", "scale", [[0, 0, 0], [30, 1.15, 1.15], [40, 1, 1], [50, 1, 1], [75, 1.08, 1.08],
                                          [100, 1, 1], [110, 1, 1], [130, 0, 0]])])
    scene("moreFun.csb", [sprite("button", "menu/moreFun.png", -700, 40)], size=(200, 80),
          animations=[anim("inComing", 0, 40), anim("ani", 50, 110)],
          tracks=[
              track("button", "position", [[0, -700, 40], [40, 100, 40]]),
              track("button", "rotation", [[50, 0], [65, 5], [80, 0], [95, -5], [110, 0]]),
          ])


LEVELS = [(220, 400), (480, 400), (740, 400), (220, 190), (480, 190), (740, 190)]
LEVEL_COLOURS = [(230, 90, 90), (90, 160, 230), (120, 200, 100), (240, 170, 60), (170, 110, 220),
                 (240, 120, 190)]


def level_button(name, w, h, colour, look, number, subject=None):
    """The level's own patient on a card of its colour, with its number;
    `subject` draws over the patient what the level is about."""
    surface, ctx = art.canvas(w, h)
    art.button(ctx, 0, 0, w, h, art.lighter(colour, 0.45), round_=26)
    ctx.save()
    art.rounded_rect(ctx, 4, 4, w - 8, h - 8, 22)
    ctx.clip()
    # Every patient smiles out of its card: an open level invites a tap,
    # and a locked one is dimmed by its padlock's veil.
    art.bust(ctx, w * 0.56, h * 0.58, h * 0.9, look, "happy")
    if subject:
        subject(ctx, w, h)
    ctx.restore()
    art.rounded_rect(ctx, 2, 2, w - 4, h - 4, 24)
    art.stroke(ctx, art.INK, art.line_for(h))
    ellipse_badge = (28, 30, 22)
    art.ellipse(ctx, ellipse_badge[0], ellipse_badge[1], ellipse_badge[2], ellipse_badge[2])
    art.paint(ctx, colour, art.LINE)
    art.title(ctx, str(number), ellipse_badge[0], ellipse_badge[1], 30)
    art.save(surface, name)


def worn_pendant(ctx, w, h):
    """Level 6 is the pendant: the girl wears it, sparkling, over her dress."""
    cx = w * 0.56
    cards.chain(ctx, cx, h * 0.68, 22, 14, 3)
    cards.heart_gem(ctx, cx, h * 0.84, 30, art.PALETTE["teal"])
    cards.sparkles(ctx, [(w * 0.84, h * 0.62, 10), (w * 0.3, h * 0.72, 8), (w * 0.78, h * 0.88, 7)])


LEVEL_CARD = (170, 130)
PADLOCK_SIZE = (76, 86)


def padlock(ctx, x, y, w, h):
    """A chunky yellow padlock with a steel shackle, in the box (x, y, w, h)."""
    line = art.LINE
    for side in (0.24, 0.76):
        art.tube(ctx, [(x + w * side, y + h * 0.5), (x + w * side, y + h * 0.38)], w * 0.12, art.PALETTE["steel"], line)
    art.cord(ctx, lambda ctx: ctx.arc(x + w / 2, y + h * 0.38, w * 0.26, math.pi, 2 * math.pi), w * 0.12,
             art.PALETTE["steel"], line)
    art.rounded_rect(ctx, x + w * 0.08, y + h * 0.42, w * 0.84, h * 0.54, w * 0.16)
    art.paint(ctx, art.PALETTE["yellow"], line)
    art.ellipse(ctx, x + w / 2, y + h * 0.62, w * 0.09, w * 0.09)
    art.fill(ctx, art.INK)
    art.polygon(ctx, [(x + w * 0.45, y + h * 0.64), (x + w * 0.55, y + h * 0.64), (x + w * 0.57, y + h * 0.84),
                      (x + w * 0.43, y + h * 0.84)])
    art.fill(ctx, art.INK)


def locked_veil(name):
    """A dark veil over the whole card with a big padlock in its middle:
    a locked level is plainly shut, so the open cards draw the eye."""
    w, h = LEVEL_CARD
    surface, ctx = art.canvas(w, h)
    art.rounded_rect(ctx, 2, 2, w - 4, h - 4, 24)
    art.fill(ctx, (55, 65, 90), 0.62)
    pw, ph = PADLOCK_SIZE
    padlock(ctx, (w - pw) / 2, (h - ph) / 2, pw, ph)
    art.save(surface, name)


def cloud(ctx, cx, cy, w, h):
    for dx, dy, r in ((-0.28, 0.12, 0.32), (0.0, -0.1, 0.45), (0.28, 0.1, 0.34)):
        art.ellipse(ctx, cx + dx * w, cy + dy * h, r * w * 0.7, r * h * 1.05)
    art.rounded_rect(ctx, cx - 0.42 * w, cy, 0.84 * w, 0.42 * h, 0.2 * h)
    art.paint(ctx, art.PALETTE["white"], 3)


POINTER_SIZE = (80, 102)
POINTER_TIP = [0.25, 0.97]
# The fingertip taps the star on the patient's chest, from a little below
# and to the right, so it always stays on the card it means.
POINTER_TAP = (10, -32)
POINTER_LIFT = (18, -44)


def level_selection():
    art.backdrop("misc/selection/bg.png", (150, 215, 245), (235, 225, 200))
    subjects = [None] * 5 + [worn_pendant]
    for i, (colour, look, subject) in enumerate(zip(LEVEL_COLOURS, art.PATIENTS, subjects)):
        level_button(f"misc/selection/level{i}.png", *LEVEL_CARD, colour, look, i + 1, subject)
    locked_veil("misc/selection/lock.png")
    # The levels' own hint hand, a little bigger for the big cards.
    surface, ctx = art.canvas(*POINTER_SIZE)
    art.hand(ctx, 0, 0, *POINTER_SIZE)
    art.save(surface, "misc/selection/pointer.png")
    surface, ctx = art.canvas(160, 60)
    cloud(ctx, 80, 32, 150, 52)
    art.save(surface, "misc/selection/cloud.png")

    children = [background("selection/bg.png"), {"name": "clouds", "file": "clouds.csb"}]
    for i, (x, y) in enumerate(LEVELS):
        children.append(sprite(f"level_{i}", f"selection/level{i}.png", x, y, scale=0.3, z=1))
    # A lock is its card's veil, centred on the card and grown with it, so
    # that it covers its card while the cards wait small and as they grow.
    for i, (x, y) in enumerate(LEVELS[1:], start=1):
        children.append(sprite(f"lock{i}", "selection/lock.png", x, y, scale=0.3, z=2))
    children.append(sprite("pointer", "selection/pointer.png", -100, -100, anchor=POINTER_TIP, z=3))

    animations = [anim("inComing", 0, 30)]
    grow = [[0, 0.3, 0.3], [22, 1.1, 1.1], [30, 1, 1]]
    tracks = [track(f"level_{i}", "scale", grow) for i in range(6)]
    tracks += [track(f"lock{i}", "scale", grow) for i in range(1, 6)]
    pointer = []
    for i, (x, y) in enumerate(LEVELS):
        first = 40 + i * 50
        animations.append(anim(f"point{i + 1}", first, first + 40))
        (tx, ty), (lx, ly) = (x + POINTER_TAP[0], y + POINTER_TAP[1]), (x + POINTER_LIFT[0], y + POINTER_LIFT[1])
        pointer += [[first, lx, ly], [first + 20, tx, ty], [first + 40, lx, ly]]
    tracks.append(track("pointer", "position", pointer))
    scene("selection.csb", children, animations=animations, tracks=tracks)

    clouds = [sprite(f"cloud{k}", "selection/cloud.png", 200 + 320 * k, 590 - 25 * (k % 2)) for k in range(3)]
    scene("clouds.csb", clouds, animations=[anim("moving", 0, 600)], tracks=[
        track(f"cloud{k}", "position", [[0, 200 + 320 * k, 590 - 25 * (k % 2)],
                                        [600, 200 + 320 * k + 320, 590 - 25 * (k % 2)]]) for k in range(3)])


# The background tune: a little music-box phrase that loops.
TUNE = ["C5", "E5", "G5", "E5", "F5", "A5", "G5", "E5", "D5", "F5", "E5", "C5"]


def sounds():
    sound("sounds/bg.mp3", *(f"synth 0.25 pluck {note} fade 0 0.25 0.2 gain -9" for note in TUNE))
    sound("sounds/welcome.mp3", "synth 0.14 pluck G4", "synth 0.4 pluck C5 fade 0 0.4 0.3")
    sound("sounds/selection.mp3", "synth 0.06 pluck A6 fade 0 0.06 0.05")
    sound("sounds/pick.mp3", "synth 0.07 sine 900-1600 fade 0 0.07 0.05")


if __name__ == "__main__":
    shared_pictures()
    loading_screen()
    main_menu()
    level_selection()
    sounds()
