#!/usr/bin/env python3
"""scripts/install-desktop in a scratch home folder: the launcher it writes starts the right
quillo.exe under Wine, is a valid desktop entry, goes to the user's own folders only, and
--remove takes away what it wrote and nothing else."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "install-desktop"
MAKE_ICON = ROOT / "tools" / "make_icon.py"
MARKER = "X-Quillo-Launcher=install-desktop"


def unescape_string(value: str) -> str:
    """A desktop entry's string value: \\s, \\n, \\t, \\r and \\\\ stand for their characters."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append({"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(
                value[i + 1], "\\" + value[i + 1]))
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_arguments(value: str) -> list[str]:
    """Splits an Exec value as a desktop does: string escapes, then double-quoted arguments in
    which \\", \\`, \\$ and \\\\ stand for their characters; %% is a percent sign."""
    text = unescape_string(value)
    args, current, i, quoted, started = [], [], 0, False, False
    while i < len(text):
        c = text[i]
        if quoted:
            if c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
                current.append(text[i + 1])
                i += 2
                continue
            if c == '"':
                quoted = False
            else:
                current.append(c)
        elif c == '"':
            quoted, started = True, True
        elif c == " ":
            if started:
                args.append("".join(current))
                current, started = [], False
        elif c == "%":
            if text[i + 1:i + 2] != "%":
                raise AssertionError(f"field code in Exec: {value!r}")
            current.append("%")
            started = True
            i += 2
            continue
        else:
            if c in '"`$\\':
                raise AssertionError(f"reserved character {c!r} unquoted in Exec: {value!r}")
            current.append(c)
            started = True
        i += 1
    if quoted:
        raise AssertionError(f"unterminated quote in Exec: {value!r}")
    if started:
        args.append("".join(current))
    # Inside quotes a percent sign is doubled as well.
    return [a.replace("%%", "%") for a in args]


def read_entry(path: Path) -> dict[str, str]:
    lines = path.read_text(encoding="utf-8").splitlines()
    assert lines[0] == "[Desktop Entry]", lines[0]
    return dict(line.split("=", 1) for line in lines[1:] if line and not line.startswith("#"))


def files_under(folder: Path) -> set[str]:
    return {str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file()}


class InstallDesktopTest(unittest.TestCase):
    def setUp(self) -> None:
        self.scratch = Path(tempfile.mkdtemp(prefix="quillo-launcher-"))
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.home = self.scratch / "home"
        self.home.mkdir()
        self.cwd = self.scratch / "cwd"
        self.cwd.mkdir()
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env["HOME"] = str(self.home)
        self.exe = self.make_exe(self.scratch / "Quillo" / "quillo.exe")
        icon = self.scratch / "icon.png"
        subprocess.run([sys.executable, str(MAKE_ICON), "--png", str(icon)], check=True)
        self.icon_bytes = icon.read_bytes()

    @staticmethod
    def make_exe(path: Path) -> Path:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"MZ")
        return path

    def run_script(self, *args: str, env: dict[str, str] | None = None,
                   expect: int = 0) -> subprocess.CompletedProcess:
        result = subprocess.run(["bash", str(SCRIPT), *args], cwd=self.cwd, env=env or self.env,
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result

    def check_launcher(self, entry_path: Path, exe: Path) -> None:
        if shutil.which("desktop-file-validate"):
            check = subprocess.run(["desktop-file-validate", str(entry_path)],
                                   capture_output=True, text=True)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        entry = read_entry(entry_path)
        self.assertEqual(exec_arguments(entry["Exec"]), ["wine", str(exe)])
        self.assertEqual(unescape_string(entry["Path"]), str(exe.parent))
        self.assertEqual(entry["Icon"], "quillo")
        self.assertEqual(entry["Type"], "Application")
        self.assertIn(MARKER.split("=")[0], entry)

    def test_the_launcher_starts_the_named_program_wherever_it_is(self) -> None:
        names = [
            "plain/quillo.exe",
            "with spaces/Quillo 2.0/quillo.exe",
            'odd $HOME `tick` "quote" back\\slash 100% semi;colon/quillo.exe',
            "日本語のフォルダ/quillo.exe",
        ]
        for name in names:
            with self.subTest(name=name):
                exe = self.make_exe(self.scratch / "programs" / name)
                self.run_script(str(exe))
                self.check_launcher(self.home / ".local/share/applications/quillo.desktop", exe)
                self.assertEqual(
                    (self.home / ".local/share/icons/hicolor/32x32/apps/quillo.png").read_bytes(),
                    self.icon_bytes)

    def test_autostart_only_when_asked_and_all_in_the_users_own_folders(self) -> None:
        self.run_script(str(self.exe))
        self.assertEqual(files_under(self.home), {
            ".local/share/applications/quillo.desktop",
            ".local/share/icons/hicolor/32x32/apps/quillo.png"})
        self.run_script("--autostart", str(self.exe))
        self.assertEqual(files_under(self.home), {
            ".local/share/applications/quillo.desktop",
            ".local/share/icons/hicolor/32x32/apps/quillo.png",
            ".config/autostart/quillo.desktop"})
        self.check_launcher(self.home / ".config/autostart/quillo.desktop", self.exe)
        # Nothing beside the home folder: not the working folder, not the program's.
        self.assertEqual(files_under(self.cwd), set())
        self.assertEqual(files_under(self.exe.parent), {"quillo.exe"})

        # Moved and installed again: the autostart entry follows the program.
        moved = self.make_exe(self.scratch / "Elsewhere" / "quillo.exe")
        self.run_script(str(moved))
        self.check_launcher(self.home / ".config/autostart/quillo.desktop", moved)
        self.check_launcher(self.home / ".local/share/applications/quillo.desktop", moved)

    def test_the_xdg_folders_are_honoured_and_relative_ones_ignored(self) -> None:
        env = dict(self.env, XDG_DATA_HOME=str(self.scratch / "data"),
                   XDG_CONFIG_HOME=str(self.scratch / "config"))
        self.run_script("--autostart", str(self.exe), env=env)
        self.assertEqual(files_under(self.scratch / "data"), {
            "applications/quillo.desktop", "icons/hicolor/32x32/apps/quillo.png"})
        self.assertEqual(files_under(self.scratch / "config"), {"autostart/quillo.desktop"})
        self.assertEqual(files_under(self.home), set())
        self.run_script("--remove", env=env)
        self.assertEqual(files_under(self.scratch / "data"), set())
        self.assertEqual(files_under(self.scratch / "config"), set())

        relative = dict(self.env, XDG_DATA_HOME="data", XDG_CONFIG_HOME="config")
        self.run_script("--autostart", str(self.exe), env=relative)
        self.assertEqual(files_under(self.cwd), set())
        self.assertIn(".config/autostart/quillo.desktop", files_under(self.home))

    def test_remove_takes_away_what_it_wrote_and_only_that(self) -> None:
        self.run_script("--autostart", str(self.exe))
        other = self.home / ".local/share/applications/other.desktop"
        other.write_text("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n")
        self.run_script("--remove")
        self.assertEqual(files_under(self.home), {".local/share/applications/other.desktop"})
        self.assertFalse((self.home / ".local/share/icons/hicolor").exists())
        # Removing again finds nothing and still succeeds.
        self.run_script("--remove")

    def test_a_launcher_it_did_not_write_is_never_replaced_or_removed(self) -> None:
        foreign = self.home / ".local/share/applications/quillo.desktop"
        foreign.parent.mkdir(parents=True)
        text = "[Desktop Entry]\nType=Application\nName=My Quillo\nExec=wine C:\\\\q.exe\n"
        foreign.write_text(text)
        result = self.run_script(str(self.exe), expect=1)
        self.assertIn("did not write it", result.stderr)
        self.assertEqual(foreign.read_text(), text)
        self.run_script("--remove")
        self.assertEqual(foreign.read_text(), text)

    def test_bad_arguments_write_nothing(self) -> None:
        cases = [
            (["/no/such/quillo.exe"], "is not a file"),
            ([str(self.exe), str(self.exe)], "one quillo.exe only"),
            (["--remove", str(self.exe)], "--remove takes no other argument"),
            (["--frobnicate"], "unknown option"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = self.run_script(*args, expect=1)
                self.assertIn(message, result.stderr)
                self.assertEqual(files_under(self.home), set())

    def test_without_a_path_it_takes_the_quillo_exe_beside_it(self) -> None:
        release = self.scratch / "quillo-2.0.7"
        release.mkdir()
        shutil.copy2(SCRIPT, release / "install-desktop")
        exe = self.make_exe(release / "quillo.exe")
        subprocess.run(["bash", str(release / "install-desktop")], cwd=self.cwd, env=self.env,
                       check=True, capture_output=True)
        self.check_launcher(self.home / ".local/share/applications/quillo.desktop", exe)


if __name__ == "__main__":
    unittest.main()
