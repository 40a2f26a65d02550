"""The settings file and data files as the end-to-end tests write and read them: one writer and one
parser for every test, both strict about the layout the program writes (no blank lines, CR LF
after every line, sections and keys in file order)."""

from __future__ import annotations

from pathlib import Path

Sections = list[tuple[str, list[tuple[str, str]]]]


def settings_bytes(sections: Sections) -> bytes:
    """The file the program writes for `sections`: no blank lines, CR LF after every line."""
    text = []
    for name, keys in sections:
        text.append(f"[{name}]")
        text += [f"{key}={value}" for key, value in keys]
    return "".join(line + "\r\n" for line in text).encode("ascii")


def parse_sections(data: bytes) -> Sections:
    """Sections and keys in file order. Fails on a line that does not end in CR LF, so that a
    wrong line end shows as such and not as a wrong value."""
    text = data.decode("ascii")
    if text and not text.endswith("\r\n"):
        raise AssertionError(f"the last line does not end in CR LF: {text[-40:]!r}")
    sections: Sections = []
    for line in text.split("\r\n")[:-1] if text else []:
        if "\r" in line or "\n" in line:
            raise AssertionError(f"a line end other than CR LF in {line!r}")
        if line.startswith("[") and line.endswith("]"):
            sections.append((line[1:-1], []))
        elif "=" in line and sections:
            key, _, value = line.partition("=")
            sections[-1][1].append((key, value))
        else:
            raise AssertionError(f"unexpected line {line!r}")
    return sections


def read_sections(path: Path) -> dict[str, dict[str, str]]:
    """The file's sections by name, each with its keys by name."""
    return {name: dict(keys) for name, keys in parse_sections(path.read_bytes())}
