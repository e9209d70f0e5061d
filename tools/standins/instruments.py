"""The clinic's tools, drawn once for every level in the art kit's style.

Each function draws one tool centred on (cx, cy) and about `s` points
across, lying as a child would pick it up (long tools on the diagonal,
their working end up and to the right); turn the context first for
another angle. tray_tool() saves one on the light tile of the tool tray:

    from instruments import syringe, tray_tool
    tray_tool("misc/firstScene/tool2.png", syringe)

Run nothing here: the level generators call these (tools/standins/regenerate).
"""
import math

import cairo

import art
from art import INK, LINE, PALETTE, ellipse, paint, polygon, rounded_rect, shine, tube

TRAY_TILE = 96  # a finger-sized tray tool, above the 90 points a child needs


def _along(ctx, cx, cy, angle):
    """Turns the context so that x runs along the tool, centred on (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)


DIAGONAL = -math.pi / 4


def syringe(ctx, cx, cy, s, liquid=PALETTE["teal"], angle=DIAGONAL):
    """A syringe, its needle towards +x of `angle`."""
    _along(ctx, cx, cy, angle)
    line = art.line_for(s)
    tube(ctx, [(0.2 * s, 0), (0.48 * s, 0)], 0.035 * s, PALETTE["steel"], line * 0.6)
    rounded_rect(ctx, -0.3 * s, -0.12 * s, 0.52 * s, 0.24 * s, 0.05 * s)
    paint(ctx, PALETTE["white"], line)
    rounded_rect(ctx, -0.05 * s, -0.085 * s, 0.25 * s, 0.17 * s, 0.03 * s)
    paint(ctx, liquid, 0)
    for k in range(3):
        ctx.move_to(-0.2 * s + 0.1 * k * s, -0.12 * s)
        ctx.line_to(-0.2 * s + 0.1 * k * s, -0.04 * s)
        art.stroke(ctx, INK, line * 0.6)
    rounded_rect(ctx, 0.2 * s, -0.06 * s, 0.06 * s, 0.12 * s, 0.02 * s)
    paint(ctx, PALETTE["grey"], line * 0.8)
    tube(ctx, [(-0.48 * s, 0), (-0.3 * s, 0)], 0.06 * s, PALETTE["grey"], line * 0.8)
    rounded_rect(ctx, -0.52 * s, -0.16 * s, 0.06 * s, 0.32 * s, 0.03 * s)
    paint(ctx, PALETTE["blue"], line * 0.8)
    rounded_rect(ctx, -0.33 * s, -0.2 * s, 0.05 * s, 0.4 * s, 0.025 * s)
    paint(ctx, PALETTE["blue"], line * 0.8)
    ctx.restore()


def stethoscope(ctx, cx, cy, s):
    line = art.line_for(s)
    top = cy - 0.4 * s
    def ear_tube(ctx, side):
        ctx.move_to(cx + side * 0.22 * s, top)
        ctx.curve_to(cx + side * 0.3 * s, cy - 0.05 * s, cx + side * 0.1 * s, cy + 0.08 * s, cx, cy + 0.08 * s)

    def chest_tube(ctx):
        ctx.move_to(cx, cy + 0.08 * s)
        ctx.curve_to(cx, cy + 0.3 * s, cx + 0.25 * s, cy + 0.35 * s, cx + 0.25 * s, cy + 0.2 * s)

    for side in (-1, 1):
        art.cord(ctx, lambda ctx: ear_tube(ctx, side), 0.08 * s, PALETTE["blue"], line)
        ellipse(ctx, cx + side * 0.22 * s, top, 0.05 * s, 0.05 * s)
        paint(ctx, PALETTE["dark"], line * 0.8)
    art.cord(ctx, chest_tube, 0.08 * s, PALETTE["blue"], line)
    ellipse(ctx, cx + 0.25 * s, cy + 0.16 * s, 0.15 * s, 0.15 * s)
    paint(ctx, PALETTE["steel"], line)
    ellipse(ctx, cx + 0.25 * s, cy + 0.16 * s, 0.08 * s, 0.08 * s)
    paint(ctx, PALETTE["grey"], line * 0.7)


def lightning(ctx, cx, cy, s, colour=PALETTE["yellow"]):
    polygon(ctx, [(cx + 0.1 * s, cy - 0.5 * s), (cx - 0.25 * s, cy + 0.08 * s), (cx - 0.02 * s, cy + 0.08 * s),
                  (cx - 0.12 * s, cy + 0.5 * s), (cx + 0.25 * s, cy - 0.1 * s), (cx + 0.02 * s, cy - 0.1 * s)])
    paint(ctx, colour, art.line_for(s))


def shock_paddles(ctx, cx, cy, s):
    """Two heart-restarting paddles with a big spark between them."""
    line = art.line_for(s)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * 0.26 * s, cy + 0.05 * s)
        ctx.rotate(side * 0.35)
        rounded_rect(ctx, -0.07 * s, -0.42 * s, 0.14 * s, 0.3 * s, 0.06 * s)
        paint(ctx, PALETTE["orange"], line)
        ellipse(ctx, 0, -0.04 * s, 0.2 * s, 0.1 * s)
        paint(ctx, PALETTE["dark"], line)
        ellipse(ctx, 0, 0.06 * s, 0.22 * s, 0.1 * s)
        paint(ctx, PALETTE["steel"], line)
        ctx.restore()
    lightning(ctx, cx, cy + 0.18 * s, 0.5 * s)


def xray_viewer(ctx, cx, cy, s):
    """An x-ray film clipped to a glowing lightbox: a dark film with a
    whole little white skeleton on it, the see-through picture children
    know from cartoons, so that it cannot pass for a television."""
    line = art.line_for(s)
    rounded_rect(ctx, cx - 0.46 * s, cy - 0.36 * s, 0.92 * s, 0.78 * s, 0.06 * s)
    paint(ctx, (250, 252, 235), line)
    rounded_rect(ctx, cx - 0.36 * s, cy - 0.26 * s, 0.72 * s, 0.6 * s, 0.03 * s)
    paint(ctx, (24, 34, 60), line * 0.7, shade=False)
    little_skeleton(ctx, cx, cy + 0.04 * s, 0.54 * s)
    for side in (-1, 1):
        rounded_rect(ctx, cx + side * 0.2 * s - 0.06 * s, cy - 0.42 * s, 0.12 * s, 0.12 * s, 0.02 * s)
        paint(ctx, PALETTE["dark"], line * 0.8)


def little_skeleton(ctx, cx, cy, h):
    """A white stick skeleton `h` tall centred on (cx, cy): skull, spine,
    ribs, arms and legs."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(h / 100, h / 100)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ellipse(ctx, 0, -38, 11, 11)
    art.fill(ctx, PALETTE["white"])
    for x in (-4, 4):
        ellipse(ctx, x, -39, 3, 3.5)
        art.fill(ctx, (24, 34, 60))
    bones = [[(0, -26), (0, 16)], [(-20, -20), (-26, 6)], [(20, -20), (26, 6)],
             [(-10, 16), (-14, 50)], [(10, 16), (14, 50)], [(-20, -20), (20, -20)], [(-11, 16), (11, 16)]]
    bones += [[(-15, y), (0, y - 4), (15, y)] for y in (-10, -2, 6)]
    for points in bones:
        ctx.move_to(*points[0])
        for point in points[1:]:
            ctx.line_to(*point)
        art.stroke(ctx, PALETTE["white"], 6.5)
    ctx.restore()


def bone(ctx, x0, y0, x1, y1, width, colour=PALETTE["bone"], line=None):
    """A cartoon bone from (x0, y0) to (x1, y1), knobbly at both ends."""
    line = art.line_for(width * 5) if line is None else line
    dx, dy = y1 - y0, -(x1 - x0)
    n = math.hypot(dx, dy) or 1
    knobs = [(x + side * dx / n * width * 0.5, y + side * dy / n * width * 0.5)
             for x, y in ((x0, y0), (x1, y1)) for side in (-1, 1)]
    for x, y in knobs:
        ellipse(ctx, x, y, width * 0.55, width * 0.55)
        paint(ctx, colour, line, shade=False)
    tube(ctx, [(x0, y0), (x1, y1)], width, colour, line)
    for x, y in knobs:
        ellipse(ctx, x, y, width * 0.55 - line / 2, width * 0.55 - line / 2)
        paint(ctx, colour, 0, shade=False)
    tube(ctx, [(x0, y0), (x1, y1)], width, colour, 0)


def magnet(ctx, cx, cy, s, angle=DIAGONAL):
    """A red horseshoe magnet, its poles towards +x of `angle`."""
    _along(ctx, cx, cy, angle)
    line = art.line_for(s)
    r_out, r_in = 0.3 * s, 0.13 * s
    ctx.arc(-0.05 * s, 0, r_out, math.pi / 2, 3 * math.pi / 2)
    ctx.line_to(0.38 * s, -r_out)
    ctx.line_to(0.38 * s, -r_in)
    ctx.arc_negative(-0.05 * s, 0, r_in, 3 * math.pi / 2, math.pi / 2)
    ctx.line_to(0.38 * s, r_in)
    ctx.line_to(0.38 * s, r_out)
    ctx.close_path()
    paint(ctx, PALETTE["red"], line)
    for side in (-1, 1):
        y = side * (r_out + r_in) / 2 - (r_out - r_in) / 2
        rounded_rect(ctx, 0.24 * s, y, 0.16 * s, r_out - r_in, 0.02 * s)
        paint(ctx, PALETTE["steel"], line)
    ctx.restore()


def scalpel(ctx, cx, cy, s, angle=DIAGONAL):
    """A doctor's knife, its blade towards +x of `angle`."""
    _along(ctx, cx, cy, angle)
    line = art.line_for(s)
    ctx.move_to(0.1 * s, -0.08 * s)
    ctx.line_to(0.3 * s, -0.1 * s)
    ctx.curve_to(0.45 * s, -0.1 * s, 0.5 * s, 0.0, 0.5 * s, 0.04 * s)
    ctx.line_to(0.1 * s, 0.06 * s)
    ctx.close_path()
    paint(ctx, PALETTE["steel"], line)
    shine(ctx, 0.28 * s, -0.04 * s, 0.12 * s, 0.02 * s, 0.8)
    rounded_rect(ctx, -0.5 * s, -0.08 * s, 0.62 * s, 0.16 * s, 0.08 * s)
    paint(ctx, PALETTE["blue"], line)
    ctx.restore()


def needle_and_thread(ctx, cx, cy, s, thread=PALETTE["blue"]):
    """A straight silver needle, its point up and to the right, with a
    long loose thread through its eye: a bent needle reads as a hook."""
    line = art.line_for(s)
    eye_x, eye_y = cx - 0.14 * s, cy + 0.14 * s

    def loose_thread(ctx):
        ctx.move_to(eye_x, eye_y)
        ctx.curve_to(cx - 0.62 * s, cy - 0.1 * s, cx - 0.6 * s, cy + 0.5 * s, cx - 0.25 * s, cy + 0.3 * s)
        ctx.curve_to(cx - 0.05 * s, cy + 0.18 * s, cx + 0.1 * s, cy + 0.45 * s, cx + 0.4 * s, cy + 0.4 * s)

    art.cord(ctx, loose_thread, 0.06 * s, thread, line * 0.8)
    _along(ctx, cx, cy, DIAGONAL)
    polygon(ctx, [(-0.3 * s, -0.045 * s), (0.3 * s, -0.03 * s), (0.48 * s, 0), (0.3 * s, 0.03 * s),
                  (-0.3 * s, 0.045 * s)])
    ctx.new_sub_path()
    ctx.arc(-0.3 * s, 0, 0.045 * s, math.pi / 2, 3 * math.pi / 2)
    paint(ctx, PALETTE["steel"], line)
    shine(ctx, 0.05 * s, -0.015 * s, 0.2 * s, 0.012 * s, 0.9)
    rounded_rect(ctx, -0.33 * s, -0.018 * s, 0.09 * s, 0.036 * s, 0.018 * s)
    art.fill(ctx, INK)
    ctx.restore()
    art.cord(ctx, lambda ctx: (ctx.move_to(eye_x - 0.03 * s, eye_y + 0.03 * s),
                               ctx.line_to(eye_x + 0.02 * s, eye_y - 0.02 * s)), 0.05 * s, thread, line * 0.6)


def bandage_roll(ctx, cx, cy, s, colour=PALETTE["white"], spots=PALETTE["pink"]):
    """A rolled gauze bandage seen from the side: its round face shows the
    spiral of the layers, and a loose woven tail unrolls down from it."""
    line = art.line_for(s)
    rx, ry = 0.16 * s, 0.3 * s
    # The tail lies flat and runs away from the roll: curled back, it reads as a handle.
    ctx.move_to(cx - 0.3 * s, cy + ry)
    ctx.line_to(cx + 0.2 * s, cy + ry)
    ctx.curve_to(cx + 0.33 * s, cy + ry, cx + 0.36 * s, cy + 0.38 * s, cx + 0.45 * s, cy + 0.41 * s)
    ctx.line_to(cx + 0.4 * s, cy + 0.44 * s)
    ctx.line_to(cx + 0.45 * s, cy + 0.47 * s)
    ctx.curve_to(cx + 0.2 * s, cy + 0.46 * s, cx - 0.1 * s, cy + 0.46 * s, cx - 0.3 * s, cy + ry)
    ctx.close_path()
    paint(ctx, colour, line)
    ctx.move_to(cx - 0.3 * s, cy - ry)
    ctx.line_to(cx + 0.2 * s, cy - ry)
    ctx.arc(cx + 0.2 * s, cy, ry, -math.pi / 2, math.pi / 2)
    ctx.line_to(cx - 0.3 * s, cy + ry)
    ctx.close_path()
    paint(ctx, colour, line)
    _gauze_weave(ctx, cx - 0.3 * s, cy - ry, 0.5 * s, 2 * ry, colour, line)
    for k in range(3):
        ellipse(ctx, cx - 0.22 * s + 0.17 * k * s, cy - 0.08 * s + 0.16 * (k % 2) * s, 0.035 * s, 0.035 * s)
        art.fill(ctx, spots)
    ellipse(ctx, cx - 0.3 * s, cy, rx, ry)
    paint(ctx, art.darker(colour, 0.06), line)
    for k in (0.72, 0.46):
        ellipse(ctx, cx - 0.3 * s, cy, rx * k, ry * k)
        art.stroke(ctx, art.darker(colour, 0.3), line * 0.5)
    ellipse(ctx, cx - 0.3 * s, cy, rx * 0.24, ry * 0.24)
    paint(ctx, PALETTE["cream"], line * 0.6)


def _gauze_weave(ctx, x, y, w, h, colour, line):
    """Faint crossing threads over (x, y, w, h): the open weave of gauze."""
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    weave = art.darker(colour, 0.12)
    step = h / 6
    for k in range(1, 6):
        ctx.move_to(x, y + k * step)
        ctx.line_to(x + w, y + k * step)
    for k in range(1, int(w / step) + 1):
        ctx.move_to(x + k * step, y)
        ctx.line_to(x + k * step, y + h)
    art.stroke(ctx, weave, line * 0.3)
    ctx.restore()


def tweezers(ctx, cx, cy, s, angle=DIAGONAL):
    """Tweezers, their tips towards +x of `angle`: two slim steel strips
    joined at the back and opening only a little, each with a ridged orange
    grip where the fingers press, their pointed tips bent in till they
    nearly meet. Broad arms spread wide read as tongs."""
    _along(ctx, cx, cy, angle)
    line = art.line_for(s)
    for side in (-1, 1):
        polygon(ctx, [(-0.47 * s, side * 0.008 * s), (-0.47 * s, side * 0.09 * s), (0.3 * s, side * 0.165 * s),
                      (0.5 * s, side * 0.035 * s), (0.49 * s, side * 0.006 * s), (0.28 * s, side * 0.06 * s)])
        paint(ctx, PALETTE["steel"], line)
        rounded_rect(ctx, -0.14 * s, side * 0.1 * s - 0.03 * s, 0.3 * s, 0.06 * s, 0.03 * s)
        paint(ctx, PALETTE["orange"], line * 0.7)
        for x in (-0.07, 0.01, 0.09):
            ctx.move_to(x * s, side * 0.078 * s)
            ctx.line_to(x * s, side * 0.122 * s)
            art.stroke(ctx, INK, line * 0.5)
    rounded_rect(ctx, -0.5 * s, -0.09 * s, 0.1 * s, 0.18 * s, 0.05 * s)
    paint(ctx, PALETTE["steel"], line)
    ctx.restore()


def scissors(ctx, cx, cy, s, angle=DIAGONAL, open_by=0.35):
    """Scissors, their blades towards +x of `angle`, open by `open_by` radians."""
    _along(ctx, cx, cy, angle)
    line = art.line_for(s)
    for side in (-1, 1):
        ctx.save()
        ctx.rotate(side * open_by / 2)
        polygon(ctx, [(0, -side * 0.03 * s), (0.5 * s, 0), (0.05 * s, side * 0.11 * s)])
        paint(ctx, PALETTE["steel"], line)
        ctx.restore()
    for side in (-1, 1):
        ctx.save()
        ctx.rotate(-side * open_by / 2)
        tube(ctx, [(0, 0), (-0.18 * s, 0)], 0.05 * s, PALETTE["red"], line)
        for width, colour in ((0.06 * s + 2 * line, INK), (0.06 * s, PALETTE["red"])):
            ellipse(ctx, -0.3 * s, side * 0.02 * s, 0.1 * s, 0.07 * s)
            art.stroke(ctx, colour, width)
        ctx.restore()
    ellipse(ctx, 0, 0, 0.03 * s, 0.03 * s)
    paint(ctx, PALETTE["dark"], line * 0.6)
    ctx.restore()


def tray_tool(name, draw, *args, size=TRAY_TILE, tile=PALETTE["white"]):
    """Saves `draw` (one of the tools above) on a light tray tile of `size`
    points: the tool stands out against any tray or floor behind it."""
    surface, ctx = art.canvas(size, size)
    line = LINE
    rounded_rect(ctx, line / 2, line / 2, size - line, size - line, size * 0.22)
    paint(ctx, tile, line)
    draw(ctx, size / 2, size / 2, size * 0.88, *args)
    art.save(surface, name)
