#!/usr/bin/env python3
"""The program's commands give back every handle they take: handlecounts.exe builds the whole
program (main form, tray icon, a line) and runs its commands round after round, as the tray menu
and a line's menu run them, with their menus and dialogs closed as a user closes them (see the
program's head for one round). The process's windows and what the toolkit's handle owners hold
(menus, icons, GDI objects) are, after the last round, where the first round left them; so are,
within a small constant, the system's counts: GetGuiResources' USER and GDI objects where it
answers (not under Wine 8, which answers 0), and the GDI objects of the process's GDI handle table,
which Wine keeps and which sees a GDI object however it was made. Openbox runs on the display, as
on a user's desktop: without a window manager Wine waits about 2 s for each dialog that closes.

QUILLO_LEAK_ROUNDS=N runs N rounds (default 20; scripts/reliability runs 1000).
QUILLO_LEAK_FILE_DIALOGS=K opens the file dialogs every K-th round only (default 1: every round).
The figures are printed at the end."""

import json
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

# What may differ between the end and the first round's end: nothing the program's owners hold;
# the system's counts may move by a few objects it keeps for itself (caches of the common
# controls and of the file dialogs).
SLACK = {"windows": 0, "menus": 0, "icons": 0, "gdiObjects": 0,
         "userObjects": 4, "systemGdiObjects": 4, "gdiTable": 4}
# Seconds a round may take on a loaded machine, with both file dialogs (about 0.25 s unloaded).
ROUND_SECONDS = 2


class HandleLeakTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "handlecounts.exe")
    window_manager = True

    def test_commands_repeated_give_back_every_window_menu_icon_and_gdi_object(self):
        rounds = int(os.environ.get("QUILLO_LEAK_ROUNDS", "20"))
        every = int(os.environ.get("QUILLO_LEAK_FILE_DIALOGS", "1"))
        exe = self.session.install(self.program("handlecounts.exe"))
        self.display.move_pointer(640, 400)
        result = self.session.run(exe, str(rounds), str(every),
                                  timeout=60 + ROUND_SECONDS * rounds)
        output = result.stdout.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 0,
                         output + result.stderr.decode("utf-8", "replace")[-4000:])
        stages = {entry["stage"]: entry for entry in
                  (json.loads(line) for line in output.splitlines() if line.startswith("{"))}
        before, warm, after = stages["before"], stages["warm"], stages["after"]
        self.assertEqual(after["rounds"], rounds)
        print(f"handle counts: {rounds} rounds (file dialogs every {every}): "
              + "; ".join(f"{name} {before[name]} / {warm[name]} / {after[name]}"
                          for name in SLACK))
        print(f"  at most when a menu or dialog was answered: {after['peakWindows']} windows, "
              f"{after['peakMenus']} menus, {after['peakIcons']} icons, "
              f"{after['peakGdiObjects']} GDI objects; {after['seconds']} s; the colour "
              f"picker pressed again {stages['presses again']['count']} time(s), its popup "
              "closed by the dialog's late activation")
        # Each count counts: the menus and dialogs held handles of every kind while they were open.
        for name in ("Windows", "Menus", "Icons", "GdiObjects"):
            rest = name[0].lower() + name[1:]
            self.assertGreater(after["peak" + name], warm[rest], name)
        # The system counts GDI objects one way or the other, so a bare leak shows too.
        self.assertTrue(warm["systemGdiObjects"] is not None or warm["gdiTable"] > 0, warm)
        for name, slack in SLACK.items():
            with self.subTest(count=name):
                if warm[name] is None or after[name] is None or warm[name] < 0:
                    continue  # the system does not count (Wine), or has no GDI table
                self.assertLessEqual(abs(after[name] - warm[name]), slack,
                                     f"{name}: {warm[name]} after the first round, "
                                     f"{after[name]} after {rounds}")


if __name__ == "__main__":
    harness.main()
