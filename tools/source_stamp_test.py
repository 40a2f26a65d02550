#!/usr/bin/env python3
"""The rules of tools/source_stamp.py on small trees made here: the stamp follows every byte,
name and file of src/ and nothing else, git's list and a walk of the folder give the same stamp,
and the check names a stale stamp, a picture the guide shows that is missing and a picture the
guide does not show."""

from __future__ import annotations

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import source_stamp  # noqa: E402

GUIDE = """# Guide

![The menu](images/menu.png)
<img src="images/dialog.png" alt="A dialog">
"""


class SourceStampTest(unittest.TestCase):

    def setUp(self) -> None:
        self.root = Path(tempfile.mkdtemp(prefix="quillo-stamp-"))
        self.addCleanup(shutil.rmtree, self.root, True)
        (self.root / "src" / "app").mkdir(parents=True)
        (self.root / "src" / "app" / "main.cpp").write_bytes(b"int main() { return 0; }\n")
        (self.root / "src" / "texts.h").write_bytes("// 線の追加\n".encode("utf-8"))
        (self.root / "docs" / "images").mkdir(parents=True)
        (self.root / "docs" / "guide.md").write_text(GUIDE, encoding="utf-8")
        for name in ("menu.png", "dialog.png"):
            (self.root / "docs" / "images" / name).write_bytes(b"\x89PNG")
        source_stamp.write_stamp(self.root, self.root / "docs" / "images" / "pictures.stamp")

    def test_pictures_taken_of_todays_sources_pass(self):
        self.assertEqual(source_stamp.problems(self.root), [])
        self.assertEqual(source_stamp.main(["--check", str(self.root)]), 0)

    def test_every_change_under_src_makes_the_stamp_stale(self):
        main = self.root / "src" / "app" / "main.cpp"
        original = main.read_bytes()
        changes = {
            "a byte changed": lambda: main.write_bytes(original.replace(b"0", b"1")),
            "a file added": lambda: (self.root / "src" / "app" / "new.h").write_bytes(b""),
            "a file renamed": lambda: main.rename(main.with_name("program.cpp")),
            "a file removed": lambda: main.unlink(),
            "bytes moved between files": lambda: (
                main.write_bytes(original + "// 線の追加\n".encode("utf-8")),
                (self.root / "src" / "texts.h").write_bytes(b"")),
        }
        for what, change in changes.items():
            with self.subTest(what):
                self.setUp()  # a fresh tree with a current stamp
                main = self.root / "src" / "app" / "main.cpp"
                change()
                self.assertEqual(source_stamp.problems(self.root), [source_stamp.STALE])
                self.assertEqual(source_stamp.main(["--check", str(self.root)]), 1)

    def test_files_outside_src_do_not_count(self):
        (self.root / "README.md").write_text("changed\n")
        (self.root / "docs" / "guide.md").write_text(GUIDE + "More words.\n", encoding="utf-8")
        self.assertEqual(source_stamp.problems(self.root), [])

    def test_a_missing_stamp_is_stale(self):
        (self.root / "docs" / "images" / "pictures.stamp").unlink()
        self.assertEqual(source_stamp.problems(self.root), [source_stamp.STALE])

    def test_a_picture_the_guide_shows_must_exist_and_every_png_must_be_shown(self):
        (self.root / "docs" / "images" / "dialog.png").unlink()
        (self.root / "docs" / "images" / "old.png").write_bytes(b"\x89PNG")
        self.assertEqual(source_stamp.problems(self.root), [
            "docs/guide.md shows images/dialog.png, which is not in docs/images",
            "docs/images/old.png is shown nowhere in docs/guide.md",
        ])

    def test_git_and_a_walk_of_the_folder_give_the_same_stamp(self):
        if shutil.which("git") is None:
            self.skipTest("no git")
        walked = source_stamp.source_stamp(self.root)  # not a checkout: the folder is walked
        self.assertIsNone(source_stamp._git_files(self.root))
        git = ["git", "-C", str(self.root), "-c", "safe.directory=*"]
        subprocess.run([*git, "init", "-q"], check=True)
        subprocess.run([*git, "add", "src"], check=True)
        self.assertEqual(source_stamp._git_files(self.root), ["src/app/main.cpp", "src/texts.h"])
        self.assertEqual(source_stamp.source_stamp(self.root), walked)
        # A file git does not track is no source.
        (self.root / "src" / "notes.txt~").write_text("scratch\n")
        self.assertEqual(source_stamp.source_stamp(self.root), walked)


if __name__ == "__main__":
    unittest.main()
