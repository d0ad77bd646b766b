#!/usr/bin/env python3
"""End-to-end test of Selvo Solitaire on a full disk, on an X display (run
it under xvfb-run): its user folder is a 200 KB tmpfs, too small for the
players' profile (1,743,536 bytes). A new player is made through the name
entry; Alt+F4 then brings the quit alert that says the progress is not
saved (its title in red, not the usual dark blue, and no promise that the
progress is kept); Yes ends the program with 0, no profile nor temporary
file is left half written, and the log "PELLOR_SELVO_SOLITAIRE.HTML" counts
the failed writes as errors and names the full disk.

A tmpfs needs root (or the right to mount); without it the script says so
and ends with 77, which CTest counts as skipped.

Usage: full_disk_e2e.py <build/bin folder> [<folder for the screenshots>]
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import Program, check, run_checks, screenshot, stop, wait_until  # noqa: E402
import selvo_e2e as selvo  # noqa: E402

SKIPPED = 77
# The quit alert's title line, and its colours: the usual alert's dark blue
# ink, the unsaved one's red.
TITLE_LINE = [(x, y) for x in range(300, 500, 2) for y in range(190, 208, 2)]


def red_ink(colour):
    return colour[0] > 110 and colour[0] > colour[1] + 50 and colour[0] > colour[2] + 50


def blue_ink(colour):
    return colour[2] > colour[0] + 20 and sum(colour) < 300


def title_inks(screen):
    shot = screenshot(screen.work)
    colours = [shot.at(*screen.place(point)) for point in TITLE_LINE]
    return sum(1 for c in colours if red_ink(c)), sum(1 for c in colours if blue_ink(c))


def mount_small_folder(folder):
    """A 200 KB tmpfs at the folder; False when this machine does not let us."""
    os.makedirs(folder)
    done = subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=200k', 'tmpfs', folder],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        print('skipped: a small tmpfs cannot be mounted here (%s); this check needs root'
              % done.stdout.strip())
    return done.returncode == 0


def full_disk(bin_folder, work, user_folder, shots):
    program = Program('selvo-solitaire', bin_folder, os.path.dirname(user_folder))
    process = program.start()
    try:
        window = selvo.settled_window()
        if not check(window is not None, 'the window "SELVO SOLITAIRE" appears on the full disk'):
            program.explain(process)
            return
        screen = selvo.Screen(window, work)
        selvo.logo_and_intro(screen)
        check(wait_until(lambda: min(screen.colour(selvo.NAME_FIELD)) > 240, timeout=20),
              'the name entry shows its field')
        before = screen.colour(selvo.WELCOME)
        selvo.type_name(window, screen, selvo.PLAYER)
        check(wait_until(lambda: screen.colour(selvo.WELCOME) != before, timeout=10),
              'a name and Enter bring the main menu with its welcome line')
        if not selvo.quit_alert_opens(screen, window):
            program.explain(process)
            return
        inks = [0, 0]

        def titled():
            inks[:] = title_inks(screen)
            return inks[0] > 20
        check(wait_until(titled, timeout=10), 'the quit alert\'s title is the red one of progress not saved '
              '(%d red, %d dark blue points)' % tuple(inks))
        check(inks[1] < inks[0] // 4, 'not the usual alert\'s dark blue title (%d points)' % inks[1])
        if shots:
            os.makedirs(shots, exist_ok=True)
            screenshot(shots, 'quit-unsaved')
        check(process.poll() is None, 'the program waits for the answer')
        screen.click(selvo.YES)
        code = program.wait(process, 15)
        check(code == 0, 'Yes ends the program with 0 (%s)' % code)
        if code is None:
            program.explain(process)
    finally:
        stop(process)
    profiles = os.path.join(user_folder, 'PROFILES')
    left = sorted(os.listdir(profiles)) if os.path.isdir(profiles) else []
    check(left == [], 'no profile, whole or half, nor a temporary file is left (%s)' % left)
    log_path = os.path.join(user_folder, 'PELLOR_SELVO_SOLITAIRE.HTML')
    log = open(log_path, errors='replace').read() if os.path.exists(log_path) else ''
    check('could not be written: there is no room left on the disk' in log,
          'the log says the profile could not be written for want of room')
    check('Total Errors = 0' not in log and 'Total Errors' in log, 'the log counts those errors')


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    shots = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    work = tempfile.mkdtemp(prefix='selvo-full-disk-e2e-')
    user_folder = os.path.join(work, 'data', 'Selvo Solitaire')
    mounted = False
    try:
        mounted = mount_small_folder(user_folder)
        if mounted:
            full_disk(bin_folder, work, user_folder, shots)
    finally:
        if mounted:
            subprocess.run(['umount', '-l', user_folder], check=False)
        shutil.rmtree(work, ignore_errors=True)
    if not mounted:
        sys.exit(SKIPPED)


if __name__ == '__main__':
    run_checks(main, (2, 3), __doc__)
