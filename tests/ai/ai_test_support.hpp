#pragma once
// The opponent's tests: a presenter that notes what it is asked to show and
// checks every card laid for legality, a follower of the game's events, and
// the 108 cards of a position.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ai/computer_presenter.hpp"
#include "game/deck.hpp"
#include "game/events.hpp"
#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {

// Cards in test messages as [value, colour].
inline void PrintTo(const Card& c, std::ostream* os) {
  *os << "[" << c.value << ", " << c.color << "]";
}

}  // namespace zok

namespace zok::test {

class RecordingPresenter : public ComputerPresenter {
 public:
  void moveStarted(Game&) override { note("moveStarted"); }
  void taunted(Game&, std::string_view message, int column) override {
    note("taunted");
    taunts.emplace_back(message, column);
  }
  void cardLowered(Game& g) override {
    note("cardLowered");
    const Card& c = g.s.compHand[g.s.chosenCard];
    if (!isLegalPlay(g.s, c)) illegal.push_back(c);
  }
  void zokCalled(Game&) override { note("zokCalled"); }
  void cardFlownToPile(Game&) override { note("cardFlownToPile"); }
  void penaltyTune(Game&, std::int16_t) override { note("penaltyTune"); }
  void handRedrawn(Game&) override { note("handRedrawn"); }
  void passToned(Game&) override { note("passToned"); }
  void arrowTurned(Game&) override { note("arrowTurned"); }
  void colorBlinked(Game&) override { note("colorBlinked"); }
  void replayTacticBeeped(Game&) override { note("replayTacticBeeped"); }
  void chainCompleted(Game&) override { note("chainCompleted"); }
  void stackTwitched(Game&) override { note("stackTwitched"); }
  void drawnCardFlown(Game&) override { note("drawnCardFlown"); }

  int count(const std::string& call) const {
    const auto it = counts.find(call);
    return it == counts.end() ? 0 : it->second;
  }

  std::vector<std::string> calls;
  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, int>> taunts;
  std::vector<Card> illegal;  // cards laid that the rules would not allow

 private:
  void note(const std::string& call) {
    calls.push_back(call);
    ++counts[call];
  }
};

struct Played {
  Card card;
  std::string rule;
};

class EventLog : public GameEvents {
 public:
  void cardPlayed(const Game&, Player player, const Card& c, std::string_view rule) override {
    if (player == Player::Computer) played.push_back({c, std::string(rule)});
  }
  void cardDrawn(const Game&, Player player, DrawReason reason, const Card& c) override {
    if (player == Player::Computer) drawn.emplace_back(reason, c);
  }
  void zokCalled(const Game&, Player player) override {
    if (player == Player::Computer) ++zokCalls;
  }
  void colorChosen(const Game&, Player player, int color) override {
    if (player == Player::Computer) colors.push_back(color);
  }

  std::vector<Played> played;
  std::vector<std::pair<DrawReason, Card>> drawn;
  int zokCalls = 0;
  std::vector<int> colors;
};

// What a card is in the deck's count: a wild card by its value alone (it may
// carry a chosen colour), every other card by value and colour.
inline std::pair<int, int> kindOf(const Card& c) {
  return {c.value, isWildCard(c) ? 0 : c.color};
}

inline std::map<std::pair<int, int>, int> kindsIn(const GameState& s) {
  std::map<std::pair<int, int>, int> kinds;
  auto add = [&](const CardList& list, int count) {
    for (int i = 1; i <= count; ++i) ++kinds[kindOf(list[i])];
  };
  add(s.deck, s.deckCount);
  add(s.compHand, s.compCount);
  add(s.humanHand, s.humanCount);
  add(s.pile, s.pileCount);
  return kinds;
}

// Every card of the deck is somewhere, exactly once.
inline void expectAll108Cards(const GameState& s) {
  EXPECT_EQ(s.deckCount + s.compCount + s.humanCount + s.pileCount, kDeckSize);
  GameState full;
  fillStackFromTables(full);
  EXPECT_EQ(kindsIn(s), kindsIn(full));
}

// The stack gets the cards of the deck that are in no hand and not on the pile.
inline void stackTheRest(GameState& s) {
  GameState full;
  fillStackFromTables(full);
  auto missing = kindsIn(full);
  GameState placed = s;
  placed.deckCount = 0;
  for (const auto& [kind, n] : kindsIn(placed)) missing[kind] -= n;
  s.deckCount = 0;
  for (int i = 1; i <= full.deckCount; ++i) {
    int& left = missing[kindOf(full.deck[i])];
    if (left > 0) {
      --left;
      s.deck[++s.deckCount] = full.deck[i];
    }
  }
}

}  // namespace zok::test
