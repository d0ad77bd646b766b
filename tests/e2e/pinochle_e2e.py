#!/usr/bin/env python3
"""End-to-end test of Pinochle in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, the pack and the first dealer fixed
in the settings file ("PinochleDeck", "PinochleDealer": East deals, so
South bids first, holding a run in hearts, three more aces and a
pinochle): after the sign-in, Games > Pinochle > Four Players opens the
partnership auction; the game speed goes to its fastest and the characters
stop talking. The bidding dialog offers 100 and Bid sends it (South's
balloon shows the bid); South bids on whenever the dialog comes back until
the trump dialog opens, where "h" names hearts; in the meld box South
raises the king and queen of hearts, Add melds the royal marriage, Done
sends the meld and OK, once every seat has melded, closes the box. South's
first card, right-clicked, lands at South's place on the trick (362, 264);
the computers play theirs, and South plays on by right clicks (a refused
card's message closed with Enter) in the next trick.

Usage: pinochle_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
import spades_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item,  # noqa: E402
                    run_checks, wait_until)
from spades_e2e import close_message, faster_game, parchment, white  # noqa: E402


def pack():
    """The 48 cards in deck order: dealt one at a time from the end, South
    first (East deals), so South's k-th card is the pack's 47 - 4k."""
    south = 'AH AH 10H KH QH JH AS AD AC QS JD 10S'.split()
    full = [rank + suit for suit in 'CDHS' for rank in ('A', '10', 'K', 'Q', 'J', '9') for _ in range(2)]
    for card in south:
        full.remove(card)
    # The nines and jacks to West, the rest to North and East in turn.
    west = [c for c in full if c[0] in '9J'][:12]
    rest = list(full)
    for c in west:
        rest.remove(c)
    hands = [south, west, rest[0::2], rest[1::2]]
    deck = [None] * 48
    for seat, hand in enumerate(hands):
        for k, card in enumerate(hand):
            deck[47 - 4 * k - seat] = card
    return ' '.join(deck)


SETTINGS = ['PinochleDeck=' + pack(), 'PinochleDealer=3']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
PINOCHLE_ITEM = games_menu_item('pinochle')
DIALOG = (400, 300)             # inside the getting-started page
# The bidding dialog (194 x 176) centred and moved 33 up: from (303, 179);
# a point of its body left of its label, its Bid button at (17, 139).
BIDDING = (303 + 14, 179 + 120)
BID_BUTTON = (303 + 17 + 33, 179 + 139 + 14)
# The trump dialog (168 x 272) centred and moved 45 up: from (316, 119); a
# point left of its prompt, below where the bidding dialog stood.
TRUMP = (316 + 10, 119 + 255)
# The meld box (340 x 176) centred: from (230, 212); a point right of its
# buttons, Add (and OK) at (230, 89), Done at (230, 119).
MELD_BOX = (230 + 326, 212 + 76)
ADD_BUTTON = (230 + 230 + 43, 212 + 89 + 14)
DONE_BUTTON = (230 + 230 + 52, 212 + 119 + 15)
# South's twelve cards face up 20 apart from x 242, top 395; sorted
# descending: AS 10S QS AH AH 10H KH QH JH AC AD JD.
CARD_Y = 470
KING_OF_HEARTS = (242 + 20 * 6 + 8, CARD_Y)
QUEEN_OF_HEARTS = (242 + 20 * 7 + 8, CARD_Y)
ACE_OF_SPADES = (242 + 8, CARD_Y)
SOUTH_TRICK = (362 + 30, 264 + 50)   # inside South's card on the trick
# A point of the table left of each dialog, on the same row.
OUTSIDE = {BIDDING: 303 - 8, TRUMP: 316 - 8, MELD_BOX: 230 - 8}


class Screen(spades_e2e.Screen):
    """The window as Spades' test sees it (message boxes over the table's
    remembered colours), with Pinochle's dialogs seen the same way."""

    def dialog(self, point, picture=None):
        """A dialog's parchment at the point, unlike the table just left
        of the dialog's edge (the player's background may be light too)."""
        picture = picture or self.shot()
        colour = self.colour(point, picture)
        outside = self.colour((OUTSIDE[point], point[1]), picture)
        return parchment(colour) and colour != outside

    def south_hand(self, picture=None):
        """South's face-up cards, counted along the row from the right end
        of a hand of n (its first card at 242 + (12 - n) * 10)."""
        picture = picture or self.shot()
        for n in range(12, 0, -1):
            x = 242 + (12 - n) * 10
            if white(self.colour((x + 4, CARD_Y), picture)) and not white(self.colour((x - 6, CARD_Y), picture)):
                return x, n
        return 0, 0


def play_on(screen):
    """On South's turn, South's cards right-clicked from the right until one
    leaves the hand; a refused one's message closed with Enter."""
    x0, n = screen.south_hand()
    for k in range(n - 1, -1, -1):
        if screen.message():
            close_message(screen)
        screen.right_click((x0 + 20 * k + 8, CARD_Y))
        outcome = []

        def answered():
            shot = screen.shot()
            if screen.message(shot):
                outcome.append('refused')
            elif screen.south_hand(shot)[1] != n:
                outcome.append('played')
            return bool(outcome)

        wait_until(answered, 1.0)
        if outcome == ['refused']:
            close_message(screen)
            continue
        return outcome == ['played']
    return False


def pinochle(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, SETTINGS) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Pinochle > Four Players: the game's own menu beside its entry.
        screen.click(GAMES_MENU)
        check(screen.wait(PINOCHLE_ITEM, parchment), 'the Games menu opens')
        screen.click(PINOCHLE_ITEM)
        four_players = None

        def submenu_shows():
            nonlocal four_players
            picture = screen.shot()
            for x in range(PINOCHLE_ITEM[0] + 80, 500, 4):
                if parchment(screen.colour((x, PINOCHLE_ITEM[1]), picture)) and \
                        parchment(screen.colour((x + 30, PINOCHLE_ITEM[1]), picture)):
                    four_players = (x + 30, PINOCHLE_ITEM[1] + 22)
                    return True
            return False
        check(wait_until(submenu_shows, 10.0), 'Pinochle opens its menu of Two Players and Four Players')
        screen.shot('menu')
        screen.click(four_players)
        # The getting-started page shows unless the player turned it off.
        if screen.wait(GETTING_STARTED, parchment, 5.0):
            screen.click(GETTING_STARTED_PLAY)
            check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes the getting-started page')
        faster_game(screen)

        # The bidding dialog offers 100; Bid sends it.
        check(wait_until(lambda: screen.dialog(BIDDING), 30.0), 'the bidding dialog opens for South, who bids first')
        screen.shot('bidding')
        bid = click_until(screen, BID_BUTTON, lambda: not screen.dialog(BIDDING))
        check(bid, 'Bid sends the bid and hides the dialog')
        screen.shot('bid-sent')
        # South bids on until the auction is won and the trump dialog opens.
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and not screen.dialog(TRUMP):
            if screen.dialog(BIDDING):
                screen.click(BID_BUTTON)
            wait_until(lambda: screen.dialog(TRUMP) or screen.dialog(BIDDING), 2.0)
        check(screen.dialog(TRUMP), 'South wins the auction and the trump dialog opens')
        screen.shot('trump')
        screen.key('h')
        # The meld box, which opens next, covers the trump dialog's point.
        check(wait_until(lambda: not screen.dialog(TRUMP) or screen.dialog(MELD_BOX), 5.0),
              '"h" names hearts and closes the dialog')

        # The meld box: the royal marriage added, Done, then OK.
        check(wait_until(lambda: screen.dialog(MELD_BOX), 20.0), 'the meld box opens for South')
        screen.shot('meld-box')
        screen.click(KING_OF_HEARTS)
        time.sleep(0.2)
        screen.click(QUEEN_OF_HEARTS)
        time.sleep(0.2)
        screen.shot('raised')
        screen.click(ADD_BUTTON)
        time.sleep(0.5)
        screen.shot('added')
        check(not screen.message(), 'the raised king and queen make a meld')
        screen.click(DONE_BUTTON)
        time.sleep(0.5)
        screen.shot('review')
        closed = click_until(screen, ADD_BUTTON, lambda: not screen.dialog(MELD_BOX), tries=10, wait=2.0)
        check(closed, 'OK closes the meld box once every seat has melded')

        # South leads: a right click puts the card at South's trick place.
        led = wait_until(lambda: screen.right_click(ACE_OF_SPADES) or wait_until(
            lambda: white(screen.colour(SOUTH_TRICK)), 1.0), 30.0)
        screen.shot('led')
        check(led, "a right click puts South's card at its place on the trick")
        check(wait_until(lambda: not white(screen.colour(SOUTH_TRICK)), 30.0),
              'the computers play to the trick and it is gathered')
        played = 0
        deadline = time.monotonic() + 40
        while played < 1 and time.monotonic() < deadline:
            if play_on(screen):
                played += 1
        screen.shot('played-on')
        check(played == 1, 'South plays on by right clicks in the next trick')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-pinochle-e2e-')
    try:
        pinochle(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
