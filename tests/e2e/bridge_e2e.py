#!/usr/bin/env python3
"""End-to-end test of Bridge in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in the carousel's forward
arrow brings Bridge to the middle and a click on its tile opens the table;
once the getting-started page is closed the deal lays thirteen face-up cards
along the bottom and the backs of West's hand down the left, on the felt;
the bidding box comes for South's call, and Pass closes it.

Usage: bridge_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, run_checks, wait_until  # noqa: E402

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the sign-in and the getting-started page
ARROW_NEXT = main_navigation_e2e.ARROW_NEXT
TILE = main_navigation_e2e.TILE
SOUTH_Y = 500                  # across the foot of South's hand, below the figures
SOUTH_X = [242 + 20 * k + 4 for k in range(13)]  # the visible strip of each card
WEST_BACK = [(135, 250), (135, 300)]  # on West's top back, right of its figure and plaque
FELT = (300, 250)              # the open table between West's hand and the middle
BOX = (540, 388)               # inside the bidding box, below its buttons
PASS = (585, 376)              # the bidding box's Pass button


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    """The player's card back, blue until another is chosen."""
    return c[2] - c[0] > 50


def felt(c):
    """The table (even a light one): neither a card's white face nor a panel."""
    return not parchment(c) and not (min(c) > 240 and max(c) - min(c) < 25)


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)


def bridge(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        # The sign-in asks a new player's name; the setup wizard follows and OK seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')
        # The forward arrow brings Bridge to the middle; its tile opens it.
        screen.click(ARROW_NEXT)
        check(screen.wait_for(TILE, main_navigation_e2e.BRIDGE, tolerance=45), 'the arrow brings Bridge to the middle')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Bridge opens with its getting-started page')
        screen.shot('bridge-opens')
        screen.click(DONE)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Done closes it')

        # The deal: thirteen faces along the bottom, West's backs down the left.
        check(screen.wait((SOUTH_X[-1], SOUTH_Y), white, 30.0), "the deal ends with South's last card")
        time.sleep(1.0)
        picture = screen.shot('dealt')
        faces = [screen.colour((x, SOUTH_Y), picture) for x in SOUTH_X]
        check(all(white(c) for c in faces), "thirteen face-up cards lie along South's row")
        check(felt(screen.colour((SOUTH_X[0] - 14, SOUTH_Y), picture)), 'and nothing left of them')
        check(felt(screen.colour(FELT, picture)), 'the table shows between the hands')
        backs = [screen.colour(point, picture) for point in WEST_BACK]
        check(all(blue(c) for c in backs), "West's hand shows its backs")

        # The auction: the bidding box comes for South's call; Pass closes it.
        check(screen.wait(BOX, parchment, 90.0), 'the bidding box opens for South\'s call')
        screen.shot('bidding-box')
        screen.click(PASS)
        check(screen.wait(BOX, lambda c: not parchment(c)), 'Pass closes the bidding box')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-bridge-e2e-')
    try:
        bridge(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
