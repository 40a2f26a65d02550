#!/usr/bin/env python3
"""quillo.exe with settings files that earlier builds lost: one saved by an editor as "Unicode"
(UTF-16 little-endian with its byte-order mark), whose lines and lock show at the start and which
is written back in UTF-16 at exit; and one in a folder whose path is as long as the platform's
path limit allows for the settings file itself, where the exit from the tray menu still saves."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import TRAY_MENU, QuilloDesktop  # noqa: E402
from program import (DEFAULT_GENERAL, SETTINGS_FILE, settings_bytes,  # noqa: E402
                     settings_sections, template_line, template_line_keys, windows_path)
from save_kills import temporary_files  # noqa: E402

# The longest path the platform's calls take without the long-path form: MAX_PATH less its NUL.
MAX_PATH_CHARS = 259
UTF16_MARK = b"\xff\xfe"


class SettingsFilesTest(QuilloDesktop, harness.WineTestCase):

    def start_in(self, folder: Path, settings: bytes) -> Path:
        exe = folder / "quillo.exe"
        exe.write_bytes(self.program("quillo.exe").read_bytes())
        (folder / SETTINGS_FILE).write_bytes(settings)
        self.quillo = self.session.start(exe)
        return exe

    def check_marks(self, caption: str) -> int:
        """The marked pixels left of a tray menu item's text, where its check mark goes."""
        menu = self.tray_menu()
        image = self.display.screenshot()
        top, bottom = menu.items[TRAY_MENU.index(caption)]
        left = menu.rect[0]
        # The text begins about 17 pixels in; the check mark lies before it.
        marks = sum(1 for y in range(top - 2, bottom + 3) for x in range(left + 2, left + 15)
                    if image.pixel(x, y) != menu.background)
        self.display.xdotool("key", "Escape")
        self.wait_for(self.no_menu, "the menu closed")
        return marks

    def test_a_utf16_settings_file_is_read_and_written_back_in_utf16(self):
        general = {**DEFAULT_GENERAL, "LockUse": 1}
        lines = [template_line_keys(400), template_line_keys(700)]
        ansi = settings_bytes(settings_sections(general, lines))
        as_utf16 = UTF16_MARK + ("; saved as Unicode\r\n" + ansi.decode("ascii")).encode("utf-16-le")
        self.start_in(self.session.folder, as_utf16)

        self.wait_for_lines([template_line(400), template_line(700)])
        self.assertGreater(self.check_marks("ロック"), 0, "ロック checked: LockUse was read")
        self.assertEqual(self.check_marks("線の追加"), 0, "no check mark beside an unchecked item")

        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        written = (self.session.folder / SETTINGS_FILE).read_bytes()
        self.assertEqual(written, UTF16_MARK + ansi.decode("ascii").encode("utf-16-le"),
                         "the settings in UTF-16, as the program writes them in ANSI")

    def test_a_folder_path_as_long_as_the_settings_file_allows_still_saves_at_exit(self):
        # The folder's path leaves room for "Tervo.Ini" within the limit and for nothing longer:
        # a temporary file beside it needs the long-path form.
        base = windows_path(self.session.folder) + "\\"
        room = MAX_PATH_CHARS - len(SETTINGS_FILE) - len(base)
        names = [f"{'long' * 40}"[:min(room - 1, 150)]]
        names.append("p" * (room - len(names[0]) - 2))
        folder = self.session.folder.joinpath(*names)
        folder.mkdir(parents=True)
        settings_path = windows_path(folder / SETTINGS_FILE)
        self.assertEqual(len(settings_path), MAX_PATH_CHARS, settings_path)

        before = settings_bytes(settings_sections(DEFAULT_GENERAL, [template_line_keys(400)]))
        self.start_in(folder, before.replace(b"LockUse=0", b"LockUse=1"))
        self.wait_for_lines([template_line(400)])
        self.tray_icon()

        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code: the save at exit succeeded")
        general = {**DEFAULT_GENERAL, "LockUse": 1}
        self.assertEqual((folder / SETTINGS_FILE).read_bytes(),
                         settings_bytes(settings_sections(general, [template_line_keys(400)])))
        self.assertEqual(temporary_files(folder), [], "no temporary file left")

    def test_a_file_without_saved_lines_and_no_option_changed_is_written_back_byte_for_byte(self):
        # "常に０本で起動する": the General section alone, as a program without the options of
        # the section Extra writes it; the exit writes the same bytes again.
        general = {**DEFAULT_GENERAL, "ZeroStart": 1, "SaveIni": 0}
        before = settings_bytes(settings_sections(general, [])[:1])
        self.assertNotIn(b"[Extra]", before)
        self.start_in(self.session.folder, before)
        self.wait_for(lambda: self.session.windows("TfrmTervoMain"), "the main form")
        self.tray_icon()
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual((self.session.folder / SETTINGS_FILE).read_bytes(), before)


if __name__ == "__main__":
    harness.main()
