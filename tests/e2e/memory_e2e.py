#!/usr/bin/env python3
"""End-to-end test of Memory Match in pellor-card-games on an X display (run
it under xvfb-run), as a player meets it: after the sign-in, Games > Memory
Match > One Player opens the table and its getting-started page; 16 backs lie
on the 4 x 4 grid from (199, 77); the script plays the board out two cards a
turn, remembering each face it saw and turning a known pair whenever it has
one; matched cards leave the board, three matches in a row light the lamp
beside the player's figure, and the score sheet appears at the end; its OK
lays out the next board. Then Games > Memory Match > Two Players: another
player is needed, a second person signs in, the small dialog asks how many
players and Two Players opens the table, where the banner names who starts.

Usage: memory_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from crazy_e2e import parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, near,  # noqa: E402
                    run_checks, wait_until)

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
MEMORY_ITEM = games_menu_item('memory')
MEMORY_AT_TABLE = games_menu_item('memory', at_table=True)  # the table's Games menu stands lower
DIALOG = (400, 300)             # inside the sign-in page
# The 4 x 4 grid: 84 x 84 cards from (199, 77), 90 apart.
GRID = (199, 77)
STEP = 90
CELLS = [(GRID[0] + STEP * (cell % 4), GRID[1] + STEP * (cell // 4)) for cell in range(16)]
# The cards' cream rim (a wild card's gold).
RIMS = ((0xFF, 0xF8, 0xE8), (0xF7, 0xE0, 0x8E))
# The first triplet lamp (a gold star) beside the player's figure at (15, 250).
LAMP = (22, 282)
LAMP_GOLD = (0xF2, 0xB7, 0x05)
# The score sheet's title band (centred, 334 x 430), over the cleared grid.
SHEET = (300, 100)
# The message box asking for another player (its caption band), the
# variation dialog's Two Players choice and its question's plate.
MESSAGE = (230, 222)
TWO_PLAYERS = (470, 285)
QUESTION = (300, 217)
# The starter's banner: parchment below the grid, and its text's band.
BANNER = (305, 468)
BANNER_TEXT = [(x, y) for x in range(320, 480, 3) for y in range(405, 445, 3)]


def blue_pattern(c):
    """A pixel of the blue backs' pattern."""
    return c[2] - c[0] > 60


class Screen(crazy_e2e.Screen):
    """The program's window with the Memory Match board."""

    def card(self, cell, picture):
        """'back', 'face', 'turning' or None (no card) for the cell: every
        card has a cream (a wild card's face a gold) rim; inside it a back
        shows its blue pattern, a face its plain ground. A card being turned
        over stands on its edge for a moment, a narrow strip of its back down
        the cell's middle: still on the board, though its rim is not where a
        lying card's is."""
        x, y = CELLS[cell]
        rim = [(x + 3, y + 42), (x + 42, y + 3), (x + 81, y + 42), (x + 42, y + 81)]
        if not all(any(near(self.colour(p, picture), c, 20) for c in RIMS) for p in rim):
            edge = [(x + 42, y + 20), (x + 42, y + 42), (x + 42, y + 64)]
            return 'turning' if sum(1 for p in edge if blue_pattern(self.colour(p, picture))) >= 2 else None
        inside = [(x + 10, y + 42), (x + 42, y + 10), (x + 74, y + 42), (x + 42, y + 74), (x + 20, y + 20)]
        blue = sum(1 for p in inside if blue_pattern(self.colour(p, picture)))
        return 'back' if blue >= 3 else 'face'

    def board(self):
        picture = self.shot()
        return [self.card(cell, picture) for cell in range(16)]

    def signature(self, cell, picture):
        """The face's pixels on a grid over its middle: two cards of a pair
        are drawn alike."""
        x, y = CELLS[cell]
        return tuple(self.colour((x + 18 + 8 * i, y + 18 + 8 * j), picture) for i in range(7) for j in range(7))

    def turn(self, cell):
        """Clicks the card until it shows its face (a click while the last
        turn is still on show is ignored); its signature."""
        for _ in range(20):
            self.click((CELLS[cell][0] + 42, CELLS[cell][1] + 42))
            if wait_until(lambda: self.card(cell, self.shot()) == 'face', 1.5):
                return self.signature(cell, self.shot())
        check(False, 'card %d turns face up' % cell)
        return None


# The board's play is timed by its progress, not as a whole: it fails when
# no pair has left the board for this long. With a perfect memory at most
# four misses come in a row on a 4 x 4 board (each shows two faces of pairs
# not seen before; then every face has its partner known). With six copies
# of this script running at once the longest wait for a pair was 11 s, so a
# minute without one means the game has stopped answering, while a loaded
# machine that is merely slow still gets through (a fixed 90 s for the whole
# board failed on one).
STALL = 60.0


def play_board(screen):
    """Plays the board out with a perfect memory; the longest run of matches."""
    known = {}
    run_length = longest = 0
    stalled_at = time.monotonic() + STALL
    while time.monotonic() < stalled_at:
        board = screen.board()
        on = [cell for cell in range(16) if board[cell] == 'back']
        if not on:
            return longest
        for cell in list(known):
            if cell not in on:
                del known[cell]
        pair = None
        by_face = {}
        for cell, face in known.items():
            if face in by_face:
                pair = (by_face[face], cell)
                break
            by_face[face] = cell
        if pair:
            turned = list(pair)
            screen.turn(pair[0])
            screen.turn(pair[1])
        else:
            unknown = [cell for cell in on if cell not in known]
            first = unknown[0] if unknown else on[0]
            turned = [first]
            face = screen.turn(first)
            known[first] = face
            if len(on) > 1:
                partner = next((c for c, f in known.items() if f == face and c != first), None)
                fresh = [c for c in on if c != first and c not in known]
                second = partner if partner is not None else fresh[0] if fresh else next(c for c in on if c != first)
                turned.append(second)
                known[second] = screen.turn(second)
        # The turn ends when no card is face up or on its edge: the pair (a
        # wild card's twin with it) gone, or both cards lying face down again.
        # A miss's cards stand on their edge on their way back and must not be
        # taken for cards that left. The wait is bounded by the stall above,
        # not a guess of its own.
        after = []

        def settled():
            after[:] = screen.board()
            return not {'face', 'turning'} & set(after)
        if not wait_until(settled, max(0.0, stalled_at - time.monotonic())):
            break
        # Counted as the game counts: a turn of two cards is a match when both
        # left the board; the lone card left at the end counts nothing.
        matched = len(turned) == 2 and all(after[cell] is None for cell in turned)
        run_length = run_length + 1 if matched else 0
        longest = max(longest, run_length)
        if sum(1 for c in after if c == 'back') < len(on):
            stalled_at = time.monotonic() + STALL
    check(False, 'the board is played out, a pair leaving it at least every %d seconds' % STALL)
    return longest


def memory(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Memory Match > One Player: the game's own menu opens beside
        # its entry.
        screen.click(GAMES_MENU)
        check(screen.wait(MEMORY_ITEM, parchment), 'the Games menu opens')
        screen.click(MEMORY_ITEM)
        one_player = None
        entry = [MEMORY_ITEM]   # the Games menu's Memory Match entry, here or at the table

        def submenu_shows():
            nonlocal one_player
            picture = screen.shot()
            item = entry[0]
            for x in range(item[0] + 80, 500, 4):
                if parchment(screen.colour((x, item[1]), picture)) and \
                        parchment(screen.colour((x + 30, item[1]), picture)):
                    one_player = (x + 30, item[1])
                    return True
            return False
        check(wait_until(submenu_shows, 10.0), 'Memory Match opens its menu of One Player and Two Players')
        screen.shot('menu')
        screen.click(one_player)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'One Player opens the table with its getting-started page')
        screen.shot('memory-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        check(wait_until(lambda: screen.board() == ['back'] * 16), 'sixteen backs lie on the 4 x 4 grid from (199, 77)')
        screen.shot('laid-out')
        longest = play_board(screen)
        screen.shot('cleared')
        check(screen.wait(SHEET, parchment, 20.0), 'the score sheet appears when the board is cleared')
        if longest >= 3:
            check(near(screen.colour(LAMP), LAMP_GOLD, 60), 'three matches in a row lit a lamp')
        screen.shot('score-sheet')
        screen.key('Return')
        check(screen.wait(SHEET, lambda c: not parchment(c)), 'OK closes the sheet')
        check(wait_until(lambda: screen.board() == ['back'] * 16), 'and the next board is laid out')

        # Two Players, from the table: a second person is needed first.
        screen.click(GAMES_MENU)
        check(screen.wait(MEMORY_AT_TABLE, parchment), 'the Games menu opens at the table')
        screen.click(MEMORY_AT_TABLE)
        entry[0] = MEMORY_AT_TABLE
        check(wait_until(submenu_shows, 10.0), 'Memory Match opens its menu at the table')
        screen.click((one_player[0], one_player[1] + 22))
        check(screen.wait(MESSAGE, parchment, 20.0), 'Two Players asks for another player')
        screen.key('Return')
        check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'OK closes the question')
        # The sign-in opens on its new-player name box.
        e2elib.pause(0.5)
        screen.type('Sam')
        screen.key('Return')
        e2elib.pause(0.5)
        screen.shot('second-sign-in')
        screen.key('Return')
        check(screen.wait(QUESTION, parchment, 20.0), 'with Sam signed in the game asks how many players')
        screen.shot('how-many')
        screen.click(TWO_PLAYERS)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Two Players opens the table with its getting-started page')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        def banner_names_someone():
            picture = screen.shot()
            return parchment(screen.colour(BANNER, picture)) and \
                any(max(screen.colour(p, picture)) < 110 for p in BANNER_TEXT)
        check(wait_until(banner_names_someone, 20.0), "the banner names who starts the board")
        screen.shot('banner')
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-memory-e2e-')
    try:
        memory(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
