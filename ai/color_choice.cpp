#include "ai/color_choice.hpp"

#include <utility>

#include "game/cues.hpp"
#include "game/rules.hpp"

namespace zok {
namespace {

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

// One pass: a replay card moves before the card in front of it unless that
// one is a replay card too.
void replayExchangePass(GameState& s) {
  for (int j = 1; j < s.compCount; ++j) {
    if (isReplayCard(s.compHand[j + 1]) && !isReplayCard(s.compHand[j])) {
      std::swap(s.compHand[j], s.compHand[j + 1]);
    }
  }
}

}  // namespace

void chooseColor(Game& g, ComputerPresenter& show) {
  GameState& s = g.s;
  std::int16_t color = mostFrequentColor(s.compHand, s.compCount);
  if (wantsOtherColor(s, color)) {
    // The new colour may be the same one again.
    color = static_cast<std::int16_t>(
        static_cast<int>(g.p.random.randomUnit(-g.p.clock.clockSeconds()) * 4) + 1);
  }
  applyColorChoice(s, color);
  show.colorBlinked(g);
}

void chooseColorPointerShown(Game& g, ComputerPresenter& show) {
  const PresenterScope shown(g, show, &ComputerPresenter::pointerShown,
                             &ComputerPresenter::pointerHidden);
  chooseColor(g, show);
}

void findFavoriteColor(Game& g) {
  g.s.favoriteColor = mostFrequentColor(g.s.compHand, g.s.compCount, &g.s.colorCounters);
}

void replayCardsFirst(GameState& s) {
  for (int pass = 0; pass < s.compCount; ++pass) replayExchangePass(s);
}

void drawCompHand(Game& g, ComputerPresenter& show) {
  replayCardsFirst(g.s);
  show.handRedrawn(g);
}

void replayTactic(Game& g, ComputerPresenter& show) {
  for (int pass = 0; pass < g.s.compCount; ++pass) {
    replayExchangePass(g.s);
    drawCompHand(g, show);
    show.replayTacticBeeped(g);
  }
}

int favoriteNumberTactic(Game& g, ComputerPresenter& show) {
  drawCompHand(g, show);
  findFavoriteColor(g);
  const GameState& s = g.s;
  const std::int16_t topColor = topCard(s).color;
  for (int i = 1; i <= s.compCount; ++i) {
    const Card& c = s.compHand[i];
    if (c.color == topColor && c.color == s.favoriteColor && c.value < CardValue::Stop) return i;
  }
  return 0;
}

}  // namespace zok
