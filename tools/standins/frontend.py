"""Stand-ins for the start screens, the main menu and level selection.

Run from the repository root: /usr/bin/python3 tools/standins/frontend.py
Writes pictures, sounds, particle files and the scene files (JSON) of
these screens under resources/.
"""
import json
import os

from PIL import Image, ImageDraw

from standin import ROOT, particles, picture, tone

SKY = (120, 190, 235)
FPS = 60


def backdrop(name, sky, ground):
    """A rimless screen background, small and stretched over the design area."""
    img = Image.new("RGB", (96, 64), sky)
    ImageDraw.Draw(img).rectangle([0, 44, 95, 63], fill=ground)
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("P", palette=Image.ADAPTIVE, colors=4).save(path, optimize=True)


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


def background(pic):
    # A small picture stretched over the design area keeps the file tiny.
    return sprite("bg", pic, 0, 0, anchor=[0, 0], scale=10)


def anim(name, first, last):
    return {"name": name, "from": first, "to": last}


def track(node, prop, keys):
    return {"node": node, "property": prop, "keys": keys}


def shared_pictures():
    picture("misc/soundOn.png", 80, 80, (70, 180, 90), "Sound", "circle")
    picture("misc/soundOff.png", 80, 80, (150, 150, 150), "Muted", "circle")
    picture("misc/home.png", 90, 90, (240, 150, 40), "Home", "round")
    picture("misc/black.png", 100, 64, (0, 0, 0))


def loading_screen():
    backdrop("misc/loading/bg.png", (250, 220, 230), (240, 200, 215))
    picture("misc/loading/logo.png", 420, 140, (220, 60, 90), "Pocket Clinic", "round")
    picture("misc/loading/barBack.png", 520, 44, (90, 60, 70), "", "round")
    picture("misc/loading/barFill.png", 500, 28, (120, 220, 120), "", "box")
    picture("misc/loading/text.png", 200, 40, (0, 0, 0), "Loading...", "none", (90, 40, 60))
    picture("Adloading/titleStar.png", 16, 16, (255, 240, 120), "", "circle")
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
    backdrop("misc/menu/bg.png", SKY, (140, 200, 120))
    picture("misc/menu/title.png", 440, 130, (220, 60, 90), "Pocket Clinic", "round")
    picture("misc/menu/hero0.png", 170, 260, (60, 110, 220), "Hero Blue", "round")
    picture("misc/menu/hero1.png", 170, 260, (200, 60, 60), "Hero Red", "round")
    picture("misc/menu/play.png", 220, 110, (80, 200, 80), "PLAY", "round")
    picture("misc/menu/moreFun.png", 200, 80, (250, 180, 40), "More Fun", "round")
    picture("particles/heart.png", 20, 20, (255, 90, 130), "", "circle")
    picture("particles/clickSpark.png", 12, 12, (255, 255, 200), "", "circle")
    particles("particles/playHeart.plist", texture="heart.png", life=1.0, count=30, speed=150,
              start_size=26, end_size=6, duration=0.5, color=(1.0, 0.4, 0.6))
    particles("particles/click_1.plist", texture="clickSpark.png", life=0.4, count=20, speed=160,
              start_size=14, end_size=2, duration=0.1, color=(1.0, 1.0, 0.7))
    particles("particles/playSparkle.plist", texture="clickSpark.png", life=0.6, count=30, speed=120,
              start_size=16, end_size=2, duration=0.4, color=(0.6, 1.0, 0.6))

    scene("mainMenu.csb", [
        background("menu/bg.png"),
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


def level_selection():
    backdrop("misc/selection/bg.png", (150, 215, 245), (235, 225, 200))
    for i, colour in enumerate(LEVEL_COLOURS):
        picture(f"misc/selection/level{i}.png", 170, 130, colour, f"Level {i + 1}", "round")
    picture("misc/selection/lock.png", 56, 64, (110, 110, 120), "Lock", "box")
    picture("misc/selection/pointer.png", 50, 60, (255, 255, 255), "V", "circle", (200, 40, 40))
    picture("misc/selection/cloud.png", 160, 60, (255, 255, 255), "", "round")

    children = [background("selection/bg.png"), {"name": "clouds", "file": "clouds.csb"}]
    for i, (x, y) in enumerate(LEVELS):
        children.append(sprite(f"level_{i}", f"selection/level{i}.png", x, y, scale=0.3, z=1))
    for i, (x, y) in enumerate(LEVELS[1:], start=1):
        children.append(sprite(f"lock{i}", "selection/lock.png", x + 60, y - 40, scale=0.3, z=2))
    children.append(sprite("pointer", "selection/pointer.png", -100, -100, z=3))

    animations = [anim("inComing", 0, 30)]
    grow = [[0, 0.3, 0.3], [22, 1.1, 1.1], [30, 1, 1]]
    tracks = [track(f"level_{i}", "scale", grow) for i in range(6)]
    tracks += [track(f"lock{i}", "scale", grow) for i in range(1, 6)]
    pointer = []
    for i, (x, y) in enumerate(LEVELS):
        first = 40 + i * 50
        animations.append(anim(f"point{i + 1}", first, first + 40))
        pointer += [[first, x, y + 110], [first + 20, x, y + 85], [first + 40, x, y + 110]]
    tracks.append(track("pointer", "position", pointer))
    scene("selection.csb", children, animations=animations, tracks=tracks)

    clouds = [sprite(f"cloud{k}", "selection/cloud.png", 200 + 320 * k, 590 - 25 * (k % 2)) for k in range(3)]
    scene("clouds.csb", clouds, animations=[anim("moving", 0, 600)], tracks=[
        track(f"cloud{k}", "position", [[0, 200 + 320 * k, 590 - 25 * (k % 2)],
                                        [600, 200 + 320 * k + 320, 590 - 25 * (k % 2)]]) for k in range(3)])


def sounds():
    tone("sounds/bg.mp3", 330, 1200, 0.2)
    tone("sounds/welcome.mp3", 520, 500)
    tone("sounds/selection.mp3", 880, 120)
    tone("sounds/pick.mp3", 1200, 60)


if __name__ == "__main__":
    shared_pictures()
    loading_screen()
    main_menu()
    level_selection()
    sounds()
