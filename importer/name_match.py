"""The name matching of the program's "F": a search text against the three 8-character name
fields of a catalogue line (columns 1, 9 and 17), the same steps as src/catalog/catalog_search.cpp.

A prefix match that skips blanks in both texts; a name used up after its 8 characters still
matches; the first "*" stands for any run of characters. Only the search text is upper-cased.
Both matchers are tested against one table of cases, tests/fixtures/name_match_cases.txt.
"""

NAME_COLUMNS = (1, 9, 17)
WIDTH = 8


def search_text(answer):
    """What "F" searches for when the answer is typed: leading blanks skipped, a quoted text
    up to its closing quote, otherwise up to the first comma; ASCII letters upper-cased."""
    answer = answer.lstrip(" ")
    if answer.startswith('"'):
        answer = answer[1:].split('"', 1)[0]
    else:
        answer = answer.split(",", 1)[0]
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in answer)


def _field_at(line, column, j):
    index = column - 1 + j
    return line[index] if index < len(line) else " "


def match_field(text, line, column):
    length = len(text)
    if length == 0:
        return False
    k, i, j = 0, 1, 0
    while True:
        while text[i - 1] == " ":
            i += 1
            if i > length:
                return k > 0
        ch = _field_at(line, column, j)
        while ch == " ":
            j += 1
            if j >= WIDTH:
                return False
            ch = _field_at(line, column, j)
        if text[i - 1] == "*":
            return _match_after_wildcard(text, line, column, i, j)
        if text[i - 1] != ch:
            return False
        k, i, j = k + 1, i + 1, j + 1
        if i > length or j >= WIDTH:
            return True


def _match_after_wildcard(text, line, column, star, t):
    length = len(text)
    sp, k = star, 0
    while True:
        sp += 1
        if sp > length:
            return True
        if WIDTH - (length - sp) < t:
            return False
        if text[sp - 1] == " ":
            continue
        while True:
            ch = _field_at(line, column, t)
            t += 1
            if WIDTH - (length - sp) < t:
                return False
            if text[sp - 1] == ch:
                k += 1
                break
            if k > 0:
                sp, k = star, 0
                break


def match_line(text, line):
    """Whether "F" with this search text stops at this line."""
    return any(match_field(text, line, column) for column in NAME_COLUMNS)
