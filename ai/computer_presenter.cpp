/*
 * Provides the shared do-nothing presenter and the clock-seeded number of rounds for the chain
 * planner.
 */
#include "ai/computer_presenter.hpp"

namespace zok {

ComputerPresenter& ComputerPresenter::silent() {
  static ComputerPresenter nobody;
  return nobody;
}

// Eight cards and a unit of 0.5 give 16 + 4 + 1 = 21.
int ReseededRounds::rounds(Game& g, int cardCount) {
  const float unit = g.p.random.randomUnit(-g.p.clock.clockSeconds());
  return 2 * cardCount + static_cast<int>(unit * static_cast<float>(cardCount)) + 1;
}

ReseededRounds& ReseededRounds::instance() {
  static ReseededRounds reseeded;
  return reseeded;
}

}  // namespace zok
