#pragma once
// The draw stack: building it from the card tables, shuffling it, turning the
// pile back into a stack, and the stack's side of every draw. What the
// stack shows of it goes through a StackPresenter.
#include "game/game.hpp"

namespace zok {

// Each call is made right after the state change it shows, but where said.
class StackPresenter {
 public:
  virtual ~StackPresenter() = default;

  // A new deck: the screen is cleared before the shuffle.
  virtual void deckScreenCleared(Game&) {}
  // The shuffle is about to begin ("Ich mische die Karten ...." in the
  // message row) and has ended (the message blanked).
  virtual void shuffleBegan(Game&) {}
  virtual void shuffleEnded(Game&) {}
  // The stack picture is back on the table (the shuffle after stackEmptied),
  // or is about to be taken off for the last card's draw.
  virtual void stackPictureReturned(Game&) {}
  virtual void stackPictureTakenOff(Game&) {}
  // deckCount has changed: the stack counter.
  virtual void stackCountChanged(Game&) {}

  // A presenter that shows nothing.
  static StackPresenter& silent();
};

// Fills the stack with the 108 cards in table order (unshuffled).
void fillStackFromTables(GameState& s);
// Start of every round's deck: fill the stack, clear the screen, shuffle, and
// reset the counts, the penalty chain, the human's and the computer's turn
// flags and turnOwner.
void buildDeck(Game& g, StackPresenter& show);
// Mixes the deckCount cards of the stack with the clock-reseeded swaps and
// riffles, showing the shuffle meanwhile; puts the stack picture back if it
// was taken off; notes idleSince.
void shuffleStack(Game& g, StackPresenter& show);
// Turns every pile card but the top one into a new stack (in pile order, each
// card keeping its colour code), shows the new count and shuffles it.
void refillStack(Game& g, StackPresenter& show);

// The shuffle's pieces, exposed for tests.
// Reseeds from the clock and draws the number of passes, 3-8.
int shufflePassCount(Game& g);
// Interleaves the two halves of the stack: 1, h+1, 2, h+2, ..., an odd last
// card stays last.
void riffleStack(GameState& s);

// The stack side of a draw (drawFromStack's steps).
// First: whether there is a card to take. An empty stack is turned into a
// new one from the pile if cards have been laid on it since; false when even
// then there is none (every card but the pile's top is in the hands), and the
// draw is skipped.
bool stackHasCardToDraw(Game& g, StackPresenter& show);
// Before the card is taken: if it is the last one, the stack picture is taken
// off the table and stackEmptied set.
void takeStackPictureIfLast(Game& g, StackPresenter& show);
// Takes the card (takeFromStack) and shows the new count; the card itself
// has already been added to the hand from deck[1] by the caller.
Card closeUpStack(Game& g, StackPresenter& show);
// After the card has reached the hand: a new stack from the pile if this
// draw emptied the stack.
void refillStackIfEmpty(Game& g, StackPresenter& show);

}  // namespace zok
