#pragma once
// What changed between two pictures, as a few rectangles, so that a host
// sends only those to the screen; and the copy of such a rectangle into the
// host's record of what the screen shows.
#include <vector>

#include "platform/framebuffer.hpp"

namespace zok {

// A rectangle of whole pixels, both corners included in the sense of
// [x, x + width) x [y, y + height).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The rectangles that differ between two pictures: in bands of 8 rows, one
// per run of changed 8-column cells, each as high as the rows and as wide as
// the columns that changed in its cells; a run under one of the same cells
// that ends where it starts extends it. With a record of where `now` changed
// since it was `before` (every cell outside it the same), only its cells are
// compared.
std::vector<PixelRect> changedRects(const Framebuffer& now, const Framebuffer& before,
                                    const ChangedArea* within = nullptr);
// The same into `rects` (emptied first), whose room is kept from frame to
// frame.
void changedRects(const Framebuffer& now, const Framebuffer& before, const ChangedArea* within,
                  std::vector<PixelRect>& rects);

// The rectangle of `from` into `to`.
void copyRect(const Framebuffer& from, const PixelRect& r, Framebuffer& to);

}  // namespace zok
