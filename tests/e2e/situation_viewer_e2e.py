#!/usr/bin/env python3
"""End-to-end test of the situation viewer (settings "Room=1003") on an X
display: an opponent is shown; an idle played from the blinks list moves its
eyes; a gesture played from the habits list moves it again; Next walks the
situations until one of the figure's lines is listed, and Play says it while
the figure's face changes with the lips; the figure's Next button shows
another opponent.
Usage: situation_viewer_e2e.py <build/bin folder>
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from card_games_e2e import Program, make_program_folder, write_settings  # noqa: E402
from e2elib import check, find_window, run, run_checks, screenshot, wait_until, window_geometry  # noqa: E402

NEXT_LINE = (565, 247)  # the Next button under the lines
PLAY = (478, 247)
FIRST_LINE = range(330, 348)  # x left of the buttons over the lines list, where row 0 shows
FIRST_LINE_ROWS = range(248, 258)
FACE = (112, 90, 192, 160)  # the figure's head and shoulders: left, top, right, bottom
SPEECH_MODE = (30, 70)
HABITS_MODE = (30, 90)
BLINKS_MODE = (30, 110)
FIRST_SITUATION = (60, 254)  # row 0 of the situations list
SCREEN = (0, 0, 800, 600)
INSTANCE_ROW = (340, 254)  # row 0 of the instances list, left of the buttons; rows are 16 high
NEXT_CHARACTER = (225, 174)


def region(picture, origin, box):
    left, top, right, bottom = box
    return [picture.at(origin[0] + x, origin[1] + y) for y in range(top, bottom, 2) for x in range(left, right, 2)]


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-e2e-')
    process = None
    try:
        folder = make_program_folder(bin_folder, work)
        data_home = os.path.join(work, 'data')
        write_settings(data_home, ['Room=1003', 'FullScreen=0'])
        program = Program(folder, data_home)
        process = program.start()
        window = find_window('Pellor Card Games')
        if not check(window is not None, 'the window appears'):
            program.explain(process)
            return
        x, y, _, _ = window_geometry(window)
        origin = (x, y)
        check(wait_until(lambda: len(set(region(screenshot(work), origin, FACE))) > 8),
              'an opponent is shown')

        def click(point):
            run('xdotool', 'mousemove', '--window', window, str(point[0]), str(point[1]), 'click', '1')
            time.sleep(0.1)   # a player's pace between clicks

        def at_rest(limit, still_for=0.5, box=FACE):
            """The figure's face (or another part of the window) once it has
            stood still for a while (a choice or a line may already be
            playing), waited for at most `limit` seconds."""
            last = [region(screenshot(work), origin, box), time.monotonic()]

            def still():
                now = region(screenshot(work), origin, box)
                if now != last[0]:
                    last[0], last[1] = now, time.monotonic()
                return time.monotonic() - last[1] >= still_for

            wait_until(still, limit, step=0.05)
            return last[0]

        def play_moves(mode, instance, what):
            """Picks the mode, its first entry and an instance, plays it and
            checks that the figure moves."""
            click(mode)
            click(FIRST_SITUATION)
            click((INSTANCE_ROW[0], INSTANCE_ROW[1] + 16 * instance))
            rest = at_rest(10.0)
            click(PLAY)
            moved = wait_until(lambda: region(screenshot(work), origin, FACE) != rest, timeout=5.0, step=0.02)
            check(moved, what)

        # The second idle looks round slowly enough to be seen.
        play_moves(BLINKS_MODE, 1, 'an idle from the blinks list moves the opponent\'s eyes')
        play_moves(HABITS_MODE, 0, 'a gesture from the habits list moves the opponent again')
        click(SPEECH_MODE)

        def has_line():
            shot = screenshot(work)
            # Row 0 reads "0" in dark text.
            return any(sum(shot.at(x + lx, y + ly)) < 300 for lx in FIRST_LINE for ly in FIRST_LINE_ROWS)

        found = False
        for _ in range(200):
            run('xdotool', 'mousemove', '--window', window, str(NEXT_LINE[0]), str(NEXT_LINE[1]), 'click', '1')
            time.sleep(0.05)
            # A program that lags behind the clicks takes the ones still
            # queued after a line shows, and may walk on past it: the line
            # counts once the window has taken them all.
            if not has_line():
                continue
            at_rest(20.0, still_for=1.0, box=SCREEN)
            if has_line():
                found = True
                break
        if not check(found, 'Next walks to a situation with a line of the figure'):
            program.explain(process)
            return
        # Choosing the line may already say it: the figure comes to rest first.
        rest = at_rest(15.0)
        run('xdotool', 'mousemove', '--window', window, str(PLAY[0]), str(PLAY[1]), 'click', '1')
        changed = wait_until(lambda: region(screenshot(work), origin, FACE) != rest, timeout=10.0, step=0.02)
        check(changed, 'Play says the line and the figure\'s face moves')
        # The line said to its end (its pauses between words are shorter).
        before = at_rest(15.0, still_for=1.0)
        click(NEXT_CHARACTER)
        check(wait_until(lambda: region(screenshot(work), origin, FACE) != before, timeout=5.0),
              'Next shows another opponent')
        check(process.poll() is None, 'the program still runs')
    finally:
        if process and process.poll() is None:
            process.kill()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
