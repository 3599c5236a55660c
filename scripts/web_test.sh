#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web edition's site and runs its browser test in headless Chromium
# against the desktop build's headless snapshots (build/astralux must exist).
#   scripts/web_test.sh [--measure]   --measure also reports idle CPU, first screen, sizes
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/web.sh" >/dev/null
cd "$top/tests/web"
npm ci --no-audit --no-fund --silent
node web_test.js "$top/build-web/site" "$top/build/astralux" "$@"
