#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""`astralux --headless --record`: a 60-day ORBITS2 run at one day a step, read back with a GIF reader of
its own (tests/host/gif_reader.py, not giflib). Every step is one frame equal to the snapshot of that step
scaled to 640x480 by the rule the suite's pictures follow (below, written again here); the frames come at
the window's pace of 30 steps a second (3 or 4 hundredths each, a second for 30 steps); the last frame is
the final screen, held two seconds.  recording_test.py ASTRALUX_BINARY"""
import datetime
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import gif_reader

TOP = Path(__file__).resolve().parents[2]
WIDTH, HEIGHT = 640, 480


def indexed_png(path):
    """(width, height, palette, rows of palette indices) of an indexed PNG as the suite writes it."""
    data = path.read_bytes()
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (4, 3), f"{path}: not 4-bit indexed"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = (width + 1) // 2
    high = bytes(b >> 4 for b in range(256))
    low = bytes(b & 15 for b in range(256))
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        assert line[0] == 0, f"{path}: filtered rows"
        packed = line[1:]
        row = bytearray(2 * stride)
        row[0::2] = packed.translate(high)
        row[1::2] = packed.translate(low)
        rows.append(bytes(row[:width]))
    return width, height, palette, rows


def taps(source, target):
    """For each target point the source point it shows: a whole-factor enlargement to at least the
    target, then each point the nearer of the two the fit falls between."""
    factor = -(-target // source)
    enlarged = source * factor
    out = []
    for i in range(target):
        t = min(max((i + 0.5) * enlarged / target - 0.5, 0.0), enlarged - 1.0)
        i0 = int(t)
        i1 = min(i0 + 1, enlarged - 1)
        out.append((i1 if round((t - i0) * 256) >= 128 else i0) // factor)
    return out


def scaled(snapshot, gif_palette):
    width, height, palette, rows = indexed_png(snapshot)
    to_gif = bytes(gif_palette.index(palette[i]) if i < len(palette) else 0 for i in range(256))
    xs, ys = taps(width, WIDTH), taps(height, HEIGHT)
    if xs == list(range(WIDTH)):
        wide = [row.translate(to_gif) for row in rows]
    else:
        wide = [bytes(row[x] for x in xs).translate(to_gif) for row in rows]
    return b"".join(wide[y] for y in ys)


def run_keys(days):
    start = datetime.date(1985, 8, 3)
    # The options form: the end date ten weeks and a bit on (month, day, year typed over).
    end = start + datetime.timedelta(days=days)
    keys = "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}" + "{RETURN}" * 5 + end.strftime("%m%d%Y")
    keys += "{ESC}{RETURN}{UNTIL RUN HI-RES}H{UNTIL COLOR (1-15)}15{RETURN}"
    for d in range(days + 1):
        day = start + datetime.timedelta(days=d)
        keys += "{UNTIL %d %s %d }{SNAP step%02d}" % (day.year, day.strftime("%b").upper(), day.day, d)
    return keys + "{UNTIL <RETURN>=continue}"


def bad_arguments(binary, work):
    """A recording that cannot be made is one line and exit 2 before anything runs."""
    for args, says in ((["--record", "run.png", "TITLE"], "must end in .gif"),
                       (["--record", str(work / "no-such-folder" / "run.gif"), "TITLE"], "no folder"),
                       (["TITLE", "--record"], "needs a file name")):
        run = subprocess.run([binary, "--headless", "--dir", str(work)] + args, capture_output=True,
                             text=True, timeout=30)
        assert run.returncode == 2 and says in run.stderr and run.stderr.count("\n") == 1, (args, run)
    assert not list(work.glob("*.gif")) and not list(work.glob("*.$$$")), list(work.iterdir())


def main():
    binary = sys.argv[1]
    days = 60
    work = Path(tempfile.mkdtemp())
    try:
        for name in ("STARS.DAT", "LATLON.DAT", "DRIVES.DAT"):
            shutil.copy(TOP / "data" / name, work)
        bad_arguments(binary, work)
        (work / "run.keys").write_text(run_keys(days))
        subprocess.run([binary, "--headless", "--dir", str(work), "--keys", str(work / "run.keys"),
                        "--snap", str(work / "s"), "--record", str(work / "run.gif"), "ORBSETUP"], check=True,
                       timeout=120)
        width, height, palette, frames = gif_reader.frames(work / "run.gif")
        assert (width, height) == (WIDTH, HEIGHT), (width, height)
        steps = [scaled(work / ("s-step%02d.png" % d), palette) for d in range(days + 1)]
        canvases = [c for _, c in frames]
        first = canvases.index(steps[0])
        for d in range(days):
            assert canvases[first + d] == steps[d], "frame %d is not step %d" % (first + d, d)
        delays = [delay for delay, _ in frames[first:first + days]]
        assert set(delays) <= {3, 4}, delays
        assert abs(sum(delays) - days * 100 // 30) <= 1, sum(delays)
        # The last step and the pause menu drawn a hundredth later are one frame, the last, held.
        final = scaled(work / "s-end.png", palette)
        assert len(frames) == first + days + 1, (len(frames), first + days + 1)
        assert canvases[-1] == final, "the last frame is not the final screen"
        assert frames[-1][0] == 200, frames[-1][0]
        last_step = steps[days]
        assert canvases[-1][:WIDTH * 440] == last_step[:WIDTH * 440], "the last frame is not the last step"
        print("%d frames, %d bytes; %d steps at %d hundredths" % (len(frames), (work / "run.gif").stat().st_size,
                                                                 days, sum(delays)))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
