#!/usr/bin/env python3
"""End-to-end test of Cribbage in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in, Games > Cribbage
opens the table with six face-up cards along the bottom from (259, 430);
two of them right-clicked go to the tray, whose OK puts them in the crib,
leaving four; the starter turns up on the stock; South's cards are
right-clicked from the left (Go when it is enabled) until one is played,
and the count box beside the stock shows the count; then Options > Game
Players chooses seat 0's other peg colour, and the tag on South's plaque
changes with it; Options > Game Settings turns muggins on, the deal is
played out (counts and messages closed with Enter) until the box for
South's own count opens; 29, an over-claim, and OK move the opponent's peg
by the excess (its pixels leave their hole), and both seats' pegs stand on
the board. On a computer whose desktop opener records what it is asked to
open, Help > Game rules and help at the Cribbage table asks for Cribbage's
own rules page.

Usage: cribbage_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import contextlib
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item, open_menu, run,  # noqa: E402
                    run_checks, wait_until)

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
GAMES_MENU = (81, 577)         # the menu bar's second button
CRIBBAGE_ITEM = games_menu_item('cribbage')
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_PLAYERS_ITEM = (168, 512)  # the Options menu's Game Players entry
GAME_SETTINGS_ITEM = (168, 534)  # and its Game Settings entry
MUGGINS_BOX = (169, 188)       # the game page's Muggins check box
GAME_PAGE = (200, 110)         # the settings dialog's title bar
SETTINGS_PAGE = (190, 470)     # inside the settings dialog
SETTINGS_OK = (517, 490)
DIALOG = (400, 300)            # inside the getting-started page
DIALOG_SIDE = (560, 260)       # inside it too, right of where the tray comes
HAND_X, HAND_Y = 259, 430      # South's first card; each next one 20 to the right
TRAY = (270, 230)              # inside the tray, left of its cards
TRAY_SLOT = (300, 300)         # inside the tray's first card
TRAY_OK = (394, 381)
STOCK = (77, 236)              # the stock's top-left corner
GO = (225, 313)
COUNT_TEXT = (202, 265, 277, 280)  # where the count box writes the count
COLOUR_LIST = (299, 339)       # seat 0's peg colour list on the players page
SECOND_COLOUR = (175, 336)     # its second colour in the list, which opens up and left
# Round the peg tag on South's plaque, alone or first of two: the dealer's
# chip, when South deals, stands right of it from x 94 with its gold star.
SOUTH_TAG = (78, 525, 93, 545)
MESSAGE = (230, 250)           # inside a message box
MUGGINS = ((650, 260), (675, 350))  # inside the muggins box, right of the tray and the count dialogs
MUGGINS_OK = (559, 355)
POINTS_FIELD = (512, 258, 571, 276)  # the muggins box's Points field, right of where its cursor stands empty
BOARD = (584, 0, 727, 540)     # the pegging board
HELP_MENU = (189, 577)         # the menu bar's fourth button
RULES_ITEM = (222, 512)        # the in-game Help menu's Game rules and help entry
CRIBBAGE_PAGE = '3102000.html'  # Cribbage's rules page, named by its game id
QUESTION_TITLE = (300, 222)    # the title band of a question over the settings dialog
# The table's middle, where the cards are played and counted.
TABLE_MIDDLE = [(x, y) for x in range(150, 580, 10) for y in range(140, 420, 10)]


def differs(a, b, tolerance=24):
    return max(abs(u - v) for u, v in zip(a, b)) > tolerance


def light(c):
    return min(c) > 170


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def grey_text(c):
    return max(c) - min(c) < 30 and 60 < c[0] < 170


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def card_face(self, x0, y0, picture, width=16):
        """Whether the card at (x0, y0) shows its face: the visible part of
        it is not the blue of the backs."""
        samples = [self.colour((x0 + dx, y0 + dy), picture) for dx in range(5, width, 3) for dy in range(20, 100, 8)]
        blue = sum(1 for c in samples if c[2] - c[0] > 60)
        return blue * 4 < len(samples)

    def face_up(self, i, picture):
        return self.card_face(HAND_X + 20 * i, HAND_Y, picture)

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand along its top (the
        crib, right of it, starts at x 459); 0 unless the first is face up.
        The hand is one light run from its first card; a light table beyond
        it (flowers, a sunburst) is not hand."""
        picture = picture or self.shot()
        if not self.face_up(0, picture):
            return 0
        # Each card's corner index (rank and suit, from the top row) breaks
        # the light run for up to 10 pixels; the outline for one or two.
        right = HAND_X
        for x in range(HAND_X, 456):
            if light(self.colour((x, HAND_Y + 2), picture)):
                right = x
            elif x - right > 10:
                break
        return max(0, round((right - HAND_X - 74) / 20.0) + 1)

    def tag_colour(self, box, picture):
        """The most saturated colour inside the box (the peg tag on the plaque)."""
        best, colour = -1, None
        left, top, right, bottom = box
        for x in range(left, right):
            for y in range(top, bottom):
                c = self.colour((x, y), picture)
                s = max(c) - min(c)
                if s > best:
                    best, colour = s, c
        return colour

    def table_middle(self):
        picture = self.shot()
        return [self.colour(point, picture) for point in TABLE_MIDDLE]

    def go(self):
        """Presses Go and waits for the table to answer: the computer plays
        or the count starts again. Go is pressed when none of South's cards
        could be played; while it is not yet South's turn nothing answers,
        and the short wait runs out."""
        before = self.table_middle()
        self.click(GO)
        wait_until(lambda: sum(differs(c, b) for c, b in zip(self.table_middle(), before)) > 3, 2.0)

    def settings_ok(self):
        """OK on the settings dialog, pressed until the dialog closes or a
        question whether to start anew comes over it (answered yes)."""
        title = self.colour(QUESTION_TITLE)
        click_until(self, SETTINGS_OK, lambda: differs(self.colour(QUESTION_TITLE), title)
                    or not parchment(self.colour(SETTINGS_PAGE)))
        if parchment(self.colour(SETTINGS_PAGE)) and parchment(self.colour(MESSAGE)):
            self.shot('restart-question')
            self.key('Return')


def to_the_table(screen):
    """A new player signs in, Games > Cribbage opens the table with its
    getting-started page, and Done closes the page."""
    main_navigation_e2e.sign_in(screen, 'Robin')
    check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
    screen.click(GAMES_MENU)
    check(screen.wait((175, CRIBBAGE_ITEM[1]), parchment), 'the Games menu opens')
    screen.shot('games-menu')
    screen.click(CRIBBAGE_ITEM)
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Cribbage opens with its getting-started page')
    screen.shot('cribbage-opens')
    # The page can take a click before it is ready for it on a busy machine.
    click_until(screen, DONE, lambda: not parchment(screen.colour(GETTING_STARTED)))


def cribbage(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        to_the_table(screen)
        check(wait_until(lambda: not parchment(screen.colour(DIALOG_SIDE)) or screen.hand_size() == 6),
              'Done closes it')

        # The deal: six face-up cards along the bottom, and the tray.
        check(wait_until(lambda: screen.hand_size() == 6, 30.0), 'the deal leaves six face-up cards in the hand')
        check(screen.wait(TRAY, parchment, 10.0), 'the tray shows once the computer has laid away')
        screen.shot('dealt')

        # Two cards right-clicked go to the tray; its OK puts them in the crib.
        screen.right_click((HAND_X + 6, HAND_Y + 60))
        check(wait_until(lambda: screen.hand_size() == 5, 5.0), 'a right-clicked card leaves the hand')
        check(screen.wait(TRAY_SLOT, light, 5.0), 'and lies on the tray')
        screen.right_click((HAND_X + 6, HAND_Y + 60))
        check(wait_until(lambda: screen.hand_size() == 4, 5.0), 'a second card follows it')
        screen.shot('tray')
        screen.click(TRAY_OK)
        check(screen.wait(TRAY, lambda c: not parchment(c), 10.0), "the tray's OK lays them in the crib")
        check(wait_until(lambda: screen.card_face(STOCK[0], STOCK[1], screen.shot(), 60), 15.0),
              'the starter turns up on the stock')
        screen.shot('starter')

        # South's cards right-clicked from the left (Go when it is enabled)
        # until one is played; the count box shows the count.
        played = False
        deadline = time.time() + 90
        while not played and time.time() < deadline:
            held = screen.hand_size()
            for card in range(held):
                screen.right_click((HAND_X + 20 * card + 6, HAND_Y + 60))
                if wait_until(lambda: parchment(screen.colour(MESSAGE)) or screen.hand_size() < held, 1.5):
                    if parchment(screen.colour(MESSAGE)):
                        screen.key('Return')
                        wait_until(lambda: not parchment(screen.colour(MESSAGE)), 5.0)
                        continue
                    played = True
                    break
            if not played:
                screen.go()
        screen.shot('played')
        check(played, "one of South's cards is played")

        def count_ink(picture):
            left, top, right, bottom = COUNT_TEXT
            return sum(1 for x in range(left, right) for y in range(top, bottom)
                       if grey_text(screen.colour((x, y), picture)))

        check(wait_until(lambda: count_ink(screen.shot()) > 20, 10.0), 'the count box shows the count')
        picture = screen.shot('counted')

        # Options > Game Players: seat 0's other peg colour, and OK; the tag
        # on South's plaque takes the new colour.
        before = screen.tag_colour(SOUTH_TAG, picture)
        check(open_menu(screen, OPTIONS_MENU, GAME_PLAYERS_ITEM), 'the Options menu opens')
        screen.click(GAME_PLAYERS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Players opens the players page')
        screen.shot('players')
        # The list opens over the page, and closes once a colour is chosen.
        page = screen.colour(SECOND_COLOUR)
        check(click_until(screen, COLOUR_LIST, lambda: screen.colour(SECOND_COLOUR) != page),
              'the peg colour list opens')
        screen.shot('colour-list')
        check(click_until(screen, SECOND_COLOUR, lambda: screen.colour(SECOND_COLOUR) == page),
              'a colour chosen closes it')
        screen.shot('colour-chosen')
        # A new colour for seat 0 during a game asks whether to start anew.
        screen.settings_ok()
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes it')
        wait_until(lambda: screen.tag_colour(SOUTH_TAG, screen.shot()) != before, 10.0)
        after = screen.tag_colour(SOUTH_TAG, screen.shot('recoloured'))
        check(before is not None and after is not None and before != after,
              "the tag on South's plaque changes colour (%s, then %s)" % (before, after))
        muggins(screen, after)
        check(process.poll() is None, 'the program is still running')


def red_peg(c):
    return c[0] > 140 and c[0] > 2.2 * c[1] and c[0] > 2.2 * c[2]


def blue_peg(c):
    return c[2] > 140 and c[2] > 1.8 * c[0] and c[2] > 1.4 * c[1]


MUGGINS_BOX_RECT = (430, 209, 688, 375)


def inside(point, rect):
    return rect[0] <= point[0] <= rect[2] and rect[1] <= point[1] <= rect[3]


def count_dialog_rect(screen, picture):
    """Where the count of a hand or crib lies over the board, from its
    parchment in a column right of its text (None when it is not there)."""
    rows = [y for y in range(100, 520) if parchment(screen.colour((612, y), picture))]
    if not rows:
        return None
    return (455, rows[0] - 12, 635, rows[-1] + 12)


def peg_pixels(screen, picture, test):
    left, top, right, bottom = BOARD
    return {(x, y) for x in range(left, right) for y in range(top, bottom)
            if not inside((x, y), MUGGINS_BOX_RECT) and test(screen.colour((x, y), picture))}


def muggins(screen, south_colour):
    # Options > Game Settings: Muggins on, and OK (a question whether to start
    # anew is answered yes).
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens again')
    screen.click(GAME_SETTINGS_ITEM)
    check(screen.wait(GAME_PAGE, parchment), 'Game Settings opens the Cribbage page')

    def box_ink():
        """Dark points in and round the box: none while it stands empty on
        the page, its tick's once ticked."""
        picture = screen.shot()
        x, y = MUGGINS_BOX
        return sum(1 for dx in range(-5, 6) for dy in range(-5, 6) if sum(screen.colour((x + dx, y + dy), picture)) < 300)

    # A busy machine can take the click before the page is ready for it: the
    # box is clicked again until its tick shows, or the deal below never asks.
    check(wait_until(lambda: box_ink() == 0, 10.0), 'the Muggins box stands empty on the page')
    check(click_until(screen, MUGGINS_BOX, lambda: box_ink() > 10, tries=3, wait=3.0),
          'the Muggins box takes its tick')
    screen.shot('muggins-on')
    screen.settings_ok()
    check(screen.wait(GAME_PAGE, lambda c: not parchment(c)), 'OK closes it')

    # The deal played out: cards from the left, else Enter and Go, the tray
    # at a new deal; until South's own count is asked for.
    def muggins_open(picture=None):
        picture = picture or screen.shot()
        return all(parchment(screen.colour(p, picture)) for p in MUGGINS)

    deadline = time.time() + 150
    count_seen = False
    while time.time() < deadline:
        picture = screen.shot()
        if muggins_open(picture):
            break
        if not count_seen and count_dialog_rect(screen, picture):
            # The first count of a hand or crib, kept to be looked at.
            count_seen = True
            screen.shot('count')
        if parchment(screen.colour(TRAY, picture)):
            # A new deal's two cards for the crib; the tray's OK again while
            # the computer's cards were still on their way.
            held = screen.hand_size(picture)
            if held > 4:
                screen.right_click((HAND_X + 6, HAND_Y + 60))
                wait_until(lambda: screen.hand_size() < held, 5.0)
            elif held == 4:
                screen.click(TRAY_OK)
                wait_until(lambda: not parchment(screen.colour(TRAY)), 5.0)
            continue
        if parchment(screen.colour(MESSAGE, picture)):
            screen.key('Return')
            wait_until(lambda: not parchment(screen.colour(MESSAGE)), 3.0)
            continue
        held = screen.hand_size(picture)
        acted = False
        for card in range(held):
            screen.right_click((HAND_X + 20 * card + 6, HAND_Y + 60))
            wait_until(lambda: screen.hand_size() < held or parchment(screen.colour(MESSAGE)), 1.0)
            if parchment(screen.colour(MESSAGE)):
                # Refused (it would take the count past 31): Enter closes
                # the message and the next card is tried, then Go.
                screen.key('Return')
                wait_until(lambda: not parchment(screen.colour(MESSAGE)), 3.0)
                continue
            if screen.hand_size() < held:
                acted = True
                break
        if not acted:
            # Enter answers a message and closes a count or the standings;
            # an empty muggins box refuses it.
            screen.key('Return')
            screen.go()
    picture = screen.shot('muggins')
    if not check(muggins_open(picture), "after the play the box for South's own count opens"):
        # What the screen showed, for the log.
        print('     tray %s, message %s, muggins points %s, hand %d' % (
            screen.colour(TRAY, picture), screen.colour(MESSAGE, picture),
            [screen.colour(p, picture) for p in MUGGINS], screen.hand_size(picture)))
        return
    # The opponent's pegs are the colour South's tag does not show.
    north_peg = red_peg if south_colour is not None and blue_peg(south_colour) else blue_peg
    before = peg_pixels(screen, picture, north_peg)

    # 29 is more than any hand short of the perfect one holds: the opponent
    # takes the excess and his peg moves.
    def typed():
        """Dark points in the box's Points field (the digits typed so far)."""
        now = screen.shot()
        left, top, right, bottom = POINTS_FIELD
        return sum(1 for x in range(left, right) for y in range(top, bottom) if sum(screen.colour((x, y), now)) < 200)

    empty = typed()
    screen.key('2')
    screen.key('9')
    # OK with the field still empty (keys not yet taken) is refused and no peg moves.
    check(wait_until(lambda: typed() > empty + 20, 5.0), 'the box takes the count typed')
    screen.shot('muggins-29')
    screen.click(MUGGINS_OK)

    def pegs_moved():
        """How many of the opponent's peg pixels have changed where no dialog
        lies over them now: gone from a hole, or come into one (a peg that
        stood under the muggins box before shows only where it lands)."""
        now = screen.shot()
        dialog = count_dialog_rect(screen, now)
        visible = lambda p: not (dialog and inside(p, dialog))
        current = {p for p in peg_pixels(screen, now, north_peg) if visible(p)}
        earlier = {p for p in before if visible(p)}
        return len(earlier - current) + len(current - earlier)

    # The peg lifts, travels and sets down: slow on a busy machine.
    moved = wait_until(lambda: pegs_moved() > 6, 20.0)
    picture = screen.shot('muggins-settled')
    check(moved, "the opponent's peg leaves its hole for the points he took")
    left, top, right, bottom = BOARD
    board = [screen.colour((x, y), picture) for x in range(left, right, 2) for y in range(top, bottom, 2)]
    check(sum(1 for c in board if red_peg(c)) > 5 and sum(1 for c in board if blue_peg(c)) > 5,
          "both seats' pegs stand on the board")


@contextlib.contextmanager
def recording_opener(work):
    """A desktop opener first on the PATH that writes down what it is asked
    to open; gives the file it writes to."""
    folder = os.path.join(work, 'opener')
    os.makedirs(folder)
    record = os.path.join(work, 'opened.txt')
    opener = os.path.join(folder, 'xdg-open')
    with open(opener, 'w') as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % record)
    os.chmod(opener, 0o755)
    path = os.environ.get('PATH', '')
    os.environ['PATH'] = folder + os.pathsep + path
    try:
        yield record
    finally:
        os.environ['PATH'] = path


def opened_pages(record):
    """What the recording opener has been asked to open so far."""
    if not os.path.isfile(record):
        return []
    with open(record) as f:
        return f.read().split()


def rules_from_table(bin_folder, work):
    with recording_opener(work) as record, \
            main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        to_the_table(screen)
        if not check(wait_until(lambda: screen.hand_size() == 6, 30.0), 'the table deals'):
            picture = screen.shot('not-dealt')
            print('     hand %d; along its top: %s' % (screen.hand_size(picture), ''.join(
                'L' if light(screen.colour((x, HAND_Y + 2), picture)) else '.' for x in range(HAND_X - 10, 470))))
            print(screen.sketch(picture))
        check(open_menu(screen, HELP_MENU, RULES_ITEM), 'the Help menu opens')
        screen.shot('help-menu')
        screen.click(RULES_ITEM)
        check(wait_until(lambda: opened_pages(record), 10.0), 'Game rules and help asks the desktop opener for a page')
        pages = opened_pages(record)
        check([os.path.basename(page) for page in pages] == [CRIBBAGE_PAGE],
              "the page asked for is Cribbage's own rules (%s)" % pages)
        check(all(os.path.isfile(page) for page in pages), 'and it stands beside the program')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-cribbage-e2e-')
    try:
        cribbage(bin_folder, work)
        rules_from_table(bin_folder, os.path.join(work, 'rules'))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
