#pragma once
// The computer's procedures decide and change the GameState themselves; what
// the player sees and hears of them happens at fixed points, through a
// ComputerPresenter. The table implements it; zok-ai and the tests use the
// silent one (this class itself: every call does nothing).
//
// Each call is made right after (or, where said, before) the state change it
// shows, so the presenter reads what it needs from the state.
#include <string_view>

#include "game/deck.hpp"
#include "game/game.hpp"

namespace zok {

// The stack's own calls (its picture, counter and a refill's shuffle) come
// through the StackPresenter this is.
class ComputerPresenter : public StackPresenter {
 public:
  ~ComputerPresenter() override = default;

  // --- The move (computerMove, compPlayCard, compEndMove) ---------------------

  // A move starts: the pointer goes to (320, 350).
  virtual void moveStarted(Game&) {}
  // The remark that goes with a penalty answer, five times blinking in the
  // message row at that column with its tones and waits.
  virtual void taunted(Game&, std::string_view /*message*/, int /*column*/) {}
  // The tune of every card the computer lays (melody-gated).
  virtual void playTune(Game&) {}
  // The card at hand position p is about to be laid: pointer hidden, the row
  // redrawn with it lowered, then its face shown (0.5 s at Anfänger, the
  // turn-over at Profi).
  virtual void cardLowered(Game&, int /*p*/) {}
  // The computer presses the ZOK button itself (a hand of two).
  virtual void zokCalled(Game&) {}
  // The card at hand position p (still in the hand) flies from its lowered
  // place to the pile, which empties the colour box.
  virtual void cardFlownToPile(Game&, int /*p*/) {}
  // The tune after a PlusTwo or PlusFour was laid (melody-gated).
  virtual void penaltyTune(Game&, std::int16_t /*value*/) {}
  // The computer's hand at rest: laid out for compCount, (4, 20)-(635, 130)
  // cleared, every card at y = 20 (after a card was laid, at the hand-over,
  // and for drawCompHand after its reordering).
  virtual void handRedrawn(Game&) {}
  virtual void pointerShown(Game&) {}
  virtual void pointerHidden(Game&) {}
  // The turn is handed over by a pass or after penalty cards: the falling
  // tones (melody-gated).
  virtual void passToned(Game&) {}
  // turnOwner is 2: the arrow turns from the computer to the human.
  virtual void arrowTurned(Game&) {}

  // --- Colour choice and tactics -------------------------------------------

  // requestedColor and requestedScreenColor hold the choice: pointer hidden,
  // the indicator blinks three times and stays filled, pointer shown.
  virtual void colorBlinked(Game&) {}
  // One pass of replayTactic is done and drawn: the system beep (it sounds
  // with melodies off too).
  virtual void replayTacticBeeped(Game&) {}
  // A chain planner completed a chain: the four rising sweeps (melody-gated).
  virtual void chainCompleted(Game&) {}

  // --- The computer's draw (compDrawCard) --------------------------------------

  // The stack card twitches towards the turn-up place.
  virtual void stackTwitched(Game&) {}
  // The drawn card (the last of compHand) flies from the stack into the free
  // place at the end of the redrawn row; at Anfänger its face stays 0.3 s.
  virtual void drawnCardFlown(Game&) {}

  // A presenter that shows nothing.
  static ComputerPresenter& silent();
};

// Where planFullChain takes its number of rounds from.
class ChainRounds {
 public:
  virtual ~ChainRounds() = default;
  virtual int rounds(Game& g, int cardCount) = 0;
};

// The game's: R = 2n + INT(randomUnit(-clockSeconds) * n) + 1, reseeding the
// game's one random generator from the clock (every later random number of
// the game comes from the new sequence).
class ReseededRounds : public ChainRounds {
 public:
  int rounds(Game& g, int cardCount) override;
  static ReseededRounds& instance();
};

// A number of rounds given from outside, so that a position has one answer.
class FixedRounds : public ChainRounds {
 public:
  explicit FixedRounds(int rounds) : rounds_(rounds) {}
  int rounds(Game&, int) override { return rounds_; }

 private:
  int rounds_;
};

// What the computer's procedures need besides the game.
struct Opponent {
  ComputerPresenter& show;
  ChainRounds& rounds;
};

}  // namespace zok
