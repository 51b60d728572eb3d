// Reads a PSF1 console font (gzip-compressed or plain) and writes a C++ source
// file with its 256 glyphs of 8x16 pixels, one byte per glyph row.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.psf[.gz] OUT.cpp\n", argv[0]);
    return 2;
  }
  gzFile in = gzopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "cannot open font %s\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> bytes;
  unsigned char buffer[4096];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(in);
  // PSF1: magic 0x36 0x04, mode, glyph height; glyphs follow the 4-byte header.
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04 || bytes[3] != 16 ||
      bytes.size() < 4 + 256 * 16) {
    std::fprintf(stderr, "%s is not an 8x16 PSF1 font\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Generated from the console font; do not edit.\n"
         "#include \"platform/font8x16.hpp\"\n"
         "namespace zok {\n"
         "const unsigned char kFont8x16[256][16] = {\n";
  for (int glyph = 0; glyph < 256; ++glyph) {
    out << "  {";
    for (int row = 0; row < 16; ++row) {
      out << static_cast<int>(bytes[4 + glyph * 16 + row]) << (row < 15 ? "," : "");
    }
    out << "},\n";
  }
  out << "};\n}  // namespace zok\n";
  return out.good() ? 0 : 1;
}
