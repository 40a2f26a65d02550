#!/usr/bin/env python3
"""Data files of quillo.exe under real input from xdotool: "書き出し..." and "読み込み..." from the
tray menu's "データファイル", through the platform's own file dialogs (a name typed and Return),
the program's questions and what reaches the disk, also when the system refuses the write (a
read-only folder, a full file system: those tests need the right to mount and are skipped
without it).

The tests run on a desktop with a window manager (openbox), so that the keys typed into a dialog
opened from the tray reach it."""

import errno
import os
import re
import stat
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import (DIALOG_CLASS, MENU_CLASS, NO, TRAY_MENU, YES,  # noqa: E402
                         QuilloDesktop, line_keys, read_menu)
from lines import FREE, ROUND, Line  # noqa: E402
from program import APP_TITLE, FileState, age, windows_path, write_error  # noqa: E402
from settings import parse_sections, settings_bytes  # noqa: E402
from test_write_failures import FILLER, fill, mounting_refused, run  # noqa: E402

DATA_MENU = ("書き出し...", "読み込み...")
EXPORT, IMPORT = DATA_MENU
INFORMATION, WARNING = "情報", "警告"
IMPORT_QUESTION = "すべての線を消して、データファイルを読み込みます。\r\nよろしいですか"

RED, BLUE, GREEN, BLACK = 0x0000FF, 0xFF0000, 0x008000, 0x000000
VERTICAL = Line("red vertical line", True, fat=3, at=300, color=RED, knob_type=ROUND,
                knob_size=10, placement=FREE, pos=400)
HORIZONTAL = Line("blue horizontal line", False, fat=2, at=500, color=BLUE, knob_type=ROUND,
                  knob_size=10, placement=FREE, pos=400)
IMPORTED = [Line("green line", True, fat=1, at=150, color=GREEN, knob_type=ROUND, knob_size=5,
                 placement=FREE, pos=200),
            Line("black line", False, fat=4, at=250, color=BLACK, knob_type=ROUND, knob_size=5,
                 placement=FREE, pos=300, show_knob=False),
            Line("red line", True, fat=2, at=700, color=RED, knob_type=ROUND, knob_size=15,
                 placement=FREE, pos=100)]


# What Wine's file dialog traces (channel commdlg) when it starts: the file name and initial
# folder it was given, then the name and folder it settled on.
DIALOG_TRACE = re.compile(r'(Before|After) manipulation, file = (L"(?:[^"\\]|\\.)*"|\(null\)), '
                          r'dir = (L"(?:[^"\\]|\\.)*"|\(null\))')


def traced_text(text: str) -> str | None:
    """A string as Wine's debugstr_w shows it: L"..." with backslashes doubled, or (null)."""
    if text == "(null)":
        return None
    return re.sub(r"\\(.)", r"\1", text[2:-1])


def overwrite_question(name: str) -> str:
    return f"{name}\r\nこのファイルはすでに存在します。\r\n\r\n上書きしますか？"


def in_use(name: str) -> str:
    return f"{name}\r\nこのファイルは他のプログラムで使用中です。"


def line_set(lines: list[Line]) -> bytes:
    """A data file with `lines`, in the layout the program writes."""
    sections = [("LineCommon", [("LineCount", str(len(lines)))])]
    for number, line in enumerate(lines, 1):
        sections.append((f"Line{number:04d}", [(k, str(v)) for k, v in line_keys(line).items()]))
    return settings_bytes(sections)


class DataFileSteps(QuilloDesktop):

    # The commands

    def data_file_command(self, caption: str) -> None:
        """Chooses `caption` in the tray menu's "データファイル" submenu."""
        menu = self.tray_menu()
        self.click(menu.point(TRAY_MENU.index("データファイル")))

        def submenu():
            menus = [w for w in self.session.windows(MENU_CLASS) if w["visible"]]
            others = [w for w in menus if tuple(w["rect"]) != menu.rect]
            if len(menus) != 2 or len(others) != 1:
                return None
            shown = read_menu(self.display.screenshot(), others[0]["rect"])
            return shown if len(shown.items) == len(DATA_MENU) else None
        shown = self.wait_for(submenu, 'the submenu of "データファイル"')
        self.click(shown.point(DATA_MENU.index(caption)))
        self.wait_for(self.no_menu, f'the menus closed after "{caption}"')

    # The platform's file dialog

    def wait_for_file_dialog(self) -> tuple[dict, dict]:
        """The open file dialog and its file name box: the dialog's one visible edit box (on its
        own, or inside the combo box that remembers names)."""
        seen: list[object] = []

        def shown():
            for window in self.session.visible_windows(DIALOG_CLASS):
                children = self.session.probe("children", window["hwnd"])
                seen[:] = [window, children]
                edits = [c for c in children if c["class"] == "Edit" and c["visible"]]
                if len(edits) == 1:
                    return window, edits[0]
            return None
        try:
            return self.wait_for(shown, "a file dialog")
        except AssertionError as error:
            raise AssertionError(f"{error}\nlast seen: {seen}") from None

    def answer_file_dialog(self, name: str | None) -> None:
        """Types `name` into the file name box and presses Return; None presses Escape."""
        dialog, edit = self.wait_for_file_dialog()
        left, top, right, bottom = edit["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))
        self.wait_for(lambda: self.session.probe("input", dialog["hwnd"])["focus"] == edit["hwnd"],
                      "the keyboard focus in the file name box")
        if name is None:
            self.display.xdotool("key", "Escape")
        else:
            self.display.xdotool("type", "--delay", 50, name)
            self.wait_for(lambda: self.window(edit["hwnd"])["caption"] == name,
                          f'"{name}" in the file name box')
            self.display.xdotool("key", "Return")
        self.wait_for(lambda: dialog["hwnd"] not in
                      [w["hwnd"] for w in self.session.visible_windows(DIALOG_CLASS)],
                      "the file dialog closed")

    # The program's message boxes

    def answer_box(self, caption: str, text: str, buttons: list[str], answer: str) -> None:
        def shown():
            boxes = [b for b in self.session.visible_windows(DIALOG_CLASS)
                     if b["caption"] == caption]
            return boxes[0] if boxes else None
        box = self.wait_for(shown, f'a box "{caption}"')
        controls = self.session.probe("children", box["hwnd"])
        self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                         [text])
        self.assertEqual([c["text"] for c in controls if c["class"] == "Button"], buttons)
        button = next(c for c in controls if c["class"] == "Button" and c["text"] == answer)
        left, top, right, bottom = button["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))
        self.wait_for(lambda: box["hwnd"] not in
                      [w["hwnd"] for w in self.session.visible_windows(DIALOG_CLASS)],
                      "the box closed")

    def export_to(self, name: str) -> None:
        self.data_file_command(EXPORT)
        self.answer_file_dialog(name)

    def file_dialog_folders(self) -> list[tuple[str | None, str | None, str | None]]:
        """For each file dialog the program opened with the trace channel commdlg on: the file
        name and the initial folder the program gave it, and the folder it opened in."""
        log = "".join(p.read_text(errors="replace")
                      for p in sorted(self.session.workdir.glob("quillo-*.log")))
        opened: list[tuple[str | None, str | None, str | None]] = []
        given: tuple[str | None, str | None] | None = None
        for step, file, folder in DIALOG_TRACE.findall(log):
            if step == "Before":
                given = (traced_text(file), traced_text(folder))
            elif given is not None:
                opened.append((*given, traced_text(folder)))
                given = None
        return opened

    def assert_no_box(self) -> None:
        self.assert_stays(lambda: not self.session.visible_windows(DIALOG_CLASS),
                          "no box or dialog open")

    def assert_lines_exactly(self, lines: list[Line]) -> None:
        self.wait_for_lines(lines)
        self.wait_for(lambda: len(self.line_windows()) == len(lines),
                      f"exactly {len(lines)} line windows")


class DataFileTest(DataFileSteps, harness.WineTestCase):
    window_manager = True

    def test_export_writes_the_lines_and_asks_before_replacing_the_file(self):
        self.start_quillo([VERTICAL, HORIZONTAL], wine_debug="-all,trace+commdlg")
        data = self.session.folder / "guides.qdf"
        # The user's own files beside it, named as temporary files of exports may be named
        # elsewhere: the export touches none of them.
        users = {name: f"; {name}, the user's own\r\n".encode("ascii")
                 for name in ("notes.qdf.new", "guides.qdf.new")}
        for name, content in users.items():
            (self.session.folder / name).write_bytes(content)

        self.export_to("guides")
        self.wait_for(data.exists, "guides.qdf in the program's folder")
        self.assert_no_box()
        # The dialog gets the program's folder as a path in its file name box, with an empty
        # name and no initial folder: Windows 7 and later open that path every time, where an
        # initial folder can give way to the folder the user chose last.
        folder = windows_path(self.session.folder) + "\\"
        self.assertEqual(self.file_dialog_folders(), [(folder, None, folder)])
        self.assertEqual(parse_sections(data.read_bytes()),
                         parse_sections(line_set([VERTICAL, HORIZONTAL])))
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()
                                if p.suffix in (".qdf", ".new", ".tmp")),
                         ["guides.qdf", *sorted(users)])
        for name, content in users.items():
            self.assertEqual((self.session.folder / name).read_bytes(), content, name)

        # "いいえ": the file stays as it was, to the byte and the time.
        age(data)
        before = FileState.of(data)
        self.export_to("guides")
        self.answer_box(INFORMATION, overwrite_question("guides.qdf"), [YES, NO], NO)
        self.assert_no_box()
        self.assertEqual(FileState.of(data), before, "the file untouched")

        # "はい": nothing of the old file is left, not even its sections beyond the new set.
        old = line_set(IMPORTED) + settings_bytes([("Other", [("Keep", "1")])])
        data.write_bytes(old)
        self.export_to("guides.qdf")
        self.answer_box(INFORMATION, overwrite_question("guides.qdf"), [YES, NO], YES)
        self.wait_for(lambda: data.read_bytes() != old, "the file replaced")
        self.assert_no_box()
        self.assertEqual(parse_sections(data.read_bytes()),
                         parse_sections(line_set([VERTICAL, HORIZONTAL])))
        self.assertEqual(self.file_dialog_folders(), [(folder, None, folder)] * 3,
                         "the same folder each time")
        self.assert_running()

    def test_the_end_of_the_session_answers_the_overwrite_question_no(self):
        self.start_quillo([VERTICAL, HORIZONTAL])
        data = self.session.folder / "guides.qdf"
        data.write_bytes(line_set(IMPORTED))
        age(data)
        before = FileState.of(data)
        self.export_to("guides")
        self.wait_for(lambda: [b for b in self.session.visible_windows(DIALOG_CLASS)
                               if b["caption"] == INFORMATION], "the overwrite question")

        # A log off while the question waits: the run is saved, and the question is answered
        # as its close box would answer it, so the file the user never agreed to lose stays.
        ended = subprocess.run(["wine", "wineboot", "--end-session"], env=self.session.env(),
                               capture_output=True, timeout=120)
        self.assertEqual(ended.returncode, 0, ended.stderr.decode("utf-8", "replace"))
        self.quillo.wait(timeout=60)
        self.assertEqual(FileState.of(data), before, "the file untouched")
        saved = parse_sections((self.session.folder / "Tervo.Ini").read_bytes())
        self.assertEqual([name for name, _ in saved if name.startswith("Line0")],
                         ["Line0001", "Line0002"], "the run saved")

    def test_a_read_only_file_is_reported_as_in_use_and_left_alone(self):
        self.start_quillo([VERTICAL])
        data = self.session.folder / "guides.qdf"
        data.write_bytes(line_set(IMPORTED))
        age(data)
        os.chmod(data, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        before = FileState.of(data)

        self.export_to("guides")
        self.answer_box(INFORMATION, overwrite_question("guides.qdf"), [YES, NO], YES)
        self.answer_box(WARNING, in_use("guides.qdf"), ["OK"], "OK")
        self.assert_no_box()
        self.assertEqual(FileState.of(data), before, "the file untouched")
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()
                                if p.suffix in (".qdf", ".new", ".tmp")), ["guides.qdf"])
        self.assert_running()

    def test_import_asks_first_and_replaces_the_lines_without_the_exit_question(self):
        self.start_quillo([VERTICAL, HORIZONTAL])
        (self.session.folder / "three.qdf").write_bytes(line_set(IMPORTED))

        # "いいえ" to the question: no file dialog, the lines stay.
        self.data_file_command(IMPORT)
        self.answer_box(INFORMATION, IMPORT_QUESTION, [YES, NO], NO)
        self.assert_no_box()
        self.assert_lines_exactly([VERTICAL, HORIZONTAL])

        # "はい", then the file dialog cancelled: the lines stay.
        self.data_file_command(IMPORT)
        self.answer_box(INFORMATION, IMPORT_QUESTION, [YES, NO], YES)
        self.answer_file_dialog(None)
        self.assert_no_box()
        self.assert_lines_exactly([VERTICAL, HORIZONTAL])

        # A three-line file: exactly those lines, and no question whether to exit.
        self.data_file_command(IMPORT)
        self.answer_box(INFORMATION, IMPORT_QUESTION, [YES, NO], YES)
        self.answer_file_dialog("three")
        self.assert_lines_exactly(IMPORTED)
        self.assert_no_box()
        self.assert_running()


    def test_an_import_that_cannot_be_read_keeps_the_lines_and_names_the_file(self):
        # UTF-16 by its byte-order mark, and an odd number of bytes: no text. (Wine's open dialog
        # does not return a name that names no file, which Windows does: the same warning.)
        broken = self.session.folder / "broken.qdf"
        broken.write_bytes(b"\xff\xfe[\x00L\x00i")
        self.start_quillo([VERTICAL, HORIZONTAL])
        self.data_file_command(IMPORT)
        self.answer_box(INFORMATION, IMPORT_QUESTION, [YES, NO], YES)
        self.answer_file_dialog("broken")
        self.answer_box(WARNING, windows_path(broken) + " を読み込めません。\r\n線はそのまま残します。",
                        ["OK"], "OK")
        self.assert_no_box()
        self.assert_lines_exactly([VERTICAL, HORIZONTAL])
        self.assert_running()


class DataFileWriteFailureTest(DataFileSteps, harness.WineTestCase):
    """An export that the system refuses for real: the program's folder mounted read-only, and
    the folder on a full file system. Needs the right to mount (root)."""
    window_manager = True

    @classmethod
    def setUpClass(cls):
        reason = mounting_refused()
        if reason is not None:
            raise unittest.SkipTest(reason)
        super().setUpClass()

    def mount(self, *steps: list[str]) -> None:
        folder = str(self.session.folder)

        def unmount() -> None:
            self.session.close()
            if run("umount", folder).returncode != 0:
                run("umount", "-l", folder)
        self.addCleanup(harness.guarded(unmount))
        for step in steps:
            done = run(*step)
            if done.returncode != 0:
                raise AssertionError(f"{' '.join(step)}: {done.stderr.strip()}")

    def assert_export_refused(self, data: Path) -> None:
        """An export over `data`, answered "はい", ends in the error box with the file's full
        path; the old file and the folder stay as they were."""
        before = FileState.of(data)
        listing = sorted(p.name for p in self.session.folder.iterdir())
        self.export_to("guides")
        self.answer_box(INFORMATION, overwrite_question("guides.qdf"), [YES, NO], YES)
        self.answer_box(APP_TITLE, write_error(windows_path(data)), ["OK"], "OK")
        self.assert_no_box()
        self.assertEqual(FileState.of(data), before, "the old file whole")
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()), listing,
                         "no file added or removed")
        self.assert_lines_exactly([VERTICAL])
        self.assert_running()

    def test_read_only_folder(self):
        self.start_quillo([VERTICAL])
        data = self.session.folder / "guides.qdf"
        data.write_bytes(line_set(IMPORTED))
        age(data)
        folder = str(self.session.folder)
        self.mount(["mount", "--bind", folder, folder],
                   ["mount", "-o", "remount,ro,bind", folder])
        with self.assertRaises(OSError) as refused:
            (self.session.folder / "probe.tmp").write_bytes(b"x")
        self.assertEqual(refused.exception.errno, errno.EROFS, "the folder is really read-only")
        self.assert_export_refused(data)

    def test_full_file_system(self):
        size_kib = self.program("quillo.exe").stat().st_size // 1024 + 256
        folder = str(self.session.folder)
        self.mount(["mount", "-t", "tmpfs", "-o", f"size={size_kib}k", "tmpfs", folder])
        self.start_quillo([VERTICAL])
        data = self.session.folder / "guides.qdf"
        data.write_bytes(line_set(IMPORTED))
        age(data)
        fill(self.session.folder)
        self.assertTrue((self.session.folder / FILLER).exists())
        self.assert_export_refused(data)


if __name__ == "__main__":
    harness.main()
