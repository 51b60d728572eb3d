#pragma once
// The draw stack on the table: its picture, its counter and the shuffle's
// message, as every presenter of the table shows them.
#include "game/deck.hpp"
#include "game/game.hpp"

namespace zok {

// The stack counter: deckCount right-aligned in three places at row 13, column 43.
void showStackCount(Game& g);
// The screen cleared for a new deck.
void clearForNewDeck(Game& g);
// "Ich mische die Karten ...." at row 29, column 28, and the 26 blanks over it.
void showShuffleMessage(Game& g);
void eraseShuffleMessage(Game& g);
// The card back put at the stack: Pset puts the picture back, Xor takes it off.
void putStackPicture(Game& g, PutAction action);

// A presenter of the table with the stack's calls shown on the table.
template <class Presenter>
class WithTableStack : public Presenter {
 public:
  void deckScreenCleared(Game& g) override { clearForNewDeck(g); }
  void shuffleBegan(Game& g) override { showShuffleMessage(g); }
  void shuffleEnded(Game& g) override { eraseShuffleMessage(g); }
  void stackPictureReturned(Game& g) override { putStackPicture(g, PutAction::Pset); }
  void stackPictureTakenOff(Game& g) override { putStackPicture(g, PutAction::Xor); }
  void stackCountChanged(Game& g) override { showStackCount(g); }
};

using TableStackPresenter = WithTableStack<StackPresenter>;

}  // namespace zok
