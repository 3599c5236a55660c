#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Re-blesses the reference pictures after a deliberate change to what the
# programs draw: builds, runs every reference-picture test with
# ASTRALUX_BLESS_PICTURES=1 (each writes its actual picture over the
# reference in tests/.../fixtures/pictures), then lists the pictures that
# changed. Look at each before committing, and say in the commit why they
# changed.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh"
cd "$top/build"
for t in test_*; do
  [ -x "$t" ] || continue
  ASTRALUX_BLESS_PICTURES=1 "./$t" --gtest_filter='ReferencePictures*' --gtest_brief=1 | grep '^blessed' || true
done
cd "$top"
echo "Changed reference pictures:"
git status --short -- 'tests/**/fixtures/pictures/*' || true
