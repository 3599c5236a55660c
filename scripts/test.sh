#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs the whole test suite.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
# The web edition in a browser.
"$top/scripts/web_test.sh"
