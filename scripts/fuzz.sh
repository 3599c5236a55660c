#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60),
# JOBS at a time (default 2), seeded from data/, the test fixtures and
# tests/fuzz/seeds. Builds the sanitizer build into build-sanitize/ when it is
# missing. A crash, hang (10 s on one input) or leak fails the run; its input
# is kept as build-sanitize/fuzz/TARGET/crash-* (make it a regression test's
# fixture). Each target's figures are in build-sanitize/fuzz/TARGET/log.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
jobs="${2:-2}"
build="${FUZZ_BUILD:-$top/build-sanitize}"
[ -x "$build/fuzz_items" ] || "$top/scripts/build_sanitize.sh"

# The fuzzed files are written and synced for every input: in memory where
# the machine has a memory file system.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR="${TMPDIR:-/dev/shm}"
seeds="$top/tests/fuzz/seeds"
fix="$top/tests/lib"
declare -A seed_files=(
  [items]="$top/data/DRIVES.DAT $top/data/LATLON.DAT $seeds/INPUTS.DAT $seeds/NIGHTSKY.DAT $seeds/ELEMENTS.DAT"
  [run_settings]="$seeds/INPUTS.DAT $seeds/MYRUN.DAT $fix/data/fixtures/inputs_epoch_month_32767.dat"
  [sky_settings]="$seeds/NIGHTSKY.DAT $fix/data/fixtures/launcher_nightsky.dat $fix/data/fixtures/nightsky_month_32767.dat"
  [drives]="$top/data/DRIVES.DAT"
  [latlon]="$top/data/LATLON.DAT"
  [elements]="$seeds/ELEMENTS.DAT $fix/forms/fixtures/elements_epoch_month_32767.dat"
  [stars]="$top/data/STARS.DAT $fix/data/fixtures/stars_magnitude_1e39.dat"
  [picture]="$seeds/SKY.PIC $seeds/MYRUN.PIC"
  [key_script]="$seeds/keys.txt"
)
# The program target's cases in the order of tests/fuzz/fuzz_programs.cpp:
# a seed is the case number as one byte followed by the good file.
program_files=(INPUTS.DAT INPUTS.DAT NIGHTSKY.DAT NIGHTSKY.DAT NIGHTSKY.DAT LATLON.DAT MYRUN.PIC STARS.DAT STARS.DAT
               ELEMENTS.DAT DRIVES.DAT INPUTS.DAT MYRUN.DAT)
# The formats' tokens and edge numbers for the byte mutations (the item
# targets also replace whole numbers, see tests/fuzz/number_mutator.h).
declare -A dictionaries=(
  [items]=items [run_settings]=items [sky_settings]=items [drives]=items [latlon]=items [elements]=items
  [stars]=items [programs]=items [key_script]=key_script
)

run_target() {
  local name="$1" dir="$build/fuzz/$1"
  mkdir -p "$dir/corpus" "$dir/seeds"
  rm -f "$dir/passed"
  if [ "$name" = programs ]; then
    local i=0
    for f in "${program_files[@]}"; do
      local src="$seeds/$f"; [ -f "$src" ] || src="$top/data/$f"
      { printf "\\x$(printf %02x "$i")"; cat "$src"; } > "$dir/seeds/case-$i"
      i=$((i + 1))
    done
  else
    cp ${seed_files[$name]} "$dir/seeds/"
  fi
  # Inputs that once failed, kept as seeds: every run checks them first.
  cp "$top"/tests/fuzz/regressions/"$name"-* "$dir/seeds/" 2>/dev/null || true
  local dict=()
  [ -n "${dictionaries[$name]:-}" ] && dict=(-dict="$top/tests/fuzz/${dictionaries[$name]}.dict")
  if "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$dir/" "$dir/corpus" "$dir/seeds" > "$dir/log" 2>&1; then
    local runs speed
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
    printf '%-14s ok   %10s runs %8s exec/s\n' "$name" "$runs" "$speed"
    touch "$dir/passed"
  else
    printf '%-14s FAILED, see %s\n' "$name" "$dir/log"
    return 1
  fi
}

targets=()
for t in ${FUZZ_TARGETS:-"$build"/fuzz_*}; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
# Each target leaves "passed" in its folder: the shell may already have
# forgotten the exit status of a job that ended long ago, so that is not asked.
for t in "${targets[@]}"; do
  run_target "$t" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
done
wait
status=0
for t in "${targets[@]}"; do [ -f "$build/fuzz/$t/passed" ] || status=1; done
exit $status
