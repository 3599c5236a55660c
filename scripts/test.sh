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
# The unit tests once more with clang under ASan and UBSan (float-cast-overflow
# included), then every fuzz target for a short budget.
"$top/scripts/build_sanitize.sh"
(cd "$top/build-sanitize" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
"$top/scripts/fuzz.sh" 10 "$(nproc)"
