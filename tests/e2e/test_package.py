#!/usr/bin/env python3
"""The release zip that scripts/package writes (dist/quillo-VERSION-win64.zip): one folder holding
the program of this build with its version, the guide and its pictures (the HTML's English half
marked English), the change log, the licences, the Linux launcher script and sums that hold, with
the zip's own sum beside it; notices that carry every licence text the parts linked into the
program ask for, by its link map; and the program started from a folder with nothing else in it
shows its line."""

import hashlib
import re
import struct
import sys
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from lines import BOTTOM_OR_RIGHT, TRIANGLE, Line, LineChecks  # noqa: E402

sys.path.insert(0, str(harness.ROOT / "tools"))
from guide_pictures import guide_pictures  # noqa: E402
import third_party_notices  # noqa: E402

DIST = harness.ROOT / "dist"
ZIP_NAME = re.compile(r"quillo-(\d+(?:\.\d+){0,3})-win64\.zip")
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
FIXED_FILES = {"quillo.exe", "guide.md", "guide.html", "CHANGES.md", "LICENSE.txt",
               "THIRD-PARTY-NOTICES.txt", "install-desktop", "SHA256SUMS"}
FIRST_RELEASE = "1.44.315"


def release_zip() -> tuple[Path, str]:
    """The one zip in dist/ and the version its name carries."""
    zips = [p for p in DIST.glob("quillo-*-win64.zip") if ZIP_NAME.fullmatch(p.name)]
    harness.require(len(zips) == 1, f"no release zip in {DIST}: run scripts/package first"
                    if not zips else f"several release zips in {DIST}: {zips}")
    return zips[0], ZIP_NAME.fullmatch(zips[0].name).group(1)


def version_resource(exe: bytes) -> tuple[tuple[int, int, int, int], str]:
    """The file version of the fixed part of VS_VERSION_INFO, and its "FileVersion" string."""
    fixed = exe.find(struct.pack("<I", FIXED_FILE_INFO_SIGNATURE))
    if fixed < 0:
        raise AssertionError("no version resource")
    most, least = struct.unpack_from("<II", exe, fixed + 8)
    numbers = (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)
    key = "FileVersion\0".encode("utf-16-le")
    at = exe.find(key, fixed)
    if at < 0:
        raise AssertionError("no FileVersion string")
    start = (at + len(key) + 3) & ~3  # the value is aligned on 32 bits
    end = start
    while exe[end:end + 2] != b"\0\0":
        end += 2
    return numbers, exe[start:end].decode("utf-16-le")


class ReleaseZipTest(unittest.TestCase):
    """What is inside the zip, read as a user's unzip would."""

    @classmethod
    def setUpClass(cls):
        cls.zip_path, cls.version = release_zip()
        with zipfile.ZipFile(cls.zip_path) as archive:
            cls.infos = archive.infolist()
            cls.files = {info.filename: archive.read(info) for info in cls.infos}
        cls.folder = f"quillo-{cls.version}/"

    def file(self, name: str) -> bytes:
        return self.files[self.folder + name]

    def test_one_folder_with_the_program_guide_pictures_licences_and_launcher(self):
        names = set()
        for name in self.files:
            self.assertTrue(name.startswith(self.folder), f"{name} outside {self.folder}")
            names.add(name[len(self.folder):])
        guide = self.file("guide.md").decode("utf-8")
        pictures = {f"images/{name}" for name in guide_pictures(guide)}
        self.assertEqual(names, FIXED_FILES | pictures)
        self.assertEqual(guide.encode("utf-8"), (harness.ROOT / "docs" / "guide.md").read_bytes())
        html = self.file("guide.html").decode("utf-8")
        self.assertIn('<meta charset="utf-8">', html)
        # Every link within the guide leads to a heading of it.
        anchors = set(re.findall(r'id="([^"]+)"', html))
        self.assertEqual(set(re.findall(r'href="#([^"]+)"', html)) - anchors, set())
        for picture in pictures:
            self.assertIn(f'src="{picture}"', html)
            self.assertEqual(self.file(picture), (harness.ROOT / "docs" / picture).read_bytes())
        self.assertIn(b"MIT License", self.file("LICENSE.txt"))
        self.assertEqual(self.file("THIRD-PARTY-NOTICES.txt"),
                         (harness.ROOT / "docs" / "third-party-notices.txt").read_bytes())
        self.assertEqual(self.file("install-desktop"),
                         (harness.ROOT / "scripts" / "install-desktop").read_bytes())
        changes = self.file("CHANGES.md")
        self.assertEqual(changes, (harness.ROOT / "CHANGES.md").read_bytes())
        self.assertIn(f"## {FIRST_RELEASE} ".encode(), changes, "the change log starts at the first"
                      " release")

    def test_the_guides_english_half_is_marked_english(self):
        html = self.file("guide.html").decode("utf-8")
        self.assertIn('<html lang="ja">', html)
        self.assertEqual(html.count('<div lang="en">'), 1)
        japanese, english = html.split('<div lang="en">')
        # The block opens at the English heading and closes at the end of the body.
        self.assertTrue(english.lstrip().startswith('<h2 id="english">'), english[:80])
        self.assertRegex(english, r"</div>\s*</body>\s*</html>\s*$")
        self.assertIn('id="日本語"', japanese)
        self.assertNotIn('id="日本語"', english)
        # Japanese headings stay outside it, English ones inside.
        self.assertIn("起動する", japanese)
        self.assertIn("Starting it", english)
        self.assertNotIn("起動する</h3>", english)

    def test_the_sums_hold_for_every_other_file(self):
        listed = {}
        for line in self.file("SHA256SUMS").decode("ascii").splitlines():
            digest, name = line.split("  ", 1)
            listed[name] = digest
        self.assertEqual(set(listed), {n[len(self.folder):] for n in self.files} - {"SHA256SUMS"})
        for name, digest in listed.items():
            self.assertEqual(hashlib.sha256(self.file(name)).hexdigest(), digest, name)

    def test_the_zips_own_sum_is_beside_it(self):
        beside = self.zip_path.with_name(self.zip_path.name + ".sha256")
        self.assertTrue(beside.is_file(), f"no {beside.name} beside the zip")
        digest = hashlib.sha256(self.zip_path.read_bytes()).hexdigest()
        # As sha256sum writes it, so that "sha256sum -c" checks the zip in its folder.
        self.assertEqual(beside.read_text(encoding="ascii"), f"{digest}  {self.zip_path.name}\n")

    def test_the_program_is_this_builds_and_carries_the_version(self):
        exe = self.file("quillo.exe")
        self.assertEqual(exe, harness.require_program("quillo.exe").read_bytes(),
                         "the zip's quillo.exe is not the one this build made: run scripts/package")
        numbers, text = version_resource(exe)
        parts = [int(p) for p in self.version.split(".")]
        self.assertEqual(numbers, tuple(parts + [0] * (4 - len(parts))))
        self.assertEqual(text, self.version)
        # No link time stamp: the same commit links to the same bytes.
        pe = struct.unpack_from("<I", exe, 0x3C)[0]
        self.assertEqual(struct.unpack_from("<I", exe, pe + 8)[0], 0, "PE time stamp")

    def test_nothing_in_it_says_when_or_where_it_was_made(self):
        for info in self.infos:
            self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0), info.filename)
        self.assertNotIn(str(harness.ROOT).encode(), self.file("quillo.exe"))
        mode = {info.filename: (info.external_attr >> 16) & 0o777 for info in self.infos}
        self.assertEqual(mode[self.folder + "install-desktop"], 0o755)
        self.assertEqual(mode[self.folder + "guide.md"], 0o644)


class NoticesTest(unittest.TestCase):
    """The zip's notices against the link map of the quillo.exe this build made: every licence
    text the linked parts of the tool chain's packages ask to be carried is there, and the check
    finds each one taken out."""

    @classmethod
    def setUpClass(cls):
        harness.require_tools("ar", "dpkg-query", third_party_notices.OBJDUMP)
        link_map = harness.require_program("quillo.exe").with_name("quillo.map")
        harness.require(link_map.is_file(), f"no link map {link_map}: build quillo.exe again")
        cls.needed = third_party_notices.requirements(
            third_party_notices.linked_parts(link_map.read_text(encoding="utf-8",
                                                                errors="replace")))
        zip_path, version = release_zip()
        with zipfile.ZipFile(zip_path) as archive:
            cls.notices = archive.read(f"quillo-{version}/THIRD-PARTY-NOTICES.txt").decode("utf-8")

    def test_every_licence_the_linked_parts_ask_for_is_carried(self):
        # The runtime of MinGW-w64 (its ZPL) and GCC's are linked into every build.
        self.assertIn("ZPL-2.1", self.needed)
        self.assertIn("GCC Runtime Library Exception", self.needed)
        self.assertEqual(third_party_notices.missing(self.notices, self.needed), [])

    def test_a_licence_text_taken_out_is_named(self):
        for key, requirement in self.needed.items():
            for cut in [requirement.text, *requirement.copyrights]:
                with self.subTest(licence=key, cut=cut[:40]):
                    # Taken out as the notices have it, whatever their line breaks.
                    pattern = r"\s+".join(map(re.escape, cut.split()))
                    notices, count = re.subn(pattern, "", self.notices)
                    self.assertGreater(count, 0)
                    problems = third_party_notices.missing(notices, self.needed)
                    self.assertTrue(any(requirement.title in p for p in problems),
                                    f"nothing said of {requirement.title}: {problems}")


TEMPLATE_LINE_AT = 345


class UnzippedProgramTest(LineChecks, harness.WineTestCase):
    needs_programs = ("probe.exe",)

    def test_started_alone_in_an_empty_folder_it_shows_its_line(self):
        zip_path, version = release_zip()
        folder = self.workdir / "Downloads" / f"quillo-{version}"
        folder.mkdir(parents=True)
        with zipfile.ZipFile(zip_path) as archive:
            (folder / "quillo.exe").write_bytes(archive.read(f"quillo-{version}/quillo.exe"))
        self.display.move_pointer(TEMPLATE_LINE_AT, 300)
        self.session.start(folder / "quillo.exe")
        line = Line("template line", True, fat=1, at=TEMPLATE_LINE_AT, color=0x000000,
                    knob_type=TRIANGLE, knob_size=10, placement=BOTTOM_OR_RIGHT)
        window = self.wait_for_lines([line])[line]
        self.assert_line_window(line, window)
        self.assertEqual(len(self.line_windows()), 1, "exactly one line")


if __name__ == "__main__":
    harness.main()
