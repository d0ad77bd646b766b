#!/usr/bin/env python3
"""The README check passes on the tree's README and catches a fault planted
in a copy of it: a script argument its usage does not offer, a script that
is not there, a link that leads nowhere, a program the build does not make,
a credited package the build does not install, a build tree ./play.sh does
not build.

Usage: check_readme_test.py BUILD_FOLDER"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'scripts', 'check_readme.py')
SOURCE = os.path.abspath(os.path.join(HERE, '..', '..'))

# Each planted fault: what replaces what in the README, and a word of the
# fault the check must print.
PLANTED = [
    ('`./play.sh casino`', '`./play.sh chess`', 'chess'),
    ('./test.sh      #', './run.sh      #', 'run.sh'),
    ('(docs/files.md)', '(docs/nothing.md)', 'nothing.md'),
    ('(`pellor-casino`)', '(`pellor-chess`)', 'pellor-chess'),
    ('(`fonts-dejavu-core`)', '(`fonts-nothing-core`)', 'fonts-nothing-core'),
    ('cmake --install build-release', 'cmake --install build-nowhere', 'build-nowhere'),
]


def copy_of(readme):
    """A tree of the scripts and pages the check reads, with this README."""
    root = tempfile.mkdtemp()
    for name in ('play.sh', 'test.sh'):
        shutil.copy2(os.path.join(SOURCE, name), root)
    os.makedirs(os.path.join(root, 'scripts'))
    shutil.copy2(os.path.join(SOURCE, 'scripts', 'deps.sh'), os.path.join(root, 'scripts'))
    for name in ('docs', 'data'):
        os.symlink(os.path.join(SOURCE, name), os.path.join(root, name))
    with open(os.path.join(root, 'README.md'), 'w') as f:
        f.write(readme)
    return root


def run(root, build):
    return subprocess.run([sys.executable, SCRIPT, root, build], capture_output=True, text=True)


def main():
    build = os.path.abspath(sys.argv[1])
    with open(os.path.join(SOURCE, 'README.md')) as f:
        readme = f.read()
    failures = 0
    sound = run(copy_of(readme), build)
    if sound.returncode != 0:
        print('FAIL the README as it is fails the check:\n' + sound.stdout)
        failures += 1
    for old, new, word in PLANTED:
        if old not in readme:
            print('FAIL the README no longer holds %r to plant a fault in' % old)
            failures += 1
            continue
        result = run(copy_of(readme.replace(old, new, 1)), build)
        caught = result.returncode != 0 and word in result.stdout
        print('%s %s caught' % ('ok  ' if caught else 'FAIL', new))
        if not caught:
            print(result.stdout)
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
