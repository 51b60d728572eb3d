#pragma once
// The rule book, the same for both players: which card may be laid on which,
// what each card does, the penalty chain of PlusTwo and PlusFour, the ZOK call
// and the end of a round. These functions change only the GameState; the
// human's turn and the computer's turn add the presentation around them.
#include <array>
#include <cstdint>
#include <optional>

#include "game/game_state.hpp"

namespace zok {

// --- Legality ------------------------------------------------------------

// Whether c may be laid on the top card: same colour, the requested colour,
// same value, a ColorChange, or a PlusFour on anything but a ColorChange.
bool isLegalPlay(const GameState& s, const Card& c);
// Whether some card of the player's hand matches the top card's value or
// colour, or is a ColorChange, or a PlusFour on anything but a ColorChange.
// (isLegalPlay without the requested colour, which the colour choice also
// writes into the top card.) On a Stop or SideChange this is also the test
// whether the player can follow after the replay.
bool hasPlayableCard(const GameState& s, Player player);

// --- Colours ---------------------------------------------------------------

// Every write of the requested colour goes through these two.
// The colour 1-4 asked for (0: none) becomes requestedColor, and its screen
// colour requestedScreenColor; the top pile card keeps its colour.
void requestColor(GameState& s, std::int16_t color);
// The chosen colour 1-4 is requested and becomes the colour of the top pile
// card.
void applyColorChoice(GameState& s, std::int16_t color);
// The most frequent colour 1-4 among the first count cards of a hand (black
// cards not counted). Ties go to the later colour in the order red, yellow,
// green, blue; a hand without coloured cards gives blue. The counts per colour
// go into counts[1..4] when asked for.
std::int16_t mostFrequentColor(const CardList& hand, int count,
                               std::array<std::int16_t, 5>* counts = nullptr);

// --- Laying a card -----------------------------------------------------------

// The card goes on top of the pile; the colour requested for the card below
// it no longer holds (the caller empties the colour indicator).
void putOnPile(GameState& s, const Card& c);

struct CardEffect {
  bool choosesColor = false;  // ColorChange or PlusFour: the layer picks a colour
  bool movesAgain = false;    // Stop or SideChange: the opponent is skipped
};
// The effect of the card just laid by that player, on the turn flags of that
// player and on the penalty chain: a PlusTwo or PlusFour adds 2 or 4 to
// pendingDraw and puts the penalty on the opponent (an answer thus moves it
// on, clearing the layer's own flags); a Stop or SideChange lets the layer move
// again (and draw again); every other card ends the layer's turn.
CardEffect applyCardEffect(GameState& s, Player layer, const Card& c);

// --- The penalty chain -------------------------------------------------------

enum class Penalty { None, PlusTwo, PlusFour };
// The penalty card waiting for the player's answer.
Penalty pendingPenaltyOn(const GameState& s, Player player);
// On a pending PlusTwo a PlusTwo or PlusFour answers, on a PlusFour only a PlusFour.
bool isAnswerCard(Penalty penalty, const Card& c);
bool holdsAnswerCard(const GameState& s, Player player);
// While the human may answer, a card that is no answer is refused.
bool refusedWhileAnswering(const GameState& s, const Card& c);
// The player has drawn the pendingDraw cards: nothing is owed any more and the
// flags of the penalty on that player are cleared.
void penaltyTaken(GameState& s, Player player);
// At the start of a player's turn the flags of the penalty cards that player
// laid are cleared: by then they were answered, taken or moved on. (The
// computer's turn thereby also clears humanMayAnswer.)
void clearPenaltiesLaidBy(GameState& s, Player layer);

// --- The ZOK call --------------------------------------------------------------

inline constexpr int kZokPenaltyCards = 3;

enum class ZokPress {
  Accepted,  // two cards, not yet called, one of them playable: zokCalled set
  TooEarly,  // more than two cards: the refusal message is shown
  Ignored,   // fewer than two cards, called already, or neither card playable
};
// The human presses the ZOK button.
ZokPress pressZok(GameState& s);
// After the human's card has left the hand: one card left without the call.
bool zokPenaltyDue(const GameState& s);

// --- End of a round --------------------------------------------------------------

// The player whose hand is empty, if any.
std::optional<Player> roundWinner(const GameState& s);
// The points of the cards in the player's hand.
int handPoints(const GameState& s, Player player);

}  // namespace zok
