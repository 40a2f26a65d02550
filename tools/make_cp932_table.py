#!/usr/bin/env python3
"""Writes the table of the Japanese ANSI code page (Microsoft's code page 932, Shift-JIS with its
extensions) that the file formats use to turn UTF-16 text into the bytes the INI store keeps and
back: for every single byte and every lead and trail byte pair, the UTF-16 code unit it stands
for, or 0 where it stands for none. The table comes from Python's "cp932" codec.

    tools/make_cp932_table.py [OUTPUT]          (default: src/model/cp932_table.inc)
    tools/make_cp932_table.py --check [OUTPUT]  exits 1 if OUTPUT differs from what this writes
"""

import pathlib
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
FIRST_TRAIL, LAST_TRAIL = 0x40, 0xFC
PER_LINE = 12


def decode(raw: bytes) -> int:
    try:
        text = raw.decode("cp932")
    except UnicodeDecodeError:
        return 0
    return ord(text) if len(text) == 1 and ord(text) < 0x10000 else 0


def values_block(values: list[int]) -> str:
    lines = []
    for start in range(0, len(values), PER_LINE):
        lines.append("    " + ", ".join(f"0x{v:04X}" for v in values[start:start + PER_LINE]) + ",")
    return "\n".join(lines)


def table() -> str:
    single = [0 if byte in LEADS else decode(bytes([byte])) for byte in range(256)]
    double = [decode(bytes([lead, trail])) for lead in LEADS
              for trail in range(FIRST_TRAIL, LAST_TRAIL + 1)]
    return (
        "// Written by tools/make_cp932_table.py; do not edit.\n"
        "// The UTF-16 code unit of each single byte of code page 932 (0 for a lead byte or none).\n"
        f"inline constexpr std::array<std::uint16_t, 256> kCp932Single{{{{\n"
        f"{values_block(single)}\n}}}};\n"
        "// The UTF-16 code unit of each lead and trail byte pair (0 for none): lead bytes 0x81 to "
        "0x9F\n// and 0xE0 to 0xFC, each with the trail bytes 0x40 to 0xFC.\n"
        f"inline constexpr std::array<std::uint16_t, {len(double)}> kCp932Double{{{{\n"
        f"{values_block(double)}\n}}}};\n")


def main() -> int:
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    root = pathlib.Path(__file__).resolve().parent.parent
    output = pathlib.Path(args[0]) if args else root / "src" / "model" / "cp932_table.inc"
    text = table()
    if check:
        if not output.exists() or output.read_text(encoding="ascii") != text:
            print(f"{output} differs from what {pathlib.Path(__file__).name} writes")
            return 1
        return 0
    output.write_text(text, encoding="ascii", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
