"""Tells whether a screenshot of the game shows the mouse pointer with its tip
at a given picture position. Usage: png_pointer.py FILE X Y

Compares the pixels under the arrow (black outline, white inside) with the
paletted PNG (read by pictures.py)."""
import sys

from pictures import read_png

# The arrow as the hosts draw it: '#' black (0), '.' white (15), ' ' clear;
# the tip is the top left corner.
ARROW = [
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ",
    "#....#     ", "#.....#    ", "#......#   ", "#.......#  ", "#........# ",
    "#.....#####", "#..#..#    ", "#.# #..#   ", "##  #..#   ", "#    #..#  ",
    "     #..#  ", "      #..# ", "      #..# ", "       ##  ",
]


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rows = read_png(path).rows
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
