#!/usr/bin/env python3
"""quillo.exe itself: a 64-bit GUI executable that needs nothing but the system beside it, whose
first start shows one line of the template at the cursor; and scripts/run, which shows it on a
virtual display and keeps a screenshot."""

import os
import shutil
import struct
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from lines import BOTTOM_OR_RIGHT, TRIANGLE, Line, LineChecks  # noqa: E402

IMAGE_FILE_MACHINE_AMD64 = 0x8664
PE32_PLUS = 0x20B
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2

# DLLs every Windows installation has; anything else would have to be shipped beside the exe.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
    "advapi32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll", "uxtheme.dll",
    "version.dll", "imm32.dll", "winmm.dll", "ntdll.dll", "dwmapi.dll", "shcore.dll",
}


def read_pe(path: Path) -> dict:
    """Machine, optional-header magic, subsystem and imported DLL names of a PE file."""
    data = path.read_bytes()
    if data[:2] != b"MZ":
        raise ValueError(f"{path} is not an executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path} has no PE header")
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    subsystem = struct.unpack_from("<H", data, optional + 68)[0]
    directories = optional + (112 if magic == PE32_PLUS else 96)
    import_rva = struct.unpack_from("<I", data, directories + 8)[0]
    table = optional + optional_size
    section_list = [struct.unpack_from("<8sIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva: int) -> int:
        for _, virtual_size, address, raw_size, raw_pointer in section_list:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw_pointer
        raise ValueError(f"RVA {rva:#x} lies in no section")

    imports = []
    if import_rva:
        descriptor = offset(import_rva)
        while True:
            fields = struct.unpack_from("<IIIII", data, descriptor)
            if not any(fields):
                break
            name = offset(fields[3])
            imports.append(data[name:data.index(b"\0", name)].decode("ascii"))
            descriptor += 20
    return {"machine": machine, "magic": magic, "subsystem": subsystem, "imports": imports}


class ExecutableTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.pe = read_pe(harness.require_program("quillo.exe"))

    def test_is_a_64_bit_windows_gui_program(self):
        self.assertEqual(self.pe["machine"], IMAGE_FILE_MACHINE_AMD64)
        self.assertEqual(self.pe["magic"], PE32_PLUS)
        self.assertEqual(self.pe["subsystem"], IMAGE_SUBSYSTEM_WINDOWS_GUI)

    def test_imports_only_system_dlls(self):
        imports = {name.lower() for name in self.pe["imports"]}
        self.assertIn("kernel32.dll", imports)
        self.assertIn("user32.dll", imports)
        self.assertEqual(imports - SYSTEM_DLLS, set(),
                         "DLLs that are not part of the system (static linking left them)")

    def test_carries_the_manifest_and_icon_of_its_sources(self):
        # A resource script's included files are not seen by every build tool: a build that kept
        # an old manifest or icon would still run, with the old settings or picture. The manifest
        # is the one the build wrote from quillo.manifest.in with the program's version.
        exe = harness.require_program("quillo.exe").read_bytes()
        resources = harness.ROOT / "src" / "resources"
        manifest = harness.require_program("quillo.manifest").read_bytes()
        self.assertNotIn(b"@", manifest, "a placeholder left in the manifest")
        self.assertIn(manifest, exe, "the manifest")
        icon = (resources / "quillo.ico").read_bytes()
        count = struct.unpack_from("<H", icon, 4)[0]
        for i in range(count):
            size, offset = struct.unpack_from("<II", icon, 6 + 16 * i + 8)
            self.assertIn(icon[offset:offset + size], exe, f"image {i} of the icon")

    def test_loads_the_shell_and_the_common_controls_only_when_it_needs_them(self):
        # Every imported library is loaded before the program starts; under Wine these two and
        # what they pull in delay the first line by tens of milliseconds.
        imports = {name.lower() for name in self.pe["imports"]}
        self.assertEqual(imports & {"shell32.dll", "comctl32.dll"}, set())


TEMPLATE_LINE_AT = 345


class FirstStartTest(LineChecks, harness.WineTestCase):
    needs_programs = ("probe.exe", "quillo.exe")

    def test_first_start_shows_one_template_line_at_the_cursor(self):
        exe = self.session.install(self.program("quillo.exe"))
        self.display.move_pointer(TEMPLATE_LINE_AT, 300)
        self.session.start(exe)
        line = Line("template line", True, fat=1, at=TEMPLATE_LINE_AT, color=0x000000,
                    knob_type=TRIANGLE, knob_size=10, placement=BOTTOM_OR_RIGHT)
        window = self.wait_for_lines([line])[line]
        rows = self.assert_line_window(line, window)
        self.assertEqual(len(self.line_windows()), 1, "exactly one line")
        # The pointer rests on the line: its hint would cover part of it in the screenshot.
        self.display.move_pointer(900, 600)
        self.wait_for(lambda: not [t for t in self.session.probe("tooltips") if t["visible"]],
                      "no visible hint")
        self.assert_pixels({line: (window, rows)})


class RunScriptTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "quillo.exe")

    def test_run_without_a_display_saves_a_screenshot_of_the_first_line(self):
        harness.require(shutil.which("bash") is not None, "bash is missing")
        prefix = self.workdir / "run-prefix"  # its own: scripts/run starts its own display
        subprocess.run(["cp", "-a", str(self.template), str(prefix)], check=True)
        screenshot = self.workdir / "shot" / "screen.png"
        screenshot.parent.mkdir()
        env = dict(os.environ, WINEPREFIX=str(prefix), QUILLO_SCREENSHOT=str(screenshot),
                   QUILLO_WINDOWS_BUILD_DIR=str(harness.windows_build_dir()))
        env.pop("DISPLAY", None)
        try:
            result = subprocess.run(["bash", str(harness.ROOT / "scripts" / "run")], env=env,
                                    capture_output=True, text=True, timeout=600)
        finally:
            harness.wineserver(prefix, "-k")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(str(screenshot), result.stdout)
        image = harness.Image.from_file(screenshot)
        self.assertEqual((image.width, image.height), (harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT))

        # The line stands at the pointer of the fresh display; find it by its top row.
        dark = [x for x in range(image.width) if image.pixel(x, 0) == (0, 0, 0)]
        self.assertEqual(len(dark), 1, f"one black pixel in the top row, found at {dark[:10]}")
        line = Line("template line", True, fat=1, at=dark[0], color=0x000000,
                    knob_type=TRIANGLE, knob_size=10, placement=BOTTOM_OR_RIGHT)
        rows = harness.region_rows(self.session.probe("shape", *line.shape_parts()))
        problems = harness.compare_window_pixels(image, tuple(line.bounds()), rows,
                                                 inside=(0, 0, 0))
        self.assertEqual(problems, [], "the screenshot's line")


if __name__ == "__main__":
    harness.main()
