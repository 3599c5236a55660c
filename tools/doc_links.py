#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the relative links of the project's Markdown files.

    python3 tools/doc_links.py      # names each link whose file or heading is missing; exit 1 if any
    python3 tools/doc_links.py DIR  # the same for the Markdown files under DIR (an installed doc folder)

A link is [text](target) or ![text](target); a target with a scheme (http:, mailto:) is not
followed. A target's #anchor must name a heading of that file, spelt as GitHub spells anchors.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def anchor(heading):
    text = re.sub(r"[`*_]", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    found, fenced = set(), False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fenced = not fenced
        match = None if fenced else HEADING.match(line)
        if match:
            found.add(anchor(match.group(1)))
    return found


def markdown_files(root):
    skipped = {"build", "build-web", "build-sanitize", "build-package", "node_modules", "out", ".git"}
    for path in sorted(root.rglob("*.md")):
        parts = path.relative_to(root).parts
        if not any(part in skipped or part.startswith("build") for part in parts[:-1]):
            yield path


def broken_links(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for target in LINK.findall(line):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue
            name, _, fragment = target.partition("#")
            linked = (path.parent / name).resolve() if name else path
            if not linked.exists():
                yield number, target, "no such file"
            elif fragment and linked.suffix == ".md" and fragment not in anchors(linked):
                yield number, target, "no such heading"


def main(args):
    root = Path(args[0]).resolve() if args else ROOT
    bad = 0
    for path in markdown_files(root):
        for number, target, why in broken_links(path):
            print(f"{path.relative_to(root)}:{number}: {target}: {why}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
