#!/usr/bin/env python3
"""End-to-end test of the tutorial panel at every table of pellor-card-games
on an X display (run it under xvfb-run), as a player meets it: after the
sign-in, each of the twenty games is chosen in turn from the Games menu
(Solitaire three times over, through its chooser: Aces Up, Klondike and
Poker Square), its getting-started page closed with Play, and the folded
panel found wherever the table put it. The pointer on the panel's header
unfolds it: the game's name shows on its line, and the four topic lines
below it show the same four captions at every table (Summary, How to Play,
Rules, Options, read at the first table, where each line has its ink). The
pointer on each line opens that topic's box: the program tells the box's
size on its debug output, no more than the 480 pixels a box may have, and
the box shows whole in the window at that size (its blue margin rows above
and below the text), with text in it, each of the four unlike the others.
At Cribbage the panel, folded and unfolded, leaves North's head in sight.
The debug output holds no assertion of the panel.

Usage: lesson_panels_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
import spades_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, ScreenPicture, check, click_until,  # noqa: E402
                    games_menu_item, games_menu_order, near, open_menu, run, run_checks, wait_until)

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)           # the menu bar's second button
DIALOG = (400, 300)              # inside the sign-in
QUESTION = main_navigation_e2e.PANEL   # inside a message box ("Leave the Game?")
# Bare parchment of the getting-started page (440 x 392 from (180, 104)):
# right of its tips, and in its corner right of its buttons. Some tables
# have a panel of their own under one of them.
PAGE = [GETTING_STARTED, (600, 480)]
AWAY = (400, 330)                # the table's middle, off the panel
WINDOW = (800, 600)

# The solitaires looked at: name, the chooser's tile (three columns of
# fifteen from (95, 97), 155 and 30 apart) of its position.
def chooser_tile(position):
    return (95 + 155 * ((position - 1) // 15), 97 + 30 * ((position - 1) % 15))


SOLITAIRES = [('Aces Up', chooser_tile(2)), ('Klondike', chooser_tile(27)), ('Poker Square', chooser_tile(32))]
CHOOSER_FELT = [(60, 40), (146, 60)]   # the chooser's felt, where Klondike shows a pile
FELT = (29, 106, 59)

# The games whose Games menu entry opens a menu of their own (its first
# entry is taken: one player, two players, a quick game).
SUBMENUS = {'memory', 'pinochle', 'crook'}

# The panel, in its own coordinates: the header row looked for (on the
# parchment and the title's letters, clear of the frame's shaded rim), the
# game's name line and the four topic lines (15 high from y 65, from x 15).
HEADER_ROW = (4, 118, 14)
NAME_LINE = (10, 140, 35, 50)
LINE_X, FIRST_LINE_Y, LINE_HEIGHT = 15, 65, 15
# Its picture's height folded and unfolded: unfolded at the window's foot
# it grows upward, over the place the pointer unfolded it from.
FOLDED_HEIGHT, UNFOLDED_HEIGHT = 36, 133
CAPTIONS = (LINE_X, 140, FIRST_LINE_Y, FIRST_LINE_Y + 4 * LINE_HEIGHT)
HIGHLIGHT = (125, 198, 238)   # a topic line's background while its box shows
PANEL_WIDTH = 150
# The heads of the figures a table's panel stands near, which it leaves in
# sight folded and unfolded: Cribbage's North, whose figure stands from
# (63, 24) in the window's corner.
HEADS = {'cribbage': [(88, 24, 138, 84)]}
# A topic box: 600 wide, its blue filled inside three pixels in from each
# side; at most 480 high.
BOX_WIDTH, BOX_MAX_HEIGHT, BOX_RIM = 600, 480, 3
BOX_FILL = (44, 130, 169)
BOX_SIZE = re.compile(r'iWidth: (\d+), iHeight: (\d+)')


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def ink(c):
    return max(c) < 110


class Pixels:
    """A screenshot's bytes for fast searches: rows of pixels, three or four
    bytes each (an X server's picture puts blue first and a pad byte last)."""

    def __init__(self, picture, origin):
        self.picture, self.origin = picture, origin
        if isinstance(picture, ScreenPicture):
            self.data, self.size, self.stride, self.order = picture.raw, 4, picture.stride, (2, 1, 0)
        else:
            self.data, self.size, self.stride, self.order = picture.pixels, 3, picture.width * 3, (0, 1, 2)

    def pattern(self, colours, times=1):
        """A regular expression of these colours side by side, times over."""
        pad = b'.' if self.size == 4 else b''
        one = b''.join(re.escape(bytes(c[i] for i in self.order)) + pad for c in colours)
        return one if times == 1 else b'(?:' + one + b'){%d}' % times

    def colours(self, x, y, count):
        """count colours along a row from a window point."""
        return [self.picture.at(self.origin[0] + x + k, self.origin[1] + y) for k in range(count)]

    def row(self, x, y, count):
        """The same as bytes, without the pad bytes: for comparing."""
        start = (self.origin[1] + y) * self.stride + (self.origin[0] + x) * self.size
        data = self.data[start:start + count * self.size]
        return data if self.size == 3 else data[0::4] + data[1::4] + data[2::4]

    def find(self, pattern, top=0, bottom=WINDOW[1]):
        """Window points where the pattern starts, in the window's rows."""
        found = []
        start = (self.origin[1] + top) * self.stride
        end = (self.origin[1] + bottom) * self.stride
        for match in re.finditer(pattern, self.data[start:end], re.S):
            offset = start + match.start()
            if offset % self.size:
                continue
            y, x = divmod(offset, self.stride)
            x //= self.size
            if self.origin[0] <= x < self.origin[0] + WINDOW[0]:
                found.append((x - self.origin[0], y - self.origin[1]))
        return found


class Screen(main_navigation_e2e.Screen):
    def hover(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]))

    def pixels(self):
        return Pixels(self.shot(), (self.x, self.y))

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)


def window_title(screen):
    return run('xdotool', 'getwindowname', str(screen.window), check=False).stdout.strip()


def log_text(program):
    with open(program.log, errors='replace') as log:
        return log.read()


def box_sizes(program):
    return [tuple(map(int, m)) for m in BOX_SIZE.findall(log_text(program))]


class Lesson:
    """What the first table shows of its panel, for the others to match."""

    def __init__(self):
        self.header = None     # the header row's colours
        self.captions = None   # the four topic lines' bytes, unfolded
        self.name = None       # the last table's name line

    def find_panel(self, pixels):
        """The panel's top left corner in the window, or None."""
        if self.header is None:
            # The first table keeps the panel at its home, the window's
            # corner: its header row is taken from there.
            x0, x1, y = HEADER_ROW
            row = pixels.colours(x0, y, x1 - x0)
            if not (sum(map(parchment, row)) > len(row) // 2 and sum(map(ink, row)) > 5):
                return None
            self.header = row
        found = pixels.find(pixels.pattern(self.header))
        if len(found) != 1:
            return None
        return (found[0][0] - HEADER_ROW[0], found[0][1] - HEADER_ROW[2])


def area_rows(pixels, corner, area):
    x0, x1, y0, y1 = area
    return tuple(pixels.row(corner[0] + x0, corner[1] + y, x1 - x0) for y in range(y0, y1))


def line_has_ink(rows, least=20):
    """Dark pixels enough for a line's letters on the parchment."""
    return sum(1 for row in rows for k in range(0, len(row), 3) if max(row[k:k + 3]) < 110) >= least


def unfolded(screen, lesson):
    """The unfolded panel, where it stands: its corner, its name line and
    its four topic lines; None while it is still folded (its name line is
    bare parchment then, or off the window's foot)."""
    pixels = screen.pixels()
    corner = lesson.find_panel(pixels)
    if not corner or corner[1] + CAPTIONS[3] > WINDOW[1]:
        return None
    name = area_rows(pixels, corner, NAME_LINE)
    if not line_has_ink(name, 8):
        return None
    return corner, name, area_rows(pixels, corner, CAPTIONS)


def topic_box(pixels):
    """The shown topic box: (left, top, height, text rows, a digest of its
    text) in the window, from the rows of bare blue filling its width, or
    None."""
    fill = pixels.pattern([BOX_FILL], BOX_WIDTH - 2 * BOX_RIM)
    rows = {}
    for x, y in pixels.find(fill):
        # Exactly the box's inside: no blue just outside it.
        if x > 0 and near(pixels.colours(x - 1, y, 1)[0], BOX_FILL, 0):
            continue
        rows.setdefault(x, []).append(y)
    if not rows:
        return None
    left, ys = max(rows.items(), key=lambda item: len(item[1]))
    top, bottom = min(ys) - BOX_RIM, max(ys) + BOX_RIM + 1
    text_rows = [y for y in range(top + BOX_RIM, bottom - BOX_RIM) if y not in ys]
    digest = hash(tuple(pixels.row(left, y, BOX_WIDTH - 2 * BOX_RIM) for y in text_rows))
    return left - BOX_RIM, top, bottom - top, len(text_rows), digest


def header_row(y):
    """A row of the folded header that, once the panel has unfolded, still
    lies on the panel off its topic lines: on its header or name line, or
    when it grew upward from the window's foot, below its last line."""
    shift = max(0, y + UNFOLDED_HEIGHT - WINDOW[1])
    for row in list(range(FOLDED_HEIGHT - 3, 1, -1)):
        if 2 <= row + shift < FIRST_LINE_Y or FIRST_LINE_Y + 4 * LINE_HEIGHT < row + shift <= UNFOLDED_HEIGHT - 3:
            return row
    return FOLDED_HEIGHT // 2


def heads_in_sight(screen, table, corner, height):
    """The panel standing at corner, this high, covers no head of the
    table's figures, and each head shows its figure there."""
    pixels = screen.pixels()
    for left, top, right, bottom in HEADS.get(table, []):
        covered = corner[0] < right and left < corner[0] + PANEL_WIDTH and corner[1] < bottom and top < corner[1] + height
        figure = sum(1 for y in range(top, bottom, 2) for c in pixels.colours(left, y, right - left)
                     if not near(c, FELT, 45))
        if covered or figure < 200:
            return False
    return True


def look_at_panel(screen, program, lesson, table):
    """The panel at this table: found folded, unfolded from its header, its
    name and four captions, and each topic's box whole."""
    screen.hover(AWAY)
    corner = [None]

    def found():
        corner[0] = lesson.find_panel(screen.pixels())
        return corner[0] is not None

    if not check(wait_until(found, 20.0), '%s: the folded tutorial panel shows' % table):
        screen.shot('no-panel-' + table.lower().replace(' ', '-'))
        return
    at = corner[0]
    if table in HEADS and not check(wait_until(lambda: heads_in_sight(screen, table, lesson.find_panel(screen.pixels())
                                                                      or at, FOLDED_HEIGHT), 10.0),
                                    "%s: the folded panel at %s leaves the figure's head in sight" % (table, at)):
        screen.shot('head-folded-' + table)
    shown = [None]
    header = (at[0] + 40, at[1] + header_row(at[1]))

    def opens():
        # Unfolded where it stands, twice alike: drawn whole.
        screen.hover(header)
        was, shown[0] = shown[0], unfolded(screen, lesson)
        return shown[0] is not None and shown[0] == was

    if not check(wait_until(opens, 10.0), '%s: the pointer on its header unfolds it' % table):
        screen.shot('folded-' + table.lower().replace(' ', '-'))
        return
    at, name, captions = shown[0]
    screen.shot('panel-' + table.lower().replace(' ', '-'))
    if table in HEADS and not check(wait_until(lambda: heads_in_sight(screen, table, at, UNFOLDED_HEIGHT), 10.0),
                                    "%s: unfolded at %s it leaves the figure's head in sight" % (table, at)):
        screen.shot('head-unfolded-' + table)
    check(name != lesson.name, '%s: the panel names the game' % table)
    lesson.name = name
    lines = [captions[k * LINE_HEIGHT:(k + 1) * LINE_HEIGHT] for k in range(4)]
    if lesson.captions is None:
        check(all(line_has_ink(line) for line in lines) and len(set(lines)) == 4,
              '%s: four topic lines, each with its caption' % table)
        lesson.captions = captions
    else:
        check(captions == lesson.captions, '%s: the four topic captions, as at the first table' % table)

    digests = []
    for k in range(4):
        told = len(box_sizes(program))
        line = (at[0] + LINE_X + 30, at[1] + FIRST_LINE_Y + LINE_HEIGHT * k + 7)
        box = [None]

        def opened():
            sizes = box_sizes(program)
            if len(sizes) <= told:
                screen.hover(line)
                return False
            # The line lit up and its box drawn come in one frame: the box
            # seen with the light on the line is the line's own.
            pixels = screen.pixels()
            if not near(pixels.colours(at[0] + LINE_X + 1, line[1] - 6, 1)[0], HIGHLIGHT, 12):
                return False
            box[0] = topic_box(pixels)
            return box[0] is not None and box[0][2] == sizes[-1][1]

        whole = wait_until(opened, 10.0)
        sizes = box_sizes(program)
        size = sizes[-1] if len(sizes) > told else None
        if not check(whole and size[0] == BOX_WIDTH and size[1] <= BOX_MAX_HEIGHT,
                     '%s: topic %d opens its box, %s high' % (table, k + 1, size[1] if size else '?')):
            screen.shot('topic-%d-%s' % (k + 1, table.lower().replace(' ', '-')))
            continue
        left, top, height, text_rows, digest = box[0]
        check(left >= 0 and top >= 0 and left + BOX_WIDTH <= WINDOW[0] and top + height <= WINDOW[1] and
              text_rows >= 10,
              '%s: topic %d shows whole at (%d, %d), %d rows of text' % (table, k + 1, left, top, text_rows))
        digests.append(digest)
    check(len(set(digests)) == len(digests), '%s: each topic tells its own text' % table)
    screen.hover(AWAY)


def page_shows(screen, picture=None):
    picture = picture or screen.shot()
    return all(parchment(screen.colour(point, picture)) for point in PAGE)


def close_getting_started(screen, table):
    """The table's getting-started page, or a question to leave the game
    under way first (answered Yes), then Play."""
    def page():
        picture = screen.shot()
        if page_shows(screen, picture):
            return True
        if parchment(screen.colour(QUESTION, picture)):
            screen.key('y')
        return False

    check(wait_until(page, 30.0), '%s opens with its getting-started page' % table)
    check(click_until(screen, GETTING_STARTED_PLAY, lambda: not page_shows(screen)), 'Play closes it')


def open_game(screen, game, first):
    """Games and the game's entry; for a game with a menu of its own, the
    first entry of that menu (beside the game's entry)."""
    item = games_menu_item(game, at_table=not first)
    check(open_menu(screen, GAMES_MENU, item), 'the Games menu opens for %s' % game)
    screen.click(item)
    if game not in SUBMENUS:
        return
    entry = []

    def submenu_shows():
        picture = screen.shot()
        for x in range(item[0] + 80, 500, 4):
            if parchment(screen.colour((x, item[1]), picture)) and parchment(screen.colour((x + 30, item[1]), picture)):
                entry.append((x + 30, item[1]))
                return True
        return False

    if check(wait_until(submenu_shows, 10.0), '%s opens its own menu' % game):
        screen.click(entry[0])


def open_solitaire(screen, name, tile):
    """The Games menu's Solitaire, its chooser, and the variant's tile."""
    def chooser():
        picture = screen.shot()
        if all(near(screen.colour(p, picture), FELT, 45) for p in CHOOSER_FELT) and \
                not parchment(screen.colour(QUESTION, picture)) and not page_shows(screen, picture):
            return True
        if parchment(screen.colour(QUESTION, picture)):
            screen.key('y')
        return False

    open_game(screen, 'solitaire', False)
    check(wait_until(chooser, 30.0), 'Games > Solitaire opens the chooser for %s' % name)
    # The tile opens the table once the chooser takes clicks.
    check(click_until(screen, tile, lambda: name in window_title(screen)),
          'its tile opens %s (%s)' % (name, window_title(screen)))


def lesson_panels(bin_folder, work):
    # The program tells the size of each topic box it opens on its debug
    # output (to its log).
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(wait_until(lambda: not parchment(screen.colour(DIALOG)), 15.0), 'the sign-in closes')
        lesson = Lesson()
        # Hearts first: its panel stands at its home, the window's corner.
        games = ['hearts'] + [g for g in games_menu_order() if g != 'hearts']
        for number, game in enumerate(games):
            if game == 'solitaire':
                for name, tile in SOLITAIRES:
                    open_solitaire(screen, name, tile)
                    close_getting_started(screen, name)
                    look_at_panel(screen, program, lesson, name)
                continue
            open_game(screen, game, number == 0)
            close_getting_started(screen, game)
            if number == 0:
                # The game at its slowest, for every table after: a table
                # that asks South first (Skat's bid) puts its dialog over
                # the topic boxes, and on a busy machine the deal could
                # reach it while the boxes are still being looked at.
                spades_e2e.faster_game(screen, 0)
            look_at_panel(screen, program, lesson, game)
        check(process.poll() is None, 'the program is still running')
        asserts = [line for line in log_text(program).splitlines() if 'Assert' in line and 'cardtutorial' in line]
        check(not asserts, 'the debug output holds no assertion of the panel %s' % asserts[:3])


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-lesson-panels-e2e-')
    try:
        lesson_panels(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
