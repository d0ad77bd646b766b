#!/usr/bin/env python3
"""End-to-end test of Hearts in pellor-card-games on an X display (run it under
xvfb-run), as a player meets it: after the sign-in, Games > Hearts opens the
table; once the getting-started page is closed the deal leaves thirteen
face-up cards along the bottom and three opponents sit round the table; three
cards clicked and the pass panel's OK pass them; South's cards clicked from
the left until one lands on the table (an illegal one says why, closed with
Enter); Options > Game Settings opens the Hearts page and Cancel closes it;
Options > Cards, another back and OK turn the opponents' hands red;
Options > Environment, sound effects off and OK, and the box stays clear when
the dialog opens again; the player menu's Statistics shows the Hearts page.

Usage: hearts_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_navigation_e2e  # noqa: E402
from e2elib import escape_ends_lesson  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, games_menu_order, open_menu, run_checks, wait_until  # noqa: E402
from e2elib import pause, tutorial_menu_item, tutorials_menu_item  # noqa: E402

TITLE = 'Pellor Card Games'

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
GAMES_MENU = (81, 577)         # the menu bar's second button
HEARTS_ITEM = games_menu_item('hearts')
OPTIONS_MENU = (135, 577)      # the menu bar's third button
GAME_SETTINGS_ITEM = (168, 534)
SETTINGS_CANCEL = (607, 490)
SETTINGS_PAGE = (190, 470)     # inside the settings dialog, left of the hand
DIALOG = (400, 300)            # inside the getting-started page
PASS_OK = (400, 363)           # the pass panel's OK button
PASS_PANEL = (400, 250)        # inside the pass panel
CARD_GRAB_X = 270              # the first hand card's strip for 13, 12 or 11 cards
CARD_Y = 440
MESSAGE = (230, 250)           # inside a message box, left of every card on the table
SOUTH_TRICK = (366, 372)       # the bottom-left of South's card on the table
PLAQUES = {'West': (20, 300), 'North': (215, 100), 'East': (700, 300)}  # plaque corners
PLAYER_MENU = (27, 577)        # the menu bar's first button
STATISTICS_ITEM = (43, 482)
CARDS_ITEM = (141, 422)        # the Options menu's Cards entry
ENVIRONMENT_ITEM = (160, 378)
RED_BACK_ROW = (237, 195)      # "Pellor Red" in the cards dialog's backs list
CARDS_OK = (386, 465)
SOUND_EFFECTS_BOX = (162, 176)  # the environment dialog's check box
ENVIRONMENT_OK = (426, 490)
ENVIRONMENT_PAGE = (250, 250)  # inside the environment dialog, under its general box
DIALOG_CANCEL = (515, 490)     # the environment's and the statistics' Cancel
STATISTICS_GAME = (414, 146, 600, 168)  # the game's name over its page (a label, or a drop list with several games)
BACKS = {'West': (133, 256), 'North': (418, 26), 'East': (673, 346)}  # on each opponent's hand

def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def table(c):
    """The table (whatever background the player has) or a figure: no card
    face and no panel."""
    return not white(c) and not parchment(c)


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    return c[2] - c[0] > 50


def red(c):
    return c[0] > 120 and c[0] - c[2] > 50


def dark_pixels(screen, picture, box):
    """How many pixels of the window's box are dark: ink, a tick."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if max(screen.colour((x, y), picture)) < 110)


def around(point, r=7):
    return (point[0] - r, point[1] - r, point[0] + r, point[1] + r)


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour."""

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)


def hearts(bin_folder, work):
    # The program's debug output (its moves and asserts) goes to its log, so
    # that a table that stops can be told from a slow one afterwards.
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen:
            return
        # The sign-in asks a new player's name; the setup wizard follows and OK seats him.
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')
        # Games > Hearts.
        screen.click(GAMES_MENU)
        check(screen.wait(HEARTS_ITEM, parchment), 'the Games menu opens')
        screen.click(HEARTS_ITEM)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Hearts opens with its getting-started page')
        screen.shot('hearts-opens')
        screen.click(DONE)

        # The deal: thirteen face-up cards along the bottom.
        first = (242 + 4, 500)
        check(screen.wait(first, white, 20.0), 'the deal lays the hand along the bottom')

        def thirteen_faces():
            picture = screen.shot()
            return all(white(screen.colour((242 + 20 * k + 4, 500), picture)) for k in range(13))

        check(wait_until(thirteen_faces, 20.0), 'thirteen face-up cards lie along the bottom')
        picture = screen.shot('dealt')
        check(table(screen.colour((242 - 10, 500), picture)), 'and nothing left of them')
        for seat, point in PLAQUES.items():
            check(parchment(screen.colour(point, picture)), '%s has an opponent on the plaque' % seat)

        # The pass: three cards clicked, then OK.
        check(screen.wait(PASS_PANEL, parchment, 30.0), 'the pass panel shows when South is to pass')
        for _ in range(3):
            screen.click((CARD_GRAB_X, CARD_Y))
            pause(0.6)
        screen.shot('chosen')
        screen.click(PASS_OK)
        check(screen.wait(PASS_PANEL, lambda c: not parchment(c), 20.0), 'OK sends the three cards and the panel goes')

        # South plays from the left until a card lands on the table.
        played = False
        refused = 0
        card = 0
        deadline = time.time() + 90
        while not played and card < 13 and time.time() < deadline:
            screen.click((242 + 20 * card + 6, CARD_Y))
            # Watched closely: a card that ends the trick is soon swept away.
            wait_until(lambda: parchment(screen.colour(MESSAGE)) or white(screen.colour(SOUTH_TRICK)), 0.8)
            picture = screen.shot()
            if parchment(screen.colour(MESSAGE, picture)):
                if refused == 0:
                    screen.shot('refused')
                refused += 1
                screen.key('Return')
                check(screen.wait(MESSAGE, lambda c: not parchment(c)), 'Enter closes the message of a refused card')
                card += 1
            elif white(screen.colour(SOUTH_TRICK, picture)):
                played = True
            # Otherwise it was not South's turn yet: the same card again.
        screen.shot('played')
        check(played, "one of South's cards lands on the table (%d refused first)" % refused)

        # Options > Game Settings: the Hearts page, closed with Cancel.
        check(open_menu(screen, OPTIONS_MENU, GAME_SETTINGS_ITEM), 'the Options menu opens')
        screen.click(GAME_SETTINGS_ITEM)
        check(screen.wait(SETTINGS_PAGE, parchment), 'Game Settings opens the Hearts page')
        screen.shot('settings')
        screen.click(SETTINGS_CANCEL)
        check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'Cancel closes it')

        # Options > Cards: another back, and OK; every opponent's hand shows it.
        for seat, point in BACKS.items():
            check(screen.wait(point, blue), "%s's hand shows the blue back %s" % (seat, screen.colour(point)))
        check(open_menu(screen, OPTIONS_MENU, CARDS_ITEM), 'the Options menu opens again')
        screen.click(CARDS_ITEM)
        check(screen.wait(DIALOG, parchment), 'Cards opens its dialog')
        screen.click(RED_BACK_ROW)
        pause(0.5)
        screen.shot('cards')
        screen.click(CARDS_OK)
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK closes it')
        for seat, point in BACKS.items():
            check(screen.wait(point, red), "%s's hand shows the red back" % seat)
        screen.shot('red-backs')

        # Options > Environment: sound effects off, and OK; opened again, the
        # box stays clear.
        def open_environment():
            if not open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM):
                return False
            screen.click(ENVIRONMENT_ITEM)
            return screen.wait(ENVIRONMENT_PAGE, parchment)

        def box_ink(name='shot'):
            return dark_pixels(screen, screen.shot(name), around(SOUND_EFFECTS_BOX))

        check(open_environment(), 'Environment opens its dialog')
        # The page shows with its ticked box.
        wait_until(lambda: box_ink() > 0, 5.0)
        ticked = box_ink('environment')
        screen.click(SOUND_EFFECTS_BOX)
        wait_until(lambda: box_ink() < ticked, 5.0)
        cleared = box_ink()
        check(cleared < ticked, 'a click clears the sound effects box (%d, then %d dark pixels)' % (ticked, cleared))
        screen.click(ENVIRONMENT_OK)
        check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')
        check(open_environment(), 'Environment opens again')
        wait_until(lambda: box_ink() == cleared, 5.0)
        again = box_ink('environment-again')
        check(again == cleared, 'the sound effects stay off (%d dark pixels)' % again)
        screen.click(DIALOG_CANCEL)
        check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'Cancel closes it')

        # The player menu's Statistics: the Hearts page, named over its lines.
        check(open_menu(screen, PLAYER_MENU, STATISTICS_ITEM), 'the player menu opens')
        screen.click(STATISTICS_ITEM)
        check(screen.wait(DIALOG, parchment), 'Statistics opens its dialog')
        # The page's lines are written a moment after its frame shows.
        wait_until(lambda: dark_pixels(screen, screen.shot(), STATISTICS_GAME) > 30, 5.0)
        ink = dark_pixels(screen, screen.shot('statistics'), STATISTICS_GAME)
        check(ink > 30, 'it lists Hearts (%d dark pixels where the name is)' % ink)
        screen.click(DIALOG_CANCEL)
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'Cancel closes it')
        review_last_trick(screen)
        save_and_restore(screen)
        if not standings_after_the_hand(screen):
            program.explain(process)
        made_face_at_the_table(screen)
        tutorial_from_the_menu(screen)
        face_creator_at_the_table(screen)
        check(process.poll() is None, 'the program is still running')


REVIEW_BUTTON = (74, 538)      # the table's Last Trick button, bottom left above the menu bar
REVIEW = (150, 113)            # the title of the last-trick review
SAVE_ITEM = (43, 430)          # the player menu's Save and Restore
RESTORE_ITEM = (43, 452)
MENU_BODY = (90, 470)          # inside the open player menu
SAVE_DIALOG = (150, 113)       # the title of the save and restore dialog
# Inside the restore dialog's picture of the table: a grid of points, most
# of which a table's picture covers with other than the dialog's parchment
# (one point alone may fall on a card or a plaque of the picture).
THUMBNAIL = [(x, y) for x in range(455, 655, 20) for y in range(170, 315, 20)]
LIST_ROW = (145, 166, 300, 180)  # the restore dialog's first row
QUESTION = (230, 220)          # the title of a message box over the restore dialog
STANDINGS = (532, 150)         # the standings' title


def hand_size(screen, picture):
    """How many cards South holds, from the white strips of its hand: along
    the cards' lower edge, and near the top for the last card's right end.
    The last card's lower right corner holds its turned index, which can
    reach far enough left to hide that card from the lower strip alone (and
    South, clicking the cards it counted, would never play it)."""
    lower = [x for x in range(200, 620, 2) if white(screen.colour((x, 500), picture))]
    if not lower:
        return (0, 0)
    upper = [x for x in range(200, 620, 2) if white(screen.colour((x, 404), picture))]
    right = max([lower[-1]] + upper[-1:])
    return (lower[0], max(1, (right - lower[0] - 60) // 20 + 1))


def play_until(screen, done, what, timeout=120.0):
    """South clicks its cards from the left, one after another, until done()
    holds; a refused card's message is closed with Enter. The wait is for
    progress: it fails when South's hand has not shrunk for the timeout, so
    a stalled game fails as soon as it stalls, while a whole hand played on
    a busy machine (CI's two cores run the build beside it) may take longer
    than the timeout in all."""
    deadline = time.time() + timeout
    k = 0
    fewest = None
    while time.time() < deadline:
        picture = screen.shot()
        if done(picture):
            return True
        if parchment(screen.colour(MESSAGE, picture)):
            screen.key('Return')
            pause(0.5)
            continue
        first, count = hand_size(screen, picture)
        if count and (fewest is None or count < fewest):
            fewest = count
            deadline = time.time() + timeout
        if count:
            screen.click((first + 20 * (k % count) + 6, CARD_Y))
            k += 1
        pause(0.5)
    check(False, '%s (no progress for %d s; South holds %s cards)' % (what, timeout, fewest))
    return False


def review_last_trick(screen):
    """After the second trick the table's review button opens the last
    trick, and Done (Enter) closes it."""
    play_until(screen, lambda p: hand_size(screen, p)[1] <= 11 and not parchment(screen.colour(MESSAGE, p)),
               'South plays its card of the second trick')
    # The trick is complete once it is swept from the table.
    wait_until(lambda: not white(screen.colour(SOUTH_TRICK)), 20.0)
    pause(1.0)
    screen.click(REVIEW_BUTTON)
    check(screen.wait(REVIEW, parchment), 'the review button opens the last trick')
    screen.shot('last-trick')
    screen.key('Return')
    check(screen.wait(REVIEW, lambda c: not parchment(c)), 'Done closes it')


def type_text(screen, text):
    for ch in text:
        screen.key('space' if ch == ' ' else ch)
        time.sleep(0.1)   # a typist's pace


def choose_from_player_menu(screen, item):
    """Opens the player menu and chooses the item; true once a dialog shows."""
    for _ in range(3):
        screen.click(PLAYER_MENU)
        wait_until(lambda: not table(screen.colour(MENU_BODY)), 3.0)
        pause(0.3)
        screen.click(item)
        if screen.wait(SAVE_DIALOG, parchment, 5.0):
            return True
        pause(1.0)
    return False


def save_and_restore(screen):
    """The player menu's Save with a typed name, then Restore lists the save
    with its picture and OK restores it."""
    check(choose_from_player_menu(screen, SAVE_ITEM), 'Save opens the save dialog')
    type_text(screen, 'Evening')
    pause(0.5)
    screen.shot('save')
    screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK saves and closes it')
    pause(0.5)
    check(choose_from_player_menu(screen, RESTORE_ITEM), 'Restore opens the restore dialog')
    x0, y0, x1, y1 = LIST_ROW

    def row_ink():
        picture = screen.shot()
        return sum(1 for x in range(x0, x1) for y in range(y0, y1) if blue(screen.colour((x, y), picture)))

    def picture_shown():
        picture = screen.shot()
        return sum(not parchment(screen.colour(point, picture)) for point in THUMBNAIL) > len(THUMBNAIL) // 2

    check(wait_until(picture_shown), 'it shows the saved picture of the table')
    wait_until(lambda: row_ink() > 20)
    picture = screen.shot('restore')
    ink = sum(1 for x in range(x0, x1) for y in range(y0, y1) if blue(screen.colour((x, y), picture)))
    check(ink > 20, 'it lists the save (%d pixels of ink on its row)' % ink)
    screen.key('Return')
    # Restoring over a game in progress asks first.
    if screen.wait(QUESTION, parchment, 3.0):
        screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK restores the game and closes it')
    pause(1.0)
    screen.shot('restored')


def standings_after_the_hand(screen):
    """The hand played to its end shows the standings; OK goes on. Whether
    they showed."""
    shown = play_until(screen, lambda p: parchment(screen.colour(STANDINGS, p)),
                       'the standings show at the end of the hand', 60.0)
    pause(0.5)
    screen.shot('standings')
    screen.key('Return')
    check(screen.wait(STANDINGS, lambda c: not parchment(c)), 'OK closes the standings')
    return shown


# The person's face at the table, chosen from the seeded made faces.
GAME_PLAYERS_ITEM = (168, 512)   # the Options menu's Game Players entry
SEAT_FACE_BUTTON = (308, 199)    # Face... of the person's seat in the players page
MADE_FACE_RADIO = (442, 260)     # the face dialog's made-face button
FACE_NEXT = (394, 334)           # the face list's forward arrow
FACE_OK = (354, 406)             # the face dialog's OK
SETTINGS_OK = (517, 490)
USER_FACE = (659, 440, 724, 520)  # the person's figure, right of the hand
USER_HAND = (242, 395, 553, 491)  # the person's thirteen cards


def made_face_at_the_table(screen):
    """Options > Game Players > Face... of the person's seat, a seeded made
    face and OK: the face sits at the table beside the hand, the cards
    whole, and comment key 1 moves its mouth."""
    pause(0.5)
    before = screen.shot()
    screen.click(OPTIONS_MENU)
    pause(0.8)
    screen.click(GAME_PLAYERS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Players opens the players page')
    screen.shot('players-page')
    screen.click(SEAT_FACE_BUTTON)
    pause(1.0)
    screen.shot('face-dialog')
    screen.click(MADE_FACE_RADIO)
    pause(1.0)
    # A new player already wears the first made face: the list's forward
    # arrow takes the next one.
    screen.click(FACE_NEXT)
    pause(1.0)
    screen.shot('made-face')
    screen.click(FACE_OK)
    pause(0.8)
    screen.click(SETTINGS_OK)
    check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes the players page')
    x0, y0, x1, y1 = USER_FACE
    wait_until(lambda: changed_pixels(screen, USER_FACE, before, screen.shot()) > 200)
    # Whatever else the new face changes has had its frames.
    pause(0.5)
    after = screen.shot('made-face-seated')
    changed = sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
                  if screen.colour((x, y), before) != screen.colour((x, y), after))
    check(changed > 200, 'the made face sits at the table (%d pixels changed)' % changed)
    hx0, hy0, hx1, hy1 = USER_HAND
    covered = sum(1 for x in range(hx0, hx1, 2) for y in range(hy0, hy1, 2)
                  if screen.colour((x, y), before) != screen.colour((x, y), after))
    check(covered == 0, 'beside the hand, so no piece of it covers a card (%d pixels changed)' % covered)

    def most_change(count):
        frames = []
        for _ in range(count):
            pause(0.15)
            frames.append(screen.shot())
        return max(sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
                       if screen.colour((x, y), a) != screen.colour((x, y), b))
                   for a, b in zip(frames, frames[1:]))

    # Comment key 1: the face says its line and its mouth moves.
    quiet = most_change(4)
    screen.key('1')
    moving = most_change(12)
    check(moving > quiet + 20, 'comment key 1 moves its mouth (%d pixels change between frames, %d before)'
          % (moving, quiet))


# The Hearts lesson, from the Games menu's Tutorials.
# The Games menu's Tutorials entry stands over the games, so it moves up as
# games are added; its menu opens level with it, Hearts under Bridge.
# The lesson is chosen at the table, whose Games menu stands lower.
TUTORIALS_ITEM = tutorials_menu_item(at_table=True)
HEARTS_TUTORIAL_ITEM = tutorial_menu_item('Hearts', at_table=True)
STRIP = (685, 590)               # the lessons' strip, between the topics and the buttons
PROGRESS = (20, 586)             # the start of the progress bar, along its middle
NEXT_BUTTON = (695, 589)         # the face of the Next button, beside its arrow
TUTOR_FACE = (230, 0, 380, 130)  # North, who teaches


def teal(c):
    return c[1] > 150 and c[2] > 140 and c[0] < 150


def light(c):
    return sum(c) > 420


def tutorial_from_the_menu(screen):
    """Games > Tutorials > Hearts: the question whether to leave the game
    under way, then the lesson's strip runs along the bottom,
    the tutor's lips move as she talks, and Next moves the progress bar on;
    Escape ends the lesson, and a new game opens with its getting-started page."""
    pause(0.5)
    screen.click(GAMES_MENU)
    pause(0.8)
    screen.click(TUTORIALS_ITEM)
    pause(1.0)
    screen.shot('tutorials-menu')
    screen.click(HEARTS_TUTORIAL_ITEM)
    # A hand has been played, so the game is under way: the lesson first
    # asks whether to leave it, and Yes ("y") goes on.
    check(screen.wait(MESSAGE, parchment, 10.0), 'with a game under way, Tutorials asks first whether to leave it')
    screen.shot('leave-for-tutorial')
    screen.key('y')
    check(screen.wait(NEXT_BUTTON, light, 20.0) and screen.wait(STRIP, light, 5.0),
          'Tutorials > Hearts shows the lesson strip with its buttons')
    pause(1.0)
    screen.shot('tutorial')
    x0, y0, x1, y1 = TUTOR_FACE
    frames = []
    for _ in range(12):
        pause(0.15)
        frames.append(screen.shot())
    moving = max(sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
                     if screen.colour((x, y), a) != screen.colour((x, y), b))
                 for a, b in zip(frames, frames[1:]))
    check(moving > 20, "the tutor's lips move (%d pixels change between frames)" % moving)
    def progress():
        picture = screen.shot()
        return sum(1 for x in range(5, 685, 2) if teal(screen.colour((x, PROGRESS[1]), picture)))

    before = progress()
    screen.click(NEXT_BUTTON)
    check(wait_until(lambda: progress() > before, 10.0), 'Next moves the progress bar on (from %d)' % before)
    screen.shot('tutorial-next')
    check(escape_ends_lesson(screen, [NEXT_BUTTON, STRIP]), 'Escape ends the lesson')
    check(screen.wait(GETTING_STARTED, parchment, 20.0),
          'leaving the lesson starts a new game with its getting-started page')
    screen.shot('after-tutorial')
    screen.click(DONE)
    check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')


# A face built in the face creator: Random, then Close saves it, the face
# dialog shows it chosen, and OK seats it.
FACE_CREATOR_BUTTON = (496, 364)  # the face dialog's Face Creator... button
CREATOR_PANEL = (300, 540)        # inside the creator, below the settings dialog
CREATOR_RANDOM = (612, 334)       # the creator's Random Face
CREATOR_CLOSE = (724, 534)        # the creator's Close


def face_creator_at_the_table(screen):
    """Options > Game Players > Face... > Face Creator...: Random, then
    Close asks to save (Yes), says the face is saved (OK), and the face
    dialog comes back with it; OK and OK seat it at the table."""
    pause(0.5)
    before = screen.shot()
    screen.click(OPTIONS_MENU)
    pause(0.8)
    screen.click(GAME_PLAYERS_ITEM)
    check(screen.wait(SETTINGS_PAGE, parchment), 'Game Players opens the players page again')
    screen.click(SEAT_FACE_BUTTON)
    pause(1.0)
    screen.click(FACE_CREATOR_BUTTON)
    check(screen.wait(CREATOR_PANEL, parchment), 'Face Creator... opens the face creator')
    pause(0.5)
    new_face = screen.shot('face-creator')
    screen.click(CREATOR_RANDOM)
    wait_until(lambda: changed_pixels(screen, CREATOR_FACE, new_face, screen.shot()) > 100)
    changed = changed_pixels(screen, CREATOR_FACE, new_face, screen.shot('face-creator-random'))
    check(changed > 100, 'Random puts a face together (%d pixels changed)' % changed)
    screen.click(CREATOR_CLOSE)
    pause(1.0)
    screen.shot('save-question')
    screen.key('y')
    pause(1.0)
    screen.shot('face-saved')
    screen.key('Return')
    check(screen.wait(CREATOR_PANEL, lambda c: not parchment(c)), 'the creator closes')
    pause(1.0)
    screen.shot('face-dialog-with-new-face')
    screen.click(FACE_OK)
    pause(0.8)
    screen.click(SETTINGS_OK)
    check(screen.wait(SETTINGS_PAGE, lambda c: not parchment(c)), 'OK closes the players page')
    wait_until(lambda: changed_pixels(screen, USER_FACE, before, screen.shot()) > 100)
    changed = changed_pixels(screen, USER_FACE, before, screen.shot('created-face-seated'))
    check(changed > 100, 'the created face sits at the table (%d pixels changed)' % changed)


CREATOR_FACE = (350, 398, 450, 482)  # the face being built, in the creator


def changed_pixels(screen, box, a, b):
    """How many of every other pixel of the box differ between two shots."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2) if screen.colour((x, y), a) != screen.colour((x, y), b))


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-hearts-e2e-')
    try:
        hearts(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
