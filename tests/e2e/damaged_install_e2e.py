#!/usr/bin/env python3
"""End-to-end test of a damaged install on an X display (run it under
xvfb-run): pellor-card-games started beside a copy of its folder without
"Pellor Card Games.pod", and again with "l8n-en.pod" cut short, and
pellor-casino without "Pellor Casino.pod", show a message naming the file,
end with exit code 1 once it is dismissed, and open no game window; and
selvo-solitaire without its dictionary "DICTIONARY/Data0.dat" shows its
"Alert" (the resources are invalid, naming the file), then a second one
(the program cannot start), writes the file's name in its log and ends with
exit code 1 once both are answered.

Usage: damaged_install_e2e.py <build/bin folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2elib import check, run, run_checks, wait_until  # noqa: E402

LANGUAGE_ARCHIVE = 'l8n-en.pod'
# Each program: its file, its product name and its main archive.
CARD_GAMES = ('pellor-card-games', 'Pellor Card Games', 'Pellor Card Games.pod')
CASINO = ('pellor-casino', 'Pellor Casino', 'Pellor Casino.pod')


def window_named(title):
    """The id of a window with exactly this title, or None. SDL's message box
    is a bare X window that xdotool's search passes over; xwininfo lists it."""
    tree = run('xwininfo', '-root', '-tree', check=False).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"%s":' % title):
            return fields[0]
    return None


def make_program_folder(bin_folder, folder, program, leave_out, cut=None):
    """A copy of the program beside links to its data, without one archive,
    or with a copy of it cut to a number of bytes."""
    os.makedirs(folder)
    for name in os.listdir(bin_folder):
        source = os.path.join(bin_folder, name)
        target = os.path.join(folder, name)
        if name == program:
            shutil.copy2(source, target)
        elif name == leave_out:
            if cut is not None:
                with open(source, 'rb') as f:
                    data = f.read(cut)
                with open(target, 'wb') as f:
                    f.write(data)
        elif name.endswith('.pod') or name in ('music', 'characters', 'streams'):
            os.symlink(source, target)


def start_damaged(bin_folder, work, label, program, leave_out, cut=None):
    name, product, _ = program
    caption = product + ' Cannot Start'
    folder = os.path.join(work, label)
    make_program_folder(bin_folder, folder, name, leave_out, cut)
    data_home = os.path.join(work, label + '-data')
    os.makedirs(data_home)
    env = dict(os.environ, XDG_DATA_HOME=data_home, ALSOFT_DRIVERS='null')
    env.pop('SDL_VIDEODRIVER', None)
    box = None
    process = subprocess.Popen([os.path.join(folder, name)], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        wait_until(lambda: window_named(caption) is not None, timeout=30.0)
        box = window_named(caption)
        if check(box is not None, '%s: the message window "%s" appears' % (label, caption)):
            check(window_named(product) is None, '%s: no game window opens' % label)
            # Enter answers the box's one button.
            run('xdotool', 'windowfocus', '--sync', box, check=False)
            run('xdotool', 'key', '--clearmodifiers', 'Return', check=False)
        code = process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = None
    stderr = process.stderr.read()
    check(code == 1, '%s: the program ends with exit code 1 (%s)' % (label, code))
    if code != 1 or box is None:
        print('     what it printed: ' + stderr[-600:].replace('\n', '\n     | '))


SELVO = 'selvo-solitaire'
SELVO_DATA = ('800x600', 'OGG', 'SOUNDS')
SELVO_DICTIONARY = 'Data0.dat'
SELVO_LOG = os.path.join('Selvo Solitaire', 'PELLOR_SELVO_SOLITAIRE.HTML')


def alert_shown():
    """The id and geometry of the "Alert" window shown, or None (a box that
    follows another may get the same id: its size tells them apart)."""
    tree = run('xwininfo', '-root', '-tree', check=False).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"Alert":'):
            return fields[0], fields[1].split(')', 1)[-1].split()[0]
    return None


def answer_alert(seen, label, what):
    """Waits for an "Alert" window other than those already seen, and
    answers it with Enter; says whether one came."""
    wait_until(lambda: alert_shown() not in seen | {None}, timeout=30.0)
    box = alert_shown()
    if not check(box not in seen | {None}, '%s: %s' % (label, what)):
        return False
    seen.add(box)
    run('xdotool', 'windowfocus', '--sync', box[0], check=False)
    run('xdotool', 'key', '--clearmodifiers', 'Return', check=False)
    return True


def selvo_without_dictionary(bin_folder, work):
    label = 'selvo-without-dictionary'
    folder = os.path.join(work, label)
    os.makedirs(os.path.join(folder, 'DICTIONARY'))
    shutil.copy2(os.path.join(bin_folder, SELVO), folder)
    for name in SELVO_DATA:
        os.symlink(os.path.join(bin_folder, name), os.path.join(folder, name))
    for name in os.listdir(os.path.join(bin_folder, 'DICTIONARY')):
        if name != SELVO_DICTIONARY:
            os.symlink(os.path.join(bin_folder, 'DICTIONARY', name), os.path.join(folder, 'DICTIONARY', name))
    data_home = os.path.join(work, label + '-data')
    os.makedirs(data_home)
    env = dict(os.environ, XDG_DATA_HOME=data_home, ALSOFT_DRIVERS='null')
    env.pop('SDL_VIDEODRIVER', None)
    process = subprocess.Popen([os.path.join(folder, SELVO)], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    code = None
    try:
        seen = set()
        if answer_alert(seen, label, 'the "Alert" that the resources are invalid appears'):
            answer_alert(seen, label, 'then the "Alert" that the program cannot start')
        code = process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    stderr = process.stderr.read()
    check(code == 1, '%s: the program ends with exit code 1 (%s)' % (label, code))
    try:
        with open(os.path.join(data_home, SELVO_LOG), errors='replace') as f:
            log = f.read()
    except OSError:
        log = ''
    check('DICTIONARY/Data0.dat' in log, '%s: its log names the missing file' % label)
    if code != 1:
        print('     what it printed: ' + stderr[-600:].replace('\n', '\n     | '))


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='pellor-damaged-e2e-')
    try:
        start_damaged(bin_folder, work, 'without-main-archive', CARD_GAMES, CARD_GAMES[2])
        start_damaged(bin_folder, work, 'language-archive-cut', CARD_GAMES, LANGUAGE_ARCHIVE, cut=8000)
        start_damaged(bin_folder, work, 'casino-without-its-archive', CASINO, CASINO[2])
        selvo_without_dictionary(bin_folder, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    run_checks(main, (2,), __doc__)
