#pragma once
// The trace of a run: one line per game event, from which every hand can be
// followed card by card. Each line holds the host time in seconds (virtual
// when headless), the event's name and fields, and at its end the counts
// "stack computer human pile", which always add up to 108:
//   12.345 round-start 1 H 5/2 human: 10/1 3/1 ... computer: 7/4 ... 93 7 7 1
//   13.002 play human 10/1 93 7 6 2
//   20.410 play computer 3/1 rule-name 93 6 6 3
//   21.700 draw human move 8/3 92 6 7 3
//   22.004 zok human 92 6 2 14
//   22.500 color human 3 92 6 1 15
//   30.000 refill 40 40 30 37 1
//   40.100 round-end human 312 0 312 93 7 0 8
//   40.200 match-end human 0 312 1 0 93 7 0 8
// Cards are value/colour with the numbers of the card tables; a wild card
// that carries a chosen colour shows that colour.
#include <ostream>
#include <string>

#include "game/events.hpp"

namespace zok {

// "value/colour".
std::string traceCard(const Card& c);

class TraceWriter : public GameEvents {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  void roundStarted(const Game& g, int round, DealVariant variant) override;
  void cardPlayed(const Game& g, Player player, const Card& card, std::string_view rule) override;
  void cardDrawn(const Game& g, Player player, DrawReason reason, const Card& card) override;
  void zokCalled(const Game& g, Player player) override;
  void colorChosen(const Game& g, Player player, int color) override;
  void stackRefilled(const Game& g, int cards) override;
  void roundEnded(const Game& g, Player winner, int points) override;
  void matchEnded(const Game& g, bool escaped) override;

  // Why a line could not be written (the system's words for the first
  // failed write), or "" while every line went out.
  const std::string& writeFault() const { return writeFault_; }

 private:
  // Writes the time, the event and its fields, the four counts and the line end.
  void line(const Game& g, const std::string& event);

  std::ostream& out_;
  std::string writeFault_;
};

}  // namespace zok
