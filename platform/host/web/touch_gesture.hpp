#pragma once
// Touches as the mouse the game reads: a tap (a finger that moved less than
// a few CSS pixels) is a left click where it landed, a finger that moves
// further drags with the left button down, and a long press or a tap with a
// second finger is a right click, which a finger alone cannot give otherwise.
#include <functional>
#include <optional>
#include <set>

#include "platform/host/web/page_input.hpp"
#include "platform/host/web/web_view.hpp"

namespace zok {

class TouchGesture {
 public:
  // A finger that moves further than this (CSS pixels) is no tap.
  static constexpr double kTapSlopCss = 8;
  // A finger held still this long is the right button.
  static constexpr double kLongPressSeconds = 0.5;
  // A tap's click holds the button this long (host time), as a mouse's does.
  static constexpr double kClickSeconds = 0.1;

  struct Touch {
    long id;
    double clientX, clientY;  // CSS pixels, for the slop
    PicturePoint at;          // the picture pixel under the finger
  };

  explicit TouchGesture(std::function<void(PageEvent)> emit) : emit_(std::move(emit)) {}

  void start(const Touch& touch, double seconds);
  void move(const Touch& touch);
  void end(const Touch& touch);
  // A touch the browser took away (a system gesture): buttons let go, no click.
  void cancel(const Touch& touch);
  // Looks whether the finger has been held long enough; the page calls it
  // kLongPressSeconds after a start.
  void tick(double seconds);

 private:
  enum class State { Idle, Pending, Dragging, RightHeld, Ignoring };
  void click(int bit, PicturePoint at);
  void lifted(long id);

  std::function<void(PageEvent)> emit_;
  State state_ = State::Idle;
  std::set<long> down_;
  std::optional<Touch> first_;
  double startSeconds_ = 0;
};

}  // namespace zok
