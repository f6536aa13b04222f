"""An RGBA picture in memory with the few drawing operations the placeholder
art needs, and a PNG encoder (zlib from the standard library)."""

import math
import struct
import zlib


def parse_colour(text):
    """'#rrggbb' or '#rrggbbaa' to an (r, g, b, a) tuple."""
    digits = text.lstrip('#')
    if len(digits) not in (6, 8):
        raise ValueError(f"colour '{text}' is not #rrggbb or #rrggbbaa")
    channels = [int(digits[i:i + 2], 16) for i in range(0, len(digits), 2)]
    if len(channels) == 3:
        channels.append(255)
    return tuple(channels)


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    r, g, b, a = colour
    if factor <= 1:
        return (int(r * factor), int(g * factor), int(b * factor), a)
    mix = min(factor - 1, 1)
    return (int(r + (255 - r) * mix), int(g + (255 - g) * mix), int(b + (255 - b) * mix), a)


def _rounded_cover(canvas, x0, y0, x1, y1, corner):
    """Each pixel of a rounded rectangle with its coverage (above 1 inside)."""
    corner = min(corner, (x1 - x0) / 2, (y1 - y0) / 2)
    for y in range(max(0, int(y0)), min(canvas.height, int(math.ceil(y1)))):
        for x in range(max(0, int(x0)), min(canvas.width, int(math.ceil(x1)))):
            px, py = x + 0.5, y + 0.5
            nx = min(max(px, x0 + corner), x1 - corner)
            ny = min(max(py, y0 + corner), y1 - corner)
            distance = math.hypot(px - nx, py - ny)
            edge = min(px - x0, x1 - px, py - y0, y1 - py)
            yield x, y, corner - distance + 0.5 if distance > 0 else edge + 0.5


class Canvas:
    def __init__(self, width, height):
        if width <= 0 or height <= 0:
            raise ValueError(f"picture size {width}x{height} is empty")
        self.width = width
        self.height = height
        self.pixels = bytearray(width * height * 4)
        # Where letters were drawn, (left, top, right, bottom) in pixels: the
        # game must not lay its own labels over them.
        self.lettering = []

    def blend(self, x, y, colour, coverage=1.0):
        """Source-over blend of one pixel; coverage scales the colour's alpha."""
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        alpha = colour[3] / 255 * min(coverage, 1.0)
        i = (y * self.width + x) * 4
        dest_alpha = self.pixels[i + 3] / 255
        out_alpha = alpha + dest_alpha * (1 - alpha)
        if out_alpha <= 0:
            return
        for c in range(3):
            mixed = (colour[c] * alpha + self.pixels[i + c] * dest_alpha * (1 - alpha)) / out_alpha
            self.pixels[i + c] = int(mixed + 0.5)
        self.pixels[i + 3] = int(out_alpha * 255 + 0.5)

    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                self.blend(x, y, colour)

    def clear_rect(self, x0, y0, x1, y1):
        """Makes a rectangle fully transparent."""
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            start = (y * self.width + max(0, int(x0))) * 4
            end = (y * self.width + min(self.width, int(x1))) * 4
            self.pixels[start:end] = bytes(max(0, end - start))

    def clear_rounded_box(self, x0, y0, x1, y1, corner):
        """Makes a rounded rectangle fully transparent, its edge soft."""
        for x, y, coverage in _rounded_cover(self, x0, y0, x1, y1, corner):
            i = (y * self.width + x) * 4 + 3
            self.pixels[i] = int(self.pixels[i] * (1 - min(1.0, max(0.0, coverage))) + 0.5)

    def flip_vertically(self):
        row_bytes = self.width * 4
        rows = [self.pixels[y * row_bytes:(y + 1) * row_bytes] for y in range(self.height)]
        self.pixels = bytearray(b''.join(reversed(rows)))

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = bytes(int(top[c] + (bottom[c] - top[c]) * t) for c in range(4))
            row = colour * self.width
            start = y * self.width * 4
            self.pixels[start:start + len(row)] = row

    def disc(self, cx, cy, radius, colour):
        """Anti-aliased filled circle; coverage from the distance to the edge."""
        for y in range(max(0, int(cy - radius - 1)), min(self.height, int(cy + radius + 2))):
            for x in range(max(0, int(cx - radius - 1)), min(self.width, int(cx + radius + 2))):
                distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, radius - distance + 0.5)

    def ring(self, cx, cy, radius, thickness, colour):
        inner = radius - thickness
        for y in range(max(0, int(cy - radius - 1)), min(self.height, int(cy + radius + 2))):
            for x in range(max(0, int(cx - radius - 1)), min(self.width, int(cx + radius + 2))):
                distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                coverage = min(radius - distance + 0.5, distance - inner + 0.5)
                self.blend(x, y, colour, coverage)

    def rounded_box(self, x0, y0, x1, y1, corner, colour):
        for x, y, coverage in _rounded_cover(self, x0, y0, x1, y1, corner):
            self.blend(x, y, colour, coverage)

    def polygon(self, points, colour):
        """Even-odd fill, sampled at pixel centres (no anti-aliasing)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(math.ceil(max(ys))) + 1)):
            py = y + 0.5
            crossings = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= py < by) or (by <= py < ay):
                    crossings.append(ax + (py - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                for x in range(max(0, int(math.ceil(left - 0.5))), min(self.width, int(right + 0.5))):
                    self.blend(x, y, colour)

    def line(self, ax, ay, bx, by, thickness, colour):
        """A thick segment drawn as a chain of discs."""
        steps = max(1, int(math.hypot(bx - ax, by - ay) / max(1.0, thickness / 3)))
        for i in range(steps + 1):
            t = i / steps
            self.disc(ax + (bx - ax) * t, ay + (by - ay) * t, thickness / 2, colour)

    def paste(self, other, left, top):
        """Copies another canvas in, pixel for pixel (used to build atlases)."""
        if left < 0 or top < 0 or left + other.width > self.width or top + other.height > self.height:
            raise ValueError("pasted picture does not fit the atlas")
        row_bytes = other.width * 4
        for y in range(other.height):
            src = y * row_bytes
            dst = ((top + y) * self.width + left) * 4
            self.pixels[dst:dst + row_bytes] = other.pixels[src:src + row_bytes]

    def png_bytes(self):
        raw = bytearray()
        row_bytes = self.width * 4
        for y in range(self.height):
            raw.append(0)  # filter type 0 on every row: simple and valid
            raw += self.pixels[y * row_bytes:(y + 1) * row_bytes]

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
