#!/usr/bin/env python3
"""Reads the scene dumps `tools/make-screenshots` writes beside its pictures
and fails where a label a player sees lies over another one or over letters
a picture carries itself (the lettering file the asset maker writes).

    legibility.py --lettering <build>/assets/lettering.json --pictures DIR

DIR is where make-screenshots wrote its pictures, each PNG's dump beside it.

A label counts when it is shown (visible, not faded out, on the screen) and
nothing drawn after it covers it whole: an opaque picture (a popup's panel
over the HUD) or a popup's dark backdrop. Boxes are in design units, y up, as the engine lays them out."""

import argparse
import json
import math
import sys
from pathlib import Path

# Node kinds the engine places by their corner, whatever their anchor.
CORNER_PLACED = {'scene', 'layer', 'layer_color', 'menu'}
# Boxes meeting by less than this (design units) are touching, not covering:
# a bitmap font's glyph cells carry a sliver of border.
SLACK = 1.0
# Below this the node is faded out: a player does not see it.
SHOWN_OPACITY = 8
OPAQUE = 250
# A colour layer this dark over the whole screen is a popup's backdrop: what
# lies under it is the screen behind the popup, not read while it is open.
BACKDROP = 128


def multiply(parent, child):
    """Affine transforms as (a, b, c, d, tx, ty): x' = a x + c y + tx."""
    a, b, c, d, tx, ty = parent
    a2, b2, c2, d2, tx2, ty2 = child
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def node_to_parent(node):
    """The engine's node transform: to the position, turned clockwise, scaled,
    the anchor moved to the origin."""
    width, height = node['contentSize']
    anchor = (node['anchor'][0] * width, node['anchor'][1] * height)
    x, y = node['position']
    if node['kind'] in CORNER_PLACED:
        x, y = x + anchor[0], y + anchor[1]
    scale_x, scale_y = node['scale']
    scale_x *= math.cos(math.radians(node.get('cameraAngleZ', 0.0)))
    cosine, sine = math.cos(math.radians(node['rotation'])), math.sin(math.radians(node['rotation']))
    a, b, c, d = cosine * scale_x, -sine * scale_x, sine * scale_y, cosine * scale_y
    return (a, b, c, d, x - (a * anchor[0] + c * anchor[1]), y - (b * anchor[0] + d * anchor[1]))


def world_box(transform, left, bottom, right, top):
    a, b, c, d, tx, ty = transform
    corners = [(a * x + c * y + tx, b * x + d * y + ty) for x in (left, right) for y in (bottom, top)]
    xs, ys = [p[0] for p in corners], [p[1] for p in corners]
    return (min(xs), min(ys), max(xs), max(ys))


def overlap(first, second):
    """The depth of the overlap of two boxes, 0 when they only touch."""
    across = min(first[2], second[2]) - max(first[0], second[0])
    up = min(first[3], second[3]) - max(first[1], second[1])
    return min(across, up) if across > SLACK and up > SLACK else 0.0


def contains(outer, inner):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and outer[2] >= inner[2] and outer[3] >= inner[3]


def lettering_of(node, lettering):
    """The picture's letters, or None: frames by name, pictures by path."""
    if node.get('frame') in lettering['frames']:
        return lettering['frames'][node['frame']]
    return lettering['pictures'].get(node.get('texture', '').lstrip('/'))


def draw_order(node):
    """The node and its children in the order the engine draws them: lower z
    first, children below zero before their parent."""
    children = sorted(node.get('children', []), key=lambda child: child['z'])
    below = [child for child in children if child['z'] < 0]
    above = [child for child in children if child['z'] >= 0]
    return below, above


class Scene:
    """What a player sees of one dump: labels, lettering and opaque pictures,
    each with its place in the drawing order."""

    def __init__(self, dump, lettering, screen):
        self.screen = screen
        self.labels = []      # (order, box, text)
        self.letters = []     # (order, box, picture name)
        self.covers = []      # (order, box)
        self.order = 0
        self._walk(dump, (1, 0, 0, 1, 0, 0), 255, lettering)

    def _walk(self, node, parent, parent_opacity, lettering):
        if not node.get('visible', True):
            return
        opacity = node.get('displayedOpacity', parent_opacity)
        transform = multiply(parent, node_to_parent(node))
        below, above = draw_order(node)
        for child in below:
            self._walk(child, transform, opacity, lettering)
        if opacity >= SHOWN_OPACITY:
            self._note(node, transform, opacity, lettering)
        for child in above:
            self._walk(child, transform, opacity, lettering)

    def _note(self, node, transform, opacity, lettering):
        self.order += 1
        width, height = node['contentSize']
        box = world_box(transform, 0, 0, width, height)
        if node['kind'] == 'label' and node.get('text', '').strip():
            for left, bottom, line_width, line_height in node.get('lines', [[0, 0, width, height]]):
                letters = world_box(transform, left, bottom, left + line_width, bottom + line_height)
                if line_width > 0 and self._on_screen(letters):
                    self.labels.append((self.order, letters, node['text']))
        if node['kind'] == 'layer_color' and opacity >= BACKDROP and contains(box, self.screen):
            self.covers.append((self.order, box))
        if node['kind'] != 'sprite':
            return
        if opacity >= OPAQUE:
            self.covers.append((self.order, box))
        carried = lettering_of(node, lettering)
        if carried is None:
            return
        picture_width, picture_height = carried['size']
        for left, top, right, bottom in carried['letters']:
            # Picture pixels run down from the top; the node's units run up.
            self.letters.append((self.order, world_box(
                transform, left / picture_width * width, (1 - bottom / picture_height) * height,
                right / picture_width * width, (1 - top / picture_height) * height),
                node.get('frame') or node.get('texture')))

    def _on_screen(self, box):
        return overlap(box, self.screen) > 0

    def _hidden(self, order, box):
        return any(cover_order > order and contains(cover, box) for cover_order, cover in self.covers)

    def faults(self):
        """Each shown label over another shown label or shown lettering."""
        shown = [label for label in self.labels if not self._hidden(label[0], label[1])]
        letters = [letter for letter in self.letters if not self._hidden(letter[0], letter[1])]
        found = []
        for index, (_, box, text) in enumerate(shown):
            for _, other, other_text in shown[index + 1:]:
                if overlap(box, other) > 0:
                    found.append(f'label "{text}" {_format(box)} covers label "{other_text}" {_format(other)}')
            for _, other, picture in letters:
                if overlap(box, other) > 0:
                    found.append(f'label "{text}" {_format(box)} covers the lettering of {picture} {_format(other)}')
        return found


def _format(box):
    return '(' + ', '.join(f'{value:.0f}' for value in box) + ')'


def screen_box(dump):
    width, height = dump['contentSize']
    return (0.0, 0.0, width, height)


def check(dump_files, lettering):
    faults = []
    for path in dump_files:
        dump = json.loads(Path(path).read_text(encoding='utf-8'))
        faults += [f'{Path(path).stem}: {fault}' for fault in Scene(dump, lettering, screen_box(dump)).faults()]
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--lettering', type=Path, required=True, help="the asset maker's lettering.json")
    parser.add_argument('--pictures', type=Path, required=True, help="make-screenshots' output folder")
    arguments = parser.parse_args()
    dumps = [picture.with_suffix('.json') for picture in sorted(arguments.pictures.glob('*.png'))]
    missing = [str(dump) for dump in dumps if not dump.is_file()]
    if not dumps or missing:
        print(f"legibility: no scene dump beside {', '.join(missing) or arguments.pictures}", file=sys.stderr)
        return 1
    faults = check(dumps, json.loads(arguments.lettering.read_text(encoding='utf-8')))
    for fault in faults:
        print(fault)
    print(f"legibility: {len(dumps)} screens, {len(faults)} labels over letters", file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
