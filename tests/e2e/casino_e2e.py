#!/usr/bin/env python3
"""End-to-end test of pellor-casino on an X display (run it under xvfb-run):
started as Pellor Card Games starts it, with the player's background noise,
music and volume on its command line, the real window appears at 640x480 on
the start room (the setup room's baize under the casino's name); from an
empty data folder the sign-in asks a new player's name, the typed name and
Enter make the player and Enter signs in, leaving the setup dialog over the
setup room; a second start ends at once with 0 while the first runs; the
window's close request asks the quit question, whose Yes ends the program
with 0; a restart opens the sign-in with that player already chosen, the
boxes of its right-hand column inside its frame; and the setup dialog's
$10 table with OK opens the table room: a menu bar of five menus (the
table's own blackjack menu among them), the computer gamblers' figures at
their seats, and the player's name and money on the player's plaque; a
click on the player's bet circle bets the minimum and the cards are dealt; a debug deal
from "Casino.ini" gives the dealer an ace up, whose insurance question 'n'
refuses; the action dialog's Stand plays the player's hand; in later rounds
'h', 's' and a downward drag with the left button play hands, and every
settled hand shows its result's mark; the options menu's Game Settings then
opens the settings dialog on its panel.

Usage: casino_e2e.py <build/bin folder> [--part=1|2|3]
"""

import os
import re
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
from e2elib import check, find_window, near, run, run_checks, screenshot, stop, wait_until, window_geometry  # noqa: E402

TITLE = 'Pellor Casino'
SWITCHES = ['-useBGNoise=1', '-useBGMusic=0', '-BGMusicVolume=7']
# The setup room: baize at its side, the parchment plate under the name.
BAIZE_POINT, BAIZE = (40, 300), (20, 90, 46)
PLATE_POINT, PLATE = (320, 183), (236, 220, 178)
# The sign-in's parchment beside the players' list, the new-player dialog's
# white name box, and the list's first row under its gold selection bar.
SIGNIN_POINT, SIGNIN = (150, 270), (246, 234, 204)
# The sign-in's parchment in its help box, right of the new-player dialog.
SIGNIN_PARCHMENT = (520, 360)
NAME_POINT, NAME_BOX = (320, 234), (255, 254, 250)
# The sign-in (520 x 428, centred): its right edge, and rows through the
# boxes of its right-hand column (the face area, the Face Creator's
# directions, the help). Along each, from the edge in: the frame's wood,
# its gold line, parchment, then the box's line.
SIGNIN_RIGHT, SIGNIN_BOX_ROWS = 580, (126, 276, 356)
ROW_POINT, CHOSEN_ROW = (180, 96), (234, 205, 125)
# The setup dialog's parchment, its $10 table and OK button.
SETUP_POINT, SETUP = (300, 100), (250, 242, 220)
TABLE_10_POINT, OK_POINT = (240, 116), (274, 408)
# At the blackjack table: the seats' corners (seats 0 to 3), figures 100 x
# 84 from there, each plaque's amount line 26 pixels under the plaque's top,
# which hangs 11 pixels over the figure's foot, 10 pixels left of it.
SEATS = [(380, 289), (163, 289), (528, 266), (15, 266)]
# The first card of each seat's hand and the dealer's up card.
CARD_POINTS = [(384, 206), (192, 206), (515, 174), (57, 174), (279, 70)]
# The player's bet circle.
BET_CIRCLE = (343, 285)
# A settled hand's result mark over the player's two cards (the cards, 50 x
# 75, from (384, 200) to (446, 281)): its pale plate.
MARK_AREA, MARK = (380, 233, 450, 247), (244, 231, 176)
# The insurance question (258 x 166, centred 72 pixels left, clear of the
# player's cards) and the action dialog (472 x 60, centred 10 pixels left
# and 110 up): points of their dark wood frames; the action dialog's Stand
# button. A downward drag over the felt.
INSURANCE_POINTS = ((123, 200), (372, 280))
ACTION_POINTS = ((77, 130), (542, 130))
DIALOG_WOOD = (49, 71, 22)
STAND_POINT = (132, 132)
# The lesson panel's folded header in the table's top-left corner, and a
# point of its tips' parchment, under it, when it unfolds.
PANEL_HEADER, PANEL_BODY = (40, 18), (10, 160)
# A point of the Stand button where the unfolded panel (128 wide) reaches.
STAND_UNDER_PANEL = (110, 130)
DRAG_START, DRAG_END = (300, 200), (310, 290)
# The menu bar's buttons, 42 pixels apart from x 3, along y 463; at the
# table the player, games, options, blackjack (46 wide) and help menus.
BAR_Y, BAR_BUTTON_X, BAR_STEP = 463, 3, 42
TABLE_BAR_X = (3, 45, 87, 129, 175)
TABLE_PLAYER, TABLE_GAMES, TABLE_OPTIONS, TABLE_BLACKJACK, TABLE_HELP = range(5)


def table_bar(button):
    return (TABLE_BAR_X[button] + 20, BAR_Y)


GOLD = (211, 180, 101)
# The options menu's last item, Game Settings; bare parchment of the
# settings dialog (515 x 428, centred) below its lists and beside its boxes;
# the parchment's grain stays within 12 of its middle colour.
# The results panel after a round (140 x 80, centred 170 pixels down):
# points of its wood frame, and its Continue button.
RESULTS_POINTS, RESULTS_CONTINUE = ((251, 400), (388, 400)), (318, 408)
GAME_SETTINGS_ITEM = (142, 425)
SETTINGS_PANEL_POINTS, PANEL = ((250, 405), (450, 280)), (242, 228, 200)
# Pellor Card Games' Games menu (the menu bar's second button, on its 800x600
# window) and the cream of its open menu right of an entry's name.
CARD_GAMES_MENU, CARD_GAMES_MENU_CREAM, CARD_GAMES_MENU_BLANK_X = (81, 577), (254, 246, 228), 170


def box_inside_frame(picture, x, y, row):
    """Whether, along the row, the sign-in's gold line shows whole within
    its frame and a box's dark line stands further in, parchment between."""
    colours = [picture.at(x + SIGNIN_RIGHT - 1 - k, y + row) for k in range(20)]
    gold = [k for k in range(12) if colours[k][0] > 180 and colours[k][2] < 110 and colours[k][0] - colours[k][2] > 90]
    if not gold:
        return False
    inside = colours[gold[0] + 1:]
    light = next((k for k, c in enumerate(inside) if sum(c) > 600), None)
    return light is not None and any(sum(c) < 250 for c in inside[light:light + 8])


def count(picture, x, y, points, test):
    return sum(1 for (px, py) in points if test(picture.at(x + px, y + py)))


def card_light(colour):
    # Card faces are light and nearly grey; the table's parchment plate is
    # yellower.
    return min(colour) > 180 and max(colour) - min(colour) <= 22


def cards_at(picture, x, y, point, step=1):
    """The card-face pixels in the strip of a hand's first card, whose
    corner is at point (every step-th pixel each way)."""
    left, top = point
    return count(picture, x, y, [(left + dx, top + dy) for dx in range(4, 26, step) for dy in range(8, 50, step)],
                 card_light)


def write_settings(data_home, lines):
    folder = os.path.join(data_home, TITLE)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'Casino.ini'), 'w', newline='') as f:
        f.write('[Settings]\r\n' + ''.join(line + '\r\n' for line in lines))


# A new player's setup wizard (500 x 424, centred) on its dark olive wood;
# Enter is its Done.
WIZARD_WOOD_POINTS = ((73, 300), (566, 300))


def pass_setup_wizard(work, window, x, y):
    """The wizard a new player meets once the name is typed: it shows, and
    Enter (Done) closes it, leaving the sign-in with the player chosen."""
    def wizard():
        picture = screenshot(work)
        return all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in WIZARD_WOOD_POINTS)

    shown = check(wait_until(wizard), "the new player's setup wizard opens")
    run('xdotool', 'windowfocus', window, check=False)
    run('xdotool', 'key', '--window', window, 'Return')
    return shown and check(wait_until(lambda: not wizard()), "the wizard's Done closes it")


def new_player_at_setup(bin_folder, work, purpose, name, settings=(), folders=('streams',)):
    """A casino of its own, windowed in a fresh data folder (with the given
    settings lines), a new player named and past the setup wizard, up to
    the setup dialog: (program, process, window, x, y), the window None
    when a step failed (reported; the process is still given, to stop)."""
    folder = e2elib.program_folder(bin_folder, work, 'pellor-casino', folders)
    data_home = os.path.join(work, 'data')
    write_settings(data_home, ['FullScreen=0'] + list(settings))
    program = e2elib.Program('pellor-casino', folder, data_home)
    game = program.start(SWITCHES)
    window = find_window(TITLE)
    if not check(window is not None, 'the window appears for ' + purpose):
        program.explain(game)
        return program, game, None, 0, 0
    x, y, _, _ = window_geometry(window)

    def shows(point, wanted, tolerance=40):
        return near(screenshot(work).at(x + point[0], y + point[1]), wanted, tolerance)

    wait_until(lambda: shows(NAME_POINT, NAME_BOX, 12))
    run('xdotool', 'windowfocus', window, check=False)
    run('xdotool', 'type', '--window', window, '--delay', '60', name)
    run('xdotool', 'key', '--window', window, 'Return')
    pass_setup_wizard(work, window, x, y)
    wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW))
    run('xdotool', 'key', '--window', window, 'Return')
    if not check(wait_until(lambda: shows(SETUP_POINT, SETUP)), 'the setup dialog shows for ' + purpose):
        program.explain(game)
        return program, game, None, 0, 0
    return program, game, window, x, y


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-e2e-')
    first = second = None
    try:
        folder = e2elib.program_folder(bin_folder, work, 'pellor-casino', ('streams',))
        data_home = os.path.join(work, 'data')
        # Windowed, as the card games leave full screen before they start it.
        # The first shoe's debug deal, in the deal's order (seat 3, the
        # player at seat 0, seats 1 and 2, the dealer's hole card then his
        # up card): the player holds sixteen against the dealer's ace.
        write_settings(data_home, ['FullScreen=0', 'BlackjackHand1=10H 6D', 'BlackjackHand4=7C AS'])
        program = e2elib.Program('pellor-casino', folder, data_home)

        first = program.start(SWITCHES)
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check((width, height) == (640, 480), 'the client area is 640x480 (%dx%d)' % (width, height))

        def colour(point):
            return screenshot(work).at(x + point[0], y + point[1])

        def shows(point, wanted, tolerance=40):
            return near(colour(point), wanted, tolerance)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        # Nobody plays yet: the sign-in stands over the setup room with its
        # new-player dialog open. The name box's white is told from the
        # parchment around it by a close match.
        if not check(wait_until(lambda: shows(BAIZE_POINT, BAIZE) and shows(SIGNIN_PARCHMENT, SIGNIN) and
                                shows(NAME_POINT, NAME_BOX, 12)),
                     'from an empty data folder the sign-in asks a new player\'s name over the setup room'):
            print('     seen at the baize: %s, the sign-in: %s, the name box: %s'
                  % (colour(BAIZE_POINT), colour(SIGNIN_PARCHMENT), colour(NAME_POINT)))
            program.explain(first)
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--window', window, '--delay', '60', 'Robin')
        key('Return')
        pass_setup_wizard(work, window, x, y)
        check(wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW)), 'the typed name makes the player, chosen in the list')
        key('Return')
        if not check(wait_until(lambda: shows(SETUP_POINT, SETUP) and shows(SIGNIN_POINT, BAIZE)),
                     'Enter signs the player in: the setup dialog stands over the baize'):
            print('     seen at the baize: %s, at the dialog: %s' % (colour(SIGNIN_POINT), colour(SETUP_POINT)))
            program.explain(first)
        check(os.path.isfile(os.path.join(data_home, TITLE, 'user0.log')), 'the new player has a profile')

        # A second start ends at once, leaving the first alone.
        second = program.start(SWITCHES)
        code = program.wait(second, 10)
        check(code == 0, 'a second start ends at once with 0 (%s)' % code)
        check(first.poll() is None, 'the first keeps running')

        # The close request asks the quit question (in the casino's olive
        # message box); Yes ends the program.
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', 'alt+F4')
        check(wait_until(lambda: all(shows(point, DIALOG_WOOD, 30) for point in MESSAGE_BOX_POINTS)),
              'Alt+F4 asks the quit question')
        run('xdotool', 'key', 'y')
        code = program.wait(first, 10)
        check(code == 0, 'Yes ends the program with 0 (%s)' % code)
        if code != 0:
            program.explain(first)

        # Started again, the sign-in opens with the player chosen; Enter
        # signs in.
        first = program.start(SWITCHES)
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears again'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check(wait_until(lambda: shows(SIGNIN_PARCHMENT, SIGNIN) and shows(ROW_POINT, CHOSEN_ROW)),
              'after a restart the sign-in opens with the player chosen')
        if not check(wait_until(lambda: all(box_inside_frame(screenshot(work), x, y, row) for row in SIGNIN_BOX_ROWS)),
                     "the sign-in's right-hand boxes end inside its frame, its gold line whole beside them"):
            picture = screenshot(work)
            rows = [[picture.at(x + SIGNIN_RIGHT - 1 - k, y + row) for k in range(14)] for row in SIGNIN_BOX_ROWS]
            print('     seen from the right edge in: %s' % rows)
        key('Return')
        check(wait_until(lambda: shows(SETUP_POINT, SETUP) and shows(SIGNIN_POINT, BAIZE)),
              'Enter signs the player in: the setup dialog shows')

        def bar_buttons(picture):
            # A button's gold icon in the middle of its place on the bar.
            return [count(picture, x, y, [(BAR_BUTTON_X + BAR_STEP * b + dx, BAR_Y + dy)
                                          for dx in range(8, 28) for dy in range(-8, 8)],
                          lambda c: near(c, GOLD, 60)) > 10 for b in range(4)]

        check(bar_buttons(screenshot(work)) == [True] * 4, 'outside a game the menu bar has four menus')

        def table_bar_buttons(picture):
            return [count(picture, x, y, [(left + dx, BAR_Y + dy) for dx in range(8, 28) for dy in range(-8, 8)],
                          lambda c: near(c, GOLD, 60)) > 10 for left in TABLE_BAR_X]

        # The $10 table, then OK.
        run('xdotool', 'mousemove', '--window', window, str(TABLE_10_POINT[0]), str(TABLE_10_POINT[1]), 'click', '1')
        run('xdotool', 'mousemove', '--window', window, str(OK_POINT[0]), str(OK_POINT[1]), 'click', '1')

        def figure_pixels(picture, seat):
            # Pixels of the seat's figure that are not baize, down its middle.
            column = [(SEATS[seat][0] + 50, SEATS[seat][1] + dy) for dy in range(10, 70)]
            return count(picture, x, y, column, lambda c: not near(c, BAIZE, 40))

        def at_table():
            picture = screenshot(work)
            return (not near(picture.at(x + SETUP_POINT[0], y + SETUP_POINT[1]), SETUP, 8) and
                    all(figure_pixels(picture, seat) > 30 for seat in (1, 2, 3)))

        if not check(wait_until(at_table), 'OK opens the table: three computer gamblers sit at their seats'):
            picture = screenshot(work)
            print('     figure pixels at seats 1 to 3: %s' % [figure_pixels(picture, seat) for seat in (1, 2, 3)])
            program.explain(first)
        picture = screenshot(work)
        check(table_bar_buttons(picture) == [True] * 5,
              'at the table the menu bar has five menus, the table\'s own among them (%s)' % table_bar_buttons(picture))
        # The player's plaque: dark letters on its name line and its amount
        # line, the money under the name.
        plaque_x, plaque_y = SEATS[0][0] - 10, SEATS[0][1] + 84 - 11
        dark = lambda c: sum(c) < 300  # noqa: E731
        name_line = [(plaque_x + dx, plaque_y + 9 + dy) for dx in range(20, 128) for dy in range(2, 14)]
        money_line = [(plaque_x + dx, plaque_y + 26 + dy) for dx in range(20, 128) for dy in range(1, 11)]
        check(count(picture, x, y, name_line, dark) > 20 and count(picture, x, y, money_line, dark) > 20,
              "the player's name and money stand on the player's plaque")

        # The round: the computer at seat 2 bets, then a click on the
        # player's bet circle bets the table minimum and the cards are dealt,
        # the dealer's hole card face down beside his up card.

        picture = screenshot(work)
        before = [cards_at(picture, x, y, point) for point in CARD_POINTS]
        check(all(n < 20 for n in before), 'no cards lie on the table before the bet (%s)' % before)
        felt = picture

        def insurance_asked(picture):
            return all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in INSURANCE_POINTS)

        def dealt():
            # Clicked only until the first card comes: the insurance question
            # that may follow the deal lies over the bet circle.
            picture = screenshot(work)
            if all(cards_at(picture, x, y, point) < 20 for point in CARD_POINTS):
                run('xdotool', 'mousemove', '--window', window, str(BET_CIRCLE[0]), str(BET_CIRCLE[1]),
                    'click', '1')
                picture = screenshot(work)
            # The insurance question may already stand over the first two
            # seats' cards.
            return (all(cards_at(picture, x, y, point) > 100 for point in CARD_POINTS) or
                    (insurance_asked(picture) and
                     all(cards_at(picture, x, y, point) > 100 for point in CARD_POINTS[2:])))

        if not check(wait_until(dealt), "the player's bet is placed and the cards are dealt"):
            picture = screenshot(work)
            print('     light pixels at the cards: %s' % [cards_at(picture, x, y, point) for point in CARD_POINTS])

        left, top, right, bottom = MARK_AREA
        mark_points = [(px, py) for px in range(left, right) for py in range(top, bottom)]

        def mark_plate(picture):
            return count(picture, x, y, mark_points, lambda c: near(c, MARK, 14))

        def dialog_shows(picture, points, wanted):
            return all(near(picture.at(x + px, y + py), wanted, 30) for (px, py) in points)

        def action_asked(picture=None):
            return dialog_shows(picture or screenshot(work), ACTION_POINTS, DIALOG_WOOD)

        def results_shown(picture):
            return dialog_shows(picture, RESULTS_POINTS, DIALOG_WOOD)

        def watch(round_name, answer=None, stop_when_asked=False):
            """Follows the round until its cards leave the table (or, with
            stop_when_asked, until the action dialog asks), refusing
            insurance and answering the action dialog with the key, if any;
            'asked' or 'over', and the most pixels of the player's result
            mark seen. Looked at often: with the next round dealt at once,
            the settled table stands only while the seats after the
            player's settle."""
            seen, state, inducted = [0], [None], [False]

            def done():
                picture = screenshot(work)
                seen[0] = max(seen[0], mark_plate(picture))
                # A hand won past a record of the hall of fame brings its
                # induction over the table as the hand settles, over the mark.
                inducted[0] = inducted[0] or induction_cover(picture, felt, x, y) >= 10
                if insurance_asked(picture):
                    key('n')
                elif action_asked(picture):
                    if stop_when_asked:
                        state[0] = 'asked'
                        return True
                    if answer:
                        key(answer)
                elif results_shown(picture):
                    # The settled round waits under the results panel.
                    run('xdotool', 'mousemove', '--window', window, str(RESULTS_CONTINUE[0]),
                        str(RESULTS_CONTINUE[1]), 'click', '1')
                elif cards_at(picture, x, y, CARD_POINTS[-1]) < 20:
                    state[0] = 'over'
                    return True
                return False

            if not check(wait_until(done, 30, 0.02), '%s: the round goes on' % round_name):
                picture = screenshot(work)
                print('     light pixels at the cards: %s' % [cards_at(picture, x, y, point) for point in CARD_POINTS])
            return state[0], (seen[0], inducted[0])

        def check_mark(round_name, *looks):
            """Each look is (the most mark pixels seen, whether the hall of
            fame's induction came over the table)."""
            seen = max(pixels for pixels, _ in looks)
            if seen <= 300 and any(inducted for _, inducted in looks):
                # (The induction is checked on its own, in the hall of fame's
                # part.)
                print("     %s: the hall of fame's induction covered the settling hand and its mark" % round_name)
                return
            check(seen > 300, "%s: the player's hand shows its result's mark (plate pixels %d)" % (round_name, seen))

        # The debug deal gives the dealer an ace up over a seven: the player
        # is asked about insurance and 'n' refuses it.
        if not check(wait_until(lambda: insurance_asked(screenshot(work))),
                     'the dealer shows an ace: the insurance question opens'):
            print('     seen at the question: %s' % [colour(point) for point in INSURANCE_POINTS])
        key('n')
        check(wait_until(lambda: not insurance_asked(screenshot(work))),
              "'n' answers the insurance question: it closes")
        # The player's sixteen: the action dialog opens and a click on its
        # Stand button plays the hand.
        if not check(wait_until(action_asked, 30), "the player's turn opens the action dialog"):
            print('     seen at the dialog: %s' % [colour(point) for point in ACTION_POINTS])
        # The lesson panel unfolds on the pointer beside the dialog's left
        # end; the pointer going on to Stand, where the panel reached, folds
        # it off the buttons, and the click lands on Stand.
        folded_body = colour(PANEL_BODY)
        run('xdotool', 'mousemove', '--window', window, str(PANEL_HEADER[0]), str(PANEL_HEADER[1]))
        check(wait_until(lambda: not shows(PANEL_BODY, folded_body, 20)), 'the pointer unfolds the lesson panel')
        run('xdotool', 'mousemove', '--window', window, str(STAND_UNDER_PANEL[0]), str(STAND_UNDER_PANEL[1]))
        if not check(wait_until(lambda: shows(PANEL_BODY, folded_body, 20) and action_asked()),
                     'the pointer on Stand folds the lesson panel off the action dialog'):
            print('     seen at the panel: %s, at the dialog: %s'
                  % (colour(PANEL_BODY), [colour(point) for point in ACTION_POINTS]))
        run('xdotool', 'click', '--window', window, '1')
        check(wait_until(lambda: not action_asked()), 'a click on Stand closes the action dialog')
        state, seen = watch('the first round')
        check_mark('the first round', seen)

        # A third card of the player's hand shows beside the second.
        def third_card():
            return count(screenshot(work), x, y, [(px, py) for px in range(448, 456) for py in range(200, 260)],
                         card_light) > 200

        def play(what, act, shown, result):
            """Bets and plays rounds until one asks for the player's play
            (a blackjack asks nothing), then plays it with act and stands
            when asked again; every round's hand shows its mark."""
            for attempt in range(4):
                round_name = '%s (round %d)' % (what, attempt + 1)
                if not check(wait_until(dealt, 30), '%s: the bet is placed and the cards are dealt' % round_name):
                    return
                state, seen = watch(round_name, stop_when_asked=True)
                if state == 'asked':
                    act()
                    check(wait_until(shown), result)
                    state, later = watch(round_name, 's')
                    check_mark(round_name, seen, later)
                    return
                check_mark(round_name, seen)
            check(False, '%s: a round asks for the player\'s play' % what)

        play("'h'", lambda: key('h'), third_card, "'h' hits the player's hand: a third card is dealt")
        play("'s'", lambda: key('s'), lambda: not action_asked(), "'s' stands: the action dialog closes")
        play('a downward drag', lambda: e2elib.drag(window, DRAG_START, DRAG_END), third_card,
             "a downward drag hits the player's hand: a third card is dealt")

        # The options menu (the bar's third button) and its Game Settings
        # item open the settings dialog whole: its parchment stands where the
        # felt was, under the blackjack page's lists and above OK.
        menu_point = table_bar(TABLE_OPTIONS)
        run('xdotool', 'mousemove', '--window', window, str(menu_point[0]), str(menu_point[1]), 'click', '1')
        check(wait_until(lambda: shows(GAME_SETTINGS_ITEM, e2elib.MENU_BODY, 8) or
                         shows((GAME_SETTINGS_ITEM[0] + 30, GAME_SETTINGS_ITEM[1]), e2elib.MENU_BODY, 8)),
              'the options menu opens above the bar')
        run('xdotool', 'mousemove', '--window', window, str(GAME_SETTINGS_ITEM[0]), str(GAME_SETTINGS_ITEM[1]),
            'click', '1')
        if not check(wait_until(lambda: all(shows(point, PANEL, 12) for point in SETTINGS_PANEL_POINTS)),
                     'Game Settings opens the settings dialog on its panel'):
            print('     seen on the panel: %s' % [colour(point) for point in SETTINGS_PANEL_POINTS])
    finally:
        stop(first, second)
        shutil.rmtree(work, ignore_errors=True)


# The betting controls under the table: the chip buttons ($1, $5, $10, $25
# in the row 1, 10, 5, 25) in the chips' colours, 34 pixels round, and the
# bet's amount beside them. A $25 and a $10 chip lie on the table as a
# green and a blue chip.
CHIP_CENTRES = {1: (472, 445), 10: (509, 445), 5: (547, 445), 25: (584, 445)}
CHIP_25_FACE = (46, 139, 62)
BET_TEXT_AREA = (363, 456, 450, 472)
TABLE_CHIP_25, TABLE_CHIP_10 = (46, 139, 62), (31, 79, 168)


def betting_chips():
    """A new player at the $10 table builds a $35 bet with the chip buttons
    ($25, then $10): the bet's amount grows to a wider text than the $0.00
    shown before; a click on the bet circle puts down a green $25 and a
    blue $10 chip, not the table's minimum."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-chips-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the chips', 'Ada')
        if window is None:
            return

        def shows(point, wanted, tolerance=40):
            return near(screenshot(work).at(x + point[0], y + point[1]), wanted, tolerance)

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        # Signed in as a new player, to the $10 table.
        click(TABLE_10_POINT)
        click(OK_POINT)

        def text_width(picture):
            # The rightmost column of dark letters in the bet's text.
            left, top, right, bottom = BET_TEXT_AREA
            columns = [px for px in range(left, right)
                       if any(sum(picture.at(x + px, y + py)) < 200 for py in range(top, bottom))]
            return max(columns) - left + 1 if columns else 0

        # The person's turn to bet lights the chips up (grey while off) and
        # shows the bet, nothing yet.
        def chip_25_face():
            # The $25 chip's green round its light inlay (grey while off).
            picture = screenshot(work)
            cx, cy = CHIP_CENTRES[25]
            return sum(1 for px in range(cx - 16, cx + 16) for py in range(cy - 16, cy + 16)
                       if near(picture.at(x + px, y + py), CHIP_25_FACE, 30))

        if not check(wait_until(lambda: chip_25_face() > 100, 30), 'the chip buttons come on for the person\'s bet'):
            print('     green pixels at the $25 chip: %d' % chip_25_face())
            program.explain(game)
            return
        empty = text_width(screenshot(work))
        check(empty > 0, 'the bet text shows $0.00 (%d pixels wide)' % empty)
        click(CHIP_CENTRES[25])
        click(CHIP_CENTRES[10])
        built = []
        check(wait_until(lambda: built.append(text_width(screenshot(work))) or built[-1] > empty),
              'the chips build a bet: its text grows from %d to %s pixels' % (empty, built[-1:]))

        def chips_on_table(wanted):
            picture = screenshot(work)
            cx, cy = BET_CIRCLE
            return sum(1 for px in range(cx - 30, cx + 40) for py in range(cy - 40, cy + 20)
                       if near(picture.at(x + px, y + py), wanted, 24))

        click(BET_CIRCLE)
        if not check(wait_until(lambda: chips_on_table(TABLE_CHIP_25) > 40 and chips_on_table(TABLE_CHIP_10) > 40),
                     'the bet circle takes the $35 bet: a $25 and a $10 chip lie on it'):
            print('     $25 pixels %d, $10 pixels %d' % (chips_on_table(TABLE_CHIP_25), chips_on_table(TABLE_CHIP_10)))
    finally:
        # CASINO_CHIPS_SHOT names a file that keeps the last screen, to look at.
        if game and os.environ.get('CASINO_CHIPS_SHOT'):
            screenshot(work, 'chips')
            shutil.copy(os.path.join(work, 'chips.ppm'), os.environ['CASINO_CHIPS_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The out-of-money dialog (335 x 190, centred): points of its wood frame,
# its loan option's circle and its OK button; the player's plaque at seat 0
# and its amount line. The setup dialog before it is as wide, its frame at
# the same sides: only the bottom edge, over the setup's parchment, tells
# the two apart (a loaded machine still shows the setup a while after OK).
OUT_OF_MONEY_POINTS = ((154, 240), (484, 240), (250, 331))
LOAN_OPTION, OUT_OF_MONEY_OK = (184, 208), (316, 314)
PLAQUE_MONEY_AREA = (390, 388, 500, 398)


def set_bankroll(profile, dollars):
    """Writes the bankroll into a casino profile: the casino's block holds
    the bankroll's dollars and cents, the tournament's hold, then the credit
    card number, which the casino starts with "7777  "."""
    with open(profile, 'rb') as f:
        data = bytearray(f.read())
    at = data.find(b'7777  ')
    if at < 16 or data.find(b'7777  ', at + 1) != -1:
        return False
    data[at - 16:at - 8] = struct.pack('<ii', dollars, 0)
    with open(profile, 'wb') as f:
        f.write(data)
    return True


def out_of_money_loan():
    """A player with $3 at the $5 table cannot cover the minimum: the
    out-of-money dialog opens at the player's turn to bet; taking the loan
    closes it and the plaque's amount grows from $3.00 to $2,503.00."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-loan-')
    game = None
    try:
        folder = e2elib.program_folder(bin_folder, work, 'pellor-casino', ('streams',))
        data_home = os.path.join(work, 'data')
        write_settings(data_home, ['FullScreen=0'])
        program = e2elib.Program('pellor-casino', folder, data_home)

        def start():
            process = program.start(SWITCHES)
            window = find_window(TITLE)
            if window is None:
                program.explain(process)
                return process, None, 0, 0
            x, y, _, _ = window_geometry(window)
            return process, window, x, y

        game, window, x, y = start()
        if not check(window is not None, 'the window appears for the loan'):
            return

        def shows(point, wanted, tolerance=40):
            return near(screenshot(work).at(x + point[0], y + point[1]), wanted, tolerance)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        # A new player, then the program closed and the profile's bankroll
        # made $3.
        wait_until(lambda: shows(NAME_POINT, NAME_BOX, 12))
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--window', window, '--delay', '60', 'Ada')
        key('Return')
        pass_setup_wizard(work, window, x, y)
        wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW))
        key('Return')
        if not check(wait_until(lambda: shows(SETUP_POINT, SETUP)), 'the setup dialog shows for the loan'):
            program.explain(game)
            return
        key('alt+F4')
        wait_until(lambda: not shows(SETUP_POINT, SETUP, 8))
        run('xdotool', 'key', 'y')
        check(program.wait(game, 10) == 0, 'the program ends before its profile is changed')
        profile = os.path.join(data_home, TITLE, 'user0.log')
        if not check(set_bankroll(profile, 3), 'the profile holds $3'):
            return

        game, window, x, y = start()
        if not check(window is not None, 'the window appears again for the loan'):
            return
        wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW))
        key('Return')
        if not check(wait_until(lambda: shows(SETUP_POINT, SETUP)), 'the setup dialog shows with $3'):
            program.explain(game)
            return
        # The $5 table is chosen first: OK.
        click(OK_POINT)

        def out_of_money():
            picture = screenshot(work)
            return all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in OUT_OF_MONEY_POINTS)

        if not check(wait_until(out_of_money, 30), "at the $5 table $3 opens the out-of-money dialog"):
            program.explain(game)
            return

        def money_width():
            picture = screenshot(work)
            left, top, right, bottom = PLAQUE_MONEY_AREA
            columns = [px for px in range(left, right)
                       if any(sum(picture.at(x + px, y + py)) < 300 for py in range(top, bottom))]
            return max(columns) - min(columns) + 1 if columns else 0

        before = money_width()
        click(LOAN_OPTION)
        click(OUT_OF_MONEY_OK)
        check(wait_until(lambda: not out_of_money()), 'OK closes the out-of-money dialog')
        after = []
        check(wait_until(lambda: after.append(money_width()) or after[-1] > before + 15),
              "the loan shows on the player's plaque: its amount grows from %d to %s pixels wide"
              % (before, after[-1:]))
    finally:
        # CASINO_LOAN_SHOT names a file that keeps the last screen, to look at.
        if game and os.environ.get('CASINO_LOAN_SHOT'):
            screenshot(work, 'loan')
            shutil.copy(os.path.join(work, 'loan.ppm'), os.environ['CASINO_LOAN_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The setup dialog's $1,000 tournament (the first tournament under the
# tables); the hand panel in the window's top left corner: its
# parchment and its hand text's place (right-aligned up to x 175; the
# title's last letter reaches x 120).
TOURNAMENT_1000_POINT = (240, 215)
STATUS_PARCHMENT_POINT, STATUS_PARCHMENT = (100, 28), (234, 214, 156)
STATUS_TEXT_AREA = (128, 7, 175, 30)


def tournament_status():
    """A new player starts the $1,000 tournament from the setup dialog and
    answers No to choosing the opponents: the table opens with the hand
    panel in the top left corner, its text "1/25" written in dark letters
    right-aligned in its place."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-tournament-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the tournament', 'Tess')
        if window is None:
            return

        def shows(point, wanted, tolerance=40):
            return near(screenshot(work).at(x + point[0], y + point[1]), wanted, tolerance)

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        click(TOURNAMENT_1000_POINT)
        click(OK_POINT)
        def hand_text():
            # The columns of dark letters in the hand text's place.
            picture = screenshot(work)
            left, top, right, bottom = STATUS_TEXT_AREA
            return [px for px in range(left, right)
                    if any(sum(picture.at(x + px, y + py)) < 300 for py in range(top, bottom))]

        shown = lambda: shows(STATUS_PARCHMENT_POINT, STATUS_PARCHMENT, 30) and len(hand_text()) > 8
        # The question whether to choose the opponents is answered No ('n',
        # which nothing else on the way takes) as soon as it is up.
        if not check(wait_until(lambda: key('n') or shown(), 30),
                     'the $1,000 tournament opens the table with the hand panel'):
            print('     panel colour %s, dark text columns %s'
                  % (screenshot(work).at(x + STATUS_PARCHMENT_POINT[0], y + STATUS_PARCHMENT_POINT[1]), hand_text()))
            program.explain(game)
            return
        columns = hand_text()
        # "1/25" in the caption face: four glyphs some 30 pixels wide, set
        # against the place's right edge.
        check(20 <= max(columns) - min(columns) <= 45 and max(columns) >= 165,
              'the hand panel reads 1/25, right-aligned (%d to %d)' % (min(columns), max(columns)))
    finally:
        # CASINO_TOURNAMENT_SHOT names a file that keeps the last screen.
        if game and os.environ.get('CASINO_TOURNAMENT_SHOT'):
            screenshot(work, 'tournament')
            shutil.copy(os.path.join(work, 'tournament.ppm'), os.environ['CASINO_TOURNAMENT_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The hall of fame: the player menu (the bar's first button) at the table
# holds its item; the dialog (640 x 480) shows the ten records, each with its
# plaque frame and its holder's picture to the left of it.
HOF_ITEM = (60, 351)
HOF_FRAMES = [((103 if rec % 2 == 0 else 416), 3 + 94 * (rec // 2)) for rec in range(10)]
HOF_PICTURES = [((12 if rec % 2 == 0 else 325), 20 + 94 * (rec // 2)) for rec in range(10)]
# The induction's title lies across the middle of the table.
INDUCTION_AREA = (100, 170, 540, 330)
INDUCTION_POINTS = [(px, py) for px in range(INDUCTION_AREA[0], INDUCTION_AREA[2], 4)
                    for py in range(INDUCTION_AREA[1], INDUCTION_AREA[3], 4)]


def golden(c):
    # The induction's gold and its warm glow; the cards are grey or red,
    # the felt green, the chips blue.
    return c[0] > 150 and c[1] > 120 and c[0] - c[2] > 50


def induction_cover(picture, felt, x, y):
    """The share of the induction's area (in hundredths) that is gold in the
    picture and was not on the felt (the felt's own gold lettering)."""
    return sum(1 for (px, py) in INDUCTION_POINTS
               if golden(picture.at(x + px, y + py)) and not golden(felt.at(x + px, y + py))) * 100 // len(INDUCTION_POINTS)


def hall_of_fame():
    """A new player at the $10 table opens the Hall of Fame from the player
    menu: ten framed records, a holder's picture drawn beside each frame;
    Escape closes it. A "Casino.ini" debug deal gives the player a
    blackjack, whose $15 beats the Best Single Session's $10 and plays the
    induction over the table: its pixels cover the felt, then it goes."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-hof-')
    game = None
    shots = os.environ.get('CASINO_HOF_SHOTS')
    try:
        # The player's ace and king against the dealer's seven and nine.
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the hall of fame', 'Lou',
                                                          settings=('BlackjackHand1=AS KD', 'BlackjackHand4=7C 9H'))
        if window is None:
            return

        def keep(name):
            if shots:
                os.makedirs(shots, exist_ok=True)
                screenshot(work, 'hof')
                shutil.copy(os.path.join(work, 'hof.ppm'), os.path.join(shots, name + '.ppm'))

        def shows(point, wanted, tolerance=40):
            return near(screenshot(work).at(x + point[0], y + point[1]), wanted, tolerance)

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        click(TABLE_10_POINT)
        click(OK_POINT)
        check(wait_until(lambda: not shows(SETUP_POINT, SETUP, 8) and shows((320, 200), BAIZE, 60), 30),
              'the table opens for the hall of fame')

        def frames_and_pictures(picture):
            # A frame's gold edge along its top; a picture that is not the
            # dialog's parchment in the middle of its place.
            framed = sum(1 for (fx, fy) in HOF_FRAMES
                         if count(picture, x, y, [(fx + dx, max(fy, 0) + 1 + dy) for dx in range(20, 200)
                                                  for dy in range(0, 3)], lambda c: near(c, GOLD, 70)) > 60)
            drawn = sum(1 for (px, py) in HOF_PICTURES
                        if count(picture, x, y, [(px + dx, py + dy) for dx in range(20, 80, 4) for dy in range(10, 80, 4)],
                                 lambda c: not near(c, SETUP, 30)) > 60)
            return framed, drawn

        click((BAR_BUTTON_X + 20, BAR_Y))
        e2elib.pause(0.5)
        keep('hof-menu')
        click(HOF_ITEM)
        seen = [(0, 0)]
        if not check(wait_until(lambda: seen.append(frames_and_pictures(screenshot(work))) or seen[-1] == (10, 10)),
                     'the Hall of Fame item opens the dialog: ten framed records, each holder drawn'):
            print('     frames, pictures seen: %s' % (seen[-1],))
        keep('hof-dialog')
        # Escape again while the dialog still shows: a key that comes while
        # the dialog is still being put up is not yet the dialog's.
        def escaped():
            if frames_and_pictures(screenshot(work))[0] < 3:
                return True
            run('xdotool', 'key', '--window', window, 'Escape')
            return wait_until(lambda: frames_and_pictures(screenshot(work))[0] < 3, 5)

        check(wait_until(escaped, 15), 'Escape closes the dialog')

        # The felt as it lies before the bet.
        wait_until(lambda: shows((320, 250), BAIZE, 60))
        felt = screenshot(work)

        def covered():
            return induction_cover(screenshot(work), felt, x, y)

        most = [0]
        clicked = [0.0]

        def bet_and_look():
            # The circle is clicked again every two seconds until the hand
            # is dealt: a click before the dealer's call for bets has ended
            # is rightly not a bet.
            if time.monotonic() - clicked[0] > 2.0 and most[-1] == 0:
                click(BET_CIRCLE)
                clicked[0] = time.monotonic()
            most.append(covered())
            return most[-1] >= 10

        # The word and the core of its glow: about a sixth of the area once
        # grown (the glow's soft edge stays too close to the felt to count).
        if not check(wait_until(bet_and_look, 30, 0.05),
                     "the player's blackjack beats the Best Single Session: the induction covers the felt"):
            print('     gold share of the felt seen: %d%%' % max(most))
        keep('hof-induction')
        def gone_and_continue():
            # The settled hand waits under the results panel: its Continue
            # clears the cards, whose faces and result plates are no gold of
            # the induction's.
            picture = screenshot(work)
            if all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in RESULTS_POINTS):
                click(RESULTS_CONTINUE)
            return covered() < 3

        # The induction's length is of the program's frames (ticks a cel),
        # and so is the wait's: a loaded machine draws them slower.
        gone = check(wait_until(gone_and_continue, 15), 'the induction plays once and goes')
        if not gone:
            keep('hof-after')
    finally:
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


def casino_processes(path):
    """The live processes of the program at path, by id: their arguments
    (without the program's own name)."""
    found = {}
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            if os.path.realpath('/proc/%s/exe' % pid) != os.path.realpath(path):
                continue
            with open('/proc/%s/stat' % pid) as f:
                if f.read().rsplit(')', 1)[1].split()[0] == 'Z':
                    continue  # ended, not yet reaped by the card games
            with open('/proc/%s/cmdline' % pid, 'rb') as f:
                found[int(pid)] = [a.decode() for a in f.read().split(b'\0') if a][1:]
        except OSError:
            continue
    return found


def started_from_card_games():
    """Pellor Card Games beside the built casino starts it from its Games
    menu: a new player signs in, Games > Pellor Casino opens the casino's
    window, whose process has the card games' three switches with the
    player's values as its arguments (music volume 5 for a new player); the
    same entry again starts a second casino that ends at once."""
    import main_navigation_e2e  # noqa: E402
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-launch-')
    casino = None
    # The card games say each start of the casino on their debug output.
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    try:
        with main_navigation_e2e.windowed_program(bin_folder, work) as (program, process, screen):
            if not screen:
                return
            # The casino beside the card games, as they are installed.
            folder = os.path.dirname(program.path())
            casino = os.path.join(folder, 'pellor-casino')
            shutil.copy2(os.path.join(bin_folder, 'pellor-casino'), casino)
            if os.path.isdir(os.path.join(bin_folder, 'streams')):
                os.symlink(os.path.join(bin_folder, 'streams'), os.path.join(folder, 'streams'))
            # The casino windowed (a new install starts full screen, over the
            # card games' window and its menu).
            write_settings(os.path.join(work, 'data'), ['FullScreen=0'])
            main_navigation_e2e.sign_in(screen, 'Robin')
            check(screen.wait_for(main_navigation_e2e.PANEL, main_navigation_e2e.CASINO, tolerance=45),
                  'the new player reaches the main screen')
            entry = e2elib.games_menu_item('casino')

            def start_casino():
                screen.click(CARD_GAMES_MENU)
                opened = screen.wait_for((CARD_GAMES_MENU_BLANK_X, entry[1]), CARD_GAMES_MENU_CREAM, 10.0, tolerance=12)
                picture = screen.shot('games-menu')
                if not opened:
                    print(screen.sketch(picture))
                screen.click(entry)
                return opened

            check(start_casino(), 'the Games menu opens with Pellor Casino first')
            window = find_window(TITLE, 40.0)
            if not check(window is not None, 'Games > Pellor Casino opens the casino\'s window'):
                program.explain(process)
                return
            running = casino_processes(casino)
            check(len(running) == 1, 'one casino runs (%d)' % len(running))
            arguments = list(running.values())[0] if running else []
            check(len(arguments) == 3 and arguments[0] in ('-useBGNoise=0', '-useBGNoise=1') and
                  arguments[1] in ('-useBGMusic=0', '-useBGMusic=1') and arguments[2] == '-BGMusicVolume=5',
                  'its arguments are the three switches with the new player\'s values (%s)' % arguments)
            first = list(running)[0] if running else None

            # The entry again (the casino's window moved off the card games'
            # menu): the second casino ends at once, the first runs on.
            run('xdotool', 'windowmove', window, str(screen.x + 320), str(screen.y + 40), check=False)
            check(start_casino(), 'the Games menu opens again')

            def launches():
                with open(program.log, errors='replace') as log:
                    return log.read().count('>>> blackjack!')

            check(wait_until(lambda: launches() == 2, 10.0), 'the entry starts the casino again (%d starts)'
                  % launches())
            e2elib.pause(1.0)
            check(wait_until(lambda: list(casino_processes(casino)) == [first], 10.0),
                  'a second start from the menu ends at once, the first casino runs on (%s)'
                  % casino_processes(casino))
            check(process.poll() is None, 'the card games run on')
    finally:
        del os.environ['PELLOR_DEBUG_OUTPUT']
        for pid in casino_processes(casino) if casino else {}:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        shutil.rmtree(work, ignore_errors=True)


# The face maker (640 x 456, centred: 12 pixels down): its parchment over
# the felt, and its Random, Save and Close buttons; the player menu's Face
# Maker item.
FACE_MAKER_ITEM = (50, 373)
FACE_MAKER_POINTS, FACE_MAKER_PARCHMENT = ((150, 160), (560, 120)), (246, 238, 220)
RANDOM_POINT, SAVE_POINT, CLOSE_POINT = (482, 355), (572, 389), (572, 445)
# The casino's message box (400 x 190, centred): its olive frame on the left
# and along its title.
MESSAGE_BOX_POINTS = ((124, 240), (320, 150))


def face_maker():
    """A new player at the $10 table opens the face maker from the player
    menu; Random makes a face, Save keeps it (its message answered with
    Enter, in the casino's message box) and Close shuts the maker: the
    player's seat now shows the made face, its pixels unlike those it
    showed before, and the faces folder holds the face and its voice."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-face-')
    game = None
    try:
        # The face pieces lie in the characters folder.
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the face maker', 'Flo',
                                                          folders=('streams', 'characters'))
        if window is None:
            return

        def shows(point, wanted, tolerance=40, picture=None):
            return near((picture or screenshot(work)).at(x + point[0], y + point[1]), wanted, tolerance)

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        click(TABLE_10_POINT)
        click(OK_POINT)

        # The player's seat: its figure's box, a point every third pixel.
        seat_points = [(SEATS[0][0] + dx, SEATS[0][1] + dy) for dx in range(0, 100, 3) for dy in range(0, 74, 3)]

        def seat_colours():
            picture = screenshot(work)
            return [picture.at(x + px, y + py) for (px, py) in seat_points]

        def computer_seats_filled():
            picture = screenshot(work)
            return all(count(picture, x, y, [(SEATS[seat][0] + 50, SEATS[seat][1] + dy) for dy in range(10, 70)],
                             lambda c: not near(c, BAIZE, 40)) > 30 for seat in (1, 2, 3))

        if not check(wait_until(computer_seats_filled, 30), 'the table opens for the face maker'):
            program.explain(game)
            return
        before = seat_colours()

        def maker_open():
            picture = screenshot(work)
            return all(shows(point, FACE_MAKER_PARCHMENT, 14, picture) for point in FACE_MAKER_POINTS)

        player_menu = (BAR_BUTTON_X + 20, BAR_Y)
        e2elib.click_until(Screen(window, x, y, work), player_menu,
                           lambda: shows(FACE_MAKER_ITEM, e2elib.MENU_BODY, 8) or
                           shows((FACE_MAKER_ITEM[0] + 30, FACE_MAKER_ITEM[1]), e2elib.MENU_BODY, 8))
        click(FACE_MAKER_ITEM)
        if not check(wait_until(maker_open), 'the Face Maker item opens the face maker'):
            print('     seen on the panel: %s' % [screenshot(work).at(x + px, y + py) for (px, py) in FACE_MAKER_POINTS])
            program.explain(game)
            return
        click(RANDOM_POINT)
        faces = os.path.join(work, 'data', TITLE, 'Faces')

        def saved():
            return os.path.isfile(os.path.join(faces, '0000000.fac'))

        e2elib.click_until(Screen(window, x, y, work), SAVE_POINT, saved)
        # The voice is written after the face: both are waited for.
        check(wait_until(lambda: saved() and os.path.getsize(os.path.join(faces, '0000000.fac')) == 76 and
                         os.path.isfile(os.path.join(faces, '0000000.voc'))),
              'Save writes the made face (76 bytes) and its voice to the faces folder')
        check(wait_until(lambda: all(shows(point, DIALOG_WOOD, 30) for point in MESSAGE_BOX_POINTS)),
              "the saved message shows in the casino's message box")
        # Enter answers it, then Close.
        run('xdotool', 'key', '--window', window, 'Return')
        e2elib.click_until(Screen(window, x, y, work), CLOSE_POINT, lambda: not maker_open())
        check(not maker_open(), 'Close shuts the face maker')

        def changed():
            return sum(1 for a, b in zip(before, seat_colours()) if not near(a, b, 30))

        if not check(wait_until(lambda: changed() > 150), "the player's seat shows the made face"):
            print('     seat pixels changed: %d of %d' % (changed(), len(seat_points)))
    finally:
        # CASINO_FACE_SHOT names a file that keeps the last screen, to look at.
        if game and os.environ.get('CASINO_FACE_SHOT'):
            screenshot(work, 'face')
            shutil.copy(os.path.join(work, 'face.ppm'), os.environ['CASINO_FACE_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


class Screen:
    """The window's points for e2elib.click_until and e2elib.open_menu."""

    def __init__(self, window, x, y, work):
        self.window, self.x, self.y, self.work = window, x, y, work

    def click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '1')

    def shot(self):
        return screenshot(self.work)

    def colour(self, point, picture=None):
        return (picture or self.shot()).at(self.x + point[0], self.y + point[1])


# The face maker's Load button; the Load dialog (335 x 345, centred) on its
# olive panel: points of its frame left and right, and of its parchment.
LOAD_POINT = (482, 390)
LOAD_WOOD_POINTS = ((155, 300), (484, 300))
LOAD_PARCHMENT_POINT = (200, 380)


def face_maker_load():
    """A face made and saved, the face maker's Load opens the Load dialog
    on the casino's own olive panel (its picture found in the casino's
    archive); its Cancel closes it again, leaving the face maker open."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-load-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the Load dialog', 'Lou',
                                                          folders=('streams', 'characters'))
        if window is None:
            return
        screen = Screen(window, x, y, work)

        def shows(point, wanted, tolerance, picture=None):
            return near((picture or screenshot(work)).at(x + point[0], y + point[1]), wanted, tolerance)

        def maker_open():
            picture = screenshot(work)
            return all(shows(point, FACE_MAKER_PARCHMENT, 14, picture) for point in FACE_MAKER_POINTS)

        def load_open():
            picture = screenshot(work)
            return all(shows(point, DIALOG_WOOD, 30, picture) for point in LOAD_WOOD_POINTS)

        screen.click(TABLE_10_POINT)
        screen.click(OK_POINT)

        def at_table():
            # The computer gamblers' figures stand at their seats.
            picture = screenshot(work)
            return all(count(picture, x, y, [(SEATS[seat][0] + 50, SEATS[seat][1] + dy) for dy in range(10, 70)],
                             lambda c: not near(c, BAIZE, 40)) > 30 for seat in (1, 2, 3))

        wait_until(at_table, 30)
        player_menu = (BAR_BUTTON_X + 20, BAR_Y)
        opened = e2elib.click_until(screen, player_menu,
                                    lambda: shows(FACE_MAKER_ITEM, e2elib.MENU_BODY, 8) or
                                    shows((FACE_MAKER_ITEM[0] + 30, FACE_MAKER_ITEM[1]), e2elib.MENU_BODY, 8))
        screen.click(FACE_MAKER_ITEM)
        if not check(opened and wait_until(maker_open), 'the face maker opens for the Load dialog'):
            program.explain(game)
            return
        screen.click(RANDOM_POINT)
        faces = os.path.join(work, 'data', TITLE, 'Faces')
        e2elib.click_until(screen, SAVE_POINT, lambda: os.path.isfile(os.path.join(faces, '0000000.fac')))
        wait_until(lambda: all(shows(point, DIALOG_WOOD, 30) for point in MESSAGE_BOX_POINTS))
        run('xdotool', 'key', '--window', window, 'Return')
        wait_until(lambda: not all(shows(point, DIALOG_WOOD, 30) for point in MESSAGE_BOX_POINTS))
        if not check(e2elib.click_until(screen, LOAD_POINT, load_open),
                     "Load opens the Load dialog on the casino's olive panel"):
            print('     seen at its frame: %s' % [screenshot(work).at(x + px, y + py) for (px, py) in LOAD_WOOD_POINTS])
            return
        check(shows(LOAD_PARCHMENT_POINT, FACE_MAKER_PARCHMENT, 30), "the Load dialog's parchment inside its frame")
        run('xdotool', 'key', '--window', window, 'Escape')
        check(wait_until(lambda: not load_open() and maker_open()), "Escape (Cancel) closes it, the face maker stays")
    finally:
        # CASINO_LOAD_SHOT names a file that keeps the last screen, to look at.
        if game and os.environ.get('CASINO_LOAD_SHOT'):
            screenshot(work, 'load')
            shutil.copy(os.path.join(work, 'load.ppm'), os.environ['CASINO_LOAD_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The casino's own dialogs from the menus. The setup room's help menu (the
# bar's fourth button) and options menu (third), the table's options menu
# (second); the setup wizard (500 x 424), the environment dialog (520 x
# 428) and the game-players dialog (515 x 428), each centred, on dark olive
# wood; the environment dialog's play-alone box (at (14, 220) inside it).
ENVIRONMENT_WOOD_POINTS = ((63, 300), (576, 300))
# The about box (254 x 168, in the middle of the window): points of the
# rule at 124 from its top, left and right of its middle.
ABOUT_RULE_POINTS = ((193 + 40, 156 + 124), (193 + 200, 156 + 124))
PLAY_ALONE_BOX = (60 + 14 + 9, 26 + 220 + 9)
PLAYERS_PANEL_POINTS = ((250, 405), (450, 280))
# A menu's last item just above the bar; its items are 22 pixels high, its
# separators 8.
MENU_FOOT_Y, MENU_ITEM, MENU_SEPARATOR = GAME_SETTINGS_ITEM[1], 22, 8


def settings_dialogs():
    """A new player opens the setup wizard from the setup room's help menu
    and leaves it with Done, opens the environment dialog from the options
    menu, checks play alone and presses OK; at the $10 table then no
    computer gambler sits: the felt shows at the three other seats. The
    table's options menu opens the game-players dialog on its panel."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-settings-')
    game = None
    try:
        folder = e2elib.program_folder(bin_folder, work, 'pellor-casino', ('streams', 'help'))
        data_home = os.path.join(work, 'data')
        write_settings(data_home, ['FullScreen=0'])
        program = e2elib.Program('pellor-casino', folder, data_home)
        # A desktop opener first on the program's PATH that writes down the
        # pages it is asked to open.
        opened = os.path.join(work, 'opened.txt')
        opener_folder = os.path.join(work, 'opener')
        os.makedirs(opener_folder)
        with open(os.path.join(opener_folder, 'xdg-open'), 'w') as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % opened)
        os.chmod(os.path.join(opener_folder, 'xdg-open'), 0o755)
        path = os.environ.get('PATH', '')
        os.environ['PATH'] = opener_folder + os.pathsep + path
        try:
            game = program.start(SWITCHES)
        finally:
            os.environ['PATH'] = path
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears for the dialogs'):
            program.explain(game)
            return
        x, y, _, _ = window_geometry(window)

        class Screen:
            def shot(self):
                return screenshot(work)

            def colour(self, point, picture=None):
                return (picture or self.shot()).at(x + point[0], y + point[1])

            def click(self, point):
                run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        screen = Screen()

        def keep(name):
            # CASINO_SETTINGS_SHOTS names a folder that keeps each dialog's
            # screen, to look at.
            shots = os.environ.get('CASINO_SETTINGS_SHOTS')
            if shots:
                os.makedirs(shots, exist_ok=True)
                screenshot(work, name)
                shutil.copy(os.path.join(work, name + '.ppm'), os.path.join(shots, name + '.ppm'))

        def shows(point, wanted, tolerance=40):
            return near(screen.colour(point), wanted, tolerance)

        def wood(points):
            picture = screen.shot()
            return all(near(screen.colour(point, picture), DIALOG_WOOD, 30) for point in points)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def menu_item(button, items, separators=0):
            # The bar's button, then the menu's item that many items and
            # separators above the menu's last item.
            bar = (BAR_BUTTON_X + BAR_STEP * button + 20, BAR_Y)
            entry = (bar[0] + 40, MENU_FOOT_Y - MENU_ITEM * items - MENU_SEPARATOR * separators)
            return e2elib.open_menu(screen, bar, entry) and (screen.click(entry) or True)

        wait_until(lambda: shows(NAME_POINT, NAME_BOX, 12))
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--window', window, '--delay', '60', 'Cleo')
        key('Return')
        pass_setup_wizard(work, window, x, y)
        wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW))
        keep('signin')
        key('Return')
        if not check(wait_until(lambda: shows(SETUP_POINT, SETUP)), 'the setup dialog shows for the dialogs'):
            program.explain(game)
            return
        # The help menu's Setup Wizard (its middle item) opens the wizard;
        # Enter is its Done.
        check(menu_item(3, 1) and wait_until(lambda: wood(WIZARD_WOOD_POINTS)),
              "the help menu's Setup Wizard opens the wizard")
        keep('wizard')
        key('Return')
        check(wait_until(lambda: not wood(WIZARD_WOOD_POINTS)), "the wizard's Done closes it")
        # The help menu's last item, About: the about picture's olive rule
        # over its OK; Enter closes it.
        check(menu_item(3, 0) and wait_until(lambda: wood(ABOUT_RULE_POINTS)), "the help menu's About opens the about box")
        keep('about')
        key('Return')
        check(wait_until(lambda: not wood(ABOUT_RULE_POINTS)), "the about box's OK closes it")
        # The help menu's first item asks the desktop for the casino's rules
        # page, which stands in the program's help folder.

        def pages():
            if not os.path.isfile(opened):
                return []
            with open(opened) as f:
                return f.read().split()
        check(menu_item(3, 2) and wait_until(lambda: pages(), 10.0),
              "the help menu's first item asks the desktop opener for a page")
        check([os.path.basename(page) for page in pages()] == ['casino.html'] and
              all(os.path.isfile(page) for page in pages()),
              "the page asked for is the casino's rules page (%s)" % pages())
        # The options menu's Environment (its top item of three).
        if not check(menu_item(2, 1, 1) and wait_until(lambda: wood(ENVIRONMENT_WOOD_POINTS)),
                     "the options menu's Environment opens the environment dialog"):
            screenshot(work, 'environment')
            return
        e2elib.click_until(screen, PLAY_ALONE_BOX, lambda: not shows(PLAY_ALONE_BOX, PANEL, 30), 2, 2.0)
        keep('environment')
        key('Return')
        check(wait_until(lambda: not wood(ENVIRONMENT_WOOD_POINTS)), 'OK closes the environment dialog')
        if not check(wait_until(lambda: shows(SETUP_POINT, SETUP)), 'the setup dialog shows again'):
            return
        screen.click(TABLE_10_POINT)
        screen.click(OK_POINT)

        def figure_pixels(picture, seat):
            column = [(SEATS[seat][0] + 50, SEATS[seat][1] + dy) for dy in range(10, 70)]
            return count(picture, x, y, column, lambda c: not near(c, BAIZE, 40))

        def bar_button(picture, b):
            # Gold pixels of a menu-bar button's icon.
            return count(picture, x, y, [(BAR_BUTTON_X + BAR_STEP * b + dx, BAR_Y + dy)
                                         for dx in range(8, 28) for dy in range(-8, 8)],
                         lambda c: near(c, GOLD, 60))

        def alone_at_table():
            # The table's bar (its own blackjack menu as the fourth) and the
            # felt at the three other seats, for a while: gamblers come with
            # the room.
            picture = screen.shot()
            return (not near(screen.colour(SETUP_POINT, picture), SETUP, 8) and bar_button(picture, 3) > 10 and
                    all(figure_pixels(picture, seat) < 5 for seat in (1, 2, 3)))

        if not check(e2elib.steady(alone_at_table, 3.0), 'playing alone: no computer gambler sits at the table'):
            picture = screen.shot()
            print('     figure pixels at seats 1 to 3: %s, bar %s' % (
                [figure_pixels(picture, seat) for seat in (1, 2, 3)], [bar_button(picture, b) for b in range(4)]))
        # The table's options menu: Game Players is the item above Game
        # Settings.
        if not check(menu_item(TABLE_OPTIONS, 1) and
                     wait_until(lambda: all(shows(point, PANEL, 12) for point in PLAYERS_PANEL_POINTS)),
                     "the options menu's Game Players opens the game-players dialog"):
            print('     seen on the panel: %s' % [screen.colour(point) for point in PLAYERS_PANEL_POINTS])
        keep('players')
    finally:
        if game and os.environ.get('CASINO_SETTINGS_SHOT'):
            screenshot(work, 'settings')
            shutil.copy(os.path.join(work, 'settings.ppm'), os.environ['CASINO_SETTINGS_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The tutorial panel (130 x 36) at the table's top left corner: points of its
# olive frame, told from the table's brown top bar by a close match, and its
# title's parchment. The statistics dialog (520 x 428, centred): points of its
# frame, and the box of its first six lines' labels (270 to 415 across, 100
# to 215 down in the dialog).
TUTORIAL_PANEL_POINTS = ((2, 18), (65, 2), (127, 18))
TUTORIAL_PANEL_TITLE, TUTORIAL_PARCHMENT = (20, 20), (230, 210, 156)
STATISTICS_WOOD_POINTS = ((62, 240), (577, 240))
STATISTICS_LABELS = (330, 126, 475, 241)


class ShotScreen(Screen):
    """The window's points for e2elib.open_menu: clicks, screenshots and
    the colour at a point."""

    def shot(self):
        return screenshot(self.work)

    def colour(self, point, picture=None):
        return (picture or self.shot()).at(self.x + point[0], self.y + point[1])


def tutorial_panel_and_statistics():
    """A new player (in tutorial mode) at the $10 table sees the tutorial
    panel in the table's corner; the player menu's Statistics opens the
    statistics dialog with the blackjack lines, and Escape closes it."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-tutorial-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the tutorial panel', 'Tess')
        if window is None:
            return

        screen = ShotScreen(window, x, y, work)

        def wood(points, tolerance=30):
            picture = screen.shot()
            return all(near(screen.colour(point, picture), DIALOG_WOOD, tolerance) for point in points)

        def panel():
            return wood(TUTORIAL_PANEL_POINTS, 24) and near(screen.colour(TUTORIAL_PANEL_TITLE), TUTORIAL_PARCHMENT, 30)

        screen.click(TABLE_10_POINT)
        screen.click(OK_POINT)
        if not check(wait_until(panel), 'in tutorial mode the tutorial panel shows at the table'):
            print('     seen on the panel: %s' % [screen.colour(point) for point in
                                                  TUTORIAL_PANEL_POINTS + (TUTORIAL_PANEL_TITLE,)])
            program.explain(game)
            return
        # The table's player menu: Statistics, Hall of Fame, Face Maker, a
        # separator, Exit and the loans desk at its foot.
        bar = (BAR_BUTTON_X + 20, BAR_Y)
        entry = (bar[0] + 40, MENU_FOOT_Y - MENU_ITEM * 4 - MENU_SEPARATOR)
        opened = e2elib.open_menu(screen, bar, entry) and (screen.click(entry) or True)
        if not check(opened and wait_until(lambda: wood(STATISTICS_WOOD_POINTS)),
                     "the player menu's Statistics opens the statistics dialog"):
            print('     seen at the frame: %s' % [screen.colour(point) for point in STATISTICS_WOOD_POINTS])
            screenshot(work, 'statistics')
            return

        def label_ink():
            left, top, right, bottom = STATISTICS_LABELS
            return count(screen.shot(), x, y, [(px, py) for px in range(left, right, 2) for py in range(top, bottom, 2)],
                         lambda c: max(c) < 110)

        ink = label_ink()
        if not check(ink > 150, 'the statistics dialog shows the blackjack lines (%d dark pixels)' % ink):
            screenshot(work, 'statistics')
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', '--window', window, 'Escape')
        check(wait_until(lambda: not wood(STATISTICS_WOOD_POINTS)), 'Escape closes the statistics dialog')
    finally:
        if game and os.environ.get('CASINO_TUTORIAL_SHOT'):
            screenshot(work, 'tutorial')
            shutil.copy(os.path.join(work, 'tutorial.ppm'), os.environ['CASINO_TUTORIAL_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# Each check starts a program of its own; the parts run side by side on
# their own displays (--part=1, the default, and --part=2).
# The action dialog's buttons (Stand, Hit, Double, Split, Surrender) in
# their row: each button's left end, where the advice mark's star sits,
# dark through its see-through drawing over the gold.
ACTION_BUTTON_XS, ACTION_BUTTON_Y = (95, 180, 265, 350, 435), 123
ADVICE_STAR = (141, 123, 70)


def advice_mark():
    """A new player plays in tutorial mode: at the $10 table, with the
    debug deal's sixteen against the dealer's ace, 't' in the action dialog
    puts the advice mark's star on one button's left end."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-advice-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(
            bin_folder, work, 'the advice mark', 'Nell', ['BlackjackHand1=10H 6D', 'BlackjackHand4=7C AS'])
        if window is None:
            return

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def dialog(picture, points):
            return all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in points)

        def marks(picture):
            return advice_stars(picture, x, y)

        click(TABLE_10_POINT)
        click(OK_POINT)
        state = {}

        def asked():
            # Bets at the bet circle until the cards come, refuses insurance,
            # and stops at the action dialog.
            picture = screenshot(work)
            if dialog(picture, INSURANCE_POINTS):
                key('n')
            elif dialog(picture, ACTION_POINTS):
                state['before'] = marks(picture)
                return True
            else:
                click(BET_CIRCLE)
            return False

        if not check(wait_until(asked, 40), "the player's sixteen opens the action dialog"):
            program.explain(game)
            return
        before = state['before']
        key('t')
        seen = [[]]

        def marked():
            seen[0] = marks(screenshot(work))
            return sum(1 for n, was in zip(seen[0], before) if n - was >= 20) == 1

        check(wait_until(marked), "'t' marks one button with the advice star (star pixels %s, before %s)"
              % (seen[0], before))
    finally:
        # CASINO_ADVICE_SHOT names a file that keeps the last screen, to look at.
        if game and os.environ.get('CASINO_ADVICE_SHOT'):
            screenshot(work, 'advice')
            shutil.copy(os.path.join(work, 'advice.ppm'), os.environ['CASINO_ADVICE_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The tutorial panel unfolded (at the window's corner): a point on it, its
# first tip's title, its practice box and its hint button. The info box's
# blue: beside the panel, the betting tip's short box and the strategy tip's
# tall one with the chart (right of the action dialog's middle and below it).
PANEL_INSIDE, FIRST_TIP, PRACTICE_BOX, PANEL_HINT = (40, 20), (40, 75), (20, 106), (60, 54)
# The unfolded panel's parchment at its left edge, felt while it is folded.
UNFOLDED_POINT, UNFOLDED_PARCHMENT = (8, 130), (246, 234, 204)
INFO_BLUE = (44, 130, 169)
TIP_BOX_POINTS = ((140, 70), (450, 110))
STRATEGY_BOX_POINTS = ((470, 200), (450, 290))
AWAY = (600, 300)


def advice_stars(picture, x, y):
    """The advice star's pixels on each action button's left end (a
    letter's smoothed edge may match a few)."""
    return [count(picture, x, y, [(bx + dx, ACTION_BUTTON_Y + dy) for dx in range(18) for dy in range(18)],
                  lambda c: near(c, ADVICE_STAR, 24)) for bx in ACTION_BUTTON_XS]


def tutorial_tips_and_practice():
    """A new player in tutorial mode at the $10 table: pointing at the
    unfolded panel's first tip opens its box; the panel's practice box is
    checked; at the sixteen against the dealer's ace the panel's Hint marks
    one action button with the advice star; another action then brings the
    practice warning (the strategy tip opens wherever the pointer is, and the
    action dialog stays), and the same action chosen again is carried out."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-practice-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(
            bin_folder, work, 'the tutorial tips', 'Rosa', ['BlackjackHand1=10H 6D', 'BlackjackHand4=7C AS'])
        if window is None:
            return
        screen = ShotScreen(window, x, y, work)

        def move(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]))

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def blue(points, picture=None):
            picture = picture or screen.shot()
            return all(near(screen.colour(point, picture), INFO_BLUE, 16) for point in points)

        def wood(points, picture=None):
            picture = picture or screen.shot()
            return all(near(screen.colour(point, picture), DIALOG_WOOD, 30) for point in points)

        screen.click(TABLE_10_POINT)
        screen.click(OK_POINT)
        if not check(wait_until(lambda: near(screen.colour(TUTORIAL_PANEL_TITLE), TUTORIAL_PARCHMENT, 30)),
                     'the tutorial panel shows at the table'):
            program.explain(game)
            return
        # Onto the panel, which unfolds, then onto the first tip's title.
        def unfolded():
            return near(screen.colour(UNFOLDED_POINT), UNFOLDED_PARCHMENT, 30)

        move(PANEL_INSIDE)
        if not check(wait_until(unfolded) and not blue(TIP_BOX_POINTS), 'the pointer on the panel unfolds its tips'):
            return
        move(FIRST_TIP)
        if not check(wait_until(lambda: blue(TIP_BOX_POINTS)), "pointing at a tip's title opens its box"):
            screenshot(work, 'tip')
            return
        move(PANEL_INSIDE)
        screen.click(PRACTICE_BOX)
        move(AWAY)
        check(wait_until(lambda: not blue(TIP_BOX_POINTS)), 'the box closes when the pointer leaves the panel')

        state = {}

        def asked():
            picture = screen.shot()
            if wood(INSURANCE_POINTS, picture):
                key('n')
            elif wood(ACTION_POINTS, picture):
                state['before'] = advice_stars(picture, x, y)
                return True
            else:
                screen.click(BET_CIRCLE)
            return False

        if not check(wait_until(asked, 40), "the player's sixteen opens the action dialog"):
            program.explain(game)
            return
        move(PANEL_INSIDE)
        if not check(wait_until(unfolded), 'the panel unfolds over the action dialog'):
            return
        screen.click(PANEL_HINT)
        move(AWAY)
        seen = [[]]

        def marked():
            seen[0] = advice_stars(screen.shot(), x, y)
            return sum(1 for n, was in zip(seen[0], state['before']) if n - was >= 20) == 1

        if not check(wait_until(marked), "the panel's Hint marks one action button with the advice star (%s, before %s)"
                     % (seen[0], state['before'])):
            screenshot(work, 'hint')
            return
        gains = [n - was for n, was in zip(seen[0], state['before'])]
        advised = gains.index(max(gains))
        other = 'h' if advised == 0 else 's'
        key(other)
        warned = wait_until(lambda: blue(STRATEGY_BOX_POINTS))
        if not check(warned and wood(ACTION_POINTS[1:]),
                     'another action than the advice opens the strategy tip away from the pointer, and the action '
                     'dialog stays'):
            screenshot(work, 'warning')
            return
        key(other)
        check(wait_until(lambda: not wood(ACTION_POINTS[1:]) and not blue(STRATEGY_BOX_POINTS)),
              'the same action chosen again is carried out: the dialog and the tip close')
    finally:
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The table's menus: the help menu's Hint (the item above Tutorial Mode at
# its foot), the blackjack menu's Hit and Stand (its first two items), the
# games menu's Casino Floor (above its separator and Blackjack).
HINT_ITEM = (TABLE_BAR_X[TABLE_HELP] + 60, 403)
HIT_ITEM, STAND_ITEM = (TABLE_BAR_X[TABLE_BLACKJACK] + 40, 315), (TABLE_BAR_X[TABLE_BLACKJACK] + 40, 337)
CASINO_FLOOR_ITEM = (TABLE_BAR_X[TABLE_GAMES] + 55, 395)
# The player's total tag over the first card (36 x 15, light yellow), and
# the tag of the player's stack in the bet circle: light letters over its
# dark shadow, left of the player's cards. Pointing at the stack shows it.
TOTAL_TAG_AREA, TOTAL_TAG = (383, 188, 419, 201), (255, 255, 204)
STACK_POINT, BET_TAG_AREA = (357, 294), (347, 273, 382, 285)
# Seat 1's plaque, and the first gambler of the seat menu it opens.
SEAT_1_PLAQUE, SEAT_MENU_GAMBLER, SEAT_MENU_STEP = (227, 380), (260, 261), 22
ALREADY_PLAYING_POINT, ALREADY_PLAYING = (208, 196), (250, 242, 220)  # the message's body beside its text
# The seat menu's gamblers, in its order.
CASINO_GAMBLERS = ('Anne', 'Eddie', 'Jessica', 'Joe', 'Kelly', 'Marcus', 'Michele', 'Nigel', 'Tommy', 'Yvonne')
# Seat 2's bet circle and the amount line of its plaque; the chip buttons
# of the betting controls (grey while the player is not to bet).
SEAT_2_CIRCLE, SEAT_2_AMOUNT = (506, 275), (540, 366, 630, 380)
CHIP_BUTTONS = ((509, 444), (545, 444), (584, 444))


def seat_changes(program):
    """The seat menu's choices for seat 1 as the program tells them on its
    debug output: (name, outcome) each."""
    with open(program.log, errors='replace') as log:
        return re.findall(r'Seat 1: (\S+) (takes the seat|keeps the seat|is at the table already)', log.read())


def table_menus_and_tournament():
    """A new player at the $10 table, with a debug deal of an ace and a king:
    the total tag reads the soft total whole, 21/11; pointing at the
    player's chips shows their amount in a tag; in a later round the help
    menu's Hint marks one button of the action dialog with the advice star,
    the blackjack menu's Hit deals a card and its Stand ends the hand;
    between rounds a click on a gambler's plaque opens the seat menu, each
    of whose ten gamblers is the one it seats; the games menu's Casino Floor
    leaves the table for the setup room, whose $1,000 tournament then opens
    the table with the tournament's hand panel, where seat 2's chips and
    money stay hidden while the player is to bet and show after the deal."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-menus-')
    game = None
    # The program tells its seat changes on its debug output (to its log).
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    try:
        # The dealer's seven and nine under the player's ace and king: an ace
        # up would ask for insurance, whose dialog covers the chips' tag.
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'the table\'s menus', 'Vera',
                                                          ['BlackjackHand1=AH KD', 'BlackjackHand4=7C 9H'])
        if window is None:
            return
        screen = Screen(window, x, y, work)

        def click(point):
            screen.click(point)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def inside(picture, area, test):
            left, top, right, bottom = area
            return [(px, py) for px in range(left, right) for py in range(top, bottom)
                    if test(picture.at(x + px, y + py))]

        def dialog(picture, points):
            return all(near(picture.at(x + px, y + py), DIALOG_WOOD, 30) for (px, py) in points)


        def cards_dealt(picture):
            return all(cards_at(picture, x, y, point) > 100 for point in CARD_POINTS[2:])

        def results_shown(picture):
            return dialog(picture, RESULTS_POINTS)

        def bet_and_wait(done):
            # Bets at the bet circle until the cards come, refuses
            # insurance and continues after the results, until done holds.
            # Timed by the table's progress, not as a whole: a round of three
            # gamblers and the dealer's lines takes 10 to 20 s, and on a
            # loaded machine the cards' flights (stepped by frames) slow it
            # two or three times, while the player's hand may be a blackjack
            # that asks nothing; so it fails when the cards on the table have
            # not changed for 30 s (a table that stopped), or after 4 minutes.
            seen = [None]

            def step():
                picture = screenshot(work)
                if done(picture):
                    return True
                seen[0] = tuple(cards_at(picture, x, y, point, 3) // 10 for point in CARD_POINTS)
                if dialog(picture, INSURANCE_POINTS):
                    key('n')
                elif results_shown(picture):
                    click(RESULTS_CONTINUE)
                elif not cards_dealt(picture) and not dialog(picture, ACTION_POINTS):
                    click(BET_CIRCLE)
                return False
            return e2elib.wait_while_moving(step, lambda: seen[0], 30, 240)

        click(TABLE_10_POINT)
        click(OK_POINT)
        # The first round: the player's ace and king, a soft 21 over its
        # hard 11; the tag's dark letters reach across its whole width.
        dark = lambda c: sum(c) < 300  # noqa: E731
        tag = [[]]

        def soft_total(picture):
            tag[0] = inside(picture, TOTAL_TAG_AREA, dark)
            background = inside(picture, TOTAL_TAG_AREA, lambda c: near(c, TOTAL_TAG, 20))
            return len(background) > 200 and len(tag[0]) > 40
        if not check(bet_and_wait(soft_total), "the player's ace and king are dealt with their total's tag"):
            screenshot(work, 'soft')
            program.explain(game)
            return
        columns = [px for (px, _) in tag[0]]
        check(max(columns) - min(columns) >= 28, 'the soft total reads whole, 21/11 (its letters from %d to %d)'
              % (min(columns), max(columns)))
        # Pointing at the player's chips shows the tag of their amount.
        before = len(inside(screenshot(work), BET_TAG_AREA, lambda c: max(c) < 40))
        run('xdotool', 'mousemove', '--window', window, str(STACK_POINT[0] - 2), str(STACK_POINT[1]))
        run('xdotool', 'mousemove', '--window', window, str(STACK_POINT[0]), str(STACK_POINT[1]))

        def bet_tag():
            picture = screenshot(work)
            return (len(inside(picture, BET_TAG_AREA, lambda c: max(c) < 40)) > 100 and
                    len(inside(picture, BET_TAG_AREA, lambda c: min(c) > 200)) > 10)
        check(before < 20 and wait_until(bet_tag, 5), "pointing at the player's chips shows their amount's tag")

        # A later round asks for the player's play: the help menu's Hint
        # marks the advised button.
        stars = [[]]
        if not check(bet_and_wait(lambda picture: dialog(picture, ACTION_POINTS) and
                                  stars.__setitem__(0, advice_stars(picture, x, y)) is None),
                     "a later round opens the action dialog"):
            picture = screenshot(work, 'later')
            print('     the screen at the end:\n' +
                  e2elib.sketch(lambda px, py: picture.at(x + px, y + py), 640, 480), flush=True)
            program.explain(game)
            return
        e2elib.open_menu(screen, table_bar(TABLE_HELP), HINT_ITEM)
        click(HINT_ITEM)
        seen = [[]]

        def marked():
            seen[0] = advice_stars(screenshot(work), x, y)
            return sum(1 for n, was in zip(seen[0], stars[0]) if n - was >= 20) == 1
        check(wait_until(marked), "the help menu's Hint marks one action button (star pixels %s, before %s)"
              % (seen[0], stars[0]))
        # The blackjack menu's Hit deals the player a third card; its
        # Stand ends the hand (in the next round when the hit ended it).
        def third_card():
            return count(screenshot(work), x, y, [(px, py) for px in range(448, 456) for py in range(200, 260)],
                         card_light) > 200
        e2elib.open_menu(screen, table_bar(TABLE_BLACKJACK), HIT_ITEM)
        click(HIT_ITEM)
        check(wait_until(third_card, 10), "the blackjack menu's Hit deals the player a third card")
        if not wait_until(lambda: dialog(screenshot(work), ACTION_POINTS), 4) and \
                not bet_and_wait(lambda picture: dialog(picture, ACTION_POINTS)):
            check(False, 'a round asks for the player\'s play again')
            return
        e2elib.open_menu(screen, table_bar(TABLE_BLACKJACK), STAND_ITEM)
        click(STAND_ITEM)
        check(wait_until(lambda: not dialog(screenshot(work), ACTION_POINTS), 6),
              "the blackjack menu's Stand ends the player's hand")

        # Between rounds a gambler's plaque opens the seat menu, whose
        # gambler takes the seat.
        def seat_1(picture):
            return [picture.at(x + SEATS[1][0] + dx, y + SEATS[1][1] + dy) for dx in range(0, 100, 3)
                    for dy in range(0, 74, 3)]
        # The round is over when the dealer's and the player's cards are
        # gone: a seat that busts loses its cards in the middle of the round,
        # so the other seats' cards do not tell.
        def round_over(picture):
            return not results_shown(picture) and all(
                cards_at(picture, x, y, point) < 20 for point in (CARD_POINTS[0], CARD_POINTS[4]))
        if not check(bet_and_wait(round_over), 'the round ends'):
            return
        # The gamblers at the table are drawn at random, so the menu's first
        # gambler may sit there already: the program then says so (or, for
        # seat 1's own gambler, changes nothing), and the next one is tried.
        # Four seats hold at most four of the first five.
        before = seat_1(screenshot(work))

        def changed(picture):
            return sum(1 for a, b in zip(before, seat_1(picture)) if not near(a, b, 30)) > 60

        def already_playing(picture=None):
            picture = picture or screenshot(work)
            return near(picture.at(x + ALREADY_PLAYING_POINT[0], y + ALREADY_PLAYING_POINT[1]), ALREADY_PLAYING, 12)

        def dismiss():
            # The message of a try answered late, after the script moved on.
            if already_playing():
                key('Return')
                wait_until(lambda: not already_playing(), 5)

        # Every entry is tried in turn: the program tells on its debug output
        # whom each one took to seat 1 (or found at the table already, or
        # seated there now), and it is the entry's own gambler, the casino's
        # ten in the menu's order; the first taken shows on the screen.
        told = []
        seated = False
        for entry, name in enumerate(CASINO_GAMBLERS):
            gambler = (SEAT_MENU_GAMBLER[0], SEAT_MENU_GAMBLER[1] + SEAT_MENU_STEP * entry)
            dismiss()
            if not e2elib.open_menu(screen, SEAT_1_PLAQUE, gambler):
                break
            heard = len(seat_changes(program))
            click(gambler)
            if not wait_until(lambda: len(seat_changes(program)) > heard, 10):
                break
            who, outcome = seat_changes(program)[heard]
            told.append(who)
            if outcome == 'is at the table already':
                wait_until(already_playing, 5)
                continue

            # Seat 1 changed, with neither the open menu nor the message
            # (both reach over its figure) in the way.
            def taken(picture=None):
                picture = picture or screenshot(work)
                menu = near(picture.at(x + gambler[0], y + gambler[1]), e2elib.MENU_BODY, 8)
                return changed(picture) and not menu and not already_playing(picture)
            if outcome == 'takes the seat' and not seated:
                seated = e2elib.steady(taken, 1.0, 5)
        dismiss()
        check(told == list(CASINO_GAMBLERS), "each of the seat menu's ten gamblers is the one it seats (told %s)" % told)
        check(seated, "the seat menu's gambler takes seat 1")

        # The games menu's Casino Floor leaves the table for the setup room;
        # its $1,000 tournament opens the table with the hand panel.
        e2elib.open_menu(screen, table_bar(TABLE_GAMES), CASINO_FLOOR_ITEM)
        click(CASINO_FLOOR_ITEM)
        if not check(wait_until(lambda: near(screenshot(work).at(x + SETUP_POINT[0], y + SETUP_POINT[1]), SETUP, 20)),
                     "the games menu's Casino Floor leaves the table for the setup room"):
            program.explain(game)
            return
        click(TOURNAMENT_1000_POINT)
        click(OK_POINT)
        if not check(wait_until(lambda: key('n') or near(screenshot(work).at(x + STATUS_PARCHMENT_POINT[0],
                                                                           y + STATUS_PARCHMENT_POINT[1]),
                                                      STATUS_PARCHMENT, 30), 30),
                     'the $1,000 tournament chosen there opens the table with its hand panel'):
            return

        # In the tournament's betting the computer gamblers' money stays out
        # of sight: when the player is to bet (the chip buttons lit) seat 2
        # has bet, yet its circle and its plaque's amount look as when the
        # table opened; once the player's bet is down and the cards are
        # dealt, its chips and its money after the bet show.
        def seat_2(picture):
            circle = [(SEAT_2_CIRCLE[0] + dx, SEAT_2_CIRCLE[1] + dy) for dx in range(-14, 15, 2) for dy in range(-9, 10, 2)]
            left, top, right, bottom = SEAT_2_AMOUNT
            amount = [(px, py) for px in range(left, right, 2) for py in range(top, bottom, 2)]
            return ([picture.at(x + px, y + py) for (px, py) in circle],
                    [picture.at(x + px, y + py) for (px, py) in amount])

        def differing(now, then):
            return sum(1 for a, b in zip(now, then) if not near(a, b, 30))
        opened = seat_2(screenshot(work))

        def players_bet(picture):
            return any(max(c) - min(c) > 60 for c in (picture.at(x + px, y + py) for (px, py) in CHIP_BUTTONS))
        if not check(wait_until(lambda: players_bet(screenshot(work)), 60), "the tournament's betting comes to the player"):
            return
        circle, amount = seat_2(screenshot(work))
        check(differing(circle, opened[0]) < 10 and differing(amount, opened[1]) < 10,
              "while the player is to bet, seat 2's chips and money stay hidden (%d, %d pixels changed)"
              % (differing(circle, opened[0]), differing(amount, opened[1])))
        click(BET_CIRCLE)

        def shown_after_deal():
            picture = screenshot(work)
            circle, amount = seat_2(picture)
            return cards_dealt(picture) and differing(circle, opened[0]) > 20 and differing(amount, opened[1]) > 10
        check(wait_until(shown_after_deal, 60), "after the deal seat 2's chips and money after its bet show")
    finally:
        # CASINO_MENUS_SHOT names a file that keeps the last screen.
        if game and os.environ.get('CASINO_MENUS_SHOT'):
            screenshot(work, 'menus')
            shutil.copy(os.path.join(work, 'menus.ppm'), os.environ['CASINO_MENUS_SHOT'])
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


# The table's options menu: Players... above Game Settings. The settings
# dialog's Settings tab, and on its players page the bottom right seat's
# figure, where the rules page has the parchment of its help box.
PLAYERS_ITEM = (142, 403)
SETTINGS_TAB, PLAYERS_TAB = (133, 73), (255, 73)
SETTINGS_CANCEL = (527, 430)
FIGURE_AREA = (345, 315, 410, 355)
# Beside the table's cards: the felt to the right, and the menu bar's strip
# between its buttons and the money frame.
FELT_BESIDE, BAR_BESIDE = (560, 230), (250, 463)
# The player's third card's place, right of the first two.
THIRD_CARD_AREA = (448, 200, 456, 260)
# The setup dialog's $1,000 and $5,000 tournaments: their radio button's
# face, light while it may be chosen, grey while greyed out.
STAKE_1000_RADIO, STAKE_5000_RADIO = (240, 215), (240, 240)
RADIO_ON, RADIO_OFF = (249, 243, 231), (230, 230, 230)


def careful_player():
    """A new player at the $10 table loses the first hand of a debug deal
    (16 against the dealer's 19): at the player's turn a click on the felt,
    then one on the menu bar's strip, each closing the open help menu, deals
    no card and the action dialog stays; the options menu's Players..., then
    the Settings tab, leaves no seat's figure over the rules; the program
    quit and started again, the sign-in's player (now $4,990) finds the
    setup room's $5,000 tournament greyed and the $1,000 one open."""
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-careful-')
    game = None
    try:
        program, game, window, x, y = new_player_at_setup(bin_folder, work, 'a careful player', 'Rosa',
                                                          ['BlackjackHand1=10H 6S', 'BlackjackHand4=10C 9H'])
        if window is None:
            return
        screen = Screen(window, x, y, work)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        def shows(picture, points, colour, tolerance=30):
            return all(near(picture.at(x + px, y + py), colour, tolerance) for (px, py) in points)

        def third_card():
            left, top, right, bottom = THIRD_CARD_AREA
            return count(screenshot(work), x, y, [(px, py) for px in range(left, right) for py in range(top, bottom)],
                         card_light) > 200

        screen.click(TABLE_10_POINT)
        screen.click(OK_POINT)
        # The bet circle until the player is asked for the hand's play: the
        # table moves on (the gamblers bet and the dealer deals) meanwhile.
        seen = [None]

        def asked():
            picture = screenshot(work)
            if shows(picture, ACTION_POINTS, DIALOG_WOOD):
                return True
            seen[0] = tuple(cards_at(picture, x, y, point, 3) // 10 for point in CARD_POINTS)
            if not any(seen[0]):
                screen.click(BET_CIRCLE)
            return False
        if not check(e2elib.wait_while_moving(asked, lambda: seen[0], 30, 120), "the player's 16 asks for its play"):
            program.explain(game)
            return
        # A hit's card lands within a second of the click: three seconds
        # without it, and the question still open, is a click that did
        # nothing but close the menu.
        for where, point in (('the felt', FELT_BESIDE), ("the menu bar's strip", BAR_BESIDE)):
            if not check(e2elib.open_menu(screen, table_bar(TABLE_HELP), HINT_ITEM), 'the help menu opens'):
                return
            screen.click(point)
            closed = wait_until(lambda: not near(screen.colour(HINT_ITEM), e2elib.MENU_BODY, 8), 5)
            dealt = wait_until(third_card, 3)
            check(closed and not dealt and shows(screenshot(work), ACTION_POINTS, DIALOG_WOOD),
                  'a click on %s closes the help menu and deals no card (closed %s, a card %s)' % (where, closed, dealt))
        key('s')
        # The round ends lost; the results panel's Continue opens the next.
        if not check(wait_until(lambda: shows(screenshot(work), RESULTS_POINTS, DIALOG_WOOD), 60),
                     'the stand ends the round'):
            return
        e2elib.click_until(screen, RESULTS_CONTINUE, lambda: not shows(screenshot(work), RESULTS_POINTS, DIALOG_WOOD))

        # Players..., then the Settings tab: the seat's figure leaves with
        # its page, for good (a move under way ended on the rules before).
        def figure_free(picture=None):
            picture = picture or screenshot(work)
            left, top, right, bottom = FIGURE_AREA
            points = [(px, py) for px in range(left, right, 2) for py in range(top, bottom, 2)]
            return count(picture, x, y, points, lambda c: not near(c, PANEL, 12)) * 50 < len(points)
        # The figures' idle moves come every few seconds: a page left during
        # one showed its figure over the next page when it ended, so the
        # pages are changed a few times.
        e2elib.open_menu(screen, table_bar(TABLE_OPTIONS), PLAYERS_ITEM)
        screen.click(PLAYERS_ITEM)
        for _ in range(3):
            if not check(wait_until(lambda: not figure_free()), 'the players page shows the seat\'s figure'):
                return
            screen.click(SETTINGS_TAB)
            if not check(e2elib.steady(figure_free, 2.0, 20), 'the Settings tab shows no figure of the players page'):
                screenshot(work, 'figure')
                break
            screen.click(PLAYERS_TAB)
        screen.click(SETTINGS_CANCEL)

        # Quit, start again and sign in: $4,990 greys the $5,000 tournament.
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', 'alt+F4')
        if not check(wait_until(lambda: shows(screenshot(work), MESSAGE_BOX_POINTS, DIALOG_WOOD)),
                     'Alt+F4 asks the quit question'):
            return
        run('xdotool', 'key', 'y')
        check(program.wait(game, 10) == 0, 'Yes ends the program')
        game = program.start(SWITCHES)
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears again'):
            return
        x, y, _, _ = window_geometry(window)
        check(wait_until(lambda: shows(screenshot(work), (ROW_POINT,), CHOSEN_ROW, 40)), 'the sign-in opens')
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', '--window', window, 'Return')
        if not check(wait_until(lambda: shows(screenshot(work), (SETUP_POINT,), SETUP, 20)), 'the setup dialog shows'):
            return
        check(e2elib.steady(lambda: shows(screenshot(work), (STAKE_5000_RADIO,), RADIO_OFF, 6) and
                            shows(screenshot(work), (STAKE_1000_RADIO,), RADIO_ON, 6), 1.0, 15),
              'after the restart the $5,000 tournament is greyed for $4,990 and the $1,000 one is not (%s, %s)'
              % (screenshot(work).at(x + STAKE_5000_RADIO[0], y + STAKE_5000_RADIO[1]),
                 screenshot(work).at(x + STAKE_1000_RADIO[0], y + STAKE_1000_RADIO[1])))
    finally:
        stop(game)
        shutil.rmtree(work, ignore_errors=True)


PARTS = {
    '1': (main, betting_chips, out_of_money_loan, settings_dialogs),
    '2': (tournament_status, hall_of_fame, started_from_card_games, face_maker, advice_mark,
          tutorial_panel_and_statistics, tutorial_tips_and_practice, face_maker_load, careful_player),
    '3': (table_menus_and_tournament,),
}


if __name__ == '__main__':
    part = '1'
    for argument in sys.argv[2:]:
        if argument.startswith('--part=') and argument[len('--part='):] in PARTS:
            part = argument[len('--part='):]
            sys.argv.remove(argument)
    run_checks(lambda: [check_part() for check_part in PARTS[part]], (2,), __doc__)
