#pragma once
// The human's turn as the model: the rules of one pass, offered as the moves
// that a person's input becomes. A click and a key press give the same move;
// whoever reads the input (the pass loop) calls them in the order of a pass:
//   startPass            the pending penalty, drawn at once without an
//                        answer card (then the pass goes on with finishPass)
//   humanLaysCard        a card of the hand, laid if legal (refused while
//                        a penalty can be answered with another card);
//   humanChoosesColor    the colour for the wild card just laid
//   humanCallsZok, humanPressesWeiter, humanDrawsFromStack   the buttons
//   finishPass           the automatic draw and pass, the hand-over, the
//                        round end
// The moves change the GameState and show themselves through a
// HumanTurnPresenter; the table implements it, the tests pass a silent or a
// recording one. The presenter's draw calls (those of DrawPresenter) show each
// card drawn for the human.
#include <cstdint>

#include "game/events.hpp"
#include "game/game.hpp"
#include "game/stack_draw.hpp"

namespace zok {

// Each call is made right after (or, where said, before) the state change it
// shows, so the presenter reads what it needs from the state.
class HumanTurnPresenter : public DrawPresenter {
 public:
  // The hand has been sorted: laid out for humanCount and its row drawn at
  // rest (pointer hidden meanwhile).
  virtual void handRedrawn(Game&) {}
  virtual void pointerShown(Game&) {}
  // The pointer is over hand card k (1-based), another than the last one
  // shown: the card enlarged in the magnifier box (pointer hidden meanwhile).
  virtual void cardMagnified(Game&, int /*k*/) {}
  // The pointer has left the hand: the magnifier box emptied.
  virtual void magnifierCleared(Game&) {}
  // A card of the hand was chosen, legal or not: the touch tone.
  virtual void cardTouched(Game&) {}
  // Hand card i is about to be laid: pointer hidden, the magnifier box
  // emptied, the melody of a card laid, the row drawn with the card lifted.
  virtual void cardLifted(Game&, int /*i*/) {}
  // The lifted card i does not answer the pending penalty: the refusal
  // melody (the hand is redrawn after it).
  virtual void cardRefused(Game&, int /*i*/) {}
  // Hand card i (still in the hand) flies from its lifted place to the pile,
  // which empties the colour box.
  virtual void cardFlownToPile(Game&, int /*i*/) {}
  // The card just laid leaves one card without the ZOK call: the siren and
  // the blinking button; the pointer stays hidden for the penalty draw.
  virtual void zokPenaltyShown(Game&) {}
  // The ZOK button pressed with more than two cards: the refusal message.
  virtual void zokTooEarly(Game&) {}
  // The ZOK call is accepted (zokCalled is set): the button blinks.
  virtual void zokAccepted(Game&) {}
  // The turn is passed with the Weiter button: the pass tone.
  virtual void passToned(Game&) {}
  // A draw of the human's own is about to be made: from the stack after a
  // Stop or SideChange, or an ordinary one (also the automatic draw).
  enum class DrawCue { AfterReplayCard, Ordinary };
  virtual void drawCued(Game&, DrawCue) {}
  // The turn has been handed to the computer (the human's flags cleared): the
  // magnifier emptied, the arrow turned from the human to the computer.
  virtual void turnHandedOver(Game&) {}

  // A presenter that shows nothing.
  static HumanTurnPresenter& silent();
};

// How a pass of the human's turn ends.
enum class PassEnd {
  Dispatch,  // the pass is over; the turn dispatch runs the next one
  HandOver,  // humanTurnOver: the turn goes to the computer
  RoundEnd,  // a hand is empty
  Escape,    // the Escape key: the match is left
};

// The start of a pass: penalty flags laid by the human are cleared; a pending penalty that the
// hand cannot answer is drawn, the hand redrawn, and the turn is over (true:
// the pass goes on with finishPass). With an answer card humanMayAnswer is
// set.
bool startPass(Game& g, HumanTurnPresenter& show);

// How laying card i went.
enum class LaidCard {
  Illegal,      // the card does not go on the pile: only the touch tone
  Refused,      // it does not answer the pending penalty: lifted, refused,
                // the hand redrawn; the pass goes back to the pointer
  Laid,         // on the pile with its effect, the hand redrawn
  AwaitsColor,  // a wild card on the pile: humanChoosesColor follows
};
// Card i (1..humanCount) of the human's hand is chosen.
LaidCard humanLaysCard(Game& g, HumanTurnPresenter& show, int i);
// The colour 1-4 for the wild card i that humanLaysCard put on the pile:
// requestedColor and the top card's colour, then the card leaves the hand
// as after Laid.
void humanChoosesColor(Game& g, HumanTurnPresenter& show, int i, std::int16_t color);

// The buttons, each only while humanTurnOver is not set (the caller checks).
// The ZOK button: the call accepted, refused as too early, or nothing.
void humanCallsZok(Game& g, HumanTurnPresenter& show);
enum class AfterWeiter { DrawStack, EndOfPass };
// The Weiter button: the penalty taken, the one draw after a Stop or
// SideChange, the pass after a draw, or the draw of one card. After a draw
// of one card the draw stack's turn follows in the same pass.
AfterWeiter humanPressesWeiter(Game& g, HumanTurnPresenter& show);
// The draw stack: the penalty taken, or a card drawn unless drawn already.
void humanDrawsFromStack(Game& g, HumanTurnPresenter& show);

// The end of a pass: RoundEnd with the human's hand empty, HandOver when the turn is
// over (after a forced draw after a Stop or SideChange, or a pass when
// nothing fits), else Dispatch after the automatic draw of a hand with
// nothing to lay. The Escape key, the idle effect and the computer's empty
// hand are the pass loop's.
PassEnd finishPass(Game& g, HumanTurnPresenter& show);

// The hand-over to the computer: the human's turn flags and the magnifier's
// bookkeeping cleared, then shown.
void handOverToComputer(Game& g, HumanTurnPresenter& show);

// The human's draw of one card: drawFromStack shown by the presenter.
void humanDrawCard(Game& g, HumanTurnPresenter& show, DrawReason reason);

// The hand card whose visible strip holds x (1-based), or 0: card i answers
// from humanHandX + humanHandPitch * (i - 1) (exclusive; card 1 inclusive) to
// humanHandX + humanHandPitch * i (inclusive), so the rightmost card only to
// its leftmost strip of that width.
int humanCardAt(const GameState& s, int x);

}  // namespace zok
