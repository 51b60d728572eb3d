/*
 * Scans the picture pixel by pixel, to count a colour inside a rectangle or to look for anything
 * but colour 0 around it.
 */
#include "flow/screen_text.hpp"

namespace zok {

int pixelsOfColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  // Corners given in reverse order run no loop and count 0.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += static_cast<int>(picture.at(x, y) == colour);
  }
  return count;
}

bool onlyBlackOutside(const Framebuffer& picture, int x1, int y1, int x2, int y2) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      if (!inside && picture.at(x, y) != 0) return false;
    }
  }
  return true;
}

}  // namespace zok
