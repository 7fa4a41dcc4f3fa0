#!/usr/bin/env python3
"""Packs PNG icons into one Windows .ico (each image kept as PNG, which Windows reads since Vista):
the icon Explorer, the Start menu and the taskbar show for kotonohamaru.exe.
   ico.py OUT.ico 16.png 32.png ... 256.png"""
import struct
import sys

out, pngs = sys.argv[1], sys.argv[2:]
images = [open(p, "rb").read() for p in pngs]
entries, offset = [], 6 + 16 * len(images)
for data in images:
    width, height = struct.unpack(">II", data[16:24])
    # A side of 256 is written as 0.
    entries.append(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset))
    offset += len(data)
with open(out, "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, len(images)))
    f.write(b"".join(entries))
    f.write(b"".join(images))
