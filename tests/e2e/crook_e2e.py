#!/usr/bin/env python3
"""End-to-end test of Crook in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in the carousel's back arrow
turns past War to Crook, whose tile offers the two variations (the
carousel shows a game's submenu on its tile); Quick Play opens the table (after its getting-started page) with South's four cards
along the bottom and the table's row across the middle; a click on South's
first card raises it; on each of South's turns the script picks South's
cards and the table's until Match, Build or Discard lights and presses it (a
capture that must go on keeps the card raised until every sum is taken),
while North plays its own turns; the round ends with the standings naming
the winner; and Games > Crook > Tournament starts a new game, a tournament.

Usage: crook_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
import spades_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, near,  # noqa: E402
                    run_checks, wait_until)
from main_navigation_e2e import ARROW_BACK, CROOK, PANEL, TILE, WAR  # noqa: E402

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)           # the menu bar's second button
CROOK_ITEM = games_menu_item('crook')
CROOK_ITEM_PAPER = (CROOK_ITEM[0] + 60, CROOK_ITEM[1])  # the menu's paper right of the name
TOURNAMENT_ITEM = (CROOK_ITEM[0] + 176, CROOK_ITEM[1] + 28)  # the second item of Crook's submenu
# The tile's list of the two variations, over the tile's middle.
QUICK_PLAY = (330, 317)
VARIATION_PAPER = (480, 328)
# South's cards: the first at (368, 420), 20 apart, the top strip of each
# (a raised card's top is 10 higher).
HAND_X, HAND_Y = 368, 420
TABLE_Y = 263                    # the table row's top
# The buttons (118 x 28 from x 600): where to click, and a point of each
# face left of its label, grey while the button is disabled.
BUTTONS = {'Match': (659, 454), 'Build': (659, 484), 'Discard': (659, 514)}
FACES = {'Match': (608, 452), 'Build': (608, 482), 'Discard': (608, 512)}
# The standings (336 x 262, centred from (232, 169)): the status line over
# the rows; their parchment left of the names.
STANDINGS_PAPER = (232 + 30, 169 + 200)


def white(c):
    return min(c) > 225


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it, with Crook's table."""

    def card_top(self, x, y, picture):
        """A card's white top strip: a run of white along the line."""
        return all(white(self.colour((x + dx, y), picture)) for dx in range(4, 16, 2))

    def south_cards(self, picture=None):
        picture = picture or self.shot()
        return [i for i in range(4) if self.card_top(HAND_X + 20 * i, HAND_Y + 3, picture)
                or self.card_top(HAND_X + 20 * i, HAND_Y - 7, picture)]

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
        return parchment(self.colour(STANDINGS_PAPER, picture))


CARD_WIDTH = 71


def table_lefts(screen, picture):
    """The left edges of the table row's cards, placed as the table places
    them: n cards from x 400 - 40 n by 80, or from x 20 by 760 / n once they
    no longer fit; the count is read from where the row's white begins and
    ends (squeezed cards overlap and their runs merge)."""
    # (Below the rounded corners: a picked card's white there too.)
    top = [x for x in range(10, 792) if white(screen.colour((x, TABLE_Y + 12), picture))]
    if not top:
        return []
    for n in range(1, 41):
        start, step = 400 - 40 * n, 80
        if start < 20:
            start, step = 20, 760 // n
        if abs(start + 1 - top[0]) <= 2 and abs(start + step * (n - 1) + CARD_WIDTH - 2 - top[-1]) <= 2:
            return [start + step * k for k in range(n)]
    return []


def index_mask(screen, x, y, picture):
    """The rank in a card's top-left corner as the set of its dark points,
    the card's top found looking down from above it (a picked card stands
    higher): the same rank shows the same points on every card."""
    top = next((t for t in range(y - 14, y + 6) if white(screen.colour((x + 10, t), picture))), None)
    if top is None:
        return None
    return frozenset((dx, dy) for dx in range(2, 19) for dy in range(3, 19)
                     if not white(screen.colour((x + dx, top + dy), picture)) and
                     min(screen.colour((x + dx, top + dy), picture)) < 200)


def table_raised(screen, left, picture=None):
    return screen.card_top(left, TABLE_Y - 7, picture or screen.shot())


def until_taken(act, seen, timeout=6.0):
    """Acts until what it does is seen: a click while the table's short
    redraw script still runs is not taken."""
    return wait_until(lambda: act() or wait_until(seen, 0.6, 0.02), timeout)


class TurnTooLong(Exception):
    """A turn's search ran past its time: it starts over from a fresh look
    at the table."""


turn_deadline = [0.0]


def toggle(screen, left, up):
    """Clicks a table card until it stands up (or sits down again)."""
    if time.monotonic() > turn_deadline[0]:
        raise TurnTooLong()
    return until_taken(lambda: screen.click((left + 10, TABLE_Y + 40)), lambda: table_raised(screen, left) == up,
                       2.0)


def press(screen, name):
    screen.click(BUTTONS[name])
    wait_until(lambda: not screen.lit(name), 3.0, 0.02)
    return True


def lit_move(screen):
    picture = screen.shot()
    return next((name for name in ('Match', 'Build') if screen.lit(name, picture)), None)


def try_sets(screen, lefts, masks, first, size, chosen):
    """Picks the table's cards from the first on, in sets of the size, each
    added to those chosen and taken back when no move lights; the button of
    the move that lights is pressed. Cards of one rank (their corners alike)
    add up alike, so a set is tried once whichever of them it holds."""
    if size == 0:
        name = lit_move(screen)
        return name and press(screen, name)
    tried = set()
    for k in range(first, len(lefts)):
        # (A corner not read stands for itself.)
        rank = masks[k] if masks[k] is not None else k
        if rank in tried:
            continue
        tried.add(rank)
        if not toggle(screen, lefts[k], True):
            return False
        if try_sets(screen, lefts, masks, k + 1, size - 1, chosen + [k]):
            return True
        if not toggle(screen, lefts[k], False):
            return False
    return False


def put_down(screen, lefts):
    """Puts down every table card left picked (a click not taken while
    taking one back would leave it in every later sum)."""
    picture = screen.shot()
    for left in lefts:
        if table_raised(screen, left, picture):
            toggle(screen, left, False)


def raise_card(screen, i, cards):
    """Raises South's card i (one click, seen within a moment); False when it
    stays down: another card is locked in its capture, or it is not South's
    turn yet."""
    if screen.raised(i):
        return True
    return until_taken(lambda: screen.click((HAND_X + 20 * i + 8, HAND_Y + 60)), lambda: screen.raised(i), 0.7)


def play_south_turn(screen):
    """Picks one of South's cards and the table's cards until Match, Build or
    Discard lights, and presses it; True when a move was made. A move the
    rules refuse never lights its button. A table card of the same rank as
    one of South's (their corners alike) is tried first, for any of South's
    cards; otherwise, card by card, the table's cards one at a time (a match
    or a build), then the sets of two, three and four."""
    picture = screen.shot()
    cards = screen.south_cards(picture)
    if not cards:
        return False
    # The raised card first: a capture that must go on keeps it raised, and
    # another card is not taken then.
    order = sorted(cards, key=lambda i: not screen.raised(i, picture))
    highest_first = sorted(cards, key=lambda i: (not screen.raised(i, picture), -i))
    lefts = table_lefts(screen, picture)
    masks = [index_mask(screen, x, TABLE_Y, picture) for x in lefts]
    mine = {i: index_mask(screen, HAND_X + 20 * i, HAND_Y, picture) for i in cards}
    alike = [(i, k) for i in order for k in range(len(lefts)) if mine[i] is not None and mine[i] == masks[k]]
    for i, k in alike[:3]:
        if not raise_card(screen, i, cards):
            if not any(screen.raised(c) for c in cards):
                return False
            break
        if screen.lit('Discard'):
            return press(screen, 'Discard')
        put_down(screen, lefts)
        if toggle(screen, lefts[k], True):
            name = lit_move(screen)
            if name:
                return press(screen, name)
            toggle(screen, lefts[k], False)
    # South's hand is sorted by rank. A build makes the rank of another card
    # South holds, a higher one: South's highest rank builds nothing, and
    # its one-card matches were tried above, so it is passed over for single
    # table cards. A sum of two or more table cards is likeliest taken by
    # the highest card.
    top = mine[max(cards)]
    builders = [i for i in order if screen.raised(i, picture) or mine[i] is None or mine[i] != top]
    for size in (1, 2, 3, 4):
        for i in (builders if size == 1 else highest_first):
            if not raise_card(screen, i, cards):
                if any(screen.raised(k) for k in cards):
                    continue
                return False
            picture = screen.shot()
            if screen.lit('Discard', picture):
                return press(screen, 'Discard')
            lefts = table_lefts(screen, picture)
            put_down(screen, lefts)
            picture = screen.shot()
            masks = [index_mask(screen, x, TABLE_Y, picture) for x in lefts]
            if try_sets(screen, lefts, masks, 0, size, []):
                return True
    return False


def crook(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait_for(PANEL, main_navigation_e2e.CASINO, tolerance=45), 'the main screen follows the sign-in')
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, WAR, tolerance=45), 'the back arrow turns to War')
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, CROOK, tolerance=12), 'and on to Crook')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait(VARIATION_PAPER, light), "Crook's tile offers Quick Play and Tournament")
        screen.shot('variation')
        screen.click(QUICK_PLAY)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Quick Play opens the table with its getting-started page')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')
        # The computer does not pause and nobody talks: the round is played
        # out within the script's time.
        spades_e2e.faster_game(screen)

        check(wait_until(lambda: len(screen.south_cards()) == 4 and len(screen.table_cards()) > 0, 20.0),
              "four cards along the bottom and the table's row")
        picture = screen.shot('dealt')
        # The buttons are all disabled before a card is picked.
        screen.disabled = {name: screen.colour(p, picture) for name, p in FACES.items()}
        check(wait_until(lambda: (screen.click((HAND_X + 8, HAND_Y + 60)) or True) and
                         wait_until(lambda: screen.raised(0), 2.0), 30.0),
              "a click on South's first card raises it (once North has played)")
        screen.shot('raised')

        # South's turns until the round ends at the standings.
        moves = 0
        # (A round is some twenty moves by South, each found by picking
        # cards until a button lights; most take a second or two, but a
        # capture of two or more table cards is found only after trying the
        # single cards, some ten or twenty seconds: the round took 70 to 105
        # s on two loaded cores, and the deadline leaves room for an unlucky
        # deal.)
        deadline = time.time() + 150
        while time.time() < deadline and not screen.standings():
            began = time.monotonic()
            # (A search that has not found South's move in 30 s has lost its
            # way: a click not taken, or the table misread mid-move.)
            turn_deadline[0] = began + 30
            try:
                played = play_south_turn(screen)
            except TurnTooLong:
                played = False
            if played:
                moves += 1
                print('  move %d in %.1f s' % (moves, time.monotonic() - began), flush=True)
            elif not screen.south_cards() and not screen.standings():
                # South's hand is played out: a click ends the win animation
                # that comes before the standings when South wins.
                screen.click(QUICK_PLAY)
                time.sleep(0.3)
            else:
                time.sleep(0.1)
        check(screen.standings(), 'the round ends with the standings (%d moves by South)' % moves)
        check(moves > 0, 'South moved by its buttons')
        screen.shot('standings')
        screen.key('Return')
        check(wait_until(lambda: not screen.standings(), 10.0), 'Enter closes the standings')

        # Games > Crook > Tournament.
        screen.click(GAMES_MENU)
        check(screen.wait(CROOK_ITEM_PAPER, parchment), 'the Games menu opens')
        screen.click(CROOK_ITEM)
        time.sleep(0.5)
        screen.shot('submenu')
        screen.click(TOURNAMENT_ITEM)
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
