#!/usr/bin/env python3
"""Twenty starts of quillo.exe at once, as a user double-clicking impatiently or a log-on script
run twice would start it: exactly one instance keeps running, with one main form, one tray icon
and one line, and every other start ends with exit code 0 without touching the settings file.

QUILLO_START_ROUNDS=N repeats the burst N times (default 1; scripts/reliability runs more). The
figures are printed at the end."""

import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from program import (MAIN_FORM_CLASS, SETTINGS_FILE, TRAY_WINDOW_CLASS,  # noqa: E402
                     ProgramChecks)

STARTS = 20


class StartBurstTest(ProgramChecks, harness.WineTestCase):

    def test_twenty_starts_at_once_leave_one_instance_and_the_others_end_with_0(self):
        rounds = int(os.environ.get("QUILLO_START_ROUNDS", "1"))
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        self.display.move_pointer(640, 400)
        started = time.monotonic()
        starts = others = failed_exits = 0
        instances: list[int] = []
        for burst in range(rounds):
            processes = [self.session.start(exe) for _ in range(STARTS)]
            starts += len(processes)

            def all_but_one_ended():
                running = [p for p in processes if p.poll() is None]
                return running if len(running) <= 1 else None
            running = self.wait_for(all_but_one_ended, f"{STARTS - 1} starts ended",
                                    timeout=180)
            ended = [p for p in processes if p not in running]
            others += len(ended)
            failed_exits += sum(1 for p in ended if p.returncode != 0)
            self.assertEqual(len(running), 1, f"burst {burst}: one instance running")
            first = running[0]

            def main_form():
                self.assert_alive(first)
                return self.session.windows(MAIN_FORM_CLASS)
            self.wait_for(main_form, "the instance's main form")
            self.assertEqual(len(self.session.windows(MAIN_FORM_CLASS)), 1, "one main form")
            self.assertEqual(len(self.session.windows(TRAY_WINDOW_CLASS)), 1,
                             "one window for tray messages")
            self.wait_for(lambda: len(self.line_windows()) == 1, "one line")
            self.wait_for(lambda: len(self.tray_icons()) == 1, "one tray icon")
            # Only the instance writes the settings file, once, at its exit.
            self.assertFalse(settings.exists(), "no settings file before the exit")
            instances.append(len([p for p in processes if p.poll() is None]))

            self.close_main_form()
            self.assertEqual(self.wait_exit(first, 60), 0, "the instance's exit code")
            self.assertTrue(settings.exists(), "the settings file written at exit")
            settings.unlink()
            self.wait_for(lambda: not self.tray_icons(), "the tray icon removed")

        print(f"start bursts: {rounds} x {STARTS} starts at once, {starts} starts, instances "
              f"running after each burst {sorted(set(instances))}, other starts ended {others}, "
              f"of them with a code other than 0 {failed_exits} "
              f"({time.monotonic() - started:.0f} s)")
        self.assertEqual(failed_exits, 0, "starts that ended with a code other than 0")


if __name__ == "__main__":
    harness.main()
