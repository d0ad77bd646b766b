#!/usr/bin/env python3
"""End-to-end test of pellor-casino on an X display (run it under xvfb-run):
started as Pellor Card Games starts it, with the player's background noise,
music and volume on its command line, the real window appears at 640x480 on
the start room (the setup room's baize under the casino's name); from an
empty data folder the sign-in asks a new player's name, the typed name and
Enter make the player and Enter signs in, leaving the setup room; a second
start ends at once with 0 while the first runs; the window's close request
asks the quit question, whose Yes ends the program with 0; and a restart
opens the sign-in with that player already chosen.

Usage: casino_e2e.py <build/bin folder>
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
from e2elib import check, find_window, near, run, run_checks, screenshot, stop, wait_until, window_geometry  # noqa: E402

TITLE = 'Pellor Casino'
SWITCHES = ['-useBGNoise=1', '-useBGMusic=0', '-BGMusicVolume=7']
# The setup room: baize at its side, the parchment plate under the name.
BAIZE_POINT, BAIZE = (40, 300), (20, 90, 46)
PLATE_POINT, PLATE = (320, 183), (236, 220, 178)
# The sign-in's parchment beside the players' list, the new-player dialog's
# white name box, and the list's first row under its gold selection bar.
SIGNIN_POINT, SIGNIN = (150, 270), (246, 234, 204)
NAME_POINT, NAME_BOX = (320, 234), (255, 254, 250)
ROW_POINT, CHOSEN_ROW = (180, 96), (234, 205, 125)


def write_settings(data_home, lines):
    folder = os.path.join(data_home, TITLE)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'Casino.ini'), 'w', newline='') as f:
        f.write('[Settings]\r\n' + ''.join(line + '\r\n' for line in lines))


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-casino-e2e-')
    first = second = None
    try:
        folder = e2elib.program_folder(bin_folder, work, 'pellor-casino', ('streams',))
        data_home = os.path.join(work, 'data')
        # Windowed, as the card games leave full screen before they start it.
        write_settings(data_home, ['FullScreen=0'])
        program = e2elib.Program('pellor-casino', folder, data_home)

        first = program.start(SWITCHES)
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check((width, height) == (640, 480), 'the client area is 640x480 (%dx%d)' % (width, height))

        def colour(point):
            return screenshot(work).at(x + point[0], y + point[1])

        def shows(point, wanted, tolerance=40):
            return near(colour(point), wanted, tolerance)

        def key(name):
            run('xdotool', 'windowfocus', window, check=False)
            run('xdotool', 'key', '--window', window, name)

        # Nobody plays yet: the sign-in stands over the setup room with its
        # new-player dialog open. The name box's white is told from the
        # parchment around it by a close match.
        if not check(wait_until(lambda: shows(BAIZE_POINT, BAIZE) and shows(SIGNIN_POINT, SIGNIN) and
                                shows(NAME_POINT, NAME_BOX, 12)),
                     'from an empty data folder the sign-in asks a new player\'s name over the setup room'):
            print('     seen at the baize: %s, the sign-in: %s, the name box: %s'
                  % (colour(BAIZE_POINT), colour(SIGNIN_POINT), colour(NAME_POINT)))
            program.explain(first)
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--window', window, '--delay', '60', 'Robin')
        key('Return')
        check(wait_until(lambda: shows(ROW_POINT, CHOSEN_ROW)), 'the typed name makes the player, chosen in the list')
        key('Return')
        if not check(wait_until(lambda: shows(PLATE_POINT, PLATE) and shows(SIGNIN_POINT, BAIZE)),
                     "Enter signs the player in: the setup room shows its baize and the plate under the casino's name"):
            print('     seen at the baize: %s, at the plate: %s' % (colour(SIGNIN_POINT), colour(PLATE_POINT)))
            program.explain(first)
        check(os.path.isfile(os.path.join(data_home, TITLE, 'user0.log')), 'the new player has a profile')

        # A second start ends at once, leaving the first alone.
        second = program.start(SWITCHES)
        code = program.wait(second, 10)
        check(code == 0, 'a second start ends at once with 0 (%s)' % code)
        check(first.poll() is None, 'the first keeps running')

        # The close request asks the quit question (its box covers the
        # plate); Yes ends the program.
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', 'alt+F4')
        check(wait_until(lambda: not near(colour(PLATE_POINT), PLATE, 8)), 'Alt+F4 asks the quit question')
        run('xdotool', 'key', 'y')
        code = program.wait(first, 10)
        check(code == 0, 'Yes ends the program with 0 (%s)' % code)
        if code != 0:
            program.explain(first)

        # Started again, the sign-in opens with the player chosen; Enter
        # signs in.
        first = program.start(SWITCHES)
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears again'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check(wait_until(lambda: shows(SIGNIN_POINT, SIGNIN) and shows(ROW_POINT, CHOSEN_ROW)),
              'after a restart the sign-in opens with the player chosen')
        key('Return')
        check(wait_until(lambda: shows(PLATE_POINT, PLATE) and shows(SIGNIN_POINT, BAIZE)), 'Enter signs the player in')
    finally:
        stop(first, second)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
