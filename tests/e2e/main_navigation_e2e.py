#!/usr/bin/env python3
"""End-to-end test of pellor-card-games' main screen on an X display (run it
under xvfb-run), as a player meets it: the program opens on its main menu
drawn from our own data with the sign-in over it, which starts on an empty
data folder by asking a new player's name; the name and Enter make the
player, the setup wizard follows and Done ends it, and OK signs the player in
and the main screen follows with nothing of the sign-in left on its felt;
closing
the window asks the quit question and "n" keeps the program; the
arrows turn the carousel, which opens on Pellor Casino's entry; every game is
at the table, so Skat's tile (the last that said it was coming soon) opens
its table; closing the window while a dialog waits changes nothing; the
menu bar's menus open and close; the credits scroll and a click leaves them;
the Exit item asks the quit question (first whether to leave a hand under
way) and closing the window then ends the program; on a
computer without a desktop opener, Help says it cannot show its pages and the
program stays full screen.

Usage: main_navigation_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import contextlib
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from card_games_e2e import Program, make_program_folder, write_settings  # noqa: E402
from e2elib import (check, find_window, near, release_keys, run, run_checks, screenshot, wait_until,  # noqa: E402
                    window_geometry)
import e2elib  # noqa: E402

TITLE = 'Pellor Card Games'

# Colours of our own pictures (tolerant checks).
PARCHMENT = (242, 230, 204)  # the dialogs' and message boxes' panel
FELT = (29, 106, 59)         # the main screen's table
CASINO = (107, 30, 58)       # the casino's tile, first in the carousel
BRIDGE = (30, 79, 122)       # the tiles of the first games of the carousel
CANASTA = (122, 74, 30)
WAR = (106, 30, 30)
CROOK = (74, 42, 30)
SKAT = (38, 66, 92)
GOLD = (240, 220, 170)       # the face of the carousel's arrows
NIGHT = (10, 28, 40)         # the credits' sky

# Places on the 800x600 screen.
PANEL = (560, 262)            # inside the sign-in, the message box and the quit question
TABLE = (60, 200)             # the felt beside the carousel
TILE = (480, 405)             # the chosen game's felt, below its name
ARROW_BACK, ARROW_NEXT = (186, 328), (612, 328)
ARROW_FACE = (590, 300)       # the forward arrow's face beside its chevron
WIZARD_MARK = (213, 251)      # the speech bubble on the setup wizard's first page
BUBBLE = (218, 202, 164)
PLAYER_MENU = (27, 577)       # the menu bar's first button
MENU_ITEM = (100, 482)        # inside the player menu, opened upward
EXIT_ITEM = (60, 534)         # its Exit item
HELP_MENU = (189, 577)        # the menu bar's fourth button
HELP_ITEM = (240, 482)        # its first item, the program's help
SIGN_IN_EDGE = [(x, y) for x in range(652, 712, 2) for y in range(228, 252, 2)]  # felt right of the sign-in
SKY = [(20, 20), (780, 20), (20, 580), (780, 580), (400, 10)]

shots = None  # the folder the named screenshots are kept in, numbered in order
shot_count = 0


class Screen:
    """The program's window: clicks and pixels in its 800x600 client area."""

    def __init__(self, work):
        self.work = work
        self.window = find_window(TITLE)
        if self.window:
            self.x, self.y, self.width, self.height = window_geometry(self.window)

    def shot(self, name='shot'):
        global shot_count
        picture = screenshot(self.work, name)
        if shots and name != 'shot':
            shot_count += 1
            shutil.copy(os.path.join(self.work, name + '.ppm'), os.path.join(shots, '%02d-%s.ppm' % (shot_count, name)))
        return picture

    def colour(self, point, picture=None):
        picture = picture or self.shot()
        return picture.at(self.x + point[0], self.y + point[1])

    def sketch(self, picture=None):
        """The window as text, for a failing check's log."""
        picture = picture or self.shot()
        return e2elib.sketch(lambda x, y: self.colour((x, y), picture))

    def shows(self, point, colour, tolerance=40):
        return near(self.colour(point), colour, tolerance)

    def wait_for(self, point, colour, timeout=15.0, tolerance=40):
        return wait_until(lambda: self.shows(point, colour, tolerance), timeout)

    def click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '1')

    def type(self, text):
        run('xdotool', 'windowfocus', self.window, check=False)
        run('xdotool', 'type', '--window', self.window, '--delay', '60', text)

    def key(self, name, closes=False):
        run('xdotool', 'windowfocus', self.window, check=False)
        # A key that ends the program can take the window away before xdotool
        # is done with it (BadWindow); the exit code tells whether it worked.
        run('xdotool', 'key', '--window', self.window, name, check=not closes)
        if closes:
            release_keys(name)


def box_text(screen):
    """Which pixels of a message box's line of text are ink: tells one
    question from another in the same box."""
    picture = screen.shot()
    return tuple(sum(screen.colour((x, y), picture)) < 300 for y in range(288, 312, 2) for x in range(220, 580, 3))


def settled_box_text(screen, timeout=10.0):
    """The box's line of text once it is drawn: two reads in a row agree and
    show ink (the box's parchment comes a frame before its words)."""
    last = [None]

    def settled():
        now = box_text(screen)
        same = now == last[0] and any(now)
        last[0] = now
        return same

    wait_until(settled, timeout)
    return last[0]


@contextlib.contextmanager
def windowed_program(bin_folder, work, screen_class=None, settings=()):
    """Starts a copy of the program in a window on a new player's settings and
    gives (program, process, screen), screen None when no window appears;
    the program is ended on the way out. A script with its own colour tests
    passes its Screen class, and may add lines to the program's settings."""
    folder = make_program_folder(bin_folder, work)
    data_home = os.path.join(work, 'data')
    write_settings(data_home, ['FullScreen=0'] + list(settings))
    program = Program(folder, data_home)
    process = program.start()
    try:
        screen = (screen_class or Screen)(work)
        if not check(screen.window is not None, 'the window appears'):
            program.explain(process)
            screen = None
        yield program, process, screen
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def sign_in(screen, name=None, at=lambda point: point):
    """Signs in through the sign-in dialog with the keyboard. With a name the
    program has no players yet: the new-player dialog takes the name, Enter
    makes the player, the setup wizard follows and Enter (Done) ends it.
    Then Enter signs the chosen player in. at() places a point of the 800x600
    screen on a larger one."""
    check(screen.wait_for(at(PANEL), PARCHMENT, 40.0), 'the sign-in shows')
    # The dialog's edit box takes keys only once the dialog's first frame
    # has run, a frame after its parchment is drawn; half a second covers a
    # busy machine's slow frames (the new player's check below would show a
    # lost letter).
    e2elib.pause(0.5)
    if name:
        screen.shot('new-player')
        screen.type(name)
        screen.key('Return')
        check(wait_until(lambda: screen.shows(at(WIZARD_MARK), BUBBLE, 20)),
              'the new player goes on into the setup wizard')
        screen.shot('setup-wizard')
        screen.key('Return')
        check(wait_until(lambda: not screen.shows(at(WIZARD_MARK), BUBBLE, 20)), 'its Done ends it')
        # The sign-in takes Enter again once it is back on top: a few frames.
        e2elib.pause(0.3)
    screen.key('Return')


def main_screen(bin_folder, work):
    with windowed_program(bin_folder, work) as (program, process, screen):
        if not screen:
            return
        check((screen.width, screen.height) == (800, 600), 'the window is 800x600')

        # The main menu, with the sign-in over it while nobody is seated.
        check(screen.wait_for(PANEL, PARCHMENT), 'the sign-in stands over the main screen')
        picture = screen.shot('sign-in')
        check(near(screen.colour(TABLE, picture), FELT), 'the main screen is laid on its felt')
        sign_in(screen, 'Robin')
        check(screen.wait_for(PANEL, CASINO, tolerance=45), 'OK signs the new player in and the main screen follows')
        check(os.path.isfile(os.path.join(work, 'data', 'Pellor Card Games', 'user0.log')),
              'the new player has a profile')

        # The carousel opens on the casino's entry and the arrows turn it.
        picture = screen.shot('main-menu')
        check(near(screen.colour(TILE, picture), CASINO, 45), 'the casino stands in the middle')
        check(near(screen.colour(ARROW_FACE, picture), GOLD, 50), 'the forward arrow is drawn')
        # Nothing of the sign-in stays behind past its right edge (a label
        # that ran out of it left its last word painted on the felt).
        check(all(near(screen.colour(point, picture), FELT) for point in SIGN_IN_EDGE),
              'the felt beside where the sign-in stood is clear')

        # Closing the window asks the quit question; "n" keeps the program.
        screen.key('alt+F4')
        check(screen.wait_for(PANEL, PARCHMENT), 'closing the window asks the quit question')
        quit_text = settled_box_text(screen)
        screen.shot('quit-question')
        screen.key('n')
        check(screen.wait_for(PANEL, CASINO, tolerance=45), '"n" keeps the main screen')
        check(process.poll() is None, 'the program goes on')
        screen.click(ARROW_NEXT)
        check(screen.wait_for(TILE, BRIDGE, tolerance=45), 'the forward arrow brings Bridge to the middle')
        screen.click(ARROW_NEXT)
        check(screen.wait_for(TILE, CANASTA, tolerance=45), 'and then Canasta')
        screen.click(ARROW_BACK)
        screen.click(ARROW_BACK)
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, WAR, tolerance=45), 'the back arrow turns past the casino round to War')
        screen.click(ARROW_NEXT)
        screen.click(ARROW_NEXT)
        check(screen.wait_for(TILE, BRIDGE, tolerance=45), 'and forward again to Bridge')

        # Every game of the carousel is at the table now: Skat, the last one
        # that only said it was coming soon (five tiles before War: Crook,
        # Spite and Malice, Spades and Solitaire lie between), is registered
        # in the Games menu and its tile opens its table. Its tile is told
        # from its neighbours' (Pitch's blue is close) by a closer match than
        # the other tiles need.
        check('skat' in e2elib.games_menu_order(), 'Skat is in the Games menu, as every game is')
        screen.click(ARROW_BACK)
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, WAR, tolerance=45), 'and back round to War')
        screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, CROOK, tolerance=12), 'and back to Crook, which is played now')
        for _ in range(4):
            screen.click(ARROW_BACK)
        check(screen.wait_for(TILE, SKAT, tolerance=12), 'and on back to Skat')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait_for(e2elib.GETTING_STARTED, PARCHMENT, 20.0),
              "a click on Skat's tile opens its table with the getting-started page, not a coming-soon message")
        check(not screen.shows(TILE, SKAT, 12), 'the carousel is gone')
        screen.shot('skat-opens')

        # Closing the window while the page waits is not taken: a dialog
        # that holds the program keeps it, and no question comes.
        page_text = box_text(screen)
        screen.key('alt+F4')
        # Nothing is to come, so there is no screen to wait for: a second
        # is many frames for a question to show if the close were taken.
        e2elib.pause(1.0)
        check(process.poll() is None and box_text(screen) == page_text,
              'closing the window while a dialog waits changes nothing')
        screen.click(e2elib.GETTING_STARTED_PLAY)
        check(wait_until(lambda: not screen.shows(e2elib.GETTING_STARTED, PARCHMENT)), 'Play closes the page')

        # The menu bar's player menu opens upward and closes again.
        screen.click(PLAYER_MENU)
        check(screen.wait_for(MENU_ITEM, PARCHMENT, tolerance=50), 'the player menu opens')
        screen.shot('player-menu')
        screen.click((700, 120))
        check(wait_until(lambda: not screen.shows(MENU_ITEM, PARCHMENT, 50)), 'a click beside it closes it')

        # Exit asks first; closing the window during the question ends the
        # program.
        screen.click(PLAYER_MENU)
        check(screen.wait_for(MENU_ITEM, PARCHMENT, tolerance=50), 'the player menu opens again')
        screen.click(EXIT_ITEM)
        check(screen.wait_for(PANEL, PARCHMENT), 'Exit asks a question')
        if settled_box_text(screen) != quit_text:
            # Once the first bid is made the hand is under way, and Exit first
            # asks whether to leave the game; Yes goes on to the quit question.
            # Whether the computers have bid by now depends on the deal.
            screen.shot('leave-game')
            screen.key('y')
            check(wait_until(lambda: box_text(screen) == quit_text, 10.0),
                  'Yes to leaving the game brings the quit question')
        screen.key('alt+F4', closes=True)
        code = program.wait(process, 10)
        check(code == 0, 'closing the window during the quit question ends the program with 0 (%s)' % code)


def credits(bin_folder, work):
    folder = os.path.join(work, 'program')
    data_home = os.path.join(work, 'data-credits')
    write_settings(data_home, ['FullScreen=0', 'Room=1002'])
    program = Program(folder, data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears for the credits'):
            program.explain(process)
            return
        check(wait_until(lambda: sum(screen.shows(p, NIGHT, 30) for p in SKY) >= 4), 'the credits show their night sky')
        first = screen.shot('credits-1')
        # Two pictures some time apart show the scroll: the text climbs a
        # step every few frames, and two seconds are many steps.
        e2elib.pause(2.0)
        second = screen.shot('credits-2')

        def rows(picture):
            return [picture.at(screen.x + x, screen.y + y) for y in range(300, 560, 2) for x in range(240, 560, 8)]

        check(rows(first) != rows(second), 'the credits scroll')
        screen.click((400, 300))
        check(screen.wait_for(PANEL, PARCHMENT), 'a click leaves them for the main screen, which asks who plays')
        sign_in(screen, 'Robin')
        check(screen.wait_for(PANEL, CASINO, tolerance=45), 'and shows its carousel')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


class ProgramWithoutOpener(Program):
    """The program on a computer where no desktop opener (xdg-open) is
    installed: nothing on its PATH."""

    def environment(self):
        env = super().environment()
        env['PATH'] = os.path.join(self.data_home, 'no-programs')
        os.makedirs(env['PATH'], exist_ok=True)
        return env


def help_without_opener(bin_folder, work):
    folder = os.path.join(work, 'program')
    data_home = os.path.join(work, 'data-help')
    write_settings(data_home, [])  # full screen, as a new player starts
    program = ProgramWithoutOpener(folder, data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears full screen'):
            program.explain(process)
            return
        scale = screen.width / 800.0

        def at(point):
            return int(point[0] * scale), int(point[1] * scale)

        check(screen.wait_for(at(PANEL), PARCHMENT), 'the sign-in shows full screen')
        sign_in(screen, 'Robin', at)
        check(screen.wait_for(at(PANEL), CASINO, tolerance=45), 'OK signs in')
        screen.click(at(HELP_MENU))
        check(screen.wait_for(at(HELP_ITEM), PARCHMENT, tolerance=50), 'the help menu opens')
        screen.click(at(HELP_ITEM))
        check(screen.wait_for(at(PANEL), PARCHMENT), 'Help says it cannot show its pages')
        screen.shot('help-without-opener')
        again = Screen(work)
        check((again.width, again.height) == (screen.width, screen.height),
              'the window stays full screen (%dx%d)' % (again.width, again.height))
        screen.key('Return')
        check(screen.wait_for(at(PANEL), CASINO, tolerance=45), 'OK closes the message')
        with open(os.path.join(data_home, 'Pellor Card Games', 'Cardgame.ini'), errors='replace') as f:
            check('FullScreen=0' not in f.read(), 'the settings still say full screen')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    global shots
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        shots = os.path.abspath(sys.argv[2])
        os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-nav-e2e-')
    try:
        main_screen(bin_folder, work)
        credits(bin_folder, work)
        help_without_opener(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
