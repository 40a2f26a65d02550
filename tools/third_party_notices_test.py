#!/usr/bin/env python3
"""The rules of tools/third_party_notices.py on a small link map and copyright files made here: the
parts a map names, the licence each linked source file falls under, and the check that names every
text the notices lack and passes notices that hold them all, however their lines are broken."""

from __future__ import annotations

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import third_party_notices as notices  # noqa: E402

LIB = "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/../../../../x86_64-w64-mingw32/lib"
GCC = "/usr/lib/gcc/x86_64-w64-mingw32/12-posix"
LINK_MAP = f"""Archive member included to satisfy reference by file (symbol)

{LIB}/libmingwex.a(lib64_libmingwex_a-dmisc.o)
                              {LIB}/libmingwex.a(lib64_libmingwex_a-gdtoa.o) (__Balloc_D2A)
{LIB}/libmingwex.a(lib64_libmingwex_a-gdtoa.o) {LIB}/libmingwex.a(x.o) (__gdtoa)
{LIB}/libmingwex.a(lib64_libmingwex_a-strnlen.o)
                              libquillo_ui.a(files.cpp.obj) (strnlen)
{LIB}/libmingwex.a(lib64_libmingwex_a-nearbyint.o)
                              libquillo_ui.a(files.cpp.obj) (nearbyint)
{LIB}/libmingwex.a(lib64_libmingwex_a-getopt.o)
                              libquillo_ui.a(files.cpp.obj) (getopt)
{GCC}/libstdc++.a(eh_throw.o)
                              libquillo_ui.a(files.cpp.obj) (__cxa_throw)
libquillo_ui.a(files.cpp.obj)
                              CMakeFiles/quillo.dir/quillo_main.cpp.obj (ui::Files::Files())

Discarded input sections

 .text          0x0 0x0 {LIB}/libmingwex.a(lib64_libmingwex_a-discarded.o)

Memory Configuration

Linker script and memory map

LOAD {LIB}/crt2u.o
LOAD {GCC}/crtbegin.o
LOAD CMakeFiles/quillo.dir/quillo_main.cpp.obj
LOAD {LIB}/libmingwex.a
"""

MINGW_COPYRIGHT = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: mingw-w64

Files: *
Copyright: 2009-2016 the mingw-w64 project
License: ZPL-2.1
 Redistribution and use in source and binary forms are permitted
 provided that the conditions are met.
 .
 THIS SOFTWARE IS PROVIDED AS IS.

Files: mingw-w64-crt/crt/*
       mingw-w64-crt/misc/*
Copyright: public-domain
License: public-domain

Files: mingw-w64-crt/gdtoa/*
Copyright: 1997-2001 Lucent Technologies
License: Lucent
 Permission to use, copy, modify, and distribute this software
 is hereby granted.

Files: mingw-w64-crt/misc/getopt.c
Copyright: 2000 The NetBSD Foundation, Inc.
License: GPL-2+

License: GPL-2+
 On Debian systems the full text of the GNU General
 Public License Version 2 can be found in the
 `/usr/share/common-licenses/GPL-2' file.

License: public-domain
 This file has no copyright assigned and is placed in the Public
 Domain.
"""

GCC_COPYRIGHT = """This is the Debian GNU/Linux prepackaged version of the GNU compiler collection.

GCC RUNTIME LIBRARY EXCEPTION

Version 3.1, 31 March 2009

You have permission to propagate a work of Target Code. The availability of this Exception
does not imply any general presumption that third-party software is unaffected by the copyleft
requirements of the license of GCC.

libquadmath/*.[hc]:
"""

SOURCES = {
    "lib64_libmingwex_a-dmisc.o": "mingw-w64-crt/gdtoa/dmisc.c",
    "lib64_libmingwex_a-gdtoa.o": "mingw-w64-crt/gdtoa/gdtoa.c",
    "lib64_libmingwex_a-strnlen.o": "mingw-w64-crt/misc/strnlen.c",
    "lib64_libmingwex_a-nearbyint.o": "nearbyint.S",
    "lib64_libmingwex_a-getopt.o": "mingw-w64-crt/misc/getopt.c",
}


def package(path: str) -> str:
    return "mingw-w64-dev" if "x86_64-w64-mingw32/lib/" in path else "gcc-mingw-w64"


def copyright_text(name: str) -> str:
    return GCC_COPYRIGHT if name == "gcc-mingw-w64" else MINGW_COPYRIGHT


def sources(archive: str, members: list[str]) -> dict[str, str]:
    if not members:
        return {archive: "./mingw-w64-crt/crt/ucrtexe.c".removeprefix("./")} \
            if archive.endswith("crt2u.o") else {}
    return {m: SOURCES[m] for m in members if m in SOURCES}


def required(parts=None) -> dict[str, notices.Requirement]:
    return notices.requirements(notices.linked_parts(LINK_MAP) if parts is None else parts,
                                read_copyright=copyright_text, sources=sources,
                                find_package=package)


ZPL = """Copyright (c) 2009-2016 the mingw-w64 project
Redistribution and use in source and binary forms are
permitted provided that the conditions are met.

THIS SOFTWARE IS PROVIDED AS IS."""
LUCENT = """Copyright (c) 1997-2001 Lucent Technologies
Permission to use, copy, modify, and distribute this software is hereby granted."""
RLE = """GCC RUNTIME LIBRARY EXCEPTION Version 3.1, 31 March 2009
You have permission to propagate a work of Target Code. The availability of this Exception does
not imply any general presumption that third-party software is unaffected by the copyleft
requirements of the license of GCC."""


class LinkMapTest(unittest.TestCase):

    def test_the_members_and_objects_the_linker_took_each_once(self):
        parts = [str(p) for p in notices.linked_parts(LINK_MAP)]
        self.assertEqual(parts, [
            "libmingwex.a(lib64_libmingwex_a-dmisc.o)", "libmingwex.a(lib64_libmingwex_a-gdtoa.o)",
            "libmingwex.a(lib64_libmingwex_a-strnlen.o)",
            "libmingwex.a(lib64_libmingwex_a-nearbyint.o)",
            "libmingwex.a(lib64_libmingwex_a-getopt.o)", "libstdc++.a(eh_throw.o)",
            "libquillo_ui.a(files.cpp.obj)", "crt2u.o", "crtbegin.o"])

    def test_a_text_that_is_no_map_names_nothing(self):
        self.assertEqual(notices.linked_parts("Quillo\nLOAD nothing\n"), [])


class RequirementsTest(unittest.TestCase):

    def test_each_source_file_under_the_licence_of_its_last_matching_stanza(self):
        needed = required([p for p in notices.linked_parts(LINK_MAP) if "getopt" not in str(p)])
        self.assertEqual(set(needed), {"ZPL-2.1", "Lucent", "GCC Runtime Library Exception"})
        # The gdtoa files ask for Lucent's notice, the file without a folder in its name for the
        # general one; public-domain files (strnlen, the start-up code) ask nothing.
        self.assertEqual({a.split(" ")[0] for a in needed["Lucent"].asked_by},
                         {"libmingwex.a(lib64_libmingwex_a-dmisc.o)",
                          "libmingwex.a(lib64_libmingwex_a-gdtoa.o)"})
        self.assertEqual({a.split(" ")[0] for a in needed["ZPL-2.1"].asked_by},
                         {"libmingwex.a(lib64_libmingwex_a-nearbyint.o)"})
        self.assertEqual(needed["Lucent"].copyrights, {"1997-2001 Lucent Technologies"})
        self.assertEqual(needed["GCC Runtime Library Exception"].asked_by,
                         {"libstdc++.a(eh_throw.o)", "crtbegin.o"})
        self.assertTrue(needed["GCC Runtime Library Exception"].text.endswith(
            "requirements of the license of GCC."))
        # The program's own objects are nobody else's.
        self.assertFalse(any("quillo" in a for r in needed.values() for a in r.asked_by))

    def test_a_licence_whose_text_the_package_only_points_to_is_a_problem(self):
        problems = notices.missing(ZPL + LUCENT + RLE, required())
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("GPL-2+: its copyright file only points to the licence", problems[0])
        self.assertIn("mingw-w64-crt/misc/getopt.c", problems[0])

    def test_a_part_of_no_package_is_a_problem(self):
        needed = notices.requirements(
            notices.linked_parts(LINK_MAP)[:1], read_copyright=copyright_text, sources=sources,
            find_package=lambda path: None)
        self.assertIn("belongs to no installed package", notices.missing(ZPL + LUCENT, needed)[0])


class NoticesTest(unittest.TestCase):

    def setUp(self) -> None:
        self.needed = required([p for p in notices.linked_parts(LINK_MAP)
                                if "getopt" not in str(p)])

    def test_notices_holding_every_text_pass_however_their_lines_are_broken(self):
        self.assertEqual(notices.missing("\n\n".join([ZPL, LUCENT, RLE]), self.needed), [])
        rewrapped = " ".join("\n  ".join([ZPL, LUCENT, RLE]).split(" "))
        self.assertEqual(notices.missing(rewrapped.replace(" ", "\n"), self.needed), [])

    def test_each_text_or_copyright_line_taken_out_is_named(self):
        cases = [
            ("the ZPL's disclaimer", ZPL, "THIS SOFTWARE IS PROVIDED AS IS.", "text of ZPL-2.1"),
            ("the mingw-w64 copyright", ZPL, "2009-2016 the mingw-w64 project",
             "copyright line \"2009-2016 the mingw-w64 project\""),
            ("a word of Lucent's", LUCENT, "modify, ", "text of Lucent"),
            ("Lucent's copyright", LUCENT, "1997-2001", "copyright line \"1997-2001 Lucent"),
            ("the exception's end", RLE, "license of GCC.", "text of GCC Runtime Library"),
        ]
        for name, part, cut, expected in cases:
            with self.subTest(name):
                texts = "\n\n".join([ZPL, LUCENT, RLE]).replace(part, part.replace(cut, ""))
                problems = notices.missing(texts, self.needed)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])


if __name__ == "__main__":
    unittest.main()
