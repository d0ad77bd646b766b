#!/usr/bin/env python3
"""End-to-end test of Solitaire in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in, Games > Solitaire
opens the chooser, whose information panel describes the game under the
pointer (its picture changes from one tile to another): for Klondike,
FreeCell, Pyramid, Spider and Three Towers the panel shows, pixel for pixel,
that game's miniature of its table as built (drawn by pellor-texview) and
no other's; Klondike's tile opens
its table, the window's title names Klondike and the deal lays a face-up card
at the foot of each of the seven columns; the tutorial panel unfolds under
the pointer and on a click, and a topic line opens its text in a box beside
it; Help > Game rules and help asks the
desktop opener (a recording stand-in) for the Solitaire page at Klondike's
section. At the table: a stock click turns a
card onto the waste, the whole card above the menu bar, and Ctrl+Z puts it
back (the waste's outline shows again); before that the table's Games menu
shows its first entry, Main Menu, Escape closes it, and the stock click
that follows is not lost; a card dragged from the waste and let go lands on a column or comes
back; New Game, then "Same Deal", deals the same picture again; the player
menu's Save and Restore bring the table back. Then each game of Klondike's
family is chosen from the chooser in turn (the first reached by the table's
own Games > Solitaire): the window's title names it,
face-up cards stand at its first piles and, where its stock can be clicked, a
click changes the picture at the stock and the piles it feeds. Then each open
game's tile, reached again through the table's Games > Main
Menu and Games > Solitaire, opens its table, named after it, with a face-up
card dealt at its first pile; La Belle Lucie's redeal button lays its fans out
again. Each removal game (Baroness, Gaps, Nestor, Pyramid, Triplets) opens
the same way with a face-up card at its first pile; in Pyramid a click on a
card of the bottom row changes the picture there. So does each step game's
tile (Golf's stock turns a card onto its foundation; Clock's table has no
Undo button). Cribbage Square's tile opens its table with a card turned up,
and a drag of it onto the square fills the first cell; Forty Thieves' stock
turns a card onto the flip pile. Three Towers deals its towers; Best 21's
clock shows its decimal point, and after a bust column ends the round its
standings show their three captions apart; OK deals the next round. Last,
back at Klondike, with "Deal only games that can be won" ticked on its
options page, a new deal shows the search dialog (caught in its two-second
pause on the deal it found), then deals; and so do FreeCell, whose found
deal lies in eight columns, and Canfield, whose found deal shows its
reserve. Pyramid with its hardest rules and the box ticked shows the search
dialog too; Escape closes it and the game deals its own shuffle.

The script runs in two halves, each on a program of its own, so that they
can run side by side: --part=1 (the default) from the chooser to the removal
games, --part=2 from the step games on.

Usage: solitaire_e2e.py <build/bin folder> [<folder for the screenshots>] [--part=1|2]
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from cribbage_e2e import opened_pages, recording_opener  # noqa: E402
from hearts_e2e import (PLAYER_MENU, QUESTION, RESTORE_ITEM, SAVE_DIALOG, SAVE_ITEM, STATISTICS_ITEM,  # noqa: E402
                        choose_from_player_menu, dark_pixels)
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, MENU_BODY, check, click_until, drag,  # noqa: E402
                    games_menu_item, games_menu_order, open_menu, pause, run, run_checks, steady, wait_frames,
                    wait_until)

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the sign-in and the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
SOLITAIRE_ITEM = games_menu_item('solitaire')
PANEL_PICTURE = (560, 290)     # inside the information panel's picture
ACES_AND_KINGS = (95, 97)      # the chooser's first tile (two decks)
ACES_UP = (95, 127)            # and the second (one deck)
KLONDIKE = (255, 427)          # Klondike's tile
FOUNDATION = (20 + 40, 22 + 60)  # inside the first foundation's outline
COLUMN_FOOT = [(140 + 92 * i + 6, 10 + 18 * i + 70) for i in range(7)]  # on each column's face-up card
STOCK = (350, 500)             # on the stock
WASTE_TOP = 436                # the waste's top edge; its card is 113 high
WASTE = (406 + 6, WASTE_TOP + 70)    # on the waste's top card (as COLUMN_FOOT measures a card)
# Along the foot of the waste card (inside the empty waste's outline, above
# its rim), and just under the card, above the menu bar (which starts at
# 561).
WASTE_FOOT = [(406 + x, WASTE_TOP + 104) for x in range(12, 64, 6)]
UNDER_WASTE = [(406 + x, WASTE_TOP + 113 + 4) for x in range(12, 64, 6)]
WASTE_GRIP = (446, 470)        # where a drag takes the waste's card
NEW_GAME = (742, 540)          # the table's New Game button, above the menu bar
SAME_DEAL = (400, 314)         # the new-game dialog's Same Deal
OPTIONS_MENU = (135, 577)      # the menu bar's third button
HELP_MENU = (243, 577)         # the fifth button: the Solitaire menu stands before it
RULES_ITEM = (276, 512)        # its Game rules and help entry
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_PAGE = (190, 470)     # inside the settings dialog
WINNABLE_BOX = (438, 195)      # Klondike's "Deal only games that can be won"
SETTINGS_OK = (515, 490)
NEW_DEAL = (400, 274)          # the new-game dialog's New Deal
# Across the search dialog's body, on four squares of the table's checkered
# felt in turn: the light squares alone never make all four parchment.
SEARCH_DIALOG = [(260, 300), (310, 300), (360, 300), (410, 300)]
# A grid over the columns: what the deal shows.
DEAL_GRID = [(x, y) for x in range(150, 780, 23) for y in range(20, 260, 17)]
# The tutorial panel, folded to its header: Klondike's foundations fill the
# table's corner, so it stands on the menu bar's free stretch and unfolds
# upward there (its foot on the window's), its topic boxes above it.
LESSON_PANEL = (272, 565)      # its top-left corner, folded
LESSON_HEADER = (LESSON_PANEL[0] + 40, LESSON_PANEL[1] + 18)
LESSON_FOLD = (LESSON_PANEL[0] + 28, 525)     # inside it only when unfolded (under the game's name)
LESSON_LINE = (LESSON_PANEL[0] + 28, 553)     # its second topic line, unfolded
TOPIC_BOX_INSIDE = (600, 461)  # the box's bottom margin, above the unfolded panel
TOPIC_BOX_FILL = (44, 130, 169)


def face_up_at(screen, point):
    """A face-up card lies where point is: a fifth of the card's face is
    white (a court card's picture leaves its corners and margins white; a
    back has none)."""
    picture = screen.shot()
    left, top = point[0] - 6, point[1] - 70
    samples = [(left + dx, top + dy) for dx in range(8, 64, 3) for dy in range(10, 100, 3)]
    return sum(1 for p in samples if white(screen.colour(p, picture))) >= len(samples) // 5
FELT = (29, 106, 59)           # the chooser's felt


def unchanged(screen, points):
    """A test that holds when the points show the colours they showed at its
    last call (kept in its colours)."""
    def test():
        picture = screen.shot()
        now = [screen.colour(p, picture) for p in points]
        same = now == test.colours
        test.colours = now
        return same

    test.colours = None
    return test


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def near(c, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(c, wanted))


def window_title(screen):
    out = subprocess.run(['xdotool', 'getwindowname', str(screen.window)], capture_output=True, text=True)
    return out.stdout.strip()


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def hover(self, point):
        subprocess.run(['xdotool', 'mousemove', '--window', str(self.window), str(point[0]), str(point[1])],
                       check=False)


def solitaire(bin_folder, work, part):
    with recording_opener(work) as record, \
            main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        if part == 1:
            chooser_and_klondike(screen, record, bin_folder)
        else:
            more_games(screen)
        check(process.poll() is None, 'the program is still running')


def chooser_and_klondike(screen, record, bin_folder):

    # Games > Solitaire: the chooser.
    check(open_menu(screen, GAMES_MENU, SOLITAIRE_ITEM), 'the Games menu opens')
    screen.shot('games-menu')
    screen.click(SOLITAIRE_ITEM)
    check(screen.wait((60, 40), lambda c: near(c, FELT, 45), 20.0), 'Solitaire opens the chooser')
    # The panel's picture once it stands still under the first tile,
    # then until it changes under the second.
    looks = [None]

    def still():
        now = screen.colour(PANEL_PICTURE)
        same = looks[0] is not None and near(now, looks[0], 5)
        looks[0] = now
        return same

    screen.hover(ACES_AND_KINGS)
    wait_until(still, 5.0)
    first = screen.colour(PANEL_PICTURE, screen.shot('chooser'))
    screen.hover(ACES_UP)
    wait_until(lambda: not near(screen.colour(PANEL_PICTURE), first, 20), 5.0)
    second = screen.colour(PANEL_PICTURE, screen.shot('chooser-aces-up'))
    check(not near(first, second, 20), 'another tile under the pointer changes the panel\'s picture (%s, %s)'
          % (first, second))

    chooser_previews(screen, bin_folder)

    # Klondike's tile: its table.
    screen.click(KLONDIKE)
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Klondike opens with its getting-started page')
    screen.click(DONE)
    check(wait_until(lambda: 'Klondike' in window_title(screen), 10.0),
          'the window is named after Klondike (%s)' % window_title(screen))
    check(wait_until(lambda: all(face_up_at(screen, p) for p in COLUMN_FOOT), 20.0),
          'a face-up card lies at the foot of each of the seven columns')
    screen.shot('klondike')
    lesson_panel(screen)
    rules_at_the_table(screen, record)
    statistics_page(screen)
    games_menu_and_escape(screen)
    play_klondike(screen)
    play_family(screen)
    play_open_games(screen)
    play_removal_games(screen)


# The information panel's picture: where it stands, and the variants whose
# miniatures are looked for in it (name, chooser place, picture number):
# tables of different shapes, one of them an arcade game's on its own cloth.
PREVIEW = (517, 250, 240, 180)
PREVIEWS = [('Klondike', 27, 3101526), ('FreeCell', 23, 3101522), ('Pyramid', 33, 3101532),
            ('Spider', 39, 3101538), ('Three Towers', 46, 3101545)]


def png_rows(path):
    """A PNG file of 8-bit RGB or RGBA pixels (as pellor-texview writes them)
    as rows of (r, g, b) tuples: zlib and the five row filters."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b'', 0, 0, 4
    while pos < len(data):
        length = struct.unpack('>I', data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError('%s: not 8-bit RGB or RGBA' % path)
            channels = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def preview_of(bin_folder, work, number):
    """The built picture as the chooser's panel should show it."""
    tex = os.path.join(bin_folder, '..', 'data', 'card-games', 'loose', '%d.tex' % number)
    out = os.path.join(work, 'preview-%d.png' % number)
    run(os.path.join(bin_folder, 'pellor-texview'), tex, '-b', '000000', '-o', out)
    return png_rows(out)


# Points inside the picture, clear of its rounded corners.
PREVIEW_POINTS = [(x, y) for x in range(6, PREVIEW[2] - 6, 4) for y in range(6, PREVIEW[3] - 6, 4)]


def differing(screen, picture, rows):
    """The share of the panel's points that differ from the picture."""
    return sum(1 for (x, y) in PREVIEW_POINTS
               if not near(screen.colour((PREVIEW[0] + x, PREVIEW[1] + y), picture), rows[y][x], 24)) \
        / len(PREVIEW_POINTS)


def chooser_previews(screen, bin_folder):
    """Each variant's tile under the pointer shows that variant's miniature
    of its table in the panel, pixel for pixel, and no other's."""
    expected = {number: preview_of(bin_folder, screen.work, number) for _, _, number in PREVIEWS}
    for name, place, number in PREVIEWS:
        screen.hover(chooser_tile(place))
        shown = [None]

        def matches():
            shown[0] = screen.shot()
            return differing(screen, shown[0], expected[number]) < 0.02

        check(wait_until(matches, 5.0), 'the panel shows %s\'s table (%.0f %% of it differs from the picture)'
              % (name, 100 * differing(screen, shown[0], expected[number])))
        screen.shot('chooser-' + name.lower().replace(' ', '-'))
        others = [differing(screen, shown[0], rows) for other, rows in expected.items() if other != number]
        check(min(others) > 0.15, '%s\'s panel is unlike the other tables (%.0f %% differs at least)'
              % (name, 100 * min(others)))


def more_games(screen):
    """The second half, on a program of its own so that the two halves run
    side by side: Klondike's table first, as a player comes to it, then the
    step, grid, Euchre, two-deck and arcade games, Best 21 and the
    winnable deals."""
    check(open_menu(screen, GAMES_MENU, SOLITAIRE_ITEM), 'the Games menu opens')
    screen.click(SOLITAIRE_ITEM)
    check(screen.wait((60, 40), lambda c: near(c, FELT, 45), 20.0), 'Solitaire opens the chooser')
    screen.click(KLONDIKE)
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Klondike opens with its getting-started page')
    screen.click(DONE)
    check(wait_until(lambda: all(face_up_at(screen, p) for p in COLUMN_FOOT), 20.0),
          'a face-up card lies at the foot of each of the seven columns')
    play_step_games(screen)
    play_grid_games(screen)
    play_euchre(screen)
    play_two_deck_games(screen)
    play_arcade_games(screen)
    play_best_21(screen)
    # Last: the winnable-deals option stays ticked on Klondike's page.
    back_to_klondike(screen)
    winnable_deal(screen)
    winnable_freecell(screen)
    winnable_canfield(screen)
    winnable_pyramid_cancelled(screen)


def lesson_panel(screen):
    """The tutorial panel unfolds under the pointer and folds when it
    leaves; a click on it unfolds it too; the pointer on a topic line opens
    the variant's text in a box beside it."""
    away = (400, 330)
    screen.hover(away)
    folded = screen.colour(LESSON_FOLD)
    screen.hover(LESSON_HEADER)
    check(screen.wait(LESSON_FOLD, parchment, 5.0), 'the tutorial panel unfolds under the pointer (%s before)'
          % (folded,))
    screen.shot('lesson-panel')
    screen.hover(LESSON_LINE)
    check(screen.wait(TOPIC_BOX_INSIDE, lambda c: near(c, TOPIC_BOX_FILL, 30), 5.0),
          'a topic line opens its text in a box beside the panel')
    screen.shot('lesson-topic')
    screen.hover(away)
    check(screen.wait(LESSON_FOLD, lambda c: not parchment(c), 5.0), 'the panel folds when the pointer leaves')
    screen.click(LESSON_HEADER)
    check(screen.wait(LESSON_FOLD, parchment, 5.0), 'a click on the panel unfolds it')
    screen.hover(away)
    check(screen.wait(LESSON_FOLD, lambda c: not parchment(c), 5.0), 'and it folds again')


def rules_at_the_table(screen, record):
    """The rules command opens the Solitaire page at the variant's own
    section, handed over as a file address."""
    check(open_menu(screen, HELP_MENU, RULES_ITEM), 'the Help menu opens at the table')
    screen.click(RULES_ITEM)
    check(wait_until(lambda: opened_pages(record), 10.0), 'Game rules and help asks the desktop opener for a page')
    pages = opened_pages(record)
    check(len(pages) == 1 and pages[0].startswith('file:///') and pages[0].endswith('/help/3101000.html#klondike'),
          "the page asked for is the Solitaire page at Klondike's section (%s)" % pages)
    if pages and pages[0].startswith('file://'):
        page = urllib.parse.unquote(pages[0][len('file://'):].split('#')[0])
        check(os.path.isfile(page), 'and it stands beside the program')


# The statistics dialog (520 x 428, centred): the right end of its "Game
# types:" caption, the first row of the variants' list, and its Cancel.
STATISTICS = (140, 86)
GAME_TYPES_END = (STATISTICS[0] + 268 + 62, STATISTICS[1] + 158, STATISTICS[0] + 268 + 100, STATISTICS[1] + 176)
FIRST_LIST_ROW = (STATISTICS[0] + 268 + 7, STATISTICS[1] + 222 + 8, STATISTICS[0] + 268 + 200, STATISTICS[1] + 222 + 24)
# The players' list's first row, left of the page.
FIRST_PLAYER_ROW = (STATISTICS[0] + 16 + 7, STATISTICS[1] + 60 + 8, STATISTICS[0] + 16 + 200, STATISTICS[1] + 60 + 24)
STATISTICS_CANCEL = (515, 490)


def statistics_page(screen):
    """The player menu's Statistics at the table: the Solitaire page shows
    "Game types:" whole, and the players' list and the variants' list from
    their first rows."""
    check(open_menu(screen, PLAYER_MENU, STATISTICS_ITEM), 'the player menu opens')
    screen.click(STATISTICS_ITEM)
    check(screen.wait(DIALOG, parchment), 'Statistics opens its dialog')
    # The page's lines are written a moment after its frame shows. The
    # first rows hold the player and the chosen variant on their markers:
    # not the lists' plain white.
    def first_row_used(row):
        picture = screen.shot()
        x0, y0, x1, y1 = row
        return sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
                   if not white(screen.colour((x, y), picture))) > 200

    check(wait_until(lambda: first_row_used(FIRST_LIST_ROW), 10.0),
          "the statistics page lists a variant on its list's first row")
    check(first_row_used(FIRST_PLAYER_ROW), "the players' list shows the player on its first row")
    picture = screen.shot('statistics')
    check(dark_pixels(screen, picture, GAME_TYPES_END) > 10, '"Game types:" shows whole (%d dark pixels at its end)'
          % dark_pixels(screen, picture, GAME_TYPES_END))
    screen.click(STATISTICS_CANCEL)
    check(screen.wait(DIALOG, lambda c: not parchment(c)), 'Cancel closes it')


def deal_picture(screen):
    picture = screen.shot()
    return [screen.colour(p, picture) for p in DEAL_GRID]


def undo(screen):
    """Ctrl+Z; the first undo of a game may ask whether to give up the game's
    rewards: OK it."""
    screen.key('ctrl+z')
    def asked():
        picture = screen.shot()
        return parchment(screen.colour(DIALOG, picture)) or parchment(screen.colour(QUESTION, picture))

    if wait_until(asked, 2.0):
        screen.shot('undo-warning')
        screen.key('Return')
        wait_until(lambda: not asked(), 5.0)


def menu_shows(screen, entry):
    """An open menu's body round the entry (as open_menu looks for it)."""
    picture = screen.shot()
    points = [(entry[0] + dx, entry[1] + dy) for dx in (-24, 0, 24) for dy in (-5, 0, 5)]
    return sum(near(screen.colour(p, picture), MENU_BODY, 8) for p in points) * 3 >= len(points)


def games_menu_and_escape(screen):
    """The table's Games menu shows its first entry, Main Menu, on the
    screen; Escape closes it. The first click after that must land: the
    next step's one stock click has to turn a card."""
    check(open_menu(screen, GAMES_MENU, MAIN_SCREEN_ITEM), 'the table\'s Games menu shows Main Menu')
    screen.shot('games-menu-at-the-table')
    screen.key('Escape')
    check(wait_until(lambda: not menu_shows(screen, MAIN_SCREEN_ITEM), 5.0), 'Escape closes the Games menu')
    screen.shot('games-menu-closed')


def play_klondike(screen):
    """Moves at Klondike's table with the mouse and the keyboard."""
    dealt = deal_picture(screen)
    picture = screen.shot()
    foot = [screen.colour(p, picture) for p in WASTE_FOOT]
    under = [screen.colour(p, picture) for p in UNDER_WASTE]
    screen.click(STOCK)
    check(wait_until(lambda: face_up_at(screen, WASTE), 10.0), 'a stock click turns a card onto the waste')
    picture = screen.shot('stock-click')
    # The card covers the row of its bottom edge and leaves the table under
    # it as it was: the whole card stands above the menu bar.
    # Most points, not all: at a point the card's print may match the
    # table it covers.
    changed = sum(1 for p, c in zip(WASTE_FOOT, foot) if not near(screen.colour(p, picture), c, 20))
    check(changed * 3 >= len(foot) * 2, "the waste card's foot shows (%d of %d points)" % (changed, len(foot)))
    check(all(near(screen.colour(p, picture), c, 10) for p, c in zip(UNDER_WASTE, under)),
          'the waste card ends above the menu bar')
    undo(screen)
    check(wait_until(lambda: not face_up_at(screen, WASTE), 10.0), 'Ctrl+Z takes it back: the waste is empty again')

    # A card dragged from the waste to the first column: it lands there or
    # comes back to the waste, and the table goes on.
    screen.click(STOCK)
    check(wait_until(lambda: face_up_at(screen, WASTE), 10.0), 'the stock turns the card again')
    drag(screen.window, WASTE_GRIP, (140 + 40, 10 + 6))
    pause(1.0)
    landed = not face_up_at(screen, WASTE)
    screen.shot('dragged')
    check(landed or face_up_at(screen, WASTE), 'the dragged card lies on a column or back on the waste')
    if landed:
        undo(screen)
        check(wait_until(lambda: face_up_at(screen, WASTE), 10.0), 'Ctrl+Z brings the card back to the waste')
    undo(screen)
    pause(1.0)

    # New Game, Same Deal: the same cards in the same places.
    screen.click(NEW_GAME)
    check(screen.wait(SAME_DEAL, parchment, 10.0) or screen.wait((SAME_DEAL[0], SAME_DEAL[1] - 30), parchment, 2.0),
          'New Game opens the new-game dialog')
    screen.shot('new-game')
    screen.click(SAME_DEAL)
    check(wait_until(lambda: deal_picture(screen) == dealt, 20.0), 'Same Deal deals the same picture again')
    screen.shot('same-deal')

    # Save, play on, restore: the table comes back.
    screen.click(STOCK)
    check(wait_until(lambda: face_up_at(screen, WASTE), 10.0), 'the stock turns a card before saving')
    pause(0.5)
    saved = deal_picture(screen)
    waste = screen.colour(WASTE)
    check(choose_from_player_menu(screen, SAVE_ITEM), 'Save opens the save dialog')
    screen.type('Morning')
    pause(0.5)
    screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK saves and closes it')
    pause(0.5)
    for _ in range(3):
        screen.click(STOCK)
        pause(0.5)
    check(choose_from_player_menu(screen, RESTORE_ITEM), 'Restore opens the restore dialog')
    pause(0.5)
    screen.key('Return')
    if screen.wait(QUESTION, parchment, 3.0):
        screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK restores the game and closes it')
    check(wait_until(lambda: deal_picture(screen) == saved and near(screen.colour(WASTE), waste, 10), 20.0),
          'the restored table is the saved one')
    screen.shot('restored')


def winnable_deal(screen, box=WINNABLE_BOX, feet=COLUMN_FOOT, name='Klondike'):
    """Options > Game Settings: the winnable-deals box and OK; a new deal
    searches behind its dialog, then deals."""
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
    screen.click(GAME_SETTINGS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the %s page' % name)
    screen.click(box)
    pause(0.5)
    screen.shot('winnable-option-' + name.lower())
    screen.click(SETTINGS_OK)
    pause(1.0)
    # A game under way asks before it starts again with the new rules.
    if screen.wait(QUESTION, parchment, 2.0) or screen.wait(DIALOG, parchment, 1.0):
        screen.shot('restart-question')
        screen.key('Return')
    def searching():
        picture = screen.shot()
        return all(parchment(screen.colour(p, picture)) for p in SEARCH_DIALOG)

    # An untouched deal starts again at once; a busy machine may take a few
    # seconds to show the search.
    if not wait_until(searching, 8.0):
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes the page')
        screen.click(NEW_GAME)
        check(screen.wait(SAME_DEAL, parchment, 10.0), 'New Game opens the new-game dialog')
        screen.click(NEW_DEAL)
    check(wait_until(searching, 10.0), 'a new %s deal shows the search dialog' % name)
    screen.shot('search-found-' + name.lower())
    check(wait_until(lambda: not searching(), 10.0), 'the dialog closes after its pause')
    check(wait_until(lambda: all(face_up_at(screen, p) for p in feet), 20.0),
          'and the found deal lies on the table (%d columns)' % len(feet))
    screen.shot('winnable-deal-' + name.lower())


# FreeCell's "Deal only games that can be won" (its first option, under the
# two boxes every page has) and the foot of each of its eight columns.
FREECELL_WINNABLE_BOX = (190, 245)
FREECELL_CORNER = (85, 115 + 6 * 18)   # a face-up card of its first column
FREECELL_FEET = [(x + 6, 115 + 18 * (6 if i < 4 else 5) + 70)   # as card_at measures a card
                 for i, x in enumerate((85, 163, 241, 319, 398, 476, 555, 633))]


def winnable_freecell(screen):
    """FreeCell from the chooser, its winnable-deals box ticked: the search
    dialog, then a dealt table of eight columns."""
    open_dealt_table(screen, 'FreeCell', 23, FREECELL_CORNER)
    check(wait_until(lambda: all(face_up_at(screen, p) for p in FREECELL_FEET), 20.0), 'FreeCell is dealt')
    winnable_deal(screen, FREECELL_WINNABLE_BOX, FREECELL_FEET, 'FreeCell')


# Pyramid's options page: "All cards to win", "No reserve", "No waste pile"
# and "Deal only games that can be won" (options 1 to 4, under "Covered
# down"), and a face-up card of its bottom row.
PYRAMID_HARDEST_BOXES = [(190, 245 + 25 * k) for k in (1, 2, 3, 4)]
PYRAMID_CORNER = (363 - 6 * 40, 26 + 6 * 40)


def winnable_pyramid_cancelled(screen):
    """Pyramid with its hardest rules and the winnable-deals box ticked: a
    new deal shows the search dialog; Escape closes it at once and the game
    deals its own shuffle."""
    open_dealt_table(screen, 'Pyramid', 33, PYRAMID_CORNER)
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
    screen.click(GAME_SETTINGS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Pyramid page')
    for box in PYRAMID_HARDEST_BOXES:
        screen.click(box)
        pause(0.3)
    screen.shot('winnable-option-pyramid')
    screen.click(SETTINGS_OK)
    pause(1.0)
    if screen.wait(QUESTION, parchment, 2.0) or screen.wait(DIALOG, parchment, 1.0):
        screen.key('Return')

    def searching():
        picture = screen.shot()
        return all(parchment(screen.colour(p, picture)) for p in SEARCH_DIALOG)

    if not wait_until(searching, 8.0):
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes the page')
        screen.click(NEW_GAME)
        check(screen.wait(SAME_DEAL, parchment, 10.0), 'New Game opens the new-game dialog')
        screen.click(NEW_DEAL)
    check(wait_until(searching, 10.0), 'a new Pyramid deal with its hardest rules shows the search dialog')
    screen.shot('search-pyramid')
    screen.key('Escape')
    check(wait_until(lambda: not searching(), 5.0), 'Escape closes the search dialog')
    check(wait_until(lambda: face_up_at(screen, card_at(PYRAMID_CORNER)), 20.0),
          'and the game deals its own shuffle')
    screen.shot('search-cancelled-pyramid')


# Canfield's "Deal only games that can be won" (its third option, under the
# two boxes every page has) and a face-up card on each of its four piles and
# on its reserve (as card_at measures a card).
CANFIELD_WINNABLE_BOX = (190, 295)
CANFIELD_FEET = [(234 + 85 * i + 6, 124 + 70) for i in range(4)] + [(77 + 6, 74 + 70)]


def winnable_canfield(screen):
    """Canfield from the chooser, its winnable-deals box ticked: the search
    dialog, then a dealt table with its reserve."""
    open_from_chooser(screen, 'Canfield', (93, 427))
    check(wait_until(lambda: 'Canfield' in window_title(screen), 20.0),
          'the window is named after Canfield (%s)' % window_title(screen))
    check(wait_until(lambda: all(face_up_at(screen, p) for p in CANFIELD_FEET), 20.0), 'Canfield is dealt')
    winnable_deal(screen, CANFIELD_WINNABLE_BOX, CANFIELD_FEET, 'Canfield')


# Klondike's family: name, chooser tile, points on face-up cards of its
# piles (as COLUMN_FOOT measures a card; clear of the tutorial panel in the
# top left corner), the stock (or None) and points whose picture a stock
# click changes.
FAMILY = [
    ('Bristol', (93, 367), [(206 + 6, 12 + 36 + 70), (598 + 6, 12 + 36 + 70)], (152, 457),
     [(272 + 30, 424 + 40), (362 + 30, 424 + 40), (452 + 30, 424 + 40)]),
    ('Canfield', (93, 427), [(234 + 6, 124 + 70), (234 + 6, 4 + 70)], (98, 430), [(76 + 30, 254 + 40)]),
    ('Eagle Wing', (255, 97), [(318 + 6, 163 + 70), (233 + 6, 18 + 70)], (168, 449), [(233 + 30, 418 + 40)]),
    ('Scorpion', (398, 217), [(282 + 6, 3 + 17 * 6 + 70), (442 + 6, 3 + 17 * 6 + 70)], (41, 423),
     [(41, 423), (122 + 30, 3 + 17 * 7 + 40)]),
    ('Spiderette', (398, 367), [(279 + 6, 9 + 34 + 70), (611 + 6, 9 + 34 + 70)], (40, 430),
     [(40, 430), (113 + 30, 9 + 17 * 3 + 40)]),
    ('Strategy', (398, 397), [(92 + 6, 393 + 70), (365 + 6, 395 + 70)], None, []),
    ('Yukon', (398, 517), [(231 + 6, 6 + 17 * 6 + 70), (559 + 6, 6 + 17 * 10 + 70)], None, []),
]


def play_family(screen):
    for number, (name, tile, firsts, stock, fed) in enumerate(FAMILY):
        # The first is picked from the table itself: its Games > Solitaire
        # leads to the chooser.
        open_from_chooser(screen, name, tile, from_table=number == 0)
        pause(1.0)
        check(wait_until(lambda: name in window_title(screen), 20.0),
              'the window is named after %s (%s)' % (name, window_title(screen)))
        check(wait_until(lambda: all(face_up_at(screen, p) for p in firsts), 20.0),
              'face-up cards stand at the first piles of %s' % name)
        screen.shot(name.lower().replace(' ', '-'))
        if stock:
            # A grid around each point: a new card's corner or the stock's edge.
            grid = [(x + dx, y + dy) for x, y in fed for dx in range(-24, 25, 8) for dy in range(-36, 37, 8)]
            # The deal ends with the stock laid down: wait for a still table
            # with something other than felt where the stock lies.
            still = unchanged(screen, grid + [stock])
            wait_until(lambda: still() and not near(still.colours[-1], FELT, 45), 15.0)
            picture = screen.shot()
            before = [screen.colour(p, picture) for p in grid]

            def changed():
                now = screen.shot()
                return [screen.colour(p, now) for p in grid] != before

            check(click_until(screen, stock, changed), 'a stock click changes the picture of %s' % name)


# The open games: the title's name, the chooser position of the tile and
# the place of a face-up card the deal lays (its top left corner).
OPEN_GAMES = [
    ("Baker's Dozen", 4, (73, 3 + 3 * 17)),
    ('Beleaguered Castle', 7, (55 + 5 * 17, 48)),
    ('Eight Off', 17, (20, 5 + 6 * 18)),
    ('Flower Garden', 20, (111, 11 + 4 * 17)),
    ('Fortress', 21, (44 + 5 * 20, 4)),
    ('FreeCell', 23, (85, 115 + 6 * 18)),
    ('La Belle Lucie', 28, (33, 4 + 2 * 20)),
    ('Penguin', 31, (127, 5 + 6 * 18)),
    ('Sea Haven Towers', 36, (10, 130 + 4 * 17)),
    ('Shamrocks', 37, (30 + 2 * 20, 29)),
]
# The in-game Games menu's first entry, Main Menu: above the PellorBucks
# and Tutorials entries, each with its separator, and Pellor Casino.
MAIN_SCREEN_ITEM = (84, games_menu_item(games_menu_order()[0], at_table=True)[1] - 112)
SOLITAIRE_AT_TABLE = games_menu_item('solitaire', at_table=True)
LEAVE_YES = (332, 364)         # "Leave the Game?": Yes
REDEAL = (358 + 42, 547 + 6)    # on La Belle Lucie's redeal button, above the menu bar
FANS_GRID = [(x, y) for x in range(40, 680, 23) for y in range(10, 400, 19)]


def chooser_tile(position):
    """The chooser's tile of a position: three columns of fifteen."""
    return (95 + 155 * ((position - 1) // 15), 97 + 30 * ((position - 1) % 15))


def card_at(corner):
    """The point face_up_at measures a card by, for the card's corner."""
    return (corner[0] + 6, corner[1] + 70)


def open_dealt_table(screen, title, position, corner):
    """The tile at a chooser position opens its table: the window is named
    after the game and the deal lays a face-up card at a card corner."""
    open_from_chooser(screen, title, chooser_tile(position))
    check(wait_until(lambda: title in window_title(screen), 20.0),
          'the window is named after %s (%s)' % (title, window_title(screen)))
    check(wait_until(lambda: face_up_at(screen, card_at(corner)), 20.0), '%s deals a face-up card at its first pile' % title)
    screen.shot(title.lower().replace(' ', '-').replace("'", ''))


# FreeCell's table: the last column's top card (the seventh column holds
# six), the first free cell (its card's top left corner), and the tutorial
# panel's close button, on the panel (0, 336) left of the first column.
FREECELL_LAST_TOP = (633 + 40, 115 + 5 * 18 + 60)
FREECELL_CELL = (85, 3)
FREECELL_PANEL_CLOSE = (124 + 10, 336 + 3 + 10)
FREECELL_PANEL_HEADER = [(x, 336 + y) for x in range(10, 120, 12) for y in (6, 16, 26)]
# Where a card held 5 pixels in from its left edge and 103 down (10 above its
# foot) lies with the pointer on the close button: its foot reaches past the
# panel's right edge, under the second column's foot.
FREECELL_HOLD = (5, 103)
FREECELL_HELD_FOOT = [(x, y) for x in range(172, 200, 6) for y in range(341, 356, 4)]


def freecell_drag_over_the_panel(screen):
    """A card in a free cell, dragged onto the tutorial panel's close button
    beside the first column, follows the pointer there: the button does not
    light up under the held card, and letting go there does not close the
    panel."""
    check(steady(unchanged(screen, DEAL_GRID), 1.0, 20.0) and face_up_at(screen, card_at((633, 115 + 5 * 18))), 'FreeCell\'s deal has come to rest')
    cell_grip = (FREECELL_CELL[0] + 40, FREECELL_CELL[1] + 60)
    drag(screen.window, FREECELL_LAST_TOP, cell_grip)
    check(wait_until(lambda: face_up_at(screen, card_at(FREECELL_CELL)), 5.0),
          'a card dragged from the last column lies in the first free cell')
    screen.hover((700, 450))
    # The pointer's move taken and drawn, and whatever it lit gone out.
    wait_frames()
    steady(unchanged(screen, FREECELL_HELD_FOOT + FREECELL_PANEL_HEADER), 0.5, 10.0)
    before = screen.shot()
    felt = [screen.colour(p, before) for p in FREECELL_HELD_FOOT]
    check(not any(white(c) for c in felt), 'the felt shows under the second column\'s foot')
    close = [screen.colour((FREECELL_PANEL_CLOSE[0] + dx, FREECELL_PANEL_CLOSE[1] + dy), before)
             for dx in range(-6, 7, 3) for dy in range(-6, 7, 3)]
    header = [screen.colour(p, before) for p in FREECELL_PANEL_HEADER]
    start = (FREECELL_CELL[0] + FREECELL_HOLD[0], FREECELL_CELL[1] + FREECELL_HOLD[1])
    run('xdotool', 'mousemove', '--window', screen.window, str(start[0]), str(start[1]))
    time.sleep(0.1)
    run('xdotool', 'mousedown', '1')
    try:
        steps = 8
        for k in range(1, steps + 1):
            x = start[0] + (FREECELL_PANEL_CLOSE[0] - start[0]) * k // steps
            y = start[1] + (FREECELL_PANEL_CLOSE[1] - start[1]) * k // steps
            run('xdotool', 'mousemove', '--window', screen.window, str(x), str(y))
            time.sleep(0.03)

        def foot_held():
            picture = screen.shot()
            foot = [screen.colour(p, picture) for p in FREECELL_HELD_FOOT]
            # The card's foot covers the felt seen there. Which card it is
            # the deal decides: a ten's last pips and its turned index cover
            # the foot's white margin at 8 of these 20 points, so the points
            # are read as no longer felt rather than as white.
            return sum(1 for c, was in zip(foot, felt) if not near(c, was, 40)) >= len(foot) * 2 // 3

        check(wait_until(foot_held, 10.0),
              'the card held from the free cell follows the pointer onto the panel\'s close button')
        # A button lit by the pointer over it would show within a few frames.
        wait_frames(6)
        held = screen.shot('freecell-card-held-over-the-panel')
        now = [screen.colour((FREECELL_PANEL_CLOSE[0] + dx, FREECELL_PANEL_CLOSE[1] + dy), held)
               for dx in range(-6, 7, 3) for dy in range(-6, 7, 3)]
        check(all(near(a, b, 12) for a, b in zip(now, close)), 'the close button does not light up under the held card')
    finally:
        run('xdotool', 'mouseup', '1')
    screen.hover((700, 450))
    # The card let go goes back to its cell; the panel would close at once.
    wait_frames()
    steady(unchanged(screen, FREECELL_PANEL_HEADER + FREECELL_HELD_FOOT + [card_at(FREECELL_CELL)]), 1.0, 20.0)
    after = screen.shot('freecell-card-let-go-over-the-panel')
    check(all(near(screen.colour(p, after), c, 12) for p, c in zip(FREECELL_PANEL_HEADER, header)),
          'letting go over the close button leaves the panel open')


def play_open_games(screen):
    """Each open game's tile in the chooser opens its table with its cards
    dealt; FreeCell's card from a free cell follows the pointer over the
    tutorial panel; La Belle Lucie's redeal lays the fans out again."""
    for title, position, corner in OPEN_GAMES:
        open_dealt_table(screen, title, position, corner)
        if title == 'FreeCell':
            freecell_drag_over_the_panel(screen)
        if title == 'La Belle Lucie':
            picture = screen.shot()
            fans = [screen.colour(p, picture) for p in FANS_GRID]
            def fans_now():
                now = screen.shot()
                return [screen.colour(p, now) for p in FANS_GRID]

            check(click_until(screen, REDEAL, lambda: fans_now() != fans),
                  'the redeal button lays the fans out again')
            screen.shot('redealt')


# The removal games: the title's name, the chooser position of the tile and
# the place of a face-up card the deal lays (its top left corner).
REMOVAL_GAMES = [
    ('Baroness', 5, (57 + 2 * 90, 68)),
    ('Gaps', 25, (61 + 5 * 50, 149)),
    ('Nestor', 30, (129, 15 + 6 * 30)),
    ('Pyramid', 33, (363 - 6 * 40, 26 + 6 * 40)),
    ('Triplets', 44, (146 + 2 * 20, 174)),
]
PYRAMID_BOTTOM_CARD = (363 + 37, 26 + 6 * 40 + 60)   # on a card of the pyramid's bottom row


def play_removal_games(screen):
    """Each removal game's tile in the chooser opens its table with its
    cards dealt; in Pyramid a click on a bottom-row card chooses it (its
    mark darkens it) or, a king, sends it away."""
    for title, position, corner in REMOVAL_GAMES:
        open_dealt_table(screen, title, position, corner)
        if title == 'Pyramid':
            before = screen.colour(PYRAMID_BOTTOM_CARD, screen.shot())
            check(click_until(screen, PYRAMID_BOTTOM_CARD,
                              lambda: not near(screen.colour(PYRAMID_BOTTOM_CARD, screen.shot()), before, 12)),
                  'a click on a card of the bottom row changes the picture there')


# The single-foundation and step games: the title's name, the chooser
# position of the tile and the place of a face-up card the deal lays (its
# top left corner).
STEP_GAMES = [
    ('Aces Up', 2, (227, 10)),
    ('Betsy Ross', 8, (599, 44)),
    ('Calculation', 11, (713, 10)),
    ('Clock', 13, (417, 226)),
    ('Eliminator', 18, (117, 20 + 12 * 25)),
    ('Four Seasons', 24, (501, 80)),
    ('Golf', 26, (110, 12 + 4 * 32)),
]
GOLF_STOCK = (315 + 20, 457 + 30)   # on Golf's stock
GOLF_FOUNDATION = (412, 456)        # the corner of Golf's foundation
UNDO_BUTTON = (17 + 42, 527 + 14)   # on the table's Undo button
BUTTON_GOLD = (227, 189, 85)


def undo_button(c):
    """The Undo button: gold, or light grey while there is nothing to undo."""
    return min(c) > 190 or near(c, BUTTON_GOLD, 50)


def play_step_games(screen):
    """Each step game's tile opens its table, named after it, with a
    face-up card dealt; Golf's stock turns a card onto the foundation and
    shows Undo, which Clock's table has not."""
    for title, position, corner in STEP_GAMES:
        open_dealt_table(screen, title, position, corner)
        if title == 'Clock':
            check(not undo_button(screen.colour(UNDO_BUTTON)), 'Clock has no Undo button')
        if title == 'Golf':
            check(wait_until(lambda: undo_button(screen.colour(UNDO_BUTTON)), 10.0), 'Golf shows its Undo button')
            check(not face_up_at(screen, card_at(GOLF_FOUNDATION)), 'Golf\'s foundation starts empty')
            check(click_until(screen, GOLF_STOCK, lambda: face_up_at(screen, card_at(GOLF_FOUNDATION))),
                  'a stock click turns a card onto Golf\'s foundation')


# The grid games: Cribbage Square's tile, its next card and its first cell
# (top left corners).
CRIBBAGE_SQUARE = 15
CRIB_NEXT_CARD = (532, 140)
CRIB_FIRST_CELL = (110, 78)


def play_grid_games(screen):
    """Cribbage Square's tile opens its table with a card turned up beside
    the empty square; a drag of that card onto the square's first cell
    fills the cell."""
    open_dealt_table(screen, 'Cribbage Square', CRIBBAGE_SQUARE, CRIB_NEXT_CARD)
    check(not face_up_at(screen, card_at(CRIB_FIRST_CELL)), 'the square starts empty')
    grip = (CRIB_NEXT_CARD[0] + 40, CRIB_NEXT_CARD[1] + 20)
    to = (CRIB_FIRST_CELL[0] + 40, CRIB_FIRST_CELL[1] + 20)
    for _ in range(3):
        drag(str(screen.window), grip, to)
        if wait_until(lambda: face_up_at(screen, card_at(CRIB_FIRST_CELL)), 5.0):
            break
    check(face_up_at(screen, card_at(CRIB_FIRST_CELL)), 'a drag of the next card fills the first cell')
    screen.shot('cribbage-square')
# Euchre solitaire: its chooser position, the corner of the player's first
# card, a point of the pass/order dialog clear of its controls, its Order
# It Up button and the trump picture's middle.
EUCHRE_POSITION = 19
EUCHRE_FIRST_CARD = (182, 350)
EUCHRE_DIALOG = (327 + 160, 175 + 110)
EUCHRE_ORDER = (327 + 17 + 60, 175 + 58 + 14)
EUCHRE_TRUMP = (739 + 25, 4 + 32)


def play_euchre(screen):
    """Euchre's tile opens its table with the player's five cards dealt and
    the pass/order dialog standing at (327, 175); Order It Up closes it and
    shows the trump picture in the top right corner."""
    open_dealt_table(screen, 'Euchre', EUCHRE_POSITION, EUCHRE_FIRST_CARD)
    check(screen.wait(EUCHRE_DIALOG, parchment, 10.0), 'the pass/order dialog opens after the deal')
    # The trump picture's area, not one point of it: some suits' pictures
    # are near the table's colour at any one point.
    area = [(x, y) for x in range(EUCHRE_TRUMP[0] - 22, EUCHRE_TRUMP[0] + 23, 4)
            for y in range(EUCHRE_TRUMP[1] - 28, EUCHRE_TRUMP[1] + 25, 4)]
    picture = screen.shot()
    before = [screen.colour(p, picture) for p in area]

    def trump_shows():
        now = screen.shot()
        return sum(1 for p, c in zip(area, before) if not near(screen.colour(p, now), c, 20)) >= 10

    check(click_until(screen, EUCHRE_ORDER, lambda: not parchment(screen.colour(EUCHRE_DIALOG))),
          'Order It Up closes the dialog')
    check(wait_until(trump_shows, 15.0), 'the trump picture shows')
    screen.shot('euchre-trump')
# The two-deck games: Forty Thieves' tile opens its table with four face-up
# cards in each column; a stock click turns a card onto the flip pile.
FORTY_THIEVES = 22                    # its chooser position
FORTY_THIEVES_COLUMN = (11 + 78 * 5, 120 + 3 * 17)   # the corner of column 5's top card
FORTY_THIEVES_STOCK = (318 + 20, 460 + 30)
FORTY_THIEVES_FLIP = (408, 458)       # the corner of the flip pile's card


# The other two-deck games: the title, the chooser position and a face-up
# card the deal lays (its top left corner); Sultan's stock and flip pile.
TWO_DECK_GAMES = [
    ('Aces and Kings', 1, (403 + 98, 380)),    # the second one-card column
    ('Alhambra', 3, (47, 180)),                # the first reserve
    ('Batsford', 6, (167, 10 + 2 * 16)),       # the third column, below its two backs
    ('Sultan', 42, (172, 20)),                 # the divan's first pile
    ('Terrace', 43, (42, 253)),                # the first column
]
SULTAN_STOCK = (57 + 30, 345 + 40)
SULTAN_FLIP = (57, 192)
ROLLOVER_BOX = (176, 188)             # "Name the piles under the pointer" on a solitaire's options page
AROUND_SULTAN_STOCK = [(x, y) for x in range(0, 320, 4) for y in range(250, 530, 4)]


def rollover_on_stock(screen):
    """Options > Game Settings: the rollover-help box and OK; then the
    pointer over the stock shows its count label beside it."""
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
    screen.click(GAME_SETTINGS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens Sultan\'s page')
    screen.click(ROLLOVER_BOX)
    pause(0.5)
    screen.shot('rollover-option')
    screen.click(SETTINGS_OK)
    pause(1.0)
    if screen.wait(QUESTION, parchment, 1.0):
        screen.key('Return')
    check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes the page')
    screen.hover((700, 300))
    pause(1.0)
    picture = screen.shot()
    away = [screen.colour(p, picture) for p in AROUND_SULTAN_STOCK]
    screen.hover(SULTAN_STOCK)

    def label():
        now = screen.shot()
        return sum(1 for p, c in zip(AROUND_SULTAN_STOCK, away) if not near(screen.colour(p, now), c, 30)) > 20

    check(wait_until(label, 10.0), 'with rollover help on, the pointer over the stock shows its count label')
    screen.shot('sultan-stock-label')


def play_two_deck_games(screen):
    open_dealt_table(screen, 'Forty Thieves', FORTY_THIEVES, FORTY_THIEVES_COLUMN)
    check(not face_up_at(screen, card_at(FORTY_THIEVES_FLIP)), 'Forty Thieves\' flip pile starts empty')
    check(click_until(screen, FORTY_THIEVES_STOCK, lambda: face_up_at(screen, card_at(FORTY_THIEVES_FLIP))),
          'a stock click turns a card onto Forty Thieves\' flip pile')
    for title, position, corner in TWO_DECK_GAMES:
        open_dealt_table(screen, title, position, corner)
        if title == 'Sultan':
            check(not face_up_at(screen, card_at(SULTAN_FLIP)), 'Sultan\'s flip pile starts empty')
            check(click_until(screen, SULTAN_STOCK, lambda: face_up_at(screen, card_at(SULTAN_FLIP))),
                  'a stock click turns a card onto Sultan\'s flip pile')
            rollover_on_stock(screen)
# The arcade games: Three Towers' tile in the chooser's arcade row, and a
# face-up card of its towers' bottom row.
THREE_TOWERS_TILE = (512 + 24, 85 + 12)
THREE_TOWERS_CARD = (82, 304)


def play_arcade_games(screen):
    """Three Towers' tile opens its timed table, named after it, with the
    towers dealt."""
    open_from_chooser(screen, 'Three Towers', THREE_TOWERS_TILE)
    check(wait_until(lambda: 'Three Towers' in window_title(screen), 20.0),
          'the window is named after Three Towers (%s)' % window_title(screen))
    check(wait_until(lambda: face_up_at(screen, card_at(THREE_TOWERS_CARD)), 20.0),
          'Three Towers deals a face-up card at the foot of its towers')
    screen.shot('three-towers')


# Best 21: its tile in the arcade row, its hand card and first column, the
# clock's decimal point, and the standings dialog (258 x 166, centred) with
# the lines between its three columns of captions (bonus, round, total).
BEST_21_TILE = (589, 127)
BEST_21_HAND = (162 + 40, 268 + 40)
BEST_21_COLUMN = (342 + 40, 221 + 30)
CLOCK_POINT = (231, 505)
POINT_GOLD = (255, 212, 90)
STANDINGS = (271, 217)
STANDINGS_GAPS = [(STANDINGS[0] + x, STANDINGS[1] + y) for x in (89, 169) for y in range(42, 70, 2)]


def play_best_21(screen):
    """Best 21's tile opens its timed table, whose clock shows its decimal
    point; hand cards dragged onto the first column bust it, the round ends
    and the standings show their three captions apart."""
    open_from_chooser(screen, 'Best 21', BEST_21_TILE)
    check(wait_until(lambda: 'Best 21' in window_title(screen), 20.0),
          'the window is named after Best 21 (%s)' % window_title(screen))
    check(wait_until(lambda: face_up_at(screen, card_at((162, 268))), 20.0), 'Best 21 turns up its hand card')
    check(near(screen.colour(CLOCK_POINT, screen.shot('best-21')), POINT_GOLD, 40),
          "the clock's decimal point shows (%s)" % (screen.colour(CLOCK_POINT),))

    def standings():
        # The paper below the totals and at both sides of the box: a
        # column's cards lie under its middle too.
        picture = screen.shot()
        return all(parchment(screen.colour((STANDINGS[0] + dx, STANDINGS[1] + dy), picture))
                   for dx, dy in ((129, 110), (15, 70), (235, 70)))

    # The standings count as up when they hold: a card on its way to the
    # column passes their middle too.
    ended = False
    for _ in range(12):
        drag(screen.window, BEST_21_HAND, BEST_21_COLUMN)
        ended = steady(standings, hold=0.5, timeout=1.5)
        if ended:
            break
    check(ended or steady(standings, hold=0.5, timeout=10.0), 'a bust column ends the round')
    picture = screen.shot('best-21-standings')
    check(all(parchment(screen.colour(p, picture)) for p in STANDINGS_GAPS),
          "the standings' captions stand apart")
    screen.key('Return')
    check(screen.wait((STANDINGS[0] + 129, STANDINGS[1] + 110), lambda c: not parchment(c), 10.0),
          'OK deals the next round')


ARROW_FACE = main_navigation_e2e.ARROW_FACE
GOLD = main_navigation_e2e.GOLD


def on_main_screen(screen, picture=None):
    """The main screen shows: the carousel's forward arrow has its gold face."""
    return near(screen.colour(ARROW_FACE, picture), GOLD, 30)


def open_from_chooser(screen, title, tile, from_table=False):
    """The table's Games menu leads to the main screen (leaving the game in
    play), whose Games > Solitaire opens the chooser; or, from_table, the
    table's own Games > Solitaire opens it. Then the game's tile, and Play
    on its getting-started page if that comes. Each step waits for the
    screen it leads to rather than for a fixed time."""
    asked = [False]

    def answered(picture):
        if not asked[0] and parchment(screen.colour(DIALOG, picture)):
            asked[0] = True
            screen.click(LEAVE_YES)   # leave the game in play

    def chooser():
        picture = screen.shot()
        # The chooser's felt where Klondike shows a foundation's outline and
        # its first column's card.
        if not on_main_screen(screen, picture) and all(near(screen.colour(p, picture), FELT, 45)
                                                        for p in ((60, 40), (146, 60))):
            return True
        answered(picture)
        return False

    if from_table:
        check(open_menu(screen, GAMES_MENU, SOLITAIRE_AT_TABLE), 'the table\'s Games menu opens')
        screen.shot('games-solitaire-at-the-table')
        screen.click(SOLITAIRE_AT_TABLE)
        check(wait_until(chooser, 20.0), 'the table\'s Games > Solitaire opens the chooser for %s' % title)
    else:
        check(open_menu(screen, GAMES_MENU, MAIN_SCREEN_ITEM), 'the table\'s Games menu opens')
        screen.click(MAIN_SCREEN_ITEM)

        def main_screen():
            picture = screen.shot()
            if on_main_screen(screen, picture):
                return True
            answered(picture)
            return False

        check(wait_until(main_screen, 20.0), 'the main screen shows on the way to %s' % title)
        # The main screen takes a moment before its menu bar answers: the
        # button is clicked until the menu shows.
        check(open_menu(screen, GAMES_MENU, SOLITAIRE_ITEM), 'the main screen\'s Games menu opens')
        screen.click(SOLITAIRE_ITEM)
        check(wait_until(lambda: not on_main_screen(screen) and screen.shows((60, 40), FELT, 45), 20.0),
              'the chooser opens again for %s' % title)
    pause(0.3)
    before = window_title(screen)
    screen.click(tile)
    # The getting-started page comes with the table, and only on a game's
    # first visit: once the window bears another game's name, a second more.
    wait_until(lambda: parchment(screen.colour(GETTING_STARTED)) or window_title(screen) != before, 20.0)
    if screen.wait(GETTING_STARTED, parchment, 1.5):
        screen.click(DONE)


def back_to_klondike(screen):
    """Klondike's tile again, from the chooser."""
    open_from_chooser(screen, 'Klondike', KLONDIKE)
    check(wait_until(lambda: all(face_up_at(screen, p) for p in COLUMN_FOOT), 20.0),
          'Klondike is dealt again')


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith('--part=')]
    parts = [a for a in sys.argv[1:] if a.startswith('--part=')]
    part = int(parts[0].split('=', 1)[1]) if parts else 1
    bin_folder = os.path.abspath(arguments[0])
    if len(arguments) > 1:
        main_navigation_e2e.shots = os.path.abspath(arguments[1])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-solitaire-e2e-')
    try:
        solitaire(bin_folder, work, part)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3, 4), __doc__)
