#!/usr/bin/env python3
"""End-to-end test of Go Fish in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, on a deal set in the settings file
("GoFishSouthHand" ... "GoFishDealer": East deals, so South asks first, and
West has none of South's first rank, the three; the pond's first card is
no three): after the sign-in,
Games > Go Fish opens the table; when the deal is done South's five cards
lie face up along the bottom, the three opponents' backs round the table
and fish swim across it; South clicks his first card and West: West says Go
Fish, raising the sign out of his bottle; South clicks a swimming fish (or,
should it get away, the computer fishes for him once the sign is down) and
his hand grows by one card; the opponents then take their turns (one of
them says Go Fish in time) until South may ask again: his first card rises
when clicked (South says Go Fish himself, with his bottle, when asked for a
rank he lacks). The game saved (player menu > Save Game) and restored
(Restore Game) is under way: Games > Pitch asks before it leaves it, and No
keeps the Go Fish table.

Usage: gofish_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import crazy_e2e  # noqa: E402
import hearts_e2e  # noqa: E402
import main_navigation_e2e  # noqa: E402
from crazy_e2e import light, parchment  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item,  # noqa: E402
                    open_menu, run_checks, steady, wait_until, wait_while_moving)

DEAL = ['GoFishSouthHand=7C 7D 5H 3D 4H', 'GoFishWestHand=8C 8D 9H 9S 10C', 'GoFishNorthHand=5S 5C 5D JD JH',
        'GoFishEastHand=7S QD QH KS KC', 'GoFishDealer=3', 'GoFishDrawPile=QC']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
GOFISH_ITEM = games_menu_item('gofish')
PITCH_ITEM = games_menu_item('pitch', at_table=True)  # the Games menu at the table stands lower
DIALOG = (400, 300)             # inside the sign-in
SEA = (785, 120)                # open water at the right edge of the table
# South's hand of n cards (75 x 113, 20 apart) starts at (368, 400); along
# this row the last card's right edge lies at 442 + 20 (n - 1).
HAND_X, HAND_Y = 368, 400
HAND_ROW = HAND_Y + 95
WEST = (100, 250)               # West's figure
# A point on the white rim of each opponent's first card back.
BACKS = {'West': (142, 190), 'North': (320, 27), 'East': (552, 200)}
# Each bottle stands beside its plaque, clear of the plaque's buttons
# (under it for the opponents, left of it for South); the red letters of
# the Go Fish sign rise out of it into these boxes.
WEST_SIGN = (78, 336, 134, 364)
SIGNS = [WEST_SIGN, (414, 148, 470, 176), (666, 336, 722, 364), (193, 458, 249, 486)]   # West, North, East, South
SOUTH_BOTTLE = (221, 520)       # pressed when South is asked for a rank he lacks
RAISED = (HAND_X + 4, HAND_Y - 6)   # over South's first card, inside it once it is raised
# The five fish swim in lanes 45 apart from y 160; only fish cross them
# between the side opponents' hands (the top three lanes), their plaques
# (the fourth) or their bottles (the lowest).
FISH_LANES = [(y, (262, 540)) for y in (180, 225, 270)] + [(315, (172, 628)), (360, (104, 740))]


def sea(c):
    """A colour of the water: blue over green over red."""
    return c[2] > c[0] + 40 and c[2] >= c[1] - 10


def red(c):
    return c[0] > 150 and c[1] < 90 and c[2] < 90


class Screen(crazy_e2e.Screen):
    """The program's window as Crazy Eights' test sees it, with Go Fish's
    hand and fish."""

    def hand_size(self, picture=None):
        """South's cards, from the right edge of the hand."""
        picture = picture or self.shot()
        right = 0
        for x in range(HAND_X, 795):
            if light(self.colour((x, HAND_ROW), picture)):
                right = x
        return 0 if right < HAND_X + 60 else round((right - HAND_X - 74) / 20.0) + 1

    def face_up(self, picture=None):
        """Whether South's first card shows a face: a white card with ink."""
        picture = picture or self.shot()
        return light(self.colour((HAND_X + 4, HAND_ROW), picture))

    def fish(self, picture=None):
        """The middle of a fish in a lane, or None: a run of colours that are
        neither the water's nor a card's, between the opponents' hands."""
        picture = picture or self.shot()
        for y, (left, right) in FISH_LANES:
            run = []
            for x in range(left, right, 3):
                c = self.colour((x, y), picture)
                if not sea(c) and not light(c):
                    run.append(x)
                elif len(run) >= 6:
                    break
                else:
                    run = []
            if len(run) >= 6:
                return (run[len(run) // 2], y)
        return None

    def sign(self, box, picture=None):
        """Whether red letters show in the box."""
        picture = picture or self.shot()
        return any(red(self.colour((x, y), picture))
                   for x in range(box[0], box[2], 2) for y in range(box[1], box[3], 2))


# The game's moves as its debug output tells them: a computer's choice, an
# ask, cards given, a card drawn from the pond, a book, a refill (the fish
# that swim all the while are told too, and are not moves).
MOVES = ('MoveValue', 'asking for cards', ' gives ', 'Removing card', 'Removing four cards', 'refills')


def moves_told(program):
    with open(program.log, errors='replace') as log:
        return sum(1 for line in log if any(move in line for move in MOVES))


def while_playing(program, test, step):
    """Waits until the test holds while the game moves on. The computers'
    turns run on as long as their asks succeed, so how long South waits
    depends on the shuffled pond, and a loaded machine runs the program's
    ticks two or three times slower; the wait fails once the game has made
    no move for 30 s (a game that stopped), or after 150 s in all."""
    return wait_while_moving(test, lambda: moves_told(program), 30, 150, step)


def gofish(bin_folder, work):
    # The program tells its moves on its debug output (to its log).
    os.environ['PELLOR_DEBUG_OUTPUT'] = '1'
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, DEAL) as (program, process, screen):
        if not screen:
            return
        main_navigation_e2e.sign_in(screen, 'Robin')
        check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
        # Games > Go Fish: the table under water, its getting-started page
        # over it.
        check(open_menu(screen, GAMES_MENU, GOFISH_ITEM), 'the Games menu opens')
        check(click_until(screen, GOFISH_ITEM,
                          lambda: sea(screen.colour(SEA)) and parchment(screen.colour(GETTING_STARTED)), 3, 20.0),
              'Go Fish opens under water with its getting-started page')
        screen.shot('gofish-opens')
        check(click_until(screen, GETTING_STARTED_PLAY, lambda: not parchment(screen.colour(GETTING_STARTED))),
              'Play closes it')

        # The deal ends with South's five cards face up along the bottom, the
        # opponents' backs round the table and fish in the water.
        check(steady(lambda: screen.hand_size() == 5), 'the deal leaves South five cards')
        picture = screen.shot('dealt')
        check(screen.face_up(picture), 'face up along the bottom')
        for seat, point in BACKS.items():
            check(light(screen.colour(point, picture)), seat + "'s cards lie face down")
        # The fish set out from the table's edges when the deal ends. The
        # slowest moves 2 pixels every 10 ticks (12 a second) and starts up
        # to 237 pixels short of its lane's watched stretch: about 20 s when
        # the program runs at full speed, longer when a loaded machine lets
        # it run fewer ticks a second (on CI's two cores, with the build
        # beside it, a third of them or fewer, hence the two minutes).
        # Usually one is there at once.
        check(wait_until(lambda: screen.fish() is not None, 120.0), 'fish swim across the table')
        screen.shot('fish')

        # South asks West for threes: the first card, then West. West has
        # none: he says Go Fish, raising the sign out of his bottle.
        # A red fish in the lowest lane crosses the sign's box for a few
        # seconds: the box must be clear of red once, not at one instant.
        check(wait_until(lambda: not screen.sign(WEST_SIGN), 30.0), 'no sign before the ask')
        screen.click((HAND_X + 8, HAND_ROW))
        e2elib.pause(0.3)
        screen.click(WEST)
        check(wait_until(lambda: screen.sign(WEST_SIGN), 15.0), 'West says Go Fish, raising his sign')
        screen.shot('go-fish')

        # South clicks a fish as it swims.
        grew = False
        deadline = time.monotonic() + 30
        while not grew and time.monotonic() < deadline:
            spot = screen.fish()
            if spot:
                screen.click(spot)
            grew = wait_until(lambda: screen.hand_size() == 6, 0.7)
        check(grew, "South's hand grows by one card from the pond")
        screen.shot('fished')

        # The computers take their turns; sooner or later one of them is
        # told to Go Fish (or asks South for a rank he lacks, and South's
        # bottle, pressed, says it).
        def go_fish():
            if any(screen.sign(box) for box in SIGNS):
                return True
            screen.click(SOUTH_BOTTLE)
            return False

        check(while_playing(program, go_fish, 0.3), 'the computers take their turns: a Go Fish')
        screen.shot('computers')
        # The turn comes round to South: his first card rises when clicked.
        # Until then the click does nothing; his bottle is pressed too, in
        # case he is asked for a rank he lacks.
        def south_again():
            screen.click(SOUTH_BOTTLE)
            screen.click((HAND_X + 8, HAND_ROW))
            return wait_until(lambda: light(screen.colour(RAISED)), 0.8)

        check(while_playing(program, south_again, 0.2), 'the turn comes round to South again')
        screen.shot('south-again')
        leave_after_a_restore(screen)
        check(process.poll() is None, 'the program is still running')


def leave_after_a_restore(screen):
    """The game saved and restored through the player menu is under way:
    Games > Pitch asks before it leaves it, and No keeps it at the table."""
    hearts_e2e.save_and_restore(screen)
    check(open_menu(screen, GAMES_MENU, PITCH_ITEM), 'the Games menu opens over the restored game')
    screen.click(PITCH_ITEM)
    check(screen.wait(main_navigation_e2e.PANEL, parchment, 10.0), 'Games > Pitch asks before leaving it')
    screen.shot('leave-question')
    screen.key('n')
    check(screen.wait(main_navigation_e2e.PANEL, lambda c: not parchment(c), 5.0), 'No closes the question')
    e2elib.pause(1.0)
    check(sea(screen.colour(SEA)), 'and keeps the restored game under water')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-gofish-e2e-')
    try:
        gofish(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
