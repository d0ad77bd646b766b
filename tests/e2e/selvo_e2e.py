#!/usr/bin/env python3
"""End-to-end test of selvo-solitaire on an X display (run it under
xvfb-run): the window "SELVO SOLITAIRE" appears, 800x600 and centred, with
the cards fanned out on the table and one gliding along its lane, the gliding
card leaves nothing of itself behind, a second start ends at once with 0
while the first runs, and Alt+F4 closes the window and ends the program
with 0.

Usage: selvo_e2e.py <build/bin folder>
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import (Program, check, find_window, near, run, run_checks, screenshot, stop,  # noqa: E402
                    wait_until, window_geometry)

TITLE = 'SELVO SOLITAIRE'
TABLE = (0x2C, 0x5F, 0x7C)
PAPER = (225, 225, 225)  # a card's paper, give or take its shading
# Points of the window: the table in a corner, the fan's middle card, and
# the gliding card's lane (its centre glides from x 60 to 740 at y 300) near
# its left end, inside the card's first picture, and near its right end.
CORNER, FAN_MIDDLE, LANE_START, LANE_END = (790, 590), (400, 430), (29, 300), (770, 300)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='selvo-e2e-')
    first = second = None
    try:
        program = Program('selvo-solitaire', bin_folder, os.path.join(work, 'data'))
        first = program.start()
        window = find_window(TITLE)
        if not check(window is not None, 'the window "SELVO SOLITAIRE" appears'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check((width, height) == (800, 600), 'the client area is 800x600 (%dx%d)' % (width, height))
        check(abs(x - (1024 - 800) // 2) <= 8, 'the window is centred across the screen (x %d)' % x)

        def colour(point):
            return screenshot(work).at(x + point[0], y + point[1])

        check(wait_until(lambda: near(colour(CORNER), TABLE)), 'the table shows in the corner (%s)' % (colour(CORNER),))
        check(near(colour(FAN_MIDDLE), PAPER), 'a card of the fan lies in the middle (%s)' % (colour(FAN_MIDDLE),))
        # The card glides at 90 pixels a second and reaches the far end only
        # after seven seconds; within a second it has left its start, which
        # shows the table again.
        check(near(colour(LANE_END), TABLE), 'the lane ahead of the gliding card is clear (%s)' % (colour(LANE_END),))
        check(wait_until(lambda: near(colour(LANE_START), TABLE), timeout=5),
              'the gliding card leaves nothing of itself at its start (%s)' % (colour(LANE_START),))

        second = program.start()
        code = program.wait(second, 10)
        check(code == 0, 'a second start ends at once with 0 (%s)' % code)
        check(first.poll() is None, 'the first keeps running')

        # Without a window manager the window cannot be activated: the key
        # goes to the window itself, or else to the window given the focus.
        def alt_f4():
            if run('xdotool', 'key', '--window', window, 'alt+F4', check=False).returncode == 0:
                return True
            run('xdotool', 'windowfocus', window, check=False)
            return run('xdotool', 'key', 'alt+F4', check=False).returncode == 0

        sent = wait_until(alt_f4, timeout=10, step=0.5)
        check(sent, 'Alt+F4 reaches the window')
        code = program.wait(first, 10)
        check(code == 0, 'Alt+F4 closes the window and ends the program with 0 (%s)' % code)
    finally:
        stop(first, second)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
