#!/usr/bin/env python3
"""End-to-end test of Bridge in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in the carousel's forward
arrow brings Bridge to the middle and a click on its tile opens the table;
once the getting-started page is closed the deal lays thirteen face-up cards
along the bottom and the backs of West's hand down the left, on the felt;
the bidding box comes for South's call beside the auction table, covering
none of it; Pass closes it and the auction table shows the call. Then the whole hand: Pass (Enter) at every call,
and whenever South (or North, when our side declares) is to play, its cards
are right-clicked from the left until one leaves (Enter closes the message
of a card that does not follow suit); the score sheet comes within a few
minutes. The deal is fixed by the development keys (every deal alike):
West holds the strong hand and declares, so East's hand goes down as the
dummy: it lies face up clear of East's plaque. Last, the lesson: Games >
Tutorials > Bridge shows the lesson's
strip with North, who teaches, in her seat; Next brings lesson 2, whose four
hands all lie face up; in the bidding lesson, South's call comes with the
lesson's pointer on One Heart, drawn over the bidding box; a wrong call,
once the lesson asks for South's, brings the lesson's hint and the pointer
shows again; so it does after a press and after a release on the box (which
brings the box to the top), and One Heart is taken; Escape ends the lesson.
The debug log holds no assertion.

Usage: bridge_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import escape_ends_lesson  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, open_menu, run, run_checks,  # noqa: E402
                    started, steady, wait_until)
from e2elib import tutorial_menu_item, tutorials_menu_item  # noqa: E402

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the sign-in and the getting-started page
ARROW_NEXT = main_navigation_e2e.ARROW_NEXT
TILE = main_navigation_e2e.TILE
SOUTH_Y = 500                  # across the foot of South's hand, below the figures
SOUTH_X = [242 + 20 * k + 4 for k in range(13)]  # the visible strip of each card
WEST_BACK = [(135, 250), (135, 300)]  # on West's top back, right of its figure and plaque
FELT = (200, 420)              # the open table between West's hand and South's
# Inside the bidding box, between its scores and its buttons: below them
# lies the edge of the Double button, which shows when an opponent bid last.
BOX = (540, 352)
PASS = (585, 376)              # the bidding box's Pass button
# South's column of the small auction table beside the bidding box, and the
# rules between its rows (every 17 pixels from y 186), which are left out.
AUCTION_SOUTH = (380, 440, 187, 272)
AUCTION_RULES = (186, 17)
# The auction table's right-hand rule, down its rows: the bidding box at its
# right stands clear of it.
AUCTION_RIGHT_RULE = [(446, y) for y in range(190, 270, 4)]
MESSAGE = (230, 250)           # inside a message box
NORTH_X = [312 + 20 * k + 4 for k in range(13)]  # the visible strip of North's cards, face up
NORTH_Y = 60
NORTH_FOOT = 110               # the white below a court card's picture in North's hand
# The rows of the cards' corner indexes (rank and suit), South's and North's.
SOUTH_INDEX_Y = 398
NORTH_INDEX_Y = 6
# The score sheet: a blank place left of its labels, and the rules left of
# its we and they columns, high and low (a message's text crosses neither
# pair).
SHEET_BLANK = (240, 320)
SHEET_RULES = [(x0, x0 + 6, y) for x0 in (380, 470) for y in (200, 340)]
SHEET_OK = (490, 372)
HAND_TIME = 420.0

# The development deal (the same every deal): West's 31 points and seven
# spades open and declare; East, whose four small spades make West's the
# dummy's suit, has no points; the person at South passes throughout.
DEAL = ['BridgeWestHand=AS KS QS JS 10S 9S 8S AH KH AD KD AC KC',
        'BridgeEastHand=5S 4S 3S 2S 4H 3H 2H 4D 3D 2D 4C 3C 2C',
        'BridgeNorthHand=7S 10H 9H 8H 7H 10D 9D 8D 7D 10C 9C 8C 7C',
        'BridgeSouthHand=6S QH JH 6H 5H QD JD 6D 5D QC JC 6C 5C']
# East's dummy, laid face up beside East's hand nearer the middle, and
# East's plaque at the right edge from its wooden rim in, which no card of
# it may cover (with the dummy's column 7 pixels further right, 154 points
# of a card's face show there).
EAST_DUMMY = (568, 112, 682, 406)
EAST_PLAQUE = (683, 268, 797, 316)

# The lesson, from the menu bar's Games menu.
GAMES_MENU = (81, 577)           # the menu bar's second button
# The lesson is chosen at the table, whose Games menu stands lower.
TUTORIALS_ITEM = tutorials_menu_item(at_table=True)
BRIDGE_TUTORIAL_ITEM = tutorial_menu_item('Bridge', at_table=True)
STRIP = (685, 590)               # the lessons' strip, between the topics and the buttons
NEXT_BUTTON = (695, 589)         # the face of the Next button, beside its arrow
TABLE_MIDDLE = (400, 300)        # the empty table in the middle
NORTH_FIGURE = (210, 300, 10, 120)  # North's figure, left of her hand
# The bidding lesson: the strip's third topic, the bidding box where the
# lesson puts it (458, 130) with its One Heart and One Spade buttons (36 x 19
# from (84, 32) and (123, 32)) and a bare spot of its parchment below its
# scores; the lesson's hint box over the felt left of South's hand.
BIDDING_TOPIC = (345, 585)
ONE_HEART = (458 + 84 + 18, 130 + 32 + 9)
ONE_SPADE = (458 + 123 + 18, 130 + 32 + 9)
BIDDING_BOX_BARE = (458 + 152, 130 + 217)
HINT = (250, 340)
# Lines across each hand's cards as the lesson lays out eight of them: South
# and North along x, West and East (left of their figures' plaques) along y.
LESSON_HANDS = {'South': [(x, 480) for x in range(300, 500, 4)],
                'North': [(x, 60) for x in range(320, 500, 4)],
                'West': [(125, y) for y in range(215, 420, 4)],
                'East': [(655, y) for y in range(215, 420, 4)]}


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    """The player's card back, blue until another is chosen."""
    return c[2] - c[0] > 50


def dark(c):
    return max(c) < 110


def rule(c):
    """The slate colour of a table's rules."""
    return max(c) < 110 and c[2] > c[0] + 20


def dark_pixels(screen, area, picture):
    x0, x1, y0, y1 = area
    rows = [y for y in range(y0, y1) if (y - AUCTION_RULES[0]) % AUCTION_RULES[1] > 1]
    return sum(1 for x in range(x0, x1, 2) for y in rows if dark(screen.colour((x, y), picture)))


def sheet_shows(screen, picture):
    return parchment(screen.colour(SHEET_BLANK, picture)) and all(
        any(dark(screen.colour((x, y), picture)) for x in range(x0, x1)) for x0, x1, y in SHEET_RULES)


def play_whole_hand(screen, watch=None):
    """Pass (Enter) at every call, South's and North's cards when they are
    ours to play, Enter on a refused card's message, until the
    score sheet shows after a hand that was played (a passed-out deal's sheet
    is closed with its OK and the next deal bid). The hands' sizes are
    logged as they fall, and a screen that stops changing is drawn in the
    log, so a hand that does not end can be read from CI's output. A watch
    is given each look at the screen on the way."""
    deadline = time.time() + HAND_TIME
    k = 0  # which card of each hand's tries is next
    sizes = None
    clicked = False
    changed = time.time()
    sketched = False
    while time.time() < deadline:
        picture = screen.shot()
        # Where a card may be: white at the foot (a table's white flowers
        # too, which a click passes over); where a card surely is, for the
        # log and the hand's end.
        south_white = [x for x in SOUTH_X if white(screen.colour((x, SOUTH_Y), picture))]
        north_white = [x for x in NORTH_X if any(white(screen.colour((x, y), picture)) for y in (NORTH_Y, NORTH_FOOT))]
        south = card_strips(screen, picture, south_white, SOUTH_INDEX_Y, SOUTH_Y)
        north = card_strips(screen, picture, north_white, NORTH_INDEX_Y, NORTH_Y)
        if (len(south), len(north)) != sizes:
            sizes = (len(south), len(north))
            changed = time.time()
            k = 0
            print("     South's hand spans %d strips, North's %d  [%.1f s]" % (sizes[0], sizes[1], time.monotonic() - started),
                  flush=True)
        elif clicked:
            # The card tried was refused, or it is not our turn: the next
            # one (one step a try, so every card comes round).
            k += 1
        clicked = False
        if not sketched and time.time() - changed > 60:
            print('     a minute without a card played; the screen:\n' + screen.sketch(picture), flush=True)
            sketched = True
        if watch:
            watch(picture)
        if sheet_shows(screen, picture):
            if not south:
                return True
            screen.click(SHEET_OK)
            wait_until(lambda: not sheet_shows(screen, screen.shot()), 5.0)
            continue
        # A refused card's message (or, during the auction, the table over
        # that place: Enter passes when the bidding box is up). A card is
        # refused when it does not follow suit: the next try is a card of
        # another suit, in turn every card. (Only the hand whose turn it is
        # answers a click.)
        if parchment(screen.colour(MESSAGE, picture)):
            screen.key('Return')
            wait_until(lambda: not parchment(screen.colour(MESSAGE)), 5.0)
            continue
        if south_white:
            order = tries(screen, picture, south_white, SOUTH_INDEX_Y)
            screen.right_click((order[k % len(order)], SOUTH_Y))
        if north_white:
            order = tries(screen, picture, north_white, NORTH_INDEX_Y)
            screen.right_click((order[k % len(order)], NORTH_Y))
        clicked = bool(south_white or north_white)
        # The computers' cards and the played card's flight: look again
        # shortly (each look tries the next card).
        e2elib.pause(0.3)
    print('     the screen at the end:\n' + screen.sketch(screen.shot()), flush=True)
    return False


def card_face(c):
    """A card's face, a neutral white: the plaque's cream and its blue tag
    are not."""
    return min(c) > 225 and max(c) - min(c) < 6


def count(screen, picture, box, test, step=2):
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1, step) for y in range(y0, y1, step) if test(screen.colour((x, y), picture)))


class EastDummy:
    """Watches the play for East's dummy: once its column shows the same
    many faces on two looks in a row (laid down, not a card on its way),
    the screen is kept and East's plaque beside it is measured."""

    def __init__(self, screen):
        self.screen = screen
        self.looks = []
        self.seen = None

    def look(self, picture):
        if self.seen is not None:
            return
        faces = count(self.screen, picture, EAST_DUMMY, white)
        self.looks.append(faces)
        x0, y0, x1, y1 = EAST_DUMMY
        if len(self.looks) >= 2 and faces * 2 * 2 * 2 > (x1 - x0) * (y1 - y0) and faces == self.looks[-2]:
            self.seen = (faces, count(self.screen, picture, EAST_PLAQUE, card_face, 1))
            self.screen.shot('east-dummy')

    def report(self):
        check(self.seen is not None, "East's hand lies face up as the dummy (West declares)")
        if self.seen:
            faces, covered = self.seen
            print('     East\'s dummy: %d white points, %d on the plaque' % (faces, covered), flush=True)
            check(covered == 0, "no card of East's dummy lies over East's plaque (%d white points there)" % covered)


def table_points(colours):
    """Points of the table's green or blue among colours."""
    return sum(1 for r, g, b in colours if (g > r + 25 and g > b + 25) or (b > r + 40 and b > g + 10 and r < 120))


def card_strips(screen, picture, strips, index_y, foot_y):
    """Of the strips white at the foot, those where a card surely lies: the
    face above the foot, down from the index, shows little of the table's
    green or blue (a table's white flowers do; a court picture's clothes may
    too, so a court card's strip can be left out)."""
    return [x for x in strips if table_points(
        [screen.colour((x + dx, y), picture) for dx in (0, 6, 12) for y in range(index_y, foot_y)]) < 60]


def tries(screen, picture, strips, index_y):
    """The strips in the order to try them: first the first strip of each
    run of cards whose corner indexes share a colour (the hand is sorted by
    suit with the colours alternating where it can, so each such card is of
    another suit), then the others (two suits of one colour side by side).
    A strip over the body of the last card (no index of its own) belongs to
    that card's run."""
    firsts = []
    last = None
    for x in strips:
        red = dark = 0
        for dx in range(-2, 14):
            for y in range(index_y, index_y + 14):
                r, g, b = screen.colour((x + dx, y), picture)
                if r > 150 and g < 90 and b < 90:
                    red += 1
                elif max(r, g, b) < 90:
                    dark += 1
        colour = 'red' if red > dark else 'black' if dark > 10 else last
        if colour != last or not firsts:
            firsts.append(x)
        last = colour
    return firsts + [x for x in strips if x not in firsts]


def faces_in_every_hand(screen, picture):
    """How many white points each hand shows."""
    return {seat: sum(1 for point in points if white(screen.colour(point, picture)))
            for seat, points in LESSON_HANDS.items()}


def pointer_shade(c):
    """A shade of the lesson's pointer as it cycles: two dark blues and a
    grey that no call button, felt or card shows."""
    return (c[2] - c[0] >= 30 and c[1] < c[2] and max(c) <= 150) or all(abs(v - 156) <= 14 for v in c)


def pointer_on(screen, point):
    """The lesson's pointer over a point: its arrow round the point."""
    picture = screen.shot()
    return sum(1 for x in range(point[0] - 20, point[0] + 21, 2) for y in range(point[1] - 20, point[1] + 21, 2)
               if pointer_shade(screen.colour((x, y), picture))) >= 25


def bidding_lesson(screen):
    """The bidding lesson up to South's call: the pointer on One Heart
    over the box; a wrong call, once the lesson asks, brings the hint; the
    pointer shows again after it and after a press and a release on the
    box; One Heart is taken."""
    screen.click(BIDDING_TOPIC)
    # Next, a step at a time, until the step that points at One Heart (a
    # step more would have Next make the call).
    for _ in range(40):
        if wait_until(lambda: pointer_on(screen, ONE_HEART), 1.0):
            break
        screen.click(NEXT_BUTTON)
    check(pointer_on(screen, ONE_HEART) and parchment(screen.colour(BIDDING_BOX_BARE)),
          "the bidding lesson comes to South's call, its pointer on One Heart over the bidding box")
    # The lesson speaks before it asks: a call until then is not taken.
    check(click_until(screen, ONE_SPADE, lambda: parchment(screen.colour(HINT)), tries=30, wait=1.5),
          'a wrong call, once the lesson asks for the call, brings its hint')
    screen.shot('lesson-hint')
    screen.key('Return')
    check(wait_until(lambda: not parchment(screen.colour(HINT)), 10.0), 'Enter closes the hint')
    check(wait_until(lambda: pointer_on(screen, ONE_HEART), 10.0) and parchment(screen.colour(BIDDING_BOX_BARE)),
          'the call is not taken and the pointer shows on One Heart again')
    # A press on the box brings it over the pointer; the lesson shows the
    # pointer again, at the press and at the release. (Held a while: the
    # first look can come before the program has taken the press.)
    run('xdotool', 'mousemove', '--window', screen.window, str(BIDDING_BOX_BARE[0]), str(BIDDING_BOX_BARE[1]))
    run('xdotool', 'mousedown', '1')
    check(steady(lambda: pointer_on(screen, ONE_HEART)), 'a press on the box shows the pointer again')
    run('xdotool', 'mouseup', '1')
    check(steady(lambda: pointer_on(screen, ONE_HEART) and parchment(screen.colour(BIDDING_BOX_BARE))),
          'and so does its release, the box still open')
    screen.shot('lesson-one-heart')
    check(click_until(screen, ONE_HEART, lambda: not parchment(screen.colour(BIDDING_BOX_BARE))),
          'One Heart is taken and the box closes')


def lesson(screen):
    """Games > Tutorials > Bridge: the strip along the bottom and North, who
    teaches, at her place; Next (pressed until the table changes) brings
    lesson 2, which lays every hand face up; Escape ends the lesson."""
    # The menu bar's buttons, as they stand before the menus open: the
    # lesson's strip takes their place. (Where its Next button comes, the
    # bar's reward notice is as light as the strip.)
    bar = [(x, y) for x in range(10, 260, 6) for y in range(565, 596, 5)]
    picture = screen.shot()
    bar_before = [screen.colour(p, picture) for p in bar]
    check(open_menu(screen, GAMES_MENU, TUTORIALS_ITEM), 'the Games menu opens')
    check(open_menu(screen, TUTORIALS_ITEM, BRIDGE_TUTORIAL_ITEM), 'Tutorials opens its menu')
    screen.click(BRIDGE_TUTORIAL_ITEM)

    def lesson_begun():
        # A rubber under way asks first whether to leave it for the lesson,
        # as soon as the menu has gone or a moment later: Enter answers Yes.
        picture = screen.shot()
        if parchment(screen.colour(MESSAGE, picture)):
            screen.key('Return')
            return False
        return e2elib.changed_share(screen, bar, bar_before, picture) >= 0.5

    check(wait_until(lesson_begun, 20.0) and screen.wait(NEXT_BUTTON, lambda c: sum(c) > 420, 20.0) and
          screen.wait(STRIP, lambda c: sum(c) > 420, 5.0),
          'Tutorials > Bridge shows the lesson strip with its buttons')

    def north_figure():
        picture = screen.shot()
        table = screen.colour(TABLE_MIDDLE, picture)
        x0, x1, y0, y1 = NORTH_FIGURE
        return sum(1 for x in range(x0, x1, 3) for y in range(y0, y1, 3)
                   if sum(abs(a - b) for a, b in zip(screen.colour((x, y), picture), table)) > 60)

    wait_until(lambda: north_figure() > 200, 10.0)
    figure = north_figure()
    screen.shot('lesson')
    check(figure > 200, 'North sits in her seat to teach (%d points unlike the table)' % figure)
    seen = {}
    for _ in range(12):
        screen.click(NEXT_BUTTON)
        # Each Next moves the lesson one step; a step short of lesson 2
        # leaves the hands as they are, so this wait runs out then.
        wait_until(lambda: min(faces_in_every_hand(screen, screen.shot()).values()) >= 10, 1.2)
        seen = faces_in_every_hand(screen, screen.shot())
        if min(seen.values()) >= 10:
            break
    screen.shot('lesson-2')
    check(min(seen.values()) >= 10, 'Next brings lesson 2 with all four hands face up (%s)' % seen)
    bidding_lesson(screen)
    check(escape_ends_lesson(screen, [NEXT_BUTTON, STRIP]), 'Escape ends the lesson')


def felt(c):
    """The table (even a light one): neither a card's white face nor a panel."""
    return not parchment(c) and not (min(c) > 240 and max(c) - min(c) < 25)


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')


def bridge(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, ['DebugStringToFile=1'] + DEAL) as (
            program, process, screen):
        if not screen:
            return
        # The sign-in asks a new player's name; the setup wizard follows and OK seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')
        # The forward arrow brings Bridge to the middle; its tile opens it.
        screen.click(ARROW_NEXT)
        check(screen.wait_for(TILE, main_navigation_e2e.BRIDGE, tolerance=45), 'the arrow brings Bridge to the middle')
        screen.click((TILE[0], TILE[1] - 20))
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Bridge opens with its getting-started page')
        screen.shot('bridge-opens')
        screen.click(DONE)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Done closes it')

        # The deal: thirteen faces along the bottom, West's backs down the left.
        check(screen.wait((SOUTH_X[-1], SOUTH_Y), white, 30.0), "the deal ends with South's last card")
        # The last card can land while the hand is still being sorted into
        # place, which takes longer on a loaded machine: wait for the row.
        def south_row_faces_up():
            picture = screen.shot()
            return all(white(screen.colour((x, SOUTH_Y), picture)) for x in SOUTH_X)
        check(wait_until(south_row_faces_up, 10.0), "thirteen face-up cards lie along South's row")
        picture = screen.shot('dealt')
        check(felt(screen.colour((SOUTH_X[0] - 14, SOUTH_Y), picture)), 'and nothing left of them')
        check(felt(screen.colour(FELT, picture)), 'the table shows between the hands')
        backs = [screen.colour(point, picture) for point in WEST_BACK]
        check(all(blue(c) for c in backs), "West's hand shows its backs")

        # The auction: the bidding box comes for South's call; Pass closes it.
        check(screen.wait(BOX, parchment, 90.0), 'the bidding box opens for South\'s call')
        picture = screen.shot('bidding-box')
        ruled = sum(1 for point in AUCTION_RIGHT_RULE if rule(screen.colour(point, picture)))
        check(ruled == len(AUCTION_RIGHT_RULE),
              "the bidding box stands beside the auction table, its South column whole (%d of %d points of its "
              "right-hand rule)" % (ruled, len(AUCTION_RIGHT_RULE)))
        before = dark_pixels(screen, AUCTION_SOUTH, picture)
        screen.click(PASS)
        check(screen.wait(BOX, lambda c: not parchment(c)), 'Pass closes the bidding box')
        after = dark_pixels(screen, AUCTION_SOUTH, screen.shot('passed'))
        check(after > before + 5, "the auction table shows South's pass (%d dark pixels, %d before)" % (after, before))

        # The rest of the hand, to the score sheet, with East's dummy looked
        # at once it lies still.
        dummy = EastDummy(screen)
        check(play_whole_hand(screen, dummy.look), 'the whole hand is played and the score sheet shows')
        dummy.report()
        screen.shot('score-sheet')
        screen.click(SHEET_OK)
        check(wait_until(lambda: not sheet_shows(screen, screen.shot()), 10.0), 'OK closes the score sheet')
        lesson(screen)
        check(process.poll() is None, 'the program is still running')
        logs = [os.path.join(root, name) for root, _, names in os.walk(work) for name in names
                if name.upper() == 'DEBUGLOG.TXT']
        if check(logs != [], 'the debug log is written'):
            with open(logs[0], errors='replace') as f:
                text = f.read()
            check('Assert:' not in text, 'the debug log holds no assertion')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-bridge-e2e-')
    try:
        bridge(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
