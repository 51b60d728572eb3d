#pragma once
// The draw stack: building it from the card tables, shuffling it, turning the
// pile back into a stack, and the stack's side of every draw.
#include "game/game.hpp"

namespace zok {

// Fills the stack with the 108 cards in table order (unshuffled).
void fillStackFromTables(GameState& s);
// Start of every round's deck: fill the stack, clear the screen, shuffle, and
// reset the counts, the penalty chain, the human's and the computer's turn
// flags and turnOwner.
void buildDeck(Game& g);
// Mixes the deckCount cards of the stack with the clock-reseeded swaps and
// riffles, showing "Ich mische die Karten ...." meanwhile; puts the stack
// picture back if it was taken off; notes idleSince.
void shuffleStack(Game& g);
// Turns every pile card but the top one into a new stack (in pile order, each
// card keeping its colour code), shows the new count and shuffles it.
void refillStack(Game& g);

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
bool stackHasCardToDraw(Game& g);
// Before the card is taken: if it is the last one, take the stack picture
// off the table (card back put with Xor at the stack) and set stackEmptied.
void takeStackPictureIfLast(Game& g);
// Takes the card (takeFromStack) and shows the new count; the card itself
// has already been added to the hand from deck[1] by the caller.
Card closeUpStack(Game& g);
// After the card has reached the hand: a new stack from the pile if this
// draw emptied the stack.
void refillStackIfEmpty(Game& g);

// The stack counter: deckCount right-aligned in three places at row 13, column 43.
void showStackCount(Game& g);

}  // namespace zok
