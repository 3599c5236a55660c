#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package as a user gets it: CPack builds the .deb from this build tree, it is unpacked
# into a throw-away root, moved, and its program runs a headless sky picture there with the source
# and build trees hidden (a private mount namespace lays empty folders over them); the manual page,
# the desktop entry and the metainfo are checked with Debian's own tools.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb man desktop-file-validate appstreamcli python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

# Build and unpack the package.
cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/pkg/astralux_*.deb)"
dpkg-deb -f "$deb" Package Version Depends Section | tee "$work/fields"
grep -q '^Depends:.*libpng' "$work/fields" || fail "the package does not depend on libpng"
grep -q '^Depends:.*libsdl2' "$work/fields" || fail "the package does not depend on SDL2 (for its window module)"
dpkg-deb -x "$deb" "$work/unpacked"
mv "$work/unpacked" "$work/root"   # where it was unpacked plays no part
root="$work/root"

for f in usr/bin/astralux usr/lib/astralux/astralux-window.so usr/share/astralux/STARS.DAT usr/share/astralux/LATLON.DAT \
         usr/share/astralux/DRIVES.DAT usr/share/man/man1/astralux.1.gz usr/share/doc/astralux/copyright \
         usr/share/applications/org.astralux.Astralux.desktop usr/share/metainfo/org.astralux.Astralux.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/astralux.svg usr/share/icons/hicolor/48x48/apps/astralux.png; do
  [ -f "$root/$f" ] || fail "the package has no $f"
done
if grep -qF "$src" "$root/usr/bin/astralux"; then fail "the program names the source tree $src"; fi
# The installed README's links and screenshots reach their files in the installed documents.
[ -f "$root/usr/share/doc/astralux/README.md" ] || fail "the package has no README.md"
python3 "$src/tools/doc_links.py" "$root/usr/share/doc/astralux" || fail "the installed documents' links"

# A place of its own in the installed LATLON.DAT shows that the run's data came from the package.
printf '51.5,"N",.1,"W",0,"N"\r\n' > "$root/usr/share/astralux/LATLON.DAT"
printf '15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 3}{SNAP sky}' > "$work/sky.keys"
cat > "$work/run.sh" <<RUN
set -e
if [ -n "\${HIDE:-}" ]; then mount -t tmpfs none "$src"; mount -t tmpfs none "$build" 2>/dev/null || true; fi
[ -n "\${HIDE:-}" ] && [ -e "$src/CMakeLists.txt" ] && exit 9
cd "$work"
# A zone without a place: one with a place would give the suite folder its own LATLON.DAT instead of the
# package's.
TZ=Nowhere/Atlantis XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" ASTRALUX_HOME="$work/home" \
  "$root/usr/bin/astralux" --headless --keys "$work/sky.keys" --snap "$work/shot" \
  --log "$work/log.txt" STARPREP2
# Without a display the installed window module is found and loaded: it is the module that reports
# the missing display.
mkdir -p "$work/nodisplay"
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$root/usr/bin/astralux" --dir "$work/nodisplay" TITLE 2>"$work/window.txt"; then
  echo "a window run without a display succeeded"; exit 8
fi
grep -q 'no display available' "$work/window.txt" || { cat "$work/window.txt"; exit 7; }
RUN
if unshare --mount --map-root-user true 2>/dev/null; then
  HIDE=1 unshare --mount --map-root-user bash "$work/run.sh" || fail "the installed program failed (exit $?)"
  echo "ran with $src and $build hidden"
else
  echo "note: no private mount namespace here; the trees stay visible, the run is checked by its data"
  env -u HIDE bash "$work/run.sh" || fail "the installed program failed (exit $?)"
fi
head -1 "$work/shot-sky.txt" | grep -q 'LATITUDE= 51.5N' || { head -1 "$work/shot-sky.txt"; fail "the sky is not drawn from the installed data"; }
cmp -s "$work/home/STARS.DAT" "$root/usr/share/astralux/STARS.DAT" || fail "the suite folder was not seeded from the package"
[ -s "$work/shot-sky.png" ] || fail "no snapshot picture"

# The manual page, as man finds it and as a file.
MANWIDTH=80 man -M "$root/usr/share/man" astralux 2>/dev/null | grep -q 'EXIT STATUS' || fail "man astralux shows no page"
for section in OPTIONS 'HEADLESS RUNS' FILES ENVIRONMENT 'EXIT STATUS'; do
  MANWIDTH=80 man -l "$root/usr/share/man/man1/astralux.1.gz" 2>/dev/null | grep -q "^$section" || fail "the manual has no $section"
done

desktop-file-validate "$root/usr/share/applications/org.astralux.Astralux.desktop" || fail "desktop entry"
grep -q '^Categories=Education;Science;Astronomy;$' "$root/usr/share/applications/org.astralux.Astralux.desktop" || fail "categories"
grep -q '^Exec=astralux --tonight$' "$root/usr/share/applications/org.astralux.Astralux.desktop" || fail "tonight's action"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.astralux.Astralux.metainfo.xml" || fail "metainfo"

python3 - "$root/usr/share/icons/hicolor" <<'PY' || fail "icon sizes"
import struct, sys, pathlib
for d in sorted(pathlib.Path(sys.argv[1]).glob("*x*")):
    size = int(d.name.split("x")[0])
    w, h = struct.unpack(">II", (d / "apps/astralux.png").read_bytes()[16:24])
    assert (w, h) == (size, size), f"{d}: {w}x{h}"
PY
echo "package install test: passed"
