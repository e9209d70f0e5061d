"""The signs that say which gesture a spot wants: a tap burst over a spot
touched and let go, a back-and-forth arrow over a spot rubbed. Drags keep
their plain ring and dashed arrow (clinic.py).

Each function saves one picture with a level's `draw` (from
clinic.picture_folder), centred on the spot it marks.
"""
from art import PALETTE as P, tube
from clinic import arrow_head, bold_ring, tap_marks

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


def rub_sign(draw, name, width):
    """The rub arrow as a picture `width` long, saved with a level's `draw`."""
    ctx, done = draw(name, width, 56)
    rub_arrow(ctx, width, 56)
    done()
