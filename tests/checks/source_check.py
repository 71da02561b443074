"""The command line both source checks share: read a source root, list what was found, say
what it means, and exit 0 (nothing found), 1 (found) or 2 (no src/ there)."""
import pathlib
import sys


def Run(find, explain, clean):
    """`find(root)` lists the problems; `explain(count)` says what they mean; `clean` is the
    line printed when there are none."""
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    if not (root / "src").is_dir():
        print(f"no src/ under {root}")
        return 2
    found = find(root)
    for line in found:
        print(line)
    if found:
        print(explain(len(found)))
        return 1
    print(clean)
    return 0
