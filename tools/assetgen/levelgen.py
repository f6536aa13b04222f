"""The level database and the 100 level maps.

Maps are made from a fixed seed, one random stream per level, by the plan of
the four worlds below, and each is checked against the authoring rules before
it is written; a map that breaks one stops the build.

Map file (little-endian): int32 rows, int32 cols, then rows x cols cells of
three ASCII bytes (two token letters, one colour digit), row 0 first. Row 0 is
the bottom row, nearest the launcher; the top row is the ceiling."""

import random
import re
import sqlite3
import struct

SEED = 20240917
COLUMNS = 9
LEVELS = 100
WORLD_SIZE = 25
# Empty rows under the field: the field starts above the window top and enters
# in the fast zone, and the gun always stands inside the grid's rows.
EMPTY_ROWS_BELOW = 12
FRIEND = 'Ky0'  # colour 0: the fail sequence keeps only "Ky0" ungreyed

TOKENS = {'Nd', 'No', 'Sp', 'Pr', 'Wd', 'St', 'Mo', 'Ai', 'Dp', 'Ga', 'Mt', 'Bm', 'Ky'}
CLEARABLE = {'No', 'Sp', 'Pr', 'Mo'}  # a plain shot can clear these or pass them
COLOURED = {'No', 'Sp', 'Pr', 'St'}
# Special kinds in the order the worlds introduce them, with their first level.
SPECIALS = [('Sp', 10), ('Mo', 14), ('Pr', 20), ('Wd', 26), ('St', 38), ('Ga', 51)]
BLOCKING = {'Wd', 'Ga', 'St'}  # only items or a drop remove them

# Star scores are checked against what a win leaves: the win sweep pays for
# every ball still on the board, so a player who frees the friend early scores
# more. These are the remaining shares of the first ball count that the one-,
# two- and three-star scores may at most assume.
STAR_REMAINING_SHARE = (0.05, 0.20, 0.35)
SCORE_PER_CLEARED_BALL = 100


class LevelError(Exception):
    pass


def colour_count(level):
    for last, count in ((10, 3), (25, 4), (50, 5), (75, 6)):
        if level <= last:
            return count
    return 7


def ball_rows(level):
    return 7 + round(13 * (level - 1) / (LEVELS - 1))


def special_kinds(level):
    return [token for token, first in SPECIALS if level >= first]


def special_share(level):
    return 0.0 if not special_kinds(level) else min(0.16, 0.04 + 0.0012 * level)


def is_boss_level(level):
    return level % WORLD_SIZE == 0


def neighbours(x, y):
    """The six neighbours in the order upper-left, upper-right, left, right,
    lower-left, lower-right; odd rows are shifted right by one radius."""
    if y % 2:
        return [(x, y + 1), (x + 1, y + 1), (x - 1, y), (x + 1, y), (x, y - 1), (x + 1, y - 1)]
    return [(x - 1, y + 1), (x, y + 1), (x - 1, y), (x + 1, y), (x - 1, y - 1), (x, y - 1)]


class Board:
    def __init__(self, rows, cols=COLUMNS):
        self.rows = rows
        self.cols = cols
        self.cells = [['Nd0'] * cols for _ in range(rows)]

    def inside(self, x, y):
        return 0 <= x < self.cols and 0 <= y < self.rows

    def get(self, x, y):
        return self.cells[y][x]

    def set(self, x, y, name):
        self.cells[y][x] = name

    def is_empty(self, x, y):
        return self.cells[y][x] == 'Nd0'

    def find(self, token):
        return [(x, y) for y in range(self.rows) for x in range(self.cols) if self.cells[y][x][:2] == token]

    def encode(self):
        body = b''.join(name.encode('ascii') for row in self.cells for name in row)
        return struct.pack('<ii', self.rows, self.cols) + body

    @staticmethod
    def decode(data):
        if len(data) < 8:
            raise LevelError(f"{len(data)} bytes, shorter than the header")
        rows, cols = struct.unpack_from('<ii', data)
        if rows <= 0 or cols <= 0 or len(data) != 8 + 3 * rows * cols:
            raise LevelError(f"{len(data)} bytes do not hold {rows} x {cols} cells")
        board = Board(rows, cols)
        for i in range(rows * cols):
            board.cells[i // cols][i % cols] = data[8 + 3 * i:11 + 3 * i].decode('ascii')
        return board


# --- making maps ---------------------------------------------------------------

def _fill_field(board, rng, level, first_row):
    """Clustered colours: a cell often repeats a neighbour above or to its left,
    so groups of three form without every row being striped."""
    colours = colour_count(level)
    for y in range(board.rows - 1, first_row - 1, -1):
        ragged = y < first_row + 2  # the field's lower edge is uneven
        for x in range(board.cols):
            if (ragged and rng.random() < 0.35) or (not ragged and rng.random() < 0.04):
                continue
            sources = [board.get(nx, ny) for nx, ny in neighbours(x, y)[:3]
                       if board.inside(nx, ny) and board.get(nx, ny)[:2] == 'No']
            if sources and rng.random() < 0.55:
                board.set(x, y, rng.choice(sources))
            else:
                board.set(x, y, f"No{rng.randrange(colours)}")
        if all(board.is_empty(x, y) for x in range(board.cols)):
            board.set(rng.randrange(board.cols), y, f"No{rng.randrange(colours)}")


def _drop_islands(board):
    """Balls not hanging from the ceiling would fall at the first shot."""
    top = board.rows - 1
    seen = {(x, top) for x in range(board.cols) if not board.is_empty(x, top)}
    queue = list(seen)
    while queue:
        x, y = queue.pop()
        for nx, ny in neighbours(x, y):
            if board.inside(nx, ny) and (nx, ny) not in seen and not board.is_empty(nx, ny):
                seen.add((nx, ny))
                queue.append((nx, ny))
    for y in range(board.rows):
        for x in range(board.cols):
            if (x, y) not in seen:
                board.set(x, y, 'Nd0')


def _place_specials(board, rng, level, targets):
    """Specials replace plain balls; a block that would wall the friend or the
    boss off is put back as the plain ball it replaced."""
    kinds = special_kinds(level)
    if not kinds:
        return
    colours = colour_count(level)
    keep_clear = {n for cell in targets for n in neighbours(*cell)} | targets
    spots = [(x, y) for y in range(board.rows) for x in range(board.cols)
             if board.get(x, y)[:2] == 'No' and (x, y) not in keep_clear]
    rng.shuffle(spots)
    for x, y in spots[:round(len(spots) * special_share(level))]:
        token = rng.choice(kinds)
        replaced = board.get(x, y)
        board.set(x, y, 'Mo0' if token == 'Mo' else
                  f"{token}0" if token in ('Wd', 'Ga') else f"{token}{rng.randrange(colours)}")
        if token in BLOCKING and not _reachable_targets(board, targets):
            board.set(x, y, replaced)


def _boss_cells(x, y):
    return [(x, y)] + neighbours(x, y)


def make_map(level, seed=SEED):
    rng = random.Random(seed * 1000 + level)
    rows = EMPTY_ROWS_BELOW + ball_rows(level) + (2 if is_boss_level(level) else 0)
    board = Board(rows)
    _fill_field(board, rng, level, EMPTY_ROWS_BELOW)
    top = rows - 1
    if is_boss_level(level):
        # The boss hangs from the ceiling: anchor one row down, its six body
        # cells around it, so its upper body lies in the top row.
        anchor = (COLUMNS // 2, top - 1)
        for x, y in _boss_cells(*anchor):
            board.set(x, y, 'Ai0')
        board.set(*anchor, 'Dp0')
        target = set(_boss_cells(*anchor))
    else:
        column = rng.randrange(2, COLUMNS - 2)
        board.set(column, top, FRIEND)
        target = {(column, top)}
    _drop_islands(board)
    _place_specials(board, rng, level, target)
    return board


# --- authoring rules -----------------------------------------------------------

def _reachable_targets(board, targets):
    """True when a shot can work its way from below the field to a cell next to
    one of the targets, through empty cells and balls a plain shot clears."""
    start = [(x, 0) for x in range(board.cols) if board.is_empty(x, 0)]
    seen = set(start)
    queue = list(start)
    goal = {n for cell in targets for n in neighbours(*cell) if board.inside(*n)} - set(targets)
    while queue:
        cell = queue.pop()
        if cell in goal:
            return True
        for n in neighbours(*cell):
            if board.inside(*n) and n not in seen and board.get(*n)[:2] in CLEARABLE | {'Nd'}:
                seen.add(n)
                queue.append(n)
    return False


def check_map(level, board, boss_blood):
    """Raises LevelError naming the first authoring rule the map breaks."""
    def fail(rule):
        raise LevelError(f"map {level}: {rule}")

    if board.cols != COLUMNS:
        fail(f"{board.cols} columns, the board needs {COLUMNS}")
    for y in range(board.rows):
        for x in range(board.cols):
            name = board.get(x, y)
            if len(name) != 3 or name[:2] not in TOKENS or not name[2].isdigit():
                fail(f"cell ({x}, {y}) '{name}' is not a token and a colour digit")
            if name[:2] in COLOURED and name[2] > '6':
                fail(f"cell ({x}, {y}) '{name}' has no playable colour")
            if name[:2] in ('Mt', 'Bm'):
                fail(f"cell ({x}, {y}) '{name}' is a shot, not a board cell")
            if name[:2] == 'Mo' and name != 'Mo0':
                fail(f"cell ({x}, {y}) '{name}': a gold ball is written Mo0")
    occupied = [y for y in range(board.rows) for x in range(board.cols) if not board.is_empty(x, y)]
    if not occupied:
        fail("no ball at all")
    lowest = min(occupied)
    if lowest < EMPTY_ROWS_BELOW:
        fail(f"lowest ball in row {lowest}, below the {EMPTY_ROWS_BELOW} empty rows the gun needs")
    for y in range(lowest, board.rows):
        if all(board.is_empty(x, y) for x in range(board.cols)):
            fail(f"row {y} is empty inside the field (a drop there would take the whole board)")
    plain = sum(1 for y in range(board.rows) for x in range(board.cols) if board.get(x, y)[:2] == 'No')
    if plain < 3:
        fail(f"{plain} plain balls; the gold conversion needs three")

    colours = {int(board.get(x, y)[2]) for y in range(board.rows) for x in range(board.cols)
               if board.get(x, y)[:2] in COLOURED}
    if colours and max(colours) >= colour_count(level):
        fail(f"colour {max(colours)} comes before its world (level allows {colour_count(level)})")
    allowed = set(special_kinds(level)) | {'Nd', 'No', 'Ky', 'Dp', 'Ai'}
    used = {board.get(x, y)[:2] for y in range(board.rows) for x in range(board.cols)}
    if used - allowed:
        fail(f"special kinds {sorted(used - allowed)} come before their world")

    friends = board.find('Ky')
    anchors = board.find('Dp')
    bodies = board.find('Ai')
    if is_boss_level(level) != (boss_blood > 0):
        fail(f"boss_blood {boss_blood} does not match {'a' if is_boss_level(level) else 'no'} boss level")
    if boss_blood > 0:
        if friends:
            fail("a boss level holds a trapped friend")
        if len(anchors) != 1:
            fail(f"{len(anchors)} boss anchors, a boss level needs one")
        ax, ay = anchors[0]
        body = set(_boss_cells(ax, ay)) - {(ax, ay)}
        if set(bodies) != body or any(not board.inside(*cell) for cell in body):
            fail("the boss body cells are not the six neighbours of its anchor")
        if ay < 2:
            fail(f"boss anchor in row {ay}: the throws need rows below it")
        if not _reachable_targets(board, set(bodies) | {(ax, ay)}):
            fail("no shot can reach the boss")
    else:
        if anchors or bodies:
            fail("boss cells on an ordinary level")
        if len(friends) != 1:
            fail(f"{len(friends)} trapped friends, an ordinary level needs exactly one")
        fx, fy = friends[0]
        if fy != board.rows - 1:
            fail(f"the friend in row {fy} can fall; it belongs in the top row")
        if not _reachable_targets(board, {(fx, fy)}):
            fail("no shot can reach the trapped friend")


# --- level table ---------------------------------------------------------------

def ball_count(board):
    """Balls a level starts with, without the friend and the boss cells."""
    return sum(1 for row in board.cells for name in row if name[:2] not in ('Nd', 'Ky', 'Dp', 'Ai'))


def win_score(balls, remaining_share):
    """A cautious estimate of a win's score: every cleared ball at a low rate,
    then the win sweep, which pays 100, 100, 100, 200, 300 ... for the balls left."""
    left = round(balls * remaining_share)
    sweep = sum(100 if k < 3 else 100 * (k - 1) for k in range(left))
    return SCORE_PER_CLEARED_BALL * (balls - left) + sweep


def read_level_table(sql_text):
    connection = sqlite3.connect(':memory:')
    try:
        connection.executescript(sql_text)
        rows = connection.execute(
            'SELECT level_num, map_name, a_score, b_score, c_score, SPrate, SPnum, boss_blood '
            'FROM tb_map ORDER BY level_num').fetchall()
    except sqlite3.Error as error:
        raise LevelError(f"level table: {error}") from None
    finally:
        connection.close()
    return rows


def check_level_table(rows):
    if len(rows) != LEVELS:
        raise LevelError(f"level table: {len(rows)} rows, the four worlds need {LEVELS}")
    for index, (level, map_name, a, b, c, sp_rate, sp_num, boss_blood) in enumerate(rows, 1):
        where = f"level table, level {level}"
        if level != index:
            raise LevelError(f"{where}: levels must run 1 to {LEVELS} without a gap")
        if map_name != str(level):
            raise LevelError(f"{where}: map_name '{map_name}' must be the level number")
        if not 0 < a < b < c:
            raise LevelError(f"{where}: star scores {a}, {b}, {c} do not ascend")
        if not isinstance(sp_rate, str) or not re.fullmatch(r'(\d\.\d){3}', sp_rate):
            raise LevelError(f"{where}: SPrate '{sp_rate}' is not three 3-character decimals")
        if not isinstance(sp_num, int) or sp_num < 0:
            raise LevelError(f"{where}: SPnum {sp_num} is not a count")
        if boss_blood < 0 or boss_blood % 100:
            raise LevelError(f"{where}: boss_blood {boss_blood} is not a multiple of 100")


def check_scores(level, board, scores):
    balls = ball_count(board)
    for stars, (score, share) in enumerate(zip(scores, STAR_REMAINING_SHARE), 1):
        reachable = win_score(balls, share)
        if score > reachable:
            raise LevelError(f"level {level}: {stars}-star score {score} above {reachable}, "
                             f"what a win leaving {share:.0%} of its {balls} balls pays")


def write_database(sql_text, path):
    connection = sqlite3.connect(path)
    try:
        connection.executescript(sql_text)
        connection.commit()
    finally:
        connection.close()


def build(sql_text, database_path, maps_folder):
    rows = read_level_table(sql_text)
    check_level_table(rows)
    for level, _, a, b, c, _, _, boss_blood in rows:
        board = make_map(level)
        check_map(level, board, boss_blood)
        check_scores(level, board, (a, b, c))
        (maps_folder / str(level)).write_bytes(board.encode())
    write_database(sql_text, str(database_path))
