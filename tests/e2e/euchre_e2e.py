#!/usr/bin/env python3
"""End-to-end test of Euchre in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it. The deal is fixed by the development keys,
South dealing, so that everybody passes to South: after a new player signs
in, Games > Euchre opens the table; once the getting-started page is closed the
first-round bidding dialog appears on South's turn; Take brings the discard
tray, a card dragged into it and OK discard it; South's cards are played by
right-clicks (a refused card says why, closed with Enter) while the score
board beside the makers shows hearts, until the hand ends with the
standings; their review button opens the hand's review, where holding Show
Discard shows South's discard; Replay from the third trick is played out
to the replay's standings, and End Replay brings back the real standings
and the review; Done and OK deal the next hand, which asks for a bid again.
South passes it; everybody passes the second round too, and South's Choose
Trump box shows whole (its title, Play alone, the suits with the turned one
greyed, Pass): spades named through it is trump on the score board.

Usage: euchre_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from card_games_e2e import Program, make_program_folder, write_settings  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item, run, run_checks, wait_until  # noqa: E402
from hearts_e2e import Screen as HeartsScreen, dark_pixels, parchment, red, white  # noqa: E402

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
EUCHRE_ITEM = games_menu_item('euchre')
BID_DIALOG = (478, 245)        # inside the first round's dialog, left of its check box
BID_DIALOG_RIGHT = (600, 245)  # inside it too, right of the tray that comes next
TAKE = (557, 272)              # its take button
PASS = (557, 302)              # its pass button, below
# The second round's Choose Trump box, from (315, 114): a point inside it,
# its title, the Play alone label under the suits' label, the suits' buttons
# (the middle of each suit's sign) and the label of its Pass button.
PICK_TRUMP = (330, 130)
PICK_TITLE = (330, 120, 470, 140)
PLAY_ALONE = (350, 176, 420, 192)
SUIT_BUTTONS = {'spades': (368, 228), 'hearts': (422, 228), 'diamonds': (368, 296), 'clubs': (422, 296)}
PICK_PASS_LABEL = (380, 358, 420, 374)
TRAY = (300, 300)              # inside the discard tray, left of its card place
TRAY_CARD = (390, 300)         # on a card lying in the tray
TRAY_OK = (402, 363)
HAND_Y = 440                   # through South's cards
SIX_CARDS_FIRST = 316          # the first of the dealer's six cards
CARD_STRIPS = [326, 346, 366, 386, 406, 426]  # the left strips of five to one cards
MESSAGE = (210, 250)           # inside a message box, left of every card and of the standings
BOARD = (655, 542)             # inside the score board beside South, the makers
BOARD_TRUMP = (518, 476)       # the trump picture on it
STANDINGS = (240, 348)         # inside the standings, left of their rows
REVIEW_BUTTON = (275, 374)     # the standings' review button
STANDINGS_OK = (489, 374)
END_REPLAY = (382, 374)        # the OK button of a replayed hand's standings
REVIEW = (700, 400)            # inside the hand's review, right of the table
REVIEW_NEXT = (765, 116)
REVIEW_REPLAY = (692, 248)
REVIEW_DONE = (692, 566)
SHOW_DISCARD = (663, 306)
DISCARD_LABEL = (230, 292, 380, 308)  # where the review names the dealer's discard

# Every jack lies in the kitty, the jack of hearts turned, and no computer
# holds three cards of a suit: a computer values no suit as trump without a
# bower or the ace, king and queen of it, so all three pass to South, who
# deals every hand, in both rounds.
DEAL = ['EuchreSouthHand=9S 10S QS KS AH', 'EuchreWestHand=9C 10C 9D 10D 9H',
        'EuchreNorthHand=QC KC QD 10H QH', 'EuchreEastHand=AC KD AD KH AS',
        'EuchreDrawPile=JH JD JC JS', 'EuchreDealer=0']


def dark(c):
    return max(c) < 110


def grey(c):
    """A disabled suit's sign: neither ink nor a colour."""
    return 100 < max(c) < 200 and max(c) - min(c) < 20


class Screen(HeartsScreen):
    """The window, with a right click and a slow drag of the mouse."""

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def drag(self, start, end, steps=8):
        run('xdotool', 'mousemove', '--window', self.window, str(start[0]), str(start[1]), 'mousedown', '1')
        for k in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * k // steps
            y = start[1] + (end[1] - start[1]) * k // steps
            time.sleep(0.05)
            run('xdotool', 'mousemove', '--window', self.window, str(x), str(y))
        time.sleep(0.1)
        run('xdotool', 'mouseup', '1')


def play_until_standings(screen, timeout=120):
    """South right-clicks his cards until the standings show; a refused
    card's message is closed with Enter. Answers the number refused."""
    refused = 0
    deadline = time.time() + timeout
    while time.time() < deadline:
        for x in CARD_STRIPS:
            screen.right_click((x, HAND_Y))
            wait_until(lambda: parchment(screen.colour(MESSAGE)) or parchment(screen.colour(STANDINGS)), 0.4)
            picture = screen.shot()
            # A message box covers the standings' place too: it is looked at first.
            if parchment(screen.colour(STANDINGS, picture)) and not parchment(screen.colour(MESSAGE, picture)):
                # A message that a last click raised may still come over the
                # standings: nothing on the screen says it will not, so a
                # moment is let pass before the standings are used.
                e2elib.pause(0.5)
                return refused
            if parchment(screen.colour(MESSAGE, picture)):
                if refused == 0:
                    screen.shot('refused')
                refused += 1
                screen.key('Return')
                check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
    return refused


def second_round(screen):
    """South passes the turned jack too; the three computers pass again in
    the second round, and South is asked to name trump in the Choose Trump
    box: shown whole, the turned suit's button off, Play alone under the
    suits' label. Spades named through it is trump on the score board."""
    screen.click(PASS)
    check(screen.wait(BID_DIALOG_RIGHT, lambda c: not parchment(c)), 'Pass closes the first round\'s dialog')
    check(screen.wait(PICK_TRUMP, parchment, 40.0), 'everybody passes again: the Choose Trump box asks South')
    # Its last control drawn: the box is up whole.
    wait_until(lambda: dark_pixels(screen, screen.shot(), PICK_PASS_LABEL) > 40, 5.0)
    picture = screen.shot('choose-trump')
    for what, area in (('its title', PICK_TITLE), ('Play alone', PLAY_ALONE), ('its Pass button', PICK_PASS_LABEL)):
        ink = dark_pixels(screen, picture, area)
        check(ink > 40, 'the Choose Trump box shows %s (%d dark points)' % (what, ink))
    shown = {suit: screen.colour(point, picture) for suit, point in SUIT_BUTTONS.items()}
    check(all(dark(shown[suit]) for suit in ('spades', 'diamonds', 'clubs')),
          'it offers spades, diamonds and clubs (%s)' % shown)
    check(grey(shown['hearts']), 'the turned-down suit, hearts, is greyed (%s)' % (shown['hearts'],))
    screen.click(SUIT_BUTTONS['spades'])
    check(screen.wait(PICK_TRUMP, lambda c: not parchment(c)), 'the spades button closes the box')
    check(screen.wait(BOARD, parchment, 10.0), 'the score board stands beside the makers')
    check(screen.wait(BOARD_TRUMP, dark, 5.0), 'it shows spades, named in the box, as trump')
    screen.shot('spades-trump')


def euchre(bin_folder, work):
    folder = make_program_folder(bin_folder, work)
    data_home = os.path.join(work, 'data')
    write_settings(data_home, ['FullScreen=0'] + DEAL)
    program = Program(folder, data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears'):
            program.explain(process)
            return
        # The sign-in asks a new player's name; the setup wizard follows and OK seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')
        # Games > Euchre.
        screen.click(GAMES_MENU)
        check(screen.wait(EUCHRE_ITEM, parchment), 'the Games menu opens')
        screen.click(EUCHRE_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Euchre opens with its getting-started page')
        screen.shot('euchre-opens')
        screen.click(DONE)

        # Everybody passes: South, the dealer, is asked to pick the card up.
        check(screen.wait(BID_DIALOG, parchment, 40.0), "the bidding dialog appears on South's turn")

        def five_faces():
            picture = screen.shot()
            return all(white(screen.colour((320 + 20 * k + 4, HAND_Y), picture)) for k in range(5))

        check(wait_until(five_faces, 5.0), 'five face-up cards lie along the bottom')
        screen.shot('bid')
        screen.click(TAKE)
        check(screen.wait(BID_DIALOG_RIGHT, lambda c: not parchment(c)), 'Take closes the dialog')

        # The tray: a card dragged into it, then OK.
        check(screen.wait(TRAY, parchment, 20.0), 'the discard tray shows')
        # The tray takes no card while it is still coming up: on a busy
        # machine the first drag can come too early and is made again.
        in_tray = False
        for _ in range(2):
            screen.drag((SIX_CARDS_FIRST, HAND_Y), (TRAY[0] + 80, TRAY[1] - 40))
            in_tray = screen.wait(TRAY_CARD, white, 5.0)
            if in_tray:
                break
        check(in_tray, 'the dragged card lies in the tray')
        screen.shot('tray')
        # The card settles into its slot before OK answers; on a busy
        # machine the first click can come while it is still on its way.
        check(click_until(screen, TRAY_OK, lambda: not parchment(screen.colour(TRAY)), tries=3, wait=6.0),
              'OK discards it and the tray goes')

        # The score board stands beside South with the trump picture.
        check(screen.wait(BOARD, parchment, 5.0), 'the score board stands beside the makers')
        check(red(screen.colour(BOARD_TRUMP)), 'it shows hearts as trump')
        screen.shot('board')

        # South plays by right-clicks until the standings show.
        refused = play_until_standings(screen)
        screen.shot('standings')
        check(parchment(screen.colour(STANDINGS)), 'the hand is played out to the standings (%d cards refused)' % refused)

        # The review of the hand, and South's discard while the button is held.
        screen.click(REVIEW_BUTTON)
        check(screen.wait(REVIEW, parchment), "the review button opens the hand's review")
        # The label's ink without the discard, once the page has drawn its
        # lines: two looks alike.
        looks = [-1]

        def drawn():
            now = dark_pixels(screen, screen.shot(), DISCARD_LABEL)
            same = now == looks[0]
            looks[0] = now
            return same

        wait_until(drawn, 5.0)
        ink = looks[0]
        run('xdotool', 'mousemove', '--window', screen.window, str(SHOW_DISCARD[0]), str(SHOW_DISCARD[1]),
            'mousedown', '1')
        named = wait_until(lambda: dark_pixels(screen, screen.shot(), DISCARD_LABEL) > ink + 20, 5.0)
        screen.shot('show-discard')
        run('xdotool', 'mouseup', '1')
        check(named, "holding Show Discard names the dealer's discard")

        # Replay from the third trick, played out; End Replay brings the standings back.
        # Two presses of Next, a player's pace apart (no check rests on
        # which trick the replay starts from).
        screen.click(REVIEW_NEXT)
        time.sleep(0.2)
        screen.click(REVIEW_NEXT)
        time.sleep(0.2)
        screen.click(REVIEW_REPLAY)
        check(screen.wait(REVIEW, lambda c: not parchment(c)), 'Replay closes the review')
        play_until_standings(screen)
        screen.shot('replay-standings')
        check(parchment(screen.colour(STANDINGS)), "the replayed hand ends with the replay's standings")
        screen.click(END_REPLAY)
        check(screen.wait(REVIEW, parchment), 'End Replay opens the review of the real hand again')
        screen.click(REVIEW_DONE)
        check(screen.wait(REVIEW, lambda c: not parchment(c)), 'Done closes the review')
        check(parchment(screen.colour(STANDINGS)), 'the standings of the real hand are back')
        screen.click(STANDINGS_OK)
        check(screen.wait(BID_DIALOG, parchment, 30.0), 'OK deals the next hand, which asks South to bid')
        screen.shot('next-deal')
        second_round(screen)
        check(process.poll() is None, 'the program is still running')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-euchre-e2e-')
    try:
        euchre(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
