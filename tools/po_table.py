"""Turns a gettext catalog (po/en.po: msgid the German text, msgstr its
translation, an extracted comment "#. cells: N" or "#. pixels: N" the room
the translation must fit, or "#. spoken" for a sentence of the spoken
account, which has no bound) into the C++ table of platform/catalog.hpp, both
texts in code page 437.

Usage: po_table.py CATALOG.po OUT.cpp
"""
import re
import sys

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


def unquote(line, where):
    match = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', line.strip())
    if not match:
        sys.exit("%s: not a quoted string" % where)
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), match.group(1))


def entries(path):
    """(german, english, room kind, room) of every entry but the header; the
    entries are separated by blank lines."""
    found = []
    with open(path, encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read())
    for block in blocks:
        entry, field, room = {}, None, None
        for line in block.splitlines():
            where = "%s: %s" % (path, line)
            marked = re.fullmatch(r"#\.\s*(cells|pixels):\s*(\d+)\s*", line)
            if marked:
                room = (marked.group(1), int(marked.group(2)))
            elif re.fullmatch(r"#\.\s*spoken\s*", line):
                room = ("spoken", 0)
            elif line.startswith("#"):
                continue
            elif line.startswith("msgid ") or line.startswith("msgstr "):
                field, text = line.split(" ", 1)
                entry[field] = unquote(text, where)
            elif line.startswith('"') and field:
                entry[field] += unquote(line, where)
            elif line.strip():
                sys.exit("%s: not understood" % where)
        if not entry.get("msgid"):
            continue
        if room is None:
            sys.exit('%s: "%s" has no "#. cells: N", "#. pixels: N" or "#. spoken"'
                     % (path, entry["msgid"]))
        found.append((entry["msgid"], entry.get("msgstr", ""), *room))
    return found


def literal(text, where):
    try:
        data = text.encode("cp437")
    except UnicodeEncodeError:
        sys.exit("%s: \"%s\" has a character code page 437 lacks" % (where, text))
    return '"' + "".join("\\%03o" % b for b in data) + '"'


def main():
    source, target = sys.argv[1], sys.argv[2]
    rows = []
    for german, english, kind, room in entries(source):
        if not english:
            sys.exit("%s: \"%s\" has no translation" % (source, german))
        rows.append("    {std::string_view(%s, %d), std::string_view(%s, %d), TextRoom::%s, %d},"
                    % (literal(german, source), len(german.encode("cp437")),
                       literal(english, source), len(english.encode("cp437")),
                       kind.capitalize(), room))
    with open(target, "w", encoding="ascii") as out:
        out.write("// Written from %s by tools/po_table.py; do not edit.\n" % source.split("/")[-1])
        out.write('#include "platform/catalog.hpp"\n\nnamespace zok {\n\n')
        out.write("extern const CatalogEntry kCatalogEntries[] = {\n%s\n};\n" % "\n".join(rows))
        out.write("extern const std::size_t kCatalogSize = %d;\n\n}  // namespace zok\n" % len(rows))


main()
