#include "flow/autoplay_moves.hpp"

#include <vector>

#include "game/rules.hpp"

namespace zok {
namespace {

struct Options {
  std::vector<int> layable;  // cards the game would lay now
  std::vector<int> illegal;  // cards that do not match the pile
};

Options cardsInHand(const GameState& s) {
  Options options;
  for (int i = 1; i <= s.humanCount; ++i) {
    const Card& c = s.humanHand[i];
    if (!isLegalPlay(s, c)) {
      options.illegal.push_back(i);
    } else if (!refusedWhileAnswering(s, c)) {
      options.layable.push_back(i);
    }
  }
  return options;
}

bool isPenaltyCard(const Card& c) {
  return c.value == CardValue::PlusTwo || c.value == CardValue::PlusFour;
}

int othersOfColor(const GameState& s, const Card& c) {
  int count = -1;
  for (int i = 1; i <= s.humanCount; ++i)
    count += static_cast<int>(s.humanHand[i].color == c.color);
  return count;
}

// Sheds the costly coloured cards first, best of the colour the hand holds
// most of (the next cards then fit the pile), and keeps the wild cards for
// when nothing else fits; a Stop or SideChange comes first when more cards
// follow it; against an opponent about to finish, penalty cards first.
int worth(const GameState& s, const Card& c) {
  if (s.compCount <= 2 && isPenaltyCard(c)) return 200 + cardPoints(c.value);
  if (c.value == CardValue::ColorChange) return 1;
  if (c.value == CardValue::PlusFour) return 2;
  int points = cardPoints(c.value) + 10 * othersOfColor(s, c);
  if (isReplayCard(c) && othersOfColor(s, c) > 0) points += 40;
  return points;
}

int bestCard(const GameState& s, const std::vector<int>& cards) {
  int best = cards.front();
  for (int i : cards) {
    if (worth(s, s.humanHand[i]) > worth(s, s.humanHand[best])) best = i;
  }
  return best;
}

Move aimAt(Aim aim, int card = 0) {
  return {aim, card};
}

// Weiter and the stack draw (or take the penalty) alike; people use both.
Move drawSomewhere(PlayerDice& dice) {
  return aimAt(dice.chance(0.5) ? Aim::Weiter : Aim::Stack);
}

// The second-to-last card is laid after the call, unless the player forgets.
bool wantsZokFirst(const GameState& s, TurnMemory& memory, const Habits& habits, PlayerDice& dice) {
  if (s.humanCount != 2 || s.zokCalled) return false;
  if (memory.handCountSeen != s.humanCount) {
    memory.handCountSeen = s.humanCount;
    memory.forgetsZokNow = dice.chance(habits.forgetsZok);
    memory.zokTried = false;
  }
  // One press is enough; the card follows whether or not it was taken.
  if (memory.forgetsZokNow || memory.zokTried) return false;
  memory.zokTried = true;
  return true;
}

Move layOrCall(const GameState& s, const std::vector<int>& cards, TurnMemory& memory,
               const Habits& habits, PlayerDice& dice) {
  if (wantsZokFirst(s, memory, habits, dice)) return aimAt(Aim::Zok);
  return aimAt(Aim::Card, bestCard(s, cards));
}

}  // namespace

double PlayerDice::unit() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

int PlayerDice::below(int n) {
  return n <= 1 ? 0 : static_cast<int>(unit() * n);
}

Move chooseMove(const GameState& s, TurnMemory& memory, const Habits& habits, PlayerDice& dice) {
  if (dice.chance(habits.pressesEscape)) return aimAt(Aim::Escape);
  if (dice.chance(habits.idles)) return aimAt(Aim::Idle);
  const Options options = cardsInHand(s);
  if (s.humanMayAnswer) {
    if (options.layable.empty() || dice.chance(habits.takesAnswerable)) return drawSomewhere(dice);
    return layOrCall(s, options.layable, memory, habits, dice);
  }
  if (s.humanCount > 2 && dice.chance(habits.zokTooEarly)) return aimAt(Aim::Zok);
  if (!options.illegal.empty() && dice.chance(habits.illegalClick)) {
    return aimAt(Aim::Card, options.illegal[dice.below(static_cast<int>(options.illegal.size()))]);
  }
  // With nothing to lay the game draws, or passes, by itself.
  if (options.layable.empty()) return aimAt(Aim::Wait);
  if (!s.humanHasDrawn && dice.chance(habits.drawsInstead)) return drawSomewhere(dice);
  if (s.humanHasDrawn && dice.chance(habits.passesAfterDraw)) return aimAt(Aim::Weiter);
  return layOrCall(s, options.layable, memory, habits, dice);
}

std::int16_t wantedColor(const GameState& s) {
  return mostFrequentColor(s.humanHand, s.humanCount);
}

}  // namespace zok
