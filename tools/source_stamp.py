#!/usr/bin/env python3
"""The fingerprint of the program's sources that the guide's pictures were taken of, and the
check that the pictures and the guide still belong together.

  source_stamp.py [ROOT]            prints the SHA-256 of the sources under ROOT/src
  source_stamp.py --write [ROOT]    writes it into ROOT/docs/images/pictures.stamp
  source_stamp.py --check [ROOT]    fails when the stamp is not that of today's sources, when
                                    docs/guide.md names a picture that is not there, or when
                                    docs/images holds a PNG file the guide does not show

The sources are the files under src/, taken from the working tree: those git tracks when ROOT is
a git checkout with git at hand, else every file found under src/. Each file adds its path (from
ROOT, with "/") and its bytes, in the order of the paths, so the fingerprint is the same on every
machine for the same files.

Python standard library only.
"""

from __future__ import annotations

import hashlib
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

STAMP_NAME = "pictures.stamp"
GUIDE = Path("docs") / "guide.md"
IMAGES = Path("docs") / "images"
SOURCES = "src"
STALE = "the guide's pictures were taken of other sources: run scripts/screenshots"

# A picture the guide shows: ![text](images/NAME.png), or an HTML <img src="images/NAME.png">.
PICTURE = re.compile(r"""(?:\]\(|src=["'])images/([^)"'\s]+)""")


def guide_pictures(guide_text: str) -> set[str]:
    """The names, in docs/images, of the pictures the guide shows."""
    return set(PICTURE.findall(guide_text))


def _git_files(root: Path) -> list[str] | None:
    """The files git tracks under src/, or None where git cannot tell (no git, no checkout)."""
    if shutil.which("git") is None:
        return None
    try:
        result = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", SOURCES],
                                capture_output=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return None
    if result.returncode != 0:
        return None
    inside = subprocess.run(["git", "-C", str(root), "rev-parse", "--show-toplevel"],
                            capture_output=True, text=True, timeout=60)
    if inside.returncode != 0 or Path(inside.stdout.strip()).resolve() != root.resolve():
        return None  # ROOT is a folder inside another checkout, not a checkout of its own
    return [name for name in result.stdout.decode("utf-8").split("\0") if name]


def _walked_files(root: Path) -> list[str]:
    files = []
    for folder, _, names in os.walk(root / SOURCES):
        for name in names:
            files.append((Path(folder) / name).relative_to(root).as_posix())
    return files


def source_files(root: Path) -> list[str]:
    """The source files, by path from ROOT, sorted."""
    tracked = _git_files(root)
    return sorted(tracked if tracked is not None else _walked_files(root))


def source_stamp(root: Path) -> str:
    digest = hashlib.sha256()
    for name in source_files(root):
        path = root / name
        if not path.is_file():
            continue  # tracked but deleted in the working tree: not part of the sources now
        data = path.read_bytes()
        digest.update(name.encode("utf-8") + b"\0" + str(len(data)).encode("ascii") + b"\0")
        digest.update(data)
    return digest.hexdigest()


def write_stamp(root: Path, path: Path) -> str:
    stamp = source_stamp(root)
    path.write_text(stamp + "\n", encoding="ascii")
    return stamp


def problems(root: Path) -> list[str]:
    """What is wrong with the guide's pictures; empty when nothing is."""
    found = []
    images = root / IMAGES
    stamp_file = images / STAMP_NAME
    recorded = stamp_file.read_text(encoding="ascii").strip() if stamp_file.is_file() else None
    if recorded != source_stamp(root):
        found.append(STALE)
    guide = root / GUIDE
    shown = guide_pictures(guide.read_text(encoding="utf-8")) if guide.is_file() else set()
    if not guide.is_file():
        found.append(f"{GUIDE.as_posix()} is missing")
    for name in sorted(shown):
        if not (images / name).is_file():
            found.append(f"{GUIDE.as_posix()} shows images/{name}, which is not in "
                         f"{IMAGES.as_posix()}")
    present = {path.name for path in images.glob("*.png")} if images.is_dir() else set()
    for name in sorted(present - shown):
        found.append(f"{IMAGES.as_posix()}/{name} is shown nowhere in {GUIDE.as_posix()}")
    return found


def main(argv: list[str]) -> int:
    mode = argv[0] if argv and argv[0].startswith("--") else None
    rest = argv[1:] if mode else argv
    if mode not in (None, "--write", "--check") or len(rest) > 1:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(rest[0] if rest else Path(__file__).resolve().parents[1]).resolve()
    if mode is None:
        print(source_stamp(root))
        return 0
    if mode == "--write":
        print(write_stamp(root, root / IMAGES / STAMP_NAME))
        return 0
    found = problems(root)
    for problem in found:
        print(problem, file=sys.stderr)
    if not found:
        print("the guide's pictures belong to today's sources")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
