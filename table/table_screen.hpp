#pragma once
// The game table: its fixed pictures, the status panel, the coloured ring
// with the turn arrow, and the presentation of a deal on the cleared screen.
#include <string>

#include "game/deal.hpp"
#include "game/game.hpp"

namespace zok {

// The fixed pictures of a round start on the cleared screen: draw stack,
// colour box, Weiter and ZOK buttons (Pset in variant H, Xor in variant C,
// which on the cleared screen looks the same), the badge (Xor); then the
// status panel with all three items.
void drawTable(Game& g, DealVariant variant);

enum class StatusItems {
  PositionAndGames,  // round end: the points and the rounds won
  All,               // round start: the level as well
};
// "Es steht" with both totals at row 29, column 2 in the current text
// colour; "Gewonnen: " with the rounds won at row 11, column 63 in colour 15;
// with All, "LEVEL : Anfänger" or "LEVEL : Profi" at row 29, column 60 in
// colour 14. Leaves the text colour at 15.
void drawStatusPanel(Game& g, StatusItems items);

// Circles of radius 50-65 around the arrow's pivot in blue, light green,
// yellow and light red, four each.
void drawRing(Game& g);

enum class ArrowPacing {
  Deal,           // draw, tone, clock wait of 0.01 s, erase
  HumanHandOver,  // draw, retrace, tone, erase, retrace
  CompHandOver,   // retrace, draw, tone, retrace, erase
};
// Turns the arrow: for a = from, from + step, ... up to `to`, the arrow drawn
// at a, a tone of 880 Hz for 0.05 ticks, and erased, paced as given; then the
// resting arrow at `to`. Angles count counter-clockwise from up (the
// computer's hand, 0 or 360); 180 points at the human's hand. The hand-overs
// hide the pointer around it; the deal has it hidden already.
void rotateArrow(Game& g, int fromDegrees, int toDegrees, int stepDegrees, ArrowPacing pacing);

// The arrow's three strings at an angle.
std::string arrowDrawString(int degrees);
std::string arrowEraseString(int degrees);

// The table's side of dealRound: the table, the seven deal steps of either
// variant with their flights and tones, the first pile card, the provisional
// colour, the sorted hands and the ring, the arrow, the first card's colour
// melody, the stack counter.
class TablePresenter : public DealPresenter {
 public:
  void tableLaid(Game& g, DealVariant variant) override;
  void cardDealt(Game& g, DealVariant variant, Player player, int k) override;
  void firstPileCardTurnedUp(Game& g) override;
  void provisionalColorShown(Game& g) override;
  void handsArranged(Game& g) override;
  void arrowTurned(Game& g) override;
  void penaltyMelody(Game& g) override;
  void dealFinished(Game& g) override;
};

// The colour for a black first card with the pointer shown: the computer's
// choice blinking in the indicator, or the human's colour dialog.
void chooseFirstCardColorOnTable(Game& g, Player chooser);

// Deals a round from the shuffled stack (buildDeck has run and cleared the
// screen) and shows it on the table. Afterwards turnOwner says who moves.
void dealRoundOnTable(Game& g, DealVariant variant);

// x of hand slot k (1-7) while the cards are dealt.
int dealSlotX(int k);

}  // namespace zok
