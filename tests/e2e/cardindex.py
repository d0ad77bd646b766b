"""Reading cards off the screen by their corner index, for the end-to-end
scripts: a covered card of a fan shows the rank with the suit under it (a
strip 10 wide and 24 high along its left edge) and the rank with the suit
beside it (17 wide and 14 high along its top), as Card/cardfaceindex.h lays
them out. Each card's look there is taken from the face set's own pictures
(pellor-texview draws every cel of the set), and a card on the screen is
the one whose look it matches; it is read only when it matches no other
card nearly as well, the card of the same rank and colour in the other suit
included.
"""

import os
import struct
import subprocess
import tempfile
import zlib

# The boxes of an upright face that a covered card keeps in sight.
BOXES = [(0, 0, 10, 24), (0, 0, 17, 14)]
# The default face set (large index), as the card-games shell names it.
DEFAULT_FACES = 3150140
RANKS = ['2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A']
SUITS = ['C', 'D', 'H', 'S']
# A card read off the screen matches its own look within this much (the
# sum of the colour differences over the boxes' pixels), and every other
# card's by at least as much again.
READ_WITHIN = 4000
APART_BY = 4000


def cel_name(cel):
    """Cels: clubs, diamonds, hearts, spades, each two to ace; then the
    jokers."""
    if cel >= 52:
        return 'Jo' + ('D' if cel == 52 else 'C')
    return RANKS[cel % 13] + SUITS[cel // 13]


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as (width, height, rows of
    (r, g, b))."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError('%s: not an 8-bit RGB(A) PNG without interlace' % path)
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def looks(pixel):
    """The boxes' pixels, read by pixel(x, y) from a card's top-left corner;
    but the card's rounded corner and its edge, which let through what lies
    under the card."""
    return [pixel(x, y) for left, top, right, bottom in BOXES for y in range(max(top, 1), bottom)
            for x in range(max(left, 1), right) if x + y >= 5]


class FaceSet:
    """Every card's look in the boxes, from the set's upright pictures."""

    def __init__(self, bin_folder, faces=DEFAULT_FACES):
        texview = os.path.join(bin_folder, 'pellor-texview')
        tex = os.path.join(bin_folder, '..', 'data', 'card-games', 'loose', '%d.tex' % faces)
        self.looks = []
        with tempfile.TemporaryDirectory(prefix='pellor-faces-') as folder:
            for cel in range(54):
                png = os.path.join(folder, '%d.png' % cel)
                subprocess.run([texview, tex, '-c', str(cel), '-b', '000000', '-o', png], check=True,
                               stdout=subprocess.DEVNULL)
                _, _, rows = read_png(png)
                self.looks.append(looks(lambda x, y: rows[y][x]))

    def read(self, pixel):
        """The card whose corner pixel(x, y) shows (its name), or None when
        its look matches no card, or two cards about as well; with the
        distances to the best and the next best look."""
        seen = looks(pixel)
        distances = sorted((sum(abs(a - b) for p, q in zip(seen, look) for a, b in zip(p, q)), cel)
                           for cel, look in enumerate(self.looks))
        (best, cel), (second, _) = distances[0], distances[1]
        readable = best <= READ_WITHIN and second - best >= APART_BY
        return (cel_name(cel) if readable else None), best, second


def read_fan(screen, picture, faces, corners):
    """The cards at the corners (their top-left points) as read off the
    screen picture, None for any that does not read; with a line of their
    distances for the log."""
    names, notes = [], []
    for x, y in corners:
        name, best, second = faces.read(lambda dx, dy: screen.colour((x + dx, y + dy), picture))
        names.append(name)
        notes.append('%s %d/%d' % (name or '?', best, second))
    return names, ', '.join(notes)
