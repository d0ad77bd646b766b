#!/usr/bin/env python3
"""End-to-end test of pellor-card-games on an X display (run it under
xvfb-run): the real window appears and shows the window test room, a click on
its button changes the picture (also in a window the player made smaller),
Alt+Enter switches to full screen, the window's close request asks the quit
question (No keeps the program, Yes ends it with 0), a second start ends at
once with 0 while the first runs, a crash signal leaves a report in
errorlog.txt beside the program, and without a display the program fails with
the reason.

Usage: card_games_e2e.py <build/bin folder>
"""

import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
from e2elib import check, find_window, near, run, run_checks, screenshot, stop, wait_until, window_geometry  # noqa: E402

TITLE = 'Pellor Card Games'
BACKGROUND = (20, 40, 120)  # the window test room's colours
RED, GREEN = (200, 40, 40), (40, 200, 40)
BOX = (242, 230, 204)  # the quit question's panel
LAMP, BUTTON, BOX_POINT, CORNER = (400, 250), (400, 435), (580, 300), (50, 50)

class Program(e2elib.Program):
    """A run of the card-games program (errorlog.txt is written beside the
    program file)."""

    def __init__(self, program_folder, data_home):
        super().__init__('pellor-card-games', program_folder, data_home)


def make_program_folder(bin_folder, work):
    """A copy of the program beside links to its data, so that its crash report
    lands in a folder of the test's own."""
    return e2elib.program_folder(bin_folder, work, 'pellor-card-games',
                                 ('music', 'characters', 'FaceCreator', 'help'))


def write_settings(data_home, lines):
    folder = os.path.join(data_home, TITLE)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'Cardgame.ini'), 'w', newline='') as f:
        f.write('[Settings]\r\n' + ''.join(line + '\r\n' for line in lines))


def scaled(point, origin, scale):
    return origin[0] + int(point[0] * scale), origin[1] + int(point[1] * scale)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-e2e-')
    first = second = None
    try:
        folder = make_program_folder(bin_folder, work)
        data_home = os.path.join(work, 'data')
        write_settings(data_home, ['Room=9000', 'FullScreen=0'])
        program = Program(folder, data_home)

        # Without a display the program says why and fails.
        result = program.run_without_display()
        check(result.returncode != 0 and 'cannot open the display' in result.stderr,
              'without a display the program fails with the reason on stderr')

        # The window, windowed and centred, showing the test room.
        first = program.start()
        window = find_window(TITLE)
        if not check(window is not None, 'the window appears'):
            program.explain(first)
            return
        x, y, width, height = window_geometry(window)
        check((width, height) == (800, 600), 'the windowed client area is 800x600 (%dx%d)' % (width, height))
        check(abs(x - (1024 - 800) // 2) <= 8, 'the window is centred across the screen (x %d)' % x)

        def shows(point, colour, origin=(x, y), scale=1.0, name='shot'):
            return near(screenshot(work, name).at(*scaled(point, origin, scale)), colour)

        check(wait_until(lambda: shows(LAMP, RED)), 'the lamp is red')
        check(shows(CORNER, BACKGROUND), 'the room background is shown')

        # A click on the button switches the lamp.
        run('xdotool', 'mousemove', '--window', window, str(BUTTON[0]), str(BUTTON[1]), 'click', '1')
        check(wait_until(lambda: shows(LAMP, GREEN)), 'a click on the button turns the lamp green')

        # The player sizes the window: the picture is scaled into it and
        # clicks are mapped back.
        run('xdotool', 'windowsize', window, '400', '300')
        check(wait_until(lambda: shows(LAMP, GREEN, (x, y), 0.5) and shows(CORNER, BACKGROUND, (x, y), 0.5)),
              'a window sized to 400x300 shows the picture at half size')
        run('xdotool', 'mousemove', '--window', window, str(BUTTON[0] // 2), str(BUTTON[1] // 2), 'click', '1')
        check(wait_until(lambda: shows(LAMP, RED, (x, y), 0.5)), 'a click on the half-size button reaches it')
        run('xdotool', 'mousemove', '--window', window, str(BUTTON[0] // 2), str(BUTTON[1] // 2), 'click', '1')
        check(wait_until(lambda: shows(LAMP, GREEN, (x, y), 0.5)), 'and once more')

        # Alt+Enter: full screen, the picture scaled to the screen.
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', 'alt+Return')
        scale = 1024 / 800
        check(wait_until(lambda: shows(LAMP, GREEN, (0, 0), scale) and shows((5, 5), BACKGROUND, (0, 0), scale)),
              'Alt+Enter shows the picture full screen')
        window = find_window(TITLE)
        run('xdotool', 'mousemove', str(int(BUTTON[0] * scale)), str(int(BUTTON[1] * scale)), 'click', '1')
        check(wait_until(lambda: shows(LAMP, RED, (0, 0), scale)), 'a click in full screen reaches the button')

        # A second start ends at once, leaving the first alone.
        second = program.start()
        code = program.wait(second, 10)
        check(code == 0, 'a second start ends at once with 0 (%s)' % code)
        check(first.poll() is None, 'the first keeps running')

        # The close request asks first: No keeps the program.
        run('xdotool', 'key', 'alt+F4')
        check(wait_until(lambda: shows(BOX_POINT, BOX, (0, 0), scale)), 'Alt+F4 asks the quit question')
        run('xdotool', 'key', 'n')
        check(wait_until(lambda: shows(BOX_POINT, BACKGROUND, (0, 0), scale)), 'No closes the question')
        # That the program goes on is the absence of an end: it is given a
        # moment in which a wrong answer would have ended it.
        e2elib.pause(0.3)
        check(first.poll() is None, 'No keeps the program running')
        run('xdotool', 'key', 'alt+F4')
        check(wait_until(lambda: shows(BOX_POINT, BOX, (0, 0), scale)), 'the question comes again')
        run('xdotool', 'key', 'y')
        code = program.wait(first, 10)
        check(code == 0, 'Yes ends the program with 0 (%s)' % code)

        # A crash signal leaves its report beside the program.
        report = os.path.join(folder, 'errorlog.txt')
        first = program.start()
        check(find_window(TITLE) is not None, 'the program starts again')
        first.send_signal(signal.SIGSEGV)
        code = program.wait(first, 10)
        check(code == -signal.SIGSEGV, 'the crash ends the program by its signal (%s)' % code)
        text = open(report, errors='replace').read() if os.path.exists(report) else ''
        check('pellor-card-games caused' in text and 'Stack dump:' in text,
              'errorlog.txt holds the crash report')
    finally:
        stop(first, second)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
