#!/usr/bin/env python3
"""quillo.exe as a whole under Wine, with real files: the first start's line and the tray tip
that counts it, the settings file written at exit and read at the next start, and at the end of
the session, a second start while the first runs, and a settings file with the read-only
attribute."""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from program import (DEFAULT_GENERAL, MAIN_FORM_CLASS, SETTINGS_FILE,  # noqa: E402
                     TRAY_WINDOW_CLASS, FileState, ProgramChecks, age, count_tip,
                     parse_sections, settings_bytes, settings_sections, template_line,
                     template_line_keys)

# A settings file as a person might write it: a comment, other case, spaces, a blank line, and
# one line section with only its X; everything else takes the defaults.
HAND_WRITTEN = (b"; written by hand\r\n[general]\r\nSaveIni = 1\r\n\r\n"
                b"[LineCommon]\r\nLineCount=1\r\n[Line0001]\r\nX=400\r\n")
HAND_WRITTEN_LINE = template_line(400)


class ProgramTest(ProgramChecks, harness.WineTestCase):

    def saved_file(self, at: int) -> bytes:
        return settings_bytes(settings_sections(DEFAULT_GENERAL, [template_line_keys(at)]))

    def test_first_start_shows_the_template_line_at_the_cursor_and_counts_it_in_the_tip(self):
        exe = self.install_quillo()
        process = self.start_quillo(exe, 345)
        line = template_line(345)
        window = self.wait_running(process, [line])[line]
        rows = self.assert_line_window(line, window)
        self.assertEqual(len(self.line_windows()), 1, "exactly one line")
        self.assertEqual(len(self.tray_icons()), 1, "exactly one tray icon")

        self.assertEqual(self.tray_tip(), count_tip(1))

        # The pointer has left the line for the tray: once the line's hint is gone, every pixel
        # of the line window shows the line or the background.
        self.wait_for(lambda: not [t for t in self.session.probe("tooltips")
                                   if t["visible"] and t["text"] == line.alone_hint()],
                      "the line's hint hidden")
        self.assert_pixels({line: (window, rows)})
        # Read at start, written only at exit.
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()), [exe.name])

    def test_exit_writes_the_settings_file_and_a_restart_restores_the_line(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        process = self.start_quillo(exe, 512)
        self.wait_running(process, [template_line(512)])

        self.close_main_form()
        self.assertEqual(self.wait_exit(process), 0, "exit code")
        self.wait_for(lambda: not self.tray_icons(), "the tray icon removed")
        data = settings.read_bytes()
        expected = settings_sections(DEFAULT_GENERAL, [template_line_keys(512)])
        self.assertEqual(parse_sections(data), expected)
        self.assertEqual(data, settings_bytes(expected))
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()),
                         sorted([exe.name, SETTINGS_FILE]), "no temporary file left")

        # Started with the pointer elsewhere, the saved line comes back where it was.
        restarted = self.start_quillo(exe, 900)
        line = template_line(512)
        window = self.wait_running(restarted, [line])[line]
        self.assert_line_window(line, window)
        self.assertEqual(len(self.line_windows()), 1, "only the saved line")
        self.assertEqual(self.tray_tip(), count_tip(1))

        self.close_main_form()
        self.assertEqual(self.wait_exit(restarted), 0, "exit code after the restart")
        self.assertEqual(settings.read_bytes(), data, "the same line saved again")

    def test_the_end_of_the_session_saves_the_run_as_an_exit_does(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        process = self.start_quillo(exe, 512)
        self.wait_running(process, [template_line(512)])

        # A log off: every program of the session gets the end-session messages and then ends.
        ended = subprocess.run(["wine", "wineboot", "--end-session"], env=self.session.env(),
                               capture_output=True, timeout=120)
        self.assertEqual(ended.returncode, 0, ended.stderr.decode("utf-8", "replace"))
        self.wait_exit(process)
        expected = settings_sections(DEFAULT_GENERAL, [template_line_keys(512)])
        self.assertTrue(settings.exists(), "the run saved")
        self.assertEqual(settings.read_bytes(), settings_bytes(expected))
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()),
                         sorted([exe.name, SETTINGS_FILE]), "no temporary file left")

    def test_the_end_of_the_session_saves_the_run_under_an_open_error_box(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(HAND_WRITTEN)
        os.chmod(settings, 0o444)
        process = self.start_quillo(exe, 700)
        self.wait_running(process, [HAND_WRITTEN_LINE])
        # An exit refused by the read-only file leaves its error box open; the file becomes
        # writable while the box waits, and then the session ends.
        self.close_main_form()
        self.error_box()
        os.chmod(settings, 0o644)
        ended = subprocess.run(["wine", "wineboot", "--end-session"], env=self.session.env(),
                               capture_output=True, timeout=120)
        self.assertEqual(ended.returncode, 0, ended.stderr.decode("utf-8", "replace"))
        self.wait_exit(process)
        self.assertEqual(settings.read_bytes(), self.saved_file(400))

    def test_second_start_ends_with_code_0_and_touches_nothing(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(HAND_WRITTEN)
        age(settings)
        before = FileState.of(settings)
        first = self.start_quillo(exe, 700)
        self.wait_running(first, [HAND_WRITTEN_LINE])

        second = self.start_quillo(exe, 900)
        self.assertEqual(self.wait_exit(second), 0, "the second start's exit code")

        self.assert_alive(first)
        self.assertEqual([w["rect"][0] for w in self.line_windows()], [400], "one line, at 400")
        self.assertEqual(len(self.tray_icons()), 1, "one tray icon")
        self.assertEqual(len(self.session.windows(MAIN_FORM_CLASS)), 1, "one main form")
        self.assertEqual(len(self.session.windows(TRAY_WINDOW_CLASS)), 1,
                         "one window for tray messages")
        self.assertEqual(FileState.of(settings), before, "the settings file untouched")
        self.assertEqual(self.tray_tip(), count_tip(1))

        # The first instance still ends normally and saves its one line.
        self.close_main_form()
        self.assertEqual(self.wait_exit(first), 0)
        self.assertEqual(settings.read_bytes(), self.saved_file(400))

    def test_read_only_settings_file_is_reported_and_kept_while_the_program_goes_on(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(HAND_WRITTEN)
        age(settings)
        before = FileState.of(settings)
        process = self.start_quillo(exe, 700)
        self.wait_running(process, [HAND_WRITTEN_LINE])

        def attrib(flag: str) -> None:
            result = subprocess.run(["wine", "cmd", "/c", "attrib", flag, SETTINGS_FILE],
                                    cwd=self.session.folder, env=self.session.env(),
                                    capture_output=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))

        # Wine shows a file without write permission bits as read-only, and the attribute set
        # from inside Wine takes those bits away: both ways are the same to the program.
        ways = [("attribute set inside Wine", lambda: attrib("+r"), lambda: attrib("-r")),
                ("mode 444 set outside", lambda: os.chmod(settings, 0o444),
                 lambda: os.chmod(settings, 0o644))]
        for name, set_read_only, clear_read_only in ways:
            with self.subTest(name):
                set_read_only()
                try:
                    self.assertEqual(os.stat(settings).st_mode & 0o222, 0, "no write permission")
                    self.close_main_form()
                    self.assert_write_error_box(settings)
                    self.assert_still_running(process, [HAND_WRITTEN_LINE])
                    self.assertEqual(FileState.of(settings), before, "the old file untouched")
                    self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()),
                                     sorted([exe.name, SETTINGS_FILE]), "no temporary file left")
                finally:
                    clear_read_only()

        # Writable again: the next close saves.
        self.close_main_form()
        self.assertEqual(self.wait_exit(process), 0)
        self.assertEqual(settings.read_bytes(), self.saved_file(400))


if __name__ == "__main__":
    harness.main()
