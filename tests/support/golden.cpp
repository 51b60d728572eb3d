/*
 * Checks a rendered picture against a stored PNG by palette index, not by colour, so a change in
 * the file's palette alone is no difference. The comparison loads the stored picture through the
 * PNG reader and returns an empty string for a match, otherwise a message for the failing test. An
 * environment variable turns the same call into one that stores the picture instead.
 */
#include "tests/support/golden.hpp"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/host/png_writer.hpp"

namespace zok::test {

std::optional<Framebuffer> readPng(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports a read error by jumping back here with a nonzero value, so a damaged file also
  // ends as nullopt.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_image_width(png, info) != kScreenWidth ||
      png_get_image_height(png, info) != kScreenHeight ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_packing(png);  // one palette index a byte
  Framebuffer picture;
  std::vector<png_bytep> rows(kScreenHeight);
  // The rows point into the picture itself, so libpng decodes straight into it.
  for (int y = 0; y < kScreenHeight; ++y) rows[y] = &picture.at(0, y);
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

std::string compareWithGolden(const Framebuffer& picture, const std::string& name) {
  const std::filesystem::path golden =
      std::filesystem::path(ZOK_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  // Only the first character counts: "1" and "10" both rewrite the golden picture, "0" or an empty
  // value compares.
  if (const char* update = std::getenv("ZOK_UPDATE_GOLDEN"); update && *update == '1') {
    std::filesystem::create_directories(golden.parent_path());
    return writePng(picture, golden.string()) ? "" : "cannot write " + golden.string();
  }
  const std::optional<Framebuffer> expected = readPng(golden.string());
  if (!expected) return "no golden picture " + golden.string();
  int differences = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    differences += static_cast<int>(picture.pixels[i] != expected->pixels[i]);
  }
  if (differences == 0) return "";
  // A name with a slash gets its own subdirectory here.
  const std::filesystem::path actual =
      std::filesystem::path(ZOK_BINARY_DIR) / "golden-actual" / (name + ".png");
  std::filesystem::create_directories(actual.parent_path());
  writePng(picture, actual.string());
  return std::to_string(differences) + " pixels differ from " + golden.string() + "; see " +
         actual.string();
}

}  // namespace zok::test
