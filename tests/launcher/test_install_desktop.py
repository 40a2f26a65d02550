#!/usr/bin/env python3
"""scripts/install-desktop in a scratch home folder: the launcher it writes is a valid desktop
entry whose script starts the right quillo.exe under Wine (a fake `wine` records each call), in a
prefix of its own made once with the Japanese font settings unless WINEPREFIX names one; its
icons are make_icon.py's at every size; it goes to the user's own folders only, says what the
machine lacks, and --remove takes away what it wrote and nothing else."""

from __future__ import annotations

import ast
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "install-desktop"
MAKE_ICON = ROOT / "tools" / "make_icon.py"
HARNESS = ROOT / "tests" / "e2e" / "harness.py"
MARKER = "X-Quillo-Launcher=install-desktop"
# The icon sizes desktops ask of an application, each with the picture of make_icon.py it is
# scaled from: the 16 x 16 one for 16 and 48, the 32 x 32 one for the rest.
ICON_SOURCES = {16: 16, 32: 32, 48: 16, 64: 32, 128: 32, 256: 32}
ICONS = {f".local/share/icons/hicolor/{n}x{n}/apps/quillo.png" for n in ICON_SOURCES}
WRAPPER = ".local/share/quillo/quillo-wine"
LAUNCHER = ".local/share/applications/quillo.desktop"
AUTOSTART = ".config/autostart/quillo.desktop"
INSTALLED = {LAUNCHER, WRAPPER} | ICONS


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


def font_registry_file() -> bytes:
    """The font settings the end-to-end tests give their prefix, as the file regedit reads:
    UTF-16 with its byte-order mark and Windows line ends."""
    tree = ast.parse(HARNESS.read_text(encoding="utf-8"))
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(
                isinstance(t, ast.Name) and t.id == "FONT_REGISTRY" for t in node.targets):
            text = ast.literal_eval(node.value)
            return b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")
    raise AssertionError(f"no FONT_REGISTRY in {HARNESS}")


def dll_overrides(value: str) -> dict[str, str]:
    """WINEDLLOVERRIDES as Wine reads it: entries `name[,name...]=order` separated by `;`, a
    later entry for a DLL replacing an earlier one."""
    orders: dict[str, str] = {}
    for item in filter(None, value.split(";")):
        names, _, order = item.partition("=")
        for name in names.split(","):
            orders[name.strip().lower()] = order.strip()
    return orders


def disabled(order: str | None) -> bool:
    return order is not None and order in ("", "d", "disabled")


def png_rows(data: bytes) -> list[list[bytes]]:
    """The pixels of an 8-bit RGB PNG without filters (what make_icon.py writes), row by row."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), (depth, colour)
            size = (width, height)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert size is not None, "no IHDR"
    width, height = size
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    assert len(raw) == stride * height, (len(raw), stride, height)
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        assert row[0] == 0, f"row {y} has filter {row[0]}"
        rows.append([row[1 + 3 * x:4 + 3 * x] for x in range(width)])
    return rows


def make_icon_png(folder: Path, size: int) -> bytes:
    out = folder / f"make_icon-{size}.png"
    subprocess.run([sys.executable, str(MAKE_ICON), "--png", str(out), str(size)], check=True)
    return out.read_bytes()


# Stands in for wine: appends one line of JSON per call to the log (its arguments, folder, prefix
# and overrides, and the file handed to regedit), makes the prefix as Wine does (the folder only,
# in a parent that exists), and fails the commands the failing file names.
FAKE_WINE = """#!{python}
import base64, json, os, sys
args = sys.argv[1:]
prefix = os.environ.get("WINEPREFIX")
call = dict(args=args, cwd=os.getcwd(), prefix=prefix,
            overrides=os.environ.get("WINEDLLOVERRIDES"))
if args[:1] == ["regedit"]:
    with open(args[-1], "rb") as f:
        call["file"] = base64.b64encode(f.read()).decode()
with open({log!r}, "a", encoding="utf-8") as f:
    f.write(json.dumps(call) + "\\n")
if prefix:
    try:
        os.mkdir(prefix)
    except FileExistsError:
        pass
with open({failing!r}, encoding="utf-8") as f:
    sys.exit(1 if args[:1] and args[0] in f.read().split() else 0)
"""


class InstallDesktopTest(unittest.TestCase):
    def setUp(self) -> None:
        self.scratch = Path(tempfile.mkdtemp(prefix="quillo-launcher-"))
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.home = self.scratch / "home"
        self.home.mkdir()
        self.cwd = self.scratch / "cwd"
        self.cwd.mkdir()
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("XDG_", "WINE"))}
        self.env["HOME"] = str(self.home)
        self.exe = self.make_exe(self.scratch / "Quillo" / "quillo.exe")
        # A folder holding only the fake wine, for PATH's front.
        self.fakes = self.scratch / "fakes"
        self.fakes.mkdir()
        self.wine_log = self.scratch / "wine-calls.jsonl"
        self.wine_failing = self.scratch / "wine-failing"
        self.wine_failing.write_text("")
        fake = self.fakes / "wine"
        fake.write_text(FAKE_WINE.format(python=sys.executable, log=str(self.wine_log),
                                         failing=str(self.wine_failing)))
        fake.chmod(0o755)

    @staticmethod
    def make_exe(path: Path) -> Path:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"MZ")
        return path

    def path_without(self, *names: str) -> str:
        """PATH with every command of this one but `names`, through links in a scratch folder."""
        folder = self.scratch / ("bin-without-" + "-".join(names))
        if not folder.exists():
            folder.mkdir()
            for directory in os.environ.get("PATH", "").split(os.pathsep):
                if not os.path.isdir(directory):
                    continue
                for entry in os.scandir(directory):
                    link = folder / entry.name
                    if (entry.name not in names and not link.exists() and not link.is_symlink()
                            and os.access(entry.path, os.X_OK) and not entry.is_dir()):
                        link.symlink_to(entry.path)
        return str(folder)

    def with_fake_wine(self, env: dict[str, str]) -> dict[str, str]:
        return dict(env, PATH=f"{self.fakes}{os.pathsep}{env.get('PATH', os.defpath)}")

    def run_script(self, *args: str, env: dict[str, str] | None = None,
                   expect: int = 0) -> subprocess.CompletedProcess:
        result = subprocess.run([shutil.which("bash") or "bash", str(SCRIPT), *args],
                                cwd=self.cwd, env=env or self.env, capture_output=True,
                                text=True, timeout=30)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result

    def wine_calls(self) -> list[dict]:
        """The calls of the fake wine since the last look."""
        if not self.wine_log.exists():
            return []
        calls = [json.loads(line) for line in self.wine_log.read_text().splitlines()]
        self.wine_log.unlink()
        return calls

    def start_from_menu(self, entry_path: Path, env: dict[str, str],
                        expect: int = 0) -> list[dict]:
        """Runs the entry's Exec as a desktop does, from an unrelated folder, with the fake wine
        first on PATH; returns the wine calls it made."""
        args = exec_arguments(read_entry(entry_path)["Exec"])
        result = subprocess.run(args, cwd=self.cwd, env=self.with_fake_wine(env),
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return self.wine_calls()

    def check_launcher(self, entry_path: Path, exe: Path, data_home: Path | None = None) -> None:
        """A valid entry, grouped with quillo.exe's windows, whose script starts `exe` in its
        folder (here in a prefix of the user's, which the script uses as it is)."""
        data_home = data_home or self.home / ".local/share"
        if shutil.which("desktop-file-validate"):
            check = subprocess.run(["desktop-file-validate", str(entry_path)],
                                   capture_output=True, text=True)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        entry = read_entry(entry_path)
        wrapper = data_home / "quillo" / "quillo-wine"
        self.assertEqual(exec_arguments(entry["Exec"]), [str(wrapper)])
        self.assertEqual(wrapper.stat().st_mode & 0o777, 0o755)
        self.assertEqual(unescape_string(entry["Path"]), str(exe.parent))
        self.assertEqual(entry["Icon"], "quillo")
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["StartupWMClass"], "quillo.exe")
        self.assertIn(MARKER.split("=")[0], entry)
        user_prefix = self.scratch / "user prefix"
        calls = self.start_from_menu(entry_path, dict(self.env, WINEPREFIX=str(user_prefix)))
        self.assertEqual([(c["args"], c["cwd"], c["prefix"]) for c in calls],
                         [([str(exe)], str(exe.parent), str(user_prefix))])

    def test_the_launcher_starts_the_named_program_wherever_it_is(self) -> None:
        # Each name is taken for the program's folder and for the user's data folder, where the
        # script and the prefix are.
        names = [
            "plain",
            "with spaces/Quillo 2.0",
            'odd $HOME `tick` "quote" it\'s back\\slash 100% semi;colon',
            "日本語のフォルダ",
        ]
        registry = font_registry_file()
        for name in names:
            with self.subTest(name=name):
                exe = self.make_exe(self.scratch / "programs" / name / "quillo.exe")
                data_home = self.scratch / "data" / name
                env = dict(self.env, XDG_DATA_HOME=str(data_home))
                self.run_script(str(exe), env=env)
                entry = data_home / "applications/quillo.desktop"
                self.check_launcher(entry, exe, data_home)
                # In its own prefix: made and given the fonts, then the program in its folder.
                prefix = data_home / "quillo" / "wine"
                calls = self.start_from_menu(entry, env)
                self.assertEqual([c["args"][:2] for c in calls],
                                 [["wineboot", "-i"], ["regedit", "/S"], [str(exe)]])
                self.assertEqual({c["prefix"] for c in calls}, {str(prefix)})
                self.assertEqual(Path(calls[1]["args"][2]).parent, prefix)
                self.assertEqual(base64.b64decode(calls[1]["file"]), registry)
                self.assertEqual(calls[2]["cwd"], str(exe.parent))

    def test_the_script_runs_quillo_in_its_own_prefix_unless_one_is_named(self) -> None:
        """Each row: the environment the menu starts it with, then one row per start: the
        commands wine fails that time, and the commands run ("exe" for quillo.exe)."""
        own = self.home / ".local/share/quillo/wine"
        mine = self.scratch / "my prefix"
        cases = [
            ("its own prefix, prepared on the first start only", {}, own,
             [((), ["wineboot", "regedit", "exe"]), ((), ["exe"]), ((), ["exe"])]),
            ("an empty WINEPREFIX names none", {"WINEPREFIX": ""}, own,
             [((), ["wineboot", "regedit", "exe"]), ((), ["exe"])]),
            ("the user's prefix, used as it is", {"WINEPREFIX": str(mine)}, mine,
             [((), ["exe"]), ((), ["exe"])]),
            ("the user's overrides are kept", {"WINEDLLOVERRIDES": "dinput8=n,b;mscoree=n"}, own,
             [((), ["wineboot", "regedit", "exe"]), ((), ["exe"])]),
            ("the fonts not applied: Quillo starts, and the next start tries again", {}, own,
             [(("regedit",), ["wineboot", "regedit", "exe"]),
              ((), ["wineboot", "regedit", "exe"]), ((), ["exe"])]),
            ("the prefix not made: Quillo starts, and the next start tries again", {}, own,
             [(("wineboot",), ["wineboot", "exe"]),
              ((), ["wineboot", "regedit", "exe"]), ((), ["exe"])]),
        ]
        registry = font_registry_file()
        for name, extra, prefix, starts in cases:
            with self.subTest(name):
                shutil.rmtree(self.home)
                self.home.mkdir()
                self.run_script(str(self.exe))
                env = dict(self.env, **extra)
                entry = self.home / LAUNCHER
                for number, (failing, commands) in enumerate(starts, 1):
                    self.wine_failing.write_text(" ".join(failing))
                    calls = self.start_from_menu(entry, env)
                    self.assertEqual(
                        ["exe" if c["args"][:1] == [str(self.exe)] else c["args"][0]
                         for c in calls], commands, f"start {number}")
                    for call in calls:
                        self.assertEqual(call["prefix"], str(prefix), call)
                        orders = dll_overrides(call["overrides"] or "")
                        self.assertTrue(disabled(orders.get("mscoree")), call["overrides"])
                        self.assertTrue(disabled(orders.get("mshtml")), call["overrides"])
                        if "WINEDLLOVERRIDES" in extra:
                            self.assertEqual(orders.get("dinput8"), "n,b")
                        if call["args"][0] == "wineboot":
                            self.assertEqual(call["args"], ["wineboot", "-i"])
                        elif call["args"][0] == "regedit":
                            self.assertEqual(call["args"][:2], ["regedit", "/S"])
                            self.assertEqual(base64.b64decode(call["file"]), registry)
                        else:
                            self.assertEqual(call["args"], [str(self.exe)])
                            self.assertEqual(call["cwd"], str(self.exe.parent))
                if prefix != own:
                    self.assertFalse(own.exists(), "its own prefix made though one was named")

    def test_a_program_moved_away_is_said_and_not_started(self) -> None:
        self.run_script(str(self.exe))
        self.exe.unlink()
        args = exec_arguments(read_entry(self.home / LAUNCHER)["Exec"])
        result = subprocess.run(args, cwd=self.cwd, env=self.with_fake_wine(self.env),
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn(str(self.exe), result.stderr)
        self.assertIn("install-desktop again", result.stderr)
        self.assertEqual(self.wine_calls(), [])

    def test_the_icons_are_make_icons_pictures_at_every_size(self) -> None:
        self.run_script(str(self.exe))
        hicolor = self.home / ".local/share/icons/hicolor"
        self.assertEqual({f".local/share/icons/hicolor/{p}" for p in files_under(hicolor)},
                         ICONS)
        pictures = {size: png_rows(make_icon_png(self.scratch, size)) for size in (16, 32)}
        for size, source in ICON_SOURCES.items():
            with self.subTest(size=size):
                installed = (hicolor / f"{size}x{size}/apps/quillo.png").read_bytes()
                self.assertEqual(installed, make_icon_png(self.scratch, size))
                # Each pixel of the picture drawn is a square block of the icon.
                factor = size // source
                base = pictures[source]
                self.assertEqual(png_rows(installed),
                                 [[base[y // factor][x // factor] for x in range(size)]
                                  for y in range(size)])

    def test_it_says_what_the_machine_lacks(self) -> None:
        """Rows: wine there or not, what fc-list prints (None: no fc-list; False: it fails),
        where the IPA P Gothic file is, then whether each message is expected."""
        ipa = "IPAPGothic,IPA Pゴシック\nIPAGothic,IPAゴシック\nDejaVu Sans\n"
        other_japanese = "Noto Sans CJK JP,Noto Sans CJK JP Regular\nDejaVu Sans\n"
        cases = [
            ("all there", True, ipa, None, False, False),
            ("no wine", False, ipa, None, True, False),
            ("another Japanese font only", True, other_japanese, None, False, True),
            ("fontconfig knows no font", True, "", None, False, True),
            ("fc-list fails", True, False, None, False, True),
            ("neither wine nor the font", False, "", None, True, True),
            ("no fc-list, no font file", True, None, None, False, True),
            ("no fc-list, the system's font file", True, None, "system", False, False),
            ("no fc-list, the user's font file", True, None, "home", False, False),
        ]
        system_data = self.scratch / "system data"
        for name, wine, fc_list, font_at, wine_message, font_message in cases:
            with self.subTest(name):
                shutil.rmtree(self.home)
                self.home.mkdir()
                shutil.rmtree(system_data, True)
                fakes = self.scratch / "check fakes"
                shutil.rmtree(fakes, True)
                fakes.mkdir()
                if wine:
                    shutil.copy2(self.fakes / "wine", fakes / "wine")
                if fc_list is not None:
                    script = fakes / "fc-list"
                    script.write_text("#!/bin/sh\nexit 1\n" if fc_list is False else
                                      f"#!/bin/sh\ncat <<'EOF'\n{fc_list}EOF\n")
                    script.chmod(0o755)
                folder = {"system": system_data / "fonts/opentype/ipafont-gothic",
                          "home": self.home / ".local/share/fonts"}.get(font_at)
                if folder is not None:
                    folder.mkdir(parents=True)
                    (folder / "ipagp.ttf").write_bytes(b"\0\1\0\0")
                env = dict(self.env, XDG_DATA_DIRS=str(system_data),
                           PATH=f"{fakes}{os.pathsep}{self.path_without('wine', 'fc-list')}")
                result = self.run_script(str(self.exe), env=env)
                said = result.stdout + result.stderr
                self.assertEqual("wine is not installed" in said, wine_message, said)
                self.assertEqual("apt install wine" in said, wine_message, said)
                self.assertEqual("fonts-ipafont-gothic" in said, font_message, said)
                self.assertEqual("IPAPGothic is not installed" in said, font_message, said)
                # The command it gives for taking it away runs this script, pasted into a shell.
                hint = said.split("menu again: ", 1)[1].splitlines()[0]
                words = subprocess.run(["bash", "-c", 'eval "set -- $1"; printf "%s\\0" "$@"',
                                        "_", hint], capture_output=True, text=True, check=True)
                self.assertEqual(words.stdout.split("\0")[:-1], [str(SCRIPT), "--remove"])
                # Installing runs nothing of Wine: the prefix is made on the first start.
                self.assertEqual(self.wine_calls(), [])
                self.assertEqual(files_under(self.home) - {".local/share/fonts/ipagp.ttf"},
                                 INSTALLED)

    def test_autostart_only_when_asked_and_all_in_the_users_own_folders(self) -> None:
        self.run_script(str(self.exe))
        self.assertEqual(files_under(self.home), INSTALLED)
        self.run_script("--autostart", str(self.exe))
        self.assertEqual(files_under(self.home), INSTALLED | {AUTOSTART})
        self.check_launcher(self.home / AUTOSTART, self.exe)
        # Nothing beside the home folder: not the working folder, not the program's.
        self.assertEqual(files_under(self.cwd), set())
        self.assertEqual(files_under(self.exe.parent), {"quillo.exe"})

        # Moved and installed again: the autostart entry follows the program.
        moved = self.make_exe(self.scratch / "Elsewhere" / "quillo.exe")
        self.run_script(str(moved))
        self.check_launcher(self.home / AUTOSTART, moved)
        self.check_launcher(self.home / LAUNCHER, moved)

    def test_the_xdg_folders_are_honoured_and_relative_ones_ignored(self) -> None:
        data, config = self.scratch / "data", self.scratch / "config"
        env = dict(self.env, XDG_DATA_HOME=str(data), XDG_CONFIG_HOME=str(config))
        self.run_script("--autostart", str(self.exe), env=env)
        in_data = {p.removeprefix(".local/share/") for p in INSTALLED}
        self.assertEqual(files_under(data), in_data)
        self.assertEqual(files_under(config), {"autostart/quillo.desktop"})
        self.assertEqual(files_under(self.home), set())
        # Its own prefix is in the data folder too.
        self.start_from_menu(data / "applications/quillo.desktop", env)
        self.assertEqual(files_under(data) - in_data,
                         {"quillo/wine/quillo-fonts.reg", "quillo/wine/quillo-ready"})
        self.run_script("--remove", env=env)
        self.assertEqual(files_under(data),
                         {"quillo/wine/quillo-fonts.reg", "quillo/wine/quillo-ready"})
        self.assertEqual(files_under(config), set())
        self.assertEqual(files_under(self.home), set())

        relative = dict(self.env, XDG_DATA_HOME="data", XDG_CONFIG_HOME="config")
        self.run_script("--autostart", str(self.exe), env=relative)
        self.assertEqual(files_under(self.cwd), set())
        self.assertEqual(files_under(self.home), INSTALLED | {AUTOSTART})

    def test_remove_takes_away_what_it_wrote_and_only_that(self) -> None:
        """Rows: whether Quillo was started (and so its prefix made) before the removal."""
        prefix = self.home / ".local/share/quillo/wine"
        for started in (False, True):
            with self.subTest(started=started):
                shutil.rmtree(self.home)
                self.home.mkdir()
                result = self.run_script("--autostart", str(self.exe))
                self.assertIn("--remove", result.stdout)
                if started:
                    self.start_from_menu(self.home / LAUNCHER, self.env)
                prefix_files = files_under(self.home / ".local/share/quillo/wine")
                self.assertEqual(bool(prefix_files), started)
                other = self.home / ".local/share/applications/other.desktop"
                other.write_text("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n")
                result = self.run_script("--remove")
                left = {".local/share/applications/other.desktop"}
                left |= {f".local/share/quillo/wine/{p}" for p in prefix_files}
                self.assertEqual(files_under(self.home), left)
                self.assertFalse((self.home / ".local/share/icons/hicolor").exists())
                # The prefix stays, and the message says where it is and that it may go.
                self.assertEqual(str(prefix) in result.stdout, started, result.stdout)
                self.assertEqual("delete it by hand" in result.stdout, started, result.stdout)
                self.assertEqual((self.home / ".local/share/quillo").exists(), started)
                # Removing again finds nothing more and still succeeds.
                self.run_script("--remove")
                self.assertEqual(files_under(self.home), left)

    def test_a_file_it_did_not_write_is_never_replaced_or_removed(self) -> None:
        """Rows: the file someone else put there, the arguments, whether the install goes on."""
        cases = [
            (LAUNCHER, "[Desktop Entry]\nType=Application\nName=My Quillo\nExec=wine C:\\\\q.exe\n",
             [], False),
            (WRAPPER, "#!/bin/sh\nexec wine my-quillo.exe\n", [], False),
            (AUTOSTART, "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n",
             ["--autostart"], False),
            # Not asked for, someone else's autostart entry is no business of this script's.
            (AUTOSTART, "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n", [], True),
        ]
        for path, text, args, installs in cases:
            with self.subTest(path=path, args=args):
                shutil.rmtree(self.home)
                self.home.mkdir()
                foreign = self.home / path
                foreign.parent.mkdir(parents=True)
                foreign.write_text(text)
                result = self.run_script(*args, str(self.exe), expect=0 if installs else 1)
                self.assertEqual(foreign.read_text(), text)
                if installs:
                    self.assertEqual(files_under(self.home), INSTALLED | {path})
                else:
                    self.assertIn("did not write it", result.stderr)
                    self.assertEqual(files_under(self.home), {path})
                self.run_script("--remove")
                self.assertEqual(foreign.read_text(), text)
                self.assertEqual(files_under(self.home), {path})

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
        self.check_launcher(self.home / LAUNCHER, exe)


if __name__ == "__main__":
    unittest.main()
