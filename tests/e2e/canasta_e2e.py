#!/usr/bin/env python3
"""End-to-end test of Canasta in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, on a fixed deal from the development
keys (no red threes, a black three turned up, South to play): after the
sign-in, Games > Canasta opens the table with its getting-started page; once
it is closed South's eleven cards stand in columns from (280, 435) and three
opponents hold their backs round the table; a click on the discard pile says
the black three blocks it (Enter closes the message); a click on the stock
gives South a twelfth card, an ace in a new column; that card dragged into
the discard area lands on the pile, and West plays next.

Then the game speed goes above 4 (Options > Environment) and the lesson
starts from Games > Tutorials > Canasta: its strip runs along the bottom,
North's lips move as she talks and Next moves the progress bar on. In the
Playing topic South draws when the lesson asks, and at the step that wants
the seven of hearts discarded, another card dragged to the pile is refused
with the lesson's message. Escape ends the lesson and starts a normal game,
whose deal flies card by card between the dealer and the seats.

Usage: canasta_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import contextlib
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import escape_ends_lesson  # noqa: E402
from card_games_e2e import Program, make_program_folder, write_settings  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, drag, games_menu_item, games_menu_order, run_checks, wait_until  # noqa: E402
from e2elib import open_menu, tutorial_menu_item, tutorials_menu_item  # noqa: E402
from e2elib import ENVIRONMENT_SPEED_Y, environment_slider_point  # noqa: E402

# The deal: hands, the stock's first cards (the up-card first) and the dealer.
DEAL = [
    'CanastaSouthHand=4C 4D 5C 6D 7H 8S 9C 10D JH QS KC',
    'CanastaWestHand=4H 5D 6C 7D 8H 9S 10C JD QH KS AC',
    'CanastaNorthHand=4S 5H 6H 7C 8D 9D 10H JC QC KD AD',
    'CanastaEastHand=5S 6S 7S 8C 9H 10S JS QD KH AH AS',
    'CanastaDrawPile=3S AD 5C 6C 7C 8C 9C 10C JC QC',
    'CanastaDealer=3',
]

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
CANASTA_ITEM = games_menu_item('canasta')
SOUTH_FIRST = (284, 470)       # on South's first card
SOUTH_COLUMNS = [(284 + 20 * k, 470) for k in range(10)]
BEYOND_SOUTH = (545, 470)      # right of South's ten columns: the table
NEW_COLUMN = (550, 500)        # the eleventh column's card, right of the tenth's
BACKS = {'West': (35, 300), 'North': (385, 40), 'East': (700, 350)}
STOCK = (375, 200)
DISCARD_PILE = (485, 200)
DROP = (520, 240)              # inside the discard area
MESSAGE = (580, 220)           # inside a message box; the table without one
PILE_BOX = (465, 165, 560, 290)
WEST_BOX = (10, 200, 110, 440)
OPTIONS_MENU = (135, 577)      # the menu bar's third button
ENVIRONMENT_ITEM = (160, 378)
ENVIRONMENT_PAGE = (250, 250)  # inside the environment dialog
ENVIRONMENT_OK = (426, 490)
SPEED_RULER = environment_slider_point(ENVIRONMENT_SPEED_Y, 4)  # the game speed, a little slower than its middle
# The lesson is chosen at the table, whose Games menu stands lower.
TUTORIALS_ITEM = tutorials_menu_item(at_table=True)
CANASTA_TUTORIAL_ITEM = tutorial_menu_item('Canasta', at_table=True)
STRIP = (685, 590)             # the lesson's strip, between the topics and the buttons
PROGRESS_Y = 586               # along the middle of the progress bar
NEXT_BUTTON = (695, 589)       # the face of the Next button
NEXT_FLASH = (678, 565, 716, 600)  # the Next button and the flash round it
PLAYING_TOPIC = (343, 585)     # the second of the lesson's three topics
TUTOR_FACE = (250, 0, 400, 130)  # North, who teaches
DRAWN_COLUMN = (525, 470)      # South's tenth column, once the nine of spades is drawn
EIGHT_OF_HEARTS = (364, 470)   # South's fifth column in the lesson
TABLE_MIDDLE = (300, 150, 650, 320)  # between the hands, where dealt cards fly across


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def back(c):
    """A card back (blue by default): no face, no plaque."""
    return not white(c) and not parchment(c)


def red(c):
    return c[0] > 150 and c[0] - c[2] > 70 and c[0] - c[1] > 70


def teal(c):
    return c[1] > 150 and c[2] > 140 and c[0] < 150


def light(c):
    return sum(c) > 420


class Screen(main_navigation_e2e.Screen):
    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def region(self, box, picture=None):
        picture = picture or self.shot()
        x0, y0, x1, y1 = box
        return [self.colour((x, y), picture) for y in range(y0, y1, 3) for x in range(x0, x1, 3)]


@contextlib.contextmanager
def program_with_deal(bin_folder, work):
    folder = make_program_folder(bin_folder, work)
    data_home = os.path.join(work, 'data')
    write_settings(data_home, ['FullScreen=0'] + DEAL)
    program = Program(folder, data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears'):
            program.explain(process)
            screen = None
        yield process, screen
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def canasta(bin_folder, work):
    with program_with_deal(bin_folder, work) as (process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')

        # Games > Canasta, and its getting-started page.
        screen.click(GAMES_MENU)
        check(screen.wait((175, CANASTA_ITEM[1]), parchment), 'the Games menu opens')  # right of the labels
        screen.shot('games-menu')
        screen.click(CANASTA_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Canasta opens with its getting-started page')
        screen.shot('canasta-opens')
        screen.click(DONE)

        # The deal: South's columns, the others' backs, the black three up.
        check(screen.wait(SOUTH_FIRST, white, 20.0), "South's first column stands at (280, 435)")
        check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'the getting-started page closes')
        # The deal comes card by card, then the up-card turns over: the table
        # is looked at once all of it shows (a card still on its way covers
        # a hand or the pile).
        def dealt():
            picture = screen.shot()
            return (all(white(screen.colour(p, picture)) for p in SOUTH_COLUMNS + [DISCARD_PILE])
                    and all(back(screen.colour(p, picture)) for p in BACKS.values()))
        wait_until(dealt, 20.0)
        picture = screen.shot('dealt')
        check(all(white(screen.colour(p, picture)) for p in SOUTH_COLUMNS), "South's ten columns are face up")
        check(not white(screen.colour(BEYOND_SOUTH, picture)), 'and there are ten of them')
        for seat, point in BACKS.items():
            check(back(screen.colour(point, picture)), '%s holds backs %s' % (seat, screen.colour(point, picture)))
        check(white(screen.colour(DISCARD_PILE, picture)), 'a card is turned up on the discard pile')

        # The black three blocks the pile: a click says so; Enter closes it.
        screen.click(DISCARD_PILE)
        check(screen.wait(MESSAGE, parchment), 'a click on the pile shows why it cannot be taken')
        screen.shot('black-three')
        screen.key('Return')
        check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message')

        # The stock gives South the ace of diamonds, in a new column.
        screen.click(STOCK)
        check(screen.wait(NEW_COLUMN, white), 'a click on the stock adds a card to South\'s hand')
        screen.shot('drawn')

        # Dragged into the discard area, the ace lands on the pile.
        drag(screen.window, NEW_COLUMN, DROP)
        landed = wait_until(lambda: any(red(c) for c in screen.region(PILE_BOX)), 3.0)
        picture = screen.shot('discarded')
        check(landed, 'the dragged card lands on the discard pile')
        check(not white(screen.colour(NEW_COLUMN, picture)), "and leaves South's hand")
        # West plays next: the pile or West's hand changes.
        before = screen.region(PILE_BOX, picture) + screen.region(WEST_BOX, picture)
        moved = wait_until(lambda: screen.region(PILE_BOX) + screen.region(WEST_BOX) != before, 20.0)
        screen.shot('west-plays')
        check(moved, 'West plays next')

        faster_deal(screen)
        lesson(screen)
        check(process.poll() is None, 'the program is still running')


def faster_deal(screen):
    """Options > Environment: the game speed a little slower than the middle,
    above 4, where the deal flies card by card."""
    check(open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM), 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    e2elib.pause(0.5)
    screen.click(SPEED_RULER)
    e2elib.pause(0.3)
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')


def changed(screen, box, a, b):
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
               if screen.colour((x, y), a) != screen.colour((x, y), b))


def lesson(screen):
    e2elib.pause(0.5)
    screen.click(GAMES_MENU)
    e2elib.pause(0.8)
    screen.click(TUTORIALS_ITEM)
    e2elib.pause(1.0)
    screen.shot('tutorials-menu')
    screen.click(CANASTA_TUTORIAL_ITEM)
    # The game under way: Yes, start the lesson.
    if screen.wait(MESSAGE, parchment, 3.0):
        screen.shot('leave-game')
        screen.key('Return')
    check(screen.wait(NEXT_BUTTON, light, 20.0) and screen.wait(STRIP, light, 5.0),
          'Tutorials > Canasta shows the lesson strip with its buttons')
    e2elib.pause(1.0)
    screen.shot('tutorial')
    frames = []
    for _ in range(8):
        e2elib.pause(0.1)
        frames.append(screen.shot())
    moving = max(changed(screen, TUTOR_FACE, a, b) for a, b in zip(frames, frames[1:]))
    check(moving > 20, "North's lips move as she talks (%d pixels change between frames)" % moving)

    def progress():
        picture = screen.shot()
        return sum(1 for x in range(5, 685, 2) if teal(screen.colour((x, PROGRESS_Y), picture)))

    before = progress()
    screen.click(NEXT_BUTTON)
    check(wait_until(lambda: progress() > before, 10.0), 'Next moves the progress bar on (from %d)' % before)
    screen.shot('tutorial-next')

    def next_flashes():
        # Several pictures over a second and a half: on a busy machine one
        # picture can take as long as the flash, and two may catch one phase.
        a = screen.shot()
        for _ in range(5):
            e2elib.pause(0.3)
            if changed(screen, NEXT_FLASH, a, screen.shot()) > 10:
                return True
        return False

    # Playing: once East has played, a click on the stock draws the nine of
    # spades for South, in a column of its own.
    screen.click(PLAYING_TOPIC)
    def draws():
        screen.click(STOCK)
        return screen.wait(DRAWN_COLUMN, white, 1.0)
    check(wait_until(draws, 60.0, 0.5), 'South draws from the stock when the lesson asks')
    screen.shot('lesson-draw')
    # Next cuts North's lines short up to the row that waits for it; after
    # one more line the lesson wants the seven of hearts on the pile.
    def stops():
        if next_flashes():
            return True
        screen.click(NEXT_BUTTON)
        e2elib.pause(1.0)
        return False
    check(wait_until(stops, 60.0), 'the lesson stops for Next')
    screen.click(NEXT_BUTTON)
    e2elib.pause(1.0)
    check(wait_until(next_flashes, 40.0), 'the lesson waits for the discard')
    drag(screen.window, EIGHT_OF_HEARTS, DROP)
    check(screen.wait(MESSAGE, parchment, 5.0), 'another card dragged to the pile shows the lesson\'s message')
    screen.shot('lesson-refuses')
    screen.key('Return')
    check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes it')

    # Escape ends the lesson: a normal game starts with its getting-started
    # page, and above speed 4 its deal flies card by card.
    check(escape_ends_lesson(screen, [NEXT_BUTTON, STRIP]), 'Escape ends the lesson')
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'and a new game opens with its getting-started page')
    screen.click(DONE)
    check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Play closes it')
    # The deal begins after the shuffle's pause; watch until two frames in a
    # row show cards moving through the middle of the table.
    flying = []
    previous = screen.shot('deal-in-flight')
    deadline = time.time() + 20.0
    while time.time() < deadline and sum(1 for n in flying if n > 20) < 2:
        picture = screen.shot('deal-in-flight')
        flying.append(changed(screen, TABLE_MIDDLE, previous, picture))
        previous = picture
    check(sum(1 for n in flying if n > 20) >= 2,
          'during the deal cards fly across the table (%s pixels change between frames)' % flying[-8:])


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-canasta-e2e-')
    try:
        canasta(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
