"""Helpers for driving a program on an X display: screenshots through
ImageMagick's import, pixels read from them, windows found and driven with
xdotool. Standard library only."""

import atexit
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

failures = []
# The log of the program's run last started, whose end a failed check keeps.
last_log = [None]
# Each check prints the seconds since the script began: a slow step shows in the log.
started = time.monotonic()


def check(condition, what):
    """Prints the check's outcome and remembers a failure; gives the condition."""
    print('%s%s  [%.1f s]' % ('ok   ' if condition else 'FAIL ', what, time.monotonic() - started), flush=True)
    if not condition:
        failures.append(what)
        # PELLOR_E2E_FAIL_SHOTS names a folder that keeps the screen of every
        # failed check, for looking into a failure seen only under load.
        folder = os.environ.get('PELLOR_E2E_FAIL_SHOTS')
        picture = grab_screen() if folder else None
        name = os.path.join(folder or '', 'fail-%d-%d' % (os.getpid(), len(failures)))
        if picture is not None:
            picture.save(name + '.ppm')
        # With the end of what the program printed (its debug output too,
        # where PELLOR_DEBUG_OUTPUT is set).
        if folder and last_log[0]:
            try:
                with open(last_log[0], errors='replace') as log, open(name + '.log', 'w') as kept:
                    kept.write('%s\n' % what)
                    kept.writelines(log.readlines()[-40:])
            except OSError:
                pass
    return condition


def display_answers():
    return run('xdotool', 'getdisplaygeometry', check=False).returncode == 0


def run_checks(main, argument_counts, usage):
    """Runs a script's checks from its command line and exits 1 when any failed.
    The checks start once the virtual display answers: on a loaded machine it
    can still be coming up when the script starts."""
    if len(sys.argv) not in argument_counts:
        sys.exit(usage)
    if check(wait_until(display_answers, 30.0), 'the display answers'):
        main()
    if failures:
        print('%d check(s) failed' % len(failures))
        sys.exit(1)
    print('all checks passed')


# The programs count the frames (game ticks) they draw and the passes of
# their frame loops, each of which takes the player's input after drawing
# (PELLOR_FRAME_COUNT names the folder: <program>.frames, two eight-byte
# numbers, little-endian), so that a wait can be one of frames, which on a
# loaded machine come slower, rather than of seconds. Every program this
# script starts counts into one folder of its own.
FRAMES_PER_SECOND = 60
FRAME_FOLDER = tempfile.mkdtemp(prefix='pellor-frames-')
atexit.register(shutil.rmtree, FRAME_FOLDER, True)
os.environ['PELLOR_FRAME_COUNT'] = FRAME_FOLDER
# The program last started by Program.start: the one whose frames count
# where no other is named.
last_program = [None]


def frame_count(name=None):
    """(frames, passes) of the named program (by default the one last
    started) in its present run, or None before its first frame."""
    name = name or last_program[0]
    if not name:
        return None
    path = os.path.join(FRAME_FOLDER, name + '.frames')
    try:
        with open(path, 'rb') as f:
            # The program rewrites the count in place: two reads that agree
            # are a whole count.
            read = [f.read(16), os.pread(f.fileno(), 16, 0)]
            while read[0] != read[1]:
                read = [read[1], os.pread(f.fileno(), 16, 0)]
    except OSError:
        return None
    if len(read[0]) != 16:
        return None
    return int.from_bytes(read[0][:8], 'little'), int.from_bytes(read[0][8:], 'little')


def frames(name=None):
    """The frames the program (by default the one last started) has drawn
    in its present run, or None before its first."""
    count = frame_count(name)
    return count and count[0]


# A program that draws no frame for this long has stopped (or waits on
# something that is no frame of its: a search, the disk); a wait of frames
# then counts seconds alone.
FRAME_STALL = 20.0


class FrameProgress:
    """The frames the programs of the script have drawn since a moment (the
    most any one of them drew); a program that started anew in the
    meantime counts from its start."""

    def __init__(self):
        self.last, self.drawn_by = {}, {}
        self.drawn = 0
        self.last_frame_at = None
        self.update(at_start=True)

    def update(self, at_start=False):
        try:
            names = [n[:-len('.frames')] for n in os.listdir(FRAME_FOLDER) if n.endswith('.frames')]
        except OSError:
            names = []
        for name in names:
            now = frames(name)
            if now is None:
                continue
            # A program first seen after the moment started after it.
            last = self.last.get(name, now if at_start else 0)
            if now != last:
                self.last_frame_at = time.monotonic()
            self.drawn_by[name] = self.drawn_by.get(name, 0) + (now - last if now >= last else now)
            self.last[name] = now
        self.drawn = max(self.drawn_by.values(), default=0)
        return self.drawn

    def slow(self, seconds):
        """True while the programs draw, but have drawn fewer frames since
        the moment than they would in the seconds at full speed: a wait of
        those seconds goes on."""
        self.update()
        drawing = self.last_frame_at is not None and time.monotonic() - self.last_frame_at < FRAME_STALL
        return drawing and self.drawn < seconds * FRAMES_PER_SECOND


def wait_frames(count=3, name=None, stall=FRAME_STALL):
    """Waits until the program (by default the one last started) has been
    round its frame loop `count` times more: then what it was given before
    the wait (the pointer moved, a key) has been taken, handled and drawn,
    and is on the screen. False when it drew nothing for `stall` seconds.
    Three passes by default: the one under way may have looked for input
    just before it came, the next takes it and the one after shows what it
    drew for it."""

    def passes():
        count = frame_count(name)
        return count and count[1]

    start = passes()
    since, last = time.monotonic(), start
    while True:
        now = passes()
        if now is not None and start is not None and now < start:
            start = 0   # the program started anew
        if now is not None and start is None:
            start = now
        if now is not None and now - start >= count:
            return True
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= stall:
            return False
        time.sleep(0.01)


def pause(seconds):
    """A moment of the programs' time: at least the seconds, and as many
    frames as the programs draw in them on a quiet machine (as long as they
    draw, and at most SLOWEST times the seconds). For a look that must come
    once the program has had time to act (a light that would have come on,
    a picture that would have changed), and before input that a program
    still settling would pass over."""
    start = time.monotonic()
    progress = FrameProgress()
    time.sleep(seconds)
    while progress.slow(seconds) and time.monotonic() - start < SLOWEST * seconds:
        time.sleep(0.02)


# Input a moment after the screen was last looked at. A state that has just
# shown (a dialog, a card in its slot) may still be settling, and a program
# rightly ignores a click during a motion; a player never clicks within a
# frame of seeing something either. The moment is of frames: a program
# slowed by the machine gets them (up to a few seconds) before the input.
INPUT_AFTER_LOOK = 0.3
INPUT_ACTIONS = {'click', 'key', 'keydown', 'mousedown', 'type'}
last_look = [0.0]
look_progress = [None]


def run(*args, check=True, timeout=20):
    if args and args[0] == 'xdotool' and INPUT_ACTIONS.intersection(args):
        wait = last_look[0] + INPUT_AFTER_LOOK - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        progress = look_progress[0]
        while progress and progress.slow(INPUT_AFTER_LOOK) and time.monotonic() - last_look[0] < 10 * INPUT_AFTER_LOOK:
            time.sleep(0.02)
        look_progress[0] = None
    return subprocess.run(list(args), check=check, timeout=timeout, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)



def release_keys(name):
    """Lets go of the keys of a combination such as "alt+F4". A key that ends
    the program can take its window away before xdotool sends the key-up
    (BadWindow): the X server would then hold the key down, and the next
    program started on the display would take it as a fresh press (a held
    Alt+F4 asks it to quit). Sent to no window, the key-ups always arrive."""
    run('xdotool', 'keyup', *name.split('+'), check=False)

class Picture:
    """A screenshot of the whole screen as RGB rows."""

    def __init__(self, path):
        with open(path, 'rb') as f:
            data = f.read()
        # Binary PPM: "P6", width, height, maximum, one blank, then the pixels.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b'#':
                pos = data.index(b'\n', pos)
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b'P6' or int(fields[3]) != 255:
            raise ValueError('not an 8-bit binary PPM: %r' % fields)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


class ScreenPicture(Picture):
    """The whole screen as the X server hands it over: four bytes a pixel,
    blue first. Read straight from the server, a picture costs a few
    milliseconds where ImageMagick's import costs a quarter of a second of a
    core; polling for states on a small machine starved the programs."""

    def __init__(self, raw, width, height, stride):
        self.width, self.height, self.stride, self.raw = width, height, stride, raw

    def at(self, x, y):
        i = y * self.stride + x * 4
        return (self.raw[i + 2], self.raw[i + 1], self.raw[i])

    def save(self, path):
        rgb = bytearray(self.width * self.height * 3)
        for y in range(self.height):
            row = self.raw[y * self.stride:y * self.stride + self.width * 4]
            line = rgb[y * self.width * 3:(y + 1) * self.width * 3]
            line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
            rgb[y * self.width * 3:(y + 1) * self.width * 3] = line
        with open(path, 'wb') as f:
            f.write(b'P6\n%d %d\n255\n' % (self.width, self.height))
            f.write(rgb)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as its manual lays them out.
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int),
                ('red_mask', ctypes.c_ulong), ('green_mask', ctypes.c_ulong), ('blue_mask', ctypes.c_ulong)]


class _Display:
    """One connection to the X server for the script's screenshots; None
    where the library or the display is missing (then import serves)."""
    connection = None
    tried = False

    @classmethod
    def get(cls):
        if cls.tried:
            return cls.connection
        cls.tried = True
        try:
            x = ctypes.CDLL('libX11.so.6')
        except OSError:
            return None
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # An X error must not end the script: a failed grab returns None.
        cls.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(cls.handler)
        display = x.XOpenDisplay(None)
        if not display:
            return None
        cls.connection = (x, display, x.XDefaultRootWindow(display))
        return cls.connection


def grab_screen():
    """The screen from the X server, or None when it cannot be had."""
    connection = _Display.get()
    if not connection:
        return None
    x, display, root = connection
    width, height = x.XDisplayWidth(display, 0), x.XDisplayHeight(display, 0)
    image = x.XGetImage(display, root, 0, 0, width, height, 0xffffffff, 2)   # ZPixmap
    if not image:
        return None
    try:
        i = image.contents
        if i.bits_per_pixel != 32 or i.byte_order != 0 or i.red_mask != 0xff0000 or i.blue_mask != 0xff:
            return None
        raw = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        return ScreenPicture(raw, i.width, i.height, i.bytes_per_line)
    finally:
        x.XDestroyImage(image)


def screenshot(folder, name='shot'):
    """The whole screen; a named shot is also kept as a PPM file in the folder."""
    path = os.path.join(folder, name + '.ppm')
    picture = grab_screen()
    last_look[0] = time.monotonic()
    look_progress[0] = FrameProgress()
    if picture is None:
        run('import', '-window', 'root', '-depth', '8', path)
        return Picture(path)
    if name != 'shot':
        picture.save(path)
    return picture


def sketch(colour_at, width=800, height=600, columns=100, rows=40):
    """The screen as text for a failing script's log, where no picture is
    kept: '#' dark, 'W' a card's white, 'p' a panel's parchment, and the
    rest by brightness. colour_at(x, y) gives a point's colour."""
    lines = []
    for row in range(rows):
        line = ''
        for column in range(columns):
            r, g, b = colour_at(column * width // columns, row * height // rows)[:3]
            if max(r, g, b) < 60:
                line += '#'
            elif min(r, g, b) > 190 and max(r, g, b) - min(r, g, b) < 25:
                line += 'W'
            elif r > 200 and g > 170 and r - b > 25:
                line += 'p'
            else:
                line += ' .:-=+'[min(5, (r + g + b) // 128)]
        lines.append('     |' + line + '|')
    return '\n'.join(lines)


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


# Waits are generous: on a loaded two-core machine a first frame can take
# seconds; a wait that succeeds returns at once, so only failures take long.
def find_window(name, timeout=30.0):
    """The id of a visible window whose title matches, or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = run('xdotool', 'search', '--onlyvisible', '--name', name, check=False).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.05)
    return None


def window_geometry(window):
    """(x, y, width, height) of a window on the screen."""
    out = run('xdotool', 'getwindowgeometry', '--shell', window).stdout
    values = dict(line.split('=', 1) for line in out.split() if '=' in line)
    return int(values['X']), int(values['Y']), int(values['WIDTH']), int(values['HEIGHT'])


# A wait of seconds lasts as long as the programs take to draw the frames
# of those seconds, as long as they draw, but never more than this many
# times its seconds.
SLOWEST = 5.0


def wait_until(test, timeout=15.0, step=0.1):
    """Waits until the test holds. The timeout is of the programs' frames:
    as many as they draw in those seconds on a quiet machine. A program
    slowed by a loaded machine gets its frames; one that has stopped
    drawing (or none that counts them) gets the seconds alone, and no wait
    lasts more than SLOWEST times its seconds."""
    start = time.monotonic()
    progress = FrameProgress()
    while True:
        if test():
            return True
        waited = time.monotonic() - start
        if waited >= timeout and (waited >= SLOWEST * timeout or not progress.slow(timeout)):
            return test()
        time.sleep(step)


def wait_while_moving(test, progress, stall=30.0, most=150.0, step=0.1):
    """Waits until the test holds while the game moves on: progress() gives
    something of the game that changes as it plays (its cards, its moves
    told). On a loaded machine a game may take long in all, so the wait
    fails once progress() has given the same for `stall` seconds (a game
    that stopped), or after `most` seconds in all (of frames, as
    wait_until's timeout)."""
    start = time.monotonic()
    frames_drawn = FrameProgress()
    last, since = progress(), start
    while time.monotonic() - since < stall:
        waited = time.monotonic() - start
        if waited >= most and (waited >= SLOWEST * most or not frames_drawn.slow(most)):
            break
        if test():
            return True
        now = progress()
        if now != last:
            last, since = now, time.monotonic()
        time.sleep(step)
    return False


def steady(test, hold=1.5, timeout=30.0):
    """Waits until the test has held for a while (mid-deal a hand holds as
    many cards as wanted for a moment too): `hold` seconds, and as many of
    the programs' frames as they draw in them on a quiet machine."""
    since = [None]

    def held():
        if not test():
            since[0] = None
            return False
        since[0] = since[0] or (time.monotonic(), FrameProgress())
        return time.monotonic() - since[0][0] >= hold and not since[0][1].slow(hold)

    return wait_until(held, timeout)


def click_until(screen, point, test, tries=4, wait=5.0):
    """Clicks a point until the test holds. A program rightly ignores a click
    while what was clicked is still settling (a deal, a card on its way, a
    page coming up): on a busy machine the first click can come too early."""
    for _ in range(tries):
        screen.click(point)
        if wait_until(test, wait):
            return True
    return test()


# An open menu's light body (a white card is bluer, a parchment dialog
# darker).
MENU_BODY = (254, 246, 228)


def open_menu(screen, button, entry):
    """Clicks a menu bar button (or an entry that opens a menu beside it)
    until the menu's body shows round the entry to choose next (between
    the letters of the entries: a third of the points looked at is
    enough)."""
    points = [(entry[0] + dx, entry[1] + dy) for dx in (-24, 0, 24) for dy in (-5, 0, 5)]

    def shows():
        picture = screen.shot()
        return sum(near(screen.colour(point, picture), MENU_BODY, 8) for point in points) * 3 >= len(points)

    return click_until(screen, button, shows)


def program_folder(bin_folder, work, name, links):
    """A copy of a program in a folder of the test's own beside links to its
    archives (every ".pod") and to the named folders of its data, so that
    what it writes beside itself lands there."""
    folder = os.path.join(work, 'program')
    os.makedirs(folder)
    for entry in os.listdir(bin_folder):
        source = os.path.join(bin_folder, entry)
        if entry == name:
            shutil.copy2(source, os.path.join(folder, entry))
        elif entry.endswith('.pod') or entry in links:
            os.symlink(source, os.path.join(folder, entry))
    return folder


class Program:
    """One run of a program of the suite, by its file name, from its folder
    with its own user data folder."""

    def __init__(self, name, program_folder, data_home):
        self.name, self.folder, self.data_home = name, program_folder, data_home
        self.process = None
        self.runs = 0

    def path(self):
        return os.path.join(self.folder, self.name)

    def environment(self):
        # Green felt rather than a table background drawn at random: the
        # checks read pixels, and daisies or wood can pass for a card or a box.
        env = dict(os.environ, XDG_DATA_HOME=self.data_home, ALSOFT_DRIVERS='null',
                   PELLOR_TABLE_BACKGROUND='2300107')
        env.pop('SDL_VIDEODRIVER', None)  # the display's own driver
        return env

    def start(self, arguments=()):
        """Starts the program with its arguments; what it prints goes to a
        log of this run."""
        last_program[0] = self.name
        last_log[0] = None
        self.runs += 1
        self.log = os.path.join(self.data_home, 'run-%d.log' % self.runs)
        os.makedirs(self.data_home, exist_ok=True)
        last_log[0] = self.log
        with open(self.log, 'w') as log:
            return subprocess.Popen([self.path()] + list(arguments), env=self.environment(), stdout=log,
                                    stderr=subprocess.STDOUT)

    def explain(self, process):
        """Prints whether the last run still goes, and the end of what it printed."""
        state = 'still running' if process.poll() is None else 'ended with %s' % process.returncode
        print('     the program is %s; the end of its output:' % state)
        with open(self.log, errors='replace') as log:
            for line in log.readlines()[-15:]:
                print('     | ' + line.rstrip())

    def run_without_display(self):
        env = self.environment()
        for name in ('DISPLAY', 'WAYLAND_DISPLAY'):
            env.pop(name, None)
        return subprocess.run([self.path()], env=env, timeout=20,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def wait(self, process, timeout):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None


def stop(*processes):
    """Ends what is still running of the given runs (None is passed over)."""
    for process in processes:
        if process and process.poll() is None:
            process.kill()
            process.wait()


def drag(window, start, end, steps=8):
    """Presses the left button at start (a point of the window), moves to end
    in a few steps, as a hand would, and lets go there."""
    run('xdotool', 'mousemove', '--window', window, str(start[0]), str(start[1]))
    time.sleep(0.1)
    run('xdotool', 'mousedown', '1')
    for k in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * k // steps
        y = start[1] + (end[1] - start[1]) * k // steps
        run('xdotool', 'mousemove', '--window', window, str(x), str(y))
        time.sleep(0.03)
    time.sleep(0.1)
    run('xdotool', 'mouseup', '1')


# The Games menu opens upward from the menu bar, so an entry's place depends
# on how many games are listed below it. The games the program registers, in
# the menu's order (the registry's rows), as the program itself lists them:
# "pellor-card-games --list-games" prints "<number> <family>" for each line of
# its game table, and a game is named by its family's folder ('gin').
registered_games = []


def games_menu_order():
    """The program's games in the Games menu's order; the program's folder is
    the script's first argument."""
    if not registered_games:
        if len(sys.argv) < 2:
            sys.exit('the first argument is the folder of pellor-card-games')
        listed = run(os.path.join(os.path.abspath(sys.argv[1]), 'pellor-card-games'), '--list-games').stdout
        registered_games.extend(line.split()[1] for line in listed.splitlines() if line.strip())
    return tuple(registered_games)


GAMES_MENU_LAST = (84, 534)   # the last entry, on the 800x600 screen
GAMES_MENU_ROW = 22


# The Games menu's first entry, above the registered games, starts Pellor
# Casino: games_menu_item('casino') is where it shows.
GAMES_MENU_FIRST = ('casino',)


# At a table the Games menu holds Main Menu over the rest and stands taller
# than the room above the menu bar: its top keeps to the screen's top, and
# every entry shows this much lower than on the main screen.
GAMES_MENU_TABLE_SHIFT = 15


def games_menu_item(name, at_table=False):
    """Where the Games menu shows a game's entry on the 800x600 screen (at a
    table, or on the main screen)."""
    order = GAMES_MENU_FIRST + games_menu_order()
    below = len(order) - 1 - order.index(name)
    shift = GAMES_MENU_TABLE_SHIFT if at_table else 0
    return (GAMES_MENU_LAST[0], GAMES_MENU_LAST[1] - GAMES_MENU_ROW * below + shift)


# The getting-started page at a game's start, centred on the 800x600 screen
# (440 x 392 from (180, 104)): a point of bare parchment right of the game's
# tips, above the row of buttons, and its Play button.
GETTING_STARTED = (600, 404)
GETTING_STARTED_PLAY = (356, 463)


# The Games menu's Tutorials entry stands over the games; its menu opens
# level with it and lists the games that have a lesson, in the registry's
# order: the one list to change as lessons arrive.
TUTORIALS_MENU_ORDER = ('Bridge', 'Canasta', 'Gin Rummy', 'Hearts', 'Spades')


def tutorials_menu_item(at_table=False):
    """Where the Games menu shows its Tutorials entry on the 800x600 screen."""
    return (84, games_menu_item(games_menu_order()[0], at_table)[1] - 52)


def tutorial_menu_item(name, at_table=False):
    """Where the Tutorials menu shows a game's lesson on the 800x600 screen."""
    return (260, tutorials_menu_item(at_table)[1] + 6 + GAMES_MENU_ROW * TUTORIALS_MENU_ORDER.index(name))


# The environment dialog (520 x 428) centred on the 800x600 screen, and the
# tops of its slider groups: the chattiness and the game speed. Each ruler
# stands below its group's title, 20 pixels high, with a 14-pixel thumb that
# travels from 2 pixels left of the ruler to 198 right of it.
ENVIRONMENT_AT = ((800 - 520) // 2, (600 - 428) // 2)
ENVIRONMENT_CHATTINESS_Y = 71
ENVIRONMENT_SPEED_Y = 161


def environment_slider_point(group_y, value, maximum=10):
    """Where a click on an environment slider (its group's top group_y in the
    dialog) puts its thumb at value. A click puts the thumb's left edge a
    thumb's width left of it, and the value is that edge's share of the
    travel: the point aims at the middle of the value's share."""
    ruler_x, ruler_y, ruler_height = 281, group_y + 22, 20
    start, end, thumb = ruler_x - 2, ruler_x + 198, 14
    length = end - start + 1
    left = start + min(length - 1, max(0, round((value + 0.5) * length / maximum) - 1))
    return (ENVIRONMENT_AT[0] + left + thumb, ENVIRONMENT_AT[1] + ruler_y + ruler_height // 2)


def changed_share(screen, points, before, picture):
    """The share of the points whose colour in the picture is no longer near
    the colour they had before."""
    return sum(not near(screen.colour(p, picture), was, 40) for p, was in zip(points, before)) / max(len(points), 1)


def escape_ends_lesson(screen, points, timeout=10.0):
    """Presses Escape during a lesson; True once the lesson's strip has gone
    from round the points (its Next button among them). What the menu bar
    shows there instead, the reward notice's light well, is as light as
    the strip, so a patch round each point is watched for a change of its
    picture (the button's label and arrow, the notice's words) rather than
    for a shade."""
    patch = [(x + dx, y + dy) for x, y in points for dx in range(-30, 31, 3) for dy in range(-6, 7, 3)
             if 0 <= x + dx < 800 and 0 <= y + dy < 600]
    picture = screen.shot()
    before = [screen.colour(p, picture) for p in patch]
    screen.key('Escape')

    def changed():
        return changed_share(screen, patch, before, screen.shot()) >= 0.1

    # (A second look a moment later: the button's own glow fading is no end.)
    return wait_until(changed, timeout) and (pause(1.0) or changed())
