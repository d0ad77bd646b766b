#!/usr/bin/env python3
"""End-to-end test of Poker in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in, Games > Poker opens the
table with its getting-started page, the players already at their seats
around it, each plaque at its own seat and none piled on another; once that
is closed the ante dialog
asks for the first hand's ante; Enter (its Ante button's key) antes, the
cards are dealt, and the user's five cards lie face up above the plaque at
the bottom centre (295, 415), with the pot panel in the middle of the table.
The hand is then played through the user's dialogs: Check/Call (its key c)
at each play dialog, key 1 and Enter at the discard dialog, until the ante
dialog asks for the next hand. The deck and the dealer come from the
settings ("PokerDeck", "PokerDealer"), and the debug log repeats the deck
and holds no assertion.

Usage: poker_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, games_menu_order, run_checks, wait_until  # noqa: E402

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)         # the menu bar's second button
POKER_ITEM = games_menu_item('poker')
DIALOG = (400, 300)            # inside the getting-started page
ANTE_DIALOG = (330, 290)       # inside the ante dialog (174 x 124, centred 15 lower), left of its buttons
POT_PANEL = (320, 240)         # the pot panel's parchment, left of its texts
PLAY_DIALOG = (262, 270)       # the play dialog's left margin (336 wide, centred 23 right, 8 up)
DISCARD_DIALOG = (150, 400)    # the discard dialog's lower left margin (530 x 280, centred)
# Six players, seat 2 deals: the user's cards are the 4th, 10th, 16th, 22nd
# and 28th, low plain cards whose white faces the screenshots find.
DECK = ('JS KH 8C 3D JH 7S 9D QS KD 5C 7H AC 10H KC 9C 2H 3S 8H QC 5D 2S 4D 10C 4S AH 6D '
        'JD 6S 3C 9S 8D QH 5H 2C 7D 10S 4H AS 6C 9H JC KS 3H 8S QD 5S 2D 7C 10D 4C AD 6H')
SETTINGS = ('PokerDeck=' + DECK, 'PokerDealer=2', 'DebugStringToFile=1')
CARDS_X, CARDS_Y = 373, 369    # the user's first card; each next one 20 to the right
# The plaques of the four side seats, left of and right of the getting-started
# page (inside each, left of its name), and the felt where every plaque lay
# piled when the figures took one common spot before the table was made.
SIDE_PLAQUES = [(39, 224), (39, 454), (664, 214), (664, 454)]
COMMON_SPOT = (170, 215)


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def light(c):
    return min(c) > 170


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def faces_up(self, picture=None):
        """How many of the user's five cards show their white face: the part
        of each card not covered by the next is mostly light."""
        picture = picture or self.shot()
        count = 0
        for card in range(5):
            left = CARDS_X + 20 * card + 2
            right = left + (16 if card < 4 else 70)
            points = [(x, y) for x in range(left, right, 2) for y in range(CARDS_Y + 20, CARDS_Y + 105, 4)]
            lights = sum(1 for p in points if light(self.colour(p, picture)))
            if lights > len(points) * 0.5:
                count += 1
        return count


def play_hand(screen):
    """Answers the user's dialogs until the ante dialog asks again: Check/Call
    at each play dialog, the first card and Enter at the discard dialog.
    Gives (plays, discards, ante asked)."""
    plays = discards = 0
    deadline = time.time() + 150.0
    while time.time() < deadline:
        picture = screen.shot()
        if parchment(screen.colour(DISCARD_DIALOG, picture)):
            if discards == 0:
                screen.shot('discard-dialog')
            discards += 1
            screen.key('1')
            # A pause between the two keys, as a person's, so that the
            # card's mark is drawn before Enter takes the dialog away.
            e2elib.pause(0.3)
            screen.key('Return')
            wait_until(lambda: not parchment(screen.colour(DISCARD_DIALOG)), 10.0)
        elif parchment(screen.colour(PLAY_DIALOG, picture)):
            if plays == 0:
                screen.shot('play-dialog')
            plays += 1
            screen.key('c')
            wait_until(lambda: not parchment(screen.colour(PLAY_DIALOG)), 10.0)
        elif parchment(screen.colour(ANTE_DIALOG, picture)):
            return plays, discards, True
        else:
            e2elib.pause(0.2)  # the computers' turns: look again shortly
    return plays, discards, False


def poker(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, SETTINGS) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Poker.
        screen.click(GAMES_MENU)
        check(screen.wait(POKER_ITEM, parchment), 'the Games menu opens')
        screen.shot('games-menu')
        screen.click(POKER_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 30.0), 'Poker opens with its getting-started page')
        picture = screen.shot('poker-opens')
        check(all(parchment(screen.colour(point, picture)) for point in SIDE_PLAQUES),
              'the players\' plaques stand at their own seats around the page')
        check(not parchment(screen.colour(COMMON_SPOT, picture)), 'no plaques lie piled at one spot')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # The ante dialog asks; Enter antes.
        check(screen.wait(ANTE_DIALOG, parchment, 20.0), 'the ante dialog asks for the ante')
        check(screen.faces_up() == 0, 'no card is on the table yet')
        screen.shot('ante')
        # The dialog takes keys once its first frame has run, a frame after
        # its parchment is drawn.
        e2elib.pause(0.3)
        screen.key('Return')
        check(wait_until(lambda: screen.faces_up() == 5, 30.0), "the user's five cards lie face up at the bottom")
        picture = screen.shot('dealt')
        check(parchment(screen.colour(POT_PANEL, picture)), 'the pot panel shows in the middle of the table')
        # The hand is played through the dialogs; then the next ante is asked.
        plays, discards, ante = play_hand(screen)
        check(plays >= 1, 'the play dialog asks for the user\'s bet (%d times)' % plays)
        check(discards == 1, 'the discard dialog asks for the user\'s discards once (%d)' % discards)
        check(ante, 'the ante dialog asks for the next hand')
        screen.shot('next-ante')
        check(process.poll() is None, 'the program is still running')
        logs = [os.path.join(root, name) for root, _, names in os.walk(work) for name in names
                if name.upper() == 'DEBUGLOG.TXT']
        if check(logs != [], 'the debug log is written'):
            with open(logs[0], errors='replace') as f:
                text = f.read()
            check('PokerDeck=' + DECK in text, 'the debug log repeats the deck of the settings')
            check('Assert:' not in text, 'the debug log holds no assertion')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-poker-e2e-')
    try:
        poker(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
