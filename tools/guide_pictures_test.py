#!/usr/bin/env python3
"""The rules of tools/guide_pictures.py on small trees made here: the check names a picture the
guide shows that is missing and a picture the guide does not show, and nothing else; the record of
the packages reads back what it wrote and names the packages whose versions differ."""

from __future__ import annotations

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import guide_pictures  # noqa: E402

GUIDE = """# Guide

![The menu](images/menu.png)
<img src="images/dialog.png" alt="A dialog">
"""


class GuidePicturesTest(unittest.TestCase):

    def setUp(self) -> None:
        self.root = Path(tempfile.mkdtemp(prefix="quillo-pictures-"))
        self.addCleanup(shutil.rmtree, self.root, True)
        (self.root / "src").mkdir()
        (self.root / "src" / "main.cpp").write_bytes(b"int main() { return 0; }\n")
        (self.root / "docs" / "images").mkdir(parents=True)
        (self.root / "docs" / "guide.md").write_text(GUIDE, encoding="utf-8")
        for name in ("menu.png", "dialog.png"):
            (self.root / "docs" / "images" / name).write_bytes(b"\x89PNG")

    def test_the_guide_and_its_pictures_agree(self):
        self.assertEqual(guide_pictures.guide_pictures(GUIDE), {"menu.png", "dialog.png"})
        self.assertEqual(guide_pictures.problems(self.root), [])
        self.assertEqual(guide_pictures.main(["--check", str(self.root)]), 0)

    def test_the_sources_and_the_record_are_no_part_of_the_check(self):
        # Whether the pictures show today's program is the end-to-end test's to say.
        (self.root / "src" / "main.cpp").write_bytes(b"int main() { return 1; }\n")
        (self.root / "src" / "new.h").write_bytes(b"")
        (self.root / "docs" / "images" / guide_pictures.RECORD_NAME).write_text("wine 1\n")
        self.assertEqual(guide_pictures.problems(self.root), [])

    def test_a_picture_the_guide_shows_must_exist_and_every_png_must_be_shown(self):
        (self.root / "docs" / "images" / "dialog.png").unlink()
        (self.root / "docs" / "images" / "old.png").write_bytes(b"\x89PNG")
        self.assertEqual(guide_pictures.problems(self.root), [
            "docs/guide.md shows images/dialog.png, which is not in docs/images",
            "docs/images/old.png is shown nowhere in docs/guide.md",
        ])
        self.assertEqual(guide_pictures.main(["--check", str(self.root)]), 1)

    def test_each_half_shows_the_pictures_of_its_language(self):
        images = self.root / "docs" / "images"
        for name in ("menu_en.png", "lines.png"):
            (images / name).write_bytes(b"\x89PNG")
        guide = self.root / "docs" / "guide.md"
        right = ("# Guide\n\n## 日本語\n\n![メニュー](images/menu.png)\n"
                 "![線](images/lines.png)\n<img src=\"images/dialog.png\">\n\n"
                 "## English\n\n![The menu](images/menu_en.png)\n![Lines](images/lines.png)\n")
        guide.write_text(right, encoding="utf-8")
        self.assertEqual(guide_pictures.problems(self.root), [])
        # The English half with the Japanese menu, the Japanese half with the English one.
        swapped = right.replace("images/menu.png", "images/X").replace(
            "images/menu_en.png", "images/menu.png").replace("images/X", "images/menu_en.png")
        guide.write_text(swapped, encoding="utf-8")
        self.assertEqual(guide_pictures.problems(self.root), [
            "the Japanese half of docs/guide.md shows images/menu_en.png, a picture of the "
            "English program",
            "the English half of docs/guide.md shows images/menu.png, a picture of the Japanese "
            "program, instead of images/menu_en.png",
        ])
        self.assertEqual(guide_pictures.main(["--check", str(self.root)]), 1)

    def test_without_a_guide_every_picture_is_unshown(self):
        (self.root / "docs" / "guide.md").unlink()
        self.assertEqual(guide_pictures.problems(self.root), [
            "docs/guide.md is missing",
            "docs/images/dialog.png is shown nowhere in docs/guide.md",
            "docs/images/menu.png is shown nowhere in docs/guide.md",
        ])


class RecordTest(unittest.TestCase):

    VERSIONS = {"wine": "8.0~repack-4", "fonts-ipafont-gothic": "00303-23",
                "openbox": "3.6.1-10"}

    def test_the_record_reads_back_what_it_wrote_in_a_fixed_order(self):
        text = guide_pictures.record_text(dict(reversed(self.VERSIONS.items())))
        self.assertEqual(guide_pictures.read_record(text), self.VERSIONS)
        rows = [line for line in text.splitlines() if not line.startswith("#")]
        self.assertEqual(rows, ["wine 8.0~repack-4", "fonts-ipafont-gothic 00303-23",
                                "openbox 3.6.1-10"])

    def test_a_line_without_a_version_is_refused(self):
        with self.assertRaises(ValueError):
            guide_pictures.read_record("wine 8.0\nopenbox\n")

    def test_the_changed_packages_are_those_whose_versions_differ(self):
        self.assertEqual(guide_pictures.changed_packages(self.VERSIONS, dict(self.VERSIONS)), [])
        installed = dict(self.VERSIONS, openbox="3.6.2-1")
        self.assertEqual(guide_pictures.changed_packages(self.VERSIONS, installed),
                         ["openbox 3.6.2-1 (the pictures: 3.6.1-10)"])
        self.assertEqual(guide_pictures.changed_packages({}, self.VERSIONS)[0],
                         "wine 8.0~repack-4 (the pictures: not recorded)")

    def test_each_package_has_a_version_here_or_none(self):
        installed = guide_pictures.installed_versions()
        self.assertEqual(list(installed), list(guide_pictures.PACKAGES))
        for package, version in installed.items():
            self.assertTrue(version == guide_pictures.NOT_INSTALLED or version[0].isalnum(),
                            f"{package} {version!r}")


if __name__ == "__main__":
    unittest.main()
