#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""What a window shows, read back from the X server (Xlib through ctypes, so
the test needs nothing beyond the X libraries SDL already uses).

  window_picture.py size WINDOW            -> "W H"
  window_picture.py blank WINDOW           -> exit 0 when the window shows only one colour
  window_picture.py save WINDOW FILE       -> the picture as a binary PPM
  window_picture.py strokes WINDOW         -> checks that every stroke of the text is equally wide
  window_picture.py same FILE_A FILE_B     -> exit 0 when two saved pictures are the same
  window_picture.py differ FILE_A FILE_B   -> how many points of two saved pictures differ
  window_picture.py pngsize FILE           -> "W H" of a PNG file
"""
import ctypes
import struct
import sys


def grab(window):
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = ctypes.c_ulong()
    px, py = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(px), ctypes.byref(py), ctypes.byref(w),
                   ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    image_pointer = x.XGetImage(display, window, 0, 0, w.value, h.value, 0xFFFFFFFF, 2)   # ZPixmap
    if not image_pointer:
        sys.exit("cannot read the window")
    image = XImage.from_address(image_pointer)
    if image.bits_per_pixel != 32:
        sys.exit("unexpected pixel size %d" % image.bits_per_pixel)
    raw = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    rows = []
    for y in range(image.height):
        line = raw[y * image.bytes_per_line:y * image.bytes_per_line + 4 * image.width]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
    return rows


def save(rows, name):
    with open(name, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            out.write(bytes(c for pixel in row for c in pixel))


def load(name):
    with open(name, "rb") as f:
        data = f.read()
    header = data.split(b"\n", 1)
    _, w, h, _ = header[0].split()
    w, h = int(w), int(h)
    body = header[1]
    return [[tuple(body[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def luminance(pixel):
    r, g, b = pixel
    return (2 * r + 5 * g + b) / 8.0


def strokes(rows):
    """Vertical strokes (runs across a line) must all be whole multiples of the
    across scale; horizontal strokes (runs down a column) must each cover the
    same height per point, counting a blended edge by its share of the ink."""
    height, width = len(rows), len(rows[0])
    lum = [[luminance(p) for p in row] for row in rows]
    background = min(min(row) for row in lum)
    ink = max(max(row) for row in lum)
    if ink - background < 60:
        sys.exit("no text to measure")
    cut = (ink + background) / 2
    across = {}
    for y in range(height):
        run = 0
        for x in range(width + 1):
            if x < width and lum[y][x] > cut:
                run += 1
            elif run:
                across[run] = across.get(run, 0) + 1
                run = 0
    scale_x = min(across)
    uneven = {length: n for length, n in across.items() if length % scale_x}
    down = []
    for x in range(width):
        run = []
        for y in range(height + 1):
            level = 0.0 if y == height else lum[y][x] - background
            if level > 2:
                run.append(level)
            elif run:
                # Each run against its own colour: a blended edge counts by its share.
                down.append(sum(run) / max(run))
                run = []
    scale_y = height / 200.0
    off = [d for d in down if d > 0.5 * scale_y and abs(d / scale_y - round(d / scale_y)) > 0.3]
    print("across: stroke widths %s (scale %d); down: %d runs, %d off the %.2f grid" %
          (sorted(across), scale_x, len(down), len(off), scale_y))
    if uneven:
        sys.exit("strokes of uneven width across: %s" % uneven)
    if len(off) > len(down) // 50:
        sys.exit("strokes of uneven height: %s" % off[:10])


def main():
    command = sys.argv[1]
    if command == "pngsize":
        with open(sys.argv[2], "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit("not a PNG")
        print("%d %d" % struct.unpack(">II", head[16:24]))
        return
    if command in ("same", "differ"):
        a, b = load(sys.argv[2]), load(sys.argv[3])
        if len(a) != len(b) or len(a[0]) != len(b[0]):
            sys.exit("sizes differ: %dx%d and %dx%d" % (len(a[0]), len(a), len(b[0]), len(b)))
        differ = sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb)
        if command == "differ":
            print(differ)
        elif differ > len(a) * len(a[0]) // 500:   # a blinking cursor at most
            sys.exit("%d points differ" % differ)
        return
    rows = grab(int(sys.argv[2], 0))
    if command == "size":
        print(len(rows[0]), len(rows))
    elif command == "blank":
        first = rows[0][0]
        sys.exit(0 if all(p == first for row in rows for p in row) else 1)
    elif command == "save":
        save(rows, sys.argv[3])
    elif command == "strokes":
        strokes(rows)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
