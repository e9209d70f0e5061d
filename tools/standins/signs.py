"""The signs that say which gesture a spot wants: a tap burst over a spot
touched and let go, a back-and-forth arrow over a spot rubbed, and a row of
dots that counts the taps a spot wants, one lighting up at each. Drags keep
their plain ring and dashed arrow (clinic.py).

Each picture function saves with a level's `draw` (from
clinic.picture_folder), centred on the spot it marks.
"""
from art import PALETTE as P, ellipse, paint, tube
from clinic import arrow_head, bold_ring, tap_marks
from frontend import sprite, track
from levels import check_mark, node, visibility

# Room round a spot for the strokes that burst out above it.
BURST_ROOM = 0.5


def tap_sign(draw, name, width, height, ringed=True):
    """Tap marks bursting out over a spot `width` by `height`, round its
    bold ring when `ringed` (a spot with no ring of its own)."""
    r = min(width, height) / 2 - 6
    room = round(BURST_ROOM * r) + 10
    ctx, done = draw(name, width + 2 * room, height + 2 * room)
    ctx.translate(room, room)
    if ringed:
        bold_ring(ctx, width, height)
    tap_marks(ctx, width / 2, height / 2, r)
    done()


def rub_arrow(ctx, w, h):
    """Rub to and fro here: one fat arrow with a tip at each end, filling
    a picture `w` by `h`."""
    tip, y = min(26, h * 0.46), h / 2
    tube(ctx, [(tip + 4, y), (w - tip - 4, y)], h * 0.22, P["yellow"], 3)
    for x, towards in ((w - 4, 1), (4, -1)):
        arrow_head(ctx, x, y, tip, towards, P["yellow"])


# How strongly the tool shows under a rub arrow: enough to know it, faint
# enough not to be taken for a second tool to pick up.
RUB_TOOL_SHOWN = 0.6


def rub_sign(draw, name, width, tool=None, tool_size=90):
    """The rub arrow as a picture `width` long, saved with a level's `draw`.
    With a `tool` (drawn by tool(ctx, cx, cy, size)), the tool lies faintly
    under the arrow, so the sign at the end of the tool's drag arrow reads
    as that tool scrubbing there: one gesture, not a drag and then a rub."""
    height = tool_size if tool else 56
    ctx, done = draw(name, width, height)
    if tool:
        ctx.push_group()
        tool(ctx, width / 2, height / 2, tool_size)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(RUB_TOOL_SHOWN)
        ctx.translate(0, (height - 56) / 2)
    rub_arrow(ctx, width, 56)
    done()


# A tap counter's dot, and the room between two dots.
COUNT_DOT = 40
COUNT_GAP = 8
COUNT_PICTURES = {False: "countLeft", True: "countDone"}


def count_dot(ctx, size, done):
    """A tap still to come is an empty white dot; a tap done, a yellow one
    with a white tick, bright on any suit, skin or screen."""
    r = size / 2 - 3
    ellipse(ctx, size / 2, size / 2, r, r)
    paint(ctx, P["yellow"] if done else P["white"], 3.5, shade=done)
    if done:
        check_mark(ctx, size / 2, size / 2, size * 0.56, 9)
    else:
        ellipse(ctx, size / 2, size / 2, r * 0.35, r * 0.35)
        paint(ctx, P["grey"], 0, shade=False)


def count_dots(draw):
    """Both faces of the counter's dot, saved with a level's `draw`."""
    for done, name in COUNT_PICTURES.items():
        ctx, finish = draw(name, COUNT_DOT, COUNT_DOT)
        count_dot(ctx, COUNT_DOT, done)
        finish()


def tap_counter(name, folder, centre, shown, lit_at, **extra):
    """A row of dots over `centre`, one for each frame in `lit_at`, each
    lighting up at its frame: the child sees how many taps the spot wants
    and how many are left. `shown` is the row's visibility changes; the
    dots' pictures are in `folder` (count_dots); `extra` goes to the row's
    node (its z order). Returns the row's node and its tracks."""
    step = COUNT_DOT + COUNT_GAP
    first_x = -(len(lit_at) - 1) * step / 2
    dots = [sprite(f"dot{k}", f"{folder}/{COUNT_PICTURES[False]}.png", first_x + k * step, 0)
            for k in range(len(lit_at))]
    tracks = [visibility(name, shown)]
    tracks += [track(f"{name}/dot{k}", "picture", [[0, f"{folder}/{COUNT_PICTURES[False]}.png"],
                                                   [frame, f"{folder}/{COUNT_PICTURES[True]}.png"]])
               for k, frame in enumerate(lit_at)]
    return node(name, *centre, visible=False, children=dots, **extra), tracks
