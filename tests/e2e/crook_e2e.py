#!/usr/bin/env python3
"""End-to-end test of Crook in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in the carousel's back arrow
turns past War to Crook, whose tile offers the two variations (the carousel
shows a game's submenu on its tile); Quick Play opens the table (after its
getting-started page) with South's four cards along the bottom and the
table's row across the middle; a click on South's first card raises it; on
each of South's turns the script reads the values of South's cards and the
table's from their corners, as a player does, and makes the simplest move
the rules leave: it raises the card, picks the table cards it takes or
builds on and presses Match or Build, or presses Discard (a capture that
must go on keeps the card raised and takes the next set), while North plays
its own turns; the round ends with the standings crowning the winner; and
Games > Crook > Tournament starts a new game, a tournament.

Usage: crook_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import itertools
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
import spades_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, Picture, check, click_until,  # noqa: E402
                    games_menu_item, near, run_checks, wait_until)
from main_navigation_e2e import ARROW_BACK, CROOK, PANEL, TILE, WAR  # noqa: E402

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)           # the menu bar's second button
CROOK_ITEM = games_menu_item('crook', at_table=True)  # the Games menu at the table
CROOK_ITEM_PAPER = (CROOK_ITEM[0] + 60, CROOK_ITEM[1])  # the menu's paper right of the name
TOURNAMENT_ITEM = (CROOK_ITEM[0] + 176, CROOK_ITEM[1] + 28)  # the second item of Crook's submenu
SUBMENU_PAPER = (CROOK_ITEM[0] + 112, CROOK_ITEM[1] + 18)  # its paper at the left, over the felt
# The tile's list of the two variations, over the tile's middle.
QUICK_PLAY = (330, 317)
VARIATION_PAPER = (480, 328)
# South's cards: the first at (368, 420), 20 apart, the top strip of each
# (a raised card's top is 10 higher).
HAND_X, HAND_Y = 368, 420
TABLE_Y = 263                    # the table row's top
RISE = 10                        # a picked card stands this much higher
# The buttons (118 x 28 from x 600): where to click, and a point of each
# face left of its label, grey while the button is disabled.
BUTTONS = {'Match': (659, 454), 'Build': (659, 484), 'Discard': (659, 514)}
FACES = {'Match': (608, 452), 'Build': (608, 482), 'Discard': (608, 512)}
# The standings (336 x 262, centred from (232, 169)): the status line over
# the rows; their parchment left of the names, and the box's foot below the
# table row (a red card first in a row of five has a pink edge of its corner
# at the first point: the two together are the box).
STANDINGS_PAPER = (232 + 30, 169 + 200)
STANDINGS_FOOT = (232 + 30, 169 + 231)
# The rows 30 apart from y 169 + 63: each score in its box from x 232 + 250
# to 232 + 280, and the winner's crown just right of it from x 232 + 284,
# where it covers no digit.
STANDINGS_ROW_Y = 169 + 63
SCORE_LEFT, CROWN_X = 232 + 250, 232 + 284
ROW_RIGHT = CROWN_X + 30


def white(c):
    return min(c) > 225


# A build's badge: a dark band over its top card's lower half (from 4 right
# of the card's left edge and 54 below its top, 67 x 44), light words on it.
BADGE = (28, 44, 64)
BADGE_DX, BADGE_DY = 4, 54


def badge_at(screen, left, picture):
    """Whether the table card from x left wears a build's badge: the band's
    left margin, clear of its centred words, is the badge's colour."""
    points = [(left + BADGE_DX + 1, TABLE_Y + BADGE_DY + dy) for dy in range(4, 40, 4)]
    return sum(near(screen.colour(p, picture), BADGE, 12) for p in points) * 4 >= len(points) * 3


def badges(screen, picture=None):
    """The left edges of the table cards that wear a badge."""
    picture = picture or screen.shot()
    return [left for left in table_lefts(screen, picture) if badge_at(screen, left, picture)]


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it, with Crook's table."""

    def card_top(self, x, y, picture):
        """A card's white top strip (right of its corner index): a run of
        white along the line."""
        return all(white(self.colour((x + dx, y), picture)) for dx in range(20, 32, 2))

    def south_cards(self, picture=None):
        """The indices of South's cards, counted from where the hand's white
        ends across their middle (the last card's face ends 67 right of its
        left edge; the buttons begin at x 600)."""
        picture = picture or self.shot()
        right = max((x for x in range(HAND_X, 596) if white(self.colour((x, HAND_Y + 60), picture))), default=None)
        if right is None:
            return []
        return list(range(max(0, min(4, round((right - HAND_X - 67) / 20) + 1))))

    def raised(self, i, picture=None):
        """Whether South's card i stands raised: the leftmost card whose
        strip is white above the hand (a raised card's top also covers the
        strips of the cards right of it)."""
        picture = picture or self.shot()
        return next((k for k in range(4) if self.card_top(HAND_X + 20 * k, HAND_Y - 7, picture)), None) == i

    def table_cards(self, picture=None):
        """The left edges of the table row's cards: the white runs along the
        cards' top margins (a picked card's stands 10 higher), gaps of a
        pixel or two bridged."""
        picture = picture or self.shot()
        lefts, start, gap = [], None, 0
        for x in range(10, 792):
            if any(white(self.colour((x, y), picture)) for y in (TABLE_Y + 2, TABLE_Y - 8)):
                if start is None:
                    start = x
                gap = 0
            elif start is not None:
                gap += 1
                if gap > 3:
                    if x - gap - start > 30:
                        lefts.append(start)
                    start, gap = None, 0
        return lefts

    def lit(self, name, picture=None):
        """A button that takes a click: its face is not the disabled grey."""
        picture = picture or self.shot()
        return not near(self.colour(FACES[name], picture), self.disabled[name], 12)

    def standings(self, picture=None):
        picture = picture or self.shot()
        return all(parchment(self.colour(point, picture)) for point in (STANDINGS_PAPER, STANDINGS_FOOT))

    def standings_row(self, row, picture):
        """The dark points of a row's score and crown."""
        top = STANDINGS_ROW_Y + 30 * row
        return frozenset((x, y - top) for x in range(SCORE_LEFT, ROW_RIGHT) for y in range(top, top + 22)
                         if max(self.colour((x, y), picture)) < 110)

    def crowned(self, row, picture):
        """The crown's solid body right of the score."""
        dark = self.standings_row(row, picture)
        return sum((x, y) in dark for x in range(CROWN_X + 2, CROWN_X + 16) for y in range(12, 20)) > 80


FACE_WIDTH = 75


def card_face(c):
    """A card's plain face, shaded towards its edges: a neutral light grey
    to white (the table, a plaque's parchment or a figure are darker or
    warmer)."""
    return min(c) > 190 and max(c) - min(c) < 20


def table_lefts(screen, picture):
    """The left edges of the table row's cards, placed as the table places
    them: n cards from x 400 - 40 n by 80, or from x 20 by 760 / n once they
    no longer fit; the count is read from where the row's white begins and
    ends (squeezed cards overlap and their runs merge)."""
    # (Below the corner index, left of the pips: a picked card's face there
    # too, its shading included.)
    top = [x for x in range(10, 792) if card_face(screen.colour((x, TABLE_Y + 28), picture))]
    if not top:
        return []
    for n in range(1, 41):
        start, step = 400 - 40 * n, 80
        if start < 20:
            start, step = 20, 760 // n
        if abs(start - top[0]) <= 2 and abs(start + step * (n - 1) + FACE_WIDTH - 1 - top[-1]) <= 2:
            return [start + step * k for k in range(n)]
    return []


# The card faces' sheet the build renders (tests/e2e reads it through
# ImageMagick's convert, a build dependency): each face 75 x 113 at the top
# left of an 80 x 120 cell, its columns two to ten, then the jack, queen, king
# and ace, its rows clubs, diamonds, hearts and spades, the standard faces
# from row 0 and those with the large index from row 4.
SHEET = os.path.join('data', 'card-games', 'cardfaces', 'sheet.png')
SHEET_COLUMNS = {value: value - 2 for value in range(2, 11)}
SHEET_COLUMNS[1] = 12
SHEET_ROWS = (0, 1, 2, 3, 4, 5, 6, 7)
# The most points a corner read off the screen may differ from its face's,
# and the fewest by which the next likeliest value must differ (the ranks'
# signs differ by 14 or more, the large index's six and eight the least).
SAME_CORNER, OTHER_CORNER = 6, 10


def corner(colour_at, x, top):
    """A card's rank in its corner (the box Card/cardfaceindex.h gives it)
    as the set of its dark points, from the card's top left."""
    return frozenset((dx, dy) for dx in range(1, 10) for dy in range(1, 14)
                     if not white(colour_at(x + dx, top + dy)) and min(colour_at(x + dx, top + dy)) < 200)


def face_corners(bin_folder, work):
    """(value, corner) of every ace to ten of the faces' sheet, read from the
    sheet of this build."""
    ppm = os.path.join(work, 'faces.ppm')
    sheet = os.path.join(os.path.dirname(bin_folder), SHEET)
    subprocess.run(['convert', sheet, '-background', 'white', '-alpha', 'remove', '-alpha', 'off', '-depth', '8',
                    ppm], check=True, timeout=60)
    faces = Picture(ppm)
    return [(value, corner(faces.at, 80 * column, 120 * row))
            for row in SHEET_ROWS for value, column in SHEET_COLUMNS.items()]


def card_value(screen, x, top, picture):
    """The value (ace 1 to ten) of the card whose top left is at (x, top),
    read from its corner (a point either way for the row's placing); None
    when no face's corner is close (a card in flight, a redraw half done)."""
    def at(px, py):
        return screen.colour((px, py), picture)

    distances = {}
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            seen = corner(at, x + dx, top + dy)
            for value, face in screen.faces:
                distances[value] = min(distances.get(value, len(seen) + len(face)), len(seen ^ face))
    best = sorted(distances, key=distances.get)
    if distances[best[0]] > SAME_CORNER or distances[best[1]] < OTHER_CORNER:
        return None
    return best[0]


def toggle(screen, left, up):
    """Clicks a table card until it stands up (or sits down again): a click
    while the table's short redraw script still runs is not taken."""
    return click_until(screen, (left + 10, TABLE_Y + 40), lambda: table_raised(screen, left) == up, 3, 1.0)


def table_raised(screen, left, picture=None):
    return screen.card_top(left, TABLE_Y - 7, picture or screen.shot())


def press(screen, name):
    """Presses a lit button; True once it is seen to go out (the move made)."""
    return click_until(screen, BUTTONS[name], lambda: not screen.lit(name), 3, 2.0)


def capture(value, table, sizes):
    """The first set of table slots of one of the sizes adding up to the
    value, the smallest first; None when there is none."""
    for size in sizes:
        for slots in itertools.combinations(range(len(table)), size):
            if sum(table[k] for k in slots) == value:
                return list(slots)
    return None


def choose_move(hand, raised, table):
    """South's simplest move by the rules, from the values seen: (hand card,
    table slots, button). The raised card's capture first, as a capture that
    must go on keeps it raised; then a capture of one table card, a build (a
    table card and the hand card make the value of another card South holds,
    ten at most), a capture of the fewest table cards adding up to a card;
    with none of these, a discard."""
    order = sorted(hand, key=lambda i: i != raised)
    every_size = range(1, len(table) + 1)
    if raised is not None and (slots := capture(hand[raised], table, every_size)):
        return raised, slots, 'Match'
    for i in order:
        if slots := capture(hand[i], table, (1,)):
            return i, slots, 'Match'
    for i in order:
        for k, value in enumerate(table):
            if hand[i] + value <= 10 and any(hand[j] == hand[i] + value for j in hand if j != i):
                return i, [k], 'Build'
    for i in order:
        if slots := capture(hand[i], table, every_size[1:]):
            return i, slots, 'Match'
    return order[0], [], 'Discard'


last_turn = ['']  # what South's last turn read and chose, for a failure's message


def read_cards(screen):
    """South's cards by index with their values, the raised one's index, the
    table cards' left edges and their values; None for a value not read."""
    picture = screen.shot()
    cards = screen.south_cards(picture)
    raised = next((i for i in cards if screen.raised(i, picture)), None)
    hand = {i: card_value(screen, HAND_X + 20 * i, HAND_Y - RISE * (i == raised), picture) for i in cards}
    lefts = table_lefts(screen, picture)
    table = [card_value(screen, left, TABLE_Y - RISE * table_raised(screen, left, picture), picture)
             for left in lefts]
    return hand, raised, lefts, table


def play_south_turn(screen):
    """Reads the values of South's cards and the table's, raises the card of
    the move chosen, picks its table cards and presses the button; True when
    the move was made. False when it is not South's turn (the card does not
    rise), the cards changed meanwhile (a refill, North's move) or the button
    stays unlit, to be tried again from a fresh look."""
    hand, raised, lefts, table = read_cards(screen)
    if not hand or None in hand.values() or None in table:
        return False
    i, slots, name = choose_move(hand, raised, table)
    last_turn[0] = 'hand %s (raised %s), table %s: %s %s %s' % (hand, raised, table, name, i, slots)
    if not click_until(screen, (HAND_X + 20 * i + 8, HAND_Y + 60), lambda: screen.raised(i), 2, 0.7):
        return False
    now_hand, now_raised, now_lefts, now_table = read_cards(screen)
    if now_raised != i or now_hand.get(i) != hand[i] or (now_lefts, now_table) != (lefts, table):
        return False
    # Discard lights only when no capture or build is left to South.
    if screen.lit('Discard'):
        return press(screen, 'Discard')
    picture = screen.shot()
    for k, left in enumerate(lefts):
        if table_raised(screen, left, picture) != (k in slots) and not toggle(screen, left, k in slots):
            return False
    if not (wait_until(lambda: screen.lit(name), 1.0, 0.05) and press(screen, name)):
        return False
    if name == 'Build':
        # The build stands on the table as a build, not as a lone card: its
        # badge says so (looked at before North's turn can take it).
        built[0] += 1
        if wait_until(lambda: badges(screen), 2.0, 0.05):
            shown[0] += 1
            screen.shot('build')
    return True


built, shown = [0], [0]  # South's builds, and those seen wearing their badge


def crook(bin_folder, work):
    faces = face_corners(bin_folder, work)
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        screen.faces = faces
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait_for(PANEL, main_navigation_e2e.CASINO, tolerance=45), 'the main screen follows the sign-in')
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, WAR, tolerance=45), 'the back arrow turns to War')
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, CROOK, tolerance=12), 'and on to Crook')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait(VARIATION_PAPER, light), "Crook's tile offers Quick Play and Tournament")
        screen.shot('variation')
        # Escape closes the pop-up, and the next click on the tile opens it
        # again.
        screen.key('Escape')
        check(screen.wait(VARIATION_PAPER, lambda c: not light(c), 5.0), 'Escape closes the pop-up')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait(VARIATION_PAPER, light, 5.0), 'the next click on the tile opens it again')
        screen.click(QUICK_PLAY)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Quick Play opens the table with its getting-started page')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')
        # (Seen at the game's own pace, before North's first move can clear
        # the table.)
        check(wait_until(lambda: len(screen.south_cards()) == 4 and len(screen.table_cards()) > 0, 20.0),
              "four cards along the bottom and the table's row")
        picture = screen.shot('dealt')
        # The computer hardly pauses and nobody talks: the round is played
        # out within the script's time. One step short of the fastest
        # speed, so a build of South's stays on the table long enough to be
        # seen before North's turn can take it.
        spades_e2e.faster_game(screen, 9)

        # The buttons are all disabled before a card is picked.
        screen.disabled = {name: screen.colour(p, picture) for name, p in FACES.items()}
        check(wait_until(lambda: (screen.click((HAND_X + 8, HAND_Y + 60)) or True) and
                         wait_until(lambda: screen.raised(0), 2.0), 30.0),
              "a click on South's first card raises it (once North has played)")
        screen.shot('raised')

        # South's turns until the round ends at the standings.
        moves = 0
        # (A round is some twenty moves by South, each a click on its card,
        # one on each table card it takes and one on the button, every one
        # seen taken before the next; North's turns come between.)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and not screen.standings():
            began = time.monotonic()
            if play_south_turn(screen):
                moves += 1
                print('  move %d in %.1f s' % (moves, time.monotonic() - began), flush=True)
            elif not screen.south_cards() and not screen.standings():
                # South's hand is played out: a click ends the win animation
                # that comes before the standings when South wins.
                screen.click(QUICK_PLAY)
                wait_until(lambda: screen.south_cards() or screen.standings(), 0.5)
        check(screen.standings(), 'the round ends with the standings (%d moves by South; the last turn read %s)' %
              (moves, last_turn[0]))
        check(moves > 0, 'South moved by its buttons')
        print('  builds by South: %d, seen with their badge: %d' % (built[0], shown[0]), flush=True)
        # North moves at once after South's build and may take it before a
        # busy machine's next screenshot: a build of South's must be seen
        # with its badge, not every one.
        check(built[0] == 0 or shown[0] >= 1, "South's builds stand on the table with their badge (%d of %d seen)"
              % (shown[0], built[0]))
        crowns = []

        def crowned_rightly():
            # Read until it holds: the standings' rows are drawn in after
            # their paper shows.
            picture = screen.shot()
            crowns[:] = [row for row in (0, 1) if screen.crowned(row, picture)]
            return len(crowns) == 1 or not crowns and screen.standings_row(0, picture) == screen.standings_row(1, picture)

        check(wait_until(crowned_rightly, 5.0),
              'the standings crown the winner, or nobody when the scores are alike (crowned: %s)' % crowns)
        screen.shot('standings')
        screen.key('Return')
        check(wait_until(lambda: not screen.standings(), 10.0), 'Enter closes the standings')

        # Games > Crook > Tournament.
        screen.click(GAMES_MENU)
        check(screen.wait(CROOK_ITEM_PAPER, parchment), 'the Games menu opens')
        screen.click(CROOK_ITEM)
        check(screen.wait(SUBMENU_PAPER, light), "Crook's submenu opens")
        screen.shot('submenu')
        screen.click(TOURNAMENT_ITEM)
        # Once the next round is dealt the game is under way again, and the
        # table first asks whether to leave it (a box left of the page's
        # corner, over PANEL); Yes goes on. Whether the deal has come by now
        # is timing.
        wait_until(lambda: parchment(screen.colour(GETTING_STARTED)) or parchment(screen.colour(PANEL)), 20.0)
        if not parchment(screen.colour(GETTING_STARTED)) and parchment(screen.colour(PANEL)):
            screen.shot('leave-question')
            screen.key('y')
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Tournament opens the table again, a new game')
        screen.shot('tournament')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-crook-e2e-')
    try:
        crook(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
