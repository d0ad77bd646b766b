#!/usr/bin/env python3
"""Start-up and idle cost of pellor-card-games, selvo-solitaire and
pellor-casino (and, when asked, a peer desktop card game) on an X display.

Measures, in rounds that take the programs in turn (so that a busy machine
weighs on all of them alike), each program on its still start screen:
- the time from starting the program to its first window being mapped (the
  X server's map notice of a top-level window of the program's process, or of
  any top-level window when it names no process), the same measure for every
  program, a peer's too;
- the time from starting the program to the first frame of its picture on the
  screen (the centre pixel of the screen turning from what was there before,
  or black, to anything else), read with one-pixel X reads every millisecond.
  For a program that shows a window before its first picture (a peer whose X
  server paints its window's background on mapping) this is the window;
- the processor time it takes over 10 seconds of a still screen, as a share
  of one core (Pellor Card Games on its main screen, full screen and
  windowed, and windowed with the setting for no sound device, reached by
  typing a new player's name and Enter through the sign-in; Selvo
  Solitaire on its main menu, reached with a prepared player and a click
  past the logo; Pellor Casino on its sign-in, whose caret blinks);
- its resident memory at the end of that still screen.
Pellor Card Games is also measured at a Hearts table waiting for the player
(Games > Hearts after the sign-in, the deal until the pass panel shows), and
each round runs the headless frame timer beside the programs
(build/bench/hearts_frame_bench) for the Hearts table's frame p99.
Each figure is given as min / median / max over the rounds.

Usage: startup_bench.py [build/bin folder] [rounds] [--peer "command line"] [--only WORDS]
(--only measures just the configurations whose label holds WORDS, e.g.
--only Hearts.) To measure on quiet cores, pin the whole run, X server and
programs with it: taskset -c 6,7 startup_bench.py ...
Without a display it runs itself under xvfb-run (1024x768, 24 bits). The
programs run with ALSOFT_DRIVERS=null (no sound device needed). Goals
(Release build): idle under 1 % of a core; resident under 90 MB (card games)
and 100 MB (Selvo Solitaire); first window and first frame under 300 ms.
"""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The still screen's length; PELLOR_BENCH_IDLE_SECONDS sets another.
IDLE_SECONDS = int(os.environ.get('PELLOR_BENCH_IDLE_SECONDS', '10'))
GOAL_FIRST_FRAME_MS = 300
GOAL_IDLE_PERCENT = 1.0
GOAL_FRAME_P99_MS = 2.0
# Each configuration: its label, the program's file, its folder in the
# user's data folder, its settings file and settings, and its resident goal.
CONFIGURATIONS = (
    ('card games, full screen', 'pellor-card-games', 'Pellor Card Games', 'Cardgame.ini', '', 90),
    ('card games, windowed', 'pellor-card-games', 'Pellor Card Games', 'Cardgame.ini', 'FullScreen=0\r\n', 90),
    ('Selvo Solitaire, main menu', 'selvo-solitaire', 'Selvo Solitaire', None, None, 100),
    # A player's setting for having no sound device: no device is opened.
    ('card games, windowed, UseWaveOut=1', 'pellor-card-games', 'Pellor Card Games', 'Cardgame.ini',
     'FullScreen=0\r\nUseWaveOut=1\r\n', 90),
    ('Pellor Casino, windowed', 'pellor-casino', 'Pellor Casino', 'Casino.ini', 'FullScreen=0\r\n', 90),
    ('card games, Hearts table waiting for the player', 'pellor-card-games', 'Pellor Card Games', 'Cardgame.ini', '',
     90),
)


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
        self.maps = MapWatch(self.x11)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value


class MapWatch:
    """The X server's notices of top-level windows being mapped, on a
    connection of their own: the first window a process shows."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    CARDINAL = 6

    def __init__(self, x11):
        self.x11 = x11
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        # A window may be gone by the time its owner is asked for (a program
        # ending, a window made and destroyed at once): the X library's
        # default handler would end the bench on that error.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler(lambda _display, _error: 0)
        x11.XSetErrorHandler.argtypes = [handler]
        x11.XSetErrorHandler(self.ignore_errors)
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit('cannot open the X display')
        x11.XSelectInput(self.display, x11.XDefaultRootWindow(self.display), self.SUBSTRUCTURE_NOTIFY_MASK)
        self.pid_atom = x11.XInternAtom(self.display, b'_NET_WM_PID', 0)
        self.event = (ctypes.c_long * 24)()  # an XEvent

    def window_pid(self, window):
        kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.x11.XGetWindowProperty(self.display, window, self.pid_atom, 0, 1, 0, self.CARDINAL,
                                       ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                       ctypes.byref(left), ctypes.byref(data)) != 0:
            return None
        pid = None
        if data.value and count.value == 1 and size.value == 32:
            pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
        if data.value:
            self.x11.XFree(data)
        return pid

    def drain(self, pid=None):
        """Reads every notice waiting; True when one was the map of a
        top-level window of pid (or of no named process)."""
        mapped = False
        while self.x11.XPending(self.display) > 0:
            self.x11.XNextEvent(self.display, self.event)
            # XMapEvent: type, serial, send_event, display, event, window.
            if ctypes.c_int.from_buffer(self.event).value != self.MAP_NOTIFY:
                continue
            owner = self.window_pid(self.event[5])
            if pid is None or owner is None or owner == pid:
                mapped = True
        return mapped


def cpu_seconds(pid, thread=None):
    path = '/proc/%d/task/%d/stat' % (pid, thread) if thread else '/proc/%d/stat' % pid
    with open(path) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    # utime and stime are the 14th and 15th fields; after the name, 12th and 13th.
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def resident_mb(pid):
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1]) / 1024
    return None


def prepare(work, folder, product, ini, settings):
    """The user folder a start finds: the settings, or Selvo's player."""
    os.makedirs(os.path.join(work, product))
    if ini:
        with open(os.path.join(work, product, ini), 'w', newline='') as f:
            f.write('[Settings]\r\n' + settings)
    elif product == 'Selvo Solitaire':
        profiles = os.path.join(work, product, 'PROFILES')
        os.makedirs(profiles)
        subprocess.run([os.path.join(folder, 'selvo-tool'), 'profile', os.path.join(profiles, '00050000.bin'),
                        'add-player', 'Bench'], check=True, stdout=subprocess.DEVNULL, timeout=60)


def one_run(command, env, screen, after_first=None):
    """First window mapped (ms), first frame (ms), idle share of a core (%),
    the main thread's part of it (the rest is mostly the sound library mixing
    the music) and resident MB of one start."""
    centre = (512, 384)
    before = screen.pixel(*centre)
    screen.maps.drain()
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = first = None
        while time.monotonic() - start < 20 and (mapped is None or first is None):
            if mapped is None and screen.maps.drain(process.pid):
                mapped = (time.monotonic() - start) * 1000
            value = screen.pixel(*centre) if first is None else None
            if value not in (None, before, 0):
                first = (time.monotonic() - start) * 1000
            if process.poll() is not None:
                break
            time.sleep(0.001)
        if mapped is None or first is None:
            return None, None, None, None, None
        if after_first:
            after_first()
        time.sleep(3)  # let the start settle
        used = cpu_seconds(process.pid)
        used_main = cpu_seconds(process.pid, process.pid)
        time.sleep(IDLE_SECONDS)
        idle = (cpu_seconds(process.pid) - used) / IDLE_SECONDS * 100
        idle_main = (cpu_seconds(process.pid, process.pid) - used_main) / IDLE_SECONDS * 100
        return mapped, first, idle, idle_main, resident_mb(process.pid)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        # The screen goes back to what it was before the next run.
        time.sleep(0.5)


def click_centre():
    """A click past Selvo's logo."""
    time.sleep(1)
    subprocess.run(['xdotool', 'mousemove', '512', '384', 'click', '1'], check=False)


def sign_in():
    """A new player past the sign-in, to the card games' main screen: the
    name, then Enter on the name, the set-up wizard and the sign-in."""
    time.sleep(1)
    subprocess.run(['xdotool', 'type', '--delay', '30', 'Bench'], check=False)
    for _ in range(3):
        subprocess.run(['xdotool', 'key', 'Return'], check=False)
        time.sleep(1)


# The Hearts table, reached through the Games menu on the full screen (the
# 800x600 picture scaled to the 1024x768 screen): places on the picture.
HEARTS_TABLE_LABEL = 'card games, Hearts table waiting for the player'
PICTURE_SCALE = 1024 / 800
GAMES_MENU = (81, 577)
GETTING_STARTED = (600, 404)
GETTING_STARTED_PLAY = (356, 463)
PASS_PANEL = (400, 250)


def parchment(value):
    red, green, blue = value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF
    return red > 200 and green > 170 and red - blue > 25


def click_picture(point):
    x, y = (round(c * PICTURE_SCALE) for c in point)
    subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', '1'], check=False)


def wait_for_picture(screen, point, test, timeout):
    x, y = (round(c * PICTURE_SCALE) for c in point)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = screen.pixel(x, y)
        if value is not None and test(value):
            return True
        time.sleep(0.05)
    return False


def hearts_menu_item(folder):
    """Where the Games menu lists Hearts, as the end-to-end tests find it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
    import e2elib  # noqa: E402
    listed = subprocess.run([os.path.join(folder, 'pellor-card-games'), '--list-games'], capture_output=True,
                            text=True, timeout=20).stdout
    e2elib.registered_games[:] = [line.split()[1] for line in listed.splitlines() if line.strip()]
    return e2elib.games_menu_item('hearts')


def hearts_table(folder, screen):
    """After the sign-in, Games > Hearts, Play on the getting-started page,
    and the deal until the person's turn: the pass panel shows."""
    item = hearts_menu_item(folder)

    def open_table():
        sign_in()
        click_picture(GAMES_MENU)
        time.sleep(1)
        click_picture(item)
        if not wait_for_picture(screen, GETTING_STARTED, parchment, 20):
            raise SystemExit('Hearts did not open with its getting-started page')
        click_picture(GETTING_STARTED_PLAY)
        if not wait_for_picture(screen, PASS_PANEL, parchment, 30):
            raise SystemExit('the Hearts deal did not reach the person\'s pass')
    return open_table


def hearts_frame_p99(folder):
    """The Hearts table's frame p99 (ms) from the headless frame timer beside
    the programs (build/bench), or None when it is not built."""
    timer = os.path.join(folder, '..', 'bench', 'hearts_frame_bench')
    if not os.path.exists(timer):
        return None
    out = subprocess.run([timer, '--rounds', '3', '--hands', '2', '--slowest', '0'], capture_output=True, text=True,
                         timeout=600, env=dict(os.environ, ALSOFT_DRIVERS='null')).stdout
    for word in out.split('p99 ')[1:2]:
        return float(word.split()[0])
    return None


def spread(values):
    return '%.1f / %.1f / %.1f' % (min(values), statistics.median(values), max(values))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    peer = None
    if '--peer' in args:
        at = args.index('--peer')
        peer = args[at + 1].split()
        del args[at:at + 2]
    only = None
    if '--only' in args:
        at = args.index('--only')
        only = args[at + 1]
        del args[at:at + 2]
    folder = os.path.abspath(args[0]) if args else os.path.join(here, '..', 'build', 'bin')
    rounds = int(args[1]) if len(args) > 1 else 5
    screen = Screen()
    results = {}
    configurations = [c for c in CONFIGURATIONS if not only or only in c[0]]
    if peer:
        configurations.append(('peer: ' + ' '.join(peer), None, None, None, None, None))
    frame_p99s = []
    for _ in range(rounds):
        p99 = hearts_frame_p99(folder)
        if p99 is not None:
            frame_p99s.append(p99)
        for label, name, product, ini, settings, _goal in configurations:
            work = tempfile.mkdtemp(prefix='pellor-bench-')
            try:
                env = dict(os.environ, XDG_DATA_HOME=work, ALSOFT_DRIVERS='null')
                env.pop('SDL_VIDEODRIVER', None)
                if name:
                    program = os.path.join(folder, name)
                    if not os.path.exists(program):
                        raise SystemExit('no program at %s' % program)
                    prepare(work, folder, product, ini, settings)
                    command = [program]
                else:
                    env['HOME'] = work
                    command = peer
                after_first = {'selvo-solitaire': click_centre, 'pellor-card-games': sign_in}.get(name)
                if label == HEARTS_TABLE_LABEL:
                    after_first = hearts_table(folder, screen)
                figures = one_run(command, env, screen, after_first)
                if figures[0] is None:
                    raise SystemExit('%s: no window or no frame appeared' % label)
                results.setdefault(label, []).append(figures)
            finally:
                shutil.rmtree(work, ignore_errors=True)
    ok = True
    print('min / median / max over %d rounds' % rounds)
    for label, _name, _product, _ini, _settings, goal in configurations:
        maps, firsts, idles, mains, residents = zip(*results[label])
        print('%s: first window %s ms; first frame %s ms; still screen %s %% of a core over %d s (main thread %s %%); '
              'resident %s MB' % (label, spread(maps), spread(firsts), spread(idles), IDLE_SECONDS, spread(mains),
                                  spread(residents)))
        if goal:
            ok = (ok and max(statistics.median(maps), statistics.median(firsts)) < GOAL_FIRST_FRAME_MS
                  and statistics.median(idles) < GOAL_IDLE_PERCENT and statistics.median(residents) < goal)
    if frame_p99s:
        print('Hearts table frame p99 (hearts_frame_bench, thread CPU): %s ms (goal <= %.1f ms)'
              % (' / '.join('%.2f' % v for v in (min(frame_p99s), statistics.median(frame_p99s), max(frame_p99s))),
                 GOAL_FRAME_P99_MS))
        ok = ok and statistics.median(frame_p99s) <= GOAL_FRAME_P99_MS
    print('within the goals' if ok else 'OUTSIDE THE GOALS')
    return 0 if ok else 1


if __name__ == '__main__':
    if not os.environ.get('DISPLAY') and not os.environ.get('PELLOR_BENCH_UNDER_XVFB'):
        os.environ['PELLOR_BENCH_UNDER_XVFB'] = '1'
        os.execvp('xvfb-run', ['xvfb-run', '-a', '-s', '-screen 0 1024x768x24', sys.executable] + sys.argv)
    sys.exit(main())
