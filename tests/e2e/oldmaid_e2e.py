#!/usr/bin/env python3
"""End-to-end test of Old Maid in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, on a short deal set in the settings
file ("OldMaidSouthHand" ... "OldMaidDealer": South moves first with the
cats' pair and a dog, East holds the other dog, North a pair of cows and
West the troll): after the sign-in, Games > Old Maid opens the table; when
the deal is done South's three cards lie face up along the bottom; clicking
both cats lays the pair down (two cards fewer); North lays down its cows;
on South's draw a click on East's face-down card adds it to the hand; South
lays down the dogs, the last pair, and West, left with the troll, turns
into it; the standings show; their OK deals again.

Every draw of this deal is from a hand of one card, so the game ends the
same way each time. A deal where a draw is made from two cards or more may
pass the troll round the table any number of times (a seat without cards
keeps drawing from its neighbour), and no time limit would hold for it.

Usage: oldmaid_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, near,  # noqa: E402
                    run_checks, steady, wait_until)

SHORT_DEAL = ['OldMaidSouthHand=Cat1 Cat2 Dog1', 'OldMaidWestHand=Troll1', 'OldMaidNorthHand=Cow1 Cow2',
              'OldMaidEastHand=Dog2', 'OldMaidDealer=3']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
OLDMAID_ITEM = games_menu_item('oldmaid')
DIALOG = (400, 300)             # inside the getting-started page
# South's hand of n cards (66 x 90, 25 apart) starts at x 235 + (13 - n) * 9,
# y 418; along this row the last card's right edge lies at 392 + 16 n.
HAND_Y = 418
HAND_ROW = HAND_Y + 45
EAST_CARDS = (640, 340)         # covered by East's first card whatever its count
# Where a seat's troll would show its cheek (the change's picture lies at the
# character's place, the face's middle 75, 65 into it): South, West, North,
# East.
TROLL_FACES = [(198, 492), (63, 291), (283, 86), (733, 291)]
TROLL_SKIN = (0x6F, 0xA0, 0x4A)
STANDINGS = (300, 232)          # the standings' title band, left of the loser's name


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it (waits on any test
    of a pixel's colour), with Old Maid's hand."""

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand."""
        picture = picture or self.shot()
        right = 0
        for x in range(300, 590):
            if light(self.colour((x, HAND_ROW), picture)):
                right = x
        return 0 if right == 0 else max(0, round((right - 392) / 16.0))

    def face_up(self, n, picture=None):
        """Whether South's first card shows its light face."""
        return light(self.colour((235 + (13 - n) * 9 + 12, HAND_Y + 12), picture or self.shot()))

    def click_hand(self, n):
        """Each of South's cards once, left to right: a pair among them is
        laid down (a card without a partner takes no click)."""
        for k in range(n):
            self.click((235 + (13 - n) * 9 + 25 * k + 12, HAND_ROW))
            time.sleep(0.1)

    def troll_seat(self, picture=None):
        picture = picture or self.shot()
        for seat, point in enumerate(TROLL_FACES):
            if near(self.colour(point, picture), TROLL_SKIN, 40):
                return seat
        return -1


def oldmaid(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, SHORT_DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Old Maid.
        screen.click(GAMES_MENU)
        check(screen.wait(OLDMAID_ITEM, parchment), 'the Games menu opens')
        screen.click(OLDMAID_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Old Maid opens with its getting-started page')
        screen.shot('oldmaid-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # The deal ends with South's three cards face up along the bottom.
        check(steady(lambda: screen.hand_size() == 3), 'the deal leaves South three cards')
        picture = screen.shot('dealt')
        check(screen.face_up(3, picture), 'face up, from (325, 418)')

        # The cats: both clicked, the pair goes.
        screen.click((325 + 12, HAND_ROW))
        screen.click((350 + 12, HAND_ROW))
        check(wait_until(lambda: screen.hand_size() == 1, 15.0), 'clicking both cats lays them down')
        screen.shot('pair-down')

        # South's draw: a click on East's card, its only one, adds it to the
        # hand.
        took = wait_until(lambda: screen.click(EAST_CARDS) or wait_until(lambda: screen.hand_size() == 2, 1.0), 30.0)
        check(took, "a click on East's card takes it into South's hand")
        screen.shot('drawn')

        # The dogs, the last pair: the game ends with the troll alone in
        # West's hand.
        # The draw's card shows in the hand a moment before the draw's move
        # ends, and a click during a move does nothing: the dogs are clicked
        # again until they go.
        check(wait_until(lambda: screen.click_hand(2) or wait_until(lambda: screen.hand_size() == 0, 1.0), 20.0),
              'clicking both dogs lays the last pair down')
        # West, left with the troll, turns into it. The change is timed and
        # checked by the table's tests (oldmaidtable_test); here its picture
        # is kept for a look when a screenshot catches it.
        wait_until(lambda: screen.troll_seat() >= 0 or parchment(screen.colour(STANDINGS)), 20.0)
        screen.shot('troll')
        check(screen.wait(STANDINGS, parchment, 20.0), 'the standings show')
        screen.shot('standings')
        screen.key('Return')
        check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'their OK closes them')
        check(steady(lambda: screen.hand_size() == 3 and screen.face_up(3)), 'and the next game is dealt')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-oldmaid-e2e-')
    try:
        oldmaid(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
