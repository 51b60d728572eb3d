#pragma once
// The small helpers every part of the game shares around what it shows: the
// mouse pointer hidden while drawing, and tones and melodies that are left
// out when melodies are off.
#include <string_view>

#include "game/game.hpp"

namespace zok {

void hidePointer(Game& g);
void showPointer(Game& g);

// The pointer hidden for the guard's scope: the same calls as a hide at its
// start and a show at its end.
class PointerHidden {
 public:
  explicit PointerHidden(Game& g) : g_(g) { hidePointer(g_); }
  ~PointerHidden() { showPointer(g_); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  Game& g_;
};

// The pointer shown for the guard's scope, where the table otherwise hides it.
class PointerShown {
 public:
  explicit PointerShown(Game& g) : g_(g) { showPointer(g_); }
  ~PointerShown() { hidePointer(g_); }
  PointerShown(const PointerShown&) = delete;
  PointerShown& operator=(const PointerShown&) = delete;

 private:
  Game& g_;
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
};

// A tone (durationTicks in clock ticks of 1/18.2 s) and a melody of the music
// macro language, both skipped when melodies are off.
void tone(Game& g, double frequencyHz, double durationTicks);
void melody(Game& g, std::string_view music);
// The system beep, skipped when melodies are off (the few beeps that sound
// regardless call the speaker themselves).
void beep(Game& g);

}  // namespace zok
