"""Reads assets/manifest.txt: one resource a line, fields split like a shell
line (double quotes keep spaces), '#' starts a comment line."""

import shlex
from dataclasses import dataclass, field


# Fields each kind of line needs after its keyword (shape arguments may follow).
FIELD_COUNTS = {'colour': 2, 'picture': 4, 'sheet': 2, 'frame': 3, 'font': 5, 'sound': 2, 'copy': 2, 'levels': 3,
                'particles': 7}


class ManifestError(Exception):
    pass


@dataclass
class Picture:
    name: str
    folder: str
    width: int
    height: int
    shape: str
    args: list


@dataclass
class Sheet:
    name: str
    folder: str
    frames: list = field(default_factory=list)


@dataclass
class Font:
    name: str
    folder: str
    height: int
    colour: str
    glyph_set: str


@dataclass
class Sound:
    name: str
    folder: str


@dataclass
class Copy:
    pattern: str
    folder: str


@dataclass
class Levels:
    source: str
    database: str
    maps_folder: str


@dataclass
class Particles:
    name: str
    folder: str
    texture: str
    max_particles: int
    lifespan: float
    speed: float
    colour: str


@dataclass
class Manifest:
    pictures: list = field(default_factory=list)
    sheets: list = field(default_factory=list)
    fonts: list = field(default_factory=list)
    sounds: list = field(default_factory=list)
    copies: list = field(default_factory=list)
    levels: list = field(default_factory=list)
    particles: list = field(default_factory=list)


def _size(text, where):
    try:
        width, height = (int(part) for part in text.split('x'))
    except ValueError:
        raise ManifestError(f"{where}: size '{text}' is not <width>x<height>") from None
    if width <= 0 or height <= 0:
        raise ManifestError(f"{where}: size '{text}' is empty")
    return width, height


def parse(text, source='manifest'):
    palette = {}
    manifest = Manifest()
    sheet = None
    names = set()

    def colours(args, where):
        out = []
        for arg in args:
            if arg.startswith('@'):
                if arg[1:] not in palette:
                    raise ManifestError(f"{where}: palette colour {arg} is not defined")
                out.append(palette[arg[1:]])
            else:
                out.append(arg)
        return out

    def claim(name, where):
        if name in names:
            raise ManifestError(f"{where}: '{name}' is listed twice")
        names.add(name)

    for number, line in enumerate(text.splitlines(), 1):
        where = f"{source}:{number}"
        stripped = line.strip()
        if not stripped or stripped.startswith('#'):
            continue
        fields = shlex.split(stripped)
        kind, rest = fields[0], fields[1:]
        if kind not in FIELD_COUNTS:
            raise ManifestError(f"{where}: unknown entry '{kind}'")
        if len(rest) < FIELD_COUNTS[kind]:
            raise ManifestError(f"{where}: '{kind}' needs {FIELD_COUNTS[kind]} fields")
        if kind == 'colour':
            palette[rest[0]] = rest[1]
        elif kind == 'picture':
            claim(rest[0], where)
            width, height = _size(rest[2], where)
            manifest.pictures.append(Picture(rest[0], rest[1], width, height, rest[3], colours(rest[4:], where)))
        elif kind == 'sheet':
            claim(rest[0], where)
            sheet = Sheet(rest[0], rest[1])
            manifest.sheets.append(sheet)
        elif kind == 'frame':
            if sheet is None:
                raise ManifestError(f"{where}: a frame needs a sheet line before it")
            claim(rest[0], where)
            width, height = _size(rest[1], where)
            sheet.frames.append(Picture(rest[0], sheet.folder, width, height, rest[2], colours(rest[3:], where)))
        elif kind == 'font':
            claim(rest[0], where)
            manifest.fonts.append(Font(rest[0], rest[1], int(rest[2]), colours([rest[3]], where)[0], rest[4]))
        elif kind == 'sound':
            claim(rest[0], where)
            manifest.sounds.append(Sound(rest[0], rest[1]))
        elif kind == 'copy':
            manifest.copies.append(Copy(rest[0], rest[1]))
        elif kind == 'particles':
            claim(rest[0], where)
            try:
                numbers = int(rest[3]), float(rest[4]), float(rest[5])
            except ValueError:
                raise ManifestError(f"{where}: particles need a count, a lifespan and a speed") from None
            manifest.particles.append(Particles(rest[0], rest[1], rest[2], *numbers, colours([rest[6]], where)[0]))
        elif kind == 'levels':
            manifest.levels.append(Levels(rest[0], rest[1], rest[2]))
    return manifest
