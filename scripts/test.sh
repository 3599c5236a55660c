#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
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
# (the packaging and data checks test the release build and are not repeated).
(cd "$top/build-sanitize" &&
  ctest --output-on-failure -j"$(nproc)" --timeout 300 -E '^(package_install|element_files_check|window_host_smoke)$')
"$top/scripts/fuzz.sh" 10 "$(nproc)"
