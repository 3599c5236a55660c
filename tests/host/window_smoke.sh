#!/usr/bin/env bash
# The window host under a virtual X server: it opens its window, takes key
# presses and quits cleanly (exit 0) from the main menu.
set -u
binary="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; kill $app 2>/dev/null; rm -rf "$work"' EXIT
# No display at all: one line naming --headless, exit 2, no hanging on an
# invisible fallback screen.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$binary" --dir "$work" TITLE 2>&1)
code=$?
[ "$code" = 2 ] || { echo "without a display: exit code $code"; exit 1; }
[ "$(printf '%s\n' "$message" | wc -l)" = 1 ] && [[ "$message" == *--headless* ]] ||
  { echo "without a display, not one line naming --headless: $message"; exit 1; }
display=:$(( 90 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
( "$binary" --dir "$work" --log "$work/log.txt" TITLE; echo $? > "$work/exit" ) &
app=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name ASTRALUX 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
# A key ends the title, "6" quits from the menu; keep pressing until it is gone.
for _ in $(seq 60); do
  [ -f "$work/exit" ] && break
  xdotool key 6 2>/dev/null
  sleep 0.3
done
[ -f "$work/exit" ] || { echo "the window host did not quit"; exit 1; }
code=$(cat "$work/exit")
grep -q "EXIT 0" "$work/log.txt" || { echo "no EXIT 0 in the log"; cat "$work/log.txt"; exit 1; }
[ "$code" = 0 ] || { echo "exit code $code"; exit 1; }
echo "window host took the keys and quit cleanly"
