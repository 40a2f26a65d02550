#!/usr/bin/env python3
"""Checks that the notices shipped with quillo.exe carry every licence text that the parts of the
tool chain linked into it ask to be carried.

    tools/third_party_notices.py LINK_MAP NOTICES

LINK_MAP is the linker's map of quillo.exe (ld -Map, written beside it by the Windows build). It
names every archive member and object file the linker took. Each one that comes from an
installed package (a path under /usr) is traced to its package (dpkg-query -S) and to the
package's copyright file (/usr/share/doc/PACKAGE/copyright):

- a copyright file in Debian's machine-readable format says, by its "Files:" patterns, which
  licence covers which source file; a member's source file is the name its debugging information
  gives (the first compilation unit's DW_AT_name, read with the cross objdump). A member without
  one, or whose name has no folder, falls under the file's general stanza ("Files: *");
- the GCC packages' free-form file says that libgcc and libstdc++ are under the GPL with the GCC
  Runtime Library Exception 3.1, whose text it holds.

The notices must hold each such licence text and each copyright line word for word (spaces and
line breaks aside). A licence that asks for nothing to be carried (public domain) is passed over;
one whose text the copyright file only points to (the GPL, the LGPL) is reported, because a
notice alone does not satisfy it. Exits 1 and names every missing text and what asks for it.
"""

from __future__ import annotations

import fnmatch
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

DOC = Path("/usr/share/doc")
OBJDUMP = os.environ.get("QUILLO_OBJDUMP", "x86_64-w64-mingw32-objdump")
# Licences that ask nothing of a program built with the file.
NOTHING_ASKED = {"public-domain", "public-domain-Vizzini", "Keith-Marshall"}
RUNTIME_EXCEPTION_START = "GCC RUNTIME LIBRARY EXCEPTION"
RUNTIME_EXCEPTION_END = "copyleft requirements of the license of GCC."
MEMBER_LINE = re.compile(r"^(\S+\.a)\(([^)]+)\)")
LOAD_LINE = re.compile(r"^LOAD (\S+\.o)$")


@dataclass(frozen=True)
class Linked:
    """One part the linker took: an archive's member, or an object file on its own."""
    path: str  # the archive or the object file, as the map names it
    member: str | None = None

    def __str__(self) -> str:
        name = Path(self.path).name
        return f"{name}({self.member})" if self.member else name


@dataclass
class Stanza:
    patterns: list[str]
    copyrights: list[str]
    licence: str
    text: str  # empty where a stand-alone "License:" paragraph gives it


@dataclass
class Copyright:
    """A package's copyright file: its stanzas, or the runtime exception of GCC's free-form one."""
    package: str
    stanzas: list[Stanza] = field(default_factory=list)
    licences: dict[str, str] = field(default_factory=dict)  # stand-alone licence paragraphs
    runtime_exception: str = ""


@dataclass
class Requirement:
    """A text the notices must hold, and the linked parts that ask for it."""
    title: str
    text: str
    copyrights: set[str] = field(default_factory=set)
    asked_by: set[str] = field(default_factory=set)
    problem: str = ""  # set when no notice can satisfy the licence


def words(text: str) -> str:
    return " ".join(text.split())


def linked_parts(link_map: str) -> list[Linked]:
    """The archive members and object files in a GNU ld map, in the map's order, each once."""
    seen: dict[Linked, None] = {}
    section = ""
    for line in link_map.splitlines():
        if line.startswith("Archive member included"):
            section = "members"
            continue
        if line.startswith("Discarded input sections") or line.startswith("Memory Configuration"):
            section = ""
            continue
        if line.startswith("Linker script and memory map"):
            section = "loads"
            continue
        if section == "members":
            if match := MEMBER_LINE.match(line):
                seen.setdefault(Linked(match.group(1), match.group(2)), None)
        elif section == "loads":
            if match := LOAD_LINE.match(line):
                seen.setdefault(Linked(match.group(1)), None)
    return list(seen)


def parse_copyright(package: str, text: str) -> Copyright:
    result = Copyright(package)
    if not text.startswith("Format:"):
        # The exception's text, from its title to its last words, however the lines are broken.
        last_words = r"\s+".join(map(re.escape, RUNTIME_EXCEPTION_END.split()))
        match = re.search(re.escape(RUNTIME_EXCEPTION_START) + r".*?" + last_words, text,
                          re.DOTALL)
        if match:
            result.runtime_exception = match.group(0)
        return result
    for paragraph in re.split(r"\n\s*\n", text):
        fields: dict[str, list[str]] = {}
        current = None
        for line in paragraph.splitlines():
            if line[:1] not in (" ", "\t") and ":" in line:
                current, value = line.split(":", 1)
                fields[current] = [value.strip()] if value.strip() else []
            elif current is not None:
                stripped = line.strip()
                fields[current].append("" if stripped == "." else stripped)
        if "License" not in fields or not fields["License"]:
            continue
        licence, *body = fields["License"]
        body_text = "\n".join(body).strip()
        if "Files" in fields:
            patterns = " ".join(fields["Files"]).split()
            copyrights = [c for c in fields.get("Copyright", []) if c]
            result.stanzas.append(Stanza(patterns, copyrights, licence, body_text))
        elif body_text:
            result.licences[licence] = body_text
    return result


def stanza_for(copyright_file: Copyright, source: str | None) -> Stanza | None:
    """The stanza that covers a source file: the last whose patterns match (Debian's rule); the
    general stanza where the source is unknown or names no folder."""
    if source is None or "/" not in source:
        source = ""
    chosen = None
    for stanza in copyright_file.stanzas:
        if any(p == "*" or (source and fnmatch.fnmatchcase(source, p)) for p in stanza.patterns):
            chosen = stanza
    return chosen


def source_names(archive: str, members: list[str], objdump: str = OBJDUMP) -> dict[str, str]:
    """Each member's source file as its debugging information names it ("./" taken off); for an
    object file on its own (no members), that file's under its own path."""
    names: dict[str, str] = {}
    with tempfile.TemporaryDirectory(prefix="quillo-notices-") as scratch:
        if members:
            subprocess.run(["ar", "x", os.path.realpath(archive), *members], cwd=scratch,
                           check=True)
            files = {member: member for member in members}
        else:
            files = {archive: os.path.realpath(archive)}  # an object file on its own
        for key, name in files.items():
            dump = subprocess.run([objdump, "--dwarf=info", name], cwd=scratch, check=False,
                                  capture_output=True, text=True, errors="replace").stdout
            match = re.search(r"DW_AT_name\s*:(?:\s*\([^)]*\):)?\s*(\S+)", dump)
            if match:
                names[key] = re.sub(r"^(\./)+", "", match.group(1))
    return names


def package_of(path: str) -> str | None:
    answer = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], check=False,
                            capture_output=True, text=True)
    if answer.returncode != 0:
        return None
    return answer.stdout.split(":", 1)[0].split(",")[0].strip()


def requirements(parts: list[Linked], read_copyright=None, sources=None,
                 find_package=package_of) -> dict[str, Requirement]:
    """What the linked parts of installed packages ask the notices to carry, by title."""
    read_copyright = read_copyright or (
        lambda package: (DOC / package / "copyright").read_text(encoding="utf-8"))
    sources = sources or source_names
    by_file: dict[str, list[Linked]] = {}
    for part in parts:
        if part.path.startswith("/usr/"):
            by_file.setdefault(part.path, []).append(part)
    needed: dict[str, Requirement] = {}
    copyrights: dict[str, Copyright] = {}
    for path, members in by_file.items():
        package = find_package(path)
        if package is None:
            needed.setdefault(f"unknown: {path}", Requirement(
                path, "", problem="belongs to no installed package")).asked_by.add(path)
            continue
        if package not in copyrights:
            copyrights[package] = parse_copyright(package, read_copyright(package))
        copyright_file = copyrights[package]
        if copyright_file.runtime_exception:
            requirement = needed.setdefault("GCC Runtime Library Exception", Requirement(
                "GCC Runtime Library Exception 3.1", copyright_file.runtime_exception))
            requirement.asked_by.update(str(m) for m in members)
            continue
        names = sources(path, [m.member for m in members if m.member])
        for member in members:
            source = names.get(member.member or path)
            stanza = stanza_for(copyright_file, source)
            reason = f"{member} ({source or 'no source name'}, {package})"
            if stanza is None:
                needed.setdefault(f"no stanza: {package}", Requirement(
                    package, "", problem="its copyright file covers no such file")
                ).asked_by.add(reason)
                continue
            if stanza.licence in NOTHING_ASKED:
                continue
            text = stanza.text or copyright_file.licences.get(stanza.licence, "")
            requirement = needed.setdefault(stanza.licence, Requirement(stanza.licence, text))
            if not text or "/usr/share/common-licenses" in text:
                requirement.problem = "its copyright file only points to the licence"
            requirement.copyrights.update(stanza.copyrights)
            requirement.asked_by.add(reason)
    return needed


def missing(notices: str, needed: dict[str, Requirement]) -> list[str]:
    """One line per text the notices lack, naming what asks for it."""
    have = words(notices)
    problems = []
    for requirement in needed.values():
        asked = ", ".join(sorted(requirement.asked_by)[:3])
        more = len(requirement.asked_by) - 3
        if more > 0:
            asked += f" and {more} more"
        if requirement.problem:
            problems.append(f"{requirement.title}: {requirement.problem} (linked: {asked})")
            continue
        if words(requirement.text) not in have:
            problems.append(f"the text of {requirement.title} is missing (linked: {asked})")
        for line in sorted(requirement.copyrights):
            if words(line) not in have:
                problems.append(f"the copyright line \"{line}\" of {requirement.title} is missing"
                                f" (linked: {asked})")
    return problems


def check(link_map: Path, notices: Path) -> list[str]:
    parts = linked_parts(link_map.read_text(encoding="utf-8", errors="replace"))
    if not parts:
        return [f"{link_map} names no linked part: not a link map"]
    return missing(notices.read_text(encoding="utf-8"), requirements(parts))


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(Path(argv[0]), Path(argv[1]))
    for problem in problems:
        print(f"third_party_notices: {argv[1]}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
