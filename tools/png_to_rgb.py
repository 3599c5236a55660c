#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Decodes a PNG with the zlib-based decoder of compare_snapshots.py (not libpng) and writes its
pixels as raw RGB bytes, row by row: `png_to_rgb.py IN.png OUT.rgb`. Prints WIDTH HEIGHT."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from compare_snapshots import png_pixels  # noqa: E402

width, height, rows = png_pixels(Path(sys.argv[1]))
Path(sys.argv[2]).write_bytes(bytes(c for row in rows for px in row for c in px))
print(width, height)
