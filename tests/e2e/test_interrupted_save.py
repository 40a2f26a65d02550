#!/usr/bin/env python3
"""quillo.exe killed while it saves its settings file at exit, as TerminateProcess or a power cut
ends it: each time the file on disk is the whole old file or the whole new one, byte for byte,
and a temporary file left by a kill is gone after the next save.

The program starts with 300 lines, so that the save at exit takes a moment; its main form is
closed (WM_CLOSE, as the tray's exit command closes it) and the process is killed (SIGKILL on
its Linux process, what TerminateProcess does under Wine) once the save has begun (its temporary
file opened, seen through inotify), after a random delay of up to twice the time a whole save
takes: inside the writing, between the flush and the rename, or after it. Every start has a
different old file: written by hand (a comment, blanks around "=", the General keys in another
order), while the program writes the same settings in its own layout, so old and new differ and
both are known.

QUILLO_KILLS=N sets the number of kills (default 10; scripts/reliability runs 1000),
QUILLO_KILL_LINES the number of lines (default 300) and QUILLO_KILL_SEED the random sequence.
The figures are printed at the end."""

import os
import random
import signal
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from folder_events import IN_CREATE, IN_MOVED_TO, IN_OPEN, FolderEvents  # noqa: E402
from program import (DEFAULT_GENERAL, GENERAL_KEYS, LINE_KEYS, MAIN_FORM_CLASS,  # noqa: E402
                     SETTINGS_FILE, ProgramChecks, settings_bytes, settings_sections)

LINES = int(os.environ.get("QUILLO_KILL_LINES", "300"))
TEMPORARY_FILE = SETTINGS_FILE + ".new"  # the name the program writes through


def line_keys(index: int) -> dict[str, int]:
    """Line `index` (0-based): vertical, inside the 1280-pixel work area, a look of its own."""
    return {"Color": (index * 2654435761) & 0xFFFFFF, "Fat": 1 + index % 3, "Aspect": 0,
            "ShowKnob": index % 2, "KnobType": index % 3, "KnobSize": 5 + 5 * (index % 3),
            "HKnobPosType": 1, "HKnobPos": 100 + index, "VKnobPosType": 2, "VKnobPos": 1270,
            "X": 2 + 4 * index % 1270, "Y": 0}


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

    def setUp(self):
        super().setUp()
        self.settings = self.session.folder / SETTINGS_FILE
        self.events = FolderEvents(self.session.folder)
        self.addCleanup(self.events.close)

    def start_and_close(self, exe: Path, start: int) -> tuple[subprocess.Popen, bytes, float]:
        """Starts the program on a fresh old file and closes its main form; returns once the
        program has begun its save (opened its temporary file), with the time it did."""
        old = old_file(start)
        self.settings.write_bytes(old)
        self.events.drain()
        process = self.session.start(exe)

        def main_form():
            self.assert_alive(process)
            return self.session.windows(MAIN_FORM_CLASS)
        self.wait_for(main_form, "the main form", timeout=60)
        # Handled once the start is complete, with every line shown.
        self.close_main_form()
        # Created, or opened anew where a kill left one behind.
        began = self.events.wait(IN_CREATE | IN_OPEN, TEMPORARY_FILE, timeout=180)
        if began is None:
            raise AssertionError("quillo.exe did not begin its save\n" + self.session.logs())
        return process, old, began

    def time_a_save(self, exe: Path) -> float:
        """Seconds from the temporary file's creation to the new file in place, from one
        uninterrupted exit, which also shows that the program writes NEW_FILE."""
        process, _, began = self.start_and_close(exe, 0)
        replaced = self.events.wait(IN_MOVED_TO, SETTINGS_FILE, timeout=60)
        self.assertIsNotNone(replaced, "the settings file replaced")
        self.assertEqual(self.wait_exit(process, 120), 0, "exit code")
        self.assertEqual(self.settings.read_bytes(), NEW_FILE, "the program's own layout")
        return max(replaced - began, 0.001)

    def test_a_kill_at_any_moment_of_the_save_leaves_the_old_or_the_new_file(self):
        kills = int(os.environ.get("QUILLO_KILLS", "10"))
        chance = random.Random(int(os.environ.get("QUILLO_KILL_SEED", "20261213")))
        exe = self.install_quillo()
        temporary = self.session.folder / TEMPORARY_FILE
        save_time = self.time_a_save(exe)

        tried = lost = kept_old = written_new = ended_first = left_over = 0
        started = time.monotonic()
        start = 1
        while tried < kills:
            self.assertLess(start, 3 * kills + 10, "too many starts ended before their kill")
            process, old, _ = self.start_and_close(exe, start)
            start += 1
            # From the first byte of the save to as long again after its end.
            delay = chance.uniform(0, 2 * save_time)
            time.sleep(delay)
            if process.poll() is None:
                os.kill(process.pid, signal.SIGKILL)
                tried += 1
            else:
                ended_first += 1
            process.wait(60)
            data = self.settings.read_bytes() if self.settings.exists() else None
            if data == old:
                kept_old += 1
            elif data == NEW_FILE:
                written_new += 1
            else:
                lost += 1
                kept = self.workdir / f"lost-{start - 1}.ini"
                kept.write_bytes(data or b"")
                print(f"start {start - 1}: the settings file is neither the old nor the new one "
                      f"({'missing' if data is None else f'{len(data)} bytes'}), kept as {kept}")
            if temporary.exists():
                left_over += 1
            if os.environ.get("QUILLO_KILL_VERBOSE") == "1":
                print(f"start {start - 1}: killed {delay * 1000:.1f} ms into the save: "
                      f"{'old' if data == old else 'new' if data == NEW_FILE else 'LOST'} file"
                      f"{', temporary file left' if temporary.exists() else ''}")

        # A last start and an uninterrupted exit: the save replaces the file and takes any
        # temporary file left by a kill with it.
        process, _, _ = self.start_and_close(exe, start)
        self.assertEqual(self.wait_exit(process, 120), 0, "exit code of the last start")
        self.assertEqual(self.settings.read_bytes(), NEW_FILE)
        remaining = sorted(p.name for p in self.session.folder.iterdir())

        print(f"interrupted saves: kills tried {tried}, files lost {lost} (old file kept "
              f"{kept_old}, new file in place {written_new}, temporary file left behind "
              f"{left_over}; {ended_first} exits before their kill; a save takes "
              f"{save_time * 1000:.1f} ms; {time.monotonic() - started:.0f} s)")
        self.assertEqual(lost, 0, "settings files lost")
        self.assertEqual(remaining, sorted([exe.name, SETTINGS_FILE]),
                         "no temporary file after the last save")


if __name__ == "__main__":
    harness.main()
