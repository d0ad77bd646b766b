#!/usr/bin/env python3
"""End-to-end check that the three programs show their pictures without the
GL stack: each starts on an X display, draws its first screen, and its memory
map names no GL, EGL or Mesa library (a 2D picture goes to the window's own
surface; the GL stack would cost tens of megabytes and a thread per core).

Usage: no_gl_e2e.py <build/bin folder>
"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
from e2elib import check, find_window, run_checks, screenshot, stop, wait_until, window_geometry  # noqa: E402

# The libraries a GL picture pulls in: the dispatch libraries, Mesa's drivers
# and their LLVM. (SDL itself links Mesa's small buffer library libgbm and
# libwayland-egl, which load no driver on their own; they are not counted.)
GL_LIBRARY = re.compile(r'/lib(GL|EGL|GLX|GLdispatch|GLESv\d|glapi|gallium|LLVM)[-.\w]*\.so|_dri\.so|swrast')

PROGRAMS = (
    # file, window title, arguments, settings file and lines
    ('pellor-card-games', 'Pellor Card Games', [], 'Pellor Card Games', 'Cardgame.ini', []),
    ('pellor-card-games', 'Pellor Card Games', [], 'Pellor Card Games', 'Cardgame.ini', ['FullScreen=0']),
    ('pellor-casino', 'Pellor Casino', ['-useBGNoise=1', '-useBGMusic=0', '-BGMusicVolume=7'], 'Pellor Casino',
     'Casino.ini', ['FullScreen=0']),
    ('selvo-solitaire', 'SELVO SOLITAIRE', [], None, None, None),
)


def gl_libraries(pid):
    with open('/proc/%d/maps' % pid) as maps:
        return sorted({line.split()[-1] for line in maps if GL_LIBRARY.search(line)})


def one_program(bin_folder, work, name, title, arguments, product, ini, lines):
    data_home = tempfile.mkdtemp(prefix='data-', dir=work)
    if ini:
        os.makedirs(os.path.join(data_home, product))
        with open(os.path.join(data_home, product, ini), 'w', newline='') as f:
            f.write('[Settings]\r\n' + ''.join(line + '\r\n' for line in lines))
    program = e2elib.Program(name, bin_folder, data_home)
    what = '%s%s' % (name, ' (%s)' % ', '.join(lines) if lines else '')
    process = program.start(arguments)
    try:
        window = find_window(title)
        if not check(window is not None, '%s: the window appears' % what):
            program.explain(process)
            return
        x, y, width, height = window_geometry(window)
        points = [(x + width * i // 4, y + height * j // 4) for i in (1, 2, 3) for j in (1, 2, 3)]

        # Drawn means some of the window is no longer black: by then the
        # picture has gone to the screen at least once.
        def drawn():
            shot = screenshot(work)
            return any(shot.at(*point) != (0, 0, 0) for point in points)

        check(wait_until(drawn, 30.0, 0.2), '%s: its first screen is drawn' % what)
        check(process.poll() is None, '%s: it runs' % what)
        if process.poll() is None:
            found = gl_libraries(process.pid)
            check(not found, '%s: no GL library is loaded (%s)' % (what, ', '.join(found) or 'none'))
    finally:
        stop(process)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-nogl-e2e-')
    try:
        for name, title, arguments, product, ini, lines in PROGRAMS:
            one_program(bin_folder, work, name, title, arguments, product, ini, lines)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), 'usage: no_gl_e2e.py <build/bin folder>')
