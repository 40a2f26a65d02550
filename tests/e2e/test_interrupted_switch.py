#!/usr/bin/env python3
"""quillo.exe in the per-window mode killed while it puts a window's lines away into that
window's file, as TerminateProcess or a power cut ends it: each time the file is the whole old
file or the whole new one, byte for byte, and a temporary file left by a kill is gone once the
program has started again.

Two windows of another program, A and B, stay open the whole time. Each start clicks A, whose
file brings its lines back, then B: the program writes A's lines into A's file and is killed
(SIGKILL on its Linux process, what TerminateProcess does under Wine) once that write has begun
(its temporary file opened, seen through inotify), after a random delay of up to twice the time a
whole write takes. Every start has a different old file, written by hand (a comment, blanks
around "="); the program writes the set into the file as it stands, so the new file is the old
one in the program's spelling, and both are known.

QUILLO_SWITCH_KILLS=N sets the number of kills (default 6; scripts/reliability runs more) and
QUILLO_KILL_LINES the number of lines (default 100); the figures are printed at the end."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from folder_events import IN_CREATE, IN_MOVED_TO, IN_OPEN, FolderEvents  # noqa: E402
from interaction import LINE_CLASS, QuilloDesktop, settings_bytes  # noqa: E402
from program import LINE_KEYS, MAIN_FORM_CLASS, SETTINGS_FILE  # noqa: E402
from save_kills import (SLOW_PROGRAM, SaveKiller, install_slow_quillo,  # noqa: E402
                        is_temporary, kill_count, start_after_kill, temporary_files, varied_line)
from test_per_window import centre, temp_name  # noqa: E402

LINES = kill_count("QUILLO_KILL_LINES", 100)
# Clear of every line, so that the clicks reach the windows.
WINDOW_A = (700, 100, 900, 300)
WINDOW_B = (950, 450, 1150, 650)
GREEN, BLUE = 0x008000, 0xC08040


def line_keys(index: int) -> dict[str, int]:
    """Line `index` (0-based): left of both windows."""
    return varied_line(index, 100 + 4 * index % 500, 700)


LINE_SET = [line_keys(i) for i in range(LINES)]


def old_file(start: int, spacing: str = " = ") -> bytes:
    """A's set written by hand, different for every start."""
    text = [f"; lines of window A before start {start}", "[LineCommon]",
            f"LineCount{spacing}{LINES}"]
    for number, line in enumerate(LINE_SET, 1):
        text.append(f"[Line{number:04d}]")
        text += [f"{key}{spacing}{line[key]}" for key in LINE_KEYS]
    return "".join(line + "\r\n" for line in text).encode("ascii")


def new_file(start: int) -> bytes:
    """What the program writes over old_file(start): the same set, each key as "name=value"
    where it stood, the rest of the file kept."""
    return old_file(start, "=")


class InterruptedSwitchTest(QuilloDesktop, harness.WineTestCase):
    needs_programs = ("probe.exe", "quillo.exe", SLOW_PROGRAM)

    def setUp(self):
        super().setUp()
        _, a = self.session.start_probe("own-window", *WINDOW_A, GREEN, "Window A")
        _, b = self.session.start_probe("own-window", *WINDOW_B, BLUE, "Window B")
        self.hwnd_a, self.hwnd_b = a["hwnd"], b["hwnd"]
        self.temp = self.session.folder / "temp"
        self.temp.mkdir()
        self.file_a = self.temp / temp_name(self.hwnd_a)
        self.events = FolderEvents(self.temp)
        self.addCleanup(self.events.close)
        self.clicker: subprocess.Popen | None = None
        self.cleaned = 0

    def foreground(self) -> int | None:
        return (self.session.probe("foreground") or {}).get("hwnd")  # type: ignore[union-attr]

    def visible_lines(self) -> int:
        return len([w for w in self.session.windows(LINE_CLASS) if w["visible"]])

    def start_and_switch(self, exe: Path, start: int) -> tuple[subprocess.Popen, bytes, float]:
        """Starts the program on a fresh old file of A's, brings A's lines back and leaves A for
        B; returns once the program has begun to write A's file, with the time it did."""
        if self.clicker is not None:
            self.clicker.wait(30)
        left_before = bool(temporary_files(self.temp))
        old = old_file(start)
        self.file_a.write_bytes(old)
        self.events.drain()
        self.quillo = process = start_after_kill(self.session, exe)
        # The start looks through the folder temp and then begins to watch the active window:
        # a click before that would go unseen.
        if self.events.wait(IN_OPEN, "", timeout=60) is None:
            raise AssertionError("quillo.exe did not look into the folder temp\n"
                                 + self.session.logs())

        # A: its lines come back. The start has removed what an earlier kill left.
        self.click(centre(WINDOW_A))
        self.wait_for(lambda: self.assert_running() or self.visible_lines() == LINES,
                      f"A's {LINES} lines back", timeout=60)
        self.assertEqual(temporary_files(self.temp), [], "no temporary file left by a kill")
        self.cleaned += left_before

        # B: A's lines go into A's file.
        point = centre(WINDOW_B)
        self.press_apart(1, point)
        self.display.move_pointer(*point)
        self.events.drain()
        # The click goes on while the events are read, so that the write's first moment is seen
        # as it comes; it is reaped at the next start.
        self.clicker = subprocess.Popen(["xdotool", "click", "1"], env=self.display.env())
        began = self.events.wait(IN_CREATE, is_temporary, timeout=60)
        if began is None:
            raise AssertionError("quillo.exe did not put A's lines away\n" + self.session.logs())
        return process, old, began

    def finish_switch(self, start: int) -> float:
        """Lets the write of A's file end and checks what it wrote; the time it ended."""
        replaced = self.events.wait(IN_MOVED_TO, self.file_a.name, timeout=60)
        if replaced is None:
            raise AssertionError("A's file not replaced\n" + self.session.logs())
        self.wait_for(lambda: self.visible_lines() == 0, "the screen cleared for B")
        self.assertEqual(self.file_a.read_bytes(), new_file(start), "A's set written over it")
        self.assertEqual(sorted(p.name for p in self.temp.iterdir()), [self.file_a.name],
                         "A's file alone: B had no lines, and no temporary file is left")
        return replaced

    def test_a_kill_at_any_moment_of_putting_a_set_away_leaves_the_old_or_the_new_file(self):
        kills = kill_count("QUILLO_SWITCH_KILLS", 6)
        exe = install_slow_quillo(self.session, self.program(SLOW_PROGRAM))
        (exe.parent / SETTINGS_FILE).write_bytes(
            settings_bytes([("General", [("AppHook", "1"), ("SaveIni", "0")])]))

        # One uninterrupted switch: how long the write takes, and what it writes.
        _, _, began = self.start_and_switch(exe, 0)
        save_time = max(self.finish_switch(0) - began, 0.001)
        self.session.probe("close", MAIN_FORM_CLASS)
        self.assertEqual(self.wait_exit(60), 0, "exit code")
        killer = SaveKiller(self.file_a, save_time, self.workdir)

        start = 1
        while killer.figures.tried < kills:
            process, old, _ = self.start_and_switch(exe, start)
            killer.kill(process, start, old, new_file(start))
            start += 1

        # A last start: what the kills left is gone, and the switch is whole.
        self.start_and_switch(exe, start)
        self.finish_switch(start)
        self.session.probe("close", MAIN_FORM_CLASS)
        self.assertEqual(self.wait_exit(60), 0, "exit code of the last start")

        figures = killer.figures
        print(figures.summary("interrupted switches", killer.save_time)
              + f"; temporary files removed at the next start {self.cleaned}")
        self.assertEqual(figures.lost, 0, "files of A lost")
        killer.assert_kills_inside_writes(self)
        self.assertEqual(self.cleaned, figures.left_over, "every temporary file removed")


if __name__ == "__main__":
    harness.main()
