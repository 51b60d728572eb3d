#pragma once
// The spoken account of the table: presenters beside the table's own that
// say what happens (the cards laid and drawn, the calls, the remarks, the
// card under the cursor, the results) instead of showing it. They read the
// state and change nothing; every sentence comes from the speech table.
#include "ai/computer_presenter.hpp"
#include "game/events.hpp"
#include "game/human_turn.hpp"

namespace zok {

// The human's turn begins: the hand as shown, the pile card and the colour
// asked for, the cards owed.
void announceHumanTurn(const Game& g);
// Card i of the hand cannot be laid.
void announceCardRefused(const Game& g, int i);

class SpokenHumanTurn : public HumanTurnPresenter {
 public:
  void cardMagnified(Game& g, int k) override;
  void cardRefused(Game& g, int i) override;
  void zokPenaltyShown(Game& g) override;
  void zokTooEarly(Game& g) override;
};

class SpokenComputerTurn : public ComputerPresenter {
 public:
  void taunted(Game& g, std::string_view message, int column) override;
  void arrowTurned(Game& g) override;
};

class SpokenEvents : public GameEvents {
 public:
  void roundStarted(const Game& g, int round, DealVariant variant) override;
  void cardPlayed(const Game& g, Player player, const Card& card, std::string_view rule) override;
  void cardDrawn(const Game& g, Player player, DrawReason reason, const Card& card) override;
  void zokCalled(const Game& g, Player player) override;
  void colorChosen(const Game& g, Player player, int color) override;
  void roundEnded(const Game& g, Player winner, int points) override;
};

}  // namespace zok
