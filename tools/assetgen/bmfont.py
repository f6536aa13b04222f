"""Bitmap fonts in the text BMFont layout (info, common, page, chars and char
lines) with one page picture, drawn from our own 5 by 7 glyphs."""

import glyphs
from canvas import Canvas, parse_colour, shade

SPACING = 2


def build(font):
    """Returns (.fnt text, page canvas, page file name)."""
    if not font.glyph_set:
        raise ValueError(f"font {font.name} has an empty glyph set")
    cell = max(1, font.height // (glyphs.GLYPH_HEIGHT + 1))
    border = max(1, cell // 2)
    glyph_width = glyphs.GLYPH_WIDTH * cell + 2 * border
    glyph_height = glyphs.GLYPH_HEIGHT * cell + 2 * border
    line_height = max(font.height, glyph_height)
    per_row = max(1, 256 // (glyph_width + SPACING))
    rows = -(-len(font.glyph_set) // per_row)
    page_width = 256
    page_height = 1
    while page_height < rows * (glyph_height + SPACING):
        page_height *= 2
    page = Canvas(page_width, page_height)
    fill = parse_colour(font.colour)
    outline = shade(fill, 0.35)
    base = font.name[:-len('.fnt')]
    page_name = base + '.png'
    chars = []
    for i, char in enumerate(font.glyph_set):
        x = (i % per_row) * (glyph_width + SPACING)
        y = (i // per_row) * (glyph_height + SPACING)
        glyphs.draw_text(page, char, x + glyph_width / 2, y + glyph_height / 2, cell, fill, outline)
        chars.append(f"char id={ord(char)} x={x} y={y} width={glyph_width} height={glyph_height} "
                     f"xoffset=0 yoffset={line_height - glyph_height} xadvance={glyph_width + cell // 2} "
                     f"page=0 chnl=15")
    text = '\n'.join([
        f'info face="{base}" size={font.height} bold=0 italic=0 charset="" unicode=1 stretchH=100 '
        f'smooth=1 aa=1 padding=0,0,0,0 spacing={SPACING},{SPACING}',
        f'common lineHeight={line_height} base={line_height} scaleW={page_width} scaleH={page_height} '
        f'pages=1 packed=0',
        f'page id=0 file="{page_name}"',
        f'chars count={len(chars)}',
        *chars, ''])
    return text, page, page_name
