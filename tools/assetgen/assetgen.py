#!/usr/bin/env python3
"""Writes the game's whole resource tree from the text sources in assets/:
pictures, sprite sheets, bitmap fonts and sounds from the manifest, the data
files it names, the level database and the level maps.

The tree is built beside the output folder and moved into place only when
every step has succeeded, so a failed run leaves the previous tree intact."""

import argparse
import json
import shutil
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import bmfont
import emitters
import levelgen
import manifest as manifest_reader
import shapes
import sheets
import sounds


# Beside the tree's pictures: where each one carries its own letters.
LETTERING_FILE = 'lettering.json'


class AssetError(Exception):
    pass


class Tree:
    """The folder being written; refuses to write one path twice."""

    def __init__(self, root):
        self.root = root
        self.written = set()

    def path(self, folder, name):
        relative = Path(folder) / name
        if relative in self.written:
            raise AssetError(f"{relative} would be written twice")
        self.written.add(relative)
        target = self.root / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        return target


def draw(entry):
    try:
        return shapes.draw(entry.width, entry.height, entry.shape, entry.args)
    except (ValueError, KeyError, IndexError) as error:
        raise AssetError(f"{entry.name}: {error}") from None


def note_lettering(lettering, key, canvas):
    """Remembers where a picture carries letters, in its own pixels, top-left
    origin; pictures without letters are left out."""
    if canvas.lettering:
        lettering[key] = {'size': [canvas.width, canvas.height],
                          'letters': [list(box) for box in canvas.lettering]}


def write_pictures(tree, entries, lettering):
    for entry in entries:
        canvas = draw(entry)
        note_lettering(lettering['pictures'], f"{entry.folder}/{entry.name}", canvas)
        tree.path(entry.folder, entry.name).write_bytes(canvas.png_bytes())


def write_sheets(tree, entries, lettering):
    def draw_frame(frame):
        canvas = draw(frame)
        note_lettering(lettering['frames'], frame.name, canvas)
        return canvas

    for sheet in entries:
        if not sheet.name.endswith('.plist'):
            raise AssetError(f"sheet {sheet.name} must be a .plist")
        atlas_name = sheet.name[:-len('.plist')] + '.png'
        atlas, rectangles = sheets.build(sheet.frames, draw_frame)
        tree.path(sheet.folder, atlas_name).write_bytes(atlas.png_bytes())
        tree.path(sheet.folder, sheet.name).write_text(
            sheets.plist_text(rectangles, atlas_name, atlas.width, atlas.height), encoding='utf-8')


def write_fonts(tree, entries):
    for font in entries:
        if not font.name.endswith('.fnt'):
            raise AssetError(f"font {font.name} must be a .fnt")
        try:
            text, page, page_name = bmfont.build(font)
        except (ValueError, KeyError) as error:
            raise AssetError(f"{font.name}: {error}") from None
        tree.path(font.folder, page_name).write_bytes(page.png_bytes())
        tree.path(font.folder, font.name).write_text(text, encoding='utf-8')


def write_particles(tree, entries):
    for particles in entries:
        if not particles.name.endswith('.plist') or particles.max_particles <= 0:
            raise AssetError(f"particles {particles.name} must be a .plist with a positive count")
        tree.path(particles.folder, particles.name).write_text(emitters.plist_text(particles), encoding='utf-8')


def write_sounds(tree, entries):
    try:
        sounds.write([(sound.name, tree.path(sound.folder, sound.name)) for sound in entries])
    except sounds.SoundError as error:
        raise AssetError(str(error)) from None


def check_data_file(path):
    """Authored data must at least parse, so a typo fails the build, not the game."""
    text = path.read_text(encoding='utf-8')
    try:
        if path.suffix == '.json':
            json.loads(text)
        elif path.suffix == '.plist':
            ElementTree.fromstring(text)
    except (ValueError, ElementTree.ParseError) as error:
        raise AssetError(f"{path.name} does not parse: {error}") from None


def write_copies(tree, source, entries):
    for copy in entries:
        matches = sorted(source.glob(copy.pattern))
        if not matches:
            raise AssetError(f"copy {copy.pattern}: no file matches")
        for path in matches:
            check_data_file(path)
            shutil.copyfile(path, tree.path(copy.folder, path.name))


def write_levels(tree, source, entries):
    for levels in entries:
        sql_text = (source / levels.source).read_text(encoding='utf-8')
        database = tree.path('.', levels.database)
        maps = tree.root / levels.maps_folder
        maps.mkdir(parents=True, exist_ok=True)
        try:
            levelgen.build(sql_text, database, maps)
        except levelgen.LevelError as error:
            raise AssetError(str(error)) from None


def generate(source, out):
    try:
        entries = manifest_reader.parse((source / 'manifest.txt').read_text(encoding='utf-8'),
                                        'assets/manifest.txt')
    except manifest_reader.ManifestError as error:
        raise AssetError(str(error)) from None
    partial = out.with_name(out.name + '.partial')
    shutil.rmtree(partial, ignore_errors=True)
    partial.mkdir(parents=True)
    tree = Tree(partial)
    # Pictures by their path in the tree, sprite frames by their name: the
    # names a scene dump gives a sprite.
    lettering = {'pictures': {}, 'frames': {}}
    try:
        write_pictures(tree, entries.pictures, lettering)
        write_sheets(tree, entries.sheets, lettering)
        tree.path('.', LETTERING_FILE).write_text(json.dumps(lettering, indent=1, sort_keys=True) + '\n',
                                                  encoding='utf-8')
        write_fonts(tree, entries.fonts)
        write_sounds(tree, entries.sounds)
        write_particles(tree, entries.particles)
        write_copies(tree, source, entries.copies)
        write_levels(tree, source, entries.levels)
    except BaseException:
        shutil.rmtree(partial, ignore_errors=True)
        raise
    shutil.rmtree(out, ignore_errors=True)
    partial.rename(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--source', type=Path, required=True, help='the assets/ folder')
    parser.add_argument('--out', type=Path, required=True, help='the resource tree to write')
    arguments = parser.parse_args()
    try:
        generate(arguments.source.resolve(), arguments.out.resolve())
    except AssetError as error:
        print(f"assetgen: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
