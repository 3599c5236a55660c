#!/usr/bin/env bash
# Installs what the suite needs to build, run and test, from Debian's packages
# only. As root it runs apt-get; otherwise it prints the one line to run.
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool)
# PNG files; the second PNG decoder of the tests
packages+=(libpng-dev python3)
# The Debian package and its install test
packages+=(dpkg-dev file man-db desktop-file-utils appstream)
# The element files' generator (tools/make_element_files.py) and the time-zone table
# the suite folder's LATLON.DAT is written from.
packages+=(python3-ephem python3-numpy tzdata)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
