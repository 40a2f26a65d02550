#!/usr/bin/env python3
"""quillo.exe killed while it exports its lines over an existing data file, as TerminateProcess
or a power cut ends it: each time the data file is the whole old file or the whole new one, byte
for byte, no temporary file is left by a kill, and the user's own files in the folder stay.

Each start exports its lines with real input: "データファイル" and "書き出し..." in the tray menu,
the name typed into the file dialog, "はい" to the question whether to replace the file. The
process is killed (SIGKILL on its Linux process, what TerminateProcess does under Wine) once the
export has begun (its temporary file opened, seen through inotify), after a random delay of up to
twice the time a whole export takes. Every start has a different old file, written by hand (a
comment, blanks around "="), so old and new differ and both are known.

QUILLO_EXPORT_KILLS=N sets the number of kills (default 4; scripts/reliability runs more) and
QUILLO_KILL_LINES the number of lines (default 100); the figures are printed at the end."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from folder_events import IN_CREATE, IN_MOVED_TO, FolderEvents  # noqa: E402
from interaction import DIALOG_CLASS, LINE_CLASS, YES  # noqa: E402
from program import (DEFAULT_GENERAL, LINE_KEYS, MAIN_FORM_CLASS, SETTINGS_FILE,  # noqa: E402
                     ProgramChecks, settings_bytes, settings_sections)
from save_kills import (SLOW_PROGRAM, SaveKiller, install_slow_quillo,  # noqa: E402
                        is_temporary, kill_count, start_after_kill, varied_line)
from test_data_files import INFORMATION, DataFileSteps, overwrite_question  # noqa: E402

LINES = kill_count("QUILLO_KILL_LINES", 100)
DATA_FILE = "guides.qdf"


def line_keys(index: int) -> dict[str, int]:
    """Line `index` (0-based): at the right of the screen, away from the tray icon, its menus
    and the dialogs in the middle."""
    return varied_line(index, 1000 + 2 * index % 270, 700)


LINE_SET = [line_keys(i) for i in range(LINES)]
SETTINGS = settings_bytes(settings_sections(DEFAULT_GENERAL, LINE_SET))
# What the export writes: the line set alone, in the program's layout.
NEW_FILE = settings_bytes(settings_sections(DEFAULT_GENERAL, LINE_SET)[1:])


def old_file(start: int) -> bytes:
    """The same lines written by hand, different for every start."""
    text = [f"; exported before start {start}", "[LineCommon]", f"LineCount = {LINES}"]
    for number, line in enumerate(LINE_SET, 1):
        text.append(f"[Line{number:04d}]")
        text += [f"{key} = {line[key]}" for key in LINE_KEYS]
    return "".join(line + "\r\n" for line in text).encode("ascii")


class InputMissed(Exception):
    """The tray menu or the file dialog did not get the input meant for it."""


class InterruptedExportTest(DataFileSteps, ProgramChecks, harness.WineTestCase):
    needs_programs = ("probe.exe", "quillo.exe", SLOW_PROGRAM)
    window_manager = True  # so that the keys typed into the file dialog reach it

    def setUp(self):
        super().setUp()
        self.data = self.session.folder / DATA_FILE
        self.events = FolderEvents(self.session.folder)
        self.addCleanup(self.events.close)
        self.clicker: subprocess.Popen | None = None

    def start_and_export(self, exe: Path, start: int) -> tuple[subprocess.Popen, bytes, float]:
        """Starts the program on a fresh old data file and exports its lines over it; returns
        once the export has begun (its temporary file opened), with the time it did."""
        if self.clicker is not None:
            self.clicker.wait(30)
        old = old_file(start)
        self.data.write_bytes(old)
        (self.session.folder / SETTINGS_FILE).write_bytes(SETTINGS)
        self.quillo = process = start_after_kill(self.session, exe)

        def started():
            self.assert_alive(process)
            lines = [w for w in self.session.windows(LINE_CLASS) if w["visible"]]
            return (len(lines) == LINES and self.tray_icons()
                    and self.session.windows(MAIN_FORM_CLASS))
        self.wait_for(started, f"quillo.exe with its {LINES} lines and its icon", timeout=90)
        try:
            self.export_to(DATA_FILE)
        except AssertionError as error:
            raise InputMissed(str(error).splitlines()[0]) from None

        def question():
            boxes = [b for b in self.session.visible_windows(DIALOG_CLASS)
                     if b["caption"] == INFORMATION]
            return boxes[0] if boxes else None
        box = self.wait_for(question, "the question whether to replace the file")
        controls = self.session.probe("children", box["hwnd"])
        self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                         [overwrite_question(DATA_FILE)])
        button = next(c for c in controls if c["class"] == "Button" and c["text"] == YES)
        left, top, right, bottom = button["rect"]
        point = ((left + right) // 2, (top + bottom) // 2)
        self.press_apart(1, point)
        self.display.move_pointer(*point)
        self.events.drain()
        # The click goes on while the events are read, so that the export's first moment is seen
        # as it comes and not after the click's own process has ended.
        # It is reaped at the next start.
        self.clicker = subprocess.Popen(["xdotool", "click", "1"], env=self.display.env())
        began = self.events.wait(IN_CREATE, is_temporary, timeout=60)
        if began is None:
            raise AssertionError("quillo.exe did not begin its export\n" + self.session.logs())
        return process, old, began

    def time_an_export(self, exe: Path) -> float:
        """Seconds from the temporary file's opening to the new file in place, from one
        uninterrupted export, which also shows that the program writes NEW_FILE."""
        _, _, began = self.start_and_export(exe, 0)
        replaced = self.events.wait(IN_MOVED_TO, DATA_FILE, timeout=60)
        self.assertIsNotNone(replaced, "the data file replaced")
        self.assertEqual(self.data.read_bytes(), NEW_FILE, "the export in the program's layout")
        self.close_main_form()
        self.assertEqual(self.wait_exit(120), 0, "exit code")
        return max(replaced - began, 0.001)

    def test_a_kill_at_any_moment_of_the_export_leaves_the_old_or_the_new_file(self):
        kills = kill_count("QUILLO_EXPORT_KILLS", 4)
        exe = install_slow_quillo(self.session, self.program(SLOW_PROGRAM))
        killer = SaveKiller(self.data, self.time_an_export(exe), self.workdir)

        # Typed keys now and then go missing on a loaded machine, and the file dialog never
        # gets the name: such a start is ended before anything was written, and counted. A long
        # run allows one in fifty kills; a short one, none.
        allowed, missed = kills // 50, 0
        start = 1
        while killer.figures.tried < kills:
            try:
                process, old, _ = self.start_and_export(exe, start)
            except InputMissed as error:
                missed += 1
                if missed > allowed:
                    raise
                print(f"start {start}: input for the export went missing, ended without a kill: "
                      f"{error}", flush=True)
                self.quillo.kill()
                self.quillo.wait(60)
                self.assertEqual(self.data.read_bytes(), old_file(start), "nothing written")
                start += 1
                continue
            killer.kill(process, start, old, NEW_FILE)
            start += 1

        # A last export, uninterrupted: it replaces the file and leaves the user's own files in
        # the folder as they are.
        user_file = self.session.folder / "earlier.qdf.new"
        user_file.write_bytes(b"[LineCommon]\r\n")
        self.start_and_export(exe, start)
        self.assertIsNotNone(self.events.wait(IN_MOVED_TO, DATA_FILE, timeout=60),
                             "the data file replaced")
        self.close_main_form()
        self.assertEqual(self.wait_exit(120), 0, "exit code of the last start")
        self.assertEqual(self.data.read_bytes(), NEW_FILE)
        remaining = sorted(p.name for p in self.session.folder.iterdir())

        print(killer.figures.summary("interrupted exports", killer.save_time)
              + f"; starts whose input went missing {missed}")
        self.assertEqual(killer.figures.lost, 0, "data files lost")
        killer.assert_kills_inside_writes(self)
        self.assertEqual(remaining, sorted([exe.name, SETTINGS_FILE, DATA_FILE, user_file.name]),
                         "no temporary file after the last export, and the user's file kept")
        self.assertEqual(user_file.read_bytes(), b"[LineCommon]\r\n")


if __name__ == "__main__":
    harness.main()
