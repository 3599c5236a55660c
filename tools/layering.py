#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The floors of the tree, checked on every include of the sources.

    python3 tools/layering.py      # names each include against the floors; exit 1 if any

Floors, top to bottom: host/ (main, the hosts, the program table); the program folders; lib/forms and
lib/identify; lib/data; lib/astro and lib/suite; lib/platform at the ground. A folder includes its
own headers and those of the floors below it, never a folder beside it on its floor; lib/data reads
and writes files only, so it takes nothing of lib/suite (keys, pauses, menus) either. No program
includes another: programs meet only through launches and files. SDL is known to the window host
alone. The tests, benchmarks and tools are not held to the floors (they drive the suite through the
headless host).
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROGRAMS = ["title", "orbsetup", "orbits2", "nightsky", "starset", "starprep", "picview"]
LIB = ["lib/platform", "lib/astro", "lib/suite", "lib/data", "lib/forms", "lib/identify"]

# What each folder may include besides itself.
USES = {
    "lib/platform": set(),
    "lib/astro": {"lib/platform"},
    "lib/suite": {"lib/platform"},
    "lib/data": {"lib/platform", "lib/astro"},
    "lib/forms": {"lib/platform", "lib/astro", "lib/suite", "lib/data"},
    "lib/identify": {"lib/platform", "lib/astro", "lib/suite", "lib/data"},
    **{program: set(LIB) for program in PROGRAMS},
    "host": set(LIB) | set(PROGRAMS),
}
# The files of the window module, the only ones that may include SDL's headers.
SDL_USERS = {"host/window_host.cpp", "host/window_keys.h", "host/window_keys.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative):
    """The folder of USES that a path inside the tree belongs to, or None."""
    parts = Path(relative).parts
    if parts and parts[0] == "host":
        return "host"
    if len(parts) >= 2 and parts[0] == "lib":
        return "lib/" + parts[1]
    if parts and parts[0] in PROGRAMS:
        return parts[0]
    return None


def sources():
    for top in ["lib", "host", *PROGRAMS]:
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                yield path


def faults(path):
    relative = path.relative_to(ROOT).as_posix()
    mine = folder_of(relative)
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, name = match.groups()
        if quote == "<":
            if name.startswith("SDL") and relative not in SDL_USERS:
                yield number, name, f"SDL is the window module's alone ({', '.join(sorted(SDL_USERS))})"
            continue
        if (path.parent / name).is_file() and not (ROOT / name).is_file():
            name = (path.parent / name).resolve().relative_to(ROOT).as_posix()
        if not (ROOT / name).is_file():
            yield number, name, "no such file (includes are written from the top of the tree)"
            continue
        theirs = folder_of(name)
        if theirs == mine:
            continue
        if theirs is None:
            yield number, name, "the sources include nothing outside lib/, the programs and host/"
        elif theirs not in USES[mine]:
            yield number, name, f"{mine} does not build on {theirs}"


def main():
    bad = 0
    for path in sources():
        for number, name, why in faults(path):
            print(f"{path.relative_to(ROOT)}:{number}: includes {name}: {why}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
