#!/usr/bin/env python3
"""How quillo.exe ends without losing the user's lines, under real input: "taskkill" without /F
(what an installer or an updater does: WM_CLOSE to every top-level window of the program) ends it
as its "終了" does, with every line saved; a kill with SIGKILL (TerminateProcess, a crash, a
power cut) a few seconds after a drag loses nothing, since the settings are written soon after
each change."""

import dataclasses
import os
import signal
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import QuilloDesktop, line_keys  # noqa: E402
from lines import FREE, ROUND, Line  # noqa: E402
from settings import parse_sections  # noqa: E402

RED, BLUE, GREEN = 0x0000FF, 0xFF0000, 0x008000
LINES = [Line("red line", True, fat=3, at=300, color=RED, knob_type=ROUND, knob_size=10,
              placement=FREE, pos=400),
         Line("blue line", False, fat=2, at=500, color=BLUE, knob_type=ROUND, knob_size=10,
              placement=FREE, pos=400),
         Line("green line", True, fat=1, at=900, color=GREEN, knob_type=ROUND, knob_size=5,
              placement=FREE, pos=200)]


class ProgramEndTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def saved_lines(self) -> list[dict[str, int]]:
        """The line sections of the settings file, in order, their keys as numbers."""
        sections = parse_sections(self.settings_path().read_bytes())
        return [{key: int(value) for key, value in keys}
                for name, keys in sections if name.startswith("Line") and name != "LineCommon"]

    def line_count(self) -> int:
        sections = dict(parse_sections(self.settings_path().read_bytes()))
        return int(dict(sections["LineCommon"])["LineCount"])

    def test_taskkill_without_force_ends_the_program_with_every_line_saved(self):
        self.start_quillo(LINES)
        # The file no longer holds the lines: only the program's save can put them back.
        self.settings_path().write_bytes(b"[General]\r\nSaveIni=1\r\n")
        done = self.session.run(Path("taskkill"), "/im", "quillo.exe")
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual(self.line_count(), 3)
        self.assertEqual(self.saved_lines(), [line_keys(line) for line in LINES])

    def test_a_kill_a_few_seconds_after_a_drag_keeps_the_drag(self):
        line = LINES[0]
        window = self.start_quillo([line])[line]
        y = harness.SCREEN_HEIGHT // 4
        self.display.move_pointer(line.at + 1, y)
        with self.dragging(window["hwnd"]):
            for x in (340, 380, 421):
                self.display.move_pointer(x, y)
            moved = dataclasses.replace(line, at=420)
            self.wait_for_rect(window["hwnd"], moved.bounds(), "the line dragged to 420")
        dropped = time.monotonic()
        self.wait_for(lambda: self.saved_lines() == [line_keys(moved)],
                      "the drag in the settings file", timeout=20)
        print(f"written {time.monotonic() - dropped:.1f} s after the drag", flush=True)
        os.kill(self.quillo.pid, signal.SIGKILL)
        self.quillo.wait(30)
        harness.wait_until(lambda: not self.session.windows("TfrmTervoMain"),
                           "no window left of the killed program", timeout=60)
        exe = self.session.folder / "quillo.exe"
        self.quillo = self.session.start(exe)
        self.wait_for_lines([moved])


if __name__ == "__main__":
    harness.main()
