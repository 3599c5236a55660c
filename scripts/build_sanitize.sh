#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the unit tests and the fuzz targets once more with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow
# included) into build-sanitize/, without the window host and benchmarks.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-sanitize" -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g" -DASTRALUX_SANITIZE=ON -DASTRALUX_FUZZ=ON \
  -DASTRALUX_WINDOW=OFF -DASTRALUX_BENCH=OFF >/dev/null
cmake --build "$top/build-sanitize" -j"$(nproc)"
