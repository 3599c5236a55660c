#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window host under a virtual X server (no window manager):
#   - without a display it says so in one line naming --headless;
#   - twenty starts in a row all reach the title screen;
#   - at the default size every stroke of a glyph is equally wide, F11 twice
#     gives the same picture back, F12 saves a 4:3 picture and its note leaves
#     the title bar again; keys reach the programs and "6" quits cleanly;
#   - F12 of a picture is what --export --shape 4:3 writes; Shift+F12 records, says so, and the file
#     reads back, also when a kill ends the program while it records;
#   - on a laptop's 1366x768 screen the window opens at the largest 4:3 size
#     that fits; a name typed with an umlaut saves under that name, a
#     character the PC lacks rings, Shift with keypad 8 under Num Lock is UP;
#   - the CPU a waiting program costs (blinking cursor; ORBITS2's DRAW GRID
#     prompt, which redraws its underline on every keyboard poll) and the peak
#     memory of the window (and what a screenshot adds), printed and held under generous limits.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
picture=("python3" "$here/window_picture.py")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v python3 >/dev/null ||
  { echo "Xvfb, xdotool or python3 missing"; exit 77; }
work=$(mktemp -d)
xvfb=""
app=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# A headless run does not load SDL at all.
ldd "$binary" | grep -qi sdl && fail "the program itself links SDL: $(ldd "$binary" | grep -i sdl)"

# No display at all: one line naming --headless, exit 2, no hanging on an
# invisible fallback screen.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$binary" --dir "$work" TITLE 2>&1)
code=$?
[ "$code" = 2 ] || fail "without a display: exit code $code"
[ "$(printf '%s\n' "$message" | wc -l)" = 1 ] && [[ "$message" == *--headless* ]] ||
  fail "without a display, not one line naming --headless: $message"

# A virtual screen of the given size. Xvfb picks a free display number itself
# (other test runs may have theirs).
start_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start at $1"
  export DISPLAY=:$(head -1 "$work/display")
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
start_screen 1920x1080

# Waits for the window of the program just started; sets $window.
await_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$app" --name ASTRALUX 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
# The CPU of a program that should be waiting: a busy machine can leave the
# drawing before the prompt unfinished for a while, so up to three windows of
# three seconds are measured and the first under the limit ends it.
resting_cpu() {
  local c
  for _ in 1 2 3; do
    c=$(cpu_percent 3)
    awk -v c="$c" 'BEGIN { exit !(c < 5) }' && break
  done
  echo "$c"
}
# Percent of a core over the given seconds.
cpu_percent() {
  local t0 t1
  t0=$(cpu_ticks); sleep "$1"; t1=$(cpu_ticks)
  awk -v d=$(( t1 - t0 )) -v s="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", d * 100 / (s * hz) }' 
}

# Twenty starts in a row: each reaches the title screen (the window shows a picture).
for i in $(seq 20); do
  mkdir -p "$work/start$i"
  "$binary" --dir "$work/start$i" TITLE >"$work/start$i/out" 2>&1 &
  app=$!
  await_window || fail "start $i: no window ($(kill -0 $xvfb 2>/dev/null && echo "Xvfb running" || echo "Xvfb gone")); $(cat "$work/start$i/out")"
  shown=""
  for _ in $(seq 100); do
    "${picture[@]}" blank "$window" 2>/dev/null || { shown=yes; break; }
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null || fail "start $i ended by itself: $(cat "$work/start$i/out")"
  [ -n "$shown" ] || fail "start $i: the title screen never appeared"
  kill "$app"; wait "$app" 2>/dev/null; app=""
done
echo "twenty starts reached the title screen"

# The suite's own files, so that TITLE goes straight to its screens (without
# DRIVES.DAT it would first show its error for a few seconds, a still picture
# that the checks below could take for the menu).
mkdir -p "$work/main"
cp "$data/STARS.DAT" "$data/LATLON.DAT" "$data/DRIVES.DAT" "$work/main/"
( "$binary" --dir "$work/main" --log "$work/main/log.txt" TITLE 2>"$work/main/err"; echo $? > "$work/main/exit" ) &
app=$!
shell=$app
app=""
for _ in $(seq 100); do
  app=$(pgrep -P "$shell" -n) && break
  sleep 0.1
done
[ -n "$app" ] || fail "the program did not start"
await_window || fail "no window appeared"
[[ "$(xdotool getwindowname "$window")" == *F11*F12* ]] || fail "the title bar does not show the host keys at first"
grep -q "F11.*F12.*closing the window quits" "$work/main/err" || fail "no line about the host keys in the terminal"
read -r width height < <("${picture[@]}" size "$window")
[ "$width" = 1280 ] && [ "$height" = 960 ] || fail "default window $width x $height, not twice 640x480"
xdotool windowfocus --sync "$window" 2>/dev/null
# A key ends the title screens (one at a time); the menu is text.
for _ in $(seq 30); do
  xdotool key x
  sleep 0.5
  [[ "$("${picture[@]}" strokes "$window" 2>/dev/null)" == *"(scale 2)"* ]] && break
done
# The menu stands still once it is drawn.
"${picture[@]}" save "$window" "$work/before.ppm"
for _ in $(seq 20); do
  sleep 0.5
  "${picture[@]}" save "$window" "$work/again.ppm"
  "${picture[@]}" same "$work/before.ppm" "$work/again.ppm" 2>/dev/null && break
  mv "$work/again.ppm" "$work/before.ppm"
done
"${picture[@]}" strokes "$window" || fail "uneven strokes at the default size"
# F11 on and off gives the same picture back.
xdotool key F11; sleep 1; xdotool key F11
restored=""
for _ in $(seq 20); do
  sleep 0.5
  "${picture[@]}" save "$window" "$work/after.ppm"
  "${picture[@]}" same "$work/before.ppm" "$work/after.ppm" 2>"$work/differ" && { restored=yes; break; }
done
[ -n "$restored" ] ||
  fail "F11 twice did not give the picture back: $(cat "$work/differ"); $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"
xdotool key F12
noted=""
for _ in $(seq 50); do
  [[ "$(xdotool getwindowname "$window")" == *"screenshot saved"* ]] && { noted=yes; break; }
  sleep 0.1
done
[ -n "$noted" ] || fail "no screenshot note in the title bar"
shot=$(ls "$work/main"/screenshot-*.png 2>/dev/null | head -1)
[ -n "$shot" ] || fail "F12 wrote no screenshot"
read -r sw sh < <("${picture[@]}" pngsize "$shot")
[ $(( sw * 3 )) = $(( sh * 4 )) ] || fail "the screenshot is $sw x $sh, not 4:3"
# The note is shown for four seconds.
cleared=""
for _ in $(seq 60); do
  [[ "$(xdotool getwindowname "$window")" != *screenshot* ]] && { cleared=yes; break; }
  sleep 0.25
done
[ -n "$cleared" ] || fail "the screenshot note stays in the title bar"
for _ in $(seq 60); do
  [ -f "$work/main/exit" ] && break
  xdotool key 6 2>/dev/null
  sleep 0.3
done
[ -f "$work/main/exit" ] || fail "the window host did not quit"
grep -q "EXIT 0" "$work/main/log.txt" || { cat "$work/main/log.txt"; fail "no EXIT 0 in the log"; }
[ "$(cat "$work/main/exit")" = 0 ] || fail "exit code $(cat "$work/main/exit")"
app=""
echo "window: sharp strokes, F11 restores, F12 4:3 ($sw x $sh) and its note clears, keys reach the programs"

# PICVIEW showing a saved picture: F12 saves what --export --shape 4:3 writes of the same file; Shift+F12
# starts a recording (the title bar says so), the help screen comes, Shift+F12 again saves it.
mkdir -p "$work/pic"
cp "$data/STARS.DAT" "$data/LATLON.DAT" "$data/DRIVES.DAT" "$work/pic/"
python3 -c 'import sys; sys.stdout.buffer.write(bytes([0xFD, 0, 0xB8, 0, 0, 0, 0x40]) + bytes((i * 37 ^ i >> 5) & 255 for i in range(16384)) + b"\x1a")' > "$work/pic/PIC1.PIC"
"$binary" --export "$work/pic/PIC1.PIC" --shape 4:3 "$work/pic/export.png" || fail "--export --shape 4:3 failed"
"$binary" --dir "$work/pic" PICVIEW 2>"$work/pic/err" &
app=$!
await_window || fail "no PICVIEW window"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1
xdotool type --delay 50 PIC1; xdotool key Return; sleep 0.5; xdotool type H; sleep 0.5; xdotool type 15; xdotool key Return
same=""
for _ in $(seq 20); do
  sleep 0.5
  rm -f "$work/pic"/screenshot-*.png
  xdotool key F12
  for _ in $(seq 20); do ls "$work/pic"/screenshot-*.png >/dev/null 2>&1 && break; sleep 0.1; done
  cmp -s "$work/pic/screenshot-0001.png" "$work/pic/export.png" && { same=yes; break; }
done
[ -n "$same" ] || fail "F12 of the picture is not what --export --shape 4:3 writes"
# Waits up to five seconds for the title bar to hold the text.
await_title() {
  for _ in $(seq 50); do
    [[ "$(xdotool getwindowname "$window")" == *"$1"* ]] && return 0
    sleep 0.1
  done
  return 1
}
xdotool key shift+F12
await_title "recording to $work/pic/recording-0001.gif" ||
  fail "no recording note in the title bar: $(xdotool getwindowname "$window")"
sleep 0.5; xdotool type x; sleep 1
xdotool key shift+F12
await_title "recording saved to $work/pic/recording-0001.gif" ||
  fail "no note of the saved recording: $(xdotool getwindowname "$window")"
frames=$(cd "$here" && python3 -c '
import sys, gif_reader
w, h, palette, frames = gif_reader.frames(sys.argv[1])
assert (w, h) == (640, 480) and len(frames) >= 2 and frames[0][1] != frames[-1][1], (w, h, len(frames))
print(len(frames))' "$work/pic/recording-0001.gif") || fail "the recording does not read back"
# A kill while recording: the recording is saved before the program ends.
xdotool key shift+F12
await_title "recording to $work/pic/recording-0002.gif" || fail "the second recording did not start"
kill "$app"; wait "$app" 2>/dev/null; app=""
(cd "$here" && python3 -c 'import sys, gif_reader; assert gif_reader.frames(sys.argv[1])[3]' "$work/pic/recording-0002.gif") ||
  fail "a recording ended by a kill was not saved"
echo "F12 equals --export --shape 4:3; Shift+F12 recorded $frames frames, and a kill keeps a recording"

# CPU at rest and peak memory: ORBITS2 asks its colour (a blinking cursor),
# then DRAW GRID <N,Y>? (its underline redrawn on every poll).
mkdir -p "$work/orbit"
cp "$data/STARS.DAT" "$data/LATLON.DAT" "$data/DRIVES.DAT" "$work/orbit/"
printf '%s' '{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}R{ESC}{RETURN}{UNTIL RUN HI-RES}H{UNTIL COLOR (1-15)}' > "$work/orbit.keys"
"$binary" --headless --dir "$work/orbit" --keys "$work/orbit.keys" ORBSETUP >/dev/null 2>&1 || fail "could not prepare a run"
"$binary" --dir "$work/orbit" ORBITS2 2>/dev/null &
app=$!
await_window || fail "no ORBITS2 window"
sleep 1.5
cursor=$(resting_cpu)
xdotool type --delay 50 15; xdotool key Return
sleep 1.5
grid=$(resting_cpu)
peak=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$app/status")
# A screenshot is written a row at a time: the peak grows by less than a megabyte.
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
xdotool key F12
for _ in $(seq 50); do ls "$work/orbit"/screenshot-*.png >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.3
shot_kb=$(( $(awk '/VmHWM/ {print $2}' "/proc/$app/status") - peak_kb ))
echo "CPU at a blinking cursor ${cursor}%, at DRAW GRID ${grid}%; peak memory ${peak} MB, ${shot_kb} kB more with a screenshot"
awk -v c="$cursor" 'BEGIN { exit !(c < 5) }' || fail "a blinking cursor costs ${cursor}% of a core"
awk -v c="$grid" 'BEGIN { exit !(c < 5) }' || fail "the DRAW GRID prompt costs ${grid}% of a core"
[ "$peak" -lt 40 ] || fail "the window takes ${peak} MB"
[ "$shot_kb" -lt 1024 ] || fail "a screenshot takes ${shot_kb} kB more"
kill "$app"; wait "$app" 2>/dev/null; app=""

# A laptop's screen, where twice 640x480 does not fit.
kill "$xvfb"; wait "$xvfb" 2>/dev/null
start_screen 1366x768
mkdir -p "$work/sky"
cp "$data/STARS.DAT" "$data/LATLON.DAT" "$data/DRIVES.DAT" "$work/sky/"
# Through STARSET to its end, which fills in the date the sky view needs.
printf '%s' '15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}' > "$work/sky.keys"
"$binary" --headless --dir "$work/sky" --keys "$work/sky.keys" STARPREP2 >/dev/null 2>&1 || fail "could not prepare a sky"
"$binary" --dir "$work/sky" --log "$work/sky/log.txt" NIGHTSKY2 2>/dev/null &
app=$!
await_window || fail "no NIGHTSKY2 window on the laptop screen"
read -r width height < <("${picture[@]}" size "$window")
shape=$(( width * 3 - height * 4 ))
[ "$width" -gt 900 ] && [ "$height" -le 768 ] && [ "${shape#-}" -le 4 ] || fail "laptop window $width x $height"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1.5
xdotool key space; sleep 0.7
xdotool key s; sleep 0.7
bells() { grep -c BELL "$work/sky/log.txt"; }
before=$(bells)
xdotool key --delay 100 M shift+adiaeresis R Z; sleep 0.5
[ "$(bells)" = "$before" ] || fail "the name's letters rang"
xdotool type "€"; sleep 0.5
[ "$(bells)" = $(( before + 1 )) ] || fail "the euro sign did not ring"
xdotool key Return
for _ in $(seq 30); do [ -f "$work/sky/MÄRZ.PIC" ] && break; sleep 0.1; done
[ -f "$work/sky/MÄRZ.PIC" ] || fail "typing MÄRZ did not save MÄRZ.PIC: $(ls "$work/sky" | tr '\n' ' ')"
kill "$app"; wait "$app" 2>/dev/null; app=""
# ORBSETUP's colour of HALLEY: UP steps it, DOWN steps it back, and Shift with
# keypad 8 under Num Lock steps it as UP does (a text screen: nothing else
# changes but the blinking cursor).
"$binary" --dir "$work/sky" ORBSETUP 2>/dev/null &
app=$!
await_window || fail "no ORBSETUP window"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1.5
xdotool key Return; sleep 0.3; xdotool type --delay 100 IN; xdotool key Return; sleep 1
xdotool key --delay 100 Return Return Return Return Return Return Return Return; sleep 0.7
"${picture[@]}" save "$window" "$work/field.ppm"
xdotool key Up; sleep 0.7
"${picture[@]}" save "$window" "$work/up.ppm"
xdotool key Down; sleep 0.7
"${picture[@]}" save "$window" "$work/down.ppm"
xdotool key Num_Lock; sleep 0.3
xdotool key shift+KP_Up; sleep 0.7
"${picture[@]}" save "$window" "$work/pad.ppm"
stepped=$("${picture[@]}" differ "$work/field.ppm" "$work/up.ppm")
back=$("${picture[@]}" differ "$work/field.ppm" "$work/down.ppm")
pad=$("${picture[@]}" differ "$work/up.ppm" "$work/pad.ppm")
[ "$stepped" -gt 150 ] && [ "$back" -lt 100 ] || fail "UP did not step the colour ($stepped points) or DOWN not back ($back)"
[ "$pad" -lt 100 ] || fail "Shift+keypad 8 under Num Lock is not UP ($pad points from UP's picture)"
kill "$app"; wait "$app" 2>/dev/null; app=""
echo "laptop screen: window $width x $height; MÄRZ saved, the euro sign rang, Shift+keypad 8 is UP ($stepped/$back/$pad points)"
echo "window host passed"
