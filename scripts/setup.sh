#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what the suite needs, from Debian's packages only, and only what is missing: nothing that
# is already installed is upgraded (apt-get --no-upgrade).
#   scripts/setup.sh          everything: build, run, test, package
#   scripts/setup.sh --run    only what building and running the program needs
#   scripts/setup.sh --stars  the source catalogues STARS.DAT is made from (tools/make_stars_dat.py)
# As root it runs apt-get and says what it installs; otherwise it prints the command to run.
set -euo pipefail

# Building and running the program (scripts/run.sh)
run_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev libgif-dev)

packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool clang libclang-rt-dev)
# pgrep, which the window test finds the program with (not on every minimal system)
packages+=(procps)
# A small window manager (and the fonts it needs) that the window test ends under the program
packages+=(twm xfonts-base)
# PNG files; the second PNG decoder of the tests
packages+=(libpng-dev python3)
# Animated GIF recordings
packages+=(libgif-dev)
# The Debian package and its install test
packages+=(dpkg-dev file man-db desktop-file-utils appstream)
# The element files' generator (tools/make_element_files.py) and the time-zone table
# the suite folder's LATLON.DAT is written from.
packages+=(python3-ephem python3-numpy tzdata)
# The web edition (emscripten and its optimiser's acorn, brotli for its precompressed files)
# and its browser test (Chromium, unzip for the page's .zip; npm for the test's driver,
# unless a node with npm is already there)
packages+=(emscripten node-acorn chromium brotli unzip)
command -v npm >/dev/null || packages+=(npm)

# The star catalogue's sources: the Bright Star Catalogue, the figures and the proper names
star_packages=(xplanet kstars-data stellarium-data)

if [ "${1:-}" = "--run" ]; then
  packages=("${run_packages[@]}")
elif [ "${1:-}" = "--stars" ]; then
  packages=("${star_packages[@]}")
elif [ $# -gt 0 ]; then
  echo "usage: scripts/setup.sh [--run | --stars]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " ${missing[*]-} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install=(apt-get install -y --no-install-recommends --no-upgrade "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing the missing Debian packages (and what they need): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  "${install[@]}" -qq >/dev/null
  echo "setup: installed ${missing[*]}"
else
  echo "setup: these Debian packages are missing: ${missing[*]}"
  echo "Install them as root, with sudo:"
  echo "  sudo apt-get update && sudo ${install[*]}"
  echo "or, where sudo is not set up, with su (asks for the root password):"
  echo "  su -c 'apt-get update && ${install[*]}'"
  exit 1
fi
