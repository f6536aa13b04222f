"""Sprite sheets: frames packed into one atlas picture, described by a property
list with a "frames" dictionary (one entry per frame: its rectangle in the
atlas, never rotated or trimmed) and "metadata" naming the atlas file."""

from xml.sax.saxutils import escape

from canvas import Canvas

PADDING = 2  # pixels between frames, so filtering never bleeds a neighbour in


def _power_of_two(value):
    size = 1
    while size < value:
        size *= 2
    return size


def pack(sizes):
    """Shelf packing, tallest first. Returns (atlas width, atlas height, list of
    (x, y) in the order of `sizes`)."""
    if not sizes:
        raise ValueError("a sheet needs at least one frame")
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes)
    width = _power_of_two(max(max(w for w, _ in sizes) + PADDING, int(area ** 0.5)))
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    places = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w + PADDING > width:
            x, y, shelf = 0, y + shelf, 0
        places[i] = (x + PADDING // 2, y + PADDING // 2)
        x += w + PADDING
        shelf = max(shelf, h + PADDING)
    return width, _power_of_two(y + shelf), places


def build(frames, draw):
    """Draws each frame with `draw(frame)` and packs them; returns the atlas
    canvas and the frame rectangles by name."""
    pictures = [draw(frame) for frame in frames]
    width, height, places = pack([(p.width, p.height) for p in pictures])
    atlas = Canvas(width, height)
    rectangles = {}
    for frame, picture, (x, y) in zip(frames, pictures, places):
        atlas.paste(picture, x, y)
        rectangles[frame.name] = (x, y, picture.width, picture.height)
    return atlas, rectangles


def plist_text(rectangles, atlas_name, atlas_width, atlas_height):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, (x, y, w, h) in rectangles.items():
        lines += [f'        <key>{escape(name)}</key>', '        <dict>',
                  f'            <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                  '            <key>offset</key><string>{0,0}</string>',
                  '            <key>rotated</key><false/>',
                  f'            <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>',
                  f'            <key>sourceSize</key><string>{{{w},{h}}}</string>',
                  '        </dict>']
    lines += ['    </dict>', '    <key>metadata</key>', '    <dict>',
              '        <key>format</key><integer>2</integer>',
              f'        <key>realTextureFileName</key><string>{escape(atlas_name)}</string>',
              f'        <key>size</key><string>{{{atlas_width},{atlas_height}}}</string>',
              f'        <key>textureFileName</key><string>{escape(atlas_name)}</string>',
              '    </dict>', '</dict>', '</plist>', '']
    return '\n'.join(lines)
