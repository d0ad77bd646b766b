#!/usr/bin/env python3
"""Start-up and idle cost of pellor-card-games and pellor-casino on an X
display.

Measures, over a few runs of each program on its start room, full screen and
windowed:
- the time from starting the program to the first frame of its picture on the
  screen (the centre pixel of the screen turning from what was there before,
  or black, to anything else), read with one-pixel X reads every millisecond;
- the processor time it takes over 10 seconds of a static screen, as a share
  of one core;
- its resident memory at the end of that static screen.

Usage: startup_bench.py [build/bin folder] [runs]
Without a display it runs itself under xvfb-run (1024x768, 24 bits).
Goals (Release build), for both programs: first frame under 200 ms, idle
under 1% of a core, under 100 MB resident.
"""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

IDLE_SECONDS = 10
GOAL_FIRST_FRAME_MS = 200
GOAL_IDLE_PERCENT = 1.0
GOAL_RESIDENT_MB = 100
# Each program: its file, its folder in the user's data folder and its
# settings file.
PROGRAMS = (('pellor-card-games', 'Pellor Card Games', 'Cardgame.ini'),
            ('pellor-casino', 'Pellor Casino', 'Casino.ini'))


class Screen:
    """One-pixel reads of the X root window."""

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit('cannot open the X display')
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    # utime and stime are the 14th and 15th fields; after the name, 12th and 13th.
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def resident_mb(pid):
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1]) / 1024
    return None


def one_run(program, product, ini, screen, settings, measure_idle):
    work = tempfile.mkdtemp(prefix='pellor-bench-')
    try:
        os.makedirs(os.path.join(work, product))
        with open(os.path.join(work, product, ini), 'w', newline='') as f:
            f.write('[Settings]\r\n' + settings)
        env = dict(os.environ, XDG_DATA_HOME=work, ALSOFT_DRIVERS='null')
        env.pop('SDL_VIDEODRIVER', None)
        centre = (512, 384)
        before = screen.pixel(*centre)
        start = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = None
        while time.monotonic() - start < 10:
            value = screen.pixel(*centre)
            if value not in (None, before, 0):
                first = (time.monotonic() - start) * 1000
                break
            if process.poll() is not None:
                break
            time.sleep(0.001)
        idle = resident = None
        if first is not None and measure_idle:
            time.sleep(1)  # let the start settle
            used = cpu_seconds(process.pid)
            time.sleep(IDLE_SECONDS)
            idle = (cpu_seconds(process.pid) - used) / IDLE_SECONDS * 100
            resident = resident_mb(process.pid)
        process.terminate()
        process.wait(timeout=10)
        # The screen goes back to what it was before the next run.
        time.sleep(0.2)
        return first, (idle, resident)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(here, '..', 'build', 'bin')
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    screen = Screen()
    ok = True
    for name, product, ini in PROGRAMS:
        program = os.path.join(folder, name)
        if not os.path.exists(program):
            raise SystemExit('no program at %s' % program)
        for mode, settings in (('full screen', ''), ('windowed', 'FullScreen=0\r\n')):
            firsts, idle, resident = [], None, None
            for i in range(runs):
                first, (used, memory) = one_run(program, product, ini, screen, settings,
                                                measure_idle=(i == runs - 1))
                if first is None:
                    raise SystemExit('%s %s, run %d: no frame appeared' % (name, mode, i + 1))
                firsts.append(first)
                if used is not None:
                    idle, resident = used, memory
            label = '%s, %s' % (name, mode)
            print('%s: first frame: median %.0f ms, fastest %.0f ms, slowest %.0f ms over %d runs (goal under %d ms)'
                  % (label, statistics.median(firsts), min(firsts), max(firsts), runs, GOAL_FIRST_FRAME_MS))
            print('%s: static screen: %.1f%% of one core over %d s (goal under %.0f%%)'
                  % (label, idle, IDLE_SECONDS, GOAL_IDLE_PERCENT))
            print('%s: resident memory on the static screen: %.0f MB (goal under %d MB)'
                  % (label, resident, GOAL_RESIDENT_MB))
            ok = (ok and statistics.median(firsts) < GOAL_FIRST_FRAME_MS and idle < GOAL_IDLE_PERCENT
                  and resident < GOAL_RESIDENT_MB)
    print('within the goals' if ok else 'OUTSIDE THE GOALS')
    return 0 if ok else 1


if __name__ == '__main__':
    if not os.environ.get('DISPLAY') and not os.environ.get('PELLOR_BENCH_UNDER_XVFB'):
        os.environ['PELLOR_BENCH_UNDER_XVFB'] = '1'
        os.execvp('xvfb-run', ['xvfb-run', '-a', '-s', '-screen 0 1024x768x24', sys.executable] + sys.argv)
    sys.exit(main())
