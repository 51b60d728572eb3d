#pragma once
// The end of a round and of a match: the loser of the round draws what it
// still owes and is charged the points of its cards, the rounds won are
// counted, and whoever first reaches scoreLimit loses the match. The Escape
// key leaves a match early. roundEnd and escapeEnding do the model's work
// themselves and call a RoundEndPresenter where the table takes its turn
// (the penalty draws show themselves through the draw presenters it gives).
//
// Order of a round end, with the presenter's calls marked ->:
//   -> roundEnding                  pointer hidden
//   winner's rounds won + 1         -> winnerMelody(winner)
//   the loser draws pendingDraw     each card shown by penaltyDraw(loser)
//     (the human's hand sorted)     -> humanHandRedrawn
//   the loser's points + its cards  (reported: roundEnded)
//   -> positionShown
//   Profi, computer holds cards     -> computerCardsRevealed(Retrace)
//   a total reached scoreLimit: the match is over (reported: matchEnded)
//   -> waitForPlayer                keys discarded, the blinking prompt
//   pendingDraw and the penalty flags 0
//   -> nextRoundScreenCleared, then buildDeck
//
// The Escape ending: -> positionShown; Profi, computer holds cards
// -> computerCardsRevealed(Clock); -> escapeMelody; -> waitForPlayer;
// matchAborted set (reported: matchEnded, escaped).
#include <optional>

#include "game/deck.hpp"
#include "game/game.hpp"
#include "game/stack_draw.hpp"

namespace zok {

enum class RevealPacing {
  Retrace,  // round end: a retrace wait before each put of a turn-over frame
  Clock,    // Escape ending: a clock wait of 0.05 s between the two puts
};

// The new deck of the next round shows itself through the StackPresenter
// this is.
class RoundEndPresenter : public StackPresenter {
 public:
  virtual void roundEnding(Game&) {}
  // The round's winner has been counted; the melody of that player's win.
  virtual void winnerMelody(Game&, Player /*winner*/) {}
  // What shows the loser's draws of the pending penalty.
  virtual DrawPresenter& penaltyDraw(Player loser) = 0;
  // The human has drawn its penalty and the hand is sorted: it is drawn again.
  virtual void humanHandRedrawn(Game&) {}
  // The points and the rounds won of both players in the status panel.
  virtual void positionShown(Game&) {}
  // The computer's cards turn face up (level Profi, cards left in its hand).
  virtual void computerCardsRevealed(Game&, RevealPacing) {}
  virtual void escapeMelody(Game&) {}
  // Waiting keys discarded; the prompt blinks until a key or a mouse button.
  virtual void waitForPlayer(Game&) {}
  virtual void nextRoundScreenCleared(Game&) {}
};

enum class AfterRoundEnd {
  NextRound,  // buildDeck has run: the next round can be dealt
  MatchOver,  // a total has reached scoreLimit
};

// Entered when a hand is empty.
AfterRoundEnd roundEnd(Game& g, RoundEndPresenter& presenter);

// Entered on the Escape key during the human's turn; leaves matchAborted set.
void escapeEnding(Game& g, RoundEndPresenter& presenter);

// Whether either total has reached scoreLimit.
bool matchDecided(const GameState& s);

// The player who lost the match (the one at scoreLimit or above), if any.
std::optional<Player> matchLoser(const GameState& s);

}  // namespace zok
