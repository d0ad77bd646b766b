#!/usr/bin/env python3
"""End-to-end test of Spite and Malice in pellor-card-games on an X display
(run it under xvfb-run), as a player meets it: after the sign-in, Games >
Spite and Malice opens the table; when the deal is done both payoff piles
show their top card and South's five hand cards lie face up; South's hand
cards are dragged onto the centre stacks until one is taken, else one is
discarded onto a holding pile: the turn ends and North moves (a card shows
on one of North's holding piles); on South's next turn a second card goes
onto the same holding pile, and holding its expand button spreads the pile.

Usage: spite_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from oldmaid_e2e import steady  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, drag, games_menu_item, near, run,  # noqa: E402
                    run_checks, wait_until)

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
SPITE_ITEM = games_menu_item('spite')
DIALOG = (400, 300)             # inside the getting-started page
# South's hand: card k at (105 + 20 k, 395), each 20 to the right of the one
# below; a point of a card's face strip is (115 + 20 k, HAND_ROW).
HAND_X, HAND_Y = 105, 395
HAND_ROW = HAND_Y + 60
# The white top margin of a face, below the card's edge.
HAND_TOP = HAND_Y + 3
CARD_WIDTH = 73
# The piles' corners: the payoff piles, the centre stacks, the holding piles.
PAYOFF_SOUTH = (305, 400)
PAYOFF_NORTH = (305, 20)
CENTRE = [(330, 220), (429, 220), (528, 220), (627, 220)]
HOLD_SOUTH = [(405, 400), (504, 400), (603, 400), (702, 400)]
HOLD_NORTH = [(405, 20), (504, 20), (603, 20), (702, 20)]
EXPAND_BUTTON = (432 + 15, 395 + 8)
EXPAND_GOLD = (0xE3, 0xBD, 0x55)


def inside(corner, dx=30, dy=60):
    return (corner[0] + dx, corner[1] + dy)


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it, with Spite and
    Malice's piles."""

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand."""
        picture = picture or self.shot()
        right = 0
        for x in range(HAND_X, 300):
            if light(self.colour((x, HAND_TOP), picture)):
                right = x
        if right == 0:
            return 0
        return max(0, min(5, round((right + 1 - HAND_X - CARD_WIDTH) / 20.0) + 1))

    def face_up(self, corner, picture=None):
        """Whether the card at the corner shows a face: a face is white in
        good part (a court card's index corners at least), a back nowhere
        inside its border."""
        picture = picture or self.shot()
        points = [(corner[0] + dx, corner[1] + dy) for dx in range(8, 64, 4) for dy in range(8, 88, 4)]
        return sum(1 for point in points if light(self.colour(point, picture))) * 100 >= 15 * len(points)

    def north_discards(self, picture=None):
        picture = picture or self.shot()
        return sum(1 for corner in HOLD_NORTH if self.face_up(corner, picture))

    def expand_button_shows(self):
        return near(self.colour(EXPAND_BUTTON), EXPAND_GOLD, 50)

    def drag(self, start, end):
        drag(self.window, start, end)


def spite(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        screen.click(GAMES_MENU)
        # The entry's long name covers its middle: the parchment is tested
        # just above it.
        check(screen.wait((SPITE_ITEM[0], SPITE_ITEM[1] - 9), parchment), 'the Games menu opens')
        screen.click(SPITE_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Spite and Malice opens with its getting-started page')
        screen.shot('spite-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        def dealt():
            picture = screen.shot()
            return (screen.hand_size(picture) == 5 and screen.face_up(PAYOFF_SOUTH, picture) and
                    screen.face_up(PAYOFF_NORTH, picture))

        check(steady(dealt, 1.0, 40.0), 'after the deal both payoff piles and five face-up hand cards show')
        screen.shot('dealt')

        # South's hand cards onto the centre until one is taken (the hand is
        # one card shorter), else the first onto a holding pile. South moves
        # first, on empty stacks: a card one of them takes, the first takes.
        taken = False
        for k in range(4, -1, -1):
            screen.drag((HAND_X + 20 * k + 10, HAND_ROW), inside(CENTRE[0]))
            if wait_until(lambda: screen.hand_size() < 5, 0.5):
                taken = True
                break
        screen.shot('played' if taken else 'nothing-to-play')
        north = screen.north_discards()
        screen.drag((HAND_X + 10, HAND_ROW), inside(HOLD_SOUTH[0]))
        check(wait_until(lambda: screen.face_up(HOLD_SOUTH[0]), 5.0), 'a hand card discarded onto a holding pile')
        # The turn ends: North moves, and ends its turn with a discard.
        check(wait_until(lambda: screen.north_discards() > north, 40.0), 'the turn ends and North moves')
        screen.shot('north-moved')
        check(steady(lambda: screen.hand_size() == 5, 0.5), "South's hand is filled up after the discard")

        # A second card on the same holding pile; holding its expand button
        # spreads the pile to the right (the point lies right of the gathered
        # pile, inside the spread pile's second card).
        spread_point = (HOLD_SOUTH[0][0] + CARD_WIDTH + 10, HOLD_SOUTH[0][1] + 4)

        def second_discard():
            screen.drag((HAND_X + 10, HAND_ROW), inside(HOLD_SOUTH[0]))
            return wait_until(lambda: screen.expand_button_shows(), 1.0)

        # North may still be moving: the drag is tried again until it is taken.
        check(wait_until(second_discard, 40.0, 0.5), 'a second discard shows the expand button')
        run('xdotool', 'mousemove', '--window', screen.window, str(EXPAND_BUTTON[0]), str(EXPAND_BUTTON[1]))
        run('xdotool', 'mousedown', '1')
        spread = wait_until(lambda: light(screen.colour(spread_point)), 5.0)
        screen.shot('spread')
        run('xdotool', 'mouseup', '1')
        check(spread, 'holding the expand button spreads the pile')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-spite-e2e-')
    try:
        spite(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
