#!/usr/bin/env python3
"""Fails on a mutable static of the game that neither joins Platform::RunState nor says why not.

A second boot in one process must play as the first did, so every namespace-scope variable,
static data member and function-local static that is not const joins RunState with a
RunState::Entry after its definition, in the same paragraph (no blank line between), or has a
comment starting "Not run state:" above it in that paragraph, saying why it outlives a boot.
Usage: run_state_check.py <source root>   (the folder holding src/)
"""
import re
import sys

import source_check

NOT_A_VARIABLE = re.compile(
    r"^(const|constexpr|static_assert|using|namespace|template|class|struct|enum|union|typedef|"
    r"extern|return|friend|inline\s+constexpr|static\s+const|static\s+constexpr)\b")
# `Type name;`, `Type name = ...;`, `Type name{...};`, `Type Class::name ...;` on one line.
DEFINITION = re.compile(r"^(?:static\s+)?[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*(?:::\w+)*)"
                        r"\s*(?:=.*|\{.*\})?;\s*(?://.*)?$")
LOCAL_STATIC = re.compile(r"^\s+static\s+(?!const\b|constexpr\b)[^;(=]*?\b([A-Za-z_]\w*)"
                          r"\s*(?:=.*|\{.*\})?;\s*(?://.*)?$")
MEMBER_STATIC = re.compile(r"\bstatic\s+(?!const\b|constexpr\b|inline\s+constexpr\b)"
                           r"[\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*(?:=[^;]*|\{[^;]*\})?;")
JOINED = ("RunState::Entry", "Not run state:")


def IsCovered(lines, index):
    """Whether the paragraph (the run of non-blank lines) holding line `index` says "Not run
    state:" at or above it, or defines a RunState::Entry below it."""
    first = index
    while first > 0 and lines[first - 1].strip():
        first -= 1
    last = index
    while last + 1 < len(lines) and lines[last + 1].strip():
        last += 1
    return (any("Not run state:" in line for line in lines[first:index + 1]) or
            any("RunState::Entry" in line for line in lines[index + 1:last + 1]))


def Declared(line):
    """The name a line of a .cpp defines as a mutable static, or None."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("//", "#", "}", "{", "*")):
        return None
    if line[0].isspace():
        match = LOCAL_STATIC.match(line)
        return match.group(1) if match else None
    if NOT_A_VARIABLE.match(stripped):
        return None
    match = DEFINITION.match(line)
    if not match:
        return None
    # A '(' before the initialiser makes it a function declaration.
    head = re.split(r"=|\{", line, maxsplit=1)[0]
    if "(" in head:
        return None
    return match.group(1)


def Problems(root):
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        lines = path.read_text(errors="replace").splitlines()
        where = path.relative_to(root)
        if path.suffix == ".cpp":
            for index, line in enumerate(lines):
                name = Declared(line)
                if name and not IsCovered(lines, index):
                    found.append(f"{where}:{index + 1}: {name}")
        else:
            # A static data member declared here is defined in the .cpp beside it (also through a
            # macro, which the definition scan above cannot read).
            source = path.with_suffix(".cpp")
            text = source.read_text(errors="replace") if source.exists() else ""
            for index, line in enumerate(lines):
                if "(" in line.split(";")[0] and not line.lstrip().startswith("#define"):
                    continue
                match = MEMBER_STATIC.search(line)
                if match and not IsCovered(lines, index) and not any(m in text for m in JOINED):
                    found.append(f"{where}:{index + 1}: {match.group(1)} (member)")
    return found


def main():
    return source_check.Run(
        Problems,
        lambda count: f"{count} mutable static(s) neither join Platform::RunState (a "
        "RunState::Entry after the definition) nor say 'Not run state: <why>' just before it",
        "every mutable static joins RunState or says why not")


if __name__ == "__main__":
    sys.exit(main())
