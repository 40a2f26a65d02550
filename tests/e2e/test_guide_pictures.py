#!/usr/bin/env python3
"""The guide shows the program as it is: every picture of docs/images is taken again from
quillo.exe under Wine, as scripts/screenshots takes them (take_screenshots.py), and compared with
the guide's pixel by pixel. A picture that differs fails the test by its name and leaves the new
pictures, and for each that differs NAME.diff.png with the differing pixels marked, in the build
folder: QUILLO_E2E_OUTPUT/guide-pictures (ctest: build/<preset>/tests/e2e/guide-pictures), else
guide-pictures in the Windows build folder. When the packages that draw the pictures besides the
program (docs/images/pictures.txt) are of other versions here, the failure says so."""

from __future__ import annotations

import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import png  # noqa: E402
import take_screenshots  # noqa: E402

sys.path.insert(0, str(harness.ROOT / "tools"))
import guide_pictures  # noqa: E402

IMAGES = harness.ROOT / "docs" / "images"


def output_folder() -> Path:
    build = Path(os.environ.get("QUILLO_E2E_OUTPUT") or harness.windows_build_dir())
    return build / "guide-pictures"


def compare(guide: Path, taken: Path, names: list[str], complete: bool) -> list[str]:
    """What differs between the guide's pictures (GUIDE) and those taken (NAMES in TAKEN), one
    line per picture; writes NAME.diff.png into TAKEN for each picture whose pixels differ. Only
    a COMPLETE run can tell that a picture of the guide is no longer taken."""
    found = []
    shown = {path.name for path in guide.glob("*.png")}
    for name in sorted(set(names) - shown):
        found.append(f"{name}: taken, but the guide has no such picture")
    if complete:
        for name in sorted(shown - set(names)):
            found.append(f"{name}: in the guide, but no longer taken")
    for name in sorted(shown & set(names)):
        old, new = png.read(guide / name), png.read(taken / name)
        points = png.differences(old, new)
        if not points:
            continue
        png.write(taken / f"{Path(name).stem}.diff.png", png.marked(old, new, points))
        left, top, right, bottom = png.bounds(points)
        count = f"{len(points)} pixels differ" if len(points) > 1 else "1 pixel differs"
        line = f"{name}: {count}, within x {left}-{right - 1}, y {top}-{bottom - 1}"
        if (old.width, old.height) != (new.width, new.height):
            line += (f"; {new.width} x {new.height} pixels, the guide's {old.width} x "
                     f"{old.height}")
        found.append(line)
    return found


def report(differences: list[str], taken: Path, recorded: dict[str, str],
           installed: dict[str, str]) -> str:
    """The failure's message: what differs, where the new pictures are, what to do, and the
    packages of this machine that are not those that drew the guide's pictures."""
    lines = ["the guide's pictures are not the program's:",
             *(f"  {line}" for line in differences),
             f"The new pictures are in {taken}, with NAME.diff.png for each that differs (the "
             f"differing pixels in magenta).",
             "If the program is meant to look so, run scripts/screenshots to take the guide's "
             "pictures again."]
    changed = guide_pictures.changed_packages(recorded, installed)
    if changed:
        lines.append("This machine draws with other packages than those that drew the guide's "
                     f"pictures (docs/images/{guide_pictures.RECORD_NAME}): "
                     + ", ".join(changed) + "; the difference may come from them.")
    return "\n".join(lines)


def recorded_versions() -> dict[str, str]:
    record = IMAGES / guide_pictures.RECORD_NAME
    if not record.is_file():
        return {}
    return guide_pictures.read_record(record.read_text(encoding="utf-8"))


class GuidePicturesTest(unittest.TestCase):

    def test_every_picture_of_the_guide_is_the_programs(self):
        taken = output_folder()
        harness.remove_tree(taken)
        result, names = take_screenshots.take(taken)
        broken = result.failures + result.errors
        if broken:
            self.fail("not every picture could be taken:\n"
                      + "\n".join(f"{test.id()}\n{trace}" for test, trace in broken))
        differences = compare(IMAGES, taken, names, complete=not result.skipped)
        if differences:
            self.fail(report(differences, taken, recorded_versions(),
                             guide_pictures.installed_versions()))
        harness.require(not result.skipped, "not every picture could be taken: " + "; ".join(
            f"{test.id()}: {reason}" for test, reason in result.skipped))
        harness.remove_tree(taken)


class ComparisonTest(unittest.TestCase):
    """The comparison itself, on pictures made here: no Wine needed."""

    GREY, BLACK = (200, 200, 200), (0, 0, 0)

    def picture(self, width: int, height: int, dark: list[tuple[int, int]]) -> harness.Image:
        data = bytearray(bytes(self.GREY) * (width * height))
        for x, y in dark:
            data[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(self.BLACK)
        return harness.Image(width, height, bytes(data))

    def setUp(self) -> None:
        self.folder = Path(tempfile.mkdtemp(prefix="quillo-pictures-"))
        self.addCleanup(harness.remove_tree, self.folder)
        (self.folder / "guide").mkdir()
        (self.folder / "taken").mkdir()

    def test_a_control_one_pixel_to_the_right_is_two_columns_of_differences(self):
        button = [(x, y) for x in range(3, 7) for y in range(2, 4)]
        old = self.picture(10, 6, button)
        new = self.picture(10, 6, [(x + 1, y) for x, y in button])
        points = png.differences(old, new)
        self.assertEqual(points, [(3, 2), (7, 2), (3, 3), (7, 3)])
        self.assertEqual(png.bounds(points), (3, 2, 8, 4))
        diff = png.marked(old, new, points)
        marks = [(x, y) for y in range(6) for x in range(10) if diff.pixel(x, y) == png.MARK]
        self.assertEqual(sorted(marks), sorted(points))
        self.assertEqual(png.differences(old, self.picture(10, 6, button)), [])

    def test_a_larger_picture_differs_by_what_the_other_lacks(self):
        old, new = self.picture(3, 2, []), self.picture(4, 2, [])
        self.assertEqual(png.differences(old, new), [(3, 0), (3, 1)])
        self.assertEqual((png.marked(old, new, []).width, png.marked(new, old, []).width), (4, 4))

    def test_a_differing_picture_is_named_with_its_difference_written_beside_it(self):
        guide, taken = self.folder / "guide", self.folder / "taken"
        png.write(guide / "menu.png", self.picture(5, 5, [(1, 1)]))
        png.write(guide / "dialog.png", self.picture(5, 5, [(2, 2)]))
        png.write(guide / "hint.png", self.picture(5, 5, []))
        png.write(guide / "gone.png", self.picture(5, 5, []))
        png.write(taken / "menu.png", self.picture(5, 5, [(1, 1)]))
        png.write(taken / "dialog.png", self.picture(5, 5, [(2, 3)]))
        png.write(taken / "hint.png", self.picture(5, 5, [(4, 0)]))
        png.write(taken / "new.png", self.picture(5, 5, []))
        names = ["menu.png", "dialog.png", "hint.png", "new.png"]
        self.assertEqual(compare(guide, taken, names, complete=True), [
            "new.png: taken, but the guide has no such picture",
            "gone.png: in the guide, but no longer taken",
            "dialog.png: 2 pixels differ, within x 2-2, y 2-3",
            "hint.png: 1 pixel differs, within x 4-4, y 0-0",
        ])
        self.assertEqual(sorted(p.name for p in taken.glob("*.diff.png")),
                         ["dialog.diff.png", "hint.diff.png"])
        # A run that could not take every picture names no picture as no longer taken.
        self.assertNotIn("gone.png: in the guide, but no longer taken",
                         compare(guide, taken, names, complete=False))

    def test_the_message_names_the_packages_that_are_not_those_of_the_pictures(self):
        recorded = {"wine": "8.0~repack-4", "fonts-ipafont-gothic": "00303-23",
                    "openbox": "3.6.1-10"}
        differences = ["about.png: 3 pixels differ, within x 1-3, y 1-1"]
        same = report(differences, self.folder, recorded, dict(recorded))
        self.assertIn("about.png", same)
        self.assertIn("scripts/screenshots", same)
        self.assertIn(str(self.folder), same)
        self.assertNotIn("other packages", same)
        updated = report(differences, self.folder, recorded, dict(recorded, wine="9.0~repack-4"))
        self.assertIn("wine 9.0~repack-4 (the pictures: 8.0~repack-4)", updated)
        self.assertNotIn("openbox", updated)


if __name__ == "__main__":
    harness.main()
