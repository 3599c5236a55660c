#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window host and what goes on around its window, under a virtual X
# server:
#   - a window manager (twm) that exits under the running program leaves it
#     running: keys still reach it and it quits with exit 0;
#   - without a window manager F11 lays the window over the whole screen and
#     draws the picture for it, and F11 again gives the window back;
#   - a window destroyed from outside, and a lost connection to the display,
#     end the run as a closed window does (exit 0), never as an internal error.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
picture=("python3" "$here/window_picture.py")
for tool in Xvfb xdotool python3 twm; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
work=$(mktemp -d)
xvfb=""; wm=""; app=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; [ -n "$wm" ] && kill $wm 2>/dev/null;
      [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -1 "$work/display")
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
stop_display() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=""; }
# Starts TITLE on the suite's own files in folder $1; sets $app and $window.
start_program() {
  mkdir -p "$work/$1"
  cp "$data/STARS.DAT" "$data/LATLON.DAT" "$data/DRIVES.DAT" "$work/$1/"
  "$binary" --dir "$work/$1" --log "$work/$1/log.txt" TITLE 2>"$work/$1/err" &
  app=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --all --pid "$app" --name ASTRALUX 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  fail "$1: no window; $(cat "$work/$1/err")"
}
# Waits for the window to take the size $1 x $2; sets $width and $height.
await_size() {
  for _ in $(seq 30); do
    sleep 0.2
    read -r width height < <("${picture[@]}" size "$window")
    [ "$width" = "$1" ] && [ "$height" = "$2" ] && return 0
  done
  return 1
}
# Waits for the program to end; sets $code.
await_end() {
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "$1: the program did not end; $(cat "$work"/*/err)"
  wait "$app"; code=$?; app=""
}

# The window manager exits under the program.
start_display
# twm needs a plain locale to find its fonts.
LC_ALL=C twm >/dev/null 2>&1 &
wm=$!
sleep 0.5
kill -0 "$wm" 2>/dev/null || fail "twm did not start"
start_program manager
sleep 1
kill "$wm"; wait "$wm" 2>/dev/null; wm=""
sleep 1.5
kill -0 "$app" 2>/dev/null || { wait "$app"; fail "the program ended with its window manager (exit $?): $(cat "$work/manager/err")"; }
for _ in $(seq 60); do
  kill -0 "$app" 2>/dev/null || break
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key 6 2>/dev/null
  sleep 0.3
done
await_end "after the window manager left"
[ "$code" = 0 ] || fail "after the window manager left: exit $code; $(cat "$work/manager/err")"
grep -q "EXIT 0" "$work/manager/log.txt" || fail "after the window manager left: no EXIT 0 in the log"
echo "the program outlives its window manager and quits with exit 0"

# F11 without a window manager.
start_program alone
sleep 1
xdotool windowfocus "$window" 2>/dev/null
xdotool key F11
await_size 1920 1080 || fail "F11 without a window manager: the window is $width x $height, not the screen's 1920 x 1080"
sleep 1
"${picture[@]}" save "$window" "$work/full.ppm"
# The 4:3 picture stands in the middle of the screen, 1440 points wide: lit
# points reach beyond the 1280 columns of the window before F11.
right=$(python3 - "$work/full.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
header, pixels = data.split(b"\n", 1)
_, w, h, _ = header.split()
w, h = int(w), int(h)
right = -1
for y in range(0, h, 4):
    row = pixels[y * w * 3:(y + 1) * w * 3]
    for x in range(w - 1, right, -1):
        if any(row[3 * x:3 * x + 3]):
            right = x
            break
print(right)
PY
)
[ "$right" -gt 1280 ] && [ "$right" -lt 1680 ] || fail "F11 without a window manager: the picture ends at column $right"
xdotool key F11
await_size 1280 960 || fail "F11 again: the window is $width x $height, not 1280 x 960"
echo "F11 without a window manager covers the screen (picture to column $right) and gives the window back"

# The window destroyed from outside (xdotool windowclose): the run ends as a
# closed window, not with an X error's exit 1, nor runs on without a window.
alone_app=$app; alone_window=$window
start_program destroyed
sleep 1
xdotool windowclose "$window" 2>/dev/null
await_end "with its window destroyed"
[ "$code" = 0 ] || fail "with its window destroyed: exit $code; $(cat "$work/destroyed/err")"
grep -q "the window was closed" "$work/destroyed/err" || fail "with its window destroyed: $(cat "$work/destroyed/err")"
echo "a window destroyed from outside ends the run as a closed window"
app=$alone_app; window=$alone_window

# The display goes away under the program.
stop_display
await_end "without its display"
[ "$code" = 0 ] || fail "without its display: exit $code; $(cat "$work/alone/err")"
grep -q "connection to the display was lost" "$work/alone/err" || fail "without its display: $(cat "$work/alone/err")"
echo "a lost display ends the run as a closed window"
echo "window manager test passed"
