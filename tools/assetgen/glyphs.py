"""A 5 by 7 pixel font of our own for labels and bitmap-font pages.

Each glyph is seven rows of five cells, '#' set, '.' clear, top row first."""

GLYPH_WIDTH = 5
GLYPH_HEIGHT = 7

_ROWS = {
    'A': ".###. #...# #...# ##### #...# #...# #...#",
    'B': "####. #...# #...# ####. #...# #...# ####.",
    'C': ".#### #.... #.... #.... #.... #.... .####",
    'D': "####. #...# #...# #...# #...# #...# ####.",
    'E': "##### #.... #.... ####. #.... #.... #####",
    'F': "##### #.... #.... ####. #.... #.... #....",
    'G': ".#### #.... #.... #.### #...# #...# .###.",
    'H': "#...# #...# #...# ##### #...# #...# #...#",
    'I': "##### ..#.. ..#.. ..#.. ..#.. ..#.. #####",
    'J': "..### ...#. ...#. ...#. #..#. #..#. .##..",
    'K': "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    'L': "#.... #.... #.... #.... #.... #.... #####",
    'M': "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    'N': "#...# ##..# #.#.# #..## #...# #...# #...#",
    'O': ".###. #...# #...# #...# #...# #...# .###.",
    'P': "####. #...# #...# ####. #.... #.... #....",
    'Q': ".###. #...# #...# #...# #.#.# #..#. .##.#",
    'R': "####. #...# #...# ####. #.#.. #..#. #...#",
    'S': ".#### #.... #.... .###. ....# ....# ####.",
    'T': "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    'U': "#...# #...# #...# #...# #...# #...# .###.",
    'V': "#...# #...# #...# #...# #...# .#.#. ..#..",
    'W': "#...# #...# #...# #.#.# #.#.# ##.## #...#",
    'X': "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    'Y': "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    'Z': "##### ....# ...#. ..#.. .#... #.... #####",
    '0': ".###. #...# #..## #.#.# ##..# #...# .###.",
    '1': "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    '2': ".###. #...# ....# ...#. ..#.. .#... #####",
    '3': "####. ....# ....# .###. ....# ....# ####.",
    '4': "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    '5': "##### #.... ####. ....# ....# #...# .###.",
    '6': ".###. #.... #.... ####. #...# #...# .###.",
    '7': "##### ....# ...#. ..#.. .#... .#... .#...",
    '8': ".###. #...# #...# .###. #...# #...# .###.",
    '9': ".###. #...# #...# .#### ....# ....# .###.",
    ' ': "..... ..... ..... ..... ..... ..... .....",
    '!': "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",
    '?': ".###. #...# ....# ...#. ..#.. ..... ..#..",
    '+': "..... ..#.. ..#.. ##### ..#.. ..#.. .....",
    '-': "..... ..... ..... ##### ..... ..... .....",
    'x': "..... ..... #...# .#.#. ..#.. .#.#. #...#",
    # The multiplication sign of the reward counts ("×3").
    '×': "..... #...# .#.#. ..#.. .#.#. #...# .....",
    '.': "..... ..... ..... ..... ..... ..... ..#..",
    ':': "..... ..#.. ..... ..... ..... ..#.. .....",
    '/': "....# ....# ...#. ..#.. .#... #.... #....",
    '%': "##..# ##.#. ...#. ..#.. .#... .#.## #..##",
    '$': "..#.. .#### #.#.. .###. ..#.# ####. ..#..",
    "'": "..#.. ..#.. ..... ..... ..... ..... .....",
}


def glyph(char):
    """The glyph's rows as lists of booleans; raises for a character we lack."""
    if char not in _ROWS:
        raise KeyError(f"the label font has no glyph for {char!r}")
    return [[cell == '#' for cell in row] for row in _ROWS[char].split()]


def has_glyph(char):
    return char in _ROWS


def draw_text(canvas, text, centre_x, centre_y, cell, colour, outline=None):
    """Draws one line of text centred on a point, each font cell `cell` pixels
    square; an outline colour adds a one-cell-fraction border for contrast."""
    spacing = cell
    width = len(text) * GLYPH_WIDTH * cell + max(0, len(text) - 1) * spacing
    height = GLYPH_HEIGHT * cell
    left = int(round(centre_x - width / 2))
    top = int(round(centre_y - height / 2))
    border = max(1, cell // 3) if outline is not None else 0
    passes = [(outline, dx, dy) for dx in (-border, 0, border) for dy in (-border, 0, border)
              if dx or dy] if outline is not None else []
    passes.append((colour, 0, 0))
    canvas.lettering.append((max(0, left - border), max(0, top - border),
                             min(canvas.width, left + width + border), min(canvas.height, top + height + border)))
    for paint, dx, dy in passes:
        x = left
        for char in text:
            for row, cells in enumerate(glyph(char)):
                for column, on in enumerate(cells):
                    if on:
                        x0 = x + column * cell + dx
                        y0 = top + row * cell + dy
                        canvas.fill_rect(x0, y0, x0 + cell, y0 + cell, paint)
            x += GLYPH_WIDTH * cell + spacing


def text_width(text, cell):
    return len(text) * GLYPH_WIDTH * cell + max(0, len(text) - 1) * cell
