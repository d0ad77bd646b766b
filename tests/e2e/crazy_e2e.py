#!/usr/bin/env python3
"""End-to-end test of Crazy Eights in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in, Games > Crazy Eights
opens the table; Options > Game Settings, Very Crazy Eights and OK turn on the
very crazy rules (the rules card shows at the top left); South's five cards
lie along the bottom from (320, 430) and three opponents sit round the table;
on South's turn a click on the draw pile adds a card to the hand; then South's
cards are dragged onto the discard pile from the left until one is accepted
(a refused one shows its message, closed with Enter; when none fits, another
card is drawn), which leaves the hand a card shorter.

Usage: crazy_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, near, open_menu,  # noqa: E402
                    run, run_checks, wait_until)

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
GAMES_MENU = (81, 577)         # the menu bar's second button
CRAZY_ITEM = games_menu_item('crazy')
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_PAGE = (190, 470)     # inside the settings dialog
VERY_CRAZY = (176, 212)        # the game type's second button
SETTINGS_OK = (515, 490)
DIALOG = (400, 300)            # inside the getting-started page
RULES_CARD = (190, 132)        # the parchment of the very crazy rules card
HAND_X, HAND_Y = 320, 430      # the first card lies 20 to the right of this
DRAW_PILE = (325 + 37, 243 + 56)
DISCARD_DROP = (420, 230)      # where a dragged card's top-left corner is let go
MESSAGE = (230, 250)           # inside a message box, left of the piles
BACKS = {'West': (159, 200), 'North': (377, 17), 'East': (749, 300)}  # the white rims of the opponents' backs


def light(c):
    return min(c) > 170


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand along its top."""
        picture = picture or self.shot()
        right = 0
        for x in range(HAND_X, 790):
            if light(self.colour((x, HAND_Y + 1), picture)):
                right = x
        if right == 0:
            return 0
        return max(0, round((right - HAND_X - 20 - 73) / 20.0) + 1)

    def drag(self, start, end):
        run('xdotool', 'mousemove', '--window', self.window, str(start[0]), str(start[1]))
        time.sleep(0.2)
        run('xdotool', 'mousedown', '1')
        time.sleep(0.2)
        for k in range(1, 6):
            x = start[0] + (end[0] - start[0]) * k // 5
            y = start[1] + (end[1] - start[1]) * k // 5
            run('xdotool', 'mousemove', '--window', self.window, str(x), str(y))
            time.sleep(0.05)
        run('xdotool', 'mouseup', '1')


def crazy(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        # The sign-in greets a new player; Done seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Crazy Eights.
        screen.click(GAMES_MENU)
        check(screen.wait(CRAZY_ITEM, parchment), 'the Games menu opens')
        screen.shot('games-menu')
        screen.click(CRAZY_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Crazy Eights opens with its getting-started page')
        screen.shot('crazy-opens')
        screen.click(DONE)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Done closes it')

        # Options > Game Settings: Very Crazy Eights, and OK.
        check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
        screen.click(GAME_SETTINGS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Crazy Eights page')
        unchosen = screen.colour(VERY_CRAZY)
        screen.click(VERY_CRAZY)
        check(screen.wait(VERY_CRAZY, lambda c: not near(c, unchosen, 30)), 'Very Crazy Eights is chosen')
        screen.shot('settings')
        screen.click(SETTINGS_OK)
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes it')
        check(screen.wait(RULES_CARD, parchment, 10.0), 'the very crazy rules card shows')

        # The deal: five cards along the bottom, three opponents.
        check(wait_until(lambda: screen.hand_size() == 5, 30.0), 'the deal leaves five cards in the hand')
        picture = screen.shot('dealt')
        # Its left margin below the corner index (which reaches the top row)
        # and left of a very crazy card's frame.
        check(light(screen.colour((HAND_X + 20 + 1, HAND_Y + 20), picture)), 'the first card lies from (340, 430)')
        check(not light(screen.colour((HAND_X + 10, HAND_Y + 1), picture)), 'and nothing lies left of it')
        # West may lead at once: its card on the way to the discards passes
        # over its hand, which shows again once the card has landed.
        for seat, point in BACKS.items():
            check(screen.wait(point, light, 10.0), '%s holds cards face down' % seat)

        # South's turn: a click on the draw pile adds a card.
        # (Until it is South's turn the pile takes no click.)
        drew = False
        deadline = time.time() + 60
        while not drew and time.time() < deadline:
            before = screen.hand_size()
            screen.click(DRAW_PILE)
            drew = wait_until(lambda: screen.hand_size() == before + 1, 2.0)
        check(drew, 'a click on the draw pile adds a card (%d, then %d)' % (before, screen.hand_size()))
        screen.shot('drawn')

        # South's cards dragged onto the discards from the left until one is
        # accepted.
        played = False
        refused = 0
        card = 0
        # Each refusal or drawn card is the game moving on: the tries end
        # when none has come for 30 s, or after a ceiling that a hand with
        # no card to play, drawn card after card, stays well inside.
        ceiling = time.time() + 300
        moved_on = time.time()
        while not played and time.time() < ceiling and time.time() - moved_on < 30:
            held = screen.hand_size()
            if card >= held:
                # Nothing fits (or cards are owed): draw one, and try again.
                screen.click(DRAW_PILE)
                if wait_until(lambda: screen.hand_size() > held, 5.0):
                    moved_on = time.time()
                card = 0
                continue
            grab = (HAND_X + 20 * (card + 1) + 6, HAND_Y + 40)
            screen.drag(grab, (DISCARD_DROP[0] + 6, DISCARD_DROP[1] + 40))
            wait_until(lambda: parchment(screen.colour(MESSAGE)) or screen.hand_size() == held - 1, 2.0)
            picture = screen.shot()
            if parchment(screen.colour(MESSAGE, picture)):
                if refused == 0:
                    screen.shot('refused')
                refused += 1
                moved_on = time.time()
                screen.key('Return')
                check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
                card += 1
            elif screen.hand_size(picture) == held - 1:
                played = True
            else:
                # Not South's turn yet (the wait above gave the card its
                # time): the same card again, a moment later.
                e2elib.pause(0.5)
        screen.shot('played')
        check(played, "one of South's cards is played on the discards (%d refused first)" % refused)
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-crazy-e2e-')
    try:
        crazy(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
