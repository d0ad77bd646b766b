#!/usr/bin/env python3
"""End-to-end check of the carousel's game names on an X display (run it
under xvfb-run): pellor-navdemo draws the carousel at its first, middle and
last game into PNG files; then pellor-card-games, driven with the mouse,
turns its carousel through all its entries (the twenty games and the
casino) until the first comes round again, and at every entry the chosen
name and both neighbours' names show, written over their felt, with nothing
(the arrows, the other tiles) over them.

Usage: carousel_names_e2e.py <build/bin folder> [<folder for the pictures>]
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import Picture, check, run_checks, wait_until  # noqa: E402
from main_navigation_e2e import ARROW_NEXT, PANEL, PARCHMENT, sign_in, windowed_program  # noqa: E402

GAMES = 20
MOST_ENTRIES = 30  # a carousel that never comes round fails here
# The tiles' places on the 800x600 screen, and where a tile writes its name:
# centred, at most 140 wide, on the band of felt at its foot.
CHOSEN_AT, PREVIOUS_AT, NEXT_AT = (226, 229), (144, 254), (388, 254)
NAME_CENTRE_X, NAME_HALF_WIDTH, NAME_TOP, NAME_BOTTOM = 173, 70, 176, 193
BAND_SAMPLE_X = (18, 93, 253, 328)  # the band's felt at its ends and just beside the widest name


def name_box(tile):
    x, y = tile
    return (x + NAME_CENTRE_X - NAME_HALF_WIDTH, y + NAME_TOP, x + NAME_CENTRE_X + NAME_HALF_WIDTH, y + NAME_BOTTOM)


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def name_shows(at, tile, which):
    """Whether the name's box holds writing on open felt: enough pixels that
    differ clearly from the felt of the band the name stands on (sampled on
    the name's middle line beside the box and at the band's ends), and
    around them mostly that felt. A box left empty has no writing; a box
    that an arrow, another tile or the game's picture covers has little of
    the band's felt."""
    left, top, right, bottom = name_box(tile)
    middle = (top + bottom) // 2
    felt = [at(tile[0] + x, middle) for x in BAND_SAMPLE_X if tile[0] + x < 800]
    writing = open_felt = samples = 0
    for y in range(top, bottom):
        for x in range(left, right, 2):
            colour = at(x, y)
            samples += 1
            if all(distance(colour, f) > 90 for f in felt):
                writing += 1
            elif any(distance(colour, f) <= 45 for f in felt):
                open_felt += 1
    return check(writing >= 25 and open_felt * 10 >= samples * 3,
                 '%s: the name shows on open felt (%d written pixels, %d of %d on felt)' %
                 (which, writing, open_felt, samples))


def navdemo_pictures(bin_folder, folder):
    """The carousel at the first, middle and last game, drawn headless."""
    turns = {'first': [], 'middle': ['turn', str(GAMES // 2)], 'last': ['turn', '-1']}
    convert = shutil.which('convert')
    for name, steps in turns.items():
        png = os.path.join(folder, 'carousel-%s.png' % name)
        result = subprocess.run([os.path.join(bin_folder, 'pellor-navdemo'), png] + steps, cwd=bin_folder,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        if not check(result.returncode == 0 and os.path.getsize(png) > 0,
                     'pellor-navdemo draws the carousel at its %s game' % name):
            print(result.stderr)
            continue
        if convert:
            ppm = png[:-4] + '.ppm'
            subprocess.run([convert, png, '-depth', '8', ppm], check=True, timeout=30)
            picture = Picture(ppm)

            def at(x, y, picture=picture):
                return picture.at(x, y)

            for tile, which in ((CHOSEN_AT, 'chosen'), (PREVIOUS_AT, 'previous'), (NEXT_AT, 'next')):
                name_shows(at, tile, 'navdemo %s game, %s tile' % (name, which))


def turn_through_the_games(bin_folder, work):
    with windowed_program(bin_folder, work) as (program, process, screen):
        if not screen:
            return
        check(screen.wait_for(PANEL, PARCHMENT), 'the sign-in stands over the main screen')
        sign_in(screen, 'Robin')
        check(wait_until(lambda: not screen.shows(PANEL, PARCHMENT)), 'OK signs in')
        first = previous = None
        entries = 0
        while entries < MOST_ENTRIES:
            # The carousel has turned once the chosen name's pixels change.
            shown = {}

            def turned():
                picture = screen.shot()
                left, top, right, bottom = name_box(CHOSEN_AT)
                shown['picture'] = picture
                shown['pixels'] = [picture.at(screen.x + x, screen.y + y) for y in range(top, bottom, 3)
                                   for x in range(left, right, 3)]
                return shown['pixels'] != previous

            if not check(wait_until(turned, 10.0, 0.1), 'entry %d: the carousel has turned' % (entries + 1)):
                return
            if shown['pixels'] == first:
                break
            entries += 1
            first = first or shown['pixels']
            previous = shown['pixels']

            def at(x, y, picture=shown['picture']):
                return picture.at(screen.x + x, screen.y + y)

            for tile, which in ((CHOSEN_AT, 'chosen'), (PREVIOUS_AT, 'previous'), (NEXT_AT, 'next')):
                name_shows(at, tile, 'entry %d, %s tile' % (entries, which))
            screen.click(ARROW_NEXT)
        check(GAMES <= entries < MOST_ENTRIES,
              'the carousel comes round to its first entry after %d entries, the twenty games among them' % entries)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-carousel-e2e-')
    pictures = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else work
    os.makedirs(pictures, exist_ok=True)
    try:
        navdemo_pictures(bin_folder, pictures)
        turn_through_the_games(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
