#!/usr/bin/env python3
"""End-to-end test of the reward account and its notice in pellor-card-games
on an X display (run it under xvfb-run), as a player meets them: a new player
is made in the sign-in and his checklist "user0/rchk0.log" (2,813 bytes) lies
in the player data folder at once; in Games > Hearts the notice shows its
balance at the lower right; its button closes it; after a restart of the
program the sign-in offers him and the notice is still closed; its button opens it again, and a click on the
open plate opens the rewards dialog.

Usage: rewards_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from card_games_e2e import Program  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, run_checks, wait_until  # noqa: E402
from hearts_e2e import Screen, parchment  # noqa: E402

TITLE = 'Pellor Card Games'
CHECKLIST = os.path.join('user0', 'rchk0.log')
CHECKLIST_SIZE = 2813

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the sign-in and the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
HEARTS_ITEM = games_menu_item('Hearts')
REWARDS_DIALOG = (230, 250)    # inside the rewards dialog, left of the pass panel
NOTICE_PLATE = (590, 590)      # the open notice's plate, right of the balance
OPEN_BUTTON = (451, 584)       # the open notice's button, left of its plate
CLOSED_BUTTON = (785, 584)     # the closed notice's button in the corner
BALANCE = (520, 577, 570, 592)  # the balance, right-aligned on the plate
# The rewards dialog fills the screen: the home page's catalogue button, the
# navigation bar's checklist, ledger and close buttons, and the checklist's
# second tab (Canasta's) on the book's right edge.
HOME_CATALOGUE = (140, 430)
NAV_CHECKLIST = (197, 586)
NAV_LEDGER = (323, 586)
NAV_CLOSE = (714, 586)
CHECKLIST_TAB = (790, 160)       # a tab on the book's right edge (x; the y moves with the games)
# The catalogue: its navigation button, and the middle of the first item's
# picture on the first spread (the first background's thumbnail, a dark
# starry sky).
NAV_CATALOGUE = (71, 586)
FIRST_ITEM_PICTURE = (320, 85)


def dark(c):
    return sum(c) < 240


def star(c):
    """The red star on the notice's button."""
    return c[0] > 150 and c[1] < 90 and c[2] < 90


def plate(c):
    """The notice's wooden plate, warmer than the menu bar under it."""
    return c[0] > 55 and c[0] - c[2] > 35


def gold(c):
    """The face of a large button: deep gold, little blue."""
    return c[0] > 180 and c[1] > 140 and c[2] < 150


def tab(c):
    """A checklist tab: brown gold, darker than a button's face."""
    return 150 < c[0] < 230 and 110 < c[1] < 190 and c[2] < 130


def ink_pixels(screen, picture, box):
    """How many pixels of the window's box are nearly black: the balance's
    digits on their dark field."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if max(screen.colour((x, y), picture)) < 15)


def open_hearts(screen, name=None, checklist=None):
    """Signs in (a new player of that name on a fresh start, else the one
    listed) and opens Hearts past its getting-started page. With a
    checklist, the new player's account file is checked once signed in."""
    main_navigation_e2e.sign_in(screen, name)
    check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs in')
    if checklist:
        # The new player's account is made with him, before any game.
        check(os.path.isfile(checklist), 'the new player has his checklist %s' % CHECKLIST)
        if os.path.isfile(checklist):
            size = os.path.getsize(checklist)
            check(size == CHECKLIST_SIZE, 'of %d bytes (%d)' % (CHECKLIST_SIZE, size))
    screen.click(GAMES_MENU)
    check(screen.wait(HEARTS_ITEM, parchment), 'the Games menu opens')
    screen.click(HEARTS_ITEM)
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Hearts opens with its getting-started page')
    screen.click(DONE)
    check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Done closes the getting-started page')


def rewards(bin_folder, work):
    data_home = os.path.join(work, 'data')
    checklist = os.path.join(data_home, TITLE, CHECKLIST)
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        open_hearts(screen, 'Robin', checklist)
        # The open notice at the lower right; its button closes it into the corner.
        check(screen.wait(OPEN_BUTTON, star), 'the notice shows its button at the lower right')
        picture = screen.shot('notice-open')
        check(plate(screen.colour(NOTICE_PLATE, picture)), 'and its plate beside it')
        ink = ink_pixels(screen, picture, BALANCE)
        check(ink > 15, 'with the balance on it (%d dark pixels where it is)' % ink)
        screen.click(OPEN_BUTTON)
        check(screen.wait(CLOSED_BUTTON, star), 'its button closes it into the corner')
        check(screen.wait(NOTICE_PLATE, lambda c: not plate(c)), 'and the plate goes')
        screen.shot('notice-closed')
        check(process.poll() is None, 'the program is still running')

    # The program again, on the same player data: the notice stays closed.
    program = Program(os.path.join(work, 'program'), data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears again'):
            program.explain(process)
            return
        # The sign-in chooses the player of the last run.
        open_hearts(screen)
        check(screen.wait(CLOSED_BUTTON, star), 'after a restart the notice is still closed')
        time.sleep(1.0)
        picture = screen.shot('restarted')
        check(not plate(screen.colour(NOTICE_PLATE, picture)) and not star(screen.colour(OPEN_BUTTON, picture)),
              'and stays so')

        # Opened again, a click on its body opens the rewards dialog.
        check(not parchment(screen.colour(REWARDS_DIALOG)), 'no dialog stands left of the pass panel')
        screen.click(CLOSED_BUTTON)
        check(screen.wait(OPEN_BUTTON, star), 'the button in the corner opens it again')
        check(screen.wait(NOTICE_PLATE, plate), 'with its plate')
        time.sleep(0.5)
        screen.click(NOTICE_PLATE)
        check(screen.wait(REWARDS_DIALOG, parchment), 'a click on the open notice opens the rewards dialog')
        screen.shot('rewards-dialog')
        rewards_pages(screen)
        check(process.poll() is None, 'the program is still running')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def rewards_pages(screen):
    """The rewards dialog's home page, its checklist and ledger pages, each
    button's second click back home, and Close."""
    check(screen.wait(HOME_CATALOGUE, gold), 'the home page shows its large buttons')
    screen.click(NAV_CHECKLIST)
    def a_tab():
        # The tabs stand where each game's pages begin, so they move as games
        # are added: look for one anywhere along the book's right edge.
        picture = screen.shot()
        return any(tab(screen.colour((CHECKLIST_TAB[0], y), picture)) for y in range(40, 560, 4))

    check(wait_until(a_tab), 'the checklist button opens the book with its tabs')
    check(not gold(screen.colour(HOME_CATALOGUE)), 'over the home page')
    screen.shot('rewards-checklist')
    screen.click(NAV_CHECKLIST)
    check(screen.wait(HOME_CATALOGUE, gold), 'a second click returns home')
    screen.click(NAV_LEDGER)
    check(screen.wait(HOME_CATALOGUE, lambda c: not gold(c)), 'the ledger button opens the ledger')
    screen.shot('rewards-ledger')
    screen.click(NAV_LEDGER)
    check(screen.wait(HOME_CATALOGUE, gold), 'and its second click returns home')
    screen.click(NAV_CATALOGUE)

    def first_picture():
        # Most of the first background's thumbnail is its dark sky.
        picture = screen.shot()
        x0, y0 = FIRST_ITEM_PICTURE
        return sum(dark(screen.colour((x0 + dx, y0 + dy), picture))
                   for dx in range(-40, 41, 20) for dy in range(-30, 31, 15)) >= 10
    check(wait_until(first_picture), 'the catalogue opens on the first background\'s picture')
    screen.shot('rewards-catalogue')
    screen.click(NAV_CATALOGUE)
    check(screen.wait(HOME_CATALOGUE, gold), 'and its second click returns home')
    screen.click(NAV_CLOSE)
    check(screen.wait(HOME_CATALOGUE, lambda c: not gold(c)), 'Close closes the dialog')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-rewards-e2e-')
    try:
        rewards(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
