#!/usr/bin/env python3
"""The README's three pictures, taken from the programs as a player meets
them (run it under tests/e2e/xvfb_run.sh on an 800 x 600 display): Pellor
Card Games at the Hearts table after a new player's sign-in, the cards dealt
and the pass panel up; Pellor Casino at its $10 blackjack table with three
computer gamblers, a hand dealt after the player's bet; Selvo Solitaire with
a level of the story dealt. In the display set it checks that each of those
screens still comes up; with --write FOLDER it also writes the three windows
there as card-games.png, casino.png and selvo.png (README's docs/images).

Usage: screens_e2e.py <build/bin folder> [--write FOLDER]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casino_e2e  # noqa: E402
import e2elib  # noqa: E402
import hearts_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
import selvo_e2e  # noqa: E402
from e2elib import check, run, run_checks, steady, stop, wait_until, window_geometry  # noqa: E402

USAGE = 'usage: screens_e2e.py <build/bin folder> [--write FOLDER]'
written = None  # the folder the pictures go to, or None


def keep(work, window, name):
    """Writes the window's part of the screen as FOLDER/name.png."""
    if not written:
        return
    x, y, width, height = window_geometry(window)
    screen = os.path.join(work, name + '.ppm')
    e2elib.screenshot(work, name)
    target = os.path.join(written, name + '.png')
    made = subprocess.run(['convert', screen, '-crop', '%dx%d+%d+%d' % (width, height, x, y), '+repage', '-strip',
                           target], capture_output=True, text=True)
    check(made.returncode == 0, '%s is written (%s)' % (target, made.stderr.strip()))


def card_games(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, hearts_e2e.Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(hearts_e2e.DIALOG, lambda c: not hearts_e2e.parchment(c)), 'the new player is signed in')
        check(e2elib.open_menu(screen, hearts_e2e.GAMES_MENU, hearts_e2e.HEARTS_ITEM), 'the Games menu opens')
        screen.click(hearts_e2e.HEARTS_ITEM)
        check(screen.wait(e2elib.GETTING_STARTED, hearts_e2e.parchment, 40.0), 'Hearts opens its table')
        e2elib.click_until(screen, hearts_e2e.DONE,
                           lambda: not hearts_e2e.parchment(screen.colour(e2elib.GETTING_STARTED)))
        # The deal is over once the pass panel has come and stays.
        if not check(steady(lambda: hearts_e2e.parchment(screen.colour(hearts_e2e.PASS_PANEL)), 1.0, 60.0),
                     'the Hearts table is dealt and waits for the pass'):
            print(screen.sketch())
            program.explain(process)
            return
        keep(work, screen.window, 'card-games')


class Clicks:
    """Clicks at points of a window."""

    def __init__(self, window):
        self.window = window

    def click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '1')


def casino(bin_folder, work):
    program, process, window, x, y = casino_e2e.new_player_at_setup(bin_folder, work, 'the casino', 'Robin')
    try:
        if not window:
            return
        for point in (casino_e2e.TABLE_10_POINT, casino_e2e.OK_POINT):
            Clicks(window).click(point)

        def seated():
            # The three gamblers' figures at their seats, the setup dialog gone.
            picture = e2elib.screenshot(work)
            column = [[(left + 50, top + dy) for dy in range(10, 70)] for left, top in casino_e2e.SEATS[1:]]
            return all(casino_e2e.count(picture, x, y, points, lambda c: not e2elib.near(c, casino_e2e.BAIZE, 40)) > 30
                       for points in column)

        if not check(wait_until(seated, 40.0), 'the $10 table seats three computer gamblers'):
            program.explain(process)
            return

        def dealt():
            picture = e2elib.screenshot(work)
            return all(casino_e2e.cards_at(picture, x, y, point, 2) > 40 for point in casino_e2e.CARD_POINTS[:2])

        # A click on the bet circle bets the table's minimum and deals; a
        # click before the dealer's call for bets has ended is rightly not a
        # bet, so it is made again every two seconds.
        check(e2elib.click_until(Clicks(window), casino_e2e.BET_CIRCLE, dealt, tries=30, wait=2.0),
              'a bet deals the player and the gamblers their cards')

        def asked():
            # The player's turn: the action dialog, or first the insurance
            # question when the dealer shows an ace.
            picture = e2elib.screenshot(work)
            return any(all(e2elib.near(picture.at(x + px, y + py), casino_e2e.DIALOG_WOOD, 30) for px, py in points)
                       for points in (casino_e2e.ACTION_POINTS, casino_e2e.INSURANCE_POINTS))

        check(steady(asked, 1.0, 40.0), 'the table asks the player for a decision')
        keep(work, window, 'casino')
    finally:
        stop(process)


def selvo(bin_folder, work):
    # A player of the story whose first level is won: the main menu's quest
    # opens the map, and Next deals level 2.
    data_home = os.path.join(work, 'selvo')
    profiles = os.path.join(data_home, 'Selvo Solitaire', 'PROFILES')
    os.makedirs(profiles)
    profile = os.path.join(profiles, '00050000.bin')
    for args in (['add-player', 'Marin'], ['set', 'levels-done', '1'], ['set', 'level', '2']):
        made = subprocess.run([os.path.join(bin_folder, 'selvo-tool'), 'profile', profile] + args,
                              capture_output=True, text=True, timeout=30)
        if not check(made.returncode == 0, 'selvo-tool profile %s' % ' '.join(args)):
            return
    folder = e2elib.program_folder(bin_folder, work, 'selvo-solitaire',
                                   [e for e in os.listdir(bin_folder) if e != 'selvo-solitaire'])
    program = e2elib.Program('selvo-solitaire', folder, data_home)
    process = program.start()
    try:
        window = selvo_e2e.settled_window()
        if not check(window is not None, 'Selvo Solitaire\'s window appears'):
            program.explain(process)
            return
        screen = selvo_e2e.Screen(window, work)
        screen.click(selvo_e2e.LOGO_CORNER)
        check(wait_until(lambda: selvo_e2e.reddish(screen.colour(selvo_e2e.QUEST)), 30.0, 0.2),
              'the main menu shows')
        e2elib.click_until(screen, selvo_e2e.QUEST, lambda: not selvo_e2e.reddish(screen.colour(selvo_e2e.QUEST)),
                           tries=10, wait=3.0)
        # The story's opening page over the map, its button, then the map's
        # Play on: level 2 is dealt under its rules, and their button.
        if not selvo_e2e.map_shows(screen):
            program.explain(process)
            return
        selvo_e2e.press_when_shown(screen, selvo_e2e.OPENING_OK, 'the story\'s opening page')
        point = screen.colour(selvo_e2e.MAP_POINT_11)
        e2elib.click_until(screen, selvo_e2e.MAP_NEXT, lambda: screen.colour(selvo_e2e.MAP_POINT_11) != point)
        if not selvo_e2e.press_when_shown(screen, selvo_e2e.RULES_OK, 'the rules of level 2', timeout=40):
            program.explain(process)
            return
        dealt = selvo_e2e.settled_table(screen, timeout=30)
        check(sum(1 for c in dealt if selvo_e2e.lightness(c) > 600) > 40, 'level 2 is dealt on the table')
        keep(work, window, 'selvo')
    finally:
        stop(process)


def main():
    global written
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) == 4:
        if sys.argv[2] != '--write':
            sys.exit(USAGE)
        written = os.path.abspath(sys.argv[3])
        os.makedirs(written, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-screens-')
    for take in (card_games, casino, selvo):
        folder = os.path.join(work, take.__name__)
        os.makedirs(folder)
        take(bin_folder, folder)


if __name__ == '__main__':
    run_checks(main, (2, 4), USAGE)
