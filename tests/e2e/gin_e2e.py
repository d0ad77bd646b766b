#!/usr/bin/env python3
"""End-to-end test of Gin Rummy in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, on a fixed deal from the development
keys: North deals, so South decides on the up-card first, and South's ten
cards hold two runs and a set with the ten of spades left over. After the
sign-in, Games > Gin Rummy opens the table with its getting-started page;
its Tutorial button (Yes to leaving the game) starts the lesson, whose
strip shows and whose tutor takes the opponent's seat; the strip's Exit
deals a new game under the getting-started page again, with the player's
own opponent back in that seat. Once that is closed with Play the Pass button shows at
(358, 327); Pass, then a click on
the stock at (332, 204) gives South an eleventh card (the two of spades);
Knock at (358, 527) and the ten of spades dragged onto the pile end the hand:
the standings show over the table. Enter closes them; Options > Game
Settings, Oklahoma Gin and OK (Yes to the restart) deal again, and the
Oklahoma up-card box appears under the score panel; Tutorials > Gin Rummy
then shows the lesson's strip. Escape ends the lesson under the
getting-started page; after Play the Games menu's Main Menu (Yes to leaving
the game, if asked) brings the main screen back, and the program's debug
output holds no assertion from all of it: the table takes everything it
put on its dialogs with it each time it goes, and the players page's
computer characters are named by their string ids.

Usage: gin_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, drag, escape_ends_lesson,  # noqa: E402
                    games_menu_item, near, open_menu, run_checks, tutorial_menu_item, tutorials_menu_item, wait_until)

SOUTH = 'AC 2C 3C 5D 6D 7D 9H 9S 9C 10S'
NORTH = '4C 5C 6C 4H 5H 6H 8S 8D 8C JH'
# The stock from the bottom up: its top is turned up (the king of diamonds)
# and the card beneath it is the first drawn (the two of spades).
FIRST_DRAW, UP_CARD = '2S', 'KD'


def draw_pile():
    dealt = set((SOUTH + ' ' + NORTH + ' ' + FIRST_DRAW + ' ' + UP_CARD).split())
    ranks = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K']
    rest = [rank + suit for suit in 'CDHS' for rank in ranks if rank + suit not in dealt]
    return ' '.join(rest + [FIRST_DRAW, UP_CARD])


DEAL = ['GinDealer=1', 'GinSouthHand=' + SOUTH, 'GinNorthHand=' + NORTH, 'GinDrawPile=' + draw_pile()]

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
# The page's Tutorial button, level with Play at the page's left edge.
GETTING_STARTED_TUTORIAL = (GETTING_STARTED_PLAY[0] - 124, GETTING_STARTED_PLAY[1])
DIALOG = (400, 300)            # inside the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
GIN_ITEM = games_menu_item('gin')
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_PAGE = (190, 470)     # inside the settings dialog
OKLAHOMA = (176, 212)          # the game type's second button
QUESTION = (204, 300)          # the left frame of a question over the settings dialog
SETTINGS_OK = (515, 490)
PASS = (358 + 48, 327 + 13)    # the middle of the Pass button
KNOCK = (358 + 48, 527 + 13)
STOCK = (332 + 30, 204 + 50)
HAND_Y = 389
ELEVENTH = (227 + 30 * 10 + 50, HAND_Y + 60)  # right of the tenth card: only an eleventh lies there
TEN_OF_SPADES = (227 + 30 * 9 + 12, HAND_Y + 60)  # the tenth card's strip
PILE_DROP = (442 + 12 + 10, 204 + 60 + 10)    # the grab point moved onto the pile
STANDINGS = (300, 340)         # inside the standings, below their rows' labels
UPCARD_BOX = (70, 96)          # inside Oklahoma's up-card box
# The lesson is chosen at the table, whose Games menu stands lower.
GIN_TUTORIAL_ITEM = tutorial_menu_item('Gin Rummy', at_table=True)
STRIP = (685, 590)             # the lessons' strip, between the topics and the buttons
NEXT_BUTTON = (695, 589)       # the face of the Next button
EXIT_BUTTON = (695 + 3 * 28, 589)  # the face of the Exit button, the strip's fourth
OPPONENT = (175, 25, 275, 125)  # North's figure, the opponent's seat
# The table's Games menu's first entry, Main Menu: above the PellorBucks and
# Tutorials entries, each with its separator.
MAIN_MENU_ITEM = (84, tutorials_menu_item(at_table=True)[1] - 60)
LEAVE_YES = (332, 364)         # "Leave the Game?": Yes


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def light(c):
    return sum(c) > 600


def strip(c):
    """The lesson's strip and its buttons, lighter than the table."""
    return sum(c) > 420


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def felt(c):
    """The blue table (2300106)."""
    return c[2] > 100 and c[2] - c[0] > 50


class Screen(main_navigation_e2e.Screen):
    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)


def changed_share(screen, a, b, box):
    """The share of the box's pixels (every second one) that differ between
    two pictures by more than a little (a blink or a mouth moving changes a
    few)."""
    x0, y0, x1, y1 = box
    points = [(x, y) for x in range(x0, x1, 2) for y in range(y0, y1, 2)]
    changed = sum(1 for p in points if not near(screen.colour(p, a), screen.colour(p, b), 40))
    return changed / len(points)


def leave_for_the_main_screen(screen, program):
    """Escape ends the lesson under the getting-started page, Play closes
    it, and Games > Main Menu brings the main screen back (Yes to the
    question whether to leave the game, if it comes); nothing the program
    did on the way asserted."""
    check(escape_ends_lesson(screen, [NEXT_BUTTON, STRIP]), 'Escape ends the lesson')
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'a new game starts under the getting-started page')
    screen.click(DONE)
    check(screen.wait(GETTING_STARTED, lambda c: not parchment(c), 10.0), 'Play closes it')
    check(open_menu(screen, GAMES_MENU, MAIN_MENU_ITEM), "the table's Games menu shows Main Menu")
    screen.click(MAIN_MENU_ITEM)
    asked = [False]

    def main_screen():
        if screen.shows(main_navigation_e2e.ARROW_FACE, main_navigation_e2e.GOLD, 30):
            return True
        if not asked[0] and parchment(screen.colour(DIALOG)):
            asked[0] = True
            screen.click(LEAVE_YES)
        return False
    check(wait_until(main_screen, 30.0), 'Main Menu leaves the table for the main screen')
    screen.shot('main-screen')
    with open(program.log, errors='replace') as log:
        asserts = [line.strip() for line in log if 'Assert' in line]
    check(asserts == [], 'the debug output holds no assertion' + (' (%s)' % '; '.join(asserts[:5]) if asserts else ''))


def gin(bin_folder, work):
    # The program's debug output goes to its log, read at the end.
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    try:
        play_gin(bin_folder, work)
    finally:
        del os.environ['PELLOR_DEBUG_OUTPUT']


def play_gin(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')

        # Games > Gin Rummy, and its getting-started page.
        screen.click(GAMES_MENU)
        check(screen.wait((175, GIN_ITEM[1]), parchment), 'the Games menu opens')
        screen.shot('games-menu')
        screen.click(GIN_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Gin Rummy opens with its getting-started page')
        screen.shot('gin-opens')

        # Its Tutorial button: the game under way asks first, and Y (a key
        # the page itself passes over) answers Yes; the lesson's strip shows
        # and its tutor sits in the opponent's seat. Exit ends the lesson and
        # deals a new game under the page again, to the player's own
        # opponent.
        own = screen.shot('own-opponent')
        screen.click(GETTING_STARTED_TUTORIAL)

        def yes_until_the_strip_shows():
            screen.key('y')
            return screen.wait(NEXT_BUTTON, strip, 1.0)
        check(wait_until(yes_until_the_strip_shows, 20.0),
              "the getting-started page's Tutorial button starts the lesson with its strip")
        e2elib.pause(1.0)
        lesson = screen.shot('tutorial-button')
        tutor_seated = changed_share(screen, own, lesson, OPPONENT)
        check(click_until(screen, EXIT_BUTTON, lambda: parchment(screen.colour(GETTING_STARTED)), 3, 10.0),
              "the strip's Exit ends the lesson under the getting-started page")
        e2elib.pause(1.0)
        after = screen.shot('own-opponent-back')
        back = changed_share(screen, own, after, OPPONENT)
        # The player's opponent is drawn at random; once in a while it is
        # the tutor, and the lesson changes nobody.
        if tutor_seated > 0.2:
            check(back < 0.1, "after the lesson the player's own opponent sits in North's seat again "
                  '(%.0f%% of the figure differs from before the lesson, %.0f%% during it)'
                  % (100 * back, 100 * tutor_seated))
        else:
            print('note: the opponent was the tutor; the lesson seated nobody new (%.0f%%)' % (100 * tutor_seated))
        screen.click(DONE)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c), 10.0), 'Play closes it')

        # The deal, then South's offer: Pass shows.
        check(screen.wait(PASS, lambda c: not felt(c), 40.0), 'the Pass button shows at (358, 327)')
        check(screen.wait((227 + 10, HAND_Y + 60), light, 5.0), "South's hand lies from (227, 389)")
        screen.shot('offer')
        screen.click(PASS)
        check(screen.wait(PASS, felt, 10.0), 'Pass takes the button away')

        # Once North has decided, the stock gives South an eleventh card.
        drew = False
        deadline = time.time() + 60
        while not drew and time.time() < deadline:
            screen.click(STOCK)
            drew = screen.wait(ELEVENTH, light, 2.0)
        check(drew, 'a click on the stock gives South an eleventh card')
        screen.shot('drawn')

        # Knock, then the ten of spades onto the pile: the hand ends.
        check(screen.wait(KNOCK, lambda c: not felt(c), 10.0), 'the Knock button shows at (358, 527)')
        screen.click(KNOCK)
        check(screen.wait(KNOCK, felt, 10.0), 'Knock arms the knock and goes')
        drag(screen.window, TEN_OF_SPADES, PILE_DROP)
        check(screen.wait(STANDINGS, lambda c: not felt(c), 30.0), 'the showdown ends with the standings')
        screen.shot('standings')
        screen.key('Return')
        check(screen.wait(STANDINGS, felt, 10.0), 'Enter closes the standings')

        # Options > Game Settings: Oklahoma Gin, OK and Yes to the restart.
        check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
        screen.click(GAME_SETTINGS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Gin Rummy page')
        unchosen = screen.colour(OKLAHOMA)
        screen.click(OKLAHOMA)
        check(screen.wait(OKLAHOMA, lambda c: not near(c, unchosen, 30)), 'Oklahoma Gin is chosen')
        screen.shot('settings')
        screen.click(SETTINGS_OK)
        check(screen.wait(QUESTION, lambda c: c[0] < 150, 10.0), 'OK asks whether to start a new game')
        screen.shot('restart-question')
        screen.key('Return')
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'the settings close')
        check(screen.wait(UPCARD_BOX, lambda c: not felt(c), 30.0), "Oklahoma's up-card box appears")
        screen.shot('oklahoma')

        # Games > Tutorials > Gin Rummy: the lesson's strip along the bottom.
        check(open_menu(screen, GAMES_MENU, tutorials_menu_item(at_table=True)), 'the Games menu opens again')
        check(open_menu(screen, tutorials_menu_item(at_table=True), GIN_TUTORIAL_ITEM), 'its Tutorials entry opens the lessons')
        screen.shot('tutorials-menu')
        screen.click(GIN_TUTORIAL_ITEM)
        check(screen.wait(NEXT_BUTTON, strip, 20.0) and screen.wait(STRIP, strip, 5.0),
              'Tutorials > Gin Rummy shows the lesson strip with its buttons')
        screen.shot('tutorial')
        check(process.poll() is None, 'the program is still running')
        leave_for_the_main_screen(screen, program)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-gin-e2e-')
    try:
        gin(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
