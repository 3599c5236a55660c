#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every case of tests/snapshots/cases.txt headless and keeps the snapshots, so that a change
# that must leave every pixel and digit alone can be checked:
#   scripts/snapshots.sh build/astralux /tmp/before     # on the old build
#   scripts/snapshots.sh build/astralux /tmp/after      # on the new build
#   scripts/snapshots.sh --compare /tmp/before /tmp/after
# The comparison takes the text snapshots and logs byte for byte and the PNGs pixel for pixel (so a
# change of PNG encoder alone does not count as a change of picture).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--compare" ]; then
  exec python3 "$top/tools/compare_snapshots.py" "$2" "$3"
fi
if [ $# -ne 2 ]; then
  echo "usage: scripts/snapshots.sh ASTRALUX_BINARY OUTDIR | --compare DIR_A DIR_B" >&2
  exit 2
fi
binary="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The suite's defaults, whatever the user's own setting file says.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

status=0
while read -r name program keys; do
  case "$name" in ''|'#'*) continue ;; esac
  dir="$work/$name"
  mkdir -p "$dir"
  cp "$top/data/STARS.DAT" "$top/data/LATLON.DAT" "$top/data/DRIVES.DAT" "$dir/"
  printf '%s' "$keys" > "$work/$name.keys"
  rc=0
  "$binary" --headless --dir "$dir" --keys "$work/$name.keys" --snap "$out/$name" \
    --log "$out/$name.log" --timeout 120 "$program" || rc=$?
  echo "$name: exit $rc"
  [ "$rc" -eq 0 ] || status=1
  for f in "$dir"/*; do
    case "$(basename "$f")" in STARS.DAT|LATLON.DAT|DRIVES.DAT) continue ;; esac
    [ -f "$f" ] && cp "$f" "$out/$name.file.$(basename "$f")"
  done
done < "$top/tests/snapshots/cases.txt"
exit $status
