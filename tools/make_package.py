#!/usr/bin/env python3
"""Writes the release zip: quillo.exe, the user guide (Markdown and HTML, with its pictures), the
change log, the licences, the Linux launcher script and SHA256SUMS, all in one folder
quillo-VERSION/.

    tools/make_package.py VERSION QUILLO_EXE OUTPUT_ZIP

The zip holds nothing that depends on when or where it is made: its entries are in a fixed order
with a fixed date and fixed permissions, so that the same inputs give the same bytes. Needs the
Markdown package (Debian's python3-markdown) for the HTML guide.
"""

from __future__ import annotations

import hashlib
import html
import re
import sys
import zipfile
from pathlib import Path

from guide_pictures import guide_pictures

ROOT = Path(__file__).resolve().parent.parent
# A zip cannot say 1970: its first possible date stands for "no date".
ZIP_DATE = (1980, 1, 1, 0, 0, 0)
UNIX = 3


# The guide's English half begins at this heading; the page is Japanese before it.
ENGLISH_HEADING = '<h2 id="english">'


def mark_english_half(body: str) -> str:
    """The English half of the guide, from its heading to the end, in a block marked English, so
    that browsers, screen readers and translators read it as such; the link to it too."""
    start = body.find(ENGLISH_HEADING)
    if start < 0:
        raise SystemExit("make_package: docs/guide.md has no heading \"## English\"")
    body = body[:start].replace('<a href="#english">', '<a href="#english" lang="en">') + \
        '<div lang="en">\n' + body[start:].rstrip("\n") + "\n</div>"
    return body


def guide_html(markdown_text: str) -> str:
    import markdown  # Debian's python3-markdown
    from markdown.extensions.toc import slugify_unicode

    body = mark_english_half(markdown.markdown(
        markdown_text, extensions=["extra", "toc", "sane_lists"],
        extension_configs={"toc": {"slugify": slugify_unicode}},
        output_format="html"))
    return f"""<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape("Quillo")}</title>
<style>
body {{ max-width: 50em; margin: 2em auto; padding: 0 1em; line-height: 1.6;
       font-family: "Segoe UI", "Yu Gothic UI", "Meiryo", sans-serif; }}
img {{ max-width: 100%; border: 1px solid #ccc; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }}
code {{ background: #f4f4f4; padding: 0 0.2em; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def package_files(exe: Path) -> dict[str, tuple[bytes, int]]:
    """Name in the release folder: (bytes, Unix mode)."""
    guide = (ROOT / "docs" / "guide.md").read_text(encoding="utf-8")
    files: dict[str, tuple[bytes, int]] = {
        "quillo.exe": (exe.read_bytes(), 0o755),
        "guide.md": (guide.encode("utf-8"), 0o644),
        "guide.html": (guide_html(guide).encode("utf-8"), 0o644),
        "CHANGES.md": ((ROOT / "CHANGES.md").read_bytes(), 0o644),
        "LICENSE.txt": ((ROOT / "LICENSE").read_bytes(), 0o644),
        "THIRD-PARTY-NOTICES.txt": ((ROOT / "docs" / "third-party-notices.txt").read_bytes(),
                                    0o644),
        "install-desktop": ((ROOT / "scripts" / "install-desktop").read_bytes(), 0o755),
    }
    for name in sorted(guide_pictures(guide)):
        picture = ROOT / "docs" / "images" / name
        if not picture.is_file():
            raise SystemExit(f"make_package: docs/guide.md shows images/{name}, which is missing")
        files[f"images/{name}"] = (picture.read_bytes(), 0o644)
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, (data, _mode) in sorted(files.items()))
    files["SHA256SUMS"] = (sums.encode("ascii"), 0o644)
    return files


def write_zip(output: Path, folder: str, files: dict[str, tuple[bytes, int]]) -> None:
    temporary = output.with_name(output.name + ".part")
    with zipfile.ZipFile(temporary, "w") as archive:
        for name, (data, mode) in sorted(files.items()):
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=ZIP_DATE)
            info.create_system = UNIX
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    temporary.replace(output)


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    version, exe, output = argv[0], Path(argv[1]), Path(argv[2])
    if not re.fullmatch(r"\d+(\.\d+){0,3}", version):
        print(f"make_package: {version!r} is not a version of up to four numbers", file=sys.stderr)
        return 2
    output.parent.mkdir(parents=True, exist_ok=True)
    write_zip(output, f"quillo-{version}", package_files(exe))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
