#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web edition: builds the suite with emscripten into a static site folder
# (index.html, the page scripts, the program as WebAssembly with its loader, the
# shipped data, the icons, the web app manifest and the offline copy's service
# worker) that any static file server can serve. Each large file also gets a
# brotli (.br) and a gzip (.gz) copy for servers that send those as they are.
#   scripts/web.sh                 build into build-web/site
#   scripts/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (default 8086),
#                                  the precompressed copies with their Content-Encoding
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
page="$top/host/web/page"
cp "$page"/index.html "$page"/astralux-page.js "$page"/astralux-record.js "$page"/astralux-zip.js "$page"/manifest.webmanifest "$site.new/"
cp "$build"/astralux.js "$build"/astralux.wasm "$build"/astralux.data "$site.new/"
mkdir "$site.new/icons"
cp "$top"/packaging/icons/astralux-{32,48,128,256}.png "$top"/packaging/icons/astralux.svg "$site.new/icons/"
# The files' sizes for the page's progress bar; the version (the files' own
# digest) names the offline copy, so a new build replaces the old one.
(
  cd "$site.new"
  files=(index.html astralux-page.js astralux-record.js astralux-zip.js manifest.webmanifest astralux.js astralux.wasm astralux.data icons/*)
  {
    printf "window.astraluxSite = {files: {"
    for f in astralux.wasm astralux.data astralux.js; do printf "'%s': %s, " "$f" "$(stat -c %s "$f")"; done
    printf "}};\n"
  } > site-files.js
  files+=(site-files.js)
  version="$(cat "${files[@]}" | sha256sum | cut -c1-16)"
  list="$(printf "'%s', " "${files[@]}")"
  sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[${list%, }]|" "$page/sw.js" > sw.js
  for f in astralux.wasm astralux.js astralux.data astralux-page.js; do
    gzip -9 -n -k "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k "$f"; fi
  done
)
rm -rf "$site"
mv "$site.new" "$site"
echo "web site in $site"

if [ "$serve" -eq 1 ]; then
  echo "serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 "$top/scripts/web_serve.py" "$site" "$port"
fi
