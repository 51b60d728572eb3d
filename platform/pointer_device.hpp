#pragma once
// The pointing device as the mouse driver keeps it: position confined to a
// range, button bits, and whether the pointer is shown. Both hosts own one and
// feed it from their input; the mouse service reads and commands it.
#include <algorithm>

namespace zok {

struct PointerRange {
  int minX = 0, maxX = 639, minY = 0, maxY = 479;

  bool operator==(const PointerRange&) const = default;
};

class PointerDevice {
 public:
  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return buttons_; }
  bool visible() const { return visible_; }
  const PointerRange& range() const { return range_; }

  // Driver reset: hidden, at the screen centre, full range.
  void reset() {
    range_ = PointerRange{};
    visible_ = false;
    moveTo(320, 240);
  }
  void moveTo(int x, int y) {
    x_ = std::clamp(x, range_.minX, range_.maxX);
    y_ = std::clamp(y, range_.minY, range_.maxY);
  }
  void setButtons(int bits) { buttons_ = bits & 7; }
  void setVisible(bool shown) { visible_ = shown; }
  // The driver accepts the limits in either order.
  void setRangeX(int a, int b) {
    range_.minX = std::clamp(std::min(a, b), 0, 639);
    range_.maxX = std::clamp(std::max(a, b), 0, 639);
    moveTo(x_, y_);
  }
  void setRangeY(int a, int b) {
    range_.minY = std::clamp(std::min(a, b), 0, 479);
    range_.maxY = std::clamp(std::max(a, b), 0, 479);
    moveTo(x_, y_);
  }

 private:
  int x_ = 320, y_ = 240, buttons_ = 0;
  bool visible_ = false;
  PointerRange range_;
};

}  // namespace zok
