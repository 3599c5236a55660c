#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web edition: builds the suite with emscripten into a static site folder
# (index.html, the page script, the program as WebAssembly with its loader, the
# shipped data) that any static file server can serve.
#   scripts/web.sh                 build into build-web/site
#   scripts/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (default 8086)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-web"
site="$build/site"

serve=0
port=8086
if [ "${1:-}" = "--serve" ]; then
  serve=1
  port="${2:-$port}"
elif [ $# -gt 0 ]; then
  echo "usage: scripts/web.sh [--serve [PORT]]" >&2
  exit 2
fi

command -v emcmake >/dev/null || { echo "web.sh: emscripten is missing (scripts/setup.sh installs it)" >&2; exit 1; }
# emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-fexceptions -include $top/host/web/std_compat.h" \
  -DASTRALUX_TESTS=OFF -DASTRALUX_BENCH=OFF -DASTRALUX_WINDOW=OFF > /dev/null 2> >(grep -v '^configure: ' >&2)
cmake --build "$build" --target astralux_web -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

rm -rf "$site.new"
mkdir -p "$site.new"
cp "$top"/host/web/page/index.html "$top"/host/web/page/astralux-page.js "$top"/host/web/page/astralux-record.js "$site.new/"
cp "$build"/astralux.js "$build"/astralux.wasm "$build"/astralux.data "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "web site in $site"

if [ "$serve" -eq 1 ]; then
  echo "serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
