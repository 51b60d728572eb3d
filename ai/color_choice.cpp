#include "ai/color_choice.hpp"

#include "game/cues.hpp"
#include "game/rules.hpp"
#include "game/table_places.hpp"

namespace zok {
namespace {

constexpr double kBlinkSeconds = 0.3;

// Against a human with few cards the computer avoids asking twice running for
// the same colour, unless a PlusTwo of that colour backs the choice.
bool wantsOtherColor(const GameState& s, std::int16_t color) {
  if (s.compCount == 1 || s.compCount == 2 || s.humanCount > 5) return false;
  for (int i = 1; i <= s.compCount; ++i) {
    if (s.compHand[i].value == CardValue::PlusTwo && s.compHand[i].color == color) return false;
  }
  const Card& below = s.pile[2];
  return s.pileCount >= 2 && isWildCard(below) && below.color == color;
}

void paintIndicator(Game& g, int colour) {
  g.p.screen.paintRegion(kIndicatorX, kIndicatorY, colour, kIndicatorBorder);
}

void blinkIndicator(Game& g) {
  for (int blink = 0; blink < 3; ++blink) {
    paintIndicator(g, g.s.requestedScreenColor);
    tone(g, 900, 1);
    g.p.clock.waitSeconds(kBlinkSeconds);
    paintIndicator(g, 0);
    tone(g, 1600, 1);
    g.p.clock.waitSeconds(kBlinkSeconds);
  }
  paintIndicator(g, g.s.requestedScreenColor);
}

}  // namespace

void chooseColor(Game& g) {
  GameState& s = g.s;
  hidePointer(g);
  std::int16_t color = mostFrequentColor(s.compHand, s.compCount);
  if (wantsOtherColor(s, color)) {
    // The new colour may be the same one again.
    color = static_cast<std::int16_t>(g.p.random.randomUnit(-g.p.clock.clockSeconds()) * 4) + 1;
  }
  s.requestedColor = color;
  s.requestedScreenColor = screenColorOf(color);
  blinkIndicator(g);
  showPointer(g);
  s.pile[1].color = s.requestedColor;
}

void findFavoriteColor(Game& g) {
  g.s.favoriteColor = mostFrequentColor(g.s.compHand, g.s.compCount, &g.s.colorCounters);
}

}  // namespace zok
