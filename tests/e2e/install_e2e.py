#!/usr/bin/env python3
"""End-to-end test of the installed suite on an X display (run it under
xvfb-run): "cmake --install" of the build into a temporary prefix puts the
three programs, and nothing else, in its bin folder, their data in
share/pellor and share/selvo-solitaire, a menu entry for each in
share/applications (valid by desktop-file-validate where it is installed,
its Exec line the prefix's program by its full path) and its icon at every
size in the prefix's hicolor theme. Then, from another current folder with
PATH holding only the prefix's bin and a fresh data home, each entry's Exec
line runs: Pellor Card Games shows its main screen
under the sign-in (not the damaged-install message) with the prefix's seed
faces copied into the player's faces folder, its Games menu starts
the installed Pellor Casino from the prefix, and each program ends with 0
when the player closes it and answers its quit question (leaving no lock
file in the data folder); Pellor Casino
shows its start room with the sign-in; Selvo Solitaire its logo.
First of all the build tree's own program still starts on its main screen;
last, the removal README gives leaves nothing of the programs in the prefix
but the empty folders programs share.

Usage: install_e2e.py <build folder> <cmake>
"""

import configparser
import contextlib
import fcntl
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2elib  # noqa: E402
from e2elib import check, find_window, near, run, run_checks, wait_until  # noqa: E402
import main_navigation_e2e as cards  # noqa: E402
import selvo_e2e as selvo  # noqa: E402
from casino_e2e import SIGNIN_PARCHMENT, pass_setup_wizard  # noqa: E402

PROGRAMS = ('pellor-card-games', 'pellor-casino', 'selvo-solitaire')
SIZES = (16, 32, 48, 64, 128, 256)
PELLOR_DATA = ('Pellor Card Games.pod', 'Pellor Casino.pod', 'l8n-en.pod', 'music', 'streams', 'characters', 'help',
               'FaceCreator')
SELVO_DATA = ('800x600', 'DICTIONARY', 'SOUNDS', 'OGG')
GAMES_MENU = (81, 577)  # the card games' menu bar's second button
# The casino's start room: the baize at its side and the sign-in's parchment.
CASINO_BAIZE_POINT, CASINO_BAIZE = (40, 300), (20, 90, 46)
CASINO_SIGNIN_POINT, CASINO_SIGNIN = (150, 270), (246, 234, 204)
CASINO_PLATE_POINT, CASINO_PLATE = (320, 183), (236, 220, 178)  # under the casino's name


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    return struct.unpack('>II', head[16:24])


def check_tree(prefix):
    bin_folder = os.path.join(prefix, 'bin')
    listed = sorted(os.listdir(bin_folder)) if os.path.isdir(bin_folder) else []
    check(listed == sorted(PROGRAMS), 'bin holds the three programs and no tool or test (%s)' % listed)
    for share, names in (('pellor', PELLOR_DATA), ('selvo-solitaire', SELVO_DATA)):
        missing = [n for n in names if not os.path.exists(os.path.join(prefix, 'share', share, n))]
        check(not missing, 'share/%s holds its data (missing: %s)' % (share, missing))
    validate = shutil.which('desktop-file-validate')
    entries = {}
    for program in PROGRAMS:
        path = os.path.join(prefix, 'share', 'applications', program + '.desktop')
        if not check(os.path.isfile(path), 'the menu entry %s.desktop is installed' % program):
            continue
        if validate:
            result = run(validate, path, check=False)
            check(result.returncode == 0 and not result.stdout.strip(),
                  '%s.desktop passes desktop-file-validate %s' % (program, result.stdout.strip()))
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(path)
        entry = parser['Desktop Entry']
        entries[program] = entry
        check(entry.get('Type') == 'Application' and entry.get('Terminal') == 'false' and
              'CardGame' in entry.get('Categories', '').split(';') and entry.get('StartupWMClass') == program,
              '%s.desktop: an application in the card games, its window class %s' % (program, program))
        # The full path: the desktop lists and starts it whether or not the
        # prefix's bin is on the session's PATH.
        command = shlex.split(entry.get('Exec', ''))
        check(command[:1] == [os.path.join(prefix, 'bin', program)],
              '%s.desktop starts the prefix\'s bin/%s (%s)' % (program, program, entry.get('Exec')))
        icon = entry.get('Icon', '')
        sizes = [n for n in SIZES
                 if png_size(os.path.join(prefix, 'share', 'icons', 'hicolor', '%dx%d' % (n, n), 'apps',
                                          icon + '.png')) == (n, n)]
        check(sizes == list(SIZES), '%s\'s icon "%s" is there at every size (%s)' % (program, icon, sizes))
    return entries


class Installed:
    """Runs of the installed programs: the Exec line of an entry, from a
    folder of the test's own, with only the prefix's bin on PATH."""

    def __init__(self, prefix, work):
        self.prefix, self.work = prefix, work
        self.data_home = os.path.join(work, 'data')
        self.elsewhere = os.path.join(work, 'elsewhere')
        os.makedirs(self.elsewhere)
        self.runs = 0

    def start(self, entry):
        env = {'PATH': os.path.join(self.prefix, 'bin'), 'XDG_DATA_HOME': self.data_home,
               'HOME': self.work, 'ALSOFT_DRIVERS': 'null'}
        for name in ('DISPLAY', 'XAUTHORITY', 'ASAN_OPTIONS', 'LSAN_OPTIONS', 'PELLOR_FRAME_COUNT',
                     'PELLOR_DEBUG_OUTPUT'):
            if name in os.environ:
                env[name] = os.environ[name]
        arguments = shlex.split(entry['Exec'])
        arguments[0] = shutil.which(arguments[0], path=env['PATH']) or arguments[0]
        self.runs += 1
        self.log = os.path.join(self.work, 'run-%d.log' % self.runs)
        with open(self.log, 'w') as log:
            return subprocess.Popen(arguments, cwd=self.elsewhere, env=env, stdout=log, stderr=subprocess.STDOUT)

    def explain(self, process):
        state = 'still running' if process.poll() is None else 'ended with %s' % process.returncode
        print('     the program is %s; the end of its output:' % state)
        with open(self.log, errors='replace') as log:
            for line in log.readlines()[-15:]:
                print('     | ' + line.rstrip())

    def windowed(self, product, ini):
        folder = os.path.join(self.data_home, product)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ini), 'w', newline='') as f:
            f.write('[Settings]\r\nFullScreen=0\r\n')


def wait(process, timeout):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def window_program(window):
    """The executable of the process that shows a window."""
    pid = run('xdotool', 'getwindowpid', window, check=False).stdout.strip()
    try:
        return os.readlink('/proc/%s/exe' % pid)
    except OSError:
        return None


def check_window_class_and_icon(window, program):
    """The window's class is the menu entry's StartupWMClass, and it shows
    the program's own icon."""
    if not shutil.which('xprop'):
        return
    wm_class = run('xprop', '-id', window, 'WM_CLASS', check=False).stdout
    check('"%s"' % program in wm_class, 'the window\'s class is %s (%s)' % (program, wm_class.strip()))
    icon = run('xprop', '-id', window, '_NET_WM_ICON', check=False).stdout
    check('Icon (48 x 48)' in icon or '_NET_WM_ICON(CARDINAL) = 48, 48' in icon,
          'the window shows the program\'s 48-pixel icon')


def build_tree_runs(build, work):
    """The program of the build tree, whose folder is also called bin, reads
    its data beside itself as before."""
    program = e2elib.Program('pellor-card-games', os.path.join(build, 'bin'), os.path.join(work, 'build-data'))
    cards.write_settings(program.data_home, ['FullScreen=0'])
    process = program.start()
    try:
        screen = cards.Screen(work)
        if not check(screen.window is not None, 'the build tree\'s program shows its window'):
            program.explain(process)
            return
        check(screen.wait_for(cards.PANEL, cards.PARCHMENT, 40.0) and screen.shows(cards.TABLE, cards.FELT),
              'it starts on the main screen under the sign-in')
    finally:
        e2elib.stop(process)
        time.sleep(0.5)


def card_games_and_casino(installed, entries):
    installed.windowed('Pellor Card Games', 'Cardgame.ini')
    installed.windowed('Pellor Casino', 'Casino.ini')
    process = installed.start(entries['pellor-card-games'])
    casino = None
    try:
        screen = cards.Screen(installed.work)
        if not check(screen.window is not None, 'the installed Pellor Card Games shows its window'):
            installed.explain(process)
            return
        title = run('xdotool', 'getwindowname', screen.window, check=False).stdout.strip()
        check(title == cards.TITLE, 'its title is "%s", not the damaged-install message ("%s")' % (cards.TITLE, title))
        check(window_program(screen.window) == os.path.join(installed.prefix, 'bin', 'pellor-card-games'),
              'the window is the installed program\'s')
        check_window_class_and_icon(screen.window, 'pellor-card-games')
        if not check(screen.wait_for(cards.PANEL, cards.PARCHMENT, 40.0) and screen.shows(cards.TABLE, cards.FELT),
                     'its main screen shows under the sign-in'):
            installed.explain(process)
            return
        # Start-up seeds the player's faces folder from the prefix's faces.
        shipped = os.path.join(installed.prefix, 'share', 'pellor', 'FaceCreator')
        seeds = sorted(os.listdir(shipped)) if os.path.isdir(shipped) else []
        faces = os.path.join(installed.data_home, 'Pellor Card Games', 'Faces')
        copied = sorted(n for n in os.listdir(faces) if n in seeds) if os.path.isdir(faces) else []
        check(seeds and copied == seeds, 'the seed faces are copied from the prefix (%d of %d)'
              % (len(copied), len(seeds)))
        cards.sign_in(screen, 'Robin')
        check(screen.wait_for(cards.PANEL, cards.CASINO, tolerance=45), 'the player signs in to the main screen')

        # Games > Pellor Casino, the entry above the first game.
        listed = run(os.path.join(installed.prefix, 'bin', 'pellor-card-games'), '--list-games').stdout
        e2elib.registered_games[:] = [line.split()[1] for line in listed.splitlines() if line.strip()]
        first = e2elib.games_menu_item(e2elib.registered_games[0])
        item = (first[0], first[1] - e2elib.GAMES_MENU_ROW)
        if not check(e2elib.open_menu(screen, GAMES_MENU, item), 'the Games menu opens'):
            return
        screen.click(item)
        casino = find_window('^Pellor Casino$', timeout=40)
        if not check(casino is not None, 'Games > Pellor Casino starts the casino'):
            return
        check(window_program(casino) == os.path.join(installed.prefix, 'bin', 'pellor-casino'),
              'the casino started is the prefix\'s bin/pellor-casino (%s)' % window_program(casino))
        check_window_class_and_icon(casino, 'pellor-casino')
        if casino_plays_and_quits(installed, casino, new_player=True):
            check(wait_until(lambda: not run('xdotool', 'search', '--name', '^Pellor Casino$',
                                             check=False).stdout.strip(), 20), 'and its window goes')
        casino = None

        screen.key('alt+F4')
        check(screen.wait_for(cards.PANEL, cards.PARCHMENT), 'closing the card games asks the quit question')
        screen.key('y', closes=True)
        code = wait(process, 15)
        check(code == 0, 'its Yes ends the installed card games with 0 (%s)' % code)
    finally:
        e2elib.stop(process)
        if casino:
            run('xdotool', 'windowkill', casino, check=False)


def casino_plays_and_quits(installed, window, new_player):
    """The casino's start room with the sign-in over it; a new player is
    named, or the one chosen signs in; its quit question's Yes closes it."""
    x, y, _, _ = e2elib.window_geometry(window)

    def shows(point, colour, tolerance=40):
        return near(e2elib.screenshot(installed.work).at(x + point[0], y + point[1]), colour, tolerance)

    def key(name):
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'key', '--window', window, name, check=False)

    # The sign-in's parchment beside the new-player dialog or the chosen
    # player's card.
    if not check(wait_until(lambda: shows(CASINO_BAIZE_POINT, CASINO_BAIZE) and
                            shows(SIGNIN_PARCHMENT, CASINO_SIGNIN), 30),
                 'the casino\'s start room shows with the sign-in over it'):
        return False
    if new_player:
        time.sleep(0.5)
        run('xdotool', 'windowfocus', window, check=False)
        run('xdotool', 'type', '--window', window, '--delay', '60', 'Robin')
        key('Return')
        # A new player meets the setup wizard first.
        pass_setup_wizard(installed.work, window, x, y)
        time.sleep(1.0)
    key('Return')
    if not check(wait_until(lambda: shows(CASINO_PLATE_POINT, CASINO_PLATE) and
                            shows(CASINO_SIGNIN_POINT, CASINO_BAIZE), 15), 'the player signs in to the setup room'):
        return False
    run('xdotool', 'windowfocus', window, check=False)
    run('xdotool', 'key', 'alt+F4', check=False)
    check(wait_until(lambda: not shows(CASINO_PLATE_POINT, CASINO_PLATE, 8)), 'Alt+F4 asks the quit question')
    run('xdotool', 'key', 'y', check=False)
    return True


def casino_alone(installed, entries):
    process = installed.start(entries['pellor-casino'])
    try:
        window = find_window('^Pellor Casino$')
        if not check(window is not None, 'the installed Pellor Casino shows its window'):
            installed.explain(process)
            return
        if casino_plays_and_quits(installed, window, new_player=False):
            code = wait(process, 15)
            check(code == 0, 'the installed casino ends with 0 (%s)' % code)
        else:
            installed.explain(process)
    finally:
        e2elib.stop(process)


def selvo_alone(installed, entries):
    process = installed.start(entries['selvo-solitaire'])
    try:
        window = selvo.settled_window()
        if not check(window is not None, 'the installed Selvo Solitaire shows its window'):
            installed.explain(process)
            return
        screen = selvo.Screen(window, installed.work)
        selvo.logo_and_intro(screen)
        check(wait_until(lambda: selvo.lightness(screen.colour(selvo.QUEST)) > 0, timeout=20),
              'the main menu follows with the name entry')
        time.sleep(1)
        selvo.type_name(window, screen, selvo.PLAYER)
        time.sleep(2)
        if selvo.quit_alert_opens(screen, window):
            screen.click(selvo.YES)
        code = wait(process, 15)
        check(code == 0, 'the quit alert\'s Yes ends the installed Selvo Solitaire with 0 (%s)' % code)
    finally:
        e2elib.stop(process)


@contextlib.contextmanager
def build_manifest(build):
    """The build's install_manifest.txt to this run alone for a while: each
    install writes its list of files there and the removal reads it, and
    runs of this test beside each other on one build tree (the stress
    runner's copies) would remove each other's files. Each run keeps its
    own list (manifest_copy) and puts it back for its removal."""
    with open(os.path.join(build, 'install_e2e.lock'), 'w') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield os.path.join(build, 'install_manifest.txt')


def manifest_copy(prefix):
    return os.path.join(os.path.dirname(prefix), 'install_manifest.txt')


def removal_leaves_nothing(build, cmake, prefix):
    """README's removal, "cmake -P BUILD/uninstall.cmake", takes every file
    the install put in the prefix and the programs' own data folders with
    them; only the folders programs share (bin, the menu entries', the icon
    theme's) stay, empty."""
    with build_manifest(build) as manifest:
        shutil.copy(manifest_copy(prefix), manifest)
        result = subprocess.run([cmake, '-P', os.path.join(build, 'uninstall.cmake')], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=120)
    check(result.returncode == 0, 'the removal runs (%s)' % result.stdout.strip()[-300:])
    left = [os.path.relpath(os.path.join(folder, name), prefix)
            for folder, _, names in os.walk(prefix) for name in names]
    check(not left, 'the removal leaves no file in the prefix (%s)' % left[:5])
    ours = [tree for tree in ('pellor', 'selvo-solitaire') if os.path.exists(os.path.join(prefix, 'share', tree))]
    check(not ours, 'nor a folder of the programs\' own (%s)' % ours)
    shared = ('bin', 'share', 'share/applications', 'share/icons', 'share/icons/hicolor') + tuple(
        'share/icons/hicolor/%dx%d%s' % (n, n, apps) for n in SIZES for apps in ('', '/apps'))
    others = [os.path.relpath(folder, prefix) for folder, _, _ in os.walk(prefix)
              if folder != prefix and os.path.relpath(folder, prefix) not in shared]
    check(not others, 'every folder left is one programs share (%s)' % others[:5])


def main():
    build, cmake = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp(prefix='pellor-install-e2e-')
    try:
        build_tree_runs(build, work)
        prefix = os.path.join(work, 'prefix')
        with build_manifest(build) as manifest:
            result = subprocess.run([cmake, '--install', build, '--prefix', prefix], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True, timeout=300)
            if result.returncode == 0:
                shutil.copy(manifest, manifest_copy(prefix))
        if not check(result.returncode == 0, 'cmake --install fills the prefix'):
            print(result.stdout[-2000:])
            return
        entries = check_tree(prefix)
        if len(entries) != len(PROGRAMS):
            return
        installed = Installed(prefix, work)
        card_games_and_casino(installed, entries)
        casino_alone(installed, entries)
        selvo_alone(installed, entries)
        locks = [name for name in os.listdir(installed.data_home) if name.endswith('.lock')]
        check(not locks, 'the programs, ended by their players, leave no lock file in the data folder (%s)' % locks)
        removal_leaves_nothing(build, cmake, prefix)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (3,), __doc__)
