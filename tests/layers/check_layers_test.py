#!/usr/bin/env python3
"""The layering check passes on the source tree and catches an upward include
planted in a copy of its folders."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def tree(files):
    root = tempfile.mkdtemp()
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return root


SOUND = {
    "host/host.h": "",
    "kivlib/platform/archive.cpp": '#include "host/host.h"\n',
    "kivlib/kivroom.cpp": '#include "kivlib/platform/archive.h"\n',
    "shell/shell.cpp": '#include "kivlib/kivroom.h"\n',
    "Card/cardshell.cpp": '#include "Shared/mainnavigation.h"\n#include "shell/shell.h"\n',
    "Card/hearts/heartsstate.cpp": '#include "Card/card.h"\n#include "Card/hearts/heartsai.h"\n',
    "Card/hearts/heartsai.h": '#include "Card/oldcardcode.h"\n',
    "Card/hearts/room/heartsroom.cpp": '#include "Card/cardroom.h"\n',
    "casino/blackjack/blackjackstate.cpp": '#include "Card/card.h"\n#include "casino/blackjack/casinobet.h"\n',
    "casino/blackjack/blackjackai.h": '#include "kivlib/platform/money.h"\n',
    "casino/blackjack/room/betareadisplay.cpp": '#include "shell/room.h"\n#include "Card/carddisplay.h"\n'
                                                 '#include "casino/casinoshell.h"\n',
    "casino/casinoshell.cpp": '#include "casinoShell/casinolists.h"\n#include "Card/cardroom.h"\n',
    "casinoShell/casinolists.cpp": '#include "shell/shell.h"\n#include "Card/oldcard.h"\n',
    "bonus/engine/display.cpp": '#include "kivlib/platform/window.h"\n',
    "tools/demo/demo.cpp": '#include "tools/common/stubshell.h"\n#include "shell/shell.h"\n',
}

PLANTED = [
    ("kivlib/platform/archive.cpp", '#include "shell/util.h"\n'),
    ("kivlib/platform/window.cpp", '#include "kivlib/kivshell.h"\n'),
    ("host/files.cpp", '#include "kivlib/platform/osutil.h"\n'),
    ("shell/room.cpp", '#include "Card/cardroom.h"\n'),
    ("kivlib/kivshell.cpp", '  #  include "Shared/mainnavigation.h"\n'),
    ("Card/hearts/heartsai.cpp", '#include "shell/util.h"\n'),
    ("Card/hearts/heartsdisplay.h", '#include "Card/cardroom.h"\n'),
    ("Card/hearts/heartsstate.h", '#include "Card/hearts/room/heartsshellhooks.h"\n'),
    ("Card/hearts/heartsrules.cpp", '#include "Card/oldcard.h"\n'),
    ("casino/blackjack/blackjackai.cpp", '#include "shell/room.h"\n'),
    ("casino/blackjack/blackjackstate.h", '#include "casino/blackjack/room/betareadisplay.h"\n'),
    ("casino/blackjack/casinobet.cpp", '#include "Card/carddisplay.h"\n'),
    ("casino/blackjack/blackjackai.h", '#include "Card/spades/spadesai.h"\n'),
    ("casinoShell/casinolists.cpp", '#include "casino/casinoshell.h"\n'),
    ("casinoShell/commandline.cpp", '#include "Card/cardshell.h"\n'),
    ("casino/casinoshell.cpp", '#include "Card/cardshell.h"\n'),
    ("casino/casinoshell.cpp", '#include "Shared/mainnavigation.h"\n'),
    ("casino/blackjacksetuproom.cpp", '#include "Card/hearts/room/heartsroom.h"\n'),
    ("casino/blackjack/room/betareadisplay.cpp", '#include "Card/cardshell.h"\n'),
    ("casino/blackjack/room/betareadisplay.cpp", '#include "Card/carddescriptor.h"\n'),
    ("bonus/game/level.cpp", '#include "kivlib/kivroom.h"\n'),
    ("shell/tools.cpp", '#include "tests/support/stubshell.h"\n'),
    ("tools/demo/demo.cpp", '#include "support/stubshell.h"\n'),
]

failures = 0


def expect(condition, what):
    global failures
    if not condition:
        failures += 1
        print("FAILED:", what)


expect(run(SOURCE).returncode == 0, "the source tree keeps its layers:\n" + run(SOURCE).stdout)
expect(run(tree(SOUND)).returncode == 0, "a sound tree passes")
for rel, line in PLANTED:
    files = dict(SOUND)
    files[rel] = files.get(rel, "") + line
    result = run(tree(files))
    expect(result.returncode == 1 and rel in result.stdout, f"the planted include in {rel} is caught")
sys.exit(1 if failures else 0)
