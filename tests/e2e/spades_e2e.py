#!/usr/bin/env python3
"""End-to-end test of Spades in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it: after the sign-in Games > Tutorials >
Spades opens the lesson, its strip along the bottom and North's lips moving
as she talks; the Bidding topic deals and, once North asks for it, takes
Show Hand, refuses a bid of 4 with its message (Enter closes it) and takes
5; Escape ends the lesson and a new game opens. Once the getting-started
page is closed the game speed goes to its fastest and the characters stop
talking (Options > Environment), so a whole hand plays in seconds; when
South is to bid, the bid panel shows; Show Hand turns thirteen cards face up
along the bottom from x 242, each covered card read by the strip the next
one leaves (its rank and suit, unlike any other card's), and the 3 button
bids; South's cards are right-clicked from the left on South's turn (a
refused one shows its message, closed with Enter). Once South is to play to
a trick the others have begun, the player menu's Save keeps the game;
South's card played, Restore brings back the same trick with South to play,
and South plays on. The Last Trick button at the table's bottom left, seen
whole from the second trick, opens the last trick (Enter closes it). The
hand is played out, the computers playing theirs, until the standings show.
Their Review Tricks button opens the whole hand's review; Next goes to
trick 5 and Replay plays the hand again from there, South's cards clicked
as before, to the replay's standings, whose OK brings the real hand's
standings back with the review over them; Replay again shows End Replay
beside Last Trick, whose click asks and, answered OK, brings the review of
the real hand back; Done closes the review, and the standings' OK deals the
next hand, which brings the bid panel back.

Usage: spades_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cardindex  # noqa: E402
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from e2elib import escape_ends_lesson  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, open_menu, run,  # noqa: E402
                    run_checks, tutorial_menu_item, tutorials_menu_item, wait_until)
from e2elib import ENVIRONMENT_SPEED_Y, environment_slider_point, steady  # noqa: E402
from hearts_e2e import QUESTION, RESTORE_ITEM, SAVE_DIALOG, SAVE_ITEM, choose_from_player_menu, type_text  # noqa: E402

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
OPTIONS_MENU = (135, 577)       # the menu bar's third button
ENVIRONMENT_ITEM = (160, 378)
ENVIRONMENT_PAGE = (250, 250)   # inside the environment dialog
ENVIRONMENT_OK = (426, 490)
CHARACTERS_TALK = (429, 144)    # the check box above the chattiness
DIALOG = (400, 300)             # inside the getting-started page
# The bid panel (336 x 120) centred and moved 10 right and 40 up: from
# (242, 200); the numbers 25 apart from (248, 234), Show Hand at (278, 284).
PANEL = (242, 200)
PANEL_INSIDE = (PANEL[0] + 160, PANEL[1] + 72)   # between the numbers and the lower buttons
PANEL_TITLE = (PANEL[0] + 290, PANEL[1] + 8, PANEL[0] + 322, PANEL[1] + 26)  # "Bid", right-aligned
SHOW_HAND = (PANEL[0] + 36 + 60, PANEL[1] + 84 + 13)
NUMBER_3 = (PANEL[0] + 25 * 2 + 6 + 12, PANEL[1] + 34 + 12)
# South's hand: n face-up cards 20 apart from x 242 + (13 - n) * 10; the
# row at y 440 lies inside every card above South's figure, whose head
# covers the middle of the hand further down; each card is clicked there.
HAND_ROW = 440
CARD_Y = 440
INDEX_TOP = 395                 # the top of South's face-up cards, with the rank in the corner
# The others' cards on the trick, by their top-left corners: West, North,
# East.
TRICK_CORNERS = [(279, 217), (362, 134), (409, 217)]
SOUTH_TRICK = (362 + 30, 264 + 50)   # inside South's card on the trick
MESSAGE = (230, 250)            # inside a message box, left of every card on the table
MESSAGE_LOW = (230, 340)
MESSAGE_OK = (390, 366)         # its OK button
# The standings (334 x 430) centred and moved 80 right and 40 up: from
# (313, 45); a point left of the first team's box, above where a message
# box would lie.
STANDINGS = (313 + 18, 45 + 100)
STANDINGS_LOW = (313 + 18, 45 + 170)
STANDINGS_OK = (313 + 213 + 48, 45 + 394 + 14)
# North's hand along the top, where its backs lie while it holds cards.
NORTH_ROW = [(x, 50) for x in range(320, 470, 8)]
# The standings' Review Tricks button (118 x 28 at (5, 394) in them).
STANDINGS_REVIEW = (313 + 5 + 59, 45 + 394 + 14)
# The whole hand's review (762 x 584, centred: from (19, 8)): its trick
# panel from (591, 93) with Next at (146, 6) and Replay at (40, 133) in it,
# Done at (631, 544); its title bar, and a point of its own left of the
# standings.
REVIEW_AT = (19, 8)
REVIEW_NEXT = (REVIEW_AT[0] + 591 + 146 + 9, REVIEW_AT[1] + 93 + 6 + 9)
REVIEW_REPLAY = (REVIEW_AT[0] + 591 + 40 + 42, REVIEW_AT[1] + 93 + 133 + 14)
REVIEW_DONE = (REVIEW_AT[0] + 631 + 42, REVIEW_AT[1] + 544 + 14)
REVIEW_TRICK_LABEL = (REVIEW_AT[0] + 591 + 22, REVIEW_AT[1] + 93 + 3, 122, 18)
# The table's buttons (132 x 28) side by side along its bottom left, above
# the menu bar: Last Trick from (8, 524), End Replay (during a replay) from
# (146, 524); the last trick's review (572 x 404, centred) by its title.
LAST_TRICK = (8 + 66, 524 + 14)
END_REPLAY = (146 + 66, 524 + 14)
LAST_TRICK_REVIEW = (150, 113)
REVIEW_LAST_DONE = (114 + 237 + 42, 98 + 360 + 14)

# The lesson, from the Games menu's Tutorials entry.
TUTORIALS_ITEM = tutorials_menu_item()
SPADES_TUTORIAL_ITEM = tutorial_menu_item('Spades')
STRIP = (685, 590)               # the lessons' strip, between the topics and the buttons
NEXT_BUTTON = (695, 589)         # the face of the Next button, beside its arrow
TUTOR_FACE = (230, 0, 380, 130)  # North, who teaches
BIDDING_TOPIC = (137 * 2 + 68, 585)  # the third of the strip's five topics
NUMBER_4 = (PANEL[0] + 25 * 3 + 6 + 12, PANEL[1] + 34 + 12)
NUMBER_5 = (PANEL[0] + 25 * 4 + 6 + 12, PANEL[1] + 34 + 12)


def white(c):
    return min(c) > 190 and max(c) - min(c) < 25


def parchment(c):
    return c[0] > 200 and c[1] > 170 and c[0] - c[2] > 25


def blue(c):
    """A new player's card back."""
    return c[2] - c[0] > 50


class Screen(main_navigation_e2e.Screen):
    """The program's window, with waits on any test of a pixel's colour and
    South's hand read along its row. The table's background is the player's
    (some are as light as a dialog): a message box or the standings are seen
    where the points turn to parchment from the table's own colours, taken
    while neither is up."""

    table = {}

    def remember_table(self, picture=None):
        picture = picture or self.shot()
        self.table = {p: self.colour(p, picture) for p in (MESSAGE, MESSAGE_LOW, STANDINGS, STANDINGS_LOW)}

    def over_table(self, points, picture=None):
        """Whether every point shows a dialog's parchment in place of the
        table."""
        picture = picture or self.shot()
        return all(parchment(self.colour(p, picture)) and self.colour(p, picture) != self.table.get(p)
                   for p in points)

    def bid_panel(self, picture=None):
        """The bid panel: its parchment, with the dark ink of its title
        "Bid" in the top right corner (a light background has no ink
        there)."""
        picture = picture or self.shot()
        x0, y0, x1, y1 = PANEL_TITLE
        ink = sum(1 for x in range(x0, x1) for y in range(y0, y1) if max(self.colour((x, y), picture)) < 90)
        return parchment(self.colour(PANEL_INSIDE, picture)) and ink >= 8

    def message(self, picture=None):
        return self.over_table((MESSAGE, MESSAGE_LOW), picture)

    def standings(self, picture=None):
        return self.over_table((STANDINGS, STANDINGS_LOW), picture)

    def wait(self, point, test, timeout=15.0):
        return wait_until(lambda: test(self.colour(point)), timeout)

    def right_click(self, point):
        run('xdotool', 'mousemove', '--window', self.window, str(point[0]), str(point[1]), 'click', '3')

    def hand(self, picture=None):
        """The first face-up card's left edge and the count it gives (0 when
        no face lies along the row)."""
        picture = picture or self.shot()
        for n in range(13, 0, -1):
            x = 242 + (13 - n) * 10
            if white(self.colour((x + 4, HAND_ROW), picture)) and not white(self.colour((x - 6, HAND_ROW), picture)):
                return x, n
        return 0, 0


def faster_game(screen, speed=10):
    """Options > Environment: the game speed at its fastest (or at speed, of
    10), so cards are placed at once and the computers do not pause, and
    the characters silent, so no remark holds the game up."""
    check(open_menu(screen, OPTIONS_MENU, ENVIRONMENT_ITEM), 'the Options menu opens')
    screen.click(ENVIRONMENT_ITEM)
    check(screen.wait(ENVIRONMENT_PAGE, parchment), 'Options > Environment opens its dialog')
    e2elib.pause(0.5)
    screen.click(environment_slider_point(ENVIRONMENT_SPEED_Y, speed))
    e2elib.pause(0.3)
    screen.click(CHARACTERS_TALK)
    e2elib.pause(0.3)
    screen.shot('speed')
    screen.click(ENVIRONMENT_OK)
    check(screen.wait(ENVIRONMENT_PAGE, lambda c: not parchment(c)), 'OK closes it')


def index_colour(screen, x, picture, top=None):
    """The colour of the rank in a face-up card's top-left corner (at x,
    and top or South's row): 'red', 'black' or None."""
    red = dark = 0
    top = INDEX_TOP if top is None else top
    for px in range(x + 2, x + 16):
        for py in range(top + 3, top + 25):
            c = screen.colour((px, py), picture)
            if c[0] > 150 and c[1] < 110 and c[2] < 110:
                red += 1
            elif max(c) < 90:
                dark += 1
    if red == dark == 0:
        return None
    return 'red' if red > dark else 'black'


def suit_runs(screen, x0, n, picture):
    """The first card of each run of one colour with its colour: the hand
    is sorted by suit and the suits' colours alternate, so each is the first
    card of a suit (two suits of one colour meet only when the suit between
    is missing)."""
    runs, last = [], None
    for k in range(n):
        colour = index_colour(screen, x0 + 20 * k, picture)
        if colour != last:
            runs.append((k, colour))
            last = colour
    return runs


def trick_colour(screen, picture):
    """The colour most of the others' cards on the trick show: likely the
    suit led's ('' with no card there)."""
    colours = [index_colour(screen, x, picture, y) for x, y in TRICK_CORNERS]
    colours = [c for c in colours if c]
    if not colours:
        return ''
    return max(set(colours), key=colours.count)


def on_trick(screen, picture):
    """Whether West, North and East each have a card on the trick (the white
    margin below a card's corner index), and South."""
    others = tuple(white(screen.colour((x + 4, y + 45), picture)) for x, y in TRICK_CORNERS)
    return others, white(screen.colour(SOUTH_TRICK, picture))


def trick_pixels(screen, picture):
    """The pixels of the trick's middle, where the four cards lie."""
    return [screen.colour((x, y), picture) for x in range(279, 484, 3) for y in range(134, 377, 3)]


def table_button(screen, at, picture=None):
    """Whether the table's button centred there shows whole: the light warm
    face of a button along a row above its label, not the table nor a card."""
    picture = picture or screen.shot()
    row = [screen.colour((x, at[1] - 8), picture) for x in range(at[0] - 60, at[0] + 61, 4)]
    return all(min(c[0], c[1]) > 180 and c[0] - c[2] > 20 for c in row)


def south_to_play_mid_trick(screen, timeout=60.0):
    """Plays South's cards as asked until South is to play to a trick the
    others have begun: the table stands still with a card or more of theirs
    on it and none of South's. False when the hand ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and not screen.standings():
        picture = screen.shot()
        state = (on_trick(screen, picture), screen.hand(picture))

        def still():
            shot = screen.shot()
            return (on_trick(screen, shot), screen.hand(shot)) == state
        if not steady(still, 1.5, 5.0):
            continue
        (others, south), (_, n) = state
        if any(others) and not south and n:
            return True
        play_a_card(screen)
    return False


def close_message(screen):
    """Enter closes a refused card's message; should the key go astray on a
    busy machine (the window not yet focused again), its OK is clicked."""
    screen.key('Return')
    closed = wait_until(lambda: not screen.message(), 5.0)
    if not closed:
        screen.shot('message')
        closed = click_until(screen, MESSAGE_OK, lambda: not screen.message())
    check(closed, 'Enter closes the message of a refused card')


def play_a_card(screen):
    """On South's turn, South's cards right-clicked until one leaves the
    hand: the first card of each suit, those of the colour on the trick
    first (when South leads, the spades, sorted first, last), then (when two
    suits of one colour met) every card; a refused one's message closed
    with Enter. False when nothing was played."""
    picture = screen.shot()
    if screen.message(picture):
        # A refusal that came after its click's wait.
        close_message(screen)
        return False
    x0, n = screen.hand(picture)
    if n == 0:
        return False
    runs = suit_runs(screen, x0, n, picture)
    led = trick_colour(screen, picture)
    if led:
        runs.sort(key=lambda run: run[1] != led)
    else:
        runs = runs[1:] + runs[:1]
    firsts = [k for k, _ in runs]
    for k in firsts + [k for k in range(n) if k not in firsts]:
        screen.right_click((x0 + 20 * k + 8, CARD_Y))
        outcome = []

        def answered():
            shot = screen.shot()
            if screen.message(shot):
                outcome.append('refused')
            elif screen.hand(shot)[1] != n:
                outcome.append('played')
            return bool(outcome)

        wait_until(answered, 1.0)
        if outcome == ['refused']:
            close_message(screen)
            continue
        # Played, or not South's turn yet: the others are still playing.
        return outcome == ['played']
    return False


def save_and_restore_mid_trick(screen):
    """South to play to a trick the others have begun: the player menu's
    Save with a name; South's card played; Restore brings the trick back as
    it was with South's hand, and South plays on."""
    check(south_to_play_mid_trick(screen), 'South is to play to a trick the others have begun')
    before = screen.shot('mid-trick')
    cards = screen.hand(before)[1]
    check(choose_from_player_menu(screen, SAVE_ITEM), 'Save opens the save dialog in the middle of the trick')
    type_text(screen, 'Midtrick')
    screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK saves and closes it')
    e2elib.pause(0.5)
    check(play_a_card(screen), "South's card is played after the save")
    check(wait_until(lambda: trick_pixels(screen, screen.shot()) != trick_pixels(screen, before), 10.0),
          'the trick goes on')
    check(choose_from_player_menu(screen, RESTORE_ITEM), 'Restore opens the restore dialog')
    e2elib.pause(0.5)
    screen.key('Return')
    # Restoring over a game in progress asks first.
    if screen.wait(QUESTION, parchment, 3.0):
        screen.key('Return')
    check(screen.wait(SAVE_DIALOG, lambda c: not parchment(c)), 'OK restores the game and closes it')

    def as_saved():
        shot = screen.shot()
        same = sum(1 for a, b in zip(trick_pixels(screen, shot), trick_pixels(screen, before)) if a != b)
        return same < 20 and screen.hand(shot)[1] == cards
    check(steady(as_saved, 1.5, 10.0), 'the restored table shows the trick as saved, South still to play %d cards'
          % cards)
    screen.shot('restored')
    check(play_a_card(screen), 'South plays on from the same seat')


def review_last_trick(screen):
    """From the second trick on, the table's Last Trick button at the
    bottom left opens the last trick; Enter closes it. South's cards are
    played until it shows."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not table_button(screen, LAST_TRICK) and not screen.standings():
        play_a_card(screen)
    picture = screen.shot('last-trick-button')
    check(table_button(screen, LAST_TRICK, picture), 'the Last Trick button shows in sight from the second trick')
    check(click_until(screen, LAST_TRICK, lambda: screen.over_table([LAST_TRICK_REVIEW])),
          'a click on it opens the last trick')
    screen.shot('last-trick')
    screen.key('Return')
    check(wait_until(lambda: not screen.over_table([LAST_TRICK_REVIEW]), 5.0) or
          click_until(screen, REVIEW_LAST_DONE, lambda: not screen.over_table([LAST_TRICK_REVIEW])),
          'Enter (Done) closes it')


def end_replay(screen, review_colour):
    """Replay again from the review's trick; the End Replay button beside
    Last Trick ends it after its question, and the review of the real hand
    comes back."""
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: screen.colour((60, 300)) != review_colour, 10.0), 'Replay closes the review')
    check(wait_until(lambda: table_button(screen, END_REPLAY), 10.0), 'the End Replay button shows in sight')
    screen.shot('end-replay-button')
    check(click_until(screen, END_REPLAY, screen.message), 'a click on it asks whether to end the replay')
    screen.shot('end-replay-question')
    screen.key('Return')
    check(wait_until(lambda: screen.colour((60, 300)) == review_colour, 10.0) or
          click_until(screen, MESSAGE_OK, lambda: screen.colour((60, 300)) == review_colour),
          "OK ends the replay and the real hand's review comes back")
    screen.shot('replay-ended')


def light(c):
    return sum(c) > 420


def lesson(screen):
    """Games > Tutorials > Spades: the strip and North's moving lips; the
    Bidding topic: Show Hand taken once North asks for it (it is clicked
    until the hand turns up), a 4 refused with its message, a 5 taken;
    Escape ends the lesson."""
    check(open_menu(screen, GAMES_MENU, TUTORIALS_ITEM), 'the Games menu opens')
    screen.click(TUTORIALS_ITEM)
    e2elib.pause(1.0)
    screen.shot('tutorials-menu')
    screen.click(SPADES_TUTORIAL_ITEM)
    check(screen.wait(NEXT_BUTTON, light, 20.0) and screen.wait(STRIP, light, 5.0),
          'Tutorials > Spades shows the lesson strip with its buttons')
    screen.shot('lesson')
    x0, y0, x1, y1 = TUTOR_FACE
    frames = []
    for _ in range(12):
        e2elib.pause(0.15)
        frames.append(screen.shot())
    moving = max(sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2)
                     if screen.colour((x, y), a) != screen.colour((x, y), b))
                 for a, b in zip(frames, frames[1:]))
    check(moving > 20, "North's lips move as she talks (%d pixels change between frames)" % moving)

    screen.click(BIDDING_TOPIC)
    # Next cuts the deal's lines short, up to the bid panel (the lesson
    # shows it as North turns to South's bid).
    check(click_until(screen, NEXT_BUTTON, screen.bid_panel, tries=30, wait=1.5),
          'the bidding topic deals and shows the bid panel')
    screen.shot('lesson-bid-panel')
    screen.remember_table()
    # Show Hand counts only once North has asked for it: clicked until the
    # hand turns up. The lines take their spoken time, hence the long wait.
    check(click_until(screen, SHOW_HAND, lambda: screen.hand()[1] == 13, tries=40, wait=1.0),
          'Show Hand is taken and turns the hand up')
    screen.shot('lesson-hand-shown')
    refused = click_until(screen, NUMBER_4, screen.message, tries=40, wait=1.0)
    screen.shot('lesson-bid-4')
    check(refused, 'a bid of 4 is refused with the message of what the lesson wants')
    screen.key('Return')
    check(wait_until(lambda: not screen.message(), 5.0) or click_until(screen, MESSAGE_OK, lambda: not screen.message()),
          'Enter closes the message')
    check(click_until(screen, NUMBER_5, lambda: not screen.bid_panel(), tries=5, wait=3.0),
          'a bid of 5 is taken and the panel goes')
    screen.shot('lesson-bid-5')
    check(escape_ends_lesson(screen, [NEXT_BUTTON, STRIP]), 'Escape ends the lesson')


def trick_label(screen):
    """The review's trick label as the pattern of its dark text pixels."""
    picture = screen.shot()
    x0, y0, w, h = REVIEW_TRICK_LABEL
    return tuple(sum(screen.colour((x, y), picture)) < 300
                 for x in range(x0, x0 + w, 2) for y in range(y0, y0 + h, 2))


def review_and_replay(screen):
    """From the standings: the whole hand's review, trick 5, Replay; the
    replayed hand played to its standings, whose OK brings back the real
    ones under the review; Replay again, ended by the End Replay button."""
    screen.remember_table()
    check(click_until(screen, STANDINGS_REVIEW, lambda: not screen.standings() or screen.over_table([(60, 300)])),
          "the standings' Review Tricks opens the review")
    e2elib.pause(0.5)
    picture = screen.shot('review')
    review_colour = screen.colour((60, 300), picture)
    # Each Next is seen in the trick label's text before the next click: a
    # click lost under load would otherwise start the replay a trick early.
    for trick in range(2, 6):
        before = trick_label(screen)
        check(click_until(screen, REVIEW_NEXT, lambda: trick_label(screen) != before, tries=3, wait=3.0),
              'Next goes to trick %d' % trick)
    screen.shot('review-trick-5')
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: screen.colour((60, 300)) != review_colour, 10.0), 'Replay closes the review')
    screen.remember_table()
    played = 0
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not screen.standings():
        if play_a_card(screen):
            played += 1
    screen.shot('replay-standings')
    check(screen.standings(), "the replay is played to the replay's standings (%d cards played by South)" % played)
    check(0 < played <= 9, 'South plays the nine tricks from trick 5 on')
    screen.key('Return')
    check(wait_until(lambda: screen.colour((60, 300)) == review_colour, 10.0) or
          click_until(screen, STANDINGS_OK, lambda: screen.colour((60, 300)) == review_colour),
          "the replay's OK brings the review back")
    screen.shot('review-again')
    end_replay(screen, review_colour)
    check(click_until(screen, REVIEW_DONE, lambda: screen.colour((60, 300)) != review_colour), 'Done closes it')
    check(screen.standings(), "the real hand's standings are back")
    screen.shot('standings-again')


def spades(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, ['DebugStringToFile=1']) as (
            program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs him in')

        # The lesson first, while the characters talk; its end opens a game.
        lesson(screen)
        check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Spades opens with its getting-started page')
        screen.shot('spades-opens')
        screen.click(GETTING_STARTED_PLAY)
        check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes it')
        faster_game(screen)

        # South's bid: the panel, Show Hand, thirteen faces, the 3 button.
        check(wait_until(screen.bid_panel, 30.0), 'the bid panel shows when South is to bid')
        screen.shot('bid-panel')
        screen.click(SHOW_HAND)
        check(wait_until(lambda: screen.hand()[1] == 13, 10.0), 'Show Hand turns thirteen cards face up')
        picture = screen.shot('hand-shown')
        check(screen.hand(picture)[0] == 242, 'along the bottom from x 242')
        # Every card reads by the strip the next one leaves: rank and suit,
        # unlike any other card's; the hand sorted, each suit in one run.
        cards, note = cardindex.read_fan(screen, picture, cardindex.FaceSet(bin_folder),
                                         [(242 + 20 * k, INDEX_TOP) for k in range(13)])
        print("South's hand read by the strips: " + note)
        suits = [card[-1] for card in cards if card]
        check(None not in cards and len(set(cards)) == 13, "every covered card's rank and suit read apart")
        check(len([k for k in range(len(suits)) if k == 0 or suits[k] != suits[k - 1]]) == len(set(suits)),
              'each suit in one run, as the hand is sorted')
        screen.click(NUMBER_3)
        check(wait_until(lambda: not screen.bid_panel(), 10.0), 'the 3 button bids and the panel goes')
        screen.remember_table()
        check(not table_button(screen, LAST_TRICK), 'no Last Trick button in the first trick')

        # Saved in the middle of a trick and restored: the same trick, South
        # to play; then the last trick from the table's button.
        save_and_restore_mid_trick(screen)
        review_last_trick(screen)

        # The hand played out: South's cards one a trick, the computers' in
        # between, until the standings show.
        played = 0
        saw_trick_card = False
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not screen.standings():
            if play_a_card(screen):
                played += 1
                if played == 1:
                    screen.shot('played')
            if white(screen.colour(SOUTH_TRICK)):
                saw_trick_card = True
        screen.shot('standings')
        check(screen.standings(), 'the standings show after the hand (%d cards played by South)' % played)
        check(played >= 1, "South's cards are played by right clicks")
        picture = screen.shot()
        check(not any(blue(screen.colour(p, picture)) for p in NORTH_ROW),
              "North's hand is played out too (or claimed and shown)")
        print('South played %d cards; a card was seen on the trick: %s' % (played, saw_trick_card))
        review_and_replay(screen)

        # OK deals the next hand: the bid panel comes back for South's bid.
        screen.key('Return')
        closed = wait_until(lambda: not screen.standings(), 5.0)
        # Should Enter go astray on a busy machine, the OK button is clicked.
        closed = closed or click_until(screen, STANDINGS_OK, lambda: not screen.standings())
        check(closed, 'their OK (Enter) closes them')
        check(wait_until(screen.bid_panel, 30.0), 'and the next hand is dealt, South to bid again')
        check(process.poll() is None, 'the program is still running')
        logs = [os.path.join(root, name) for root, _, names in os.walk(work) for name in names
                if name.upper() == 'DEBUGLOG.TXT']
        if check(logs != [], 'the debug log is written'):
            with open(logs[0], errors='replace') as f:
                text = f.read()
            at = text.find('Assert:')
            check(at < 0, 'the debug log holds no assertion%s' % ('' if at < 0 else ': ' + text[at:at + 200]))


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-spades-e2e-')
    try:
        spades(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
