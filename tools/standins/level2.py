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
from frontend import anim, backdrop, scene, sprite, track
from level4 import beam, face
from level5 import bone, dashed_line, needle, slit, stitch, tool_icon, xray_view
from levels import hand_paths, node, outline, visibility
from standin import canvas, label, picture, save, tone

# --- layout, in the layer's space -----------------------------------------------------------

GIRL = (230, 330)
KNEE = (470, 256)           # the swelling
LEG = (470, 255)            # the hurt leg, hip to foot
THIGH = (350, 258)          # where the syringe goes
LAMP_SPOT = (470, 400)      # where the light machine hangs over the knee
TRAY = (770, 130)
TOOL_HOMES = [(757.86, 126.61), (779.88, 145.67), (777.13, 138.91), (846.31, 472.42)]
LAMP_HOOK = (846, 480)
CLOSE_UP = (480, 330)       # the middle of both close-ups
CUT = (490, 330)            # the cut along the leg in the close-up
SNIP = [(410, 330), (570, 330)]    # the two ends of the cut, one for each scissors
SURGERY_HOMES = [(455.56, 94.23), (475.56, 104.71), (462.91, 105.19)]
NEEDLE_REST = (444.98, 91.47)
BANDAGE_TOOL = (470, 100)
ROLL_START = (600, 326)
ROLL_AGAIN = (286.87, 326.01)
BONE_HOMES = [(455.80, 125.23), (455.84, 109.56), (455.80, 125.23), (455.84, 109.56)]
BREAKS = [(450, 330), (550, 330)]  # the bone close-up's two zones

TOOLS = [("Ice pack", (150, 210, 250)), ("X-ray", (150, 150, 170)), ("Syringe", (120, 220, 220)),
         ("Light", (250, 210, 90))]
POSES = [60, 160, 330, 380]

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

# Zones 1 to 3 show their outline while their tool is offered or held; zones
# 4 to 6 lie in the leg close-up, which draws its own marks over them.
ZONES = [  # centre, size, shown from, hidden at
    (KNEE, (120, 70), None, None),
    (LEG, (320, 110), 110, 170),
    (THIGH, (70, 70), 260, 334),
    (LAMP_SPOT, (160, 90), 379, 440),
    (SNIP[0], (70, 70), None, None),
    (SNIP[1], (70, 70), None, None),
    (CUT, (240, 70), None, None),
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
    4: ((CUT[0], CUT[1] + 90), CUT),                # tap the cutter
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


def swelling(name, size=(120, 70)):
    """The bump on the knee that the ice pack cools away."""
    w, h = size
    img, d = canvas(w, h)
    d.ellipse([0, 0, w - 1, h - 1], fill=(170, 70, 150, 235), outline=(110, 30, 90, 255), width=3)
    d.ellipse([w * 0.25, h * 0.2, w * 0.75, h * 0.75], fill=(200, 90, 170, 255))
    label(d, (w / 2, h / 2), "swollen", (255, 235, 250))
    save(img, name)


def light_machine(name, size=(110, 90)):
    w, h = size
    img, d = canvas(w, h)
    d.rectangle([w * 0.45, 0, w * 0.55, h * 0.35], fill=(120, 120, 130, 255))
    d.chord([0, h * 0.2, w - 1, h * 1.3], 180, 360, fill=(250, 210, 90, 255), outline=(160, 120, 30, 255),
            width=4)
    d.ellipse([w * 0.3, h * 0.62, w * 0.7, h * 0.9], fill=(255, 255, 210, 255))
    label(d, (w / 2, h * 0.5), "light", (80, 50, 0))
    save(img, name)


def tile(size, rim):
    """A tool's tile, to draw the tool on."""
    img, d = canvas(size, size)
    d.rounded_rectangle([0, 0, size - 1, size - 1], radius=16, fill=(255, 255, 250, 235), outline=rim, width=4)
    return img, d


def ice_pack(name, size=88):
    img, d = tile(size, (90, 130, 170, 255))
    s = size
    d.rounded_rectangle([s * 0.15, s * 0.18, s * 0.85, s * 0.68], radius=14, fill=(160, 215, 250, 255),
                        outline=(70, 130, 190, 255), width=3)
    for cx, cy in ((0.35, 0.35), (0.6, 0.45), (0.42, 0.55)):
        d.rectangle([s * cx - 7, s * cy - 7, s * cx + 7, s * cy + 7], fill=(235, 250, 255, 255))
    label(d, (s / 2, s * 0.86), "ice", (40, 40, 40))
    save(img, name)


def syringe(name, size=88):
    img, d = tile(size, (60, 140, 140, 255))
    s = size
    d.rectangle([s * 0.2, s * 0.36, s * 0.7, s * 0.56], fill=(180, 240, 240, 255), outline=(60, 140, 140, 255),
                width=3)
    d.line([s * 0.7, s * 0.46, s * 0.9, s * 0.46], fill=(120, 120, 130, 255), width=3)
    d.line([s * 0.1, s * 0.46, s * 0.2, s * 0.46], fill=(60, 140, 140, 255), width=6)
    label(d, (s / 2, s * 0.86), "syringe", (40, 40, 40))
    save(img, name)


def pictures():
    backdrop(f"{BASE}/room.png", (235, 245, 235), (200, 220, 200))
    ice_pack(f"{BASE}/tool0.png")
    tool_icon(f"{BASE}/tool1.png", "xray", TOOLS[1][1], "x-ray")
    syringe(f"{BASE}/tool2.png")
    light_machine(f"{BASE}/tool3.png")
    picture(f"{BASE}/tray.png", 200, 120, (235, 225, 210), "", "round")
    picture(f"{BASE}/torso.png", 200, 220, (90, 170, 110), "Patient", "round", (20, 60, 30))
    picture(f"{BASE}/cape.png", 240, 80, (220, 60, 60), "", "round")
    picture(f"{BASE}/arm.png", 60, 190, (255, 205, 170), "", "round")
    picture(f"{BASE}/leg.png", 360, 66, (255, 205, 170), "", "round")
    picture(f"{BASE}/shorts.png", 130, 150, (60, 90, 160), "", "round")
    picture(f"{BASE}/foot.png", 60, 80, (255, 205, 170), "", "round")
    picture(f"{BASE}/legBandage.png", 200, 60, (250, 250, 245), "bandaged", "round", (120, 90, 90))
    for mood in ("calm", "ouch", "happy"):
        face(f"{BASE}/face_{mood}.png", mood)
    swelling(f"{BASE}/swelling.png")
    picture(f"{BASE}/xrayPlate.png", 340, 150, (30, 40, 70), "X-RAY: the bone is cracked!", "round",
            (200, 230, 255))
    picture(f"{BASE}/syringeFx.png", 120, 36, (120, 220, 220), "syringe", "round", (20, 60, 60))
    picture(f"{BASE}/tapHere.png", 70, 70, (255, 120, 120), "tap", "circle")
    beam(f"{BASE}/lightBeam.png", 170, 130)
    picture(f"{BASE}/cutterFx.png", 90, 36, (200, 200, 210), "cutter", "round", (40, 40, 40))
    picture(f"{BASE}/cutHere.png", 220, 40, (200, 60, 60), "tap to cut", "round")
    # The leg close-up.
    picture(f"{BASE}/closeUp.png", 560, 360, (255, 235, 225), "", "round")
    picture(f"{BASE}/closeSkin.png", 480, 170, (250, 195, 165), "the knee, close up", "round", (150, 80, 70))
    dashed_line(f"{BASE}/cutGuide.png", (230, 34))
    slit(f"{BASE}/cutOpen.png", (230, 26))
    stitch(f"{BASE}/stitch.png")
    outline(f"{BASE}/snipMark.png", 70, 70, (40, 120, 230), 5)
    outline(f"{BASE}/stitchMark.png", 240, 70, (40, 120, 230), 4, "box")
    picture(f"{BASE}/snipFx.png", 60, 30, (180, 200, 240), "snip!", "round", (20, 30, 60))
    tool_icon(f"{BASE}/cutter.png", "scalpel", (200, 200, 210), "cutter")
    tool_icon(f"{BASE}/scissors1.png", "scissors", (180, 200, 240), "scissors")
    tool_icon(f"{BASE}/scissors2.png", "snips", (240, 180, 200), "scissors")
    needle(f"{BASE}/needle.png")
    picture(f"{BASE}/bandageTool.png", 110, 84, (250, 245, 230), "Bandage", "round", (90, 60, 60))
    picture(f"{BASE}/panel.png", 180, 420, (245, 240, 225), "pick one", "round", (120, 100, 80))
    # The bone close-up.
    xray_view(f"{BASE}/boneBg.png", (520, 340))
    bone(f"{BASE}/boneLeft.png", False, (150, 46))
    bone(f"{BASE}/boneRight.png", True, (150, 46))
    picture(f"{BASE}/crack.png", 50, 46, (120, 110, 90), "crack", "round", (255, 240, 200))
    picture(f"{BASE}/newBone.png", 60, 40, (255, 250, 230), "new", "round", (90, 80, 60))
    tool_icon(f"{BASE}/boneCutter.png", "scalpel", (200, 120, 120), "bone cut")
    picture(f"{BASE}/boneItem.png", 84, 60, (255, 250, 230), "new bone", "round", (90, 80, 60))
    picture(f"{BASE}/sawFx.png", 60, 30, (220, 220, 230), "zzz", "round", (60, 60, 70))
    outline(f"{BASE}/breakMark.png", 80, 80, (255, 230, 80), 5)


def sounds():
    for name, frequency, millis in [("ice-cube-rubbing", 1200, 160), ("x-ray2", 320, 700),
                                    ("bone-cut", 260, 450)]:
        tone(f"sounds/{name}.mp3", frequency, millis)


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
    (x, y), (w, h), _, _ = ZONES[k]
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
        sprite("syringeFx", f"{base}/syringeFx.png", THIGH[0] - 50, THIGH[1] + 30, rotation=-30,
               visible=False, z=3),
        sprite("item0", f"{base}/tapHere.png", *THIGH, visible=False, z=3),
        node("legsurgeryBg", 0, 0, file="SecondScenelegInjury.csb", z=5),
        node("BoneJoiningBg", 0, 0, file="SecondSceneBoneJoining.csb", z=6),
        sprite("item1", f"{base}/cutHere.png", *CUT, visible=False, z=7),
        sprite("cutterFx", f"{base}/cutterFx.png", CUT[0] - 100, CUT[1], visible=False, z=7),
        sprite("roundstar", "levels/roundstar.png", *THIGH, visible=False, z=3),
        node("HandPointerBg", *TRAY, visible=False, z=9, children=[
            sprite("HandPointer", "levels/handPointer.png", 0, 0, anchor=[0.25, 0.95])]),
    ]
    children += [zone_sprite(k) for k in range(len(ZONES))]
    # The tray tools wait at the tray's centre and the light machine at its
    # hook; a drop outside its zone sends each to its own home near there.
    children += [sprite(f"btn{i}", f"{base}/tool{i}.png", *(TRAY if i < 3 else LAMP_HOOK), z=4)
                 for i in range(len(TOOLS))]

    tracks = []
    for i, (come, out) in enumerate(TOOL_WINDOWS):
        tracks += [fade_in(f"btn{i}", come, out), pulse_and_pose(f"btn{i}", FRAMES, f"btnAni{i}", POSES[i])]
    tracks += [visibility(f"dummy{k}", [(0, False), (shown, True), (hidden, False)])
               for k, (_, _, shown, hidden) in enumerate(ZONES) if shown]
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
        track("syringeFx", "position", [[0, THIGH[0] - 60, THIGH[1] + 40],
                                        [inject_first, THIGH[0] - 60, THIGH[1] + 40],
                                        [inject_last, THIGH[0] - 25, THIGH[1] + 18]]),
        visibility("item0", [(0, False), (end(FRAMES, "InjectionShow"), True), (inject_first, False)]),
        # The light stays on the knee until the surgery begins.
        visibility("lightBeam", [(0, False), (light_first, True), (cutter_gone, False)]),
        track("lightBeam", "opacity", [[0, 0], [light_first, 0], [light_first + 30, 255], [cutter_show, 255],
                                       [cutter_gone, 0]]),
        window("cutterFx", FRAMES, "CutterShow", "CutterWorking"),
        track("cutterFx", "position", [[0, CUT[0] - 100, CUT[1]], [cut_first, CUT[0] - 100, CUT[1]],
                                       [cut_last, CUT[0] + 100, CUT[1]]]),
        visibility("item1", [(0, False), (cutter_gone, True), (cut_first, False)]),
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
        sprite("shorts", f"{base}/shorts.png", 40, -80),
        sprite("otherLeg", f"{base}/leg.png", leg[0], leg[1] - 80),
        sprite("leg", f"{base}/leg.png", *leg),
        sprite("foot", f"{base}/foot.png", leg[0] + 195, leg[1] + 20),
        sprite("legBandage", f"{base}/legBandage.png", KNEE[0] - GIRL[0], KNEE[1] - GIRL[1], visible=False),
        sprite("armLeft", f"{base}/arm.png", -125, 60),
        sprite("armRight", f"{base}/arm.png", 125, 60),
        sprite("torso", f"{base}/torso.png", 0, 60),
        sprite("cape", f"{base}/cape.png", 0, 150),
        sprite("face", f"{base}/face_calm.png", 0, 230),
    ], size=(0, 0), animations=[anim("Expe2", 240, 299), anim("Expe1", 300, 359), anim("Expe3", 360, 419)],
        tracks=[
        track("torso", "scale", breath),
        track("face", "picture", [[0, f"{base}/face_calm.png"], [240, f"{base}/face_ouch.png"],
                                  [300, f"{base}/face_calm.png"], [360, f"{base}/face_happy.png"]]),
        visibility("legBandage", [(0, False), (360, True)]),
    ])


def second_scene_leg_injury():
    base = "secondScene"
    f = LEG_FRAMES
    stitches = [sprite(f"stitch{k}", f"{base}/stitch.png", CUT[0] - 75 + 50 * k, CUT[1], visible=False)
                for k in range(4)]
    children = [
        sprite("closeBg", f"{base}/closeUp.png", *CLOSE_UP),
        node("legbg", 0, 0, children=[
            sprite("skin", f"{base}/closeSkin.png", CLOSE_UP[0], CLOSE_UP[1] + 5),
            sprite("cutGuide", f"{base}/cutGuide.png", *CUT, visible=False),
            sprite("cutOpen", f"{base}/cutOpen.png", *CUT, visible=False),
            sprite("snipMark1", f"{base}/snipMark.png", *SNIP[0], visible=False),
            sprite("snipFx1", f"{base}/snipFx.png", *SNIP[0], visible=False),
            sprite("snipMark2", f"{base}/snipMark.png", *SNIP[1], visible=False),
            sprite("snipFx2", f"{base}/snipFx.png", *SNIP[1], visible=False),
            sprite("stitchMark", f"{base}/stitchMark.png", *CUT, visible=False),
        ] + stitches + [
            sprite("bandage1", "bandage/lower/1.png", CUT[0], CUT[1] + 15, scale=0),
            sprite("bandage2", "bandage/lower/1.png", CUT[0], CUT[1] - 15, scale=0),
        ]),
        sprite("surgeryitem0", f"{base}/cutter.png", *SURGERY_HOMES[0], opacity=0),
        sprite("surgeryitem1", f"{base}/scissors1.png", *SURGERY_HOMES[1], opacity=0),
        sprite("surgeryitem2", f"{base}/scissors2.png", *SURGERY_HOMES[2], opacity=0),
        sprite("surgeryitem3", f"{base}/needle.png", *NEEDLE_REST, opacity=0),
        sprite("surgeryitem4", f"{base}/bandageTool.png", *BANDAGE_TOOL, opacity=0),
        node("bandageGrid", 775, 110, size=[180, 420], opacity=0, children=[
            sprite("panel", f"{base}/panel.png", 90, 210)] + [
            sprite(f"btn{j}", f"bandage/ApplyRole/{j + 1}.png", 90, 50 + 80 * j, scale=0.6)
            for j in range(5)]),
        sprite("bandaheRole", "bandage/ApplyRole/1.png", *ROLL_START, visible=False),
    ]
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
        visibility("legbg/cutGuide", [(0, False), (start(f, "surgeryitemAni0"), True),
                                      (start(f, "CutOpen"), False)]),
        visibility("legbg/cutOpen", [(0, False), (start(f, "CutOpen"), True)]),
        track("legbg/cutOpen", "scale", [[0, 0, 1], [start(f, "CutOpen"), 0, 1], [end(f, "CutOpen"), 1, 1]]),
        visibility("legbg/snipMark1", [(0, False), (start(f, "surgeryitemAni1"), True), (snip1[0], False)]),
        visibility("legbg/snipFx1", [(0, False), (snip1[0], True), (snip1[1], False)]),
        visibility("legbg/snipMark2", [(0, False), (start(f, "surgeryitemAni2"), True), (snip2[0], False)]),
        visibility("legbg/snipFx2", [(0, False), (snip2[0], True), (snip2[1], False)]),
        visibility("legbg/stitchMark", [(0, False), (again_last, True), (end(f, "stitchApply3") - 10, False)]),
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
    animations = [anim(name, first, last) for name, first, last in LEG_ANIMATIONS]
    scene("SecondScenelegInjury.csb", children, animations=animations, tracks=tracks)


def second_scene_bone_joining():
    base = "secondScene"
    f = BONE_FRAMES
    cx, cy = CLOSE_UP
    children = [
        sprite("boneBg", f"{base}/boneBg.png", cx, cy),
        sprite("boneLeft", f"{base}/boneLeft.png", BREAKS[0][0] - 80, cy),
        sprite("boneMiddle", f"{base}/boneLeft.png", (BREAKS[0][0] + BREAKS[1][0]) / 2, cy, scale=[0.45, 1]),
        sprite("boneRight", f"{base}/boneRight.png", BREAKS[1][0] + 80, cy),
    ]
    for k, (x, y) in enumerate(BREAKS, start=1):
        children += [sprite(f"crack{k}", f"{base}/crack.png", x, y),
                     sprite(f"sawFx{k}", f"{base}/sawFx.png", x, y + 40, visible=False),
                     sprite(f"newBone{k}", f"{base}/newBone.png", x, y, visible=False)]
    children += [sprite(f"dummy{k}", f"{base}/breakMark.png", x, y, visible=False) for k, (x, y) in
                 enumerate(BREAKS)]
    pictures_of = [f"{base}/boneCutter.png", f"{base}/boneItem.png"] * 2
    children += [sprite(f"item{d}", pictures_of[d], *BONE_HOMES[d], opacity=0) for d in range(4)]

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
        tracks += [fade_in(f"item{d}", comes[d]), pulse_and_pose(f"item{d}", f, f"itemAni{d}", BONE_POSES[d])]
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
