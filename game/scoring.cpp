/*
 * Settles a finished round or an abandoned match on the GameState, calling the presenter between
 * the steps. roundEnd charges the loser for the cards still in hand, so points count against a
 * player and reaching scoreLimit loses the match. The pending penalty is drawn before handPoints
 * runs, because those cards are charged too. A new deck is built only while both totals are below
 * the limit; escapeEnding counts nothing.
 */
#include "game/scoring.hpp"

#include "game/deck.hpp"
#include "game/hand_order.hpp"
#include "game/rules.hpp"

namespace zok {
namespace {

std::int16_t& pointsOf(GameState& s, Player player) {
  return player == Player::Human ? s.humanPoints : s.compPoints;
}

std::int16_t& gamesWonBy(GameState& s, Player player) {
  return player == Player::Human ? s.humanGamesWon : s.compGamesWon;
}

// The loser takes what a penalty card laid at the end still asks for.
void loserDrawsPending(Game& g, Player loser, RoundEndPresenter& presenter) {
  if (g.s.pendingDraw <= 0) return;
  // A draw skipped for want of cards still uses up one pass, so the loop ends even with nothing
  // left to take.
  for (int i = g.s.pendingDraw; i > 0; --i) {
    drawFromStack(g, loser, DrawReason::Penalty, presenter.penaltyDraw(loser));
  }
  if (loser == Player::Human) {
    sortHand(g.s.humanHand, g.s.humanCount);
    presenter.humanHandRedrawn(g);
  }
}

bool hiddenCardsLeft(const GameState& s) {
  return !s.openCards && s.compCount > 0;
}

void clearPenaltyChain(GameState& s) {
  s.pendingDraw = 0;
  s.plusTwoOnHuman = s.plusFourOnHuman = s.plusTwoOnComp = s.plusFourOnComp = false;
}

}  // namespace

bool matchDecided(const GameState& s) {
  return s.humanPoints >= scoreLimit || s.compPoints >= scoreLimit;
}

std::optional<Player> matchLoser(const GameState& s) {
  if (s.humanPoints >= scoreLimit) return Player::Human;
  if (s.compPoints >= scoreLimit) return Player::Computer;
  return std::nullopt;
}

AfterRoundEnd roundEnd(Game& g, RoundEndPresenter& presenter) {
  GameState& s = g.s;
  presenter.roundEnding(g);
  // With both hands still holding cards there is no winner to find, and the human is taken as the
  // winner.
  const Player winner = roundWinner(s).value_or(Player::Human);
  const Player loser = opponentOf(winner);
  ++gamesWonBy(s, winner);
  presenter.winnerMelody(g, winner);
  loserDrawsPending(g, loser, presenter);
  const int points = handPoints(s, loser);
  pointsOf(s, loser) = static_cast<std::int16_t>(pointsOf(s, loser) + points);
  g.events.roundEnded(g, winner, points);
  presenter.positionShown(g);
  if (hiddenCardsLeft(s)) presenter.computerCardsRevealed(g, RevealPacing::Retrace);
  // A decided match returns here, before the penalty chain is cleared and the deck rebuilt, so
  // pendingDraw keeps its value.
  if (matchDecided(s)) {
    g.events.matchEnded(g, false);
    return AfterRoundEnd::MatchOver;
  }
  presenter.waitForPlayer(g);
  clearPenaltyChain(s);
  presenter.nextRoundScreenCleared(g);
  buildDeck(g, presenter);
  return AfterRoundEnd::NextRound;
}

void escapeEnding(Game& g, RoundEndPresenter& presenter) {
  presenter.positionShown(g);
  if (hiddenCardsLeft(g.s)) presenter.computerCardsRevealed(g, RevealPacing::Clock);
  presenter.escapeMelody(g);
  presenter.waitForPlayer(g);
  // Set before the event, so that its receiver already finds the match marked as aborted.
  g.s.matchAborted = true;
  g.events.matchEnded(g, true);
}

}  // namespace zok
