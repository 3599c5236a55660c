#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web edition's site and runs its browser test in headless Chromium
# against the desktop build's headless snapshots (build/astralux must exist).
#   scripts/web_test.sh             the test
#   scripts/web_test.sh --measure   instead prints the figures: idle CPU at three prompts,
#                                   the first screen over Fast 3G, the sizes
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/web.sh" >/dev/null
cd "$top/tests/web"
npm ci --no-audit --no-fund --silent
if [ "${1:-}" = "--measure" ]; then
  exec node web_measure.js "$top/build-web/site"
fi
node web_test.js "$top/build-web/site" "$top/build/astralux" "$@"
