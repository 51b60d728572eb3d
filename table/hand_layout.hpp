#pragma once
// The two hands on the table: where the cards of a hand of n cards lie, the
// order of the human's cards, and the routines that clear a hand row and draw
// it, with one card displaced while it is being laid.
#include "game/game.hpp"
#include "game/hand_order.hpp"

namespace zok {

struct HandLayout {
  int start = 0;  // d: the row's start before the half-pitch shift
  int x = 0;      // left edge of the first card
  int pitch = 0;  // distance between the left edges of neighbouring cards
};

// The layout of a hand of n cards: the widest pitch of 40, 32, 24, 16 that
// keeps d = 320 - INT(n / 2) * pitch at 40 or more, else 11; x = d - pitch / 2
// rounded half to even. From 53 cards on the row is packed into x 4-633.
HandLayout handLayout(int cardCount);

// Sets compHandX / compHandPitch (humanHandX / humanHandPitch) from the count.
void layoutCompHand(Game& g);
void layoutHumanHand(Game& g);

// Lay out, clear (4, 20)-(635, 130) and draw the computer's cards at y = 20
// (faces at Anfänger, else backs) without reordering: the computer's hand at
// rest after a card was laid and at the hand-over.
void redrawCompHandAtRest(Game& g);
// Clear (4, 20)-(635, 70) and draw with the current layout, card p lowered
// to y = 80.
void drawCompHandLowered(Game& g, int p);
// Hide the pointer, lay the hand out, clear (4, 320)-(635, 430), draw every
// face at y = 380, show the pointer: the human's hand at rest.
void redrawHumanHandAtRest(Game& g);
// Clear (4, 380)-(635, 430) and draw with the current layout, card p lifted
// to y = 320.
void drawHumanHandLifted(Game& g, int p);

// Puts cards 1..count of the player's hand at the row y with the current
// layout (raisedCard, if not 0, at raisedY instead). No clearing, no pointer.
void putHandRow(Game& g, Player player, int count, int rowY, PutAction action, int raisedCard = 0,
                int raisedY = 0);

// x of hand position p (1-based) with the current layout.
int compCardX(const GameState& s, int position);
int humanCardX(const GameState& s, int position);

}  // namespace zok
