#!/usr/bin/env python3
"""Fails when a layer includes a header of a layer above it.

Layers, lowest first: platform, framework, game, app. Code under src/<layer> and tests/<layer>
may include its own layer and the ones below it.
Usage: layer_check.py <source root>   (the folder holding src/ and tests/)
"""
import re
import sys

import source_check

LAYERS = ["platform", "framework", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"(\w+)/')


def Violations(root):
    found = []
    for top in ("src", "tests"):
        for rank, layer in enumerate(LAYERS):
            folder = root / top / layer
            if not folder.is_dir():
                continue
            above = set(LAYERS[rank + 1:])
            for path in sorted(folder.rglob("*")):
                if path.suffix not in (".h", ".cpp"):
                    continue
                for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                    match = INCLUDE.match(line)
                    if match and match.group(1) in above:
                        found.append(f"{path.relative_to(root)}:{number}: {layer} includes "
                                     f"{match.group(1)}: {line.strip()}")
    return found


def main():
    order = " <- ".join(LAYERS)
    return source_check.Run(
        Violations,
        lambda count: f"{count} include(s) of a higher layer; layers go {order} "
        "(each may include only those to its left)",
        "layers include only downward")


if __name__ == "__main__":
    sys.exit(main())
