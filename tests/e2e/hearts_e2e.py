#!/usr/bin/env python3
"""End-to-end test of Hearts in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in, Games > Hearts opens the
table; once the getting-started page is closed the deal leaves thirteen
face-up cards along the bottom and three opponents sit round the table; three
cards clicked and the pass panel's OK pass them; South's cards clicked from
the left until one lands on the table (an illegal one says why, closed with
Enter); Options > Game Settings opens the Hearts page and Cancel closes it;
Options > Cards, another back and OK turn the opponents' hands red;
Options > Environment, sound effects off and OK, and the box stays clear when
the dialog opens again; the player menu's Statistics shows the Hearts page.

Usage: hearts_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import check, run_checks, wait_until  # noqa: E402

TITLE = 'Pellor Card Games'

# Places on the 800x600 screen.
DONE = (400, 364)              # the sign-in's and the getting-started page's Done
GAMES_MENU = (81, 577)         # the menu bar's second button
HEARTS_ITEM = (84, 534)        # the Games menu's Hearts entry, after Pellor Casino
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_CANCEL = (607, 490)
SETTINGS_PAGE = (190, 470)     # inside the settings dialog, left of the hand
DIALOG = (400, 300)            # inside the getting-started page
PASS_OK = (400, 363)           # the pass panel's OK button
PASS_PANEL = (400, 250)        # inside the pass panel
CARD_GRAB_X = 270              # the first hand card's strip for 13, 12 or 11 cards
CARD_Y = 440
MESSAGE = (230, 250)           # inside a message box, left of every card on the table
SOUTH_TRICK = (366, 372)       # the bottom-left of South's card on the table
PLAQUES = {'West': (20, 300), 'North': (215, 100), 'East': (700, 300)}  # plaque corners
PLAYER_MENU = (27, 577)        # the menu bar's first button
STATISTICS_ITEM = (43, 482)
CARDS_ITEM = (141, 422)        # the Options menu's Cards entry
ENVIRONMENT_ITEM = (160, 378)
RED_BACK_ROW = (237, 195)      # "Pellor Red" in the cards dialog's backs list
CARDS_OK = (386, 465)
SOUND_EFFECTS_BOX = (162, 176)  # the environment dialog's check box
ENVIRONMENT_OK = (426, 490)
ENVIRONMENT_PAGE = (250, 250)  # inside the environment dialog, under its general box
DIALOG_CANCEL = (515, 490)     # the environment's and the statistics' Cancel
STATISTICS_GAME = (414, 148, 520, 166)  # the game's name over its page (alone, or in the games' list)
BACKS = {'West': (133, 256), 'North': (418, 26), 'East': (673, 346)}  # on each opponent's hand

def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def table(c):
    """The table (whatever background the player has) or a figure: no card
    face and no panel."""
    return not white(c) and not parchment(c)


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    return c[2] - c[0] > 50


def red(c):
    return c[0] > 120 and c[0] - c[2] > 50


def dark_pixels(screen, picture, box):
    """How many pixels of the window's box are dark: ink, a tick."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if max(screen.colour((x, y), picture)) < 110)


def around(point, r=7):
    return (point[0] - r, point[1] - r, point[0] + r, point[1] + r)


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)


def hearts(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        # The sign-in greets a new player; Done seats him.
        check(screen.wait(DIALOG, parchment, 40.0), 'the sign-in shows')
        screen.click(DONE)
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'Done closes it')
        # Games > Hearts.
        screen.click(GAMES_MENU)
        check(screen.wait(HEARTS_ITEM, parchment), 'the Games menu opens')
        screen.click(HEARTS_ITEM)
        check(screen.wait(DIALOG, parchment, 20.0), 'Hearts opens with its getting-started page')
        screen.shot('hearts-opens')
        screen.click(DONE)

        # The deal: thirteen face-up cards along the bottom.
        first = (242 + 4, 500)
        check(screen.wait(first, white, 20.0), 'the deal lays the hand along the bottom')
        time.sleep(0.5)
        picture = screen.shot('dealt')
        faces = [screen.colour((242 + 20 * k + 4, 500), picture) for k in range(13)]
        check(all(white(c) for c in faces), 'thirteen face-up cards lie along the bottom')
        check(table(screen.colour((242 - 10, 500), picture)), 'and nothing left of them')
        for seat, point in PLAQUES.items():
            check(parchment(screen.colour(point, picture)), '%s has an opponent on the plaque' % seat)

        # The pass: three cards clicked, then OK.
        check(screen.wait(PASS_PANEL, parchment, 30.0), 'the pass panel shows when South is to pass')
        for _ in range(3):
            screen.click((CARD_GRAB_X, CARD_Y))
            time.sleep(0.6)
        screen.shot('chosen')
        screen.click(PASS_OK)
        check(screen.wait(PASS_PANEL, lambda c: not parchment(c), 20.0), 'OK sends the three cards and the panel goes')

        # South plays from the left until a card lands on the table.
        played = False
        refused = 0
        card = 0
        deadline = time.time() + 90
        while not played and card < 13 and time.time() < deadline:
            screen.click((242 + 20 * card + 6, CARD_Y))
            # Watched closely: a card that ends the trick is soon swept away.
            wait_until(lambda: parchment(screen.colour(MESSAGE)) or white(screen.colour(SOUTH_TRICK)), 0.8)
            picture = screen.shot()
            if parchment(screen.colour(MESSAGE, picture)):
                if refused == 0:
                    screen.shot('refused')
                refused += 1
                screen.key('Return')
                check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
                card += 1
            elif white(screen.colour(SOUTH_TRICK, picture)):
                played = True
            # Otherwise it was not South's turn yet: the same card again.
        screen.shot('played')
        check(played, "one of South's cards lands on the table (%d refused first)" % refused)

        # Options > Game Settings: the Hearts page, closed with Cancel.
        time.sleep(1.0)
        screen.click(OPTIONS_MENU)
        time.sleep(0.8)
        screen.click(GAME_SETTINGS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Hearts page')
        screen.shot('settings')
        screen.click(SETTINGS_CANCEL)
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'Cancel closes it')

        # Options > Cards: another back, and OK; every opponent's hand shows it.
        for seat, point in BACKS.items():
            check(screen.wait(point, blue), "%s's hand shows the blue back %s" % (seat, screen.colour(point)))
        screen.click(OPTIONS_MENU)
        time.sleep(0.8)
        screen.click(CARDS_ITEM)
        check(screen.wait(DIALOG, parchment), 'Cards opens its dialog')
        screen.click(RED_BACK_ROW)
        time.sleep(0.5)
        screen.shot('cards')
        screen.click(CARDS_OK)
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK closes it')
        for seat, point in BACKS.items():
            check(screen.wait(point, red), "%s's hand shows the red back" % seat)
        screen.shot('red-backs')

        # Options > Environment: sound effects off, and OK; opened again, the
        # box stays clear.
        def open_environment():
            screen.click(OPTIONS_MENU)
            time.sleep(0.8)
            screen.click(ENVIRONMENT_ITEM)
            return screen.wait(ENVIRONMENT_PAGE, parchment)

        check(open_environment(), 'Environment opens its dialog')
        time.sleep(0.5)
        ticked = dark_pixels(screen, screen.shot('environment'), around(SOUND_EFFECTS_BOX))
        screen.click(SOUND_EFFECTS_BOX)
        time.sleep(0.5)
        cleared = dark_pixels(screen, screen.shot(), around(SOUND_EFFECTS_BOX))
        check(cleared < ticked, 'a click clears the sound effects box (%d, then %d dark pixels)' % (ticked, cleared))
        screen.click(ENVIRONMENT_OK)
        check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')
        time.sleep(0.5)
        check(open_environment(), 'Environment opens again')
        time.sleep(0.5)
        again = dark_pixels(screen, screen.shot('environment-again'), around(SOUND_EFFECTS_BOX))
        check(again == cleared, 'the sound effects stay off (%d dark pixels)' % again)
        screen.click(DIALOG_CANCEL)
        check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'Cancel closes it')

        # The player menu's Statistics: the Hearts page, named over its lines.
        time.sleep(0.5)
        screen.click(PLAYER_MENU)
        time.sleep(0.8)
        screen.click(STATISTICS_ITEM)
        check(screen.wait(DIALOG, parchment), 'Statistics opens its dialog')
        time.sleep(0.5)
        ink = dark_pixels(screen, screen.shot('statistics'), STATISTICS_GAME)
        check(ink > 30, 'it lists Hearts (%d dark pixels where the name is)' % ink)
        screen.click(DIALOG_CANCEL)
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'Cancel closes it')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-hearts-e2e-')
    try:
        hearts(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
