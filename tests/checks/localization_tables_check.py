#!/usr/bin/env python3
"""Fails when a word table would show the player a wrong text, or code asks for a missing key.

The tables are assets/localization/<Language>.csv, one `key,text` line each: no BOM, no header,
keys sorted, "##" for a comma, backslash-n for a line break. The importer splits a line at every
comma and keeps the second field, so a bare comma cuts the text short. Every table must hold
English's keys, each with a text, the same placeholders ("{0}") and balanced colour markup.
Every string-literal key the code passes to a key-taking call (KEY_ARGUMENT) must be in
English.csv.
Usage: localization_tables_check.py <source root>   (the folder holding src/ and assets/)
"""
import re
import sys

import source_check

LANGUAGES = ["English", "Russian", "Portuguese", "German", "Italian", "Spanish", "French"]
PLACEHOLDER = re.compile(r"\{\d+\}")
TAG = re.compile(r"<(/?)([a-z]+)(=[^>]*)?>")
COLOR_VALUE = re.compile(r"=#[0-9A-Fa-f]{6}")
# The calls that take a key, with the position of the key among their arguments: the lookups
# and the scene builders' helpers that localize a label.
KEY_ARGUMENT = {
    "GetLocalizedString": 0,
    "UpdateTextWithId": 0,
    "LocalizeLabel": 1,
    "Localize": 1,
    "AddLocalizedText": 1,
    "AddLocalizedOutlinedText": 1,
    "BuildPopupFrame": 2,
    "AddPopupButton": 2,
    "ClosableTemplate": 0,
}
# A template's arguments may stand between the name and its parenthesis.
KEY_CALL = re.compile(r"\b(" + "|".join(KEY_ARGUMENT) + r")\s*(?:<[^<>()]*>)?\s*\(")
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def ReadTable(path, problems):
    """The table's (line number, key, text) rows; problems found on the way are appended."""
    name = path.name
    data = path.read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{name}:1: starts with a byte order mark")
        data = data[3:]
    try:
        content = data.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append(f"{name}: is not UTF-8 ({error})")
        return []
    rows = []
    for number, line in enumerate(content.split("\n"), 1):
        if line.endswith("\r"):
            problems.append(f"{name}:{number}: ends with a carriage return")
            line = line[:-1]
        if line == "":
            if number < content.count("\n") + 1:
                problems.append(f"{name}:{number}: empty line")
            continue
        fields = line.split(",")
        key = fields[0].strip()
        if len(fields) != 2:
            problems.append(f"{name}:{number}: {key}: {len(fields) - 1} commas; a comma in a "
                            "text is written ##")
        text = ",".join(fields[1:]).replace("##", ",")
        if key == "":
            problems.append(f"{name}:{number}: no key")
            continue
        if text.strip() == "":
            problems.append(f"{name}:{number}: {key}: empty text")
        rows.append((number, key, text))
    return rows


def MarkupProblem(text):
    """What is wrong with the text's tags, or None when they pair up."""
    open_tags = []
    for match in TAG.finditer(text):
        closing, tag, value = match.group(1), match.group(2), match.group(3)
        if tag != "color":
            return f"unknown tag <{match.group(0)[1:]}"
        if closing:
            if not open_tags:
                return "</color> without <color>"
            open_tags.pop()
        elif value is None or not COLOR_VALUE.fullmatch(value):
            return f"{match.group(0)} is not <color=#RRGGBB>"
        else:
            open_tags.append(tag)
    if open_tags:
        return "<color> not closed"
    return None


def TableProblems(root):
    folder = root / "assets" / "localization"
    problems = []
    tables = {}
    for language in LANGUAGES:
        path = folder / f"{language}.csv"
        if not path.is_file():
            problems.append(f"{language}.csv: missing")
            continue
        rows = ReadTable(path, problems)
        words = {}
        previous = None
        for number, key, text in rows:
            if key in words:
                problems.append(f"{path.name}:{number}: {key}: duplicate key")
                continue
            # The importer compares keys ordinally, so the file is kept in that order.
            if previous is not None and key < previous:
                problems.append(f"{path.name}:{number}: {key}: not sorted (after {previous})")
            previous = key
            words[key] = (number, text)
            markup = MarkupProblem(text)
            if markup:
                problems.append(f"{path.name}:{number}: {key}: {markup}")
        tables[language] = words
    english = tables.get("English")
    if english is None:
        return problems, None
    for language, words in tables.items():
        if language == "English":
            continue
        for key in sorted(english.keys() - words.keys()):
            problems.append(f"{language}.csv: {key}: missing (English has it)")
        for key in sorted(words.keys() - english.keys()):
            problems.append(f"{language}.csv:{words[key][0]}: {key}: not in English")
        for key in sorted(words.keys() & english.keys()):
            number, text = words[key]
            mine = sorted(set(PLACEHOLDER.findall(text)))
            theirs = sorted(set(PLACEHOLDER.findall(english[key][1])))
            if mine != theirs:
                problems.append(f"{language}.csv:{number}: {key}: placeholders "
                                f"{' '.join(mine) or 'none'}, English has "
                                f"{' '.join(theirs) or 'none'}")
    return problems, set(english)


def WithoutComments(source):
    """The source with comments blanked and line breaks kept, strings left whole."""
    out = []
    at = 0
    while at < len(source):
        if source.startswith("//", at):
            end = source.find("\n", at)
            at = len(source) if end < 0 else end
        elif source.startswith("/*", at):
            end = source.find("*/", at + 2)
            end = len(source) if end < 0 else end + 2
            out.append("\n" * source.count("\n", at, end))
            at = end
        elif source[at] in "\"'":
            quote = source[at]
            end = at + 1
            while end < len(source) and source[end] not in (quote, "\n"):
                end += 2 if source[end] == "\\" else 1
            out.append(source[at:end + 1])
            at = end + 1
        else:
            out.append(source[at])
            at += 1
    return "".join(out)


def SkipArgument(source, at):
    """Index of the comma or closing parenthesis that ends the argument starting at `at`."""
    depth = 0
    while at < len(source):
        char = source[at]
        if char == '"':
            match = STRING.match(source, at)
            at = match.end() if match else at + 1
            continue
        if char in "([{":
            depth += 1
        elif char in ")]}":
            if depth == 0:
                return at
            depth -= 1
        elif char == "," and depth == 0:
            return at
        at += 1
    return at


def ArgumentStart(source, at, index):
    """Where argument `index` of the call whose arguments start at `at` begins; None if absent."""
    for _ in range(index):
        at = SkipArgument(source, at)
        if at >= len(source) or source[at] != ",":
            return None
        at += 1
    return at


def KeysInCode(root):
    """(file, line, key) for each string-literal key passed to a key-taking call under src/."""
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = WithoutComments(path.read_text(encoding="utf-8", errors="replace"))
        for call in KEY_CALL.finditer(source):
            at = ArgumentStart(source, call.end(), KEY_ARGUMENT[call.group(1)])
            if at is None:
                continue
            while at < len(source) and source[at].isspace():
                at += 1
            literal = STRING.match(source, at)
            if literal is None:
                continue  # a key held in a variable is not ours to read
            # The literal must be the whole argument, not the start of an expression.
            after = SkipArgument(source, literal.end())
            if source[literal.end():after].strip():
                continue
            key = literal.group(1)
            if key == "" or key.isdigit():
                continue
            line = source.count("\n", 0, literal.start()) + 1
            found.append((path.relative_to(root), line, key))
    return found


def Problems(root):
    problems, english = TableProblems(root)
    if english is not None:
        for path, line, key in KeysInCode(root):
            if key not in english:
                problems.append(f"{path}:{line}: key \"{key}\" is not in English.csv")
    return problems


def main():
    return source_check.Run(
        Problems,
        lambda count: f"{count} localization problem(s); the player would see a key, a cut or "
        "a wrong text",
        "the word tables agree with English and hold every key the code asks for")


if __name__ == "__main__":
    sys.exit(main())
