/*
 * Writes a picture, or its top-left part enlarged, to a PNG file through libpng. The whole picture
 * goes the same way as a part, at scale 1. The area is checked before the file is opened, then the
 * header and palette are written, then one packed row at a time with two 4-bit pixels to a byte.
 */
#include "platform/host/png_writer.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zok {

bool writePng(const Framebuffer& picture, const std::string& path) {
  return writePngArea(picture, kScreenWidth, kScreenHeight, 1, path);
}

bool writePngArea(const Framebuffer& picture, int width, int height, int scale,
                  const std::string& path) {
  if (width < 1 || height < 1 || scale < 1 || width > kScreenWidth || height > kScreenHeight) {
    std::fprintf(stderr, "zok: no such picture area for %s\n", path.c_str());
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    std::fprintf(stderr, "zok: cannot write screenshot %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // When making either structure fails, the test stops before setjmp, which needs a valid png.
  // Later libpng errors jump back here, so this branch also ends a write that fails midway.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fprintf(stderr, "zok: cannot write screenshot %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file.get());
  const int outWidth = width * scale, outHeight = height * scale;
  png_set_IHDR(png, info, outWidth, outHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  std::vector<png_byte> row((outWidth + 1) / 2);
  // An odd width leaves half a byte over, filled with 0: 3 pixels take 2 bytes, the second holding
  // pixel 2 in its high half.
  const auto pixel = [&](int x, int y) { return x < outWidth ? picture.at(x / scale, y) : 0; };
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; x += 2) {
      row[x / 2] = static_cast<png_byte>((pixel(x, y / scale) << 4) | pixel(x + 1, y / scale));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace zok
