#pragma once
// The small helpers every part of the game shares around what it shows: the
// mouse pointer hidden while drawing, and tones and melodies that are left
// out when melodies are off.
#include <exception>
#include <string_view>

#include "game/game.hpp"

namespace zok {

void hidePointer(Game& g);
void showPointer(Game& g);

// The guards below make the same calls as a pair written by hand: the first
// at the scope's start, the second where the scope is left normally (also by
// an early return). A scope left by an exception makes no second call, as
// the pair by hand would not. The mouse service keeps a flag, not a count,
// so the guards do not nest: a hidden pointer inside another hidden one is
// shown at the inner scope's end.
class LeftNormally {
 public:
  bool operator()() const { return std::uncaught_exceptions() == inFlight_; }

 private:
  int inFlight_ = std::uncaught_exceptions();
};

// A pointer call at the guard's start and its opposite at the end.
template <void (*Open)(Game&), void (*Close)(Game&)>
class PointerScope {
 public:
  explicit PointerScope(Game& g) : g_(g) { Open(g_); }
  ~PointerScope() {
    if (leftNormally_()) Close(g_);
  }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  Game& g_;
  LeftNormally leftNormally_;
};

// The pointer hidden for the guard's scope.
using PointerHidden = PointerScope<hidePointer, showPointer>;
// The pointer shown for the guard's scope, where the table otherwise hides it.
using PointerShown = PointerScope<showPointer, hidePointer>;

// A presenter's opening call for the guard's scope and its closing call at
// the scope's end, for the pairs the model makes (a draw's begin and end, the
// pointer shown and hidden through the presenter).
template <class Presenter>
class PresenterScope {
 public:
  using Call = void (Presenter::*)(Game&);
  PresenterScope(Game& g, Presenter& show, Call open, Call close)
      : g_(g), show_(show), close_(close) {
    (show_.*open)(g_);
  }
  ~PresenterScope() {
    if (leftNormally_()) (show_.*close_)(g_);
  }
  PresenterScope(const PresenterScope&) = delete;
  PresenterScope& operator=(const PresenterScope&) = delete;

 private:
  Game& g_;
  Presenter& show_;
  Call close_;
  LeftNormally leftNormally_;
};

// The pointer held inside the range for the guard's scope; the whole screen
// again after it.
class PointerConfined {
 public:
  PointerConfined(Game& g, const PointerRange& range);
  ~PointerConfined();
  PointerConfined(const PointerConfined&) = delete;
  PointerConfined& operator=(const PointerConfined&) = delete;

 private:
  Game& g_;
  LeftNormally leftNormally_;
};

// A tone (durationTicks in clock ticks of 1/18.2 s) and a melody of the music
// macro language, both skipped when melodies are off.
void tone(Game& g, double frequencyHz, double durationTicks);
void melody(Game& g, std::string_view music);
// The system beep, skipped when melodies are off (the few beeps that sound
// regardless call the speaker themselves).
void beep(Game& g);

}  // namespace zok
