#!/usr/bin/env python3
"""Compares the pixels of two PNG files (8-bit RGB or RGBA, not interlaced),
as the Linux and the Windows game write them with different encoders:
png_pixels.py A.png B.png prints how many pixels differ, and exits 1 when
any does or the sizes differ. Alpha is left out: a frame is opaque."""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + size]
        at += 12 + size
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise SystemExit(f"{path}: not 8-bit RGB or RGBA without interlace")
        elif tag == b"IDAT":
            idat += chunk
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    out = []
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                line[x] = (line[x] + paeth(a, b, c)) & 255
        prev = line
        out.append([bytes(line[x:x + 3]) for x in range(0, stride, bpp)])
    return width, height, out


def main():
    wa, ha, a = rows(sys.argv[1])
    wb, hb, b = rows(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        return 1
    differ = sum(pa != pb for ra, rb in zip(a, b) for pa, pb in zip(ra, rb))
    print(f"{differ} pixels differ")
    return 1 if differ else 0


sys.exit(main())
