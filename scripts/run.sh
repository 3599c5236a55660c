#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program (only it, quietly) and starts the suite in its window.
# Extra arguments go to astralux (for example a program name such as STARPREP2, or --headless ...).
# Installs only what building and running needs; scripts/test.sh sets up the rest.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh" --run
build="$top/build"
log="$build/run-build.log"
mkdir -p "$build"
[ -x "$build/astralux" ] || echo "Building astralux (the first build takes a minute or two)..."
# A fresh build tree is configured without the tests, which need more packages; one that
# scripts/build.sh or scripts/test.sh made keeps its settings.
configure=()
[ -f "$build/CMakeCache.txt" ] || configure=(-DASTRALUX_TESTS=OFF -DASTRALUX_BENCH=OFF)
if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" &&
       cmake --build "$build" --target astralux -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "run.sh: the build failed; the whole log is $log" >&2
  exit 1
fi
exec "$build/astralux" "$@"
