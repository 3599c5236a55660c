#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures and builds everything into build/ (release with debug info).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASTRALUX_TESTS=ON -DASTRALUX_BENCH=ON >/dev/null
cmake --build "$top/build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
