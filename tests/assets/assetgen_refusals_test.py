"""The generator must refuse maps and level tables that break the authoring
rules, naming the rule, rather than write them into the tree."""

import unittest

import levelgen
from levelgen import Board, LevelError, check_level_table, check_map, make_map


def ordinary(level=3):
    return make_map(level)


def edited(board, edits):
    for (x, y), name in edits.items():
        board.set(x, y, name)
    return board


def friend_of(board):
    return board.find('Ky')[0]


class MapRefusals(unittest.TestCase):
    def assertRefused(self, level, board, boss_blood, words):
        with self.assertRaises(LevelError) as caught:
            check_map(level, board, boss_blood)
        self.assertIn(words, str(caught.exception))
        self.assertTrue(str(caught.exception).startswith(f"map {level}:"))

    def test_generated_maps_pass(self):
        for level in (1, 3, 25, 60, 100):
            check_map(level, make_map(level), 300 if level % 25 == 0 else 0)

    def test_broken_maps_are_refused_with_their_rule(self):
        def second_friend():
            board = ordinary()
            fx, fy = friend_of(board)
            return edited(board, {((fx + 3) % 9, fy): 'Ky1'})

        def walled_friend():
            board = make_map(30)  # blocks belong to world 2
            fx, fy = friend_of(board)
            walls = {n: 'Wd0' for n in levelgen.neighbours(fx, fy) if board.inside(*n)}
            return edited(board, walls)

        def friend_lower():
            board = ordinary()
            fx, fy = friend_of(board)
            return edited(board, {(fx, fy): 'No0', (fx, fy - 3): 'Ky0'})

        def empty_row():
            board = ordinary()
            return edited(board, {(x, board.rows - 4): 'Nd0' for x in range(9)})

        def boss_with_friend():
            board = make_map(25)
            return edited(board, {(0, board.rows - 1): 'Ky0'})

        def boss_short_of_a_body_cell():
            board = make_map(25)
            ax, ay = board.find('Dp')[0]
            return edited(board, {levelgen.neighbours(ax, ay)[0]: 'No0'})

        def narrow():
            board = ordinary()
            narrow_board = Board(board.rows, 8)
            narrow_board.cells = [row[:8] for row in board.cells]
            return narrow_board

        cases = [
            ('two friends', 3, second_friend, 0, 'exactly one'),
            ('friend behind blocks', 30, walled_friend, 0, 'no shot can reach'),
            ('friend below the ceiling', 3, friend_lower, 0, 'can fall'),
            ('gap row', 3, empty_row, 0, 'is empty inside the field'),
            ('unknown token', 3, lambda: edited(ordinary(), {(0, 0): 'Zz0'}), 0, 'is not a token'),
            ('colour 7 cell', 3, lambda: edited(ordinary(), {(4, ordinary().rows - 2): 'No7'}), 0, 'playable colour'),
            ('colour too early', 3, lambda: edited(ordinary(), {(4, ordinary().rows - 2): 'No5'}), 0, 'before its world'),
            ('special too early', 3, lambda: edited(ordinary(), {(4, ordinary().rows - 2): 'Sp0'}), 0, 'before their world'),
            ('shot as a cell', 3, lambda: edited(ordinary(), {(4, ordinary().rows - 2): 'Bm0'}), 0, 'is a shot'),
            ('eight columns', 3, narrow, 0, 'columns'),
            ('boss level with a friend', 25, boss_with_friend, 300, 'trapped friend'),
            ('boss body incomplete', 25, boss_short_of_a_body_cell, 300, 'six neighbours'),
            ('boss cells on an ordinary level', 24, lambda: edited(make_map(24), {(0, 13): 'Dp0'}), 0, 'boss'),
            ('boss level without blood', 25, lambda: make_map(25), 0, 'boss_blood'),
        ]
        for name, level, build, blood, words in cases:
            with self.subTest(name):
                self.assertRefused(level, build(), blood, words)


class LevelTableRefusals(unittest.TestCase):
    @staticmethod
    def table():
        return [(n, str(n), 1000, 2000, 3000, '0.10.20.3', 1, 300 if n % 25 == 0 else 0) for n in range(1, 101)]

    def test_a_sound_table_passes(self):
        check_level_table(self.table())

    def test_broken_tables_are_refused(self):
        def with_row(level, **changes):
            rows = self.table()
            fields = ['level', 'map_name', 'a', 'b', 'c', 'sp_rate', 'sp_num', 'boss_blood']
            row = dict(zip(fields, rows[level - 1]))
            row.update(changes)
            rows[level - 1] = tuple(row[f] for f in fields)
            return rows

        cases = [
            ('99 rows', self.table()[:99], '99 rows'),
            ('map name not the level', with_row(7, map_name='level7'), 'map_name'),
            ('scores not ascending', with_row(7, b=900), 'do not ascend'),
            ('SPrate of 8 characters', with_row(7, sp_rate='0.10.20.'), 'SPrate'),
            ('boss blood off the strike size', with_row(25, boss_blood=250), 'multiple of 100'),
        ]
        for name, rows, words in cases:
            with self.subTest(name):
                with self.assertRaises(LevelError) as caught:
                    check_level_table(rows)
                self.assertIn(words, str(caught.exception))


class MapFileFormat(unittest.TestCase):
    def test_written_bytes_follow_the_documented_layout(self):
        # rows 2, cols 3; row 0 first: No0 No1 Nd0, then Sp2 Ky3 Wd4.
        board = Board(2, 3)
        board.cells = [['No0', 'No1', 'Nd0'], ['Sp2', 'Ky3', 'Wd4']]
        self.assertEqual(board.encode(), bytes.fromhex('0200000003000000') + b'No0No1Nd0Sp2Ky3Wd4')
        self.assertEqual(Board.decode(board.encode()).cells, board.cells)


if __name__ == '__main__':
    unittest.main()
