#!/usr/bin/env python3
"""End-to-end test of the reward account and its notice in pellor-card-games
on an X display (run it under xvfb-run), as a player meets them: a new player
is made in the sign-in and his checklist "user0/rchk0.log" (2,813 bytes) lies
in the player data folder at once; in Games > Hearts the notice shows its
balance at the lower right; its button closes it; after a restart of the
program the sign-in offers him and the notice is still closed; its button opens it again, and a click on the
open plate opens the rewards dialog. With "MassiveBucks=1" (a balance of
100,000) the catalogue sells him the first background (the owned mark, a
greyed buy button, 65 less in his account) and a lava lamp; at the table
Options > Backgrounds offers the background, and the lamp, placed through
Options > Space Maker, stands beside the portrait there (Next Spot walks it
through its five spots in front, none over the face) and at the table,
where a click sets it going.

Usage: rewards_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
import main_navigation_e2e  # noqa: E402
from card_games_e2e import Program  # noqa: E402
from e2elib import GETTING_STARTED, GETTING_STARTED_PLAY, check, games_menu_item, games_menu_order, run_checks, wait_until  # noqa: E402
from hearts_e2e import Screen, parchment  # noqa: E402

TITLE = 'Pellor Card Games'
CHECKLIST = os.path.join('user0', 'rchk0.log')
CHECKLIST_SIZE = 2813

# Places on the 800x600 screen.
DONE = GETTING_STARTED_PLAY   # the getting-started page's Play
DIALOG = (400, 300)            # inside the sign-in and the getting-started page
GAMES_MENU = (81, 577)         # the menu bar's second button
HEARTS_ITEM = games_menu_item('hearts')
REWARDS_DIALOG = (230, 142)    # the rewards dialog's parchment over the home page's buttons
NOTICE_PLATE = (590, 590)      # the open notice's plate, right of the balance
OPEN_BUTTON = (451, 584)       # the open notice's button, left of its plate
CLOSED_BUTTON = (785, 584)     # the closed notice's button in the corner
BALANCE = (520, 577, 570, 592)  # the balance, right-aligned on the plate
# The rewards dialog fills the screen: the home page's catalogue button (a
# point on the red ribbon under its picture), the corners of the three
# buttons' pictures (catalogue, checklist, ledger), the navigation bar's
# checklist, ledger and close buttons, and the checklist's second tab
# (Canasta's) on the book's right edge.
HOME_CATALOGUE = (80, 381)
HOME_PICTURES = ((54, 174), (314, 174), (574, 174))
NAV_CHECKLIST = (197, 586)
NAV_LEDGER = (323, 586)
NAV_CLOSE = (714, 586)
CHECKLIST_TAB = (790, 160)       # a tab on the book's right edge (x; the y moves with the games)
# The catalogue: its navigation button, and the middle of the first item's
# picture on the first spread (the first background's thumbnail, a dark
# starry sky).
NAV_CATALOGUE = (71, 586)
FIRST_ITEM_PICTURE = (320, 85)
# The catalogue's first item's buy button and owned mark, the balance on the
# navigation bar, the decor tab on the book's right edge, the next-spread
# button, and the buy button of the spread's fourth item on the left.
FIRST_BUY = (281, 98)
FIRST_BUY_FACE = (250, 90, 312, 107)
FIRST_OWNED = (252, 113, 312, 129)
QUESTION_EDGE = (196, 290, 212, 310)  # the question's left frame over the page
AMOUNT = (401, 578, 497, 595)
PAGE_NUMBER = (42, 539, 66, 557)
DECOR_TAB = (776, 317)
COSTUME_TAB = (776, 406)
NEXT_SPREAD = (760, 520)
FOURTH_BUY = (281, 488)
MASSIVE_BUCKS = 100000          # the balance "MassiveBucks" gives
BACKGROUND_PRICE = 65
LAVA_LAMP_PRICE = 220
# At the table: the Options menu's Backgrounds and Space Maker entries.
OPTIONS_MENU = (135, 577)
BACKGROUNDS_ITEM = (230, 398)
SPACE_MAKER_ITEM = (230, 480)
# The backgrounds dialog: inside it below its help, its list's up arrow, the
# list's first row, the preview and Cancel.
BACKGROUNDS_DIALOG = (300, 420)
BACKGROUNDS_UP = (352, 169)
BACKGROUNDS_ROW = (142, 163, 300, 178)
BACKGROUNDS_PREVIEW = (500, 200, 605, 275)
BACKGROUNDS_CANCEL = (528, 369)
# The decorating dialog: inside it under its lists, the closet's first row,
# the selected item's picture, Place, Done, and where the lamp stands beside
# the portrait; at the table, where it stands beside the player's portrait.
SPACE_MAKER_DIALOG = (300, 480)
CLOSET_ROW = (149, 266)
SELECTED_PICTURE = (342, 105, 490, 210)
PLACE = (412, 254)
SPACE_MAKER_DONE = (625, 467)
DIALOG_LAMP = (512, 121, 552, 171)
TABLE_LAMP = (589, 424, 631, 472)  # left of the portrait, which stands right of the hand
# Space Maker's Next Spot, and the lamp's other spots in front of the
# portrait in the dialog, in their order after the first (beside the head on
# the left): low on the left at the table's edge, nearer the head, halfway
# down and close beside the cheek; none of them over the face or the plaque.
NEXT_SPOT = (587, 337)
FRONT_SPOTS = ((509, 207, 549, 257), (527, 121, 567, 171), (509, 164, 549, 214), (537, 141, 577, 191))


def dark(c):
    return sum(c) < 240


def star(c):
    """The red star on the notice's button."""
    return c[0] > 150 and c[1] < 90 and c[2] < 90


def plate(c):
    """The notice's wooden plate, warmer than the menu bar under it."""
    return c[0] > 55 and c[0] - c[2] > 35


def gold(c):
    """The face of a large button: deep gold, little blue."""
    return c[0] > 180 and c[1] > 140 and c[2] < 150


def ribbon(c):
    """The red ribbon that names a home-page button."""
    return c[0] > 110 and c[1] < 70 and c[2] < 80


def home_pictures(screen):
    """Whether the three home-page buttons show their pictures: the
    catalogue's blue, the checklist's purple and the ledger's green."""
    picture = screen.shot()
    (r0, g0, b0), (r1, g1, b1), (r2, g2, b2) = (screen.colour(p, picture) for p in HOME_PICTURES)
    return b0 > r0 + 40 and r1 > g1 + 30 and b1 > g1 + 30 and g2 > r2 + 30


def green(c):
    """The owned mark's green."""
    return c[1] > c[0] + 40 and c[1] > c[2] + 30


def tab(c):
    """A checklist tab: brown gold, darker than a button's face."""
    return 150 < c[0] < 230 and 110 < c[1] < 190 and c[2] < 130


def ink_pixels(screen, picture, box):
    """How many pixels of the window's box are dark and grey: the balance's
    black digits on their parchment well (the wood round it is brown)."""
    x0, y0, x1, y1 = box

    def ink(c):
        return max(c) < 90 and max(c) - min(c) < 30

    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if ink(screen.colour((x, y), picture)))


def open_hearts(screen, name=None, checklist=None):
    """Signs in (a new player of that name on a fresh start, else the one
    listed) and opens Hearts past its getting-started page. With a
    checklist, the new player's account file is checked once signed in."""
    main_navigation_e2e.sign_in(screen, name)
    check(screen.wait(DIALOG, lambda c: not parchment(c)), 'OK signs in')
    if checklist:
        # The new player's account is made with him, before any game.
        check(os.path.isfile(checklist), 'the new player has his checklist %s' % CHECKLIST)
        if os.path.isfile(checklist):
            size = os.path.getsize(checklist)
            check(size == CHECKLIST_SIZE, 'of %d bytes (%d)' % (CHECKLIST_SIZE, size))
    screen.click(GAMES_MENU)
    check(screen.wait(HEARTS_ITEM, parchment), 'the Games menu opens')
    screen.click(HEARTS_ITEM)
    check(screen.wait(GETTING_STARTED, parchment, 20.0), 'Hearts opens with its getting-started page')
    screen.click(DONE)
    check(screen.wait(GETTING_STARTED, lambda c: not parchment(c)), 'Done closes the getting-started page')


def rewards(bin_folder, work):
    data_home = os.path.join(work, 'data')
    checklist = os.path.join(data_home, TITLE, CHECKLIST)
    with main_navigation_e2e.windowed_program(bin_folder, work, Screen, ('MassiveBucks=1',)) as (program, process, screen):
        if not screen:
            return
        open_hearts(screen, 'Robin', checklist)
        # The open notice at the lower right; its button closes it into the corner.
        check(screen.wait(OPEN_BUTTON, star), 'the notice shows its button at the lower right')
        picture = screen.shot('notice-open')
        check(plate(screen.colour(NOTICE_PLATE, picture)), 'and its plate beside it')
        ink = ink_pixels(screen, picture, BALANCE)
        check(ink > 15, 'with the balance on it (%d dark pixels where it is)' % ink)
        screen.click(OPEN_BUTTON)
        check(screen.wait(CLOSED_BUTTON, star), 'its button closes it into the corner')
        check(screen.wait(NOTICE_PLATE, lambda c: not plate(c)), 'and the plate goes')
        screen.shot('notice-closed')
        check(process.poll() is None, 'the program is still running')

    # The program again, on the same player data: the notice stays closed.
    program = Program(os.path.join(work, 'program'), data_home)
    process = program.start()
    try:
        screen = Screen(work)
        if not check(screen.window is not None, 'the window appears again'):
            program.explain(process)
            return
        # The sign-in chooses the player of the last run.
        open_hearts(screen)
        check(screen.wait(CLOSED_BUTTON, star), 'after a restart the notice is still closed')
        # Staying closed has no screen to wait for: a second is many frames
        # for the notice to open if it were going to.
        e2elib.pause(1.0)
        picture = screen.shot('restarted')
        check(not plate(screen.colour(NOTICE_PLATE, picture)) and not star(screen.colour(OPEN_BUTTON, picture)),
              'and stays so')

        # Opened again, a click on its body opens the rewards dialog.
        check(not parchment(screen.colour(REWARDS_DIALOG)), 'no dialog stands left of the pass panel')
        screen.click(CLOSED_BUTTON)
        check(screen.wait(OPEN_BUTTON, star), 'the button in the corner opens it again')
        check(screen.wait(NOTICE_PLATE, plate), 'with its plate')
        # The notice slides open and its plate shows on the way: half a
        # second lets it come to rest before the click.
        e2elib.pause(0.5)
        screen.click(NOTICE_PLATE)
        check(screen.wait(REWARDS_DIALOG, parchment), 'a click on the open notice opens the rewards dialog')
        screen.shot('rewards-dialog')
        rewards_pages(screen, checklist)
        backgrounds_offered(screen)
        decorate(screen)
        check(process.poll() is None, 'the program is still running')
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def rewards_pages(screen, checklist):
    """The rewards dialog's home page, its checklist and ledger pages, each
    button's second click back home, and Close."""
    check(screen.wait(HOME_CATALOGUE, ribbon), 'the home page shows its large buttons')
    check(wait_until(lambda: home_pictures(screen)), 'each with its picture')
    screen.shot('rewards-home')
    screen.click(NAV_CHECKLIST)
    def a_tab():
        # The tabs stand where each game's pages begin, so they move as games
        # are added: look for one anywhere along the book's right edge.
        picture = screen.shot()
        return any(tab(screen.colour((CHECKLIST_TAB[0], y), picture)) for y in range(40, 560, 4))

    check(wait_until(a_tab), 'the checklist button opens the book with its tabs')
    check(not ribbon(screen.colour(HOME_CATALOGUE)), 'over the home page')
    screen.shot('rewards-checklist')
    screen.click(NAV_CHECKLIST)
    check(screen.wait(HOME_CATALOGUE, ribbon), 'a second click returns home')
    screen.click(NAV_LEDGER)
    check(screen.wait(HOME_CATALOGUE, lambda c: not ribbon(c)), 'the ledger button opens the ledger')
    screen.shot('rewards-ledger')
    screen.click(NAV_LEDGER)
    check(screen.wait(HOME_CATALOGUE, ribbon), 'and its second click returns home')
    screen.click(NAV_CATALOGUE)

    def first_picture():
        # Most of the first background's thumbnail is its dark sky.
        picture = screen.shot()
        x0, y0 = FIRST_ITEM_PICTURE
        return sum(dark(screen.colour((x0 + dx, y0 + dy), picture))
                   for dx in range(-40, 41, 20) for dy in range(-30, 31, 15)) >= 10
    check(wait_until(first_picture), 'the catalogue opens on the first background\'s picture')
    screen.shot('rewards-catalogue')
    buy_in_catalogue(screen, checklist)
    screen.click(NAV_CATALOGUE)
    check(screen.wait(HOME_CATALOGUE, ribbon), 'and its second click returns home')
    screen.click(NAV_CLOSE)
    check(screen.wait(HOME_CATALOGUE, lambda c: not ribbon(c)), 'Close closes the dialog')


def stored_balance(checklist):
    """The balance the account's checklist holds: after its five-byte tag,
    little-endian."""
    with open(checklist, 'rb') as f:
        data = f.read(9)
    return struct.unpack('<i', data[5:9])[0] if len(data) == 9 else None


def buy_in_catalogue(screen, checklist):
    """The first background bought through its buy button and the Yes of the
    question: the owned mark, a disabled buy button and 65 fewer on the
    balance; then the decor tab and five spreads on, the first lava lamp is
    bought the same way."""
    before = screen.shot('before-buy')
    owned_before = count(screen, before, FIRST_OWNED, green)
    buy_before = count(screen, before, FIRST_BUY_FACE, gold)
    screen.click(FIRST_BUY)
    check(wait_until(lambda: asks(screen)), 'the first buy button asks whether to buy it')
    screen.shot('buy-question')
    screen.key('Return')
    check(wait_until(lambda: stored_balance(checklist) == MASSIVE_BUCKS - BACKGROUND_PRICE),
          'Yes buys it: the account holds %d less (%s)' % (BACKGROUND_PRICE, stored_balance(checklist)))
    check(wait_until(lambda: count(screen, screen.shot(), FIRST_OWNED, green) > owned_before + 250),
          'the owned mark shows beside it')
    picture = screen.shot('bought')
    buy_after = count(screen, picture, FIRST_BUY_FACE, gold)
    check(buy_after < buy_before // 4, 'and its buy button is greyed (%d gold pixels, %d before)' % (buy_after, buy_before))
    check(changed(screen, AMOUNT, before, picture) > 20, 'the balance shown on the navigation bar changes')

    # The first lava lamp stands fourth on the left of the decor's sixth spread.
    turn_page(screen, DECOR_TAB)
    screen.shot('decor-spread')
    for _ in range(5):
        turn_page(screen, NEXT_SPREAD)
    screen.shot('lava-spread')
    balance = stored_balance(checklist)
    screen.click(FOURTH_BUY)
    check(wait_until(lambda: asks(screen)), 'the lava lamp\'s buy button asks too')
    screen.key('Return')
    check(wait_until(lambda: stored_balance(checklist) == balance - LAVA_LAMP_PRICE),
          'Yes buys the lava lamp (%d less)' % LAVA_LAMP_PRICE)
    screen.shot('lava-bought')
    # The costumes, each worn by a bust in the book.
    turn_page(screen, COSTUME_TAB)
    screen.shot('costume-spread')


def asks(screen):
    """Whether the purchase question stands over the catalogue: its dark
    frame over the bare page."""
    return count(screen, screen.shot(), QUESTION_EDGE, lambda c: max(c) < 130) > 20


def turn_page(screen, button):
    """Clicks a tab or a turn button and waits until the left page's number
    changes."""
    before = screen.shot()
    screen.click(button)
    return check(wait_until(lambda: changed(screen, PAGE_NUMBER, before, screen.shot()) > 5),
                 'the catalogue turns to another spread')


def backgrounds_offered(screen):
    """Options > Backgrounds at the table lists the bought background among
    those to choose: its row, two above the first row shown, is in black, not
    the grey of those still to buy, and choosing it shows its dark sky."""
    open_options_item(screen, BACKGROUNDS_ITEM)
    check(screen.wait(BACKGROUNDS_DIALOG, parchment), 'Options > Backgrounds opens its dialog')
    for _ in range(2):
        before = screen.shot()
        screen.click(BACKGROUNDS_UP)
        wait_until(lambda: changed(screen, BACKGROUNDS_ROW, before, screen.shot()) > 5, 5.0)
    picture = screen.shot('backgrounds')
    ink = count(screen, picture, BACKGROUNDS_ROW, lambda c: max(c) < 60)
    check(ink > 30, 'it offers the bought background in black (%d dark pixels in its row)' % ink)
    screen.click((BACKGROUNDS_ROW[0] + 30, (BACKGROUNDS_ROW[1] + BACKGROUNDS_ROW[3]) // 2))
    check(wait_until(lambda: count(screen, screen.shot(), BACKGROUNDS_PREVIEW, dark) > 200),
          'choosing it shows its picture')
    screen.shot('background-chosen')
    screen.click(BACKGROUNDS_CANCEL)
    check(screen.wait(BACKGROUNDS_DIALOG, lambda c: not parchment(c)), 'Cancel closes it')


def decorate(screen):
    """Options > Space Maker: the lava lamp waits in the closet; chosen and
    placed, it shows beside the portrait in the dialog and, after Done, at
    the table, where a click starts it."""
    table = screen.shot()
    open_options_item(screen, SPACE_MAKER_ITEM)
    check(screen.wait(SPACE_MAKER_DIALOG, parchment), 'Options > Space Maker opens the decorating dialog')
    before = screen.shot()
    screen.click(CLOSET_ROW)
    check(wait_until(lambda: changed(screen, SELECTED_PICTURE, before, screen.shot()) > 300),
          'the lava lamp in the closet is chosen and pictured')
    before = screen.shot('space-maker')
    screen.click(PLACE)
    check(wait_until(lambda: changed(screen, DIALOG_LAMP, before, screen.shot()) > 300),
          'Place shows it beside the portrait')
    screen.shot('placed')
    for number, spot in enumerate(FRONT_SPOTS, 2):
        before = screen.shot()
        screen.click(NEXT_SPOT)
        check(wait_until(lambda: changed(screen, spot, before, screen.shot()) > 300),
              'Next Spot moves it to spot %d' % number)
        screen.shot('spot-%d' % number)
    before = screen.shot()
    screen.click(NEXT_SPOT)
    check(wait_until(lambda: changed(screen, DIALOG_LAMP, before, screen.shot()) > 300),
          'after the last spot Next Spot brings it back beside the head')
    screen.click(SPACE_MAKER_DONE)
    check(screen.wait(SPACE_MAKER_DIALOG, lambda c: not parchment(c)), 'Done closes the dialog')
    check(wait_until(lambda: changed(screen, TABLE_LAMP, table, screen.shot()) > 300),
          'the lamp stands beside the portrait at the table')
    still = screen.shot('table-lamp')
    screen.click(((TABLE_LAMP[0] + TABLE_LAMP[2]) // 2, (TABLE_LAMP[1] + TABLE_LAMP[3]) // 2))
    check(wait_until(lambda: changed(screen, TABLE_LAMP, still, screen.shot()) > 150, 10.0),
          'a click on it sets it going')
    screen.shot('lamp-going')


def open_options_item(screen, item):
    screen.click(OPTIONS_MENU)
    check(screen.wait(item, lambda c: min(c) > 200), 'the Options menu opens')
    screen.click(item)


def count(screen, picture, box, test):
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1) if test(screen.colour((x, y), picture)))


def changed(screen, box, a, b):
    """How many pixels of the box differ between two screenshots."""
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1) for y in range(y0, y1)
               if max(abs(p - q) for p, q in zip(screen.colour((x, y), a), screen.colour((x, y), b))) > 30)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        # The named screenshots are kept there, numbered in order.
        main_navigation_e2e.shots = os.path.abspath(sys.argv[2])
        os.makedirs(main_navigation_e2e.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-rewards-e2e-')
    try:
        rewards(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
