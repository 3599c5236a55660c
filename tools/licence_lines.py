#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The licence line of every source file the project tracks.

    python3 tools/licence_lines.py --check   # names each source file without it; exit 1 if any
    python3 tools/licence_lines.py --add     # gives it to each source file without it

The line goes into the file's first comment, in that file's comment form, after a #! line, an XML
declaration or a doctype. Data, pictures and prose keep no line (their licences are in
packaging/copyright). In a git checkout the files are those git tracks; in a tree without git (a
source tarball, a downloaded archive, a machine without git) they are the files of the tree less
those that .gitignore names (the build folders).
"""
import fnmatch
import os
import shutil
import subprocess
import sys
from pathlib import Path

LINE = "SPDX-License-Identifier: GPL-2.0-or-later"
ROOT = Path(__file__).resolve().parent.parent


def comment_for(name):
    path = Path(name)
    if path.suffix in (".cpp", ".h", ".js", ".mjs"):
        return "// " + LINE
    if path.suffix == ".css":
        return "/* " + LINE + " */"
    if path.suffix in (".sh", ".py", ".cmake", ".desktop") or path.name == "CMakeLists.txt" or name == ".ci/run":
        return "# " + LINE
    if path.suffix == ".html":
        return "<!-- " + LINE + " -->"
    if path.suffix == ".1":
        return '.\\" ' + LINE
    return None


def tracked_files():
    """The files git tracks, or None outside a git checkout or without git."""
    if not (ROOT / ".git").exists() or shutil.which("git") is None:
        return None
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files"], capture_output=True, text=True)
    if listed.returncode != 0:
        return None
    return [name for name in listed.stdout.split("\n") if name]


def ignored_patterns():
    path = ROOT / ".gitignore"
    lines = path.read_text(encoding="utf-8").split("\n") if path.is_file() else []
    return [".git/"] + [line.strip() for line in lines if line.strip() and not line.startswith(("#", "!"))]


def ignored(relative, is_folder, patterns):
    for pattern in patterns:
        if pattern.endswith("/"):
            if not is_folder:
                continue
            pattern = pattern[:-1]
        if pattern.startswith("/"):
            if fnmatch.fnmatch(relative, pattern[1:]):
                return True
        elif fnmatch.fnmatch(relative.rsplit("/", 1)[-1], pattern):
            return True
    return False


def tree_files():
    """The files of the tree less those .gitignore names."""
    patterns = ignored_patterns()
    for folder, folders, files in os.walk(ROOT):
        here = Path(folder).relative_to(ROOT).as_posix()
        prefix = "" if here == "." else here + "/"
        folders[:] = sorted(d for d in folders if not ignored(prefix + d, True, patterns))
        for name in sorted(files):
            if not ignored(prefix + name, False, patterns):
                yield prefix + name


def source_files():
    names = tracked_files()
    for name in tree_files() if names is None else names:
        if comment_for(name) and (ROOT / name).is_file():
            yield name


def has_line(text):
    return LINE in "\n".join(text.split("\n")[:3])


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("--check", "--add"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    missing = []
    for name in source_files():
        path = ROOT / name
        text = path.read_text(encoding="utf-8")
        if has_line(text):
            continue
        if sys.argv[1] == "--check":
            missing.append(name)
            continue
        lines = text.split("\n")
        first = lines[0].lower() if lines else ""
        at = 1 if first.startswith(("#!", "<?xml", "<!doctype")) else 0
        lines.insert(at, comment_for(name))
        path.write_text("\n".join(lines), encoding="utf-8")
        missing.append(name)
    for name in missing:
        print(("no licence line: " if sys.argv[1] == "--check" else "licence line added: ") + name)
    return 1 if missing and sys.argv[1] == "--check" else 0


if __name__ == "__main__":
    sys.exit(main())
