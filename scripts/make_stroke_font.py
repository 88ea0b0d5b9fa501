#!/usr/bin/env python3
"""Builds the project's stroke font for DXF texts from the public Hershey Roman Simplex font
(Debian package hershey-fonts-data) and adds the German and technical characters it lacks
(Ä Ö Ü ä ö ü ß ° ± ² ³ € and the diameter sign ⌀) as strokes of our own.

The output is a C++ source holding the font file (layout in docs/file-formats.md):
    scripts/make_stroke_font.py > src/bldmodel/cadkit/stroke_font_data.cpp
    clang-format -i src/bldmodel/cadkit/stroke_font_data.cpp
"""
import math
import struct
import sys

SOURCE = "/usr/share/hershey-fonts/rowmans.jhf"
BASELINE = 9  # Hershey rows grow downwards; the base line of Roman Simplex lies at row 9

# Element kinds of the file.
MOVE = 3  # pen up to (x, y), two signed bytes
DRAW = 2  # pen down to (x, y), two signed bytes
ADVANCE = 4  # the character's advance, one unsigned byte
END = 12  # end of the character

# The slots above the code page's 256 hold signs that it lacks.
DIAMETER = 256
NAMES = {0x80: "EUR", DIAMETER: "DIAMETER"}


def read_hershey(path):
    """The glyphs of the file in order: (left, right, strokes), strokes as lists of (x, y)."""
    text = open(path, encoding="ascii").read().replace("\r", "")
    records, current = [], ""
    # A record may wrap onto further lines; it is complete once it holds all its pairs.
    for line in text.split("\n"):
        current += line
        if len(current) >= 8 and len(current) - 8 >= 2 * int(current[5:8]):
            records.append(current)
            current = ""
    glyphs = []
    for r in records:
        count = int(r[5:8])
        data = r[8 : 8 + 2 * count]
        left, right = ord(data[0]) - ord("R"), ord(data[1]) - ord("R")
        strokes, stroke = [], []
        for i in range(2, len(data), 2):
            pair = data[i : i + 2]
            if pair == " R":
                if stroke:
                    strokes.append(stroke)
                stroke = []
                continue
            x, y = ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")
            stroke.append((x - left, BASELINE - y))
        if stroke:
            strokes.append(stroke)
        glyphs.append((0, right - left, strokes))
    return glyphs


def dots(x1, x2, y):
    """Two umlaut dots as short strokes."""
    return [[(x1, y), (x1 + 1, y), (x1 + 1, y + 1), (x1, y + 1), (x1, y)],
            [(x2, y), (x2 + 1, y), (x2 + 1, y + 1), (x2, y + 1), (x2, y)]]


def shifted(strokes, dx, dy, scale=1.0):
    return [[(round(x * scale + dx), round(y * scale + dy)) for x, y in s] for s in strokes]


def add_own(font):
    capital_top = 21
    for base, code in (("A", 0xC4), ("O", 0xD6), ("U", 0xDC)):
        _, adv, strokes = font[ord(base)]
        font[code] = (0, adv, strokes + dots(adv // 2 - 4, adv // 2 + 2, capital_top + 2))
    for base, code in (("a", 0xE4), ("o", 0xF6), ("u", 0xFC)):
        _, adv, strokes = font[ord(base)]
        font[code] = (0, adv, strokes + dots(adv // 2 - 4, adv // 2 + 2, 16))
    # Sharp s: a stem rising into two bows on the right.
    font[0xDF] = (0, 19, [[(4, 0), (4, 17), (5, 20), (7, 21), (10, 21), (12, 20), (13, 18), (13, 16), (12, 14),
                           (9, 12), (12, 11), (14, 9), (15, 6), (14, 3), (12, 1), (10, 0), (7, 0)]])
    # Degree: a small ring at the top.
    font[0xB0] = (0, 12, [[(4, 21), (2, 19), (2, 17), (4, 15), (6, 15), (8, 17), (8, 19), (6, 21), (4, 21)]])
    # Plus-minus: a plus standing on a bar.
    font[0xB1] = (0, 16, [[(8, 18), (8, 8)], [(3, 13), (13, 13)], [(3, 4), (13, 4)]])
    # Diameter: a ring of the height of small letters, struck through from lower left to upper right.
    ring = [(round(10 + 7 * math.cos(2 * math.pi * i / 16)), round(7 + 7 * math.sin(2 * math.pi * i / 16)))
            for i in range(17)]
    font[DIAMETER] = (0, 20, [ring, [(2, -1), (18, 15)]])
    # Superscript two and three: the digits at 60 % raised to the capital top.
    for digit, code in (("2", 0xB2), ("3", 0xB3)):
        _, adv, strokes = font[ord(digit)]
        font[code] = (0, round(adv * 0.6), shifted(strokes, 0, 9, 0.6))
    # Euro: a C with two bars, at the Windows-1252 code 0x80.
    font[0x80] = (0, 20, [[(16, 18), (14, 20), (11, 21), (9, 21), (6, 20), (4, 17), (3, 13), (3, 8), (4, 4), (6, 1),
                           (9, 0), (11, 0), (14, 1), (16, 3)], [(1, 13), (12, 13)], [(1, 9), (12, 9)]])


def block(slot, name, advance, strokes):
    elements = [struct.pack("<hB7x", ADVANCE, advance)]
    for s in strokes:
        elements.append(struct.pack("<hbb6x", MOVE, *s[0]))
        for p in s[1:]:
            elements.append(struct.pack("<hbb6x", DRAW, *p))
    elements.append(struct.pack("<h8x", END))
    header = struct.pack("<hh32shhh4xh", 0, slot, name.encode("latin-1")[:31], 21, 0, advance, len(elements))
    return header + b"".join(elements)


def main():
    hershey = read_hershey(SOURCE)
    font = {32 + i: g for i, g in enumerate(hershey[:95])}
    add_own(font)
    out = b"".join(block(code, NAMES.get(code, chr(code)), g[1], g[2]) for code, g in sorted(font.items()))
    sys.stdout.write("// Generated by scripts/make_stroke_font.py from the Hershey Roman Simplex font; do not edit.\n")
    sys.stdout.write('#include "bldmodel/cadkit/stroke_font.h"\n\nnamespace cadkit {\n\nnamespace {\n')
    sys.stdout.write("const unsigned char kFile[] = {\n")
    for i in range(0, len(out), 24):
        sys.stdout.write("    " + ", ".join(str(b) for b in out[i : i + 24]) + ",\n")
    sys.stdout.write("};\n}  // namespace\n\n")
    sys.stdout.write("QByteArrayView builtinStrokeFontFile() {\n")
    sys.stdout.write("    return QByteArrayView(reinterpret_cast<const char*>(kFile), sizeof kFile);\n}\n\n")
    sys.stdout.write("}  // namespace cadkit\n")


if __name__ == "__main__":
    main()
