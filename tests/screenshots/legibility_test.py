"""The legibility check on small scenes built like the engine's dumps, each
with a known answer: the faults it must find and the covered, hidden or
merely touching labels it must let pass."""

import unittest

from legibility import Scene

# A 100 by 60 picture with letters across its middle third (pixels, from the top).
LETTERING = {'pictures': {'plate.png': {'size': [100, 60], 'letters': [[10, 20, 90, 40]]}},
             'frames': {}}
SCREEN = (0.0, 0.0, 320.0, 480.0)


def node(kind, x, y, width, height, children=(), z=0, **fields):
    out = {'kind': kind, 'tag': -1, 'z': z, 'position': [x, y], 'anchor': [0.5, 0.5],
           'contentSize': [width, height], 'scale': [1.0, 1.0], 'rotation': 0.0,
           'displayedOpacity': 255, 'visible': True, 'children': list(children)}
    out.update(fields)
    return out


def label(x, y, text='123', **fields):
    return node('label', x, y, 30, 10, text=text, **fields)


def plate(x, y, **fields):
    """The picture at half size: 50 by 30 units, its letters 40 by 10 in the middle."""
    return node('sprite', x, y, 50, 30, texture='plate.png', **fields)


def scene(*children):
    return node('scene', 0, 0, 320, 480, children, anchor=[0.5, 0.5])


def faults(dump):
    return Scene(dump, LETTERING, SCREEN).faults()


class LegibilityCheck(unittest.TestCase):
    def test_finds_labels_over_letters_and_over_labels(self):
        cases = [
            ('a label on the letters', scene(plate(100, 100), label(100, 100)), 'lettering of plate.png'),
            ('two labels on each other', scene(label(100, 100), label(110, 102, text='9')), 'covers label "9"'),
            # A parent moved and scaled by two: the label lands on the letters.
            ('through a scaled parent', scene(plate(200, 200), node('node', 100, 100, 0, 0, [label(50, 50)],
                                                                    scale=[2.0, 2.0])), 'lettering'),
            ('a panel drawn below the label', scene(label(100, 100), plate(100, 100, z=-1)), 'lettering'),
        ]
        for name, dump, words in cases:
            found = faults(dump)
            self.assertEqual(len(found), 1, f"{name}: {found}")
            self.assertIn(words, found[0], name)

    def test_lets_pass_what_a_player_reads_cleanly(self):
        cases = [
            # The letters end 10 units below the plate's centre; the label starts there.
            ('a label touching the letters', scene(plate(100, 100), label(100, 115 + 0.5))),
            ('a label beside the plate', scene(plate(100, 100), label(200, 100))),
            ('a popup panel over the HUD label', scene(label(100, 100), node('sprite', 100, 100, 200, 200,
                                                                            texture='panel.png'))),
            ('a popup backdrop over the map', scene(label(100, 100), label(105, 100),
                                                   node('layer_color', 0, 0, 320, 480, displayedOpacity=160))),
            ('a hidden label', scene(plate(100, 100), label(100, 100, visible=False))),
            ('a faded-out label', scene(plate(100, 100), label(100, 100, displayedOpacity=0))),
            ('a label off the screen', scene(plate(100, 500), label(100, 500))),
            # Laid out in a wide box, the letters themselves stand clear of the plate.
            ('a wide label box with narrow letters', scene(plate(100, 100), node(
                'label', 60, 100, 120, 10, text='7', lines=[[0, 0, 10, 10]]))),
            # Two lines, the short one beside the plate: the long one's width is not the short one's.
            ('a long line above, a short one beside', scene(plate(100, 100), node(
                'label', 60, 110, 120, 20, text='long\n1', lines=[[0, 10, 120, 10], [0, 0, 10, 10]]))),
        ]
        for name, dump in cases:
            self.assertEqual(faults(dump), [], name)


if __name__ == '__main__':
    unittest.main()
