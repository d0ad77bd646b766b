#!/usr/bin/env python3
"""End-to-end test of Pinochle in pellor-card-games on an X display (run it
under xvfb-run), as a player meets it, the pack and the first dealer fixed
in the settings file ("PinochleDeck", "PinochleDealer": East deals, so
South bids first, holding a run in hearts, three more aces and a
pinochle): after the sign-in, Games > Pinochle > Four Players opens the
partnership auction; the game speed goes to its fastest and the characters
stop talking. The bidding dialog offers 100 and Bid sends it (South's
balloon shows the bid); South bids on whenever the dialog comes back until
the trump dialog opens, where "h" names hearts; in the meld box South
raises the king and queen of hearts, Add melds the royal marriage, Done
sends the meld and OK, once every seat has melded, closes the box. South's
first card, right-clicked, lands at South's place on the trick (362, 264);
the computers play theirs, and South plays on by right clicks (a refused
card's message closed with Enter) to the end of the hand, when the
standings show. Their Review Tricks opens the whole hand's review; Next
goes to trick 3 and Replay plays the hand again from there, South's cards
right-clicked as before, to the replay's standings, whose OK (End Replay)
brings the real hand's standings back with the review over them; Done
closes the review. In the meld box the raised king and queen stand out of
the fan. The two-hand game (a program of its own) melds the same way; dealt
by South (another program), North takes a trick and lays its meld down
beside its plaque, and North's balloon stands clear of those cards. A third program, dealt at random,
shows the dealer's star on one plaque alone; South passes, melds nothing
and plays the hand out, and the next hand's star stands on the next seat
clockwise.

Usage: pinochle_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
import spades_e2e  # noqa: E402
from e2elib import (GETTING_STARTED, GETTING_STARTED_PLAY, check, click_until, games_menu_item, near,  # noqa: E402
                    run_checks, wait_until)
from spades_e2e import (REVIEW_DONE, REVIEW_NEXT, REVIEW_REPLAY, close_message, faster_game,  # noqa: E402
                        parchment, suit_runs, trick_colour, trick_label, white)


def pack():
    """The 48 cards in deck order: dealt one at a time from the end, South
    first (East deals), so South's k-th card is the pack's 47 - 4k."""
    south = 'AH AH 10H KH QH JH AS AD AC QS JD 10S'.split()
    full = [rank + suit for suit in 'CDHS' for rank in ('A', '10', 'K', 'Q', 'J', '9') for _ in range(2)]
    for card in south:
        full.remove(card)
    # The nines and jacks to West, the rest to North and East in turn.
    west = [c for c in full if c[0] in '9J'][:12]
    rest = list(full)
    for c in west:
        rest.remove(c)
    hands = [south, west, rest[0::2], rest[1::2]]
    deck = [None] * 48
    for seat, hand in enumerate(hands):
        for k, card in enumerate(hand):
            deck[47 - 4 * k - seat] = card
    return ' '.join(deck)


def two_hand_pack():
    """The two-hand game's 48 cards in deck order, dealt one at a time from
    the end with North dealing: South takes the pack's 47 - 2k, North
    46 - 2k, and card 23 is turned for trump, clubs. South holds the two
    aces of hearts and the king and queen of hearts, North neither a heart
    above the ten nor a club, so South's ace of hearts led takes the trick."""
    south = 'AS KS AH AH 10H KH QH JH AD 10D 10D KD'.split()
    north = 'KD 9D QD 9D QD 9H JD 9H 10H 9S KH 9S'.split()
    rest = [rank + suit for suit in 'CDHS' for rank in ('A', '10', 'K', 'Q', 'J', '9') for _ in range(2)]
    for card in south + north + ['KC']:
        rest.remove(card)
    deck = [None] * 48
    for k in range(12):
        deck[47 - 2 * k] = south[k]
        deck[46 - 2 * k] = north[k]
    deck[23] = 'KC'
    deck[:23] = rest
    return ' '.join(deck)


SETTINGS = ['PinochleDeck=' + pack(), 'PinochleDealer=3']
TWO_HAND_SETTINGS = ['PinochleDeck=' + two_hand_pack(), 'PinochleDealer=1']
# South deals the same pack: the two hands change places, North leads.
NORTH_LEADS_SETTINGS = ['PinochleDeck=' + two_hand_pack(), 'PinochleDealer=0']

# Places on the 800x600 screen.
GAMES_MENU = (81, 577)          # the menu bar's second button
PINOCHLE_ITEM = games_menu_item('pinochle')
DIALOG = (400, 300)             # inside the getting-started page
# The bidding dialog (194 x 176) centred and moved 33 up: from (303, 179);
# a point of its body left of its label, its Bid button at (17, 139).
BIDDING = (303 + 14, 179 + 120)
BID_BUTTON = (303 + 17 + 33, 179 + 139 + 14)
PASS_BUTTON = (303 + 87 + 33, 179 + 139 + 14)
# The trump dialog (168 x 272) centred and moved 45 up: from (316, 119); a
# point left of its prompt, below where the bidding dialog stood.
TRUMP = (316 + 10, 119 + 255)
# The meld box (340 x 176) centred: from (230, 212); a point right of its
# buttons, Add (and OK) at (230, 89), Done at (230, 119).
MELD_BOX = (230 + 326, 212 + 76)
ADD_BUTTON = (230 + 230 + 43, 212 + 89 + 14)
DONE_BUTTON = (230 + 230 + 52, 212 + 119 + 15)
# South's twelve cards face up 20 apart from x 242, top 395; sorted
# descending: AS 10S QS AH AH 10H KH QH JH AC AD JD. South's figure stands
# over the lower half of the fan's middle (from y 450), and a click there
# goes to the figure: the cards are read and clicked above it.
CARD_Y = 440
KING_OF_HEARTS = (242 + 20 * 6 + 8, CARD_Y)
QUEEN_OF_HEARTS = (242 + 20 * 7 + 8, CARD_Y)
ACE_OF_SPADES = (242 + 8, CARD_Y)
# A row between the meld box's foot (y 388) and the fan's top (y 395): only
# a raised card reaches it.
RAISED_ROW = 391
SOUTH_TRICK = (362 + 30, 264 + 50)   # inside South's card on the trick
# The standings (334 x 430) centred: from (233, 85); two points of their
# left margin, above and below where a message box lies, and Review Tricks
# (118 x 28) at (7, 392) in them.
STANDINGS_POINTS = ((233 + 7, 85 + 65), (233 + 7, 85 + 395))
STANDINGS_REVIEW = (233 + 7 + 59, 85 + 392 + 14)
# A point of the whole hand's review (from (19, 8)) right of its divider,
# below Show Melds, clear of every card.
REVIEW_POINT = (19 + 600, 8 + 420)
# The two-hand game: the meld box (258 x 166 at (272, 188)), a point of it
# right of its text and its Done (86 x 28 at (95, 130)); South's twelve
# cards 20 apart from x 252, eleven from 262; the balloon above South's
# head with South's score (125 x 20 from (628, 398)), where the four-hand
# game shows South's bid.
TWO_HAND_BOX = (272 + 244, 188 + 110)
TWO_HAND_DONE = (272 + 95 + 43, 188 + 130 + 14)
# A point of a message box left of the two-hand meld box, and a row above
# the tops of South's fan (y 394) that a raised card reaches.
TWO_HAND_REFUSAL = (210, 300)
TWO_HAND_RAISED_ROW = 388
SOUTH_BALLOON = (628 + 2, 398 + 2, 121, 16)
# North's meld column in the two-hand game (its first group's cards, 75
# wide from x 155, from y 10 down), and the balloon's fill.
NORTH_MELD = (155, 10, 75, 160)
NORTH_MELD_CARD = (155 + 4, 10 + 45)    # the first card's white left margin
BALLOON = (252, 248, 199)
# A point of the table left of each dialog, on the same row.
OUTSIDE = {BIDDING: 303 - 8, TRUMP: 316 - 8, MELD_BOX: 230 - 8, TWO_HAND_BOX: 272 - 8}
# The place of the first tag under each plaque of the four-seat table,
# where the dealer's star shows, by table position: South, West, North,
# East.
TAG_ROWS = [(633, 535, 114, 20), (3, 316, 114, 20), (199, 125, 114, 20), (683, 316, 114, 20)]


class Screen(spades_e2e.Screen):
    """The window as Spades' test sees it (message boxes over the table's
    remembered colours), with Pinochle's dialogs seen the same way."""

    def dialog(self, point, picture=None):
        """A dialog's parchment at the point, unlike the table just left
        of the dialog's edge (the player's background may be light too)."""
        picture = picture or self.shot()
        colour = self.colour(point, picture)
        outside = self.colour((OUTSIDE[point], point[1]), picture)
        return parchment(colour) and colour != outside

    def remember_table(self, picture=None):
        picture = picture or self.shot()
        super().remember_table(picture)
        self.table.update({p: self.colour(p, picture) for p in STANDINGS_POINTS})

    def standings(self, picture=None):
        return self.over_table(STANDINGS_POINTS, picture)

    def ink(self, area, picture=None):
        """The dark pixels of an area: the letters of a text."""
        x0, y0, width, height = area
        picture = picture or self.shot()
        return sum(1 for x in range(x0, x0 + width) for y in range(y0, y0 + height)
                   if sum(self.colour((x, y), picture)) < 300)

    def star_seats(self, picture=None):
        """The table positions whose plaque shows the dealer's star: a solid
        gold star on a white disc (a comment button's gold ring round its
        pale disc is no star)."""
        picture = picture or self.shot()

        def gold(c):
            return c[0] > 180 and c[2] < 100 and c[0] - c[2] > 120

        def star(x0, y0):
            body = sum(gold(self.colour((x, y), picture)) for x in range(x0 + 5, x0 + 9)
                       for y in range(y0 + 5, y0 + 9))
            disc = sum(min(self.colour((x, y), picture)) > 225 for x in range(x0, x0 + 14)
                       for y in range(y0, y0 + 14))
            return body >= 13 and disc >= 40

        return [seat for seat, (x0, y0, width, height) in enumerate(TAG_ROWS)
                if any(star(x, y) for x in range(x0, x0 + width - 13) for y in range(y0, y0 + height - 13))]

    def south_hand(self, picture=None):
        """South's face-up cards, counted along the row from the right end
        of a hand of n (its first card at 242 + (12 - n) * 10)."""
        picture = picture or self.shot()
        for n in range(12, 0, -1):
            x = 242 + (12 - n) * 10
            if white(self.colour((x + 4, CARD_Y), picture)) and not white(self.colour((x - 6, CARD_Y), picture)):
                return x, n
        return 0, 0


def play_on(screen):
    """On South's turn, South's cards right-clicked until one leaves the
    hand: the first (highest) card of each suit, those of the colour on the
    trick first, then every card; a refused one's message closed with
    Enter."""
    picture = screen.shot()
    x0, n = screen.south_hand(picture)
    if n == 0:
        return False
    runs = suit_runs(screen, x0, n, picture)
    led = trick_colour(screen, picture)
    runs.sort(key=lambda run: run[1] != led)
    firsts = [k for k, _ in runs]
    for k in firsts + [k for k in range(n) if k not in firsts]:
        if screen.message():
            close_message(screen)
        screen.right_click((x0 + 20 * k + 8, CARD_Y))
        outcome = []

        def answered():
            shot = screen.shot()
            if screen.message(shot):
                outcome.append('refused')
            elif screen.south_hand(shot)[1] != n:
                outcome.append('played')
            return bool(outcome)

        wait_until(answered, 1.0)
        if outcome == ['refused']:
            close_message(screen)
            continue
        return outcome == ['played']
    return False


def games_submenu(screen, row):
    """Games > Pinochle, then the row of its own menu: 0 two players, 1 four
    players."""
    screen.click(GAMES_MENU)
    check(screen.wait(PINOCHLE_ITEM, parchment), 'the Games menu opens')
    screen.click(PINOCHLE_ITEM)
    entry = []

    def submenu_shows():
        picture = screen.shot()
        for x in range(PINOCHLE_ITEM[0] + 80, 500, 4):
            if parchment(screen.colour((x, PINOCHLE_ITEM[1]), picture)) and \
                    parchment(screen.colour((x + 30, PINOCHLE_ITEM[1]), picture)):
                entry.append((x + 30, PINOCHLE_ITEM[1] + 22 * row))
                return True
        return False
    check(wait_until(submenu_shows, 10.0), 'Pinochle opens its menu of Two Players and Four Players')
    return entry[0] if entry else None


def getting_started(screen):
    """The getting-started page opens with the table, for a new player as
    for one who keeps it showing; Play closes it."""
    check(screen.wait(GETTING_STARTED, parchment, 10.0), 'the getting-started page opens with the table')
    screen.click(GETTING_STARTED_PLAY)
    check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Play closes the getting-started page')


def open_game(screen, entry, shot=None):
    """Signs Robin in and opens the Games > Pinochle entry of that index;
    the getting-started page comes with the table and Play closes it."""
    main_navigation_e2e.sign_in(screen, 'Robin')
    check(screen.wait(DIALOG, lambda c: not parchment(c)), 'the sign-in closes')
    item = games_submenu(screen, entry)
    if shot:
        screen.shot(shot)
    if not item:
        return False
    screen.click(item)
    getting_started(screen)
    return True


def pinochle(bin_folder, work):
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, SETTINGS) as (program, process, screen):
        if not screen:
            return
        # Games > Pinochle > Four Players: the game's own menu beside its entry.
        if not open_game(screen, 1, 'menu'):
            return
        faster_game(screen)

        # The bidding dialog offers 100; Bid sends it. The bid shows as the
        # dialog's going or as South's balloon: at the fastest speed the
        # three computers can bid over it and the dialog come back for South
        # before the next look, with "Bid 100" by South.
        check(wait_until(lambda: screen.dialog(BIDDING), 30.0), 'the bidding dialog opens for South, who bids first')
        screen.shot('bidding')

        def bid_sent():
            picture = screen.shot()
            return not screen.dialog(BIDDING, picture) or parchment(screen.colour(SOUTH_BALLOON[:2], picture))
        check(click_until(screen, BID_BUTTON, bid_sent), "Bid sends the bid: the dialog goes or South's balloon shows it")
        screen.shot('bid-sent')
        # South bids on until the auction is won and the trump dialog opens.
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and not screen.dialog(TRUMP):
            if screen.dialog(BIDDING):
                screen.click(BID_BUTTON)
            wait_until(lambda: screen.dialog(TRUMP) or screen.dialog(BIDDING), 2.0)
        check(screen.dialog(TRUMP), 'South wins the auction and the trump dialog opens')
        screen.shot('trump')
        screen.key('h')
        # The meld box, which opens next, covers the trump dialog's point.
        check(wait_until(lambda: not screen.dialog(TRUMP) or screen.dialog(MELD_BOX), 5.0),
              '"h" names hearts and closes the dialog')

        # The meld box: the royal marriage added, Done, then OK.
        check(wait_until(lambda: screen.dialog(MELD_BOX), 20.0), 'the meld box opens for South')
        screen.shot('meld-box')
        screen.click(KING_OF_HEARTS)
        e2elib.pause(0.2)
        screen.click(QUEEN_OF_HEARTS)
        # Chosen, the two cards stand raised out of the fan: above the
        # others' tops they show where the ace of spades leaves the felt.
        def raised(point):
            picture = screen.shot()
            felt = screen.colour((ACE_OF_SPADES[0], RAISED_ROW), picture)
            return not near(screen.colour((point[0], RAISED_ROW), picture), felt, 60)

        check(wait_until(lambda: raised(KING_OF_HEARTS) and raised(QUEEN_OF_HEARTS), 5.0),
              'the chosen king and queen stand raised out of the fan')
        check(not raised((ACE_OF_SPADES[0] + 40, 0)), 'the others stay in the fan')
        screen.shot('raised')
        screen.click(ADD_BUTTON)
        e2elib.pause(0.5)
        screen.shot('added')
        check(not screen.message(), 'the raised king and queen make a meld')
        screen.click(DONE_BUTTON)
        e2elib.pause(0.5)
        screen.shot('review')
        closed = click_until(screen, ADD_BUTTON, lambda: not screen.dialog(MELD_BOX), tries=10, wait=2.0)
        check(closed, 'OK closes the meld box once every seat has melded')

        # South leads: a right click puts the card at South's trick place.
        led = wait_until(lambda: screen.right_click(ACE_OF_SPADES) or wait_until(
            lambda: white(screen.colour(SOUTH_TRICK)), 1.0), 30.0)
        screen.shot('led')
        check(led, "a right click puts South's card at its place on the trick")
        check(wait_until(lambda: not white(screen.colour(SOUTH_TRICK)), 30.0),
              'the computers play to the trick and it is gathered')
        screen.remember_table()
        played = play_to_standings(screen, 60.0)
        screen.shot('standings')
        check(screen.standings(), 'South plays on by right clicks to the standings (%d cards)' % played)
        check(played == 11, "South plays the hand's other eleven cards")
        review_and_replay(screen)
        check(process.poll() is None, 'the program is still running')


def play_to_standings(screen, seconds):
    """South's cards played by right clicks on South's turns until the
    standings show; the number played."""
    played = 0
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not screen.standings():
        if play_on(screen):
            played += 1
    return played


def review_and_replay(screen):
    """From the standings: the whole hand's review, trick 3, Replay; the
    replayed hand played to its standings, whose OK (End Replay) brings back
    the real ones under the review."""
    check(click_until(screen, STANDINGS_REVIEW, lambda: screen.over_table([REVIEW_POINT])),
          "the standings' Review Tricks opens the review")
    picture = screen.shot('review')
    review_colour = screen.colour(REVIEW_POINT, picture)
    # Each Next is seen in the trick label before the next click: a click
    # lost under load would otherwise replay from the wrong trick.
    for trick in (2, 3):
        before = trick_label(screen)
        check(click_until(screen, REVIEW_NEXT, lambda: trick_label(screen) != before, tries=3, wait=3.0),
              'Next goes to trick %d' % trick)
    screen.shot('review-trick-3')
    screen.click(REVIEW_REPLAY)
    check(wait_until(lambda: screen.colour(REVIEW_POINT) != review_colour, 10.0), 'Replay closes the review')
    check(wait_until(lambda: not screen.standings(), 10.0), 'the standings go for the replay')
    played = play_to_standings(screen, 60.0)
    screen.shot('replay-standings')
    check(screen.standings(), "the replay is played to the replay's standings (%d cards)" % played)
    check(played == 10, 'South plays the ten tricks from trick 3 on')
    screen.key('Return')
    check(wait_until(lambda: screen.colour(REVIEW_POINT) == review_colour, 10.0),
          "the replay's OK brings the review back")
    screen.shot('review-again')
    check(click_until(screen, REVIEW_DONE, lambda: screen.colour(REVIEW_POINT) != review_colour), 'Done closes it')
    check(screen.standings(), "the real hand's standings are back")
    screen.shot('standings-again')


def two_hand(bin_folder, work):
    """The two-hand game, a program of its own (its pack and dealer fixed):
    Games > Pinochle > Two Players; North deals, South leads the ace of
    hearts by a right click and takes the trick (North holds no trump); the
    meld box asks for South's meld; the ace of spades and king of hearts
    raised, Done refuses them with a word; clicks raise the king and queen of
    hearts out of the fan, Done melds them, and South's balloon gives the
    meld beside the score."""
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, TWO_HAND_SETTINGS) as (program, process, screen):
        if not screen:
            return
        if not open_game(screen, 0):
            return
        faster_game(screen)
        two_hand_meld(screen)
        check(process.poll() is None, 'the program is still running')


def two_hand_north(bin_folder, work):
    """The two-hand game on the same pack dealt by South: North holds the
    strong hand and leads; South's cards are played by right clicks until
    North takes a trick and lays its meld down beside its plaque, and
    North's balloon stands clear of those cards."""
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, NORTH_LEADS_SETTINGS) as (program, process,
                                                                                                   screen):
        if not screen or not open_game(screen, 0):
            return
        faster_game(screen)
        north_melds(screen)
        check(process.poll() is None, 'the program is still running')


def two_hand_meld(screen):
    """South's lead, the trick taken and the meld raised by clicks."""
    def cards(n):
        """South's fan of n: its last card's white right margin, and felt
        just beyond where a card more would end."""
        picture = screen.shot()
        x0 = 252 + (12 - n) * 10
        return white(screen.colour((x0 + 20 * (n - 1) + 70, CARD_Y), picture)) and \
            not white(screen.colour((x0 + 20 * n + 70, CARD_Y), picture))
    check(wait_until(lambda: cards(12), 30.0), "South's twelve cards are dealt")
    wait_until(lambda: screen.ink(SOUTH_BALLOON) > 10, 5.0)
    score = screen.ink(SOUTH_BALLOON)
    screen.shot('two-hand')
    led = False
    for _ in range(5):
        screen.right_click((252 + 20 * 2 + 8, CARD_Y))
        if wait_until(lambda: cards(11), 2.0):
            led = True
            break
    check(led, 'a right click leads the ace of hearts')
    if not check(wait_until(lambda: screen.dialog(TWO_HAND_BOX), 20.0), "South takes the trick: the meld box asks for South's meld"):
        return
    # The ace of spades and the king of hearts make no meld: Done says so,
    # Enter closes the word, and the box still asks for the meld.
    for k in (1, 5):
        screen.click((262 + 20 * (k - 1) + 8, CARD_Y))
        e2elib.pause(0.2)
    screen.click(TWO_HAND_DONE)
    if check(wait_until(lambda: parchment(screen.colour(TWO_HAND_REFUSAL)), 10.0),
             'a raised pair that makes no meld is refused with a word'):
        screen.shot('two-hand-refused')
        screen.key('Return')
        check(wait_until(lambda: not parchment(screen.colour(TWO_HAND_REFUSAL)), 5.0) and
              screen.dialog(TWO_HAND_BOX), 'Enter closes it and the box still asks for the meld')
    for k in (5, 6):
        screen.click((262 + 20 * (k - 1) + 8, CARD_Y))
        e2elib.pause(0.2)
    picture = screen.shot('two-hand-raised')
    felt = screen.colour((262 + 8, TWO_HAND_RAISED_ROW), picture)
    check(all(not near(screen.colour((262 + 20 * (k - 1) + 8, TWO_HAND_RAISED_ROW), picture), felt, 60)
              for k in (5, 6)), 'the king and queen stand raised out of the fan')
    screen.click(TWO_HAND_DONE)
    check(wait_until(lambda: not screen.dialog(TWO_HAND_BOX), 10.0), 'Done melds and closes the box')
    check(wait_until(lambda: screen.ink(SOUTH_BALLOON) > score + 20, 10.0),
          "South's balloon gives the meld beside the score (%d dark pixels, %d before)" %
          (screen.ink(SOUTH_BALLOON), score))
    screen.shot('two-hand-melded')


def north_melds(screen):
    """South plays by right clicks (melding nothing when it takes a trick)
    until North takes one and lays its meld down in the column left of its
    plaque; North's balloon, its meld in it, stands clear of those cards,
    right of North's fan."""
    def melded():
        return white(screen.colour(NORTH_MELD_CARD))

    screen.remember_table()
    deadline = time.monotonic() + 60
    k = 0
    while time.monotonic() < deadline and not melded():
        if screen.message():
            close_message(screen)
        elif screen.dialog(TWO_HAND_BOX):
            screen.click(TWO_HAND_DONE)
        else:
            screen.right_click((262 + 20 * (k % 10) + 8, CARD_Y))
            k += 1
        wait_until(lambda: melded() or screen.dialog(TWO_HAND_BOX), 1.0)
    if not check(melded(), "North takes a trick and lays its meld down beside its plaque"):
        return
    # The balloon takes the meld a moment after the cards are laid down.
    wait_until(lambda: any(near(screen.colour((x, 109)), BALLOON, 12) for x in range(540, 660, 10)), 5.0)
    picture = screen.shot('north-melded')
    x0, y0, width, height = NORTH_MELD
    over = sum(near(screen.colour((x, y), picture), BALLOON, 12) for x in range(x0, x0 + width, 3)
               for y in range(y0, y0 + height, 3))
    check(over == 0, "North's balloon covers none of its melded cards (%d points)" % over)
    check(any(near(screen.colour((x, 109), picture), BALLOON, 12) for x in range(540, 660, 10)),
          "North's balloon stands right of its fan")


def dealer_moves(bin_folder, work):
    """The four-seat game dealt at random: the dealer's star on one plaque
    alone; South passes, melds nothing and plays the hand out to the
    standings; their OK deals the next hand, whose star stands on the next
    seat clockwise."""
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen) as (program, process, screen):
        if not screen or not open_game(screen, 1):
            return
        faster_game(screen)
        check(wait_until(lambda: screen.dialog(BIDDING) or screen.dialog(MELD_BOX) or screen.dialog(TRUMP), 30.0),
              'the first hand is dealt')
        # Looked for while the computers' hands lie face down: a face card
        # shown in a meld could look like the star.
        first = screen.star_seats()
        screen.shot('first-dealer')
        if not check(len(first) == 1, "the dealer's star stands on one plaque alone (%s)" % first):
            return
        # South passes (or names hearts when the bid falls to it), then
        # melds nothing.
        deadline = time.monotonic() + 40
        while time.monotonic() < deadline and not screen.dialog(MELD_BOX):
            if screen.dialog(BIDDING):
                screen.click(PASS_BUTTON)
            elif screen.dialog(TRUMP):
                screen.key('h')
            wait_until(lambda: screen.dialog(MELD_BOX) or screen.dialog(BIDDING) or screen.dialog(TRUMP), 2.0)
        if not check(screen.dialog(MELD_BOX), 'the auction ends and the meld box opens for South'):
            return
        screen.click(DONE_BUTTON)
        check(click_until(screen, ADD_BUTTON, lambda: not screen.dialog(MELD_BOX), tries=10, wait=2.0),
              'Done melds nothing, and OK closes the box once every seat has melded')
        wait_until(lambda: not screen.message(), 2.0)
        screen.remember_table()
        played = play_to_standings(screen, 60.0)
        if not check(screen.standings(), 'South plays the hand out to the standings (%d cards)' % played):
            return
        screen.key('Return')
        moved = [first]

        def dealt_anew():
            moved[0] = screen.star_seats()
            return len(moved[0]) == 1 and moved[0] != first

        # Read until it holds: while the last hand's melds are cleared away, a
        # face card's gold on white can pass over another plaque for a frame.
        check(e2elib.steady(dealt_anew, hold=1.0, timeout=30.0), "the standings' OK deals the next hand")
        moved = moved[0]
        screen.shot('next-dealer')
        check(moved == [(first[0] + 1) % 4], "the star moves on with the deal, from %s to %s" % (first, moved))
        check(process.poll() is None, 'the program is still running')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    for play in (pinochle, two_hand, two_hand_north, dealer_moves):
        work = tempfile.mkdtemp(prefix='pellor-pinochle-e2e-')
        try:
            play(bin_folder, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
