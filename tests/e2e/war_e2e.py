#!/usr/bin/env python3
"""End-to-end test of War in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it, on short hands set in the settings file
("WarSouthHand", "WarNorthHand": South's king beats North's nine, the second
battle is a tie of sevens, and South's queen wins the war and North's last
card): after the sign-in, Games > War opens the table; both hand piles show
and North turns up its card; the space bar plays South's and the battle is
swept away; North turns up again and a click on South's pile plays the tied
battle, after which each side lays three cards face down; the deciding
battle fires (the units' pixels change); at the end a box names the winner
and, after Enter, a new deal starts (North turns up its first card again).

Usage: war_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item,  # noqa: E402
                    run_checks, steady, wait_until)

SHORT_HANDS = ['WarSouthHand=KH 7C 2D 3D 4D QH', 'WarNorthHand=9D 7S 2S 3S 4S 8S']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
WAR_ITEM = games_menu_item('war')
WAR_ITEM_PAPER = (WAR_ITEM[0] + 60, WAR_ITEM[1])  # the menu's paper right of the short name
DIALOG = (400, 300)             # inside the getting-started page
# The table's columns: column c at x 149 + 20 c (with a gap after the
# fifth), South's row at y 294, North's at 174; a point on the white margin
# of a face-up card's visible strip, and one well inside a face-down card.
def column_x(c):
    return 149 + 20 * c + (10 * ((c - 1) // 4) if c >= 2 else 0)


def strip(seat, c):
    return (column_x(c) + 8, (294 if seat == "South" else 174) + 48)


SOUTH_PILE = (39 + 30, 304 + 45)  # the middle of South's hand pile
NORTH_PILE = (39 + 30, 164 + 45)
UNITS = (429, 69, 703, 179)       # North's three units
CLOTH = (780, 20)                 # nothing of the table's there
BOX = (330, 330)                  # the game-over box's parchment, left of OK
# More of the box, to its corners: no passing parchment of the celebration
# or a notice reads as the whole box.
BOX_POINTS = [BOX, (230, 250), (570, 250), (230, 370), (570, 370), (300, 300)]


def until_taken(act, seen, timeout=30.0):
    """Acts until what it does is seen: a card's flight runs before the
    person may play, and a key or click during it is not taken."""
    return wait_until(lambda: act() or wait_until(seen, 1.0), timeout)


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it, with War's table."""

    def face_up(self, seat, c, picture=None):
        return light(self.colour(strip(seat, c), picture or self.shot()))

    def card_there(self, point, picture=None):
        """A card's back or face, not the cloth: the backs' border and the
        faces are light, so a light pixel lies near the point."""
        picture = picture or self.shot()
        return any(light(self.colour((point[0] + dx, point[1] + dy), picture))
                   for dx in range(-30, 31, 3) for dy in range(-40, 41, 4))

    def units(self, picture=None):
        picture = picture or self.shot()
        return tuple(self.colour((x, y), picture) for x in range(UNITS[0], UNITS[2], 6)
                     for y in range(UNITS[1], UNITS[3], 6))


def war(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, SHORT_HANDS) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > War.
        screen.click(GAMES_MENU)
        check(screen.wait(WAR_ITEM_PAPER, parchment), 'the Games menu opens')
        screen.click(WAR_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'War opens with its getting-started page')
        screen.shot('war-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # Both piles, and North's first card face up.
        check(wait_until(lambda: screen.face_up('North', 0), 20.0), 'North turns up its card')
        picture = screen.shot('north-plays')
        check(screen.card_there(SOUTH_PILE, picture) and screen.card_there(NORTH_PILE, picture),
              'both hand piles show')

        # The space bar plays South's king once North's card has landed (a
        # key before that is not taken: it is pressed again until it is);
        # the battle is swept to South.
        check(until_taken(lambda: screen.key('space'), lambda: screen.face_up('South', 0)),
              "the space bar turns up South's card")
        screen.shot('battle')
        # (North's next card follows at once: South's row is watched.)
        check(wait_until(lambda: not screen.face_up('South', 0), 15.0),
              'the battle resolves and the cards are swept away')

        # The tie: a click on South's pile, and three cards face down each.
        check(wait_until(lambda: screen.face_up('North', 0), 15.0), 'North turns up its second card')
        check(until_taken(lambda: screen.click(SOUTH_PILE), lambda: screen.face_up('South', 0)),
              "a click on the pile turns up South's card")

        def war_laid():
            picture = screen.shot()
            return all(screen.face_up(seat, 0, picture) and not screen.face_up(seat, c, picture)
                       and screen.card_there(strip(seat, c), picture)
                       for seat in ('South', 'North') for c in (1, 2, 3))
        check(wait_until(war_laid, 20.0), 'the tie lays three cards face down on each side')
        screen.shot('war')

        # The deciding battle: North's card, South's click, and a shot.
        check(wait_until(lambda: screen.face_up('North', 4), 15.0), 'North turns up the deciding card')
        before = screen.units()
        check(until_taken(lambda: screen.click(SOUTH_PILE), lambda: screen.face_up('South', 4)),
              "a click on the pile turns up South's deciding card")
        check(wait_until(lambda: screen.units() != before, 20.0), "the deciding battle fires at North's units")
        screen.shot('fired')

        # The end: a box names the winner, after the helicopter's pass and
        # the celebration, which a click on the cloth ends; Enter deals again.
        def box_up():
            picture = screen.shot()
            return all(parchment(screen.colour(p, picture)) for p in BOX_POINTS)
        check(until_taken(lambda: screen.click(CLOTH), box_up, 40.0), 'a box names the winner')
        screen.shot('game-over')
        # The celebration may still pass over the box (its parchment hidden
        # for a moment), and a key before the box takes keys is rightly not
        # taken: Enter again until the box has stayed away a while.
        check(until_taken(lambda: screen.key('Return'), lambda: steady(lambda: not box_up(), 1.0, 3.0), 20.0),
              'Enter closes it')
        check(wait_until(lambda: screen.face_up('North', 0) and not screen.face_up('South', 0), 20.0),
              'a new deal starts: North turns up its first card')
        screen.shot('new-deal')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-war-e2e-')
    try:
        war(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
