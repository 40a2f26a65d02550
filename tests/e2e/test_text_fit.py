#!/usr/bin/env python3
"""Every text of the program's dialog forms fits its control, in Japanese and in English, at 96
and 144 dpi: fitcheck.exe measures each control's text in the form's font under Wine (with the
Japanese font the guide's pictures use) against the room the control gives it, with Wine started
in a Japanese and in an English locale. A check that cannot fail proves nothing: an English text
made three times as long is reported by name."""

import json
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

LANGUAGES_AND_DPIS = [("ja", 96), ("ja", 144), ("en", 96), ("en", 144)]


class TextFitTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "fitcheck.exe")

    def fitcheck(self, *args: str) -> tuple[int, list[dict]]:
        result = self.session.run(self.program("fitcheck.exe"), *args, timeout=120)
        self.assertIn(result.returncode, (0, 1), result.stderr.decode("utf-8", "replace"))
        lines = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()
                 if line.strip().startswith("{")]
        return result.returncode, lines

    def test_every_text_fits_in_both_languages_at_96_and_144_dpi(self) -> None:
        code, lines = self.fitcheck()
        misfits = [line for line in lines if "checked" not in line]
        self.assertEqual(misfits, [])
        self.assertEqual(code, 0)
        checked = {(line["language"], line["dpi"]): line["checked"] for line in lines
                   if "checked" in line}
        self.assertEqual(sorted(checked), sorted(LANGUAGES_AND_DPIS))
        # Every button, box, group, item, label and list column of the six dialogs.
        for key, count in checked.items():
            self.assertGreaterEqual(count, 60, key)

    def test_an_english_text_longer_than_its_control_is_reported(self) -> None:
        for control in ("TfrmExtraOption.chkSnapLines", "TfrmGeneralOption.rgrpKnobSize",
                        "TfrmInfo.btnDel", "TfrmLineOption.Label1"):
            with self.subTest(control=control):
                form, name = control.split(".")
                code, lines = self.fitcheck("--lengthen", control)
                self.assertEqual(code, 1)
                misfits = [line for line in lines if "checked" not in line]
                self.assertEqual({(m["language"], m["dpi"], m["form"], m["control"])
                                  for m in misfits},
                                 {("en", 96, form, name), ("en", 144, form, name)})
                for misfit in misfits:
                    self.assertGreater(misfit["needed"], misfit["room"])


class EnglishLocaleTextFitTest(TextFitTest):
    """The same measures with Wine started in an English locale, whose font mapping the English
    program meets."""

    locale = harness.ENGLISH_LOCALE


if __name__ == "__main__":
    harness.main()
