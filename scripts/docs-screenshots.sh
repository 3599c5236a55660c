#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the README's screenshots in docs/ with the headless host, so that they show what the
# programs show today: each runs in a fresh folder holding the shipped data, at the default clock,
# and is scaled to the monitor's 4:3 shape. Run after a change that alters one of these screens:
#   scripts/docs-screenshots.sh [ASTRALUX_BINARY]       (default build/astralux)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$top/build/astralux}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$top/docs"
# The suite's defaults, whatever the user's own setting file says.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

# NAME PROGRAM KEYS: the snapshot named shot is the screenshot docs/NAME.png.
while read -r name program keys; do
  case "$name" in ''|'#'*) continue ;; esac
  mkdir -p "$work/$name"
  cp "$top/data/STARS.DAT" "$top/data/LATLON.DAT" "$top/data/DRIVES.DAT" "$work/$name/"
  printf '%s' "$keys" > "$work/$name.keys"
  "$binary" --headless --dir "$work/$name" --keys "$work/$name.keys" --snap "$work/$name" "$program"
  python3 "$top/tools/png_to_4x3.py" "$work/$name-shot.png" "$top/docs/$name.png"
  echo "docs/$name.png"
done <<'CASES'
menu         TITLE     x{UNTIL SELECT ONE}{SNAP shot}
orbit-form   TITLE     x{UNTIL SELECT ONE}1{UNTIL CHOOSE}{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}R{ESC}{WAIT 1}{SNAP shot}
orbit-run    TITLE     x{UNTIL SELECT ONE}1{UNTIL CHOOSE}{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}R{ESC}{RETURN}{UNTIL RUN HI-RES}H{UNTIL COLOR (1-15)}14{RETURN}{UNTIL DRAW GRID}Y{UNTIL 1986 APR}x{UNTIL <RETURN>=continue}{SNAP shot}
sky-place    STARPREP2 15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{SNAP shot}
sky          STARPREP2 15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 3} {UNTIL <C>=}{SNAP shot}
sky-table    STARPREP2 15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 3} {UNTIL <C>=}T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP shot}
CASES

# The example recording docs/orbit-run.gif: the options form's run shortened to four months (the end
# date typed over), the space view in bright white, recorded as the run goes.
mkdir -p "$work/recording"
cp "$top/data/STARS.DAT" "$top/data/LATLON.DAT" "$top/data/DRIVES.DAT" "$work/recording/"
printf '%s' '{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}12011985{ESC}{RETURN}{UNTIL RUN HI-RES}H{UNTIL COLOR (1-15)}15{RETURN}{UNTIL <RETURN>=continue}' \
  > "$work/recording.keys"
"$binary" --headless --dir "$work/recording" --keys "$work/recording.keys" --record "$top/docs/orbit-run.gif" ORBSETUP
echo "docs/orbit-run.gif"
