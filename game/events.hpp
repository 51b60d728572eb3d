#pragma once
// The game's events, for whoever follows a match from outside (the trace of a
// run, the tests): every card laid or drawn, every call and colour, the
// refills, the ends of rounds and of the match. The procedures that change
// the state report them right after the change; following them changes
// nothing in the game. Every call has a default that does nothing.
#include <string_view>

#include "game/game_state.hpp"

namespace zok {

struct Game;

// Why a card was drawn.
enum class DrawReason {
  Move,        // an ordinary draw of a move (the player's own choice, or the computer's)
  Penalty,     // the cards owed by a PlusTwo or PlusFour chain
  ZokPenalty,  // the three cards of a missed ZOK call
  Automatic,   // drawn for the human, who had nothing to lay
};

class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // The round is dealt (hands, pile and stack as the deal left them, the
  // first card's effect applied). round counts from 1 in a match.
  virtual void roundStarted(const Game&, int /*round*/, DealVariant) {}
  // The card has left the player's hand and lies on the pile. rule names
  // what made the computer choose it (empty for the human).
  virtual void cardPlayed(const Game&, Player, const Card&, std::string_view /*rule*/) {}
  // The card has been added to the player's hand.
  virtual void cardDrawn(const Game&, Player, DrawReason, const Card&) {}
  // The player called ZOK (the human's accepted press, the computer's own call).
  virtual void zokCalled(const Game&, Player) {}
  // The player chose the colour for the wild card on top of the pile.
  virtual void colorChosen(const Game&, Player, int /*color*/) {}
  // The pile but its top card became a new stack of that many cards.
  virtual void stackRefilled(const Game&, int /*cards*/) {}
  // The round is scored: the loser was charged that many points.
  virtual void roundEnded(const Game&, Player /*winner*/, int /*points*/) {}
  // The match is over: someone reached the limit, or it was left with Escape.
  virtual void matchEnded(const Game&, bool /*escaped*/) {}

  // An instance that follows nothing.
  static GameEvents& none();
};

}  // namespace zok
