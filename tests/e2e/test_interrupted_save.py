#!/usr/bin/env python3
"""quillo.exe killed while it saves its settings file at exit, as TerminateProcess or a power cut
ends it: each time the file on disk is the whole old file or the whole new one, byte for byte,
and a temporary file left by a kill is gone after the next start.

The program starts with 300 lines, so that the save at exit takes a moment; its main form is
closed (WM_CLOSE, as the tray's exit command closes it) and the process is killed (SIGKILL on
its Linux process, what TerminateProcess does under Wine) once the save has begun (its temporary
file opened, seen through inotify), after a random delay of up to twice the time a whole save
takes: inside the writing, between the flush and the rename, or after it. Every start has a
different old file: written by hand (a comment, blanks around "=", the General keys in another
order), while the program writes the same settings in its own layout, so old and new differ and
both are known.

QUILLO_KILLS=N sets the number of kills (default 10; scripts/reliability runs more),
QUILLO_KILL_LINES the number of lines (default 300) and QUILLO_KILL_RANDOM the random sequence.
The figures are printed at the end. test_interrupted_export.py and test_interrupted_switch.py
kill the program in its other whole-file writes the same way."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from folder_events import IN_CREATE, IN_MOVED_TO, FolderEvents  # noqa: E402
from program import (DEFAULT_GENERAL, GENERAL_KEYS, LINE_KEYS, MAIN_FORM_CLASS,  # noqa: E402
                     SETTINGS_FILE, ProgramChecks, settings_bytes, settings_sections)
from save_kills import (SLOW_PROGRAM, SaveKiller, install_slow_quillo,  # noqa: E402
                        is_temporary, kill_count, start_after_kill, varied_line)

LINES = kill_count("QUILLO_KILL_LINES", 300)


def line_keys(index: int) -> dict[str, int]:
    """Line `index` (0-based): inside the 1280-pixel work area."""
    return varied_line(index, 2 + 4 * index % 1270, 1270)


LINE_SET = [line_keys(i) for i in range(LINES)]
# What the program writes at exit for these settings.
NEW_FILE = settings_bytes(settings_sections(DEFAULT_GENERAL, LINE_SET))


def old_file(start: int) -> bytes:
    """The same settings written by hand, different for every start."""
    text = [f"; settings before start {start}", "[General]"]
    text += [f"{key} = {DEFAULT_GENERAL[key]}" for key in reversed(GENERAL_KEYS)]
    text += ["", "[LineCommon]", f"LineCount = {LINES}"]
    for number, line in enumerate(LINE_SET, 1):
        text.append(f"[Line{number:04d}]")
        text += [f"{key} = {line[key]}" for key in LINE_KEYS]
    return "".join(line + "\r\n" for line in text).encode("ascii")


class InterruptedSaveTest(ProgramChecks, harness.WineTestCase):
    needs_programs = ("probe.exe", "quillo.exe", SLOW_PROGRAM)

    def setUp(self):
        super().setUp()
        self.settings = self.session.folder / SETTINGS_FILE
        self.events = FolderEvents(self.session.folder)
        self.addCleanup(self.events.close)

    def start_program(self, exe: Path, start: int) -> tuple[subprocess.Popen, bytes]:
        """Starts the program on a fresh old file; returns once its main form is there."""
        old = old_file(start)
        self.settings.write_bytes(old)
        self.events.drain()
        process = start_after_kill(self.session, exe)

        def main_form():
            self.assert_alive(process)
            return self.session.windows(MAIN_FORM_CLASS)
        self.wait_for(main_form, "the main form", timeout=60)
        return process, old

    def start_and_close(self, exe: Path, start: int) -> tuple[subprocess.Popen, bytes, float]:
        """Starts the program on a fresh old file and closes its main form; returns once the
        program has begun its save (opened its temporary file), with the time it did."""
        process, old = self.start_program(exe, start)
        # Handled once the start is complete, with every line shown.
        self.close_main_form()
        began = self.events.wait(IN_CREATE, is_temporary, timeout=180)
        if began is None:
            raise AssertionError("quillo.exe did not begin its save\n" + self.session.logs())
        return process, old, began

    def time_a_save(self, exe: Path) -> float:
        """Seconds from the temporary file's creation to the new file in place: the shortest of
        three uninterrupted exits (the first start of a session is slower than the rest), which
        also show that the program writes NEW_FILE."""
        times = []
        for _ in range(3):
            process, _, began = self.start_and_close(exe, 0)
            replaced = self.events.wait(IN_MOVED_TO, SETTINGS_FILE, timeout=60)
            self.assertIsNotNone(replaced, "the settings file replaced")
            self.assertEqual(self.wait_exit(process, 120), 0, "exit code")
            self.assertEqual(self.settings.read_bytes(), NEW_FILE, "the program's own layout")
            times.append(replaced - began)
        return max(min(times), 0.001)

    def test_a_kill_at_any_moment_of_the_save_leaves_the_old_or_the_new_file(self):
        kills = kill_count("QUILLO_KILLS", 10)
        exe = install_slow_quillo(self.session, self.program(SLOW_PROGRAM))
        killer = SaveKiller(self.settings, self.time_a_save(exe), self.workdir)

        start = 1
        while killer.figures.tried < kills:
            self.assertLess(start, 3 * kills + 10, "too many starts ended before their kill")
            process, old, _ = self.start_and_close(exe, start)
            killer.kill(process, start, old, NEW_FILE)
            start += 1

        # A last start removes a temporary file that a power cut during a save would leave, keeps
        # the user's own files, and leaves the settings file as it is; its uninterrupted exit
        # replaces the file.
        temporary = self.session.folder / "~quillo-5a1-2.tmp"
        temporary.write_bytes(b"[General]\r\nLockUse=1\r\n[LineCo")
        users = {name: b"the user's own\r\n" for name in (SETTINGS_FILE + ".new", "~quillo.tmp")}
        for name, content in users.items():
            (self.session.folder / name).write_bytes(content)
        process, old = self.start_program(exe, start)
        self.wait_for(lambda: not temporary.exists(), "the temporary file removed at start")
        self.assertEqual(self.settings.read_bytes(), old, "the settings file after the start")
        self.assert_alive(process)
        self.close_main_form()
        self.assertEqual(self.wait_exit(process, 120), 0, "exit code of the last start")
        self.assertEqual(self.settings.read_bytes(), NEW_FILE)
        remaining = sorted(p.name for p in self.session.folder.iterdir())

        print(killer.figures.summary("interrupted saves", killer.save_time))
        self.assertEqual(killer.figures.lost, 0, "settings files lost")
        killer.assert_kills_inside_writes(self)
        self.assertEqual(remaining, sorted([exe.name, SETTINGS_FILE, *users]),
                         "no temporary file after the last save")
        for name, content in users.items():
            self.assertEqual((self.session.folder / name).read_bytes(), content, name)


if __name__ == "__main__":
    harness.main()
