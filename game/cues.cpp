/*
 * Passes pointer and sound calls on to the platform services, with melodyOff silencing tone,
 * melody and beep.
 */
#include "game/cues.hpp"

namespace zok {

void hidePointer(Game& g) {
  int flag = 0;
  g.p.mouse.mouseShow(flag);
}

void showPointer(Game& g) {
  int flag = 1;
  g.p.mouse.mouseShow(flag);
}

PointerConfined::PointerConfined(Game& g, const PointerRange& range) : g_(g) {
  g_.p.mouse.mouseRangeX(range.minX, range.maxX);
  g_.p.mouse.mouseRangeY(range.minY, range.maxY);
}

PointerConfined::~PointerConfined() {
  // While an exception unwinds the scope, the narrow range stays in force.
  if (!leftNormally_()) return;
  // The range before the guard is not saved, so an inner guard's end also lifts an outer one's
  // limits.
  const PointerRange whole;
  g_.p.mouse.mouseRangeX(whole.minX, whole.maxX);
  g_.p.mouse.mouseRangeY(whole.minY, whole.maxY);
}

void tone(Game& g, double frequencyHz, double durationTicks) {
  if (g.s.melodyOff) return;
  g.p.sound.tone(frequencyHz, durationTicks);
}

void melody(Game& g, std::string_view music) {
  if (g.s.melodyOff) return;
  g.p.music.play(music);
}

void beep(Game& g) {
  if (g.s.melodyOff) return;
  g.p.sound.beep();
}

}  // namespace zok
