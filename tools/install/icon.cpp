// zok_icon: the desktop icon, drawn from the built-in logo: a tile of black
// with rounded corners (transparent outside them), the logo scaled up in
// whole steps and centred on it, written as an RGBA PNG.
//
//   zok_icon FILE.png [SIZE]   (SIZE in pixels, default 192)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/builtin_images.hpp"
#include "platform/framebuffer.hpp"
#include "platform/image_block.hpp"

namespace {

struct Image {
  int size;
  std::vector<png_byte> rgba;  // size x size pixels, 4 bytes each

  void set(int x, int y, zok::Rgb colour, png_byte alpha = 255) {
    png_byte* pixel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
    pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = alpha;
  }
};

// Whether (x, y) lies on the tile: inside its rounded corners.
bool onTile(int x, int y, int size, int radius) {
  const int cx = std::clamp(x, radius, size - 1 - radius);
  const int cy = std::clamp(y, radius, size - 1 - radius);
  const int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

Image drawIcon(int size) {
  Image icon{size, std::vector<png_byte>(static_cast<std::size_t>(size) * size * 4, 0)};
  const std::span<const std::int16_t> logo(zok::kBuiltinLogo);
  const int width = zok::blockWidth(logo), height = zok::blockHeight(logo);
  const int scale = std::max(1, (size - size / 16) / width);
  const int left = (size - width * scale) / 2, top = (size - height * scale) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (onTile(x, y, size, size / 8)) icon.set(x, y, zok::kPalette[0]);
    }
  }
  for (int y = 0; y < height * scale; ++y) {
    for (int x = 0; x < width * scale; ++x) {
      icon.set(left + x, top + y, zok::kPalette[zok::blockPixel(logo, x / scale, y / scale)]);
    }
  }
  return icon;
}

bool writeIcon(const Image& icon, const char* path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), &std::fclose);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!file || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fprintf(stderr, "zok_icon: cannot write %s\n", path);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, icon.size, icon.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < icon.size; ++y) {
    png_write_row(png, &icon.rgba[static_cast<std::size_t>(y) * icon.size * 4]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 192;
  if (argc < 2 || argc > 3 || size < 96 || size > 1024) {
    std::fprintf(stderr, "usage: zok_icon FILE.png [SIZE 96-1024]\n");
    return 2;
  }
  return writeIcon(drawIcon(size), argv[1]) ? 0 : 1;
}
