#!/usr/bin/env python3
"""End-to-end test of Pitch in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it, on a deal set in the settings file
("PitchSouthHand" ... "PitchDealer=3": South bids first and holds the two
to the seven of spades; the others hold low cards of the other suits and
pass): after the sign-in, Games > Pitch opens the table; when the deal is
done South's six cards lie face up along the bottom, the three opponents'
backs down the sides and across the top, and the bid box is up; its 2
closes it; at South's lead the player menu offers Save Game; South's first
card, right-clicked, leads and the trump sign
shows at the top right; the opponents' cards come to the trick; right
clicks play South's cards until the standings show the markers of high and
low on South's row (nobody took the jack, and nobody won game). Their
Review Tricks opens the whole hand's review, whose Next steps through the
six tricks and a click on one of South's cards goes to the trick it was
played in; from trick 2 Replay shows the replay's table and plays the hand
again, South's cards right-clicked as before, to the replay's standings,
whose End Replay brings back the real standings with the review over them;
Done closes the review, and OK (Enter) deals again. The replay over, the
player menu offers Save Game again. With the game speed at its slowest
(Options > Environment) South passes, and right clicks on South's cards
while the others bid and after everybody passed take nothing; the next deal
flies its cards across the middle of the table.

Usage: pitch_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import bridge_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from spades_e2e import ENVIRONMENT_ITEM, ENVIRONMENT_OK, ENVIRONMENT_PAGE, OPTIONS_MENU  # noqa: E402
from e2elib import ENVIRONMENT_SPEED_Y, environment_slider_point  # noqa: E402
from oldmaid_e2e import steady  # noqa: E402
from bridge_e2e import white  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item,  # noqa: E402
                    near, open_menu, run_checks, wait_until)

# No trick holds a card that counts for game, so nobody remarks on the
# tricks (a remark holds the game for as long as it is said).
DEAL = ['PitchSouthHand=2S 3S 4S 5S 6S 7S', 'PitchWestHand=3H 4D 5C 6H 7D 8C',
        'PitchNorthHand=3D 4C 5H 6D 7C 8H', 'PitchEastHand=3C 4H 5D 6C 7H 8D', 'PitchDealer=3']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
PITCH_ITEM = games_menu_item('pitch')
DIALOG = (400, 300)             # inside the sign-in and the getting-started page
# South's hand of n cards (73 wide, 20 apart) starts at x 310 + (6 - n) * 10,
# y 394; the row just below the cards' top edge lies above South's figure.
HAND_Y = 400
CARD_WIDTH = 73
# Along the white rims of the opponents' backs, clear of their figures:
# the top edge of West's first back (its fan runs down from y 197), of
# North's fan (across from x 324, y 3) and the left edge of East's fan.
BACKS = {'West': [(x, 198) for x in range(60, 120, 6)],
         'North': [(x, 4) for x in range(330, 470, 6)],
         'East': [(639, y) for y in range(205, 300, 6)]}
# The bid box (174 x 124) centred on the table, and its 2.
BID_BOX = (313, 238)
BID_TWO = (BID_BOX[0] + 2 + 12, BID_BOX[1] + 33 + 20)
BID_TITLE = (BID_BOX[0] + 30, BID_BOX[1] + 12)
BID_PASS = (BID_BOX[0] + 41 + 43, BID_BOX[1] + 87 + 14)
# The slow end of the environment page's game speed ruler: the largest
# setting, at which the deal flies its cards.
SPEED_SLOWEST = environment_slider_point(ENVIRONMENT_SPEED_Y, 0)
# A point of the ruler's dark line that the thumb covers, light, only while
# it stands at the slow end (just left of the point clicked).
SPEED_THUMB_SLOWEST = (SPEED_SLOWEST[0] - 8, SPEED_SLOWEST[1])
# The middle of the table, between the four hands: empty while the cards
# are dealt, unless a card flies across it.
MIDDLE = (200, 125, 420, 255)
# The player menu: its button, a point inside it once open, and the words
# of its Save Game item.
PLAYER_MENU = (27, 577)
MENU_BODY = (90, 470)
SAVE_WORDS = (10, 424, 90, 437)
# The trump sign (50 x 64 from (739, 4)).
TRUMP_SIGN = (739, 4, 50, 64)
# The right edge of each trick card's face, between its corner indexes.
TRICKS = {'West': (279 + 66, 217 + 26), 'North': (362 + 66, 134 + 26), 'East': (409 + 66, 217 + 26)}
TRICK_HEIGHT = 40
# The standings (360 x 212 from (220, 147)): bare panel left of the
# headings, and the boxes of the four point markers (9 x 12: high, low,
# jack, game) on South's row and, for comparison, on West's below it.
STANDINGS = (220 + 40, 147 + 40)
MARKER_XS = [220 + x for x in (118, 150, 182, 214)]
SOUTH_MARKER_Y, WEST_MARKER_Y = 147 + 71, 147 + 96
# The standings' Review Tricks button (126 x 28 at (7, 181) in them).
STANDINGS_REVIEW = (220 + 7 + 63, 147 + 181 + 14)
# The whole hand's review (762 x 584, centred: from (19, 8)): a bare point
# of its own below West's row, left of the standings; its trick panel from (591, 93) with
# Previous at (6, 6), Next at (146, 6), the trick's label at (22, 3) and
# Replay at (40, 133) in it; Done at (631, 544); South's row of cards, 17
# apart, from (209, 458).
REVIEW_AT = (19, 8)
REVIEW_POINT = (100, 470)
PANEL_AT = (REVIEW_AT[0] + 591, REVIEW_AT[1] + 93)
REVIEW_PREVIOUS = (PANEL_AT[0] + 6 + 9, PANEL_AT[1] + 6 + 9)
REVIEW_NEXT = (PANEL_AT[0] + 146 + 9, PANEL_AT[1] + 6 + 9)
REVIEW_LABEL = (PANEL_AT[0] + 22, PANEL_AT[1] + 3, 122, 18)
REVIEW_REPLAY = (PANEL_AT[0] + 40 + 42, PANEL_AT[1] + 133 + 14)
REVIEW_DONE = (REVIEW_AT[0] + 631 + 42, REVIEW_AT[1] + 544 + 14)
REVIEW_SOUTH_CARDS = [(REVIEW_AT[0] + 209 + 17 * i + 8, REVIEW_AT[1] + 458 + 60) for i in (0, 5)]
# The replay's table (its own felt, #4A3A6A), at a point left of South's
# hand, clear of every card and figure.
REPLAY_FELT = (0x4A, 0x3A, 0x6A)
REPLAY_POINT = (200, 480)


def keep(picture, name):
    """Keeps a picture already taken among the named screenshots."""
    if main_navigation_e2e.shots:
        main_navigation_e2e.shot_count += 1
        picture.save(os.path.join(main_navigation_e2e.shots, '%02d-%s.ppm' % (main_navigation_e2e.shot_count, name)))


class Screen(bridge_e2e.Screen):
    """The program's window with Pitch's hand."""

    def face(self, x, y, picture, height=60):
        """Whether the column from (x, y) down is a card face's: white for
        its whole height (but a pixel or two), which no table's pattern is."""
        samples = range(0, height, 2)
        return sum(1 for dy in samples if white(self.colour((x, y + dy), picture))) >= len(samples) - 2

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand (clear of South's
        figure, which covers the left of the fan)."""
        picture = picture or self.shot()
        right = 0
        for x in range(560, 380, -1):
            if self.face(x, HAND_Y, picture):
                right = x
                break
        if right == 0:
            return 0
        # The last card's right edge lies at 350 + 10 n + 72.
        return max(0, round((right - 350 - CARD_WIDTH + 1) / 10.0))

    def marks(self, x, y, picture):
        """The dark pixels of a point marker's box, below the row's rule."""
        return sum(1 for dx in range(9) for dy in range(3, 12) if max(self.colour((x + dx, y + dy), picture)) < 110)

    def changed(self, box, before):
        """The share of the box's pixels (a grid of them) that differ from the
        earlier picture: whatever the table, a picture put over it changes
        most of them."""
        x0, y0, width, height = box
        points = [(x, y) for x in range(x0 + 2, x0 + width - 2, 4) for y in range(y0 + 2, y0 + height - 2, 4)]
        picture = self.shot()
        return sum(1 for p in points if not near(self.colour(p, picture), self.colour(p, before), 40)) / len(points)

    def first_card(self, n):
        return (310 + (6 - n) * 10 + 8, HAND_Y + 4)

    def label_differs(self, before):
        """Whether the review's trick label shows other words than in the
        earlier picture."""
        x0, y0, width, height = REVIEW_LABEL
        picture = self.shot()
        return any(not near(self.colour((x, y), picture), self.colour((x, y), before), 40)
                   for x in range(x0, x0 + width) for y in range(y0 + 2, y0 + height - 2))

    def play_to_standings(self, seconds):
        """Right clicks play South's cards until the standings come; a click
        while the others play or speak does nothing."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not parchment(self.colour(STANDINGS)):
            n = self.hand_size()
            if n > 0:
                self.right_click(self.first_card(n))
            wait_until(lambda: parchment(self.colour(STANDINGS)) or self.hand_size() < n, 0.5)
        return self.wait(STANDINGS, parchment, 10.0)


def save_offered(screen):
    """Whether the player menu offers Save Game: its words are dark, not the
    grey of an item that cannot be chosen. The menu is closed again."""
    screen.click(PLAYER_MENU)
    if not wait_until(lambda: parchment(screen.colour(MENU_BODY)), 3.0):
        return False
    picture = screen.shot()
    ink = sum(1 for x in range(SAVE_WORDS[0], SAVE_WORDS[2]) for y in range(SAVE_WORDS[1], SAVE_WORDS[3])
              if max(screen.colour((x, y), picture)) < 90)
    screen.key('Escape')
    wait_until(lambda: not parchment(screen.colour(MENU_BODY)), 3.0)
    e2elib.pause(0.5)
    return ink > 20


def save_at_the_lead(screen):
    """At South's lead the player menu offers Save Game."""
    check(wait_until(lambda: save_offered(screen), 10.0, 0.2), "at South's lead the player menu offers Save Game")


def flown_deal(screen):
    """Options > Environment: the game speed at its slowest; a pass by all
    four brings the standings; the next deal flies its cards from the
    dealer, across the middle of the table, before the bid box asks
    again."""
    check(screen.wait(BID_TITLE, parchment), 'the bid box asks again')
    # The replay is over: Save is offered again.
    check(wait_until(lambda: save_offered(screen), 10.0, 0.2), 'after the replay the player menu offers Save Game')
    check(open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM), 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    check(click_until(screen, SPEED_SLOWEST, lambda: max(screen.colour(SPEED_THUMB_SLOWEST)) > 200),
          'the game speed goes to its slowest')
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')
    # South passes; a right click on South's first card at every moment
    # after, while the others bid and speak and once all have passed, is
    # taken by nothing: no card leaves the hand and no trump is named.
    before = screen.shot()

    def passed_to_standings():
        if parchment(screen.colour(STANDINGS)):
            return True
        if parchment(screen.colour(BID_TITLE)):
            screen.click(BID_PASS)
        screen.right_click(screen.first_card(6))
        return False

    check(wait_until(passed_to_standings, 40.0, 0.2), 'South passes, and so do the others, to the standings')
    check(screen.hand_size() == 6, "no card South right-clicked while the others bid or after all passed is taken")
    check(screen.changed(TRUMP_SIGN, before) < 0.5, 'and no trump is named')
    screen.key('Return')
    check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'their OK closes the standings')
    x0, y0, width, height = MIDDLE
    points = [(x, y) for x in range(x0, x0 + width, 3) for y in range(y0, y0 + height, 3)]
    felt = screen.shot()
    flight = [False]

    def moving():
        # Nothing lies in the middle while the cards are dealt: a change from
        # the bare felt there is a card in flight, and the very picture that
        # shows it is kept. The deal is over once the bid box is up (in the
        # middle too, so it is looked for first, in the same picture). South's
        # hand cannot tell the end: this deal's cards leave from South's
        # figure, and a back's white rim crossing the hand reads as a face.
        picture = screen.shot()
        if parchment(screen.colour(BID_TITLE, picture)):
            return True
        if sum(1 for p in points if not near(screen.colour(p, picture), screen.colour(p, felt), 60)) > 20:
            flight[0] = True
            keep(picture, 'deal-in-flight')
        return flight[0]

    wait_until(moving, 20.0, 0.0)
    check(flight[0], 'a dealt card flies across the table')
    check(steady(lambda: screen.hand_size() == 6, 0.5), 'and the deal ends with six cards for South')


def review_and_replay(screen):
    """From the standings: the whole hand's review, trick by trick to the
    sixth, a card of South's to its trick, back to trick 2 and Replay; the
    replayed hand played to its standings, whose End Replay brings back the
    real ones under the review."""
    check(click_until(screen, STANDINGS_REVIEW, lambda: parchment(screen.colour(REVIEW_POINT))),
          "the standings' Review Tricks opens the review")
    screen.shot('review')
    steps = 0
    for _ in range(5):
        before = screen.shot()
        screen.click(REVIEW_NEXT)
        steps += 1 if wait_until(lambda: screen.label_differs(before), 5.0) else 0
    check(steps == 5, 'Next steps through the six tricks (%d steps seen)' % steps)
    screen.shot('review-trick-6')
    # Of two of South's cards at most one was played in the sixth trick.
    jumped = False
    for card in REVIEW_SOUTH_CARDS:
        before = screen.shot()
        screen.click(card)
        jumped = wait_until(lambda: screen.label_differs(before), 2.0) or jumped
    check(jumped, "a click on South's card goes to the trick it was played in")
    # Previous stops at trick 1; Next then shows trick 2.
    for _ in range(6):
        before = screen.shot()
        screen.click(REVIEW_PREVIOUS)
        wait_until(lambda: screen.label_differs(before), 1.0)
    before = screen.shot()
    screen.click(REVIEW_NEXT)
    check(wait_until(lambda: screen.label_differs(before), 5.0), 'Next goes to trick 2')
    screen.shot('review-trick-2')
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0),
          "Replay shows the replay's table")
    check(steady(lambda: screen.hand_size() == 5, 0.5), 'South holds five cards again from trick 2')
    screen.shot('replay')
    check(screen.play_to_standings(40), "the replay is played to the replay's standings")
    screen.shot('replay-standings')
    # The replay's standings' button is End Replay.
    screen.key('Return')
    check(wait_until(lambda: parchment(screen.colour(REVIEW_POINT)), 10.0),
          'End Replay brings the review back')
    check(wait_until(lambda: not near(screen.colour(REPLAY_POINT), REPLAY_FELT, 30), 10.0),
          "and the real table")
    screen.shot('review-again')
    check(click_until(screen, REVIEW_DONE, lambda: not parchment(screen.colour(REVIEW_POINT))), 'Done closes it')
    check(parchment(screen.colour(STANDINGS)), "the real hand's standings are back")


def pitch(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Pitch.
        screen.click(GAMES_MENU)
        check(screen.wait(PITCH_ITEM, parchment), 'the Games menu opens')
        screen.click(PITCH_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Pitch opens with its getting-started page')
        screen.shot('pitch-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')

        # The deal: six face-up cards along the bottom, the opponents' backs,
        # and the bid box for South's first bid.
        check(steady(lambda: screen.hand_size() == 6, 0.5), 'the deal leaves South six cards face up')
        check(screen.wait(BID_TITLE, parchment), 'the bid box asks for South\'s bid')
        picture = screen.shot('dealt')
        for seat, points in BACKS.items():
            check(any(light(screen.colour(point, picture)) for point in points), '%s holds its backs' % seat)
        screen.click(BID_TWO)
        check(screen.wait(BID_TITLE, lambda c: not parchment(c)), 'its 2 closes it')
        save_at_the_lead(screen)

        # South leads: the first card, right-clicked, goes to the trick and
        # names spades trump; the opponents' cards follow it (watched from the
        # click on: under load the trick may be swept by the next look).
        before = screen.shot()
        seen = set()

        def look():
            picture = screen.shot()
            seen.update(seat for seat, point in TRICKS.items()
                        if screen.face(point[0], point[1], picture, TRICK_HEIGHT))
            return picture

        led = wait_until(lambda: screen.right_click(screen.first_card(6)) or
                         wait_until(lambda: screen.hand_size(look()) == 5, 1.0), 20.0)
        check(led, "a right click on South's first card leads it")
        check(wait_until(lambda: screen.changed(TRUMP_SIGN, before) > 0.5, 5.0),
              'the trump sign shows at the top right')
        def all_three():
            look()
            return len(seen) == 3

        wait_until(all_three, 10.0)
        screen.shot('first-trick')
        check(len(seen) >= 2, 'the opponents play to the trick (seen: %s)' % sorted(seen))

        screen.play_to_standings(40)
        check(screen.wait(STANDINGS, parchment, 10.0), 'the standings show')
        picture = screen.shot('standings')
        marked = [screen.marks(x, SOUTH_MARKER_Y, picture) >= 3 for x in MARKER_XS]
        check(marked == [True, True, False, False], "South's row holds the markers of high and low (%s)" % marked)
        check(all(screen.marks(x, WEST_MARKER_Y, picture) == 0 for x in MARKER_XS), "and West's none")
        review_and_replay(screen)
        picture = screen.shot('standings-again')
        marked = [screen.marks(x, SOUTH_MARKER_Y, picture) >= 3 for x in MARKER_XS]
        check(marked == [True, True, False, False], "with South's markers of high and low (%s)" % marked)
        screen.key('Return')
        check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'their OK closes them')
        check(steady(lambda: screen.hand_size() == 6, 0.5), 'and the next hand is dealt')
        screen.shot('next-hand')
        flown_deal(screen)
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-pitch-e2e-')
    try:
        pitch(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
