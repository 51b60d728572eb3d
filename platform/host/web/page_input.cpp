/*
 * Drains the queued events in order into the pointer and the key queue, up to the first button
 * event that has to wait.
 */
#include "platform/host/web/page_input.hpp"

namespace zok {

void PageInput::applyTo(PointerDevice& pointer, KeyQueue& keys, double nowSeconds) {
  bool buttonsChanged = false;
  while (!events_.empty()) {
    PageEvent& event = events_.front();
    const bool isButton =
        event.kind == PageEvent::Kind::Press || event.kind == PageEvent::Kind::Release;
    if (buttonsChanged && isButton) break;
    // A release held for 0.1 after a press taken in at 2.0 goes through no earlier than 2.1; until
    // then the events behind it wait too.
    if (event.kind == PageEvent::Kind::Release &&
        nowSeconds < buttonsChangedAt_ + event.heldSeconds) {
      break;
    }
    switch (event.kind) {
      case PageEvent::Kind::Key:
        keys.push_back(event.key);
        break;
      case PageEvent::Kind::Move:
        pointer.moveTo(event.x, event.y);
        break;
      case PageEvent::Kind::Press:
      case PageEvent::Kind::Release: {
        pointer.moveTo(event.x, event.y);
        const int before = pointer.buttons();
        const bool press = event.kind == PageEvent::Kind::Press;
        pointer.setButtons(press ? before | event.buttonBit : before & ~event.buttonBit);
        // Pressing a button that is already down changes nothing, so another button event may
        // follow in this call.
        buttonsChanged = pointer.buttons() != before;
        if (buttonsChanged) buttonsChangedAt_ = nowSeconds;
        break;
      }
    }
    events_.pop_front();
  }
}

}  // namespace zok
