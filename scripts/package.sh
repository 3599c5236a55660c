#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package: a release build in build-package/, then CPack. The .deb lands in out/;
# install it with `apt install ./out/astralux_*.deb` (or `dpkg -i`).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
mkdir -p "$top/build-package"
log="$top/build-package/package.log"
if ! { cmake -S "$top" -B "$top/build-package" -DCMAKE_BUILD_TYPE=Release -DASTRALUX_TESTS=OFF -DASTRALUX_BENCH=OFF &&
       cmake --build "$top/build-package" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" &&
       (cd "$top/build-package" && cpack -G DEB); } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "package.sh: failed; the whole log is $log" >&2
  exit 1
fi
mkdir -p "$top/out"
for deb in "$top"/build-package/package/astralux_*.deb; do
  cp "$deb" "$top/out/"
  echo "out/$(basename "$deb")"
done
