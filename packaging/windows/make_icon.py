#!/usr/bin/env python3
"""Packs the forge's square PNG icons into one Windows .ico (PNG entries,
which Windows reads since Vista): make_icon.py OUT.ico IN.png..."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG")
    return struct.unpack(">II", png[16:24])


def main():
    out, pngs = sys.argv[1], [open(p, "rb").read() for p in sys.argv[2:]]
    entries, offset = [], 6 + 16 * len(pngs)
    for png in pngs:
        w, h = size_of(png)
        if w > 256 or h > 256:
            raise SystemExit("an icon is at most 256 x 256")
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), offset))
        offset += len(png)
    with open(out, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(pngs)))
        f.write(b"".join(entries))
        f.write(b"".join(pngs))


main()
