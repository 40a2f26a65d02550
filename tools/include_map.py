#!/usr/bin/env python3
"""Counts the includes between the folders of src/: "line -> model 4" is four include lines of
src/line that name a header of src/model. A platform counts as its own folder."""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^#include "([a-z_]+)/([a-z0-9_]+)/?')


def folder(parts):
    return "/".join(parts[:2]) if parts[0] == "platform" else parts[0]


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    counts = collections.Counter()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        source = folder(path.relative_to(src).parts)
        for line in path.read_text(encoding="utf-8").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder(match.groups()) if match.group(1) == "platform" else match.group(1)
            if target != source:
                counts[source, target] += 1
    for (source, target), count in sorted(counts.items()):
        print(f"{source} -> {target} {count}")


if __name__ == "__main__":
    main()
