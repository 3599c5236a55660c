#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Scales a native-size snapshot (640x200, 320x200) to the 4:3 shape of the monitor it was made for,
640x480, as the window shows it: whole-pixel widening and a threefold stretch of every scan line
by repetition, then a linear fit to 480 lines. `png_to_4x3.py IN.png OUT.png`."""
import sys
import zlib
import struct
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from compare_snapshots import png_pixels  # noqa: E402

OUT_W, OUT_H, PRE = 640, 480, 3


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    width, height, rows = png_pixels(Path(sys.argv[1]))
    fx = OUT_W // width
    wide = [[px for px in row for _ in range(fx)] for row in rows]
    tall = [row for row in wide for _ in range(PRE)]
    scale = len(tall) / OUT_H
    raw = bytearray()
    for j in range(OUT_H):
        s = max(0.0, (j + 0.5) * scale - 0.5)
        a = min(int(s), len(tall) - 1)
        b = min(a + 1, len(tall) - 1)
        t = s - a
        raw.append(0)
        for pa, pb in zip(tall[a], tall[b]):
            raw.extend(round(ca + (cb - ca) * t) for ca, cb in zip(pa, pb))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", OUT_W, OUT_H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    Path(sys.argv[2]).write_bytes(png)


if __name__ == "__main__":
    main()
