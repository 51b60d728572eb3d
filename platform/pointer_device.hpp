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

  // Driver reset: hidden, at the screen centre, full range, no presses counted.
  void reset() {
    range_ = PointerRange{};
    for (int& count : presses_) count = 0;
    visible_ = false;
    moveTo(320, 240);
  }
  void moveTo(int x, int y) {
    x_ = std::clamp(x, range_.minX, range_.maxX);
    y_ = std::clamp(y, range_.minY, range_.maxY);
  }
  // A button that goes down counts as a press, with the place it happened.
  void setButtons(int bits) {
    const int pressed = bits & 7 & ~buttons_;
    for (int b = 0; b < kButtons; ++b) {
      if ((pressed & (1 << b)) == 0) continue;
      ++presses_[b];
      lastPressX_[b] = x_, lastPressY_[b] = y_;
    }
    buttons_ = bits & 7;
  }
  // The driver's press counter of button b (0 left, 1 right, 2 middle): the
  // presses since the last call for it, which starts the count again; x and
  // y are where the last of them happened.
  int takePresses(int b, int& x, int& y) {
    if (b < 0 || b >= kButtons) return 0;
    const int count = presses_[b];
    presses_[b] = 0;
    x = lastPressX_[b], y = lastPressY_[b];
    return count;
  }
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
  static constexpr int kButtons = 3;
  int x_ = 320, y_ = 240, buttons_ = 0;
  int presses_[kButtons] = {}, lastPressX_[kButtons] = {}, lastPressY_[kButtons] = {};
  bool visible_ = false;
  PointerRange range_;
};

}  // namespace zok
