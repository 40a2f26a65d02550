#!/usr/bin/env python3
"""quillo.exe when its settings file cannot be written for real: the program's folder mounted
read-only, and the folder on a full file system. Each time the program shows the error box, keeps
running with its lines, and leaves the old file whole; once the fault is gone it saves.

Needs the right to mount (root); without it the tests are skipped and say why."""

import errno
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from program import (DEFAULT_GENERAL, EXIT_SAVE_WITHOUT, SETTINGS_FILE, FileState,  # noqa: E402
                     ProgramChecks, age, settings_bytes, settings_sections, template_line,
                     template_line_keys)

OLD_FILE = settings_bytes(settings_sections(DEFAULT_GENERAL, [template_line_keys(400)]))
OLD_LINE = template_line(400)
FILLER = "filler"


def run(*command: str) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, text=True, timeout=60)


def mounting_refused() -> str | None:
    """Why this process cannot mount a file system, or None when it can."""
    for tool in ("mount", "umount"):
        if run("sh", "-c", f"command -v {tool}").returncode != 0:
            return f"{tool} is missing"
    with tempfile.TemporaryDirectory(prefix="quillo-e2e-mount-") as folder:
        tried = run("mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", folder)
        if tried.returncode != 0:
            return "mounting is not permitted here: " + (tried.stderr.strip() or "refused")
        run("umount", folder)
    return None


def fill(folder: Path) -> None:
    """Writes a file until the file system has no room left, down to the last byte."""
    with open(folder / FILLER, "wb", buffering=0) as out:
        chunk = 1 << 16
        while chunk:
            try:
                out.write(b"\0" * chunk)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
                chunk //= 2


class WriteFailureTest(ProgramChecks, harness.WineTestCase):

    @classmethod
    def setUpClass(cls):
        reason = mounting_refused()
        if reason is not None:
            raise unittest.SkipTest(reason)
        super().setUpClass()

    def mount(self, folder: Path, *steps: list[str]) -> None:
        """Runs the mount commands on `folder`. At the end of the test the folder is unmounted
        again, after the Wine session's processes (which may hold files there) have ended."""
        def unmount() -> None:
            self.session.close()
            if run("umount", str(folder)).returncode != 0:
                run("umount", "-l", str(folder))
        self.addCleanup(harness.guarded(unmount))
        for step in steps:
            done = run(*step)
            if done.returncode != 0:
                raise AssertionError(f"{' '.join(step)}: {done.stderr.strip()}")

    def mount_read_only(self) -> None:
        """The session's folder made read-only for real: bound onto itself, then remounted."""
        folder = str(self.session.folder)
        self.mount(self.session.folder, ["mount", "--bind", folder, folder],
                   ["mount", "-o", "remount,ro,bind", folder])

    def start_with_old_file(self, exe: Path) -> tuple[subprocess.Popen, Path, FileState]:
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(OLD_FILE)
        age(settings)
        process = self.start_quillo(exe, 700)
        self.wait_running(process, [OLD_LINE])
        return process, settings, FileState.of(settings)

    def assert_save_refused(self, process: subprocess.Popen, settings: Path, old: FileState,
                            listing: list[str]) -> None:
        self.close_main_form()
        self.assert_write_error_box(settings)
        self.assert_still_running(process, [OLD_LINE])
        self.assertEqual(FileState.of(settings), old, "the old file untouched")
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()), sorted(listing),
                         "no file added or removed")

    def assert_saves(self, process: subprocess.Popen, settings: Path, old: FileState) -> None:
        self.close_main_form()
        self.assertEqual(self.wait_exit(process), 0, "exit code")
        self.assertEqual(settings.read_bytes(), OLD_FILE)
        self.assertGreater(os.stat(settings).st_mtime_ns, old.mtime_ns, "written anew")

    def test_read_only_folder(self):
        exe = self.install_quillo()
        process, settings, old = self.start_with_old_file(exe)
        self.mount_read_only()
        with self.assertRaises(OSError) as refused:
            (self.session.folder / "probe.tmp").write_bytes(b"x")
        self.assertEqual(refused.exception.errno, errno.EROFS, "the folder is really read-only")

        self.assert_save_refused(process, settings, old, [exe.name, SETTINGS_FILE])

        # Writable again (the running program holds nothing below the mount): the next close
        # saves.
        done = run("umount", str(self.session.folder))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assert_saves(process, settings, old)

    def test_read_only_folder_ends_without_saving_when_told(self):
        exe = self.install_quillo()
        process, settings, old = self.start_with_old_file(exe)
        self.mount_read_only()
        self.close_main_form()
        self.assert_write_error_box(settings, EXIT_SAVE_WITHOUT)
        self.assertEqual(self.wait_exit(process), 0, "exit code")
        self.assertEqual(FileState.of(settings), old, "the old file untouched")

    def test_a_copy_in_a_read_only_folder_keeps_its_settings_in_the_users_folder(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(OLD_FILE)
        age(settings)
        old = FileState.of(settings)
        self.mount_read_only()
        process = self.start_quillo(exe, 700)
        # The first start shows the lines of the file beside the program.
        self.wait_running(process, [OLD_LINE])
        self.close_main_form()
        self.assertEqual(self.wait_exit(process), 0, "the exit does not fail for the folder")
        self.assertEqual(FileState.of(settings), old, "the file beside the program untouched")
        own = sorted(self.session.prefix.glob("drive_c/users/*/AppData/Roaming/Quillo/Tervo.Ini"))
        self.assertEqual(len(own), 1, f"the settings in the user's folder: {own}")
        self.assertEqual(own[0].read_bytes(), OLD_FILE)

    def test_full_file_system(self):
        exe_size = self.program("quillo.exe").stat().st_size
        size_kib = exe_size // 1024 + 256  # the program, the old file and a little room
        folder = str(self.session.folder)
        self.mount(self.session.folder,
                   ["mount", "-t", "tmpfs", "-o", f"size={size_kib}k", "tmpfs", folder])
        exe = self.install_quillo()
        process, settings, old = self.start_with_old_file(exe)
        fill(self.session.folder)
        with self.assertRaises(OSError) as refused:
            with open(self.session.folder / "probe.tmp", "wb", buffering=0) as out:
                out.write(b"x" * 4096)
        self.assertEqual(refused.exception.errno, errno.ENOSPC, "the file system is really full")
        os.unlink(self.session.folder / "probe.tmp")

        self.assert_save_refused(process, settings, old, [exe.name, SETTINGS_FILE, FILLER])

        # Room again: the next close saves.
        os.unlink(self.session.folder / FILLER)
        self.assert_saves(process, settings, old)


if __name__ == "__main__":
    harness.main()
