#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Compares two folders written by scripts/snapshots.sh.

Text snapshots, logs and the files a run left behind are compared byte for byte; PNG snapshots are
decoded and compared pixel for pixel (RGB), so that only the picture counts, not its encoding.
Exit 0 when everything is the same, 1 with one line per difference otherwise.
"""
import struct
import sys
import zlib
from pathlib import Path


def png_pixels(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette = 8, b"", None
    width = height = depth = colour = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    bpp = max(1, bits // 8)
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        pixels = []
        if colour == 3 or (colour == 0 and depth < 8):
            per = 8 // depth
            for x in range(width):
                v = (line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1)
                pixels.append(palette[v] if colour == 3 else (v, v, v))
        else:
            for x in range(width):
                px = line[x * bpp:(x + 1) * bpp]
                pixels.append(tuple(px[:3]) if channels >= 3 else (px[0],) * 3)
        rows.append(pixels)
    return width, height, rows


def main():
    a, b = Path(sys.argv[1]), Path(sys.argv[2])
    names = sorted({p.name for p in a.iterdir()} | {p.name for p in b.iterdir()})
    differences = 0
    for name in names:
        pa, pb = a / name, b / name
        if not pa.exists() or not pb.exists():
            print(f"{name}: only in {a if pa.exists() else b}")
            differences += 1
        elif name.endswith(".png"):
            if png_pixels(pa) != png_pixels(pb):
                print(f"{name}: pictures differ")
                differences += 1
        elif pa.read_bytes() != pb.read_bytes():
            print(f"{name}: contents differ")
            differences += 1
    print(f"{len(names)} files compared, {differences} differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
