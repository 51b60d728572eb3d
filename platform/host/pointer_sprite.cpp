/*
 * Puts the mouse arrow on a copy of the picture and records what was shown. composePicture copies
 * the whole picture first, so the source stays free of the pointer, and ShownPicture::of makes a
 * value that a host can compare with the previous one.
 */
#include "platform/host/pointer_sprite.hpp"

namespace zok {
namespace {

// '#' black outline, '.' white inside, ' ' transparent; the tip is (0, 0).
constexpr const char* kArrow[kPointerHeight] = {
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ",
    "#....#     ", "#.....#    ", "#......#   ", "#.......#  ", "#........# ",
    "#.....#####", "#..#..#    ", "#.# #..#   ", "##  #..#   ", "#    #..#  ",
    "     #..#  ", "      #..# ", "      #..# ", "       ##  ",
};

}  // namespace

void drawPointer(Framebuffer& picture, int tipX, int tipY) {
  for (int dy = 0; dy < kPointerHeight; ++dy) {
    for (int dx = 0; dx < kPointerWidth; ++dx) {
      const char c = kArrow[dy][dx];
      // Clipping goes pixel by pixel: with the tip at (635, 470) only 5 columns and 10 rows can
      // appear.
      if (c == ' ' || !Framebuffer::onScreen(tipX + dx, tipY + dy)) continue;
      picture.at(tipX + dx, tipY + dy) = c == '#' ? 0 : 15;
    }
  }
}

void composePicture(const Framebuffer& picture, const PointerDevice& pointer, Framebuffer& out) {
  out = picture;
  if (pointer.visible()) drawPointer(out, pointer.x(), pointer.y());
}

ShownPicture ShownPicture::of(const Framebuffer& picture, const PointerDevice& pointer) {
  ShownPicture shown{picture.version, pointer.x(), pointer.y(), pointer.visible()};
  // One fixed position for a hidden pointer makes its unseen moves compare as equal.
  if (!shown.visible) shown.x = shown.y = -1;
  return shown;
}

}  // namespace zok
