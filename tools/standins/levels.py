"""Stand-ins for what every treatment level shares: story and completion
cards and their pictures, the hand pointer, markers, particles and popup
sounds, and the scene-file helpers the level generators build on.

Run from the repository root: /usr/bin/python3 tools/standins/levels.py
(tools/standins/regenerate runs every generator). Writes pictures, sounds,
particle files and the scene files (JSON) under resources/.
"""
import math

import cairo

import art
import cards
import clinic
from art import particles, sound
from frontend import anim, scene, sparkle, sprite, track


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
    """A hollow ring, bright inside a dark edge so that it stands out on
    any suit or skin, without hiding what lies under it."""
    surface, ctx = art.canvas(size, size)
    r = size / 2 - thickness / 2 - 3
    for width, c in ((thickness + 6, art.INK), (thickness, colour),
                     (thickness * 0.4, art.PALETTE["white"])):
        ctx.new_sub_path()
        ctx.arc(size / 2, size / 2, r, 0, 2 * math.pi)
        art.stroke(ctx, c, width)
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


def go_button(ctx, w, h):
    """A big round green "go" with a play triangle, over the story card's
    corner: a red cross would read as "no"."""
    cx, cy, r = w / 2, h / 2, w / 2 - 5
    art.ellipse(ctx, cx, cy, r, r)
    art.paint(ctx, art.PALETTE["white"], 5)
    art.ellipse(ctx, cx, cy, r * 0.84, r * 0.84)
    art.paint(ctx, art.PALETTE["green"], 4)
    art.shine(ctx, cx, cy - r * 0.5, r * 0.5, r * 0.16, 0.5)
    art.polygon(ctx, [(cx - 0.28 * r, cy - 0.42 * r), (cx - 0.28 * r, cy + 0.42 * r), (cx + 0.46 * r, cy)])
    art.paint(ctx, art.PALETTE["white"], 5, shade=False)


def ok_button(ctx, w, h):
    art.button(ctx, 0, 0, w, h, art.PALETTE["green"])
    check_mark(ctx, w / 2, h / 2, h * 0.6, h * 0.12)


def hand_picture(ctx, w, h):
    art.hand(ctx, 0, 0, w, h)


def bandage_panel(ctx, w, h):
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    art.paint(ctx, art.PALETTE["cream"], art.LINE)


def little_star(ctx, w, h):
    art.star(ctx, w / 2, h / 2 + 0.5, w / 2 - 1)
    art.paint(ctx, art.PALETTE["yellow"], 1.2)


def black(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    art.fill(ctx, (0, 0, 0))


def shared_pictures():
    art.picture("misc/levels/shade.png", 96, 64, black)
    # Centred on the story card's top right corner, as big as the corner
    # allows: its touch box is the round button drawn.
    art.picture("misc/levels/cross.png", 132, 132, go_button)
    art.picture("misc/levels/okButton.png", 150, 70, ok_button)
    art.picture("misc/levels/tickMark.png", 120, 120, cards.medal)
    art.picture("misc/levels/handPointer.png", 72, 92, hand_picture)
    art.picture("misc/levels/panel.png", 180, 420, bandage_panel)
    # Wider than a tray tile, so the glow shows round the tool it marks.
    ring("misc/levels/indistar.png", 132, art.PALETTE["yellow"], 12)
    ring("misc/levels/roundstar.png", 120, art.PALETTE["yellow"], 18)
    ring("misc/levels/zone.png", 100, art.PALETTE["yellow"], 17)
    # On the rim of the close-ups that look closer at a wound.
    clinic.magnifier_handle("misc/levels/lensHandle.png")
    picture_frame("misc/frame.png", 960, 640, 36)
    for n, story in enumerate(STORIES, start=1):
        story_picture(n, story)
        completion_picture(n)


# --- story and completion cards --------------------------------------------------------------

def card(ctx, w, h, colour):
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 34)
    art.paint(ctx, art.PALETTE["cream"], 6)
    x, y, aw, ah = cards.STORY_AREA
    art.rounded_rect(ctx, x - 2, y - 2, aw + 4, ah + 4, 24)
    art.paint(ctx, art.lighter(colour, 0.55), 4)


def story_picture(n, story):
    """The story card: what happened to the patient, told by its picture,
    with the story's name under it."""
    w, h = 640, 420
    colour = LEVEL_COLOURS[n - 1]
    surface, ctx = art.canvas(w, h)
    card(ctx, w, h, colour)
    cards.story_art(ctx, n, art.PATIENTS[n - 1])
    art.title(ctx, story, w / 2, h - 56, 44, colour=colour, max_width=w - 80)
    art.save(surface, f"misc/Story/{n}.png")


def completion_picture(n):
    """The completion card under confetti: the patient, well again and
    happy; for level 6, whose girl the child chose, the pendant made."""
    w, h = 420, 300
    colour = LEVEL_COLOURS[n - 1]
    surface, ctx = art.canvas(w, h)
    art.rounded_rect(ctx, 3, 3, w - 6, h - 6, 30)
    art.paint(ctx, art.lighter(colour, 0.55), 6)
    for k, (x, y) in enumerate([(40, 110), (300, 170), (260, 120), (60, 200), (380, 200), (230, 210)]):
        art.star(ctx, x, y, 12, 5)
        art.paint(ctx, (art.PALETTE["yellow"], art.PALETTE["pink"], art.PALETTE["teal"])[k % 3], 2)
    ctx.save()
    art.rounded_rect(ctx, 6, 6, w - 12, h - 12, 27)
    ctx.clip()
    if n == 6:
        cards.finished_pendant(ctx, w, h)
    else:
        # Left of the okay button, not under it, so that the button is
        # the one thing to tap.
        art.bust(ctx, 70, 206, 136, art.PATIENTS[n - 1], "happy")
    ctx.restore()
    art.title(ctx, "Well done!", 150, 42, 40, colour=art.PALETTE["yellow"], max_width=250)
    art.save(surface, f"misc/tick/{n}.png")


def shared_particles():
    sparkle("particles/levelSpark.png", 12, (255, 255, 210))
    art.picture("particles/levelStar.png", 18, 18, little_star)
    # Each step's reward: short and close round the spot, so that it is over
    # before the next step's cue wants the child's eye.
    particles("particles/NewExplosion2.plist", texture="levelStar.png", life=0.55, count=80, speed=260,
              start_size=30, end_size=4, duration=0.2, color=(1.0, 0.8, 0.3))
    particles("particles/tinyExp.plist", texture="levelSpark.png", life=0.35, count=16, speed=110,
              start_size=12, end_size=2, duration=0.1, color=(1.0, 1.0, 0.8))
    particles("particles/moveParticle.plist", texture="levelSpark.png", life=0.5, count=40, speed=30,
              start_size=14, end_size=2, duration=-1, gravity=(0, 0), color=(0.7, 0.9, 1.0))
    particles("particles/completionStar.plist", texture="levelStar.png", life=1.0, count=30, speed=140,
              start_size=22, end_size=4, duration=0.6, color=(1.0, 0.95, 0.4))
    particles("particles/completionEnd.plist", texture="levelStar.png", life=1.2, count=80, speed=220,
              start_size=26, end_size=6, duration=1.0, color=(0.5, 1.0, 0.6))


# The fingertip of the hand pointer's picture, where its sprites anchor it.
HAND_TIP = [0.25, 0.95]
# Where the hand's fingertip presses the go button, in the button's own
# space (y up): below the play sign's middle, so the sign stays in sight.
GO_PRESS = (64, 28)


def story_card():
    scene("StoryBg.csb", [
        sprite("shade", "levels/shade.png", 0, 0, anchor=[0, 0], scale=10, opacity=150),
        sprite("bg", "Story/1.png", 480, 320),
        # The hand that guides every step first points at the button that
        # starts the level, once the button has popped up.
        sprite("cross", "levels/cross.png", 775, 505, visible=False, z=1, children=[
            sprite("hand", "levels/handPointer.png", *GO_PRESS, anchor=HAND_TIP, visible=False)]),
    ], animations=[anim("crossbtnCome", 1, 20)], tracks=[
        track("cross", "visible", shown([(0, False), (1, True)])),
        visibility("cross/hand", [(0, False), (20, True)]),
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
    # The story card pops up, a little higher in each level.
    for n in range(1, 7):
        sound(f"sounds/popup{n}.mp3", f"synth 0.14 sine {300 + 30 * n}-{800 + 60 * n} fade 0 0.14 0.1")
    # A fanfare, and the twinkle of the stars.
    sound("sounds/completion.mp3", "synth 0.11 pluck C5", "synth 0.11 pluck E5", "synth 0.11 pluck G5",
          "synth 0.45 pluck C6 fade 0 0.45 0.3")
    sound("sounds/when-star-particles-show.mp3", "synth 0.08 pluck C7", "synth 0.08 pluck G6",
          "synth 0.08 pluck E7", "synth 0.3 pluck C8 fade 0 0.3 0.25")
    # Treatment sounds that more than one level plays: a wipe, a trolley
    # rolling, a bone clicking in, a plaster snapping shut.
    sound("sounds/cleaning-blood.mp3", "synth 0.3 pinknoise bandpass 1800 1200h fade 0.05 0.3 0.15 gain -6")
    sound("sounds/machine-dragged.mp3", "synth 0.6 brownnoise lowpass 500 tremolo 9 70 fade 0.05 0.6 0.1")
    sound("sounds/apply-new-bone.mp3", "synth 0.05 brownnoise lowpass 1200", "synth 0.25 pluck 196 fade 0 0.25 0.2")
    sound("sounds/plaster-locked.mp3", "synth 0.06 pluck 1400", "synth 0.04 sine 0", "synth 0.1 pluck 1800")


def visibility(name, changes):
    return track(name, "visible", shown(changes))


def while_offered(first, last):
    """Shown while a highlight loops over frames first to last, hidden at
    the pose frames after it, where the tool is in the child's hand."""
    return [(0, False), (first, True), (last + 1, False)]


# Between its taps the tapping hand rests this far up and to the right of
# its spot, off the tool, so that the tool shows whole.
TAP_REST = (14, 22)


def tapping_hand(parent, spot, loop):
    """A pointing hand as a child of `parent` (a path in the scene file),
    its fingertip coming down on `spot` (in the parent's own space) and
    lifting again once in each turn of the highlight loop (first, last) it
    shows through: for a tool that is tapped where every tool before it was
    dragged, at a step where the level's own hand is away. Gives the
    sprite and its tracks."""
    first, last = loop
    rest = [spot[0] + TAP_REST[0], spot[1] + TAP_REST[1]]
    quarter = (last - first) // 4
    name = f"{parent}/tapHand"
    down_and_up = [[first, *rest], [first + quarter, *spot], [first + 2 * quarter, *spot],
                   [first + 3 * quarter, *rest], [last, *rest]]
    hand = sprite("tapHand", "levels/handPointer.png", *rest, anchor=HAND_TIP, visible=False)
    return hand, [visibility(name, while_offered(first, last)), track(name, "position", [[0, *rest]] + down_and_up)]


def while_offered_or_held(first, last, pose):
    """Shown while a highlight loops over frames first to last, and at the
    tool's pose frame, where the timeline stands while it is held."""
    return while_offered(first, last) + [(pose, True), (pose + 1, False)]


TIMELINE_FPS = 60


def frame_after(animation, seconds):
    """The frame a timeline playing `animation` (first, last) once shows
    `seconds` after it started: where it stands when a tap opens then."""
    first, last = animation
    return min(last, first + round(TIMELINE_FPS * seconds))


def waiting(*rests):
    """Shown while a tap waits, the timeline standing still between two
    animations: each of `rests` is (the frame it stands on when the tap
    opens, the first frame of the tap's own animation)."""
    changes = [(0, False)]
    for rest, until in rests:
        changes += [(rest, True), (until, False)]
    return changes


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


if __name__ == "__main__":
    shared_pictures()
    shared_particles()
    story_card()
    completion_card()
    hand_pointer()
    shared_sounds()
