/*
 * Both recorders go into one computer move, RecordingPresenter as its presenter and EventLog as
 * the game's listener, so a test can compare what was shown with what was reported. They add to
 * their lists and clear nothing, so several moves in one test pile up.
 */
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

// Each override passes its own name to note, which keeps the order in calls and the totals in
// counts.
class RecordingPresenter : public ComputerPresenter {
 public:
  void moveStarted(Game&) override { note("moveStarted"); }
  void taunted(Game&, std::string_view message, int column) override {
    note("taunted");
    taunts.emplace_back(message, column);
  }
  void cardLowered(Game& g, int p) override {
    note("cardLowered");
    // The card is read from the hand and judged by the state at this moment, so the call has to
    // come while the card is still at position p and the pile does not yet hold it.
    const Card& c = g.s.compHand[p];
    if (!isLegalPlay(g.s, c)) illegal.push_back(c);
  }
  void zokCalled(Game&) override { note("zokCalled"); }
  void cardFlownToPile(Game&, int) override { note("cardFlownToPile"); }
  void penaltyTune(Game&, std::int16_t) override { note("penaltyTune"); }
  void handRedrawn(Game&) override { note("handRedrawn"); }
  void passToned(Game&) override { note("passToned"); }
  void arrowTurned(Game&) override { note("arrowTurned"); }
  void colorBlinked(Game&) override { note("colorBlinked"); }
  void replayTacticBeeped(Game&) override { note("replayTacticBeeped"); }
  void chainCompleted(Game&) override { note("chainCompleted"); }
  void stackTwitched(Game&) override { note("stackTwitched"); }
  void drawnCardFlown(Game&) override { note("drawnCardFlown"); }

  // A name that was not noted gives 0, and so does a misspelt one. Looking it up with find adds no
  // entry, which a const method could not do.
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

// The rule arrives as a view and is copied, so the entry does not depend on the caller's text.
struct Played {
  Card card;
  std::string rule;
};

// Events of the human are dropped: the lists and the ZOK count hold the computer's part alone.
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

}  // namespace zok::test
