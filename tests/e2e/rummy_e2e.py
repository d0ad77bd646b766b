#!/usr/bin/env python3
"""End-to-end test of Rummy in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in, Games > Rummy
opens the table with its getting-started page; once that is closed South's
thirteen cards lie face up along the bottom, the stock at the top left and
the starter on the discard pile beside it. A click on the stock gives South
a fourteenth card (with the game speed at its slowest in Options >
Environment, the card is seen flying from the stock on its way to the
hand); South's last card dragged onto the pile ends the turn:
North plays (the undo buttons at the left edge disabled meanwhile) and
another card than South's comes to lie on top of the pile. Once North lays
out a meld (a few more turns if need be), each covered card of the meld is
read by the strip the next one leaves (its rank and suit, unlike any other
card's, the cards a set or a run). South's turn comes back. Should North
go out on the way, the hand's results are closed and the next hand is
played on.

On the way, Options > Game Settings shows the Rummy page with its texts
short of their frames.

Usage: rummy_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cardindex  # noqa: E402
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from oldmaid_e2e import steady  # noqa: E402
from spades_e2e import ENVIRONMENT_ITEM, ENVIRONMENT_OK, ENVIRONMENT_PAGE, OPTIONS_MENU  # noqa: E402
from crazy_e2e import GAME_SETTINGS_ITEM, SETTINGS_PAGE  # noqa: E402
from pitch_e2e import SPEED_SLOWEST  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, drag,  # noqa: E402
                    games_menu_item, near, open_menu, run_checks, wait_until)

# A row of overlapping cards is found by the white strip along its top
# (above the cards' pips, right of their corner index), followed from the
# row's first card to where it ends: each covered card's index (rank and
# suit, up to 17 wide) breaks it; the table beside the row, whatever its
# pattern, is not followed into.
CARD_GAP = 18

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
RUMMY_ITEM = games_menu_item('rummy')
DIALOG = (400, 300)             # inside the getting-started page
# South's hand of n cards (77 x 112, 20 apart up to 24 cards) from (235,
# 418): its strip runs to the last card's right edge, 235 + 20 (n - 1) + 77.
HAND = (237, 418 + 6, 418 + 10)
HAND_GRAB = 418 + 60
# The stock's top card from (20, 30); the pile's cards 20 apart from (110,
# 30), followed from x 150, right of the tutorial panel in the corner.
STOCK = (20 + 38, 30 + 60)
PILE = (150, 30 + 6, 30 + 10)
PILE_DROP = (300, 80)           # inside the discard area, right of a short pile
# The middle of the way a card drawn from the stock flies to South's
# fourteenth place (its top left corner from (20, 30) to (495, 418)):
# points across the card's middle along that way, clear of the melds' first
# cards, the characters and the hand.
FLIGHT_PATH = [(20 + 38 + round(475 * t / 20), 30 + 56 + round(388 * t / 20) + dy)
               for t in range(6, 15) for dy in range(-30, 31, 6)]
# The melds: the first row from (20, 155).
MELD_X, MELD_Y = 20, 155
# The undo-turn button's face at the left edge (84 x 28 from (20, 520)).
UNDO_TURN = (20 + 42, 520 + 10)
# The hand's results (336 x 262 from (232, 134)), which wait for their OK
# (96 x 28 from (445, 360)): the button's gold face either side of its word,
# along the lower half where the face is deepest.
STANDINGS_OK = [(x, y) for x in (452, 460, 468, 520, 528, 536) for y in (375, 380)]
# The options page (515 x 428, centred): the strip left of the Game Options
# box's right frame line (x 499 in the page) along the box's second line,
# and the strip between the title's end and the panel's frame (from x 508
# in the page): parchment alone, no letter in either.
OPTIONS_AT = ((800 - 515) // 2, (600 - 428) // 2)
SECOND_LINE_END = [(OPTIONS_AT[0] + x, OPTIONS_AT[1] + y) for x in range(494, 499) for y in range(108, 128)]
TITLE_END = [(OPTIONS_AT[0] + x, OPTIONS_AT[1] + y) for x in range(505, 508) for y in range(8, 26)]


def ink(c):
    """A letter's dark ink (parchment and the title band are light)."""
    return sum(c) < 420


def white(c):
    """A card's face: a neutral white or light grey (a table's cream or
    ivory pattern is warmer)."""
    return min(c) > 200 and max(c) - min(c) < 12


def gold(c):
    """An enabled button's face (#E3BD55); a disabled one is grey."""
    return c[0] > 180 and c[0] - c[2] > 70


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


class Screen(main_navigation_e2e.Screen):
    # How many hands North ended by going out while the script played.
    hands_ended = 0

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def standings(self, picture=None):
        picture = picture or self.shot()
        return all(gold(self.colour(p, picture)) for p in STANDINGS_OK)

    def close_standings(self):
        """North can go out on any turn of its own, now and then on its first
        ones with a deal that happens to suit it: the hand's results then
        wait for OK (Enter) and the next hand deals. Whether they were shown
        and closed."""
        if not self.standings():
            return False
        print('North went out: the hand results show, and OK deals the next hand', flush=True)
        self.hands_ended += 1
        for _ in range(4):
            self.key('Return')
            if wait_until(lambda: not self.standings(), 5.0):
                return True
        return check(False, "OK closes the hand's results")

    def right_edge(self, row, picture=None):
        """The right edge of the row of cards (x and two rows of its bottom
        strip) that starts at x; 0 when no card lies there."""
        picture = picture or self.shot()
        x0, upper, lower = row
        right, gap = 0, 0
        for x in range(x0, 800):
            if white(self.colour((x, upper), picture)) and white(self.colour((x, lower), picture)):
                right, gap = x, 0
            else:
                gap += 1
                if gap > CARD_GAP:
                    break
        return right

    def hand_size(self, picture=None):
        right = self.right_edge(HAND, picture)
        return 0 if right == 0 else round((right + 1 - 235 - 77) / 20.0) + 1

    def pile_right(self, picture=None):
        return self.right_edge(PILE, picture)

    def top_card(self, picture=None):
        """The colours of the index in the corner of the pile's top card."""
        picture = picture or self.shot()
        left = self.pile_right(picture) - 76
        return [self.colour((x, y), picture) for x in range(left + 2, left + 18, 2) for y in range(34, 62, 2)]


def first_meld(screen, picture=None):
    """The top-left corners of the cards of the first meld on the table
    (the first row's, from x 20, its cards 20 apart while the row holds few
    melds), found by the white strip along its top; [] when there is
    none."""
    right = screen.right_edge((MELD_X + 2, MELD_Y + 6, MELD_Y + 10), picture)
    if right == 0:
        return []
    n = round((right + 1 - MELD_X - 75) / 20.0) + 1
    return [(MELD_X + 20 * k, MELD_Y) for k in range(n)]


def draw(screen, timeout):
    """Clicks the stock until South holds a fourteenth card (North may still
    be moving at first); whether it came."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        screen.close_standings()
        screen.click(STOCK)
        if wait_until(lambda: screen.hand_size() == 14, 2.0):
            return True
    return False


def game_speed(screen, point, name):
    """Options > Environment: the game speed's ruler clicked at the point
    (once the results of a hand North has just ended are closed: while they
    show, the menus wait)."""
    opened = False
    for _ in range(3):
        screen.close_standings()
        opened = open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM)
        if opened:
            break
    check(opened, 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    check(click_until(screen, point, lambda: True), 'the game speed goes to its %s' % name)
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')


def flown_draw(screen, timeout):
    """Clicks the stock until South holds a fourteenth card; whether a card
    was seen on its way between the stock and the hand before it landed."""
    flight = [False]

    def changed(first, second):
        return sum(1 for p in FLIGHT_PATH if not near(screen.colour(p, first), screen.colour(p, second), 60))

    def still():
        # Nothing on the way (North's cards may still be flying to its melds).
        first = screen.shot()
        e2elib.pause(0.3)
        return changed(first, screen.shot()) == 0

    def moving():
        # Two looks while the card is away: in flight it changes its way.
        first = screen.shot()
        second = screen.shot()
        if screen.hand_size(second) == 14:
            return True
        if changed(first, second) > 8:
            flight[0] = True
            screen.shot('draw-in-flight')
        return False

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and screen.hand_size() != 14:
        wait_until(still, 10.0, 0.0)
        if screen.close_standings():
            continue
        if screen.hand_size() == 14:
            break
        flight[0] = False
        screen.click(STOCK)
        wait_until(moving, 3.0, 0.0)
    return flight[0] and wait_until(lambda: screen.hand_size() == 14, 10.0)


def rummy(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Rummy.
        screen.click(GAMES_MENU)
        check(screen.wait(RUMMY_ITEM, parchment), 'the Games menu opens')
        screen.click(RUMMY_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Rummy opens with its getting-started page')
        screen.shot('rummy-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # Options > Game Settings: the second line of the top-discard option
        # ends short of its box's frame, the title short of the wood.
        check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
        screen.click(GAME_SETTINGS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Rummy page')
        e2elib.pause(0.3)
        picture = screen.shot('options')
        check(not any(ink(screen.colour(p, picture)) for p in SECOND_LINE_END),
              "the option's second line ends short of its box's frame")
        check(not any(ink(screen.colour(p, picture)) for p in TITLE_END), "the page's title ends short of the frame")
        screen.key('Escape')
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'Escape closes it')

        # The deal: thirteen cards face up along the bottom, the stock's
        # backs at the top left and the pile's face-up cards beside it.
        check(steady(lambda: screen.hand_size() == 13), "South's thirteen cards lie along the bottom")
        picture = screen.shot('dealt')
        check(not white(screen.colour(STOCK, picture)), 'the stock shows its backs')
        # (North, moving first, may be taking the starter into its hand.)
        check(wait_until(lambda: screen.pile_right() >= 110 + 60, 30.0), 'the starter lies face up on the pile')

        # South's turn (North may move first): the stock gives a fourteenth card.
        check(draw(screen, 40), 'a click on the stock gives South a fourteenth card')
        picture = screen.shot('drawn')
        pile = screen.pile_right(picture)

        # The last card dragged onto the pile ends South's turn.
        last = (235 + 20 * 13 + 40, HAND_GRAB)
        drag(screen.window, last, PILE_DROP)
        check(wait_until(lambda: screen.hand_size() == 13, 10.0), "South's last card leaves the hand")
        check(wait_until(lambda: screen.pile_right() == pile + 20, 10.0), 'and lies on top of the pile')
        picture = screen.shot('discarded')
        discarded = screen.top_card(picture)

        # North plays, the undo buttons disabled while it does (their grey
        # face, not the enabled gold); the pile changes and then lies still
        # (North may take South's card and meld before it discards).
        check(not gold(screen.colour(UNDO_TURN)), 'the undo-turn button is disabled while North moves')
        check(wait_until(lambda: screen.top_card() != discarded, 40.0), 'North plays on the pile')
        last = [None]

        def pile_still():
            now = (screen.pile_right(), screen.top_card())
            still, last[0] = now == last[0], now
            return still

        steady(pile_still, 3.0, 30.0)

        # North's first meld (after a few more turns if need be): each of
        # its covered cards reads by the strip the next one leaves, rank
        # and suit, unlike any other card's; together a set or a run.
        def laid_meld():
            # The first meld once North has laid all its cards (one at a
            # time), or [] while there is none of three.
            seen = [None]

            def still():
                now = first_meld(screen)
                same, seen[0] = now == seen[0], now
                return same

            steady(still, 2.0, 20.0)
            return seen[0] if seen[0] and len(seen[0]) >= 3 else []

        meld = laid_meld()
        for _ in range(4):
            if meld:
                break
            check(draw(screen, 40), 'a click on the stock gives South a fourteenth card')
            pile = screen.pile_right()
            drag(screen.window, (235 + 20 * 13 + 40, HAND_GRAB), PILE_DROP)
            check(wait_until(lambda: screen.pile_right() != pile, 10.0), "South's last card goes to the pile")
            steady(pile_still, 3.0, 30.0)
            meld = laid_meld()
        if check(len(meld) >= 3, 'North lays out a meld'):
            picture = screen.shot('meld')
            cards, note = cardindex.read_fan(screen, picture, cardindex.FaceSet(bin_folder), meld)
            print("North's meld read by the strips: " + note)
            check(None not in cards[:-1] and len(set(cards[:-1])) == len(meld) - 1,
                  "every covered card of the meld reads, its rank and suit apart")
            cards = [card for card in cards if card]
            check(len({card[:-1] for card in cards}) == 1 or len({card[-1] for card in cards}) == 1,
                  'the cards read make a set or a run')

        # South's turn comes back: at the slowest speed the stock's card
        # flies into South's hand as the fourteenth; another card than
        # South's lies on top of the pile (North may not throw back the card
        # it took from there).
        game_speed(screen, SPEED_SLOWEST, 'slowest, where every card flies')
        check(flown_draw(screen, 40), "a click on the stock flies a card into South's hand")
        picture = screen.shot('second-turn')
        if screen.hands_ended == 0:
            check(screen.top_card(picture) != discarded, "North's discard lies on top of the pile")
        else:
            # A new hand's pile holds its starter, which may be any card.
            print("(the hand South discarded in is over: no discard of North's to look for)")
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-rummy-e2e-')
    try:
        rummy(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
