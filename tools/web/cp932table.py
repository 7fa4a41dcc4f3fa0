#!/usr/bin/env python3
"""Writes the Japanese Windows code page as C++ tables for the browser build, whose toolkit has no
ICU: Python's own cp932 codec is Microsoft's table (0x817C is U+FF0D, not U+2212). Where the two
differ the tables answer as the Linux build's converter (ICU's "windows-31j") does, so that every
build reads and writes the same bytes: a character of both the NEC-selected IBM extensions
(0xED, 0xEE) and the IBM extensions (0xFA to 0xFC) is written as the latter, as Windows does too;
and the control bytes 0x1A, 0x1C and 0x7F stand for U+001C, U+007F and U+001A.

    cp932table.py OUTPUT.h
"""
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))


def main(out):
    decode = []  # one row of 188 trail bytes per lead byte, 0 where nothing is mapped
    encode = {}
    ibm = {}
    for lead in LEADS:
        row = []
        for trail in TRAILS:
            try:
                ch = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                row.append(0)
                continue
            code = ord(ch)
            row.append(code)
            # Each character is written as one pair of its own: the codec's encoder says which,
            # but for the IBM extensions.
            encode[code] = ch.encode("cp932")
            if 0xFA <= lead <= 0xFC:
                ibm.setdefault(code, bytes([lead, trail]))
        decode.append(row)
    # ICU writes this private-use character, which no pair reads back as, as the numero sign's pair.
    encode[0xF86F] = bytes([0x87, 0x82])
    for code, pair in ibm.items():
        if encode[code][0] in (0xED, 0xEE):
            encode[code] = pair
    with open(out, "w", encoding="ascii") as f:
        f.write("// Made by tools/web/cp932table.py from Python's cp932 codec; do not edit.\n")
        f.write("#pragma once\n#include <cstdint>\n\nnamespace cp932table {\n\n")
        f.write("constexpr int kTrails = %d;\n" % len(TRAILS))
        f.write("// The control bytes read as other control characters: byte, character.\n")
        f.write("constexpr uint8_t kSwapped[3][2] = {{0x1A, 0x1C}, {0x1C, 0x7F}, {0x7F, 0x1A}};\n")
        f.write("// Row of each lead byte 0x80 to 0xFF, or -1.\nconstexpr int8_t kLeadRow[128] = {")
        rows = {lead: i for i, lead in enumerate(LEADS)}
        f.write(",".join(str(rows.get(b, -1)) for b in range(0x80, 0x100)))
        f.write("};\n// Column of each trail byte 0x00 to 0xFF, or -1.\nconstexpr int16_t kTrailColumn[256] = {")
        cols = {t: i for i, t in enumerate(TRAILS)}
        f.write(",".join(str(cols.get(b, -1)) for b in range(256)))
        f.write("};\nconstexpr uint16_t kDecode[%d][%d] = {\n" % (len(LEADS), len(TRAILS)))
        for row in decode:
            f.write("{" + ",".join(str(c) for c in row) + "},\n")
        f.write("};\n// Sorted by character.\nstruct Pair { uint16_t character; uint8_t lead, trail; };\n")
        f.write("constexpr Pair kEncode[%d] = {\n" % len(encode))
        for code in sorted(encode):
            b = encode[code]
            f.write("{%d,%d,%d}," % (code, b[0], b[1]))
        f.write("\n};\n\n} // namespace cp932table\n")


if __name__ == "__main__":
    main(sys.argv[1])
