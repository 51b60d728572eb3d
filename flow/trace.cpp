/*
 * Turns game events into lines of text. Each event method puts together the event's name and
 * fields and hands them to line, which adds the time in front and the four counts behind, then
 * flushes. A failed write does not stop the game: its cause is kept for writeFault, to be asked
 * for when the run is over.
 */
#include "flow/trace.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/game.hpp"
#include "game/scoring.hpp"

namespace zok {
namespace {

std::string playerName(Player player) {
  return player == Player::Human ? "human" : "computer";
}

std::string reasonName(DrawReason reason) {
  switch (reason) {
    case DrawReason::Move:
      return "move";
    case DrawReason::Penalty:
      return "penalty";
    case DrawReason::ZokPenalty:
      return "zok-penalty";
    case DrawReason::Automatic:
      return "automatic";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Hands are counted from 1, so index 0 is not read. Each card brings its own leading space: 10/1
// and 3/1 give " 10/1 3/1", and an empty hand gives nothing.
std::string handCards(const CardList& hand, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += " " + traceCard(hand[i]);
  return text;
}

std::string totals(const GameState& s) {
  return std::to_string(s.humanPoints) + " " + std::to_string(s.compPoints);
}

}  // namespace

std::string traceCard(const Card& c) {
  return std::to_string(c.value) + "/" + std::to_string(c.color);
}

void TraceWriter::line(const Game& g, const std::string& event) {
  const GameState& s = g.s;
  char time[32];
  std::snprintf(time, sizeof time, "%.3f ", g.p.host.now());
  out_ << time << event << ' ' << s.deckCount << ' ' << s.compCount << ' ' << s.humanCount << ' '
       << s.pileCount << '\n';
  // Each line as it happens, for whoever follows the file while the game
  // runs (and for what a killed program leaves).
  out_.flush();
  // A failed stream stays failed, so every later line gets here too; the test for an empty text
  // keeps the first cause. errno is read at once, before another call can change it.
  if (!out_ && writeFault_.empty()) writeFault_ = std::strerror(errno);
}

void TraceWriter::roundStarted(const Game& g, int round, DealVariant variant) {
  const GameState& s = g.s;
  line(g, "round-start " + std::to_string(round) +
              (variant == DealVariant::HumanBegins ? " H " : " C ") + traceCard(topCard(s)) +
              " human:" + handCards(s.humanHand, s.humanCount) +
              " computer:" + handCards(s.compHand, s.compCount));
}

void TraceWriter::cardPlayed(const Game& g, Player player, const Card& card,
                             std::string_view rule) {
  std::string event = "play " + playerName(player) + " " + traceCard(card);
  // Without a rule the field is left out altogether, so a reader of the trace has to find the
  // counts from the end of the line.
  if (!rule.empty()) event += " " + std::string(rule);
  line(g, event);
}

void TraceWriter::cardDrawn(const Game& g, Player player, DrawReason reason, const Card& card) {
  line(g, "draw " + playerName(player) + " " + reasonName(reason) + " " + traceCard(card));
}

void TraceWriter::zokCalled(const Game& g, Player player) {
  line(g, "zok " + playerName(player));
}

void TraceWriter::colorChosen(const Game& g, Player player, int color) {
  line(g, "color " + playerName(player) + " " + std::to_string(color));
}

void TraceWriter::stackRefilled(const Game& g, int cards) {
  line(g, "refill " + std::to_string(cards));
}

void TraceWriter::roundEnded(const Game& g, Player winner, int points) {
  line(g, "round-end " + playerName(winner) + " " + std::to_string(points) + " " + totals(g.s));
}

void TraceWriter::matchEnded(const Game& g, bool escaped) {
  const GameState& s = g.s;
  std::string winner = "escape";
  // The winner is worked out from the loser: a human who lost gives "computer", and so does a
  // match for which no loser is named.
  if (!escaped) winner = playerName(opponentOf(matchLoser(s).value_or(Player::Human)));
  line(g, "match-end " + winner + " " + totals(s) + " " + std::to_string(s.humanGamesWon) + " " +
              std::to_string(s.compGamesWon));
}

}  // namespace zok
