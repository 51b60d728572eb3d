#pragma once
// What the built-in player does in its turn, decided from what it sees of the
// table (its hand, the pile, the colour asked for, what it did in this turn):
// mostly the sensible move, now and then one of the slips people make.
#include <cstdint>

#include "game/game_state.hpp"

namespace zok {

// A small random generator of the player's own (splitmix64), so that a run
// repeats exactly for the same seed.
class PlayerDice {
 public:
  explicit PlayerDice(std::uint64_t seed) : state_(seed) {}
  // A number in [0, 1).
  double unit();
  // True with the given chance.
  bool chance(double p) { return unit() < p; }
  // A whole number in [0, n).
  int below(int n);

 private:
  std::uint64_t state_;
};

// How often the player slips, each a chance per decision where it can happen.
struct Habits {
  double forgetsZok = 0.15;       // lays the second-to-last card without the call
  double zokTooEarly = 0.02;      // presses ZOK with more than two cards
  double illegalClick = 0.03;     // clicks a card that does not match
  double drawsInstead = 0.04;     // draws although a card could be laid
  double passesAfterDraw = 0.04;  // passes after a draw although it could lay
  double takesAnswerable = 0.15;  // takes a penalty it could answer
  double idles = 0.008;           // leaves the mouse alone for more than 30 s
  double pressesEscape = 0;       // leaves the match (only when asked to)
};

enum class Aim {
  Wait,    // nothing to do: the game draws or passes by itself
  Card,    // click hand card `card`
  Weiter,  // the Weiter button
  Stack,   // the draw stack
  Zok,     // the ZOK button
  Escape,  // the Escape key
  Idle,    // leave the mouse alone past the idle time
};

struct Move {
  Aim aim = Aim::Wait;
  int card = 0;
};

// What the player remembers of its turn (forgotten when the turn passes).
struct TurnMemory {
  int handCountSeen = -1;      // the hand count when the ZOK question was last decided
  bool forgetsZokNow = false;  // decided to lay the second-to-last card without the call
  bool zokTried = false;       // pressed ZOK at this hand count already
};

// The move for the human's hand in s, while the game waits for it.
Move chooseMove(const GameState& s, TurnMemory& memory, const Habits& habits, PlayerDice& dice);

// The colour the player asks for with a wild card: its hand's most frequent.
std::int16_t wantedColor(const GameState& s);

}  // namespace zok
