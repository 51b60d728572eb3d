#pragma once
// Input a web page hands to its host: pointer moves, button presses and
// releases (a touch is a left press), and keys, queued by the page's event
// handlers and taken in at the host's next poll or wait.
#include <deque>
#include <string>

#include "platform/key_queue.hpp"
#include "platform/pointer_device.hpp"

namespace zok {

struct PageEvent {
  enum class Kind { Move, Press, Release, Key };
  Kind kind = Kind::Move;
  int x = 0, y = 0;   // picture pixels (Move, Press, Release)
  int buttonBit = 0;  // the driver's bit: 1 left, 2 right, 4 middle
  std::string key;    // the game's key (Key)
  // A release that comes at least this long (host seconds) after the press
  // before it was taken in: a tap's click, which has no time of its own.
  double heldSeconds = 0;

  static PageEvent move(int x, int y) { return {Kind::Move, x, y, 0, {}}; }
  static PageEvent press(int x, int y, int bit) { return {Kind::Press, x, y, bit, {}}; }
  static PageEvent release(int x, int y, int bit, double heldSeconds = 0) {
    return {Kind::Release, x, y, bit, {}, heldSeconds};
  }
  static PageEvent typed(std::string key) { return {Kind::Key, 0, 0, 0, std::move(key)}; }
};

class PageInput {
 public:
  void push(PageEvent event) { events_.push_back(std::move(event)); }
  bool empty() const { return events_.empty(); }

  // Applies the queued events in order to the pointer and the typed keys. A
  // second change of the buttons waits for the next call, so that a press and
  // its release that arrive together are both seen by the game, as on the
  // real machine. A release held for a time waits until nowSeconds (host
  // time) has come that far from the last change of the buttons.
  void applyTo(PointerDevice& pointer, KeyQueue& keys, double nowSeconds = 0);

 private:
  std::deque<PageEvent> events_;
  double buttonsChangedAt_ = 0;
};

}  // namespace zok
