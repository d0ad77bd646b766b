#!/usr/bin/env python3
"""End-to-end test of Euchre in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it. The deal is fixed by the development keys,
South dealing, so that everybody passes to South: after a new player signs
in, Games > Euchre opens the table; once the getting-started page is closed the
first-round bidding dialog appears on South's turn; Take brings the discard
tray, a card dragged into it and OK discard it; South's cards are played by
right-clicks (a refused card says why, closed with Enter) until the hand ends
and the next deal brings the bidding dialog back.

Usage: euchre_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from card_games_e2e import Program, make_program_folder, write_settings  # noqa: E402
from e2elib import check, games_menu_item, run, run_checks, wait_until  # noqa: E402
from hearts_e2e import Screen as HeartsScreen, parchment, white  # noqa: E402

# Places on the 800x600 screen.
DONE = (400, 364)              # the getting-started page's Done
DIALOG = (400, 300)            # inside the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
EUCHRE_ITEM = games_menu_item('Euchre')
BID_DIALOG = (478, 245)        # inside the first round's dialog, left of its check box
BID_DIALOG_RIGHT = (600, 245)  # inside it too, right of the tray that comes next
TAKE = (557, 272)              # its take button
TRAY = (300, 300)              # inside the discard tray, left of its card place
TRAY_CARD = (390, 300)         # on a card lying in the tray
TRAY_OK = (402, 363)
HAND_Y = 440                   # through South's cards
SIX_CARDS_FIRST = 316          # the first of the dealer's six cards
CARD_STRIPS = [326, 346, 366, 386, 406, 426]  # the left strips of five to one cards
MESSAGE = (230, 250)           # inside a message box, left of every card on the table

# Nobody holds both red jacks and the jack of hearts is turned: everybody
# passes to South, who deals every hand.
DEAL = ['EuchreSouthHand=9S 10S QS KS AH', 'EuchreWestHand=9C 10C QC KC AC',
        'EuchreNorthHand=9D 10D QD KD AD', 'EuchreEastHand=9H 10H QH KH JS',
        'EuchreDrawPile=JH JD JC AS', 'EuchreDealer=0']


class Screen(HeartsScreen):
    """The window, with a right click and a slow drag of the mouse."""

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def drag(self, start, end, steps=8):
        run('xdotool', 'mousemove', '--window', self.window, str(start[0]), str(start[1]), 'mousedown', '1')
        for k in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * k // steps
            y = start[1] + (end[1] - start[1]) * k // steps
            time.sleep(0.05)
            run('xdotool', 'mousemove', '--window', self.window, str(x), str(y))
        time.sleep(0.1)
        run('xdotool', 'mouseup', '1')


def euchre(bin_folder, work):
    folder = make_program_folder(bin_folder, work)
    data_home = os.path.join(work, 'data')
    write_settings(data_home, ['FullScreen=0'] + DEAL)
    program = Program(folder, data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears'):
            program.explain(process)
            return
        # The sign-in asks a new player's name; the setup wizard follows and OK seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')
        # Games > Euchre.
        screen.click(GAMES_MENU)
        check(screen.wait(EUCHRE_ITEM, parchment), 'the Games menu opens')
        screen.click(EUCHRE_ITEM)
        check(screen.wait(DIALOG, parchment, 20.0), 'Euchre opens with its getting-started page')
        screen.shot('euchre-opens')
        screen.click(DONE)

        # Everybody passes: South, the dealer, is asked to pick the card up.
        check(screen.wait(BID_DIALOG, parchment, 40.0), "the bidding dialog appears on South's turn")
        time.sleep(0.5)
        picture = screen.shot('bid')
        faces = [screen.colour((320 + 20 * k + 4, HAND_Y), picture) for k in range(5)]
        check(all(white(c) for c in faces), 'five face-up cards lie along the bottom')
        screen.click(TAKE)
        check(screen.wait(BID_DIALOG_RIGHT, lambda c: not parchment(c)), 'Take closes the dialog')

        # The tray: a card dragged into it, then OK.
        check(screen.wait(TRAY, parchment, 20.0), 'the discard tray shows')
        time.sleep(0.5)
        screen.drag((SIX_CARDS_FIRST, HAND_Y), (TRAY[0] + 80, TRAY[1] - 40))
        check(screen.wait(TRAY_CARD, white, 5.0), 'the dragged card lies in the tray')
        screen.shot('tray')
        screen.click(TRAY_OK)
        check(screen.wait(TRAY, lambda c: not parchment(c)), 'OK discards it and the tray goes')

        # South plays by right-clicks until the next deal asks for a bid again.
        refused = 0
        deadline = time.time() + 120
        dealt_again = False
        while not dealt_again and time.time() < deadline:
            for x in CARD_STRIPS:
                screen.right_click((x, HAND_Y))
                wait_until(lambda: parchment(screen.colour(MESSAGE)) or parchment(screen.colour(BID_DIALOG)), 0.4)
                picture = screen.shot()
                if parchment(screen.colour(BID_DIALOG, picture)):
                    dealt_again = True
                    break
                if parchment(screen.colour(MESSAGE, picture)):
                    if refused == 0:
                        screen.shot('refused')
                    refused += 1
                    screen.key('Return')
                    check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
        screen.shot('next-deal')
        check(dealt_again, 'the hand is played out and the next deal asks South to bid (%d cards refused)' % refused)
        check(process.poll() is None, 'the program is still running')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-euchre-e2e-')
    try:
        euchre(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
