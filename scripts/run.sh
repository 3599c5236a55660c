#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and starts it in its window.
# Extra arguments go to astralux (for example a program name, or --headless ...).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exec "$top/build/astralux" "$@"
