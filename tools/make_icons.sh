#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Renders the icon's PNG sizes from packaging/icons/astralux.svg (needs Debian's librsvg2-bin:
# apt-get install librsvg2-bin). The PNGs are kept in the repository, so building needs no renderer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$top/packaging/icons/astralux.svg" -o "$top/packaging/icons/astralux-$size.png"
done
