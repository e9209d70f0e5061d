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

from frontend import anim, backdrop, scene, sprite, track
from levels import node, shown
from standin import canvas, picture, save, tone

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
LISTENING = (780, 440)
CUP = (560, 380)           # in her right hand, over the side of her chest
STONE_DISH = (700, 300)
HEART_MACHINE = (115, 215)
TWEEZERS_REST = (443.25, 63.34)
GERMS = [(300, 470), (600, 470), (265, 200), (615, 200)]  # "germ1" to "germ4"
GERM_TRAY = (600, 62)
CLOSE_UP = (450, 345)
TIP = [0.92, 0.5]  # the tweezers are held, and stand, at their tips

ZONES = [CUFF_ZONE, INJECTION_ZONE,
         ((470, 370), (90, 80)),   # 2 stethoscope, her heart
         (MOUTH, (100, 60)),       # 3 the mouth close-up
         (MOUTH, (100, 60)),       # 4 first opener
         (MOUTH, (100, 60)),       # 5 second opener
         (MOUTH, (100, 60)),       # 6 the stone
         ((450, 340), (240, 100)),  # 7 monitor pads, her chest up to the cup
         ((450, 475), (120, 80))]  # 8 gas mask, mouth and nose

TOOLS = ["BP cuff", "Syringe", "Stetho", "Look in", "Opener", "Gag", "Forceps", "Pads", "Gas mask"]
TOOL_COLOURS = [(90, 140, 230), (120, 220, 220), (90, 170, 230), (250, 220, 120), (200, 200, 215),
                (215, 200, 230), (180, 190, 200), (250, 120, 120), (120, 210, 140)]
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


def art(name):
    return f"{ART}/{name}.png"


def out(name):
    return f"misc/{ART}/{name}.png"


# --- drawing --------------------------------------------------------------------------------

SKIN = (250, 205, 170)
HAIR = (70, 40, 90)
SUIT = (130, 70, 200)
CAPE = (220, 50, 60)
STAR = (255, 215, 60)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def darker(colour, f=0.6):
    return tuple(int(c * f) for c in colour[:3]) + (255,)


def star_points(cx, cy, outer, inner, turn=-math.pi / 2):
    return [(cx + (outer if k % 2 == 0 else inner) * math.cos(turn + math.pi * k / 5),
             cy + (outer if k % 2 == 0 else inner) * math.sin(turn + math.pi * k / 5)) for k in range(10)]


def face(name, mood, size=150):
    """Her face with the hero's eye mask; the mouth says how she feels."""
    img, d = canvas(size, size)
    s = size
    d.ellipse([s * 0.04, s * 0.0, s * 0.96, s * 0.7], fill=rgba(HAIR))
    d.ellipse([s * 0.8, s * 0.15, s * 1.0, s * 0.55], fill=rgba(HAIR))  # ponytail
    cheeks = 0.02 if mood == "rinse" else 0.1
    d.ellipse([s * cheeks, s * 0.12, s * (1 - cheeks), s * 0.98], fill=rgba(SKIN), outline=darker(SKIN, 0.8),
              width=2)
    d.chord([s * 0.1, s * 0.04, s * 0.9, s * 0.42], 180, 360, fill=rgba(HAIR))
    d.rounded_rectangle([s * 0.16, s * 0.38, s * 0.84, s * 0.56], radius=int(s * 0.08), fill=rgba(SUIT))
    for ex in (0.34, 0.66):
        x, y = s * ex, s * 0.47
        d.ellipse([x - 12, y - 9, x + 12, y + 9], fill=(255, 255, 255, 255))
        if mood == "ouch":
            d.line([x - 8, y, x + 8, y], fill=(40, 30, 30, 255), width=3)
        else:
            d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=(40, 30, 30, 255))
    mouth = [s * 0.36, s * 0.7, s * 0.64, s * 0.88]
    lips = (190, 60, 70, 255)
    if mood == "sore":
        d.arc([s * 0.38, s * 0.76, s * 0.62, s * 0.92], 200, 340, fill=lips, width=4)
        d.ellipse([s * 0.66, s * 0.66, s * 0.86, s * 0.82], fill=(240, 120, 120, 200))  # swollen cheek
        d.ellipse([s * 0.26, s * 0.56, s * 0.3, s * 0.64], fill=(120, 180, 255, 255))  # a tear
    elif mood == "ouch":
        d.ellipse([s * 0.42, s * 0.7, s * 0.58, s * 0.9], fill=(120, 30, 40, 255), outline=lips, width=3)
    elif mood == "happy":
        d.chord(mouth, 0, 180, fill=(150, 30, 40, 255), outline=lips, width=3)
        for cx in (0.24, 0.76):
            d.ellipse([s * cx - 10, s * 0.64, s * cx + 10, s * 0.72], fill=(250, 150, 150, 200))
    else:  # rinse: cheeks full of water, lips shut
        d.line([s * 0.42, s * 0.8, s * 0.58, s * 0.8], fill=lips, width=5)
        for dx, dy in ((0.12, 0.9), (0.9, 0.86)):
            d.ellipse([s * dx - 4, s * dy - 6, s * dx + 4, s * dy + 6], fill=(110, 170, 255, 255))
    save(img, out(name))


def torso():
    img, d = canvas(200, 220)
    d.rounded_rectangle([10, 0, 189, 219], radius=40, fill=rgba(SUIT), outline=darker(SUIT), width=4)
    d.chord([70, -30, 130, 30], 0, 180, fill=rgba(SKIN))
    d.polygon(star_points(100, 95, 48, 20), fill=rgba(STAR), outline=darker(STAR))
    d.rectangle([10, 180, 189, 200], fill=rgba(STAR))
    save(img, out("torso"))


def cape():
    img, d = canvas(280, 300)
    d.polygon([(70, 0), (210, 0), (279, 299), (0, 299)], fill=rgba(CAPE), outline=darker(CAPE))
    save(img, out("cape"))


def arm():
    img, d = canvas(60, 200)
    d.rounded_rectangle([4, 0, 55, 199], radius=24, fill=rgba(SKIN), outline=darker(SKIN, 0.8), width=2)
    d.rounded_rectangle([0, 0, 59, 70], radius=24, fill=rgba(SUIT))  # sleeve
    d.ellipse([2, 160, 57, 199], fill=rgba(STAR))  # glove
    save(img, out("arm"))


def legs():
    img, d = canvas(160, 150)
    for x in (30, 90):
        d.rounded_rectangle([x, 0, x + 40, 120], radius=12, fill=rgba(SUIT))
        d.rounded_rectangle([x - 4, 100, x + 46, 149], radius=14, fill=rgba(CAPE))  # boots
    save(img, out("legs"))


def open_mouth(name, width, height, openers):
    img, d = canvas(width, height)
    d.ellipse([0, 0, width - 1, height - 1], fill=(110, 20, 40, 255), outline=(190, 60, 70, 255), width=4)
    d.rectangle([width * 0.2, 4, width * 0.8, height * 0.22], fill=(255, 255, 255, 255))
    d.ellipse([width * 0.25, height * 0.55, width * 0.75, height - 4], fill=(240, 120, 140, 255))  # tongue
    for k in range(openers):
        x = width * (0.12 + 0.76 * k)
        d.rounded_rectangle([x - 5, 0, x + 5, height - 1], radius=4, fill=(200, 200, 215, 255),
                            outline=(110, 110, 130, 255))
    save(img, out(name))


def inner_mouth():
    """The close-up: the inside of her mouth, teeth above and below."""
    w, h = 600, 420
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=120, fill=(120, 20, 45, 255), outline=(230, 120, 140, 255),
                        width=14)
    for row_y, top in ((60, True), (330, False)):
        for k in range(8):
            x = 90 + k * 55
            d.rounded_rectangle([x, row_y, x + 48, row_y + 50], radius=12, fill=(255, 255, 250, 255),
                                outline=(200, 200, 190, 255), width=2)
        d.rectangle([70, row_y - 14 if top else row_y + 50, 530, row_y if top else row_y + 64],
                    fill=(240, 130, 150, 255))  # gums
    d.ellipse([170, 170, 430, 320], fill=(240, 110, 130, 255))  # tongue
    d.line([300, 190, 300, 290], fill=(200, 80, 100, 255), width=4)
    save(img, out("innerMouth"))


def uvula_frames(count=11):
    for k in range(count):
        img, d = canvas(70, 100)
        sway = 12 * math.sin(2 * math.pi * k / count)
        d.polygon([(20, 0), (50, 0), (35 + sway, 70)], fill=(220, 80, 100, 255))
        d.ellipse([23 + sway, 58, 47 + sway, 92], fill=(230, 90, 110, 255))
        save(img, f"misc/MouthInnerAni/{k}.png")


def germ(name, size=64):
    img, d = canvas(size, size)
    c = size / 2
    spikes = [(c + 0.48 * size * math.cos(a), c + 0.48 * size * math.sin(a))
              for a in (2 * math.pi * k / 8 for k in range(8))]
    for x, y in spikes:
        d.line([c, c, x, y], fill=(60, 140, 40, 255), width=4)
    d.ellipse([size * 0.16, size * 0.16, size * 0.84, size * 0.84], fill=(110, 200, 70, 255),
              outline=(60, 140, 40, 255), width=3)
    for ex in (0.38, 0.62):
        d.ellipse([size * ex - 4, size * 0.4 - 4, size * ex + 4, size * 0.4 + 4], fill=(30, 30, 30, 255))
    d.arc([size * 0.36, size * 0.5, size * 0.64, size * 0.66], 200, 340, fill=(30, 30, 30, 255), width=2)
    save(img, out(name))


def tweezers(name, with_germ):
    img, d = canvas(150, 46)
    d.polygon([(0, 18), (140, 4), (146, 8), (10, 23)], fill=(190, 195, 210, 255), outline=(90, 90, 110, 255))
    d.polygon([(0, 28), (140, 42), (146, 38), (10, 23)], fill=(170, 175, 195, 255), outline=(90, 90, 110, 255))
    if with_germ:
        d.ellipse([126, 9, 150, 37], fill=(110, 200, 70, 255), outline=(60, 140, 40, 255), width=2)
    save(img, out(name))


def heart_machine():
    """A monitor whose dark screen lies under the heartbeat bar."""
    img, d = canvas(230, 170)
    d.rounded_rectangle([0, 0, 229, 169], radius=18, fill=(235, 240, 245, 255), outline=(120, 130, 150, 255),
                        width=4)
    d.rectangle([3, 69, 203, 131], fill=(15, 40, 25, 255))
    d.text((70, 24), "HEART", fill=(60, 70, 90, 255))
    for y in (80, 110):
        d.ellipse([208, y, 224, y + 16], fill=(230, 80, 80, 255))
    save(img, out("heartMachine"))


def bp_pictures():
    picture(out("bpCase"), 140, 200, (240, 240, 245), "", "round")
    picture(out("gauge"), 110, 110, (255, 255, 255), "mmHg", "circle", (60, 60, 80))
    picture(out("needle"), 8, 48, (220, 40, 40), "", "box")
    picture(out("bulb"), 70, 84, (40, 60, 150), "pump", "circle")
    picture(out("tube"), 200, 8, (40, 40, 60), "", "box")
    picture(out("cuff"), 80, 60, (90, 140, 230), "cuff", "round")


def level3_pictures():
    backdrop(out("room"), (225, 245, 240), (190, 220, 210))
    for mood, n in (("sore", 1), ("ouch", 2), ("happy", 3), ("rinse", 4)):
        face(f"face{n}", mood)
    torso()
    cape()
    arm()
    legs()
    for i, (name, colour) in enumerate(zip(TOOLS, TOOL_COLOURS)):
        picture(out(f"tool{i}"), 84, 84, colour, name, "round", (40, 40, 40))
    picture(out("tray"), 200, 140, (200, 210, 220), "", "round")
    bp_pictures()
    picture(out("syringe"), 130, 44, (120, 220, 220), "syringe", "round", (20, 60, 60))
    picture(out("plunger"), 30, 20, (60, 120, 120), "", "box")
    picture(out("listening"), 190, 150, (240, 250, 255), "listening", "round", (40, 60, 90))
    picture(out("heart"), 60, 60, (230, 40, 70), "", "circle")
    open_mouth("mouthOpen1", 70, 40, 1)
    open_mouth("mouthOpen2", 96, 60, 2)
    picture(out("stone"), 22, 18, (140, 130, 120), "", "circle")
    picture(out("stoneDish"), 140, 60, (200, 205, 215), "dish", "round", (60, 60, 80))
    picture(out("cup"), 70, 90, (130, 190, 250), "rinse", "round", (20, 40, 90))
    picture(out("splash"), 150, 40, (150, 210, 255), "splash!", "round", (20, 60, 120))
    heart_machine()
    picture(out("pads"), 120, 50, (250, 120, 120), "pads", "round", (80, 20, 20))
    picture(out("mask"), 110, 80, (120, 210, 140), "mask", "round", (20, 70, 30))
    inner_mouth()
    uvula_frames()
    germ("germ")
    tweezers("tweezers", False)
    tweezers("tweezersGerm", True)
    picture(out("germTray"), 150, 56, (210, 215, 225), "", "round")


def level3_sounds():
    for name, frequency, millis in [("bp-sound", 220, 420), ("water-splash", 1250, 350),
                                    ("drop-germ-in-tray", 1450, 120), ("gas_mask_breath", 140, 900)]:
        tone(f"sounds/{name}.mp3", frequency, millis)
    for k in range(4):
        tone(f"sounds/GermKilling/{k}.mp3", 700 + 110 * k, 200)


# --- scene files ----------------------------------------------------------------------------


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


def zarezi_rizo_injuries():
    (ox, oy) = MOUTH
    children = [
        sprite("room", art("room"), 0, 0, anchor=[0, 0], scale=10),
        sprite("tray", art("tray"), *TRAY),
        node("Girl", *GIRL, file="ZareziRizo.csb", z=1),
        node("bloodPresurMachine", *BP_MACHINE, file="ZareziRizoBloodPresMachine.csb", visible=False, z=2),
        sprite("cuff", art("cuff"), 320, 385, visible=False, z=2),
        node("item0", *BULB, size=[90, 100], anchor=[0.5, 0.5], z=2),
        sprite("item1", art("syringe"), *SYRINGE, visible=False, z=2, children=[
            sprite("plunger", art("plunger"), 10, 22)]),
        sprite("item2", art("listening"), *LISTENING, visible=False, z=2, children=[
            sprite("heart", art("heart"), 95, 70)]),
        sprite("mouthOpen1", art("mouthOpen1"), ox, oy, visible=False, z=2),
        sprite("mouthOpen2", art("mouthOpen2"), ox, oy, visible=False, z=2),
        sprite("stoneDish", art("stoneDish"), *STONE_DISH, visible=False, z=2),
        sprite("stone", art("stone"), ox, oy - 4, visible=False, z=3),
        sprite("item3", art("cup"), *CUP, visible=False, z=2),
        sprite("splash", art("splash"), ox + 55, oy - 20, visible=False, z=3),
        sprite("heartMachine", art("heartMachine"), *HEART_MACHINE, visible=False, z=2),
        sprite("pads", art("pads"), *CHEST, visible=False, z=3),
        sprite("mask", art("mask"), 450, 478, visible=False, z=3),
        sprite("roundstar", "levels/roundstar.png", *INJECTION_ZONE[0], visible=False, z=4),
        sprite("roundstar1", "levels/roundstar.png", *CUP, visible=False, z=4),
        node("mouthcleaingBg", 0, 0, file="zarezirizoMouthWashing.csb", z=5),
        node("HandPointerBg", *TRAY, visible=False, z=8, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone(k) for k in range(len(ZONES))]
    children += [sprite(f"btn{i}", art(f"tool{i}"), x, y, z=6) for i, (x, y) in enumerate(TOOL_AT)]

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
    tracks += fade("mouthOpen2", s["MouthOpen2"], (1120, 1140))
    tracks += fade("stoneDish", s["MouthOpen2"], (1120, 1140))
    tracks += fade("stone", (750, 751), (1120, 1140))
    tracks += [track("stone", "position", [[0, ox, oy - 4], [880, ox, oy - 4], [905, 545, 420],
                                           [930, STONE_DISH[0], STONE_DISH[1] + 10]])]
    tracks += fade("item3", (930, 945), (1125, 1140))
    tracks += splash_tracks()
    tracks += fade("heartMachine", s["heartBeatMachine"], s["HeartBeatOut"])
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
        sprite("armLeft", art("arm"), -130, 40),
        sprite("armRight", art("arm"), 130, 40),
        sprite("torso", art("torso"), 0, 30),
        sprite("face", art("face1"), 0, 215),
    ], size=(0, 0), fps=FPS, animations=[anim("Expe1", 0, 59), anim("Expe2", 60, 119), anim("Expe3", 120, 179),
                                         anim("Expe4", 180, 239)], tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, art("face1")], [60, art("face2")], [120, art("face3")],
                                  [180, art("face4")]]),
        track("face", "rotation", [[0, 0], [15, -3], [45, 3], [59, 0], [60, 0], [70, -8], [80, 8], [90, 0],
                                   [120, 0], [140, 6], [160, -6], [179, 0], [180, 0], [200, 4], [220, -4],
                                   [239, 0]]),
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
    children += [sprite(f"germ{k + 1}", art("germ"), x, y, z=1) for k, (x, y) in enumerate(GERMS)]
    children += [
        sprite("tray2", art("germTray"), gx, gy, z=1, children=[
            sprite(f"traygerm{k}", art("germ"), 30 + 30 * k, 32, scale=0.45, visible=False) for k in range(4)]),
        sprite("pulker", art("tweezers"), *TWEEZERS_REST, anchor=TIP, z=2),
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
        track("carrier", "visible", shown(carrier_visible)),
        track("carrier", "position", carrier_position),
    ]
    tracks += [track(f"germ{k + 1}", "opacity", appear) for k in range(4)]
    tracks += [track("tray2", "opacity", appear)]
    scene("zarezirizoMouthWashing.csb", children, fps=FPS, animations=animations, tracks=tracks)


# The paths, by number: from where the gesture starts to where it ends.
# Every tool starts on the tray; the hand waits at the end of the path, on
# the spot the next gesture is for.
HAND_PATHS = [
    (TRAY, ARM),               # 0 cuff onto the arm (and, after the pumps, the syringe)
    ((250, 320), BULB),        # 1 tap the pump
    ((300, 330), SYRINGE),     # 2 tap the syringe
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
