"""Pictures for the whole-program tests, with the standard library only: the
game's paletted PNG screenshots, X11 window dumps (xwd) of the real window,
and comparisons of the two (scaled, with regions left out).

Usage:
  pictures.py same ACTUAL.png EXPECTED.png
      status 0 when the two screenshots have the same pixels; otherwise says
      how many differ and where the first one is.
"""
import struct
import sys
import zlib


class Picture:
    """A paletted picture: rows of palette indices and the palette's colours."""

    def __init__(self, width, height, rows, palette):
        self.width, self.height, self.rows, self.palette = width, height, rows, palette

    def rgb_rows(self, scale=1):
        """The picture as rows of RGB bytes, each pixel a block of scale x scale."""
        colours = [bytes(c) * scale for c in self.palette]
        out = []
        for row in self.rows:
            line = b"".join(colours[i] for i in row)
            out.extend([line] * scale)
        return out


def _unfilter(raw, width, height, depth):
    stride = (width * depth + 7) // 8
    bpp = max(1, depth // 8)
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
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


def read_png(path):
    """A paletted PNG (as the hosts write them) as a Picture."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, header, palette = 8, b"", None, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    if colour_type != 3 or depth > 8:
        raise ValueError("%s is not a paletted PNG" % path)
    rows = _unfilter(zlib.decompress(idat), width, height, depth)
    return Picture(width, height, rows, palette)


def read_xwd(data):
    """An X11 window dump (xwd's ZPixmap of a window with 8 bits a colour in
    32-bit pixels, TrueColor or DirectColor) as (width, height, rows of RGB
    bytes)."""
    header = struct.unpack(">25I", data[:100])
    header_size, pixmap_format, width, height = header[0], header[2], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    visual_class, masks, ncolors = header[13], header[14:17], header[19]
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    if pixmap_format != 2 or bits_per_pixel != 32 or any(
            mask >> shift != 0xFF or shift % 8 for mask, shift in zip(masks, shifts)):
        raise ValueError("only dumps with a byte a colour in 32-bit pixels are read")
    # Where each colour's byte lies in a pixel, and (DirectColor) the colour
    # map each channel goes through.
    offsets = [shift // 8 if byte_order == 0 else 3 - shift // 8 for shift in shifts]
    tables = [bytearray(range(256)) for _ in range(3)]
    if visual_class == 5:
        for i in range(ncolors):
            pixel, *levels = struct.unpack(">IHHH", data[header_size + 12 * i:][:10])
            for channel, (mask, shift) in enumerate(zip(masks, shifts)):
                tables[channel][(pixel & mask) >> shift] = levels[channel] >> 8
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:][:4 * width]
        out = bytearray(3 * width)
        for channel in range(3):
            out[channel::3] = line[offsets[channel]::4].translate(tables[channel])
        rows.append(bytes(out))
    return width, height, rows


def write_rgb_png(path, rows):
    """Writes rows of RGB bytes as a PNG file (to look at a window dump)."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                  chunk(b"IEND", b""))


def masked(rows, rectangles, scale=1):
    """The rows with the rectangles (picture pixels, both corners included)
    blacked out; rows of RGB bytes at the given scale."""
    out = [bytearray(row) for row in rows]
    for x1, y1, x2, y2 in rectangles:
        for y in range(y1 * scale, (y2 + 1) * scale):
            out[y][3 * x1 * scale:3 * (x2 + 1) * scale] = bytes(3 * (x2 - x1 + 1) * scale)
    return [bytes(row) for row in out]


def differences(a, b, scale=1):
    """How many pixels differ between two lists of RGB rows (of pictures
    scaled by scale), and the picture pixel of the first that does (or None)."""
    count, first = 0, None
    for y in range(max(len(a), len(b))):
        row_a = a[y] if y < len(a) else b""
        row_b = b[y] if y < len(b) else b""
        if row_a == row_b:
            continue
        for x in range(0, max(len(row_a), len(row_b)), 3):
            if row_a[x:x + 3] != row_b[x:x + 3]:
                first = first or (x // 3 // scale, y // scale)
                count += 1
    return count, first


def main(argv):
    if len(argv) != 4 or argv[1] != "same":
        print(__doc__, file=sys.stderr)
        return 2
    actual, expected = read_png(argv[2]), read_png(argv[3])
    if (actual.width, actual.height) != (expected.width, expected.height):
        print("%s is %dx%d, %s %dx%d" % (argv[2], actual.width, actual.height, argv[3],
                                         expected.width, expected.height))
        return 1
    count, first = differences(actual.rgb_rows(), expected.rgb_rows())
    if count:
        print("%d pixels differ between %s and %s, the first at %s" % (count, argv[2], argv[3],
                                                                       first))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
