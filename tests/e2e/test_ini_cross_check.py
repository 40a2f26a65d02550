#!/usr/bin/env python3
"""The program's INI store against the platform's own profile functions, under Wine, through
inibench.exe: each reads what the other wrote, both read hand-made files alike; and the Win32
files under the store (atomic replace, refusals that keep the old file, reads, deletion)."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from program import windows_path  # noqa: E402


class IniCrossCheckTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "inibench.exe")

    def inibench(self, command: str) -> list[dict]:
        """Runs `inibench.exe COMMAND FOLDER` in a fresh folder; its JSON lines when it passed."""
        exe = self.session.install(self.program("inibench.exe"))
        folder = self.session.folder / command
        folder.mkdir()
        result = self.session.run(exe, command, windows_path(folder), timeout=120)
        output = (result.stdout.decode("utf-8", "replace") +
                  result.stderr.decode("utf-8", "replace"))
        self.assertEqual(result.returncode, 0, f"inibench {command} failed:\n{output}")
        lines = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()
                 if line.startswith("{")]
        self.assertEqual([line for line in lines if "mismatch" in line or "error" in line], [],
                         output)
        return lines

    def test_store_and_profile_functions_read_each_others_files(self):
        lines = self.inibench("cross")
        self.assertEqual(lines[-1], {"crossChecks": "done", "failures": 0})
        # Both directions compared values, not nothing.
        counts = {key: value for line in lines for key, value in line.items()}
        for direction in ("profileReadsStore", "storeReadsProfile"):
            self.assertGreater(counts.get(direction, 0), 0, f"{direction} checked no value")

    def test_win32_files_replace_atomically_and_refuse_without_loss(self):
        lines = self.inibench("files")
        self.assertEqual(lines[-1], {"exeFolder": windows_path(self.session.folder) + "\\",
                                     "failures": 0})


if __name__ == "__main__":
    harness.main()
