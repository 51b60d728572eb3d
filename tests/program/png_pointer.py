"""Tells whether a screenshot of the game shows the mouse pointer with its tip
at a given picture position. Usage: png_pointer.py FILE X Y

Reads the paletted PNG with the standard library only and compares the
pixels under the arrow (black outline, white inside) with the picture."""
import struct
import sys
import zlib

# The arrow as the hosts draw it: '#' black (0), '.' white (15), ' ' clear;
# the tip is the top left corner.
ARROW = [
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ",
    "#....#     ", "#.....#    ", "#......#   ", "#.......#  ", "#........# ",
    "#.....#####", "#..#..#    ", "#.# #..#   ", "##  #..#   ", "#    #..#  ",
    "     #..#  ", "      #..# ", "      #..# ", "       ##  ",
]


def read_indexed_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    if colour_type != 3:
        raise ValueError("not a paletted PNG")
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - 1] if i else 0
            up = previous[i]
            corner = previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        per_byte, mask = 8 // depth, (1 << depth) - 1
        rows.append([(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                     for x in range(width)])
        previous = line
    return rows


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rows = read_indexed_png(path)
    wrong = []
    for dy, line in enumerate(ARROW):
        for dx, c in enumerate(line):
            if c == " ":
                continue
            want = 0 if c == "#" else 15
            got = rows[y + dy][x + dx]
            if got != want:
                wrong.append((x + dx, y + dy, got, want))
    if wrong:
        print("no pointer at %d,%d in %s: %d pixels differ, e.g. %s" % (x, y, path, len(wrong), wrong[:3]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
