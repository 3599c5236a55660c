#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""A GIF reader of its own (not the encoder's library), for the recording tests:
frames(path) -> (width, height, palette, [(delay_cs, canvas)]) where each canvas
is the whole picture after that frame as palette indices (bytes, row-major),
drawn as a player draws it: every frame over the last, its transparent points
leaving the picture as it was."""
import re
import struct
from pathlib import Path


def _blocks(data, pos):
    out = bytearray()
    while True:
        n = data[pos]
        pos += 1
        if n == 0:
            return bytes(out), pos
        out += data[pos:pos + n]
        pos += n


def _lzw(data, min_size, count):
    clear, end = 1 << min_size, (1 << min_size) + 1
    size, table, prev = min_size + 1, None, None
    out = bytearray()
    bits = nbits = pos = 0

    def reset():
        return [bytes([i]) for i in range(clear)] + [b"", b""]

    table = reset()
    while len(out) < count:
        while nbits < size:
            if pos >= len(data):
                raise ValueError("image data ends early")
            bits |= data[pos] << nbits
            pos += 1
            nbits += 8
        code = bits & ((1 << size) - 1)
        bits >>= size
        nbits -= size
        if code == clear:
            table, size, prev = reset(), min_size + 1, None
            continue
        if code == end:
            break
        if prev is None:
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(prev + entry[:1])
        elif code == len(table):
            entry = prev + prev[:1]
            table.append(entry)
        else:
            raise ValueError("bad code %d" % code)
        out += entry
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    if len(out) < count:
        raise ValueError("image has %d of %d points" % (len(out), count))
    return bytes(out[:count])


def frames(path):
    data = Path(path).read_bytes()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("not a GIF")
    width, height, flags, _background, _aspect = struct.unpack("<HHBBB", data[6:13])
    pos = 13
    palette = []
    if flags & 0x80:
        n = 2 << (flags & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
    canvas = bytearray(width * height)
    out, delay, transparent = [], 0, None
    while True:
        kind = data[pos]
        pos += 1
        if kind == 0x3B:
            return width, height, palette, out
        if kind == 0x21:
            label = data[pos]
            body, pos = _blocks(data, pos + 1)
            if label == 0xF9:
                packed, delay, index = struct.unpack("<BHB", body[:4])
                transparent = index if packed & 1 else None
                if (packed >> 2) & 7 not in (0, 1):
                    raise ValueError("frames are left in place, not disposed of")
            continue
        if kind != 0x2C:
            raise ValueError("unknown block 0x%02x at %d" % (kind, pos - 1))
        left, top, w, h, flags = struct.unpack("<HHHHB", data[pos:pos + 9])
        pos += 9
        if flags & 0x80 or flags & 0x40:
            raise ValueError("local palettes and interlacing are not expected")
        if left + w > width or top + h > height:
            raise ValueError("frame outside the picture")
        min_size = data[pos]
        body, pos = _blocks(data, pos + 1)
        points = _lzw(body, min_size, w * h)
        skip = re.compile(rb"[^" + re.escape(bytes([transparent])) + rb"]+") if transparent is not None else None
        for y in range(h):
            row = points[y * w:(y + 1) * w]
            at = (top + y) * width + left
            if skip is None:
                canvas[at:at + w] = row
            else:
                for m in skip.finditer(row):
                    canvas[at + m.start():at + m.end()] = m.group()
        out.append((delay, bytes(canvas)))
        delay, transparent = 0, None
