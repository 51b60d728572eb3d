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
