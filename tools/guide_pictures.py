#!/usr/bin/env python3
"""The user guide's pictures: which ones the guide shows, the check that the guide and
docs/images show the same pictures, and the record of what drew them.

  guide_pictures.py --check [ROOT]  fails when ROOT/docs/guide.md names a picture that is not in
                                    ROOT/docs/images, when docs/images holds a PNG file the
                                    guide does not show, or when a half of the guide shows a
                                    picture of the program in the other half's language

Whether the pictures still show today's program is the end-to-end test's to say
(tests/e2e/test_guide_pictures.py takes them again and compares their pixels). Beside them,
pictures.txt records the versions of the Debian packages that drew them under Wine: Wine itself,
the Japanese font and the window manager, whose own updates change pixels without any change of
the program; the test names those that differ from the record when a picture differs.

Python standard library only.
"""

from __future__ import annotations

import re
import shutil
import subprocess
import sys
from pathlib import Path

GUIDE = Path("docs") / "guide.md"
IMAGES = Path("docs") / "images"
RECORD_NAME = "pictures.txt"

# The packages that draw the pictures besides the program: Wine (its controls, menus and text),
# the font of the Japanese text and openbox (the title bars), in the order the record lists them.
PACKAGES = ("wine", "fonts-ipafont-gothic", "openbox")
NOT_INSTALLED = "none"

RECORD_HEAD = """\
# What drew the guide's pictures besides the program, as dpkg-query names the versions: written
# by scripts/screenshots with the pictures, read by tests/e2e/test_guide_pictures.py.
"""

# A picture the guide shows: ![text](images/NAME.png), or an HTML <img src="images/NAME.png">.
PICTURE = re.compile(r"""(?:\]\(|src=["'])images/([^)"'\s]+)""")

# The heading of the guide's English half; the Japanese half comes before it. The English
# program's pictures are named NAME_en.png beside the Japanese program's NAME.png; a picture
# without text (the lines alone) has no English twin and is shown in both halves.
ENGLISH_HALF = re.compile(r"^## English\s*$", re.MULTILINE)
ENGLISH_SUFFIX = "_en"


def guide_pictures(guide_text: str) -> set[str]:
    """The names, in docs/images, of the pictures the guide shows."""
    return set(PICTURE.findall(guide_text))


def problems(root: Path) -> list[str]:
    """Where the guide and docs/images disagree; empty when they show the same pictures."""
    found = []
    images = root / IMAGES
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
    if guide.is_file():
        found += language_problems(guide.read_text(encoding="utf-8"), present)
    return found


def english_name(name: str) -> str:
    """The English program's picture of what NAME shows in Japanese."""
    stem, dot, extension = name.rpartition(".")
    return f"{stem}{ENGLISH_SUFFIX}{dot}{extension}"


def language_problems(guide_text: str, present: set[str]) -> list[str]:
    """Each picture a half of the guide shows of the program in the other half's language: an
    English picture in the Japanese half, or in the English half a picture whose English twin is
    among PRESENT."""
    split = ENGLISH_HALF.search(guide_text)
    japanese = guide_text[:split.start()] if split else guide_text
    english = guide_text[split.start():] if split else ""
    found = []
    for name in sorted(guide_pictures(japanese)):
        if name.rpartition(".")[0].endswith(ENGLISH_SUFFIX):
            found.append(f"the Japanese half of {GUIDE.as_posix()} shows images/{name}, a "
                         f"picture of the English program")
    for name in sorted(guide_pictures(english)):
        if english_name(name) in present:
            found.append(f"the English half of {GUIDE.as_posix()} shows images/{name}, a "
                         f"picture of the Japanese program, instead of images/"
                         f"{english_name(name)}")
    return found


# The record of the packages


def installed_versions() -> dict[str, str]:
    """The version of each of PACKAGES on this machine, NOT_INSTALLED where dpkg knows none."""
    versions = {}
    for package in PACKAGES:
        version = ""
        if shutil.which("dpkg-query") is not None:
            result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                    capture_output=True, text=True, timeout=60)
            version = result.stdout.strip() if result.returncode == 0 else ""
        versions[package] = version or NOT_INSTALLED
    return versions


def record_text(versions: dict[str, str]) -> str:
    """The record: a line "PACKAGE VERSION" for each of PACKAGES."""
    return RECORD_HEAD + "".join(f"{package} {versions.get(package, NOT_INSTALLED)}\n"
                                 for package in PACKAGES)


def read_record(text: str) -> dict[str, str]:
    """The versions a record holds, by package; comment lines and blank lines are no part."""
    versions = {}
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        package, _, version = line.partition(" ")
        if not version.strip():
            raise ValueError(f"a line of the record without a version: {line!r}")
        versions[package] = version.strip()
    return versions


def changed_packages(recorded: dict[str, str], installed: dict[str, str]) -> list[str]:
    """Each of PACKAGES whose version here is not the recorded one, as "PACKAGE HERE (the
    pictures: RECORDED)"."""
    return [f"{package} {installed.get(package, NOT_INSTALLED)} (the pictures: "
            f"{recorded.get(package, 'not recorded')})"
            for package in PACKAGES if installed.get(package) != recorded.get(package)]


def main(argv: list[str]) -> int:
    if not argv or argv[0] != "--check" or len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[1]).resolve()
    found = problems(root)
    for problem in found:
        print(problem, file=sys.stderr)
    if not found:
        print("the guide shows every picture of docs/images, and no other")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
