#!/usr/bin/env python3
"""End-to-end test of Cribbage in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in, Games > Cribbage
opens the table with six face-up cards along the bottom from (259, 430);
two of them right-clicked go to the tray, whose OK puts them in the crib,
leaving four; the starter turns up on the stock; South's cards are
right-clicked from the left (Go when it is enabled) until one is played,
and the count box beside the stock shows the count; then Options > Game
Players chooses seat 0's other peg colour, and the tag on South's plaque
changes with it.

Usage: cribbage_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import check, games_menu_item, run, run_checks, wait_until  # noqa: E402

# Places on the 800x600 screen.
DONE = (400, 364)              # the getting-started page's Done
GAMES_MENU = (81, 577)         # the menu bar's second button
CRIBBAGE_ITEM = games_menu_item('Cribbage')
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_PLAYERS_ITEM = (168, 512)  # the Options menu's Game Players entry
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
SOUTH_TAG = (80, 525, 115, 545)  # round the peg tag on South's plaque
MESSAGE = (230, 250)           # inside a message box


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
        crib, right of it, starts at x 459); 0 unless the first is face up."""
        picture = picture or self.shot()
        if not self.face_up(0, picture):
            return 0
        right = 0
        for x in range(HAND_X, 456):
            if light(self.colour((x, HAND_Y + 2), picture)):
                right = x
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


def cribbage(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Cribbage.
        screen.click(GAMES_MENU)
        check(screen.wait((175, CRIBBAGE_ITEM[1]), parchment), 'the Games menu opens')
        screen.shot('games-menu')
        screen.click(CRIBBAGE_ITEM)
        check(screen.wait(DIALOG, parchment, 20.0), 'Cribbage opens with its getting-started page')
        screen.shot('cribbage-opens')
        screen.click(DONE)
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
                screen.click(GO)
                time.sleep(1.0)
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
        screen.click(OPTIONS_MENU)
        time.sleep(0.8)
        screen.click(GAME_PLAYERS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Players opens the players page')
        time.sleep(0.5)
        screen.shot('players')
        screen.click(COLOUR_LIST)
        time.sleep(0.8)
        screen.shot('colour-list')
        screen.click(SECOND_COLOUR)
        time.sleep(0.5)
        screen.shot('colour-chosen')
        screen.click(SETTINGS_OK)
        # A new colour for seat 0 during a game asks whether to start anew.
        time.sleep(1.0)
        screen.shot('restart-question')
        if parchment(screen.colour(MESSAGE)):
            screen.key('Return')
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes it')
        time.sleep(1.0)
        after = screen.tag_colour(SOUTH_TAG, screen.shot('recoloured'))
        check(before is not None and after is not None and before != after,
              "the tag on South's plaque changes colour (%s, then %s)" % (before, after))
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-cribbage-e2e-')
    try:
        cribbage(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
