#!/usr/bin/env python3
"""End-to-end test of a damaged player profile on an X display (run it under
xvfb-run): pellor-card-games started with only a "user0.log" of random bytes
asks for a new player with the damaged file listed behind the question;
choosing the file says it cannot be read; No leaves it, Yes moves it aside as
"user0.log.damaged", and a new player then takes the freed number.

Usage: signin_damaged_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import check, run_checks, wait_until  # noqa: E402
import main_navigation_e2e as nav  # noqa: E402

DAMAGED = bytes(range(7, 250, 3)) * 5  # no profile reads as this
# Places and colours on the 800x600 screen.
FIRST_ROW = (218, 155)       # the list's first row
QUESTION = (308, 220)        # where the new-player question's frame or the message's title stands
NEW_PLAYER_CANCEL = (446, 360)
SIGN_IN_OK = (516, 490)
CHOSEN_ROW = (197, 185, 148)  # a chosen row of the list
FRAME = (114, 70, 36)         # the new-player question's wooden frame
MESSAGE_TITLE = (234, 214, 156)
WHITE = (254, 254, 252)       # the list's and the face panel's ground


def profile(work, name):
    return os.path.join(work, 'data', 'Pellor Card Games', name)


def damaged_profile(bin_folder, work):
    os.makedirs(os.path.dirname(profile(work, 'user0.log')))
    with open(profile(work, 'user0.log'), 'wb') as out:
        out.write(DAMAGED)
    with nav.windowed_program(bin_folder, work) as (program, process, screen):
        if not screen:
            return

        def kept(name):
            with open(profile(work, name), 'rb') as file:
                return file.read() == DAMAGED

        # Nobody readable to sign in as: the new player's question comes,
        # with the damaged file listed behind it; Cancel goes to the list.
        check(screen.wait_for(QUESTION, FRAME, 40.0, tolerance=30), 'the new-player question comes at start')
        check(screen.shows(FIRST_ROW, CHOSEN_ROW, 20), 'the damaged file is listed behind it')
        screen.shot('new-player-over-damaged')
        screen.click(NEW_PLAYER_CANCEL)
        check(screen.wait_for(QUESTION, WHITE, tolerance=20), 'Cancel goes to the list')

        # OK on the damaged row says it cannot be read; No leaves it.
        screen.click(SIGN_IN_OK)
        check(screen.wait_for(QUESTION, MESSAGE_TITLE, tolerance=20), 'choosing it says it cannot be read')
        screen.shot('damaged-message')
        screen.key('n')
        check(screen.wait_for(QUESTION, WHITE, tolerance=20), 'No closes the message')
        check(screen.shows(FIRST_ROW, CHOSEN_ROW, 20) and kept('user0.log'), 'and leaves the file listed as it was')

        # Yes sets it aside: the list is empty, the new player's question
        # comes again, and the new player takes the freed number.
        screen.click(SIGN_IN_OK)
        check(screen.wait_for(QUESTION, MESSAGE_TITLE, tolerance=20), 'the message comes again')
        screen.key('y')
        check(screen.wait_for(FIRST_ROW, WHITE, tolerance=20), 'Yes takes the row away')
        check(kept('user0.log.damaged') and not os.path.exists(profile(work, 'user0.log')),
              'and keeps the file as user0.log.damaged')
        nav.sign_in(screen, 'Robin')
        check(screen.wait_for(nav.PANEL, nav.CASINO, tolerance=45), 'a new player signs in')
        check(os.path.isfile(profile(work, 'user0.log')) and kept('user0.log.damaged'),
              'with the freed number, the damaged file still kept')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        nav.shots = os.path.abspath(sys.argv[2])
        os.makedirs(nav.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix='pellor-signin-e2e-')
    try:
        damaged_profile(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
