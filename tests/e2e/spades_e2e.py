#!/usr/bin/env python3
"""End-to-end test of Spades in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in Games > Spades
opens the table; once the getting-started page is closed the game speed
goes to its fastest and the characters stop talking (Options >
Environment), so a whole hand plays in seconds; when South is to bid, the
bid panel shows; Show Hand turns
thirteen cards face up along the bottom from x 242, and the 3 button bids;
South's cards are right-clicked from the left on South's turn (a refused one
shows its message, closed with Enter) until the hand is played out, the
computers playing theirs, until the standings show; their OK deals the next
hand, which brings the bid panel back.

Usage: spades_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, open_menu,  # noqa: E402
                    run, run_checks, wait_until)

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
SPADES_ITEM = games_menu_item('spades')
OPTIONS_MENU = (135, 577)       # the menu bar's third button
ENVIRONMENT_ITEM = (160, 378)
ENVIRONMENT_PAGE = (250, 250)   # inside the environment dialog
ENVIRONMENT_OK = (426, 490)
SPEED_FASTEST = (636, 258)      # the fast end of the game speed's ruler
CHARACTERS_TALK = (429, 144)    # the check box above the chattiness
DIALOG = (400, 300)             # inside the getting-started page
# The bid panel (336 x 120) centred and moved 10 right and 40 up: from
# (242, 200); the numbers 25 apart from (248, 234), Show Hand at (278, 284).
PANEL = (242, 200)
PANEL_INSIDE = (PANEL[0] + 160, PANEL[1] + 72)   # between the numbers and the lower buttons
SHOW_HAND = (PANEL[0] + 36 + 60, PANEL[1] + 84 + 13)
NUMBER_3 = (PANEL[0] + 25 * 2 + 6 + 12, PANEL[1] + 34 + 12)
# South's hand: n face-up cards 20 apart from x 242 + (13 - n) * 10, the
# row at y 500 inside every card; the card's own strip to click at y 440.
HAND_ROW = 500
CARD_Y = 440
INDEX_TOP = 398                 # the rank in a face-up card's top-left corner
SOUTH_TRICK = (362 + 30, 264 + 50)   # inside South's card on the trick
MESSAGE = (230, 250)            # inside a message box, left of every card on the table
# The standings (334 x 430) centred and moved 80 right and 40 up: from
# (313, 45); a point left of the first team's box, above where a message
# box would lie.
STANDINGS = (313 + 18, 45 + 100)
# North's hand along the top, where its backs lie while it holds cards.
NORTH_ROW = [(x, 50) for x in range(320, 470, 8)]


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    """A new player's card back."""
    return c[2] - c[0] > 50


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour and
    South's hand read along its row."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def hand(self, picture=None):
        """The first face-up card's left edge and the count it gives (0 when
        no face lies along the row)."""
        picture = picture or self.shot()
        for n in range(13, 0, -1):
            x = 242 + (13 - n) * 10
            if white(self.colour((x + 4, HAND_ROW), picture)) and not white(self.colour((x - 6, HAND_ROW), picture)):
                return x, n
        return 0, 0


def faster_game(screen):
    """Options > Environment: the game speed at its fastest, so cards are
    placed at once and the computers do not pause, and the characters
    silent, so no remark holds the game up."""
    check(open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM), 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    time.sleep(0.5)
    screen.click(SPEED_FASTEST)
    time.sleep(0.3)
    screen.click(CHARACTERS_TALK)
    time.sleep(0.3)
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')


def index_colour(screen, x, picture):
    """The colour of the rank in a face-up card's top-left corner: 'red',
    'black' or None."""
    red = dark = 0
    for px in range(x + 2, x + 16):
        for py in range(INDEX_TOP, INDEX_TOP + 22):
            c = screen.colour((px, py), picture)
            if c[0] > 150 and c[1] < 110 and c[2] < 110:
                red += 1
            elif max(c) < 90:
                dark += 1
    if red == dark == 0:
        return None
    return 'red' if red > dark else 'black'


def suit_runs(screen, x0, n, picture):
    """The first card of each run of one colour: the hand is sorted by suit
    and the suits' colours alternate, so each is the first card of a suit
    (two suits of one colour meet only when the suit between is missing)."""
    firsts, last = [], None
    for k in range(n):
        colour = index_colour(screen, x0 + 20 * k, picture)
        if colour != last:
            firsts.append(k)
            last = colour
    return firsts


def play_a_card(screen):
    """On South's turn, South's cards right-clicked until one leaves the
    hand: the first card of each suit, then (when two suits of one colour
    met) every card; a refused one's message closed with Enter. False when
    nothing was played."""
    picture = screen.shot()
    if parchment(screen.colour(MESSAGE, picture)):
        # A refusal that came after its click's wait.
        screen.key('Return')
        check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
        return False
    x0, n = screen.hand(picture)
    if n == 0:
        return False
    firsts = suit_runs(screen, x0, n, picture)
    for k in firsts + [k for k in range(n) if k not in firsts]:
        screen.right_click((x0 + 20 * k + 8, CARD_Y))
        wait_until(lambda: parchment(screen.colour(MESSAGE)) or screen.hand()[1] != n, 1.0)
        picture = screen.shot()
        if parchment(screen.colour(MESSAGE, picture)):
            screen.key('Return')
            check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
            continue
        # Played, or not South's turn yet: the others are still playing.
        return screen.hand(picture)[1] != n
    return False


def spades(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')

        # Games > Spades.
        screen.click(GAMES_MENU)
        check(screen.wait(SPADES_ITEM, parchment), 'the Games menu opens')
        screen.click(SPADES_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Spades opens with its getting-started page')
        screen.shot('spades-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')
        faster_game(screen)

        # South's bid: the panel, Show Hand, thirteen faces, the 3 button.
        check(screen.wait(PANEL_INSIDE, parchment, 30.0), 'the bid panel shows when South is to bid')
        screen.shot('bid-panel')
        screen.click(SHOW_HAND)
        check(wait_until(lambda: screen.hand()[1] == 13, 10.0), 'Show Hand turns thirteen cards face up')
        picture = screen.shot('hand-shown')
        check(screen.hand(picture)[0] == 242, 'along the bottom from x 242')
        screen.click(NUMBER_3)
        check(screen.wait(PANEL_INSIDE, lambda c: not parchment(c), 10.0), 'the 3 button bids and the panel goes')

        # The hand played out: South's cards one a trick, the computers' in
        # between, until the standings show.
        played = 0
        saw_trick_card = False
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not parchment(screen.colour(STANDINGS)):
            if play_a_card(screen):
                played += 1
                if played == 1:
                    screen.shot('played')
            if white(screen.colour(SOUTH_TRICK)):
                saw_trick_card = True
        screen.shot('standings')
        check(parchment(screen.colour(STANDINGS)), 'the standings show after the hand (%d cards played by South)' % played)
        check(played >= 1, "South's cards are played by right clicks")
        picture = screen.shot()
        check(not any(blue(screen.colour(p, picture)) for p in NORTH_ROW),
              "North's hand is played out too (or claimed and shown)")
        print('South played %d cards; a card was seen on the trick: %s' % (played, saw_trick_card))

        # OK deals the next hand: the bid panel comes back for South's bid.
        screen.key('Return')
        check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'their OK closes them')
        check(screen.wait(PANEL_INSIDE, parchment, 30.0), 'and the next hand is dealt, South to bid again')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-spades-e2e-')
    try:
        spades(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
