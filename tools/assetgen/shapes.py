"""Placeholder art: each manifest shape is drawn into a canvas of the entry's
pixel size. Shapes are simple and recognisable: bubbles are discs in their
colour with a mark per special kind, buttons are labelled rounded boxes."""

import math

import glyphs
from canvas import Canvas, parse_colour, shade

WHITE = (255, 255, 255, 255)
INK = (40, 30, 30, 255)

# The drawn bubble fills 78 % of its picture, the share the game uses for the
# collision radius, so the picture's margin is the bubble's soft outline.
BALL_SHARE = 0.78

RAINBOW = ['#e53935', '#fb8c00', '#fdd835', '#43a047', '#00acc1', '#1e88e5', '#8e24aa']


def _bubble(canvas, colour):
    cx, cy = canvas.width / 2, canvas.height / 2
    radius = min(canvas.width, canvas.height) * BALL_SHARE / 2
    canvas.disc(cx, cy, radius, shade(colour, 0.7))
    canvas.disc(cx, cy, radius * 0.9, colour)
    canvas.disc(cx - radius * 0.35, cy - radius * 0.35, radius * 0.25, (255, 255, 255, 150))
    return cx, cy, radius


def _spokes(canvas, cx, cy, radius, count, colour, thickness):
    for i in range(count):
        angle = 2 * math.pi * i / count
        canvas.line(cx, cy, cx + math.cos(angle) * radius, cy + math.sin(angle) * radius,
                    thickness, colour)


def _face(canvas, cx, cy, radius, colour):
    """A face drawn on a body: eyes and a smile that does not erase the body."""
    for side in (-1, 1):
        canvas.disc(cx + side * radius * 0.35, cy - radius * 0.15, radius * 0.18, WHITE)
        canvas.disc(cx + side * radius * 0.35, cy - radius * 0.12, radius * 0.09, INK)
    for i in range(9):
        angle = math.pi * (0.2 + 0.6 * i / 8)
        canvas.disc(cx + math.cos(angle) * radius * 0.4, cy + radius * 0.1 + math.sin(angle) * radius * 0.3,
                    max(1.0, radius * 0.05), shade(colour, 0.35))


def _mark(canvas, mark, cx, cy, radius, colour):
    if mark == 'plain':
        return
    if mark == 'spread':
        _spokes(canvas, cx, cy, radius * 0.6, 6, WHITE, max(2.0, radius * 0.12))
        canvas.disc(cx, cy, radius * 0.2, colour)
    elif mark == 'paint':
        for i in range(6):
            angle = 2 * math.pi * i / 6
            canvas.disc(cx + math.cos(angle) * radius * 0.5, cy + math.sin(angle) * radius * 0.5,
                        radius * 0.14, WHITE)
        canvas.disc(cx, cy, radius * 0.22, WHITE)
    elif mark == 'twohit':
        canvas.ring(cx, cy, radius * 0.62, max(2.0, radius * 0.12), WHITE)
        canvas.ring(cx, cy, radius * 0.36, max(2.0, radius * 0.12), WHITE)
    elif mark == 'gold':
        glyphs.draw_text(canvas, '$', cx, cy, max(1, int(radius / 6)), shade(colour, 0.5))
    elif mark.startswith('glint'):
        glyphs.draw_text(canvas, '$', cx, cy, max(1, int(radius / 6)), shade(colour, 0.5))
        step = int(mark[len('glint'):] or 0)
        angle = 2 * math.pi * step / 8 - math.pi / 2
        canvas.disc(cx + math.cos(angle) * radius * 0.6, cy + math.sin(angle) * radius * 0.6,
                    radius * 0.22, (255, 255, 230, 230))
    elif mark == 'friend':
        _face(canvas, cx, cy, radius * 0.8, colour)
    elif mark == 'steel':
        canvas.line(cx - radius * 0.5, cy + radius * 0.5, cx + radius * 0.5, cy - radius * 0.5,
                    radius * 0.25, (255, 255, 255, 170))
    elif mark == 'bomb':
        canvas.line(cx + radius * 0.4, cy - radius * 0.4, cx + radius * 0.8, cy - radius * 0.9,
                    max(2.0, radius * 0.12), (120, 90, 50, 255))
        canvas.disc(cx + radius * 0.8, cy - radius * 0.9, radius * 0.15, (255, 200, 40, 255))
    elif mark == 'wood':
        canvas.rounded_box(cx - radius * 0.8, cy - radius * 0.8, cx + radius * 0.8, cy + radius * 0.8,
                           radius * 0.2, shade(colour, 0.8))
        for k in (-1, 0, 1):
            y = cy + k * radius * 0.45
            canvas.line(cx - radius * 0.7, y, cx + radius * 0.7, y, max(1.5, radius * 0.06),
                        shade(colour, 0.5))
    elif mark == 'stone':
        canvas.rounded_box(cx - radius * 0.8, cy - radius * 0.8, cx + radius * 0.8, cy + radius * 0.8,
                           radius * 0.2, shade(colour, 0.8))
        canvas.line(cx - radius * 0.7, cy - radius * 0.7, cx + radius * 0.7, cy + radius * 0.7,
                    max(1.5, radius * 0.08), shade(colour, 0.5))
        canvas.line(cx - radius * 0.7, cy + radius * 0.7, cx + radius * 0.7, cy - radius * 0.7,
                    max(1.5, radius * 0.08), shade(colour, 0.5))
    elif mark == 'rainbow':
        for i, segment in enumerate(RAINBOW):
            angle = 2 * math.pi * i / len(RAINBOW)
            canvas.disc(cx + math.cos(angle) * radius * 0.55, cy + math.sin(angle) * radius * 0.55,
                        radius * 0.25, parse_colour(segment))
    else:
        raise ValueError(f"unknown bubble mark '{mark}'")


def ball(canvas, args):
    colour, mark = parse_colour(args[0]), args[1]
    cx, cy, radius = _bubble(canvas, colour)
    _mark(canvas, mark, cx, cy, radius, colour)


def disc(canvas, args):
    colour = parse_colour(args[0])
    radius = min(canvas.width, canvas.height) / 2 - 0.5
    canvas.disc(canvas.width / 2, canvas.height / 2, radius, shade(colour, 0.75))
    canvas.disc(canvas.width / 2, canvas.height / 2, radius * 0.85, colour)


def ring(canvas, args):
    colour = parse_colour(args[0])
    radius = min(canvas.width, canvas.height) / 2 - 0.5
    canvas.ring(canvas.width / 2, canvas.height / 2, radius, max(2.0, radius * 0.25), colour)


def _star_at(canvas, cx, cy, outer, colour):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else outer * 0.45
        angle = -math.pi / 2 + math.pi * i / 5
        points.append((cx + math.cos(angle) * radius, cy + math.sin(angle) * radius))
    canvas.polygon(points, colour)


def star(canvas, args):
    cx, cy = canvas.width / 2, canvas.height / 2
    _star_at(canvas, cx, cy, min(cx, cy) - 0.5, parse_colour(args[0]))


def _frame(canvas, colour, hollow=False):
    corner = min(canvas.width, canvas.height) * 0.25
    inset = max(2, min(canvas.width, canvas.height) * 0.08)
    canvas.rounded_box(0, 0, canvas.width, canvas.height, corner, shade(colour, 0.6))
    if hollow:
        canvas.clear_rounded_box(inset, inset, canvas.width - inset, canvas.height - inset, corner - inset)
    else:
        canvas.rounded_box(inset, inset, canvas.width - inset, canvas.height - inset, corner - inset, colour)
    return inset


def _lettering(canvas, text, left, top, width, height, colour=WHITE, outline=INK):
    """Lines split at '|' stacked in the region, each as large as fits."""
    lines = text.split('|')
    line_height = height / len(lines)
    for index, line in enumerate(lines):
        fit_x = width / max(1, glyphs.text_width(line, 1))
        fit_y = line_height * 0.8 / glyphs.GLYPH_HEIGHT
        cell = max(1, int(min(fit_x, fit_y)))
        glyphs.draw_text(canvas, line, left + width / 2, top + line_height * (index + 0.5), cell, colour, outline)


def box(canvas, args):
    """A rounded box; with a label, lettered in the middle or, with four
    numbers (left, top, width, height in pixels), only there: where the game
    lays its own labels over the picture, the box stays bare. 'dark' after
    the numbers letters in ink on a light box, beside the game's dark text."""
    colour = parse_colour(args[0])
    label = args[1] if len(args) > 1 else ''
    inset = _frame(canvas, colour)
    if not label:
        return
    if len(args) >= 6:
        colours = (INK, WHITE) if args[6:7] == ['dark'] else (WHITE, INK)
        _lettering(canvas, label, *(int(value) for value in args[2:6]), *colours)
    else:
        _lettering(canvas, label, 2 * inset, 2 * inset, canvas.width - 4 * inset, canvas.height - 4 * inset)


def slot(canvas, args):
    """A box frame with a clear middle: what is drawn under it shows through."""
    _frame(canvas, parse_colour(args[0]), hollow=True)


def rect(canvas, args):
    canvas.fill_rect(0, 0, canvas.width, canvas.height, parse_colour(args[0]))


def outline(canvas, args):
    colour = parse_colour(args[0])
    border = int(args[1]) if len(args) > 1 else 2
    canvas.fill_rect(0, 0, canvas.width, border, colour)
    canvas.fill_rect(0, canvas.height - border, canvas.width, canvas.height, colour)
    canvas.fill_rect(0, 0, border, canvas.height, colour)
    canvas.fill_rect(canvas.width - border, 0, canvas.width, canvas.height, colour)


def gradient(canvas, args):
    """A backdrop from the top colour down to the bottom one; with four more
    numbers (left, top, width, height) a clear window through which what is
    drawn behind it shows."""
    canvas.vertical_gradient(parse_colour(args[0]), parse_colour(args[1]))
    if len(args) >= 6:
        left, top, width, height = (int(value) for value in args[2:6])
        canvas.clear_rect(left, top, left + width, top + height)


def arrow(canvas, args):
    """An arrow pointing up (the top of the picture), or down with 'down'."""
    colour = parse_colour(args[0])
    w, h = canvas.width, canvas.height
    points = [(w / 2, 0), (w, h * 0.35), (w * 0.65, h * 0.35), (w * 0.65, h),
              (w * 0.35, h), (w * 0.35, h * 0.35), (0, h * 0.35)]
    if len(args) > 1 and args[1] == 'down':
        points = [(x, h - y) for x, y in points]
    canvas.polygon(points, colour)


def swap(canvas, args):
    """Two curved arrows chasing each other: the swap sign."""
    colour = parse_colour(args[0])
    cx, cy = canvas.width / 2, canvas.height / 2
    radius = min(cx, cy) * 0.7
    thickness = max(2.0, radius * 0.25)
    for start in (0.15, 1.15):
        for i in range(16):
            angle = math.pi * (start + 0.7 * i / 15)
            canvas.disc(cx + math.cos(angle) * radius, cy + math.sin(angle) * radius, thickness / 2, colour)
        tip = math.pi * (start + 0.7)
        canvas.disc(cx + math.cos(tip) * radius, cy + math.sin(tip) * radius, thickness, colour)


def character(canvas, args):
    """A round creature with a face; the kind adds a beak, a snout or horns.
    With 'low' it is a quarter as tall, just below the middle: a runner whose
    lower half the bar hides keeps clear of what is written above it."""
    colour, kind = parse_colour(args[0]), args[1]
    cx, cy = canvas.width / 2, canvas.height * 0.55
    radius = min(canvas.width, canvas.height) * 0.42
    if len(args) > 2 and args[2] == 'low':
        radius = min(canvas.width, canvas.height) * 0.12
        cy = canvas.height * 0.57
    if kind == 'boss':
        for side in (-1, 1):
            canvas.polygon([(cx + side * radius * 0.5, cy - radius * 0.7), (cx + side * radius * 0.9, cy - radius * 1.25),
                            (cx + side * radius * 0.85, cy - radius * 0.45)], shade(colour, 0.6))
    canvas.disc(cx, cy, radius, shade(colour, 0.7))
    canvas.disc(cx, cy, radius * 0.92, colour)
    _face(canvas, cx, cy - radius * 0.1, radius * 0.8, colour)
    if kind == 'bird':
        canvas.polygon([(cx - radius * 0.15, cy + radius * 0.05), (cx + radius * 0.15, cy + radius * 0.05),
                        (cx, cy + radius * 0.35)], (255, 170, 30, 255))
    elif kind == 'pig':
        canvas.disc(cx, cy + radius * 0.2, radius * 0.25, shade(colour, 1.3))
        for side in (-1, 1):
            canvas.disc(cx + side * radius * 0.1, cy + radius * 0.2, radius * 0.06, INK)
    elif kind == 'beaten':
        for side in (-1, 1):
            ex = cx + side * radius * 0.3
            ey = cy - radius * 0.25
            canvas.line(ex - radius * 0.12, ey - radius * 0.12, ex + radius * 0.12, ey + radius * 0.12, 2.5, INK)
            canvas.line(ex - radius * 0.12, ey + radius * 0.12, ex + radius * 0.12, ey - radius * 0.12, 2.5, INK)


def hand(canvas, args):
    """A hand pointing up with its forefinger; the fingertip is the top centre.
    With 'down' it points down from above, the fingertip the bottom centre."""
    colour = parse_colour(args[0])
    w, h = canvas.width, canvas.height
    edge = shade(colour, 0.6)
    finger = w * 0.22
    canvas.rounded_box(w / 2 - finger / 2, 0, w / 2 + finger / 2, h * 0.6, finger / 2, edge)
    canvas.rounded_box(w / 2 - finger / 2 + 2, 2, w / 2 + finger / 2 - 2, h * 0.6, finger / 2 - 2, colour)
    canvas.rounded_box(w * 0.12, h * 0.42, w * 0.88, h, w * 0.2, edge)
    canvas.rounded_box(w * 0.12 + 2, h * 0.42 + 2, w * 0.88 - 2, h - 2, w * 0.2 - 2, colour)
    canvas.disc(w * 0.14, h * 0.58, w * 0.13, edge)
    canvas.disc(w * 0.14, h * 0.58, w * 0.11, colour)
    for knuckle in (0.38, 0.55, 0.72):
        canvas.line(w * knuckle, h * 0.5, w * knuckle, h * 0.62, 1.5, edge)
    if len(args) > 1 and args[1] == 'down':
        canvas.flip_vertically()


def wing(canvas, args):
    colour = parse_colour(args[0])
    w, h = canvas.width, canvas.height
    canvas.polygon([(0, h), (w * 0.3, 0), (w, h * 0.2), (w * 0.6, h)], colour)


def _gear(canvas, cx, cy, radius):
    _spokes(canvas, cx, cy, radius, 8, WHITE, radius * 0.45)
    canvas.disc(cx, cy, radius * 0.75, WHITE)
    canvas.disc(cx, cy, radius * 0.3, INK)


def _speaker(canvas, cx, cy, radius):
    canvas.fill_rect(cx - radius * 0.8, cy - radius * 0.3, cx - radius * 0.35, cy + radius * 0.3, WHITE)
    canvas.polygon([(cx - radius * 0.35, cy - radius * 0.3), (cx + radius * 0.15, cy - radius * 0.8),
                    (cx + radius * 0.15, cy + radius * 0.8), (cx - radius * 0.35, cy + radius * 0.3)], WHITE)
    canvas.ring(cx + radius * 0.15, cy, radius * 0.6, radius * 0.12, WHITE)


def _note(canvas, cx, cy, radius):
    canvas.disc(cx - radius * 0.3, cy + radius * 0.45, radius * 0.3, WHITE)
    canvas.fill_rect(cx - radius * 0.05, cy - radius * 0.75, cx + radius * 0.08, cy + radius * 0.45, WHITE)
    canvas.polygon([(cx + radius * 0.08, cy - radius * 0.75), (cx + radius * 0.6, cy - radius * 0.45),
                    (cx + radius * 0.6, cy - radius * 0.2), (cx + radius * 0.08, cy - radius * 0.45)], WHITE)


def _person(canvas, cx, cy, radius):
    canvas.disc(cx, cy - radius * 0.35, radius * 0.32, WHITE)
    canvas.rounded_box(cx - radius * 0.6, cy + radius * 0.05, cx + radius * 0.6, cy + radius * 0.75,
                       radius * 0.3, WHITE)


def _cross(canvas, cx, cy, radius):
    red = (229, 57, 53, 255)
    canvas.line(cx - radius * 0.7, cy - radius * 0.7, cx + radius * 0.7, cy + radius * 0.7, radius * 0.25, red)
    canvas.line(cx - radius * 0.7, cy + radius * 0.7, cx + radius * 0.7, cy - radius * 0.7, radius * 0.25, red)


def _spinner(canvas, cx, cy, radius):
    for i in range(12):
        angle = 2 * math.pi * i / 12
        alpha = int(60 + 195 * i / 11)
        canvas.disc(cx + math.cos(angle) * radius * 0.75, cy + math.sin(angle) * radius * 0.75, radius * 0.14,
                    (255, 255, 255, alpha))


def _padlock(canvas, cx, cy, radius):
    canvas.ring(cx, cy - radius * 0.3, radius * 0.45, radius * 0.16, WHITE)
    canvas.rounded_box(cx - radius * 0.65, cy - radius * 0.2, cx + radius * 0.65, cy + radius * 0.8,
                       radius * 0.15, WHITE)
    canvas.disc(cx, cy + radius * 0.25, radius * 0.14, INK)


def _gift(canvas, cx, cy, radius):
    canvas.fill_rect(cx - radius * 0.75, cy - radius * 0.35, cx + radius * 0.75, cy + radius * 0.8, WHITE)
    canvas.fill_rect(cx - radius * 0.85, cy - radius * 0.6, cx + radius * 0.85, cy - radius * 0.3, WHITE)
    canvas.fill_rect(cx - radius * 0.12, cy - radius * 0.6, cx + radius * 0.12, cy + radius * 0.8, INK)
    canvas.ring(cx - radius * 0.3, cy - radius * 0.8, radius * 0.25, radius * 0.1, WHITE)
    canvas.ring(cx + radius * 0.3, cy - radius * 0.8, radius * 0.25, radius * 0.1, WHITE)


def _calendar(canvas, cx, cy, radius):
    canvas.rounded_box(cx - radius * 0.75, cy - radius * 0.6, cx + radius * 0.75, cy + radius * 0.75,
                       radius * 0.15, WHITE)
    canvas.fill_rect(cx - radius * 0.75, cy - radius * 0.6, cx + radius * 0.75, cy - radius * 0.3, INK)
    canvas.line(cx - radius * 0.4, cy + radius * 0.15, cx - radius * 0.1, cy + radius * 0.45, radius * 0.15, INK)
    canvas.line(cx - radius * 0.1, cy + radius * 0.45, cx + radius * 0.45, cy - radius * 0.1, radius * 0.15, INK)


def _list(canvas, cx, cy, radius):
    canvas.rounded_box(cx - radius * 0.6, cy - radius * 0.8, cx + radius * 0.6, cy + radius * 0.8,
                       radius * 0.15, WHITE)
    for row in (-0.4, 0.0, 0.4):
        canvas.line(cx - radius * 0.35, cy + radius * row, cx + radius * 0.35, cy + radius * row,
                    radius * 0.1, INK)


def _stars(canvas, cx, cy, radius):
    for dx, dy, size in ((-0.55, 0.25, 0.4), (0.55, 0.25, 0.4), (0.0, -0.2, 0.5)):
        _star_at(canvas, cx + dx * radius, cy + dy * radius, size * radius, (253, 216, 53, 255))
    canvas.line(cx - radius * 0.3, cy + radius * 0.75, cx + radius * 0.3, cy + radius * 0.75, radius * 0.12, WHITE)
    canvas.line(cx, cy + radius * 0.45, cx, cy + radius * 1.05, radius * 0.12, WHITE)


def _boat(canvas, cx, cy, radius):
    canvas.polygon([(cx - radius, cy + radius * 0.2), (cx + radius, cy + radius * 0.2),
                    (cx + radius * 0.6, cy + radius * 0.7), (cx - radius * 0.6, cy + radius * 0.7)],
                   (109, 76, 65, 255))
    canvas.fill_rect(cx - radius * 0.05, cy - radius * 0.9, cx + radius * 0.05, cy + radius * 0.2, INK)
    canvas.polygon([(cx + radius * 0.1, cy - radius * 0.9), (cx + radius * 0.7, cy + radius * 0.1),
                    (cx + radius * 0.1, cy + radius * 0.1)], WHITE)


ICONS = {'gear': _gear, 'speaker': _speaker, 'note': _note, 'person': _person, 'cross': _cross,
         'spinner': _spinner, 'padlock': _padlock, 'gift': _gift, 'calendar': _calendar, 'list': _list,
         'stars': _stars, 'boat': _boat}


def icon(canvas, args):
    """A round button in the colour with a white pictogram: gear, speaker,
    note, person; 'none' as the colour leaves the background out (the
    red cross of an off-mark, a spinner). With 'top' the pictogram is small
    and high over a plate at the foot, bare, for the label the game lays
    there: a two-digit number is wider than the disc's foot."""
    kind = args[1]
    if kind not in ICONS:
        raise ValueError(f"unknown icon '{kind}'")
    cx, cy = canvas.width / 2, canvas.height / 2
    radius = min(cx, cy) * 0.92
    is_top = args[2:3] == ['top']
    if args[0] != 'none':
        colour = parse_colour(args[0])
        canvas.disc(cx, cy, radius, shade(colour, 0.6))
        if is_top:
            canvas.rounded_box(canvas.width * 0.12, canvas.height * 0.56, canvas.width, canvas.height,
                               canvas.height * 0.12, shade(colour, 0.6))
            canvas.rounded_box(canvas.width * 0.16, canvas.height * 0.6, canvas.width - 2, canvas.height - 2,
                               canvas.height * 0.09, colour)
        canvas.disc(cx, cy, radius * 0.88, colour)
    if is_top:
        ICONS[kind](canvas, cx, cy - radius * 0.42, radius * 0.38)
    else:
        ICONS[kind](canvas, cx, cy, radius * 0.7)


SHAPES = {
    'ball': ball,
    'disc': disc,
    'ring': ring,
    'icon': icon,
    'star': star,
    'box': box,
    'slot': slot,
    'rect': rect,
    'outline': outline,
    'gradient': gradient,
    'arrow': arrow,
    'swap': swap,
    'character': character,
    'wing': wing,
    'hand': hand,
}


def draw(width, height, shape, args):
    if shape not in SHAPES:
        raise ValueError(f"unknown shape '{shape}'")
    canvas = Canvas(width, height)
    SHAPES[shape](canvas, args)
    return canvas
