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
      if (c == ' ' || !Framebuffer::onScreen(tipX + dx, tipY + dy)) continue;
      picture.at(tipX + dx, tipY + dy) = c == '#' ? 0 : 15;
    }
  }
}

}  // namespace zok
