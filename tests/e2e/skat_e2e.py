#!/usr/bin/env python3
"""End-to-end test of Skat in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it, on a deal set in the settings file
("SkatSouthHand" ... "SkatDealer=1": South, as middlehand, holds the four
jacks, three high clubs and the three other aces; West and East hold weak
cards, East no trump at all): after the sign-in, Games > Skat opens the
table; the bid dialog comes up, and its spin box's up arrow and Bid raise
the bid; the others pass and the skat question follows, whose Yes (Enter)
takes the skat: twelve cards show along the bottom, the two taken up
standing higher; both are dragged into the tray and its OK leaves ten; the
contract dialog declares clubs; meanwhile the plaques' second lines show
East's pass, South's bid and, once clubs are declared, the club beside
South's bid; East leads a plain suit, so a jack dragged
onto the table is refused with the follow-suit message (Enter closes it); a
right click plays South's card of the suit led, and the score panel's points
change once the trick is taken, the hand's number inside the panel's frame;
the dealer's turn marker shows on West's plaque in the play (and not in the
auction, where the dealer's R stands there); Last Trick shows the trick with
each card's points under its seat's name, on none of the cards; right clicks
play the hand out to the
score sheet, with its title and a ruled grid of the seats' names and scores.
Its Review Tricks opens the whole hand's review, where holding Original
shows the skat and South's hand as dealt until it is let go, and whose Next
steps through the ten tricks; Replay from trick 3 plays the hand again on the
replay's table, where the table's End Replay asks first and Cancel (Escape)
keeps the replay; played to its own score box, whose End Replay (Enter)
brings the real one back with the review. Replay again, the Skat menu's End
Replay asks too, and OK (Enter) brings the real hand back with the review;
Done closes it. With the game speed at its slowest
(Options > Environment) the score box's OK (Enter) deals the next hand,
flying each card from the dealer across the table. Options > Game Settings
then shows Skat's page with every label, the help of the control under the
pointer (with the restart note for a rule once the auction has begun) and
Ramsch enabling who takes the skat; Cancel keeps the stored choices. The
player menu's Statistics lists Skat's lines in two columns, the clubs game
counted among the suit games. Three plaques sit at the table, and the Skat
menu on the menu bar offers the last trick's review and the replay's end.

Usage: skat_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crazy_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, MENU_BODY, check, click_until, drag,  # noqa: E402
                    games_menu_item, near, open_menu, run, run_checks, steady, wait_until)
from pitch_e2e import (ENVIRONMENT_ITEM, ENVIRONMENT_OK, ENVIRONMENT_PAGE, OPTIONS_MENU, REPLAY_FELT,  # noqa: E402
                       REVIEW_DONE, REVIEW_LABEL, REVIEW_NEXT, REVIEW_POINT, REVIEW_PREVIOUS,
                       REVIEW_AT, REVIEW_REPLAY, SPEED_SLOWEST, keep)

DEAL = ['SkatSouthHand=JC JS JH JD AC 10C KC AS AH AD',
        'SkatWestHand=QC 9C 10S KS QS 10H KH QH 10D KD',
        'SkatEastHand=9S 8S 7S 9H 8H 7H QD 9D 8D 7D', 'SkatSkat=7C 8C', 'SkatDealer=1']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
SKAT_ITEM = games_menu_item('skat')
DIALOG = (400, 300)             # inside the sign-in
# The bid dialog (336 x 190, centred 20 above the middle: from (232, 185)):
# its panel right of the title, the spin box's value and up arrow, Bid.
BID_AT = (232, 185)
BID_PANEL = (BID_AT[0] + 320, BID_AT[1] + 12)
SPIN_VALUE = (BID_AT[0] + 258 + 7, BID_AT[1] + 55 + 10, 33, 16)
SPIN_UP = (BID_AT[0] + 258 + 44 + 9, BID_AT[1] + 55 + 4 + 9)
BID_BUTTON = (BID_AT[0] + 80 + 42, BID_AT[1] + 155 + 14)
# The yes-or-no question (200 x 134, centred: from (300, 233)).
QUESTION_PANEL = (300 + 186, 233 + 12)
# South's fan: card n of a hand of ten at x 272 + 20 n, y 395 (73 wide);
# twelve cards start 20 further left; cards taken from the skat stand 20
# higher, so only they reach the row at RAISED_Y. South's figure sits left
# of the fan.
HAND_Y = 395
HAND_ROW = HAND_Y + 12
RAISED_Y = HAND_Y - 12
CARD_WIDTH = 73
# The tray (from (265, 170)) and its OK button (86 x 28 at (100, 165) in it).
TRAY_DROP = (300, 200)          # a dragged card's top left corner lands here
TRAY_OK = (265 + 100 + 43, 170 + 165 + 14)
# The contract dialog (360 x 212, centred 20 above the middle: from
# (220, 174)): the clubs button and the panel right of its title.
CONTRACT_AT = (220, 174)
CONTRACT_PANEL = (CONTRACT_AT[0] + 350, CONTRACT_AT[1] + 12)
CLUBS = (CONTRACT_AT[0] + 102 + 9, CONTRACT_AT[1] + 68 + 25 + 9)
# East's card in the trick (from (409, 197)), and the middle of the table a
# card is dropped into.
EAST_TRICK = (409 + 4, 197 + 55)   # the face's left margin
TABLE_DROP = (330, 200)
# A message box, and the score sheet (440 x 392, centred: from (180, 104)):
# a point of its left margin, where no message box reaches; the rules of
# its grid (five across from y 263, 20 apart; five down at x 5, 133, 233,
# 333 and 433) and the names' and totals' columns of its three seats' rows.
MESSAGE = (560, 262)
SCORE_AT = (180, 104)
SCORE_PANEL = (SCORE_AT[0] + 10, SCORE_AT[1] + 200)
SCORE_ACROSS = [(SCORE_AT[0] + 300, SCORE_AT[1] + 263 + 20 * i) for i in range(5)]
SCORE_DOWN = [(SCORE_AT[0] + x, SCORE_AT[1] + 273) for x in (5, 133, 233, 333, 433)]
SCORE_NAMES = (SCORE_AT[0] + 8, SCORE_AT[1] + 285, 120, 58)
SCORE_TOTALS = (SCORE_AT[0] + 336, SCORE_AT[1] + 285, 96, 58)
SCORE_TITLE = (SCORE_AT[0] + 3, SCORE_AT[1] + 3, 427, 25)
# The score panel's points column (34 wide from x 136, rows from y 23), and
# its last line, the hand's number, from y 81: the panel's frame runs below
# it, and a point of the frame's inner side left of the line.
POINTS = (136, 20, 36, 50)
HAND_NUMBER = (40, 80, 100, 16)
PANEL_INSIDE_X = 12
# The first tag place under West's plaque: the dealer's R in the auction,
# the turn marker's gold star in the play.
DEALER_TAG = (36, 319, 12, 12)
# The table's Last Trick button, End Replay above it.
LAST_TRICK_BUTTON = (650 + 65, 520 + 12)
END_REPLAY_BUTTON = (650 + 65, 490 + 12)
# The Last Trick view (from (116, 101)): a point of its body right of the
# trick, the three cards (South, West, East; 75 x 113, West's lying), their
# points plates under the names (50 x 18) and the plates' colour.
LAST_TRICK_AT = (116, 101)
LAST_TRICK_POINT = (LAST_TRICK_AT[0] + 330, LAST_TRICK_AT[1] + 300)
LAST_TRICK_CARDS = [(LAST_TRICK_AT[0] + x, LAST_TRICK_AT[1] + y) for x, y in ((152, 199), (71, 154), (197, 154))]
LAST_TRICK_PLATES = [(LAST_TRICK_AT[0] + x, LAST_TRICK_AT[1] + y) for x, y in ((162, 333), (9, 200), (317, 200))]
PLATE = (236, 203, 125)
# The settings dialog (515 x 428, centred: from (142, 86)) and places on
# Skat's page: the labels of the drop lists and of the skat's taker, the
# Ramsch version's radio buttons (None; Ramsch and Schieberamsch under it),
# the taker's second radio button, two check boxes and the help box's text.
OPTIONS_MENU = (135, 577)       # the menu bar's third button
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_AT = (142, 86)
STATISTICS_AT = (142, 86)


def page_point(point):
    return (SETTINGS_AT[0] + point[0], SETTINGS_AT[1] + point[1])


def page_area(area):
    return page_point(area[:2]) + tuple(area[2:])


def statistics_area(area):
    return (STATISTICS_AT[0] + area[0], STATISTICS_AT[1] + area[1]) + tuple(area[2:])


# A point of the page below its drop lists, over South's fan (never
# parchment) when the page is closed.
SETTINGS_PAGE = (300, 475)
SETTINGS_CANCEL = (607, 490)
LENGTH_LABEL = page_area((18, 272, 80, 14))
SKILL_LABEL = page_area((18, 302, 80, 14))
SORTING_LABEL = page_area((18, 332, 80, 14))
TAKER_LABEL = page_area((296, 127, 120, 14))
RAMSCH_RADIOS = [page_point(p) for p in ((301, 93), (301, 110), (388, 110))]
LAST_TRICK_RADIO = page_point((323, 172))
KONTRA_BOX = page_point((26, 139))
SHOW_KEYS_BOX = page_point((26, 199))
HELP_AREA = page_area((295, 250, 205, 100))
# The player menu's Statistics (520 x 428, from (142, 86)): its list
# of players, its Cancel, and on its page the two columns of labels (the
# games and contracts under the list, the rest on the right from the third
# row), the strip under the right column's last row, and three values.
PLAYER_MENU = (27, 577)
# The Skat menu: the menu bar's fourth button, its entries over the bar.
SKAT_MENU = (189, 577)
REVIEW_ITEM = (224, 504)
REVIEW_ITEM_TEXT = (172, 497, 104, 14)
END_REPLAY_ITEM_TEXT = (172, 527, 104, 14)
END_REPLAY_ITEM = (224, 534)
# Points on the plaques left of the names (South's left of its hand).
PLAQUES = {'South': (133, 520), 'West': (14, 290), 'East': (694, 290)}
# The plaques' second lines inside their frames, under the names (below
# the letters that reach down from the side seats' names): the bid, a
# pass, "Defends", and the declarer's bid with the contract's picture.
PLAQUE_LINES = {'South': (128, 513, 104, 15), 'West': (8, 290, 104, 10), 'East': (688, 290, 104, 10)}
STATISTICS_ITEM = (43, 482)
STATISTICS_LIST = (200, 200)
STATISTICS_CANCEL = (515, 490)
LEFT_LABELS = (50, 200, 140, 155)
RIGHT_LABELS = (260, 140, 150, 215)
BELOW_LINES = (50, 362, 400, 14)
NULL_PLAYED = (195, 240, 20, 14)
SUIT_PLAYED = (195, 280, 20, 14)
GRAND_PLAYED = (195, 320, 20, 14)


def white(c):
    return min(c) > 225


def gold(c):
    return c[0] > 180 and c[2] < 100 and c[0] - c[2] > 120
# A point of the felt right of South's fan, below East's cards: the replay's
# colour there tells its table.
REPLAY_POINT = (720, 470)
# The score sheet's Review Tricks at its foot on the left.
SCORE_REVIEW = (SCORE_AT[0] + 5 + 59, SCORE_AT[1] + 352 + 14)
# The review's original-skat button (from (631, 492) in it), its skat box
# with the two cards, and the trick's three cards in the middle.
ORIGINAL_SKAT = (REVIEW_AT[0] + 631 + 42, REVIEW_AT[1] + 492 + 14)
REVIEW_SKAT = (REVIEW_AT[0] + 601, REVIEW_AT[1] + 372, 150, 100)
REVIEW_TRICK = (REVIEW_AT[0] + 170, REVIEW_AT[1] + 270, 200, 140)
# A band across the table between the skat and South's hand, where no card
# rests while the cards are dealt: a change from the bare felt there is a
# card in flight.
MIDDLE = (150, 252, 470, 140)
# A point of the environment page left of the score sheet.
ENVIRONMENT_BELOW_SCORE = (160, 300)


class Screen(crazy_e2e.Screen):
    """The program's window with Skat's table."""

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the fan (its last card is
        whole): ten cards end at x 272 + 9 * 20 + 73, each card fewer ten
        pixels further left, each more ten further right."""
        picture = picture or self.shot()
        right = 0
        for x in range(600, 300, -1):
            if light(self.colour((x, HAND_ROW), picture)):
                right = x
                break
        if right == 0:
            return 0
        return round((right + 1 - (272 + 9 * 20 + CARD_WIDTH)) / 10.0) + 10

    def raised(self, picture=None):
        """The left edges of the light runs along the raised row."""
        picture = picture or self.shot()
        runs, inside = [], False
        for x in range(150, 650):
            on = light(self.colour((x, RAISED_Y), picture))
            if on and not inside:
                runs.append(x)
            inside = on
        return runs

    def hover(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]))

    def ink(self, area, picture=None):
        """The pixels of an area darker than the dialogs' parchment: text,
        black, grey or red."""
        return sum(1 for c in self.box(area, picture, 1) if sum(c) < 450)

    def glyph(self, area, picture=None):
        """Where an area's text lies, apart from the parchment's grain."""
        return [sum(c) < 450 for c in self.box(area, picture, 1)]

    def reds(self, area, picture=None):
        return sum(1 for c in self.box(area, picture, 1) if c[0] > 120 and c[0] - c[2] > 60 and c[1] < 110)

    def box(self, area, picture=None, step=2):
        x0, y0, width, height = area
        picture = picture or self.shot()
        return [self.colour((x, y), picture) for x in range(x0, x0 + width, step) for y in range(y0, y0 + height, step)]

    def line_width(self, area, picture=None):
        """The width of a plaque line's writing: from its first column with
        dark pixels to its last (0 for an empty line)."""
        x0, y0, width, height = area
        picture = picture or self.shot()
        columns = [x for x in range(x0, x0 + width)
                   if any(sum(self.colour((x, y), picture)) < 300 for y in range(y0, y0 + height))]
        return columns[-1] - columns[0] + 1 if columns else 0

    def solid(self, area, picture=None, size=4):
        """Whether a square of size dark pixels lies in the area: a picture
        drawn there, where letters' strokes are thinner."""
        x0, y0, width, height = area
        picture = picture or self.shot()
        dark = {(x, y) for x in range(x0, x0 + width) for y in range(y0, y0 + height)
                if sum(self.colour((x, y), picture)) < 250}
        return any(all((x + i, y + j) in dark for i in range(size) for j in range(size)) for x, y in dark)

    def changed(self, area, before):
        return any(not near(a, b, 40) for a, b in zip(self.box(area), before))

    def golds(self, area, picture=None):
        return sum(1 for c in self.box(area, picture, 1) if gold(c))

    def play_out(self, seconds):
        """The rest of the hand: South's cards right-clicked from the right
        (a refused one, or the question whether to claim the rest, is
        answered with Enter) until none is left; a box over the table while
        South still holds cards is such a message, never the score box."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            # The score sheet reaches down over the hand's row.
            if parchment(self.colour(SCORE_PANEL)):
                break
            n = self.hand_size()
            if n == 0:
                break
            if parchment(self.colour(MESSAGE)):
                self.key('Return')
                time.sleep(0.2)
                continue
            for k in range(n - 1, -1, -1):
                self.right_click((272 + (10 - n) * 10 + 20 * k + 10, HAND_ROW))
                if wait_until(lambda: self.hand_size() < n or parchment(self.colour(MESSAGE)), 1.0):
                    break

    def drag_card(self, grab, corner, top_left):
        """Drags the card held at grab (its top left corner at corner) so that
        its corner comes to top_left."""
        end = (top_left[0] + grab[0] - corner[0], top_left[1] + grab[1] - corner[1])
        drag(self.window, grab, end)


def skat(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        check(open_menu(screen, GAMES_MENU, SKAT_ITEM), 'the Games menu opens')
        screen.click(SKAT_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Skat opens with its getting-started page')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # The auction: South, middlehand, names the bids.
        check(screen.wait(BID_PANEL, parchment, 20.0), 'the bid dialog comes up')
        check(steady(lambda: screen.hand_size() == 10, 0.5), "with South's ten cards along the bottom")
        picture = screen.shot('bid')
        check(screen.golds(DEALER_TAG, picture) == 0, "the auction shows the dealer's R, no turn marker")
        before = screen.box(SPIN_VALUE)
        screen.click(SPIN_UP)
        check(wait_until(lambda: screen.changed(SPIN_VALUE, before), 5.0), "the spin box's up arrow raises the bid")
        screen.click(BID_BUTTON)
        # East, forehand, passes at once; West, who answers next, passes
        # after a moment: East's plaque says so meanwhile, in a word
        # shorter than South's "Bid 20" and the "Defends" of the play.
        passes = []

        def east_passed():
            picture = screen.shot()
            if parchment(screen.colour(QUESTION_PANEL, picture)):
                return True
            width = screen.line_width(PLAQUE_LINES['East'], picture)
            if 10 <= width <= 32:
                passes.append(width)
                keep(picture, 'a-pass')
                return True
            return False

        wait_until(east_passed, 30.0, 0.0)
        check(passes, "East's pass shows on its plaque (%s pixels wide)" % passes)
        check(screen.wait(QUESTION_PANEL, parchment, 30.0), 'Bid is held by nobody: the skat question comes')
        picture = screen.shot('pickup')
        bid_width = screen.line_width(PLAQUE_LINES['South'], picture)
        check(28 <= bid_width <= 50, "South's plaque reads its bid (%d pixels wide)" % bid_width)
        defends = [screen.line_width(PLAQUE_LINES[seat], picture) for seat in ('West', 'East')]
        check(all(w > max(passes + [32]) for w in defends), 'the others now read "Defends" (%s)' % defends)
        check(not screen.solid(PLAQUE_LINES['South'], picture), 'and no contract is shown yet')
        screen.key('Return')
        check(steady(lambda: screen.hand_size() == 12, 0.5), 'Yes takes the skat: twelve cards show')
        check(len(screen.raised()) >= 1, 'the two taken up stand higher')
        screen.shot('exchange')

        # Both raised cards into the tray, then OK.
        for k in range(2):
            runs = screen.raised()
            if not check(runs, 'a raised card to lay away (%d)' % k):
                return
            x = runs[0]
            screen.drag_card((x + 5, RAISED_Y), (x, HAND_Y - 20), TRAY_DROP)
            check(wait_until(lambda: len(screen.raised()) < len(runs) or screen.hand_size() == 11 - k, 5.0),
                  'the card goes into the tray (%d)' % k)
        check(steady(lambda: screen.hand_size() == 10, 0.5), 'ten cards stay in the hand')
        screen.shot('tray')
        screen.click(TRAY_OK)
        check(screen.wait(CONTRACT_PANEL, parchment, 10.0), "the tray's OK brings the contract dialog")
        screen.click(CLUBS)
        time.sleep(0.2)
        screen.shot('contract')
        screen.key('Return')
        check(screen.wait(CONTRACT_PANEL, lambda c: not parchment(c), 10.0), 'OK declares clubs')

        # East leads a plain suit: a jack is refused, the ace of the suit plays.
        check(screen.wait(EAST_TRICK, light, 20.0), "East's card comes to the trick")
        check(steady(lambda: screen.hand_size() == 10, 0.5), "South's turn with ten cards")
        points = screen.box(POINTS)
        screen.drag_card((272 + 10, HAND_ROW), (272, HAND_Y), TABLE_DROP)
        check(screen.wait(MESSAGE, parchment, 10.0), 'a jack dragged to the table is refused with the message')
        screen.shot('follow-suit')
        screen.key('Return')
        check(screen.wait(MESSAGE, lambda c: not parchment(c), 5.0), 'Enter closes it')
        played = False
        for n in range(9, -1, -1):
            screen.right_click((272 + 20 * n + 10, HAND_ROW))
            if wait_until(lambda: parchment(screen.colour(MESSAGE)) or screen.hand_size() == 9, 5.0) and \
                    screen.hand_size() == 9:
                played = True
                break
            if parchment(screen.colour(MESSAGE)):
                screen.key('Return')
                screen.wait(MESSAGE, lambda c: not parchment(c), 5.0)
        check(played, "a right click plays South's card of the suit led")
        check(wait_until(lambda: screen.changed(POINTS, points), 20.0), "the score panel's points change after the trick")
        picture = screen.shot('first-trick')
        check(screen.solid(PLAQUE_LINES['South'], picture), "the declarer's plaque shows the contract's picture")
        check(not screen.solid(PLAQUE_LINES['East'], picture), "a defender's shows none")
        check(screen.golds(DEALER_TAG, picture) > 20, "in the play the turn marker shows who dealt: West")
        hand_number(screen, picture)
        last_trick(screen)

        screen.play_out(40)
        check(screen.wait(SCORE_PANEL, parchment, 20.0), "the hand ends with the score box")
        score_sheet(screen)
        review_tricks(screen)
        flown_deal(screen)
        options_page(screen)
        statistics_page(screen)
        seats_and_menu(screen)
        check(process.poll() is None, 'the program is still running')


def score_sheet(screen):
    """The score sheet: its title, the result lines above a ruled grid of
    the three seats' names and scores."""
    wait_until(lambda: screen.ink(SCORE_TOTALS) > 20, 5.0)
    picture = screen.shot('score')
    dark = [sum(screen.colour(p, picture)) < 300 for p in SCORE_ACROSS + SCORE_DOWN]
    check(all(dark), 'the score sheet rules its grid (%s)' % dark)
    for name, area in (('title', SCORE_TITLE), ("seats' names", SCORE_NAMES), ('totals', SCORE_TOTALS)):
        ink = screen.ink(area, picture)
        check(ink > 20, 'the score sheet shows its %s (%d dark pixels)' % (name, ink))


def hand_number(screen, picture):
    """The score panel's last line, "Hand 1 of 6", stands inside the
    panel's frame: every row of it that has ink has the panel's parchment
    at the frame's inner side too."""
    x0, y0, width, height = HAND_NUMBER
    rows = [y for y in range(y0, y0 + height)
            if any(sum(screen.colour((x, y), picture)) < 300 for x in range(x0, x0 + width))]
    inside = [parchment(screen.colour((PANEL_INSIDE_X, y), picture)) for y in rows]
    check(rows and all(inside), "the hand's number stands inside the score panel (rows %s, inside %s)" % (rows, inside))


def last_trick(screen):
    """Last Trick: the three cards of the trick lie over each other, each
    one's points on a plate under its seat's name, clear of the cards'
    corners; Done closes it."""
    if not check(click_until(screen, LAST_TRICK_BUTTON, lambda: parchment(screen.colour(LAST_TRICK_POINT))),
                 'Last Trick opens the trick just taken'):
        return
    wait_until(lambda: all(near(screen.colour((x + 25, y + 9)), PLATE, 30) for x, y in LAST_TRICK_PLATES), 5.0)
    picture = screen.shot('last-trick')
    plates = [sum(near(screen.colour((x + dx, y + 9), picture), PLATE, 30) for dx in range(5, 46, 5))
              for x, y in LAST_TRICK_PLATES]
    check(all(n >= 6 for n in plates), "each card's points stand on a plate under its seat's name (%s)" % plates)
    corners = [sum(near(c, PLATE, 30) for c in screen.box((x + 1, y + 1, 16, 30), picture, 1))
               for x, y in LAST_TRICK_CARDS]
    check(corners == [0, 0, 0], "no plate lies on a card's corner (%s)" % corners)
    screen.key('Return')
    check(wait_until(lambda: not parchment(screen.colour(LAST_TRICK_POINT)), 5.0), 'Enter (Done) closes it')


def end_replay_asked(screen, open_question, what):
    """The table's End Replay (open_question clicks it or its menu entry)
    asks first: the question's box shows over the replay's table."""
    asked = open_question()
    screen.shot('end-replay-question')
    return check(asked and parchment(screen.colour(MESSAGE)), '%s asks before the replay ends' % what)


def original_skat(screen):
    """Holding the review's Original button shows the hands and the skat as
    dealt and no trick: the trick's cards give way while it is held (South
    laid the skat's own two cards away, so the hands look as played) and
    come back when it is let go; the skat box shows two cards."""
    played = screen.shot()
    trick = screen.box(REVIEW_TRICK, played)
    check(screen.ink(REVIEW_SKAT, played) > 100, 'the review shows the skat beside the trick')
    run('xdotool', 'mousemove', '--window', screen.window, str(ORIGINAL_SKAT[0]), str(ORIGINAL_SKAT[1]),
        'mousedown', '1')
    shown = wait_until(lambda: screen.changed(REVIEW_TRICK, trick), 5.0)
    picture = screen.shot('original-skat')
    run('xdotool', 'mouseup', '1')
    check(shown, 'holding Original shows the hands as dealt without the trick')
    check(screen.ink(REVIEW_SKAT, picture) > 100, 'and the skat as dealt')
    check(wait_until(lambda: not screen.changed(REVIEW_TRICK, trick), 5.0), 'letting go brings the trick back')


def review_tricks(screen):
    """The score box's Review Tricks: the whole hand from trick 1, Next to
    each of the nine tricks after it, and Done back to the score box."""
    check(click_until(screen, SCORE_REVIEW, lambda: parchment(screen.colour(REVIEW_POINT))),
          "the score box's Review Tricks opens the review")
    screen.shot('review')
    original_skat(screen)
    steps = 0
    for _ in range(9):
        before = screen.box(REVIEW_LABEL)
        screen.click(REVIEW_NEXT)
        steps += 1 if wait_until(lambda: screen.changed(REVIEW_LABEL, before), 5.0) else 0
    check(steps == 9, 'Next steps through the ten tricks (%d steps seen)' % steps)
    screen.shot('review-trick-10')
    before = screen.box(REVIEW_LABEL)
    screen.click(REVIEW_NEXT)
    check(not wait_until(lambda: screen.changed(REVIEW_LABEL, before), 1.0), 'and stops at the tenth')
    # Back to trick 3 and Replay: the hand played again from there on the
    # replay's table to the replay's score box, whose End Replay brings back
    # the real one with the review at trick 3.
    for _ in range(7):
        before = screen.box(REVIEW_LABEL)
        screen.click(REVIEW_PREVIOUS)
        wait_until(lambda: screen.changed(REVIEW_LABEL, before), 2.0)
    screen.shot('review-trick-3')
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0),
          "Replay shows the replay's table")
    check(steady(lambda: screen.hand_size() == 8, 0.5), 'South holds eight cards again from trick 3')
    screen.shot('replay')
    # The table's End Replay asks; Cancel (Escape) keeps the replay.
    if end_replay_asked(screen, lambda: click_until(screen, END_REPLAY_BUTTON, lambda: parchment(
            screen.colour(MESSAGE))), "the table's End Replay"):
        screen.key('Escape')
        check(wait_until(lambda: not parchment(screen.colour(MESSAGE)), 5.0), 'Cancel closes the question')
        check(steady(lambda: near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30) and screen.hand_size() == 8, 0.5),
              'and the replay goes on where it was')
    screen.play_out(40)
    check(screen.wait(SCORE_PANEL, parchment, 20.0), "the replay ends with the replay's score box")
    screen.shot('replay-score')
    screen.key('Return')
    check(wait_until(lambda: parchment(screen.colour(REVIEW_POINT)), 10.0), 'End Replay brings the review back')
    check(wait_until(lambda: not near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0), 'and the real table')
    screen.shot('review-again')
    # Replay again; the Skat menu's End Replay asks too, and OK (Enter)
    # brings the real hand back with its review.
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0),
          "Replay again shows the replay's table")
    if end_replay_asked(screen, lambda: open_menu(screen, SKAT_MENU, END_REPLAY_ITEM) and click_until(
            screen, END_REPLAY_ITEM, lambda: parchment(screen.colour(MESSAGE)), tries=2), "the Skat menu's End Replay"):
        screen.key('Return')
        check(wait_until(lambda: parchment(screen.colour(REVIEW_POINT)), 10.0), 'OK brings the review back')
        check(wait_until(lambda: not near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0), 'and the real table')
    screen.shot('replay-ended')
    check(click_until(screen, REVIEW_DONE, lambda: not parchment(screen.colour(REVIEW_POINT))), 'Done closes it')
    check(parchment(screen.colour(SCORE_PANEL)), "the real hand's score box is there")


def flown_deal(screen):
    """Options > Environment: the game speed at its slowest; the score box's
    OK deals the next hand, each card flying from the dealer across the
    table while South's hand is still short."""
    check(open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM), 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    check(click_until(screen, SPEED_SLOWEST, lambda: True), 'the game speed goes to its slowest')
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    # The score box covers the page's usual point: one lower down, below
    # the box, tells the page has gone.
    check(screen.wait(ENVIRONMENT_BELOW_SCORE, lambda c: not parchment(c)), 'OK closes it')
    screen.key('Return')
    check(screen.wait(SCORE_PANEL, lambda c: not parchment(c), 10.0), "the score box's OK closes it")
    x0, y0, width, height = MIDDLE
    points = [(x, y) for x in range(x0, x0 + width, 3) for y in range(y0, y0 + height, 3)]
    felt = screen.shot()
    flight = [False]

    def moving():
        # The very picture that shows a card in flight is kept. The bid
        # dialog, over the band, comes only once the deal is over.
        picture = screen.shot()
        if parchment(screen.colour(BID_PANEL, picture)):
            return True
        changed = sum(1 for p in points if not near(screen.colour(p, picture), screen.colour(p, felt), 60))
        if changed > 20:
            flight[0] = True
            keep(picture, 'deal-in-flight')
        return flight[0]

    wait_until(moving, 20.0, 0.0)
    check(flight[0], 'a dealt card flies across the table')
    check(screen.wait(BID_PANEL, parchment, 30.0) or steady(lambda: screen.hand_size() == 10, 0.5),
          'and the next hand is dealt')


def options_page(screen):
    """Options > Game Settings mid-game: Skat's page with its labels and the
    Ramsch choices on rows of their own; the help box explains the control
    under the pointer (in red with the restart note for a rule, in grey for a
    display option); choosing Ramsch enables who takes the skat; Cancel
    keeps the stored choice, as the page shows when it opens again."""
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
    screen.click(GAME_SETTINGS_ITEM)
    if not check(screen.wait(SETTINGS_PAGE, parchment), "Game Settings opens Skat's page"):
        return
    # The page's controls are laid out a moment after its frame shows.
    wait_until(lambda: screen.ink(LENGTH_LABEL) > 20, 5.0)
    picture = screen.shot('settings')
    for name, area in (('game length', LENGTH_LABEL), ('skill level', SKILL_LABEL), ('card sorting', SORTING_LABEL),
                       ('who takes the skat', TAKER_LABEL)):
        ink = screen.ink(area, picture)
        check(ink > 20, 'the %s label shows (%d dark pixels)' % (name, ink))
    none_on = screen.colour(RAMSCH_RADIOS[0], picture)
    ramsch_off = screen.colour(RAMSCH_RADIOS[1], picture)
    check(not near(none_on, ramsch_off, 30), '"None" is the chosen Ramsch version, apart from "Ramsch" under it')
    taker_disabled = screen.colour(LAST_TRICK_RADIO, picture)

    # The help of the control under the pointer.
    screen.hover(KONTRA_BOX)
    check(wait_until(lambda: screen.ink(HELP_AREA) > 100, 5.0), "the pointer over Kontra and Re shows its help")
    picture = screen.shot('settings-help-kontra')
    kontra_help = screen.box(HELP_AREA, picture)
    check(screen.reds(HELP_AREA, picture) > 30, 'in red with the restart note: the auction has begun')
    screen.hover(SHOW_KEYS_BOX)
    check(wait_until(lambda: screen.changed(HELP_AREA, kontra_help) and screen.ink(HELP_AREA) > 100, 5.0),
          'the pointer over Show the keys changes the help')
    picture = screen.shot('settings-help-keys')
    check(screen.reds(HELP_AREA, picture) == 0, 'a display option needs no restart: no red in the help')

    # Ramsch chosen enables the skat's taker; Cancel keeps "None".
    screen.click(RAMSCH_RADIOS[1])
    check(wait_until(lambda: not near(screen.colour(RAMSCH_RADIOS[1]), ramsch_off, 30), 5.0),
          'a click chooses Ramsch')
    check(wait_until(lambda: not near(screen.colour(LAST_TRICK_RADIO), taker_disabled, 30), 5.0),
          'and enables who takes the skat')
    screen.shot('settings-ramsch')
    screen.click(SETTINGS_CANCEL)
    check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'Cancel closes the page')
    check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens again')
    screen.click(GAME_SETTINGS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens again')
    wait_until(lambda: screen.ink(LENGTH_LABEL) > 20, 5.0)
    picture = screen.shot('settings-again')
    check(near(screen.colour(RAMSCH_RADIOS[0], picture), none_on, 30) and
          near(screen.colour(RAMSCH_RADIOS[1], picture), ramsch_off, 30) and
          near(screen.colour(LAST_TRICK_RADIO, picture), taker_disabled, 30),
          'after Cancel the page shows "None" again, the taker disabled')
    screen.click(SETTINGS_CANCEL)
    check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'Cancel closes it')


def statistics_page(screen):
    """The player menu's Statistics after South's won clubs hand: Skat's
    lines, the suit game counted (its value differs from the null games'
    "0", which matches the grand games' "0"), and no line runs on into the
    buttons' strip."""
    check(open_menu(screen, PLAYER_MENU, STATISTICS_ITEM), 'the player menu opens')
    screen.click(STATISTICS_ITEM)
    if not check(screen.wait(STATISTICS_LIST, white), 'Statistics opens its dialog'):
        return
    # The page's lines are written a moment after its frame shows.
    wait_until(lambda: screen.ink(statistics_area(RIGHT_LABELS)) > 200, 5.0)
    picture = screen.shot('statistics')
    right = screen.ink(statistics_area(RIGHT_LABELS), picture)
    left = screen.ink(statistics_area(LEFT_LABELS), picture)
    check(right > 200 and left > 100, "it lists Skat's lines in two columns (%d and %d dark pixels)" % (left, right))
    below = screen.ink(statistics_area(BELOW_LINES), picture)
    check(below == 0, 'no line runs on below the last row (%d dark pixels)' % below)
    suit, null, grand = (screen.glyph(statistics_area(area), picture) for area in (SUIT_PLAYED, NULL_PLAYED, GRAND_PLAYED))
    check(null == grand and suit != null, 'the suit game South played is counted, the null and grand games not')
    screen.click(STATISTICS_CANCEL)
    check(screen.wait(STATISTICS_LIST, lambda c: not white(c)), 'Cancel closes it')


def seats_and_menu(screen):
    """Three seats, each with its plaque (South's under the hand, West's and
    East's beside theirs), and the Skat menu on the menu bar beside the
    Options menu: the last trick's review and the end of a replay, both
    greyed while nothing has been played."""
    picture = screen.shot('seats')
    for seat, point in PLAQUES.items():
        check(parchment(screen.colour(point, picture)), "%s's plaque is at the table" % seat)
    if not check(open_menu(screen, SKAT_MENU, REVIEW_ITEM), 'the Skat menu opens from the menu bar'):
        return
    picture = screen.shot('skat-menu')
    for name, area in (('review the last trick', REVIEW_ITEM_TEXT), ('end the replay', END_REPLAY_ITEM_TEXT)):
        ink = screen.ink(area, picture)
        check(ink > 20, 'it offers to %s (%d dark pixels)' % (name, ink))
    screen.click(SKAT_MENU)
    check(wait_until(lambda: not near(screen.colour(REVIEW_ITEM), MENU_BODY, 8), 5.0), 'a second click closes it')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-skat-e2e-')
    try:
        skat(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
