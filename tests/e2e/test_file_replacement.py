#!/usr/bin/env python3
"""quillo.exe saving a settings file that is more than a plain file in a plain folder: Tervo.Ini
as a Unix symbolic link to a file elsewhere, a file with the hidden and system attributes, and a
link to a file in a folder where not even root can create a file. After a line is added from the
tray menu and the program ends through it, the link is still a link, its file holds the new line
and keeps its attributes, and no temporary file is left anywhere.

Wine shows a Unix symbolic link to a file as a plain file (no reparse-point attribute, no reparse
tag), so the program cannot tell it from its attributes; the final path of the opened file names
the link's target, and the program writes beside that file.

The attributes need extended attributes on the test's file system (Wine keeps hidden and system in
"user.DOSATTRIB"), and the folder where nothing can be created needs the immutable flag (chattr +i,
as root): without them those tests are skipped and say why."""

import errno
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import LINE_CLASS, QuilloDesktop  # noqa: E402
from program import (DEFAULT_GENERAL, SETTINGS_FILE, settings_bytes,  # noqa: E402
                     settings_sections, template_line, template_line_keys)
from save_kills import temporary_files  # noqa: E402
from settings import read_sections  # noqa: E402

OLD_FILE = settings_bytes(settings_sections(DEFAULT_GENERAL, [template_line_keys(400)]))
OLD_LINE = template_line(400)

# Wine's record of a file's DOS attributes, a hexadecimal number.
DOS_ATTRIBUTES = "user.DOSATTRIB"
HIDDEN, SYSTEM = 0x2, 0x4


def dos_attributes(path: Path) -> int:
    try:
        return int(os.getxattr(path, DOS_ATTRIBUTES), 16)
    except OSError as error:
        if error.errno == errno.ENODATA:
            return 0
        raise


def attributes_refused() -> str | None:
    """Why files here cannot carry Wine's attributes, or None when they can."""
    with tempfile.NamedTemporaryFile(prefix="quillo-e2e-xattr-") as probe:
        try:
            os.setxattr(probe.name, DOS_ATTRIBUTES, b"0x2")
        except OSError as error:
            return f"no extended attributes on this file system: {error.strerror}"
    return None


def chattr(flag: str, folder: Path) -> subprocess.CompletedProcess:
    return subprocess.run(["chattr", flag, str(folder)], capture_output=True, text=True,
                          timeout=30)


def immutable_refused() -> str | None:
    """Why this process cannot make a folder where nothing can be created, or None when it can."""
    with tempfile.TemporaryDirectory(prefix="quillo-e2e-immutable-") as folder:
        try:
            tried = chattr("+i", Path(folder))
        except FileNotFoundError:
            return "chattr is missing"
        if tried.returncode != 0:
            return "the immutable flag is refused here: " + (tried.stderr.strip() or "refused")
        chattr("-i", Path(folder))
    return None


class FileReplacementTest(QuilloDesktop, harness.WineTestCase):

    def start(self) -> Path:
        """Installs the program in the session's folder and returns its settings path, where
        the test puts what it needs before `run`."""
        self.exe = self.session.install(self.program("quillo.exe"))
        return self.session.folder / SETTINGS_FILE

    def add_a_line_and_exit(self) -> None:
        """Starts the program, adds a line from the tray menu and ends the program there."""
        self.quillo = self.session.start(self.exe)
        self.wait_for_lines([OLD_LINE])
        self.tray_icon()
        self.tray_command("線の追加")
        self.wait_for(lambda: len(self.session.visible_windows(LINE_CLASS)) == 2, "a second line")
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code: the save at exit succeeded")

    def assert_new_line_in(self, file: Path) -> None:
        sections = read_sections(file)
        self.assertEqual(sections["LineCommon"], {"LineCount": "2"}, "the added line saved")
        self.assertEqual(sections["Line0001"]["X"], "400", "the old line kept")

    def test_a_settings_file_that_is_a_link_stays_a_link(self):
        settings = self.start()
        synced = self.workdir / "synced"
        synced.mkdir()
        (synced / "quillo.ini").write_bytes(OLD_FILE)
        link = os.path.join("..", "synced", "quillo.ini")
        settings.symlink_to(link)

        self.add_a_line_and_exit()
        self.assertTrue(settings.is_symlink(), "Tervo.Ini still a link")
        self.assertEqual(os.readlink(settings), link, "leading where it did")
        self.assert_new_line_in(synced / "quillo.ini")
        self.assertEqual(sorted(p.name for p in synced.iterdir()), ["quillo.ini"],
                         "no file left beside the link's file")
        self.assertEqual(temporary_files(self.session.folder), [], "no file left beside the link")

    def test_hidden_and_system_stay_on_a_replaced_settings_file(self):
        reason = attributes_refused()
        if reason is not None:
            self.skipTest(reason)
        settings = self.start()
        settings.write_bytes(OLD_FILE)
        os.setxattr(settings, DOS_ATTRIBUTES, b"0x6")
        before = os.stat(settings).st_ino

        self.add_a_line_and_exit()
        self.assertNotEqual(os.stat(settings).st_ino, before,
                            "replaced by a new file, not written over")
        self.assertEqual(dos_attributes(settings) & (HIDDEN | SYSTEM), HIDDEN | SYSTEM,
                         "hidden and system on the new file")
        self.assert_new_line_in(settings)
        self.assertEqual(temporary_files(self.session.folder), [], "no temporary file left")

    def test_a_file_in_a_folder_where_nothing_can_be_created_is_written_in_place(self):
        reason = immutable_refused()
        if reason is not None:
            self.skipTest(reason)
        settings = self.start()
        locked = self.workdir / "locked"
        locked.mkdir()
        file = locked / "quillo.ini"
        file.write_bytes(OLD_FILE)
        settings.symlink_to(file)
        done = chattr("+i", locked)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.addCleanup(harness.guarded(lambda: chattr("-i", locked)))
        with self.assertRaises(PermissionError, msg="root cannot create a file there"):
            (locked / "probe.tmp").write_bytes(b"x")
        before = os.stat(file).st_ino

        self.add_a_line_and_exit()
        self.assertTrue(settings.is_symlink(), "Tervo.Ini still a link")
        self.assertEqual(os.stat(file).st_ino, before, "the same file, written over")
        self.assert_new_line_in(file)
        self.assertEqual(sorted(p.name for p in locked.iterdir()), ["quillo.ini"])
        self.assertEqual(temporary_files(self.session.folder), [], "no temporary file left")


if __name__ == "__main__":
    harness.main()
