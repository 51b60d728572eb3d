#include "platform/host/web/touch_gesture.hpp"

#include <cmath>

namespace zok {

void TouchGesture::start(const Touch& touch, double seconds) {
  down_.insert(touch.id);
  if (state_ == State::Idle) {
    state_ = State::Pending;
    first_ = touch;
    startSeconds_ = seconds;
    // The pointer goes to the finger at once, so that the game shows what lies under it.
    emit_(PageEvent::move(touch.at.x, touch.at.y));
  } else if (state_ == State::Pending) {
    // A second finger while the first still rests: a right click.
    click(2, first_->at);
    state_ = State::Ignoring;
  }
}

void TouchGesture::move(const Touch& touch) {
  if (!first_ || touch.id != first_->id) return;
  if (state_ == State::Pending) {
    if (std::hypot(touch.clientX - first_->clientX, touch.clientY - first_->clientY) <=
        kTapSlopCss) {
      return;
    }
    emit_(PageEvent::press(first_->at.x, first_->at.y, 1));
    state_ = State::Dragging;
  }
  if (state_ == State::Dragging) emit_(PageEvent::move(touch.at.x, touch.at.y));
}

void TouchGesture::end(const Touch& touch) {
  if (first_ && touch.id == first_->id) {
    if (state_ == State::Pending) click(1, first_->at);
    if (state_ == State::Dragging) emit_(PageEvent::release(touch.at.x, touch.at.y, 1));
    if (state_ == State::RightHeld) emit_(PageEvent::release(first_->at.x, first_->at.y, 2));
    if (state_ != State::Idle) state_ = State::Ignoring;
  }
  lifted(touch.id);
}

void TouchGesture::cancel(const Touch& touch) {
  if (first_ && touch.id == first_->id) {
    if (state_ == State::Dragging) emit_(PageEvent::release(first_->at.x, first_->at.y, 1));
    if (state_ == State::RightHeld) emit_(PageEvent::release(first_->at.x, first_->at.y, 2));
    if (state_ != State::Idle) state_ = State::Ignoring;
  }
  lifted(touch.id);
}

void TouchGesture::tick(double seconds) {
  if (state_ != State::Pending || seconds - startSeconds_ < kLongPressSeconds - 1e-3) return;
  emit_(PageEvent::press(first_->at.x, first_->at.y, 2));
  state_ = State::RightHeld;
}

void TouchGesture::click(int bit, PicturePoint at) {
  emit_(PageEvent::press(at.x, at.y, bit));
  emit_(PageEvent::release(at.x, at.y, bit, kClickSeconds));
}

// Once every finger is off the screen, the next touch starts a new gesture.
void TouchGesture::lifted(long id) {
  down_.erase(id);
  if (!down_.empty()) return;
  state_ = State::Idle;
  first_.reset();
}

}  // namespace zok
