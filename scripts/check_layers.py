#!/usr/bin/env python3
"""Keeps the layers pointing one way: host <- kivlib/platform <- kivlib <-
shell <- Shared, Card; shell and the card model and card room <- casinoShell
<- casino (and bonus/ on what it may use). Every source
file may include only the folders its own folder builds on; a game family's
rules files (Card/<family>/*, not its room/ folder) only the platform
layer, the card model and their own family's rules. The tools include no
test code.

Usage: check_layers.py [source root]. Prints every upward include and exits
with 1 when there is one."""
import os
import re
import sys

ENGINE = ["host", "kivlib/platform", "kivlib", "shell"]
# The card games' card model and card room that Pellor Casino builds on, by
# header: never the card games' shell, their families or the main screen.
CARD_ROOM = ["Card/card.h", "Card/cardtext.h", "Card/oldcardcode.h", "Card/cardroom.h", "Card/carddisplay.h",
             "Card/cardtutorial.h", "Card/oldcard.h"]
# What each folder may include besides itself (the longest matching folder
# rules a file).
ALLOWED = {
    "host": [],
    "kivlib/platform": ["host"],
    "kivlib": ["host", "kivlib/platform"],
    "shell": ["host", "kivlib/platform", "kivlib"],
    # The main navigation is a card room; the card-games shell makes it.
    "Shared": ENGINE + ["Card"],
    "Card": ENGINE + ["Shared"],
    # Pellor Casino: its shell's answers and tables, then the program (its
    # shell, rooms and game families) on them.
    "casinoShell": ENGINE + CARD_ROOM,
    "casino": ENGINE + CARD_ROOM + ["casinoShell"],
    "bonus": ["host", "kivlib/platform"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
KNOWN = sorted(list(ALLOWED) + ["tests", "tools", "bench", "data"], key=len, reverse=True)


def folder_of(path):
    """The layer folder a path belongs to, or None for one outside them."""
    for folder in KNOWN:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def allowed_for(rel):
    folder = folder_of(rel)
    if folder is None or folder not in ALLOWED:
        return None
    allowed = [folder] + ALLOWED[folder]
    parts = rel.split("/")
    if folder == "Card" and len(parts) == 3:
        # Window-free rules (Card/<family>/*, not its room/ folder): the
        # platform layer, the root object, the card model (the card codes,
        # their texts' fields and the older model's window-free numbers,
        # never its actors and decks),
        # the family's own rules (never its room side).
        return ["host", "kivlib/platform", "kivlib/kivobject.h", "Card/card.h", "Card/cardtext.h",
                "Card/oldcardcode.h", "Card/" + parts[1] + "/"], True
    if folder == "casino" and len(parts) == 3:
        # The casino's window-free rules (casino/<family>/*) keep the card
        # games' rule: the platform layer, the root object, the card model
        # and their own family's rules.
        return ["host", "kivlib/platform", "kivlib/kivobject.h", "Card/card.h", "Card/cardtext.h",
                "casino/" + parts[1] + "/"], True
    return allowed, False


def includes(root, top):
    """(file relative to root, line number, included path) of every include
    with a folder in the sources below root/top."""
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and "/" in m.group(1):  # not a file beside it
                        yield rel, number, m.group(1)


def check(root):
    faults = []
    for top in ALLOWED:
        for rel, number, target in includes(root, top):
            if folder_of(rel) != top:
                continue  # a deeper layer folder checks it (kivlib/platform)
            rules = allowed_for(rel)
            if rules is None:
                continue
            allowed, exact = rules
            if exact:
                ok = any(target == a or target.startswith(a if a.endswith("/") or a.endswith(".h") else a + "/")
                         for a in allowed)
                ok = ok and "/room/" not in target
            else:
                tfolder = folder_of(target)
                ok = (tfolder is None and not target.startswith(("tests/", "tools/")) or tfolder in allowed
                      or target in allowed)
            if not ok:
                faults.append(f"{rel}:{number}: includes {target}, above its layer")
    # The tools build on the program's code, never on its tests.
    for rel, number, target in includes(root, "tools"):
        if target.startswith(("tests/", "support/")):
            faults.append(f"{rel}:{number}: includes {target}, a test's")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} upward include(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
