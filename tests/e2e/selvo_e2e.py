#!/usr/bin/env python3
"""End-to-end test of selvo-solitaire on an X display (run it under
xvfb-run): on an empty user folder the window "SELVO SOLITAIRE" appears
with its logo fading in on night blue; a click skips it to the intro, whose
bar fills over the main menu; then the first player's name is asked over
the main menu; a name typed and Enter
show the main menu with the welcome line; the options, the top scores and
the quick play list (level 30 alone for a new player) open and close; the
quest opens the map of the story under the story's opening page, whose
button leaves the map, whose Next shows
the old man's story of the first chapter and then deals level 1 on the
table, with its rules over it until their button closes them; the hint button
plays a move (the piles change), the undo button takes it back (the table
is as dealt), a card dragged to a bare part of the table flies home, and
the column's buttons and the level's line (level, game, score) show on the
Klondike table; the menu button's Options switch to "In a window", which
OK keeps; a second start ends at once with 0 while the first runs, Alt+F4 opens the
quit alert over the table, its Yes ends the program with 0, and the player's profile "PROFILES/00050000.bin"
(1,743,536 bytes, read back by "selvo-tool profile dump", which lists the
player) and a log without errors are left in the user folder. Then, on a
profile prepared by "selvo-tool profile" (one player, level 1 done), the
quest shows the map with level 1's point checked and the marker over the
next one; the house button opens the house shop, where the first floor is
bought and stands in the picture, the map's house grows, Next deals level
2 (here a prepared deal of three moves: a run of two cards that goes on a
third, the stock's one card, a face-down card to turn), the run let go over
the lower half of its target lands there, the deal goes on while the stock
holds its card and while the card lies face down, and once that card is
turned (a move that flies no card) no move is left and the deal ends by
itself in "No moves left"; once the player quits "selvo-tool profile dump"
lists the first floor bought. The prepared player's start and a start after "In a window"
have no sound device: the message that says so lies whole on the screen, in
full screen and in a window.

Usage: selvo_e2e.py <build/bin folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import (Program, check, click_until, find_window, program_folder, run, run_checks, screenshot,  # noqa: E402
                    release_keys, steady, stop,
                    wait_until, window_geometry)

TITLE = 'SELVO SOLITAIRE'
PROFILE_SIZE = 1743536
# Points of the 800 x 600 picture: the room's middle, inside the quit
# alert's note (its left part, beside the text) and its Yes button.
ROOM, NOTE, YES = (400, 300), (240, 330), (303, 380)
# The in-game screen's hint and undo buttons in the column on the right, the
# one card of the first tableau pile, and a bare part of the table below the
# piles.
HINT, UNDO = (780, 101), (780, 57)
# The main menu: the welcome line, the quest, options and top scores; the
# name entry's field; the OK buttons of the options and the top scores.
WELCOME, QUEST, OPTIONS, SCORES = (275, 150), (400, 221), (400, 368), (400, 460)
NAME_FIELD = (400, 303)
# The name entry's OK button: grey until a name is typed.
NAME_OK = (410, 373)
OPTIONS_OK, SCORES_OK = (275, 396), (495, 416)
# A point of the options' and the top scores' panel (its parchment) that the
# main menu shows darker.
PANEL = (200, 300)
PLAYER = 'Robin'
FIRST_CARD, BARE_TABLE = (88, 196), (400, 560)
# The map: the middle of level 1's point and of level 11's (both big
# points of a chapter's start), a bare stretch of sand and the Next button;
# the marker's disc round its pale peg, over level 2's point.
MAP_POINT_1, MAP_POINT_11 = (60, 206), (415, 190)
MAP_SAND, MAP_NEXT = (250, 420), (691, 568)
MAP_MARKER = [(87, 187), (105, 187), (96, 178), (96, 196)]
# The old man's story before a chapter: a point of its board and its button.
STORY_BOARD, STORY_OK = (415, 190), (440, 460)
# The logo: a corner of its night-blue screen and the middle of the first
# logo, the program's name. The intro: its bar's right end (the note is
# the quit alert's, at NOTE).
LOGO_CORNER, LOGO_NAME = (40, 40), (400, 175)
INTRO_BAR_MIDDLE = (410, 360)
# The main menu's quick play button; the quick play list's first row (its
# text from the left), its Back button.
QUICK, QUICK_BACK = (400, 276), (305, 406)
QUICK_ROW = [(x, y) for y in (190, 193, 196) for x in range(215, 420)]
# The button of the story's opening page over the map, and the button of
# the level's rules over the table.
OPENING_OK, RULES_OK = (400, 480), (525, 486)
# Where the pointer waits off every button and page.
POINTER_REST = (4, 4)
# The map's house button and a few points round its house picture; the
# house shop's improvements tile, its first ware, Buy and Done, and points
# of the first floor's wall (left of its door, between its windows).
MAP_HOUSE_BUTTON = (319, 568)
MAP_HOUSE_POINTS = [(730 + dx, 95 + dy) for dx in (-28, -24, 0, 24, 28) for dy in (-28, -24, 0, 24, 28)]
SHOP_IMPROVEMENTS, SHOP_WARE_0, SHOP_BUY, SHOP_DONE = (44, 478), (192, 478), (719, 502), (719, 574)
SHOP_PANEL = (620, 445)
FIRST_FLOOR = [(x, y) for x in (180, 195, 205, 280, 295) for y in (286, 294, 366, 376)]
# The column's buttons (undo, hint, new deal, menu, help), a point of each
# inside its rim, and the level's line along the top: level and game.
BUTTONS = [(767, y) for y in (57, 101, 145, 189, 233)]
LEVEL_LINE = [(x, y) for x in range(8, 240, 2) for y in range(4, 16, 2)]
# The menu button, the local menu's Options, the options' "In a window".
MENU, LOCAL_OPTIONS, IN_A_WINDOW = (780, 189), (497, 280), (411, 263)
# The prepared deal of level 2: the run's lower card by the strip its upper
# card leaves, the lower half of the card it goes on, the middle of the
# run's own pile, the stock, the face-down card; a point of the sunset sky of
# the no-moves-left screen.
RUN, TARGET_LOWER_HALF, RUN_PILE, STOCK, FACE_DOWN = (192, 155), (88, 232), (192, 230), (60, 84), (400, 196)
NO_MOVES_SKY = (700, 30)
# The prepared deal: an eight of spades alone, a seven of hearts under a six
# of spades beside it, the run's only place; a stock of one card, which it
# turns onto its waste, and which never comes back (level 2 has no redeal);
# a queen of clubs face down, which a click turns over. Once the run is
# there, the stock's card turned and the queen turned, no card can move: the
# deal is dead.
PREPARED_DEAL = """
pat { gametype = "Klondike type" piles = 6 iswin { result = 0; } }
pack { init { set_cards_in_game(52); } x = 400 y = -150 }
tab {
  onadd { result = 0; t = get_top_card(pile); if (t == -1) { if (get_card_value(card) == 13) { result = 1; } } else { if (is_card_face_up(t) == 1) { if (get_card_color(card) != get_card_color(t)) { if (get_card_value(card) + 1 == get_card_value(t)) { result = 1; } } } } }
  onbegindrag { result = is_card_face_up(card); }
  onenddrag { result = 1; if (test == 0) { move_card(pile, onpile, card); } }
}
pile1 { tab = {} piletype = "TABLEAU" disposition = "CVD" priority = 2 dragging = 1 cascademoving = 1 x = 88 y = 196 z = 40
        oninit { get_scard_from_pack(0, 8); rotate(get_top_card(pile)); } }
pile2 { tab = {} clone = 1 x = 192
        oninit { get_scard_from_pack(2, 7); rotate(get_top_card(pile)); get_scard_from_pack(0, 6); rotate(get_top_card(pile)); } }
pile3 { piletype = "FOUNDATION" disposition = "Pile" priority = 4 x = 600 y = 84 z = 40 onadd { result = 0; } }
pile4 { piletype = "STOCK" disposition = "Pile" priority = 0 x = 60 y = 84 z = 40
        oninit { get_scard_from_pack(3, 2); }
        onclick { result = 0; if (test == 0) { result = 1; c = get_top_card(4); if (c > -1) { move_card(4, 5, c); rotate(c); } } } }
pile5 { piletype = "WASTE" disposition = "Pile" priority = 1 x = 164 y = 84 z = 40
        onadd { result = 0; if (test == 0) { if (get_pile_of_card(card) == 4) { result = 1; } } } }
pile6 { tab = {} clone = 1 x = 400
        oninit { get_scard_from_pack(1, 12); }
        onclick { result = 0; t = get_top_card(pile); if (t == card) { if (is_card_face_up(t) == 0) { result = 1; if (test == 0) { rotate(t); } } } } }
"""
# The caption of the message a start without a sound device shows.
NO_SOUND_BOX = 'Ogg Engine'

# The table's points the piles' area is sampled at.
TABLE_POINTS = [(x, y) for y in range(30, 580, 16) for x in range(10, 756, 16)]


class Screen:
    """Where the 800 x 600 picture lies on the display: the window itself,
    or the whole display when the program plays full screen (its first
    start does), scaled to fit."""

    def __init__(self, window, work):
        self.window, self.work = window, work
        x, y, width, height = window_geometry(window)
        self.scale = min(width / 800.0, height / 600.0)
        self.left = x + (width - 800 * self.scale) / 2
        self.top = y + (height - 600 * self.scale) / 2

    def place(self, point):
        return int(self.left + point[0] * self.scale), int(self.top + point[1] * self.scale)

    def colour(self, point):
        return screenshot(self.work).at(*self.place(point))

    def click(self, point):
        x, y = self.place(point)
        run('xdotool', 'mousemove', str(x), str(y), 'sleep', '0.2', 'click', '1', check=False)

    def point_at(self, point):
        x, y = self.place(point)
        run('xdotool', 'mousemove', str(x), str(y), check=False)

    def table(self):
        """The colours of the piles' area at the sample points."""
        shot = screenshot(self.work)
        return [shot.at(*self.place(point)) for point in TABLE_POINTS]

    def drag(self, start, end, steps=8):
        x0, y0 = self.place(start)
        x1, y1 = self.place(end)
        run('xdotool', 'mousemove', str(x0), str(y0), 'sleep', '0.2', 'mousedown', '1', check=False)
        for k in range(1, steps + 1):
            run('xdotool', 'mousemove', str(x0 + (x1 - x0) * k // steps), str(y0 + (y1 - y0) * k // steps),
                'sleep', '0.05', check=False)
        run('xdotool', 'sleep', '0.2', 'mouseup', '1', check=False)


def bluish(colour):
    """The sea blue of the buttons."""
    return colour[2] > colour[0] + 40 and lightness(colour) < 450


def enabled(colour):
    """A button that takes a press: blue, not the grey of a disabled one."""
    return colour[2] > colour[0] + 20


def parchment(colour):
    """The light parchment of the house shop's panel (the map's sand is
    darker)."""
    return min(colour) > 215


def reddish(colour):
    """The red of the main menu's large buttons."""
    return colour[0] > colour[2] + 40


def press_when_shown(screen, point, what, timeout=20):
    """Clicks a blue button once it shows; says whether it did."""
    def looks(test, count):
        # Looks a few times a third of a second apart: a page still coming
        # up (or going) changes the button's colour within that time, and a
        # press taken then is rightly lost.
        for n in range(count):
            if n:
                time.sleep(0.35)
            if not test(screen.colour(point)):
                return False
        return True

    shown = wait_until(lambda: looks(bluish, 2), timeout=timeout, step=0.2)
    check(shown, '%s shows its button (%s)' % (what, screen.colour(point)))
    if shown:
        # Pressed again until the page goes. The pointer leaves the button
        # before each look, since a button under the pointer loses its blue
        # while its page stays up.
        def gone():
            screen.point_at(POINTER_REST)
            return looks(lambda colour: not bluish(colour), 3)
        check(click_until(screen, point, gone), '%s closes' % what)
    return shown


def logo_and_intro(screen):
    """The logo fades in on night blue and a click skips it; the intro's
    note comes over the main menu and its bar fills."""
    # The window may be up a moment before its first frame (black), longest
    # in a sanitizer build: the night blue is waited for, not read at once.
    def night_blue():
        corner = screen.colour(LOGO_CORNER)
        return lightness(corner) < 150 and corner[2] > corner[0]
    check(wait_until(night_blue, timeout=10, step=0.05),
          'the logo\'s night-blue screen shows (%s)' % (screen.colour(LOGO_CORNER),))
    check(wait_until(lambda: lightness(screen.colour(LOGO_NAME)) > 450, timeout=10, step=0.1),
          'the first logo fades in (%s)' % (screen.colour(LOGO_NAME),))
    screen.click(LOGO_CORNER)
    note = wait_until(lambda: lightness(screen.colour(NOTE)) > 560, timeout=10, step=0.05)
    check(note, 'a click on the logo brings the intro\'s note (%s)' % (screen.colour(NOTE),))
    if note:
        bar = screen.colour(INTRO_BAR_MIDDLE)
        check(wait_until(lambda: max(abs(u - v) for u, v in zip(screen.colour(INTRO_BAR_MIDDLE), bar)) > 30,
                         timeout=10, step=0.05),
              'the intro\'s bar fills past its middle (%s, before %s)' % (screen.colour(INTRO_BAR_MIDDLE), bar))


def quick_play_lists(screen):
    """The quick play list of a new player: one row, level 30's; Back
    returns to the main menu."""
    under = screen.colour(PANEL)
    opened = click_until(screen, QUICK, lambda: screen.colour(PANEL) != under)
    check(opened, 'the quick play list opens over the main menu (%s, before %s)' % (screen.colour(PANEL), under))
    rows = [0, 0]

    def listed():
        shot = screenshot(screen.work)
        rows[0] = sum(1 for point in QUICK_ROW if lightness(shot.at(*screen.place(point))) < 360)
        rows[1] = sum(1 for x, y in QUICK_ROW if lightness(shot.at(*screen.place((x, y + 19)))) < 360)
        return rows[0] > 3
    # The panel comes before its rows are written.
    wait_until(listed, timeout=10)
    check(rows[0] > 3 and rows[1] == 0,
          'it lists one game, level 30 (%d dark points in its row, %d in the next)' % (rows[0], rows[1]))
    check(click_until(screen, QUICK_BACK, lambda: screen.colour(PANEL) == under), 'Back closes the quick play list')


def settled_window(timeout=30):
    """The program's window once it keeps its place and size: the first
    start switches to full screen, which makes the window anew."""
    end = time.monotonic() + timeout
    last = None
    while time.monotonic() < end:
        window = find_window(TITLE, timeout=5)
        if window is None:
            continue
        try:
            seen = (window, window_geometry(window))
        except Exception:  # the window went while it was asked
            continue
        if seen == last:
            return window
        last = seen
        # The pause between two looks is what "keeps its place" means here:
        # a window made anew for full screen moves within it.
        time.sleep(1)
    return last[0] if last else None


def lightness(colour):
    return sum(colour)


def differing(a, b):
    """How many sample points of two looks at the table differ clearly."""
    return sum(1 for p, q in zip(a, b) if max(abs(u - v) for u, v in zip(p, q)) > 24)


def settled_table(screen, timeout=20):
    """The table once nothing on it moves: two looks a second apart agree."""
    end = time.monotonic() + timeout
    last = screen.table()
    while time.monotonic() < end:
        # The pause between two looks is what "nothing moves" means here: a
        # card flying home or a dealt card crosses the samples within it.
        time.sleep(1)
        seen = screen.table()
        if differing(seen, last) == 0:
            return seen
        last = seen
    return last


def level_plays(screen):
    """Level 1 is dealt over the room; the hint plays a move and undo takes
    it back; a card let go on the bare table flies home."""
    dealt = settled_table(screen, timeout=30)
    check(sum(1 for c in dealt if lightness(c) > 600) > 40, 'the dealt cards show on the table')
    # Each press is repeated until the table answers: a press the program
    # takes while the level is still settling is rightly lost. Should two
    # hints land, undo is pressed until the deal is back, which also proves
    # undo.
    check(click_until(screen, HINT, lambda: differing(screen.table(), dealt) > 10),
          'the hint button plays a move')
    hinted = settled_table(screen)
    check(differing(hinted, dealt) > 10, 'the hint button plays a move (%d points changed)' % differing(hinted, dealt))
    click_until(screen, UNDO, lambda: differing(screen.table(), dealt) <= 3)
    undone = settled_table(screen)
    check(differing(undone, dealt) <= 3, 'the undo button takes it back (%d points differ from the deal)'
          % differing(undone, dealt))
    screen.drag(FIRST_CARD, BARE_TABLE)
    home = settled_table(screen)
    check(differing(home, dealt) <= 3, 'a card let go on the bare table flies home (%d points differ)'
          % differing(home, dealt))
    shot = screenshot(screen.work)
    rims = [shot.at(*screen.place(point)) for point in BUTTONS]
    # Blue, or the grey of undo with nothing to take back; not the driftwood
    # of the column's panel over them.
    check(all(bluish(c) or (max(c) - min(c) < 16 and lightness(c) > 300) for c in rims),
          'the column\'s five buttons show (%s)' % (rims,))
    # The line's light letters on the grey-green table.
    letters = sum(1 for point in LEVEL_LINE if min(shot.at(*screen.place(point))) > 200)
    check(letters > 12, 'the level\'s line shows along the top (%d light points)' % letters)


def into_a_window(screen):
    """The menu button's Options: "In a window" and OK leave the program in
    its 800 x 600 window, which stays so; gives the Screen of that window."""
    panel = screen.colour(PANEL)
    if not check(click_until(screen, MENU, lambda: screen.colour(PANEL) != panel), 'the menu button opens the menu'):
        return screen
    under = screen.colour(PANEL)
    check(click_until(screen, LOCAL_OPTIONS, lambda: screen.colour(PANEL) != under), 'the menu opens the options')
    screen.click(IN_A_WINDOW)
    window = settled_window()
    shown = Screen(window, screen.work) if window else screen
    shown.click(OPTIONS_OK)
    # Full screen would come back within the time the window takes to settle.
    window = settled_window()
    geometry = window_geometry(window) if window else (0, 0, 0, 0)
    check(geometry[2] == 800 and geometry[3] == 600, '"In a window" keeps a window of 800 x 600 after OK (%s)'
          % (geometry,))
    return Screen(window, screen.work) if window else shown


def map_shows(screen):
    """The map of the story: the sand with its points, the Next button."""
    shown = wait_until(lambda: screen.colour(MAP_POINT_11) != screen.colour(MAP_SAND), timeout=20)
    return check(shown, 'the map of the story shows its points (%s on the sand %s)'
                 % (screen.colour(MAP_POINT_11), screen.colour(MAP_SAND)))


def map_next(screen):
    """The quest's map opens over the main menu; Next shows the old man's
    story of the first chapter, and its button starts the level."""
    if map_shows(screen):
        point = screen.colour(MAP_POINT_11)
        check(click_until(screen, MAP_NEXT, lambda: screen.colour(MAP_POINT_11) != point), 'Next leaves the map')
        # The story is up once its button shows.
        wait_until(lambda: bluish(screen.colour(STORY_OK)), timeout=20, step=0.2)
        board = screen.colour(STORY_BOARD)
        check(click_until(screen, STORY_OK, lambda: screen.colour(STORY_BOARD) != board),
              'the old man\'s story of the first chapter closes (%s)' % (board,))
        press_when_shown(screen, RULES_OK, 'the rules of level 1')


class SilentProgram(Program):
    """A run without a sound device: OpenAL Soft is offered only a driver
    that does not exist."""

    def environment(self):
        env = Program.environment(self)
        env['ALSOFT_DRIVERS'] = 'no-such-driver'
        return env


def message_box(caption):
    """(id, x, y, width, height) of the window with this caption, or None.
    SDL's message box is a bare X window that xdotool's search passes over;
    xwininfo lists it."""
    tree = run('xwininfo', '-root', '-tree', check=False).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"%s":' % caption):
            size, place = fields[1].split(')', 1)[-1].split()[:2]
            width, height = (int(v) for v in size.split('+')[0].split('x'))
            x, y = (int(v) for v in place.lstrip('+').replace('-', '+-').split('+') if v)
            return fields[0], x, y, width, height
    return None


def no_sound_message_whole(mode):
    """A start without a sound device says so in a message of its own, which
    lies whole on the screen, no wider than the game's 800 pixels; Enter
    answers it and the start goes on."""
    if not check(wait_until(lambda: message_box(NO_SOUND_BOX) is not None, timeout=30),
                 '%s: a start without a sound device says so' % mode):
        return
    box, x, y, width, height = message_box(NO_SOUND_BOX)
    screen_width, screen_height = (int(v) for v in run('xdotool', 'getdisplaygeometry').stdout.split())
    check(x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height and width <= 800,
          '%s: the no-sound message lies whole on the screen (%dx%d at %d,%d on %dx%d)'
          % (mode, width, height, x, y, screen_width, screen_height))

    def answered():
        # Enter again while the box stays: a key sent before the box takes
        # keys is lost on a starved machine.
        if message_box(NO_SOUND_BOX) is None:
            return True
        run('xdotool', 'windowfocus', '--sync', box, check=False)
        run('xdotool', 'key', '--clearmodifiers', 'Return', check=False)
        return wait_until(lambda: message_box(NO_SOUND_BOX) is None, timeout=2)
    check(wait_until(answered, timeout=30, step=0.5), '%s: Enter answers it' % mode)


def silent_start_in_a_window(bin_folder, data_home):
    """The player who chose "In a window" starts without a sound device: the
    message lies whole on the screen over the window."""
    process = SilentProgram('selvo-solitaire', bin_folder, data_home).start()
    try:
        no_sound_message_whole('in a window')
        window = settled_window()
        geometry = window_geometry(window) if window else (0, 0, 0, 0)
        check(geometry[2:] == (800, 600), 'the start goes on in its window of 800 x 600 (%s)' % (geometry,))
    finally:
        stop(process)


def prepared_story(bin_folder, work):
    """A profile of one player who has won level 1: the map shows level 1's
    point checked and the marker over level 2's, and Next deals level 2."""
    data_home = os.path.join(work, 'data2')
    profiles = os.path.join(data_home, 'Selvo Solitaire', 'PROFILES')
    os.makedirs(profiles)
    tool = os.path.join(bin_folder, 'selvo-tool')
    path = os.path.join(profiles, '00050000.bin')
    for args in (['add-player', 'Marin'], ['set', 'levels-done', '1'], ['set', 'level', '2'], ['set', 'money', '1000']):
        done = subprocess.run([tool, 'profile', path] + args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=30)
        if not check(done.returncode == 0, 'selvo-tool profile %s (%s)' % (' '.join(args), done.stdout.strip())):
            return
    program = SilentProgram('selvo-solitaire', prepared_folder(bin_folder, work), data_home)
    process = program.start()
    try:
        no_sound_message_whole('in full screen')
        window = settled_window()
        if not check(window is not None, 'the window appears for the prepared player'):
            program.explain(process)
            return
        screen = Screen(window, work)
        screen.click(LOGO_CORNER)
        menu = wait_until(lambda: reddish(screen.colour(QUEST)), timeout=20, step=0.2)
        check(menu, 'the main menu shows for the prepared player')
        # The menu takes clicks once it has opened: the quest's button is
        # pressed until the map covers it.
        click_until(screen, QUEST, lambda: not reddish(screen.colour(QUEST)), tries=10, wait=3.0)
        if not map_shows(screen):
            program.explain(process)
            return

        def marker_shows():
            return any(c[0] > c[2] + 40 for c in (screen.colour(point) for point in MAP_MARKER))
        # The points and the marker are drawn over the map's sand.
        wait_until(lambda: marker_shows() and screen.colour(MAP_POINT_1) != screen.colour(MAP_POINT_11), timeout=10)
        done, open_point = screen.colour(MAP_POINT_1), screen.colour(MAP_POINT_11)
        check(done != open_point, 'level 1\'s point is checked (%s, an open one %s)' % (done, open_point))
        marker = [screen.colour(point) for point in MAP_MARKER]
        check(any(c[0] > c[2] + 40 for c in marker), 'the marker stands over level 2\'s point (%s)' % (marker,))
        first_floor_bought(screen)
        point = screen.colour(MAP_POINT_11)
        click_until(screen, MAP_NEXT, lambda: screen.colour(MAP_POINT_11) != point)
        # The deal's first cards come a moment after the table: the bare
        # table, as still as a dealt one, is not taken for the deal.
        def cards_shown(table):
            return sum(1 for c in table if lightness(c) > 600) > 40

        wait_until(lambda: cards_shown(screen.table()), timeout=30, step=0.2)
        dealt = settled_table(screen, timeout=30)
        check(cards_shown(dealt), 'Next deals level 2 on the table')
        dead_deal_ends(screen)
        if quit_alert_opens(screen, window):
            screen.click(YES)
        check(program.wait(process, 15) == 0, 'the prepared player quits with 0')
        dump = subprocess.run([tool, 'profile', path, 'dump'], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=30)
        check('house bought: first_floor' in dump.stdout, 'the profile keeps the first floor bought (%s)'
              % dump.stdout.strip()[-200:])
    finally:
        stop(process)


def prepared_folder(bin_folder, work):
    """The program beside links to its data, but with level 2's compiled
    pattern made from PREPARED_DEAL."""
    folder = program_folder(bin_folder, work, 'selvo-solitaire',
                            [e for e in os.listdir(bin_folder) if e != '800x600'])
    data = os.path.join(folder, '800x600')
    os.makedirs(os.path.join(data, 'SCRIPTS'))
    for entry in os.listdir(os.path.join(bin_folder, '800x600')):
        if entry != 'SCRIPTS':
            os.symlink(os.path.join(bin_folder, '800x600', entry), os.path.join(data, entry))
    scripts = os.path.join(bin_folder, '800x600', 'SCRIPTS')
    for entry in os.listdir(scripts):
        if entry != 'Script0002.bin':
            os.symlink(os.path.join(scripts, entry), os.path.join(data, 'SCRIPTS', entry))
    source = os.path.join(work, 'prepared.pat')
    with open(source, 'w') as out:
        out.write(PREPARED_DEAL)
    made = subprocess.run([os.path.join(bin_folder, 'selvo-tool'), 'patc', source,
                           os.path.join(data, 'SCRIPTS', 'Script0002.bin')],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=30)
    check(made.returncode == 0, 'the prepared deal compiles (%s)' % made.stdout.strip()[-200:])
    return folder


def dead_deal_ends(screen):
    """The prepared deal: its rules closed, the run let go over the lower
    half of the card it goes on lands there; the deal goes on while the
    stock holds its card; once that card is turned no card can move, and the
    no-moves-left screen comes by itself."""
    press_when_shown(screen, RULES_OK, 'the rules of level 2')
    settled_table(screen)
    screen.drag(RUN, TARGET_LOWER_HALF)
    # The run's pile is left bare: its place shows, not a card's white.
    check(wait_until(lambda: lightness(screen.colour(RUN_PILE)) < 500, timeout=15),
          'the run let go over the lower half of its target lands (%s where it lay)' % (screen.colour(RUN_PILE),))
    settled_table(screen)
    check(not reddish(screen.colour(NO_MOVES_SKY)), 'the deal goes on while the stock holds a card')
    stock = screen.colour(STOCK)
    click_until(screen, STOCK, lambda: screen.colour(STOCK) != stock)
    settled_table(screen)
    check(not reddish(screen.colour(NO_MOVES_SKY)), 'the deal goes on while a card lies face down')
    # The queen turned where it lies, no card flies and none can move: the
    # deal ends with no further press.
    screen.click(FACE_DOWN)
    screen.point_at(POINTER_REST)
    check(wait_until(lambda: reddish(screen.colour(NO_MOVES_SKY)), timeout=15),
          'once the last card is turned over the deal left without a move ends by itself in "No moves left" (%s)'
          % (screen.colour(NO_MOVES_SKY),))


def first_floor_bought(screen):
    """The house button opens the house shop over the map; the improvements'
    first ware, the first floor, is chosen and bought and stands in the
    picture; Done goes back to the map, whose house has grown."""
    # The story's opening page stands over the map of a new start.
    if bluish(screen.colour(OPENING_OK)):
        click_until(screen, OPENING_OK, lambda: not bluish(screen.colour(OPENING_OK)))
    shot = screenshot(screen.work)
    house = [shot.at(*screen.place(p)) for p in MAP_HOUSE_POINTS]
    panel = screen.colour(SHOP_PANEL)
    # The shop is up once its panel's parchment shows and stays. Any change
    # of the point is not enough: on a starved program the map's own picture
    # was seen to change there after its points showed, that change passed
    # for the shop, the improvements tile was pressed on the map, the shop's
    # coming up then passed for the tile's list, and the garden's first ware
    # (where the shop opens) was bought instead of the first floor.
    def shop_up():
        return parchment(screen.colour(SHOP_PANEL))
    opened = click_until(screen, MAP_HOUSE_BUTTON, shop_up) and steady(shop_up, hold=0.5, timeout=10)
    if not check(opened, 'the house button opens the house shop (%s, before %s)' % (screen.colour(SHOP_PANEL), panel)):
        return
    # Each press waits for what it leads to: the improvements' wares listed,
    # the first floor chosen (Buy takes a press), bought (Buy grey again).
    # The shop opens on the garden: its first ware is looked at once the
    # shop is up, and the improvements' first ware is another.
    ware = screen.colour(SHOP_WARE_0)
    check(click_until(screen, SHOP_IMPROVEMENTS, lambda: screen.colour(SHOP_WARE_0) != ware),
          'the improvements tile lists its wares')
    shot = screenshot(screen.work)
    before = [shot.at(*screen.place(p)) for p in FIRST_FLOOR]
    check(click_until(screen, SHOP_WARE_0, lambda: enabled(screen.colour(SHOP_BUY))), 'the first floor is chosen')
    check(click_until(screen, SHOP_BUY, lambda: not enabled(screen.colour(SHOP_BUY))), 'Buy buys it')

    def built():
        shot = screenshot(screen.work)
        return differing([shot.at(*screen.place(p)) for p in FIRST_FLOOR], before) >= len(FIRST_FLOOR) // 2
    check(wait_until(built, timeout=10, step=0.3), 'the first floor stands in the house\'s picture')
    screen.click(SHOP_DONE)

    def grown():
        shot = screenshot(screen.work)
        return differing([shot.at(*screen.place(p)) for p in MAP_HOUSE_POINTS], house) > 0
    check(wait_until(grown, timeout=10, step=0.3), 'the map\'s house has grown')


def alt_f4(window):
    # Without a window manager the window cannot be activated: the key goes
    # to the window itself, or else to the window given the focus.
    sent = run('xdotool', 'key', '--window', window, 'alt+F4', check=False).returncode == 0
    if not sent:
        run('xdotool', 'windowfocus', window, check=False)
        sent = run('xdotool', 'key', 'alt+F4', check=False).returncode == 0
    release_keys('alt+F4')
    return sent


def type_name(window, screen, name):
    """Types the name into the name entry and presses Enter: the keys go to
    the window itself, or else to the window given the focus."""
    screen.click(NAME_FIELD)
    if run('xdotool', 'type', '--window', window, '--delay', '80', name, check=False).returncode != 0:
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--delay', '80', name, check=False)
    # The name is in once OK takes a press.
    check(wait_until(lambda: enabled(screen.colour(NAME_OK)), timeout=10), 'the name typed enables OK')
    if run('xdotool', 'key', '--window', window, 'Return', check=False).returncode != 0:
        run('xdotool', 'key', 'Return', check=False)


def menus_work(screen, window):
    """The name asked at the first start, the main menu with its welcome
    line after it, the options and the top scores opened and closed."""
    menu = wait_until(lambda: lightness(screen.colour(QUEST)) > 0, timeout=20)
    check(menu, 'the main menu shows with the name entry over it')
    # The entry's white field replaces the intro's note.
    check(wait_until(lambda: min(screen.colour(NAME_FIELD)) > 240, timeout=20), 'the name entry shows its field')
    before = screen.colour(WELCOME)
    type_name(window, screen, PLAYER)
    welcome = wait_until(lambda: screen.colour(WELCOME) != before, timeout=10)
    check(welcome, 'a name and Enter bring the main menu with its welcome line (%s, before %s)'
          % (screen.colour(WELCOME), before))
    # Each button is pressed until what it opens or closes shows: a press
    # while a panel is still coming or going is rightly lost.
    for button, ok, what in ((OPTIONS, OPTIONS_OK, 'options'), (SCORES, SCORES_OK, 'top scores')):
        under = screen.colour(PANEL)
        opened = click_until(screen, button, lambda: screen.colour(PANEL) != under)
        check(opened, 'the %s open over the main menu (%s, before %s)' % (what, screen.colour(PANEL), under))
        closed = click_until(screen, ok, lambda: screen.colour(PANEL) == under)
        check(closed, 'OK closes the %s (%s)' % (what, screen.colour(PANEL)))
    quick_play_lists(screen)
    click_until(screen, QUEST, lambda: bluish(screen.colour(OPENING_OK)))
    press_when_shown(screen, OPENING_OK, 'the story\'s opening page')


def room_shows(screen):
    """The room by the sea fills the window: its middle is not the black of
    an empty screen."""
    return check(wait_until(lambda: lightness(screen.colour(ROOM)) > 150, timeout=20),
                 'the room by the sea shows (%s)' % (screen.colour(ROOM),))


def quit_alert_opens(screen, window):
    """Alt+F4 once start-up has finished: the quit alert's light note comes
    over the room and the program keeps running."""
    before = screen.colour(NOTE)
    sent = wait_until(lambda: alt_f4(window), timeout=10, step=0.5)
    check(sent, 'Alt+F4 reaches the window')
    shown = wait_until(lambda: lightness(screen.colour(NOTE)) > 560 and screen.colour(NOTE) != before, timeout=10)
    return check(shown, 'the quit alert\'s note shows over the room (%s, before %s)' % (screen.colour(NOTE), before))


def profile_is_kept(bin_folder, user_folder):
    """The profile file of the player, whole, and read back by selvo-tool."""
    path = os.path.join(user_folder, 'PROFILES', '00050000.bin')
    size = os.path.getsize(path) if os.path.exists(path) else -1
    check(size == PROFILE_SIZE, 'the profile "PROFILES/00050000.bin" is written whole (%d bytes)' % size)
    if size == PROFILE_SIZE:
        dump = subprocess.run([os.path.join(bin_folder, 'selvo-tool'), 'profile', path, 'dump'],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=30)
        check(dump.returncode == 0, 'selvo-tool profile dump reads it (%s)' % dump.stdout.strip()[-200:])
        check(PLAYER in dump.stdout, 'it lists the player %s' % PLAYER)


def log_has_no_errors(user_folder):
    path = os.path.join(user_folder, 'PELLOR_SELVO_SOLITAIRE.HTML')
    text = open(path, errors='replace').read() if os.path.exists(path) else ''
    check('Total Errors = 0' in text, 'the log "PELLOR_SELVO_SOLITAIRE.HTML" counts no error')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='selvo-e2e-')
    data_home = os.path.join(work, 'data')
    user_folder = os.path.join(data_home, 'Selvo Solitaire')
    first = second = None
    try:
        program = Program('selvo-solitaire', bin_folder, data_home)
        first = program.start()
        window = settled_window()
        if not check(window is not None, 'the window "SELVO SOLITAIRE" appears'):
            program.explain(first)
            return
        screen = Screen(window, work)
        logo_and_intro(screen)
        menus_work(screen, window)
        map_next(screen)
        if not room_shows(screen):
            program.explain(first)
            return
        level_plays(screen)

        second = program.start()
        code = program.wait(second, 10)
        check(code == 0, 'a second start ends at once with 0 (%s)' % code)
        check(first.poll() is None, 'the first keeps running')

        screen = into_a_window(screen)
        window = screen.window
        if quit_alert_opens(screen, window):
            check(first.poll() is None, 'the program waits for the answer')
            screen.click(YES)
        code = program.wait(first, 15)
        check(code == 0, 'Yes on the quit alert ends the program with 0 (%s)' % code)
        if code is None:
            program.explain(first)
        profile_is_kept(bin_folder, user_folder)
        log_has_no_errors(user_folder)
        silent_start_in_a_window(bin_folder, data_home)
        prepared_story(bin_folder, work)
    finally:
        stop(first, second)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
