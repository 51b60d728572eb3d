"""Reads the texts of the game's screens and checks them against the catalog
of texts (po/en.po): every text cell of the screenshots (each cell one glyph
of the 8x16 font in one colour on black), every printed text of the run's
text log (zok --text-log) and every big-letter text there must be made of
texts of the catalog in the run's language (the German texts are the
catalog's msgids, the English ones its msgstrs), names the run uses, and
what has no letters (numbers, blanks, marks); a big-letter text must be one
text of the catalog. A German text on an English screen, or a text the
catalog lacks, fails.

Usage:
  screen_texts.py check de|en CATALOG.po FONT.psf.gz TEXT_LOG [--name NAME]... SHOT.png...
  screen_texts.py rows FONT.psf.gz SHOT.png   (the text rows read, for a look)
"""
import gzip
import re
import sys

import pictures

ROWS, COLUMNS = 30, 80


def catalog(path):
    """(German, English) of every entry but the header."""
    def unquote(text):
        return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)
    pairs = []
    with open(path, encoding="utf-8") as f:
        for block in re.split(r"\n\s*\n", f.read()):
            msgid = re.search(r'^msgid "(.*)"$', block, re.M)
            msgstr = re.search(r'^msgstr "(.*)"$', block, re.M)
            if msgid and msgstr and msgid.group(1):
                pairs.append((unquote(msgid.group(1)), unquote(msgstr.group(1))))
    return pairs


def glyphs(font_path):
    """The character of each glyph's 16 rows of bits (the first code with that
    picture; a blank cell is a blank)."""
    data = gzip.open(font_path).read() if font_path.endswith(".gz") else open(font_path, "rb").read()
    table = {}
    for code in range(256):
        bits = data[4 + code * 16:4 + code * 16 + 16]
        table.setdefault(bits, bytes([code]).decode("cp437"))
    table[bytes(16)] = " "
    return table


def text_rows(picture, table):
    """Each text row as a string; a cell that shows no glyph is NUL."""
    rows = []
    for row in range(ROWS):
        line = []
        for column in range(COLUMNS):
            colours, bits = set(), bytearray(16)
            for y in range(16):
                pixels = picture.rows[row * 16 + y][column * 8:column * 8 + 8]
                for x, colour in enumerate(pixels):
                    if colour:
                        colours.add(colour)
                        bits[y] |= 0x80 >> x
            line.append(table.get(bytes(bits), "\0") if len(colours) <= 1 else "\0")
        rows.append("".join(line))
    return rows


def leftover_words(text, allowed, names):
    """The words of the text that are neither part of an allowed text nor of
    a name: the allowed texts are taken out, longest first."""
    for known in sorted(allowed, key=len, reverse=True):
        if re.search("[A-Za-z]", known):
            text = text.replace(known, "\0")
    words = re.findall(r"[^\W\d_]{2,}", text)
    return [w for w in words if not any(w.upper() in n.upper() for n in names)]


def check(language, catalog_path, font_path, text_log, names, shots):
    pairs = catalog(catalog_path)
    allowed = {german if language == "de" else english for german, english in pairs}
    table = glyphs(font_path)
    failures = []
    with open(text_log, encoding="cp437", newline="\n") as log:
        lines = sorted(set(log.read().split("\n")) - {""})
    for line in lines:
        kind, _, text = line.partition(" ")
        if kind == "big" and text not in allowed:
            failures.append("big letters '%s' are not a %s text of the catalog" % (text, language))
        elif kind == "print":
            for word in leftover_words(text, allowed, names):
                failures.append("printed '%s': '%s' is in no %s text of the catalog" % (text, word, language))
        elif kind not in ("big", "print"):
            failures.append("the text log says '%s'" % line)
    for shot in shots:
        for number, row in enumerate(text_rows(pictures.read_png(shot), table), 1):
            for word in leftover_words(row, allowed, names):
                failures.append("%s, row %d: '%s' is in no %s text of the catalog (%s)"
                                % (shot, number, word, language, row.replace("\0", "#").strip()))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 3 and argv[0] == "rows":
        table = glyphs(argv[1])
        for number, row in enumerate(text_rows(pictures.read_png(argv[2]), table), 1):
            print("%2d %s" % (number, row.replace("\0", "#")))
        return 0
    if len(argv) >= 5 and argv[0] == "check":
        language, catalog_path, font_path, text_log = argv[1:5]
        rest, names, shots = argv[5:], [], []
        while rest:
            if rest[0] == "--name" and len(rest) > 1:
                names.append(rest[1])
                rest = rest[2:]
            else:
                shots.append(rest.pop(0))
        return check(language, catalog_path, font_path, text_log, names, shots)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
