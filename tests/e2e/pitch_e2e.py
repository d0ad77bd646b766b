#!/usr/bin/env python3
"""End-to-end test of Pitch in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it, on a deal set in the settings file
("PitchSouthHand" ... "PitchDealer=3": South bids first and holds the two
to the seven of spades; the others hold low cards of the other suits and
pass): after the sign-in, Games > Pitch opens the table; when the deal is
done South's six cards lie face up along the bottom, the three opponents'
backs down the sides and across the top, and the bid box is up; its 2
closes it; South's first card, right-clicked, leads and the trump sign
shows at the top right; the opponents' cards come to the trick; right
clicks play South's cards until the standings show the markers of high and
low on South's row (nobody took the jack, and nobody won game);
OK (Enter) deals again.

Usage: pitch_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bridge_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from oldmaid_e2e import steady  # noqa: E402
from bridge_e2e import white  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, near,  # noqa: E402
                    run_checks, wait_until)

# No trick holds a card that counts for game, so nobody remarks on the
# tricks (a remark holds the game for as long as it is said).
DEAL = ['PitchSouthHand=2S 3S 4S 5S 6S 7S', 'PitchWestHand=3H 4D 5C 6H 7D 8C',
        'PitchNorthHand=3D 4C 5H 6D 7C 8H', 'PitchEastHand=3C 4H 5D 6C 7H 8D', 'PitchDealer=3']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
PITCH_ITEM = games_menu_item('pitch')
DIALOG = (400, 300)             # inside the sign-in and the getting-started page
# South's hand of n cards (73 wide, 20 apart) starts at x 310 + (6 - n) * 10,
# y 394; the row just below the cards' top edge lies above South's figure.
HAND_Y = 400
CARD_WIDTH = 73
# Along the white rims of the opponents' backs, clear of their figures:
# the top edge of West's first back (its fan runs down from y 197), of
# North's fan (across from x 324, y 3) and the left edge of East's fan.
BACKS = {'West': [(x, 198) for x in range(60, 120, 6)],
         'North': [(x, 4) for x in range(330, 470, 6)],
         'East': [(639, y) for y in range(205, 300, 6)]}
# The bid box (174 x 124) centred on the table, and its 2.
BID_BOX = (313, 238)
BID_TWO = (BID_BOX[0] + 2 + 12, BID_BOX[1] + 33 + 20)
BID_TITLE = (BID_BOX[0] + 30, BID_BOX[1] + 12)
# The trump sign (50 x 64 from (739, 4)).
TRUMP_SIGN = (739, 4, 50, 64)
# The right edge of each trick card's face, between its corner indexes.
TRICKS = {'West': (279 + 66, 217 + 26), 'North': (362 + 66, 134 + 26), 'East': (409 + 66, 217 + 26)}
TRICK_HEIGHT = 40
# The standings (360 x 212 from (220, 147)): bare panel left of the
# headings, and the boxes of the four point markers (9 x 12: high, low,
# jack, game) on South's row and, for comparison, on West's below it.
STANDINGS = (220 + 40, 147 + 40)
MARKER_XS = [220 + x for x in (118, 150, 182, 214)]
SOUTH_MARKER_Y, WEST_MARKER_Y = 147 + 71, 147 + 96


class Screen(bridge_e2e.Screen):
    """The program's window with Pitch's hand."""

    def face(self, x, y, picture, height=60):
        """Whether the column from (x, y) down is a card face's: white for
        its whole height (but a pixel or two), which no table's pattern is."""
        samples = range(0, height, 2)
        return sum(1 for dy in samples if white(self.colour((x, y + dy), picture))) >= len(samples) - 2

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand (clear of South's
        figure, which covers the left of the fan)."""
        picture = picture or self.shot()
        right = 0
        for x in range(560, 380, -1):
            if self.face(x, HAND_Y, picture):
                right = x
                break
        if right == 0:
            return 0
        # The last card's right edge lies at 350 + 10 n + 72.
        return max(0, round((right - 350 - CARD_WIDTH + 1) / 10.0))

    def marks(self, x, y, picture):
        """The dark pixels of a point marker's box, below the row's rule."""
        return sum(1 for dx in range(9) for dy in range(3, 12) if max(self.colour((x + dx, y + dy), picture)) < 110)

    def changed(self, box, before):
        """The share of the box's pixels (a grid of them) that differ from the
        earlier picture: whatever the table, a picture put over it changes
        most of them."""
        x0, y0, width, height = box
        points = [(x, y) for x in range(x0 + 2, x0 + width - 2, 4) for y in range(y0 + 2, y0 + height - 2, 4)]
        picture = self.shot()
        return sum(1 for p in points if not near(self.colour(p, picture), self.colour(p, before), 40)) / len(points)

    def first_card(self, n):
        return (310 + (6 - n) * 10 + 8, HAND_Y + 4)


def pitch(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Pitch.
        screen.click(GAMES_MENU)
        check(screen.wait(PITCH_ITEM, parchment), 'the Games menu opens')
        screen.click(PITCH_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Pitch opens with its getting-started page')
        screen.shot('pitch-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # The deal: six face-up cards along the bottom, the opponents' backs,
        # and the bid box for South's first bid.
        check(steady(lambda: screen.hand_size() == 6, 0.5), 'the deal leaves South six cards face up')
        check(screen.wait(BID_TITLE, parchment), 'the bid box asks for South\'s bid')
        picture = screen.shot('dealt')
        for seat, points in BACKS.items():
            check(any(light(screen.colour(point, picture)) for point in points), '%s holds its backs' % seat)
        screen.click(BID_TWO)
        check(screen.wait(BID_TITLE, lambda c: not parchment(c)), 'its 2 closes it')

        # South leads: the first card, right-clicked, goes to the trick and
        # names spades trump; the opponents' cards follow it (watched from the
        # click on: under load the trick may be swept by the next look).
        before = screen.shot()
        seen = set()

        def look():
            picture = screen.shot()
            seen.update(seat for seat, point in TRICKS.items()
                        if screen.face(point[0], point[1], picture, TRICK_HEIGHT))
            return picture

        led = wait_until(lambda: screen.right_click(screen.first_card(6)) or
                         wait_until(lambda: screen.hand_size(look()) == 5, 1.0), 20.0)
        check(led, "a right click on South's first card leads it")
        check(wait_until(lambda: screen.changed(TRUMP_SIGN, before) > 0.5, 5.0),
              'the trump sign shows at the top right')
        def all_three():
            look()
            return len(seen) == 3

        wait_until(all_three, 10.0)
        screen.shot('first-trick')
        check(len(seen) >= 2, 'the opponents play to the trick (seen: %s)' % sorted(seen))

        # Right clicks play South's cards until the standings come; a click
        # while the others play or speak does nothing.
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and not parchment(screen.colour(STANDINGS)):
            n = screen.hand_size()
            if n > 0:
                screen.right_click(screen.first_card(n))
            wait_until(lambda: parchment(screen.colour(STANDINGS)) or screen.hand_size() < n, 0.5)
        check(screen.wait(STANDINGS, parchment, 10.0), 'the standings show')
        picture = screen.shot('standings')
        marked = [screen.marks(x, SOUTH_MARKER_Y, picture) >= 3 for x in MARKER_XS]
        check(marked == [True, True, False, False], "South's row holds the markers of high and low (%s)" % marked)
        check(all(screen.marks(x, WEST_MARKER_Y, picture) == 0 for x in MARKER_XS), "and West's none")
        screen.key('Return')
        check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'their OK closes them')
        check(steady(lambda: screen.hand_size() == 6, 0.5), 'and the next hand is dealt')
        screen.shot('next-hand')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-pitch-e2e-')
    try:
        pitch(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
